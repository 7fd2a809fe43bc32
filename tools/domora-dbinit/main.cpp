// domora-dbinit PATH [--demo] [--bulk N] [--force]
// domora-dbinit PATH --upgrade
// Creates a database file with the schema and first rows; optionally fills it
// with the demo firm and with synthetic entries for benchmarks. With --upgrade
// it brings a file made by an earlier build to the current schema instead.

#include "demodata.h"

#include "data/schemascript.h"
#include "platform/db/sqliteengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Writes the usage text to standard error and returns 2, which callers pass on as the exit code
// for a bad command line. Runtime failures return 1 instead, and --help prints the same text but
// exits with 0.
int usage(QTextStream &err)
{
    err << "Χρήση: domora-dbinit ΑΡΧΕΙΟ [--demo] [--bulk N] [--force]\n"
           "  Δημιουργεί νέα βάση δεδομένων με τους πίνακες και τις πρώτες εγγραφές.\n"
           "  --demo     προσθέτει τα δεδομένα μιας εταιρείας επίδειξης\n"
           "  --bulk N   προσθέτει N συνθετικές εγγραφές εργασιών, υλικών και ωρών (για μετρήσεις)\n"
           "  --force    αντικαθιστά αρχείο που υπάρχει ήδη\n"
           "  --upgrade  μετατρέπει αρχείο παλαιότερης έκδοσης στη νέα μορφή (κρατά αντίγραφο δίπλα του)\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString path;
    bool demo = false, force = false, upgrade = false;
    int bulk = 0;
    // The first entry of arguments() is the program itself, so mid(1) leaves only the user's
    // words.
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--demo")) {
            demo = true;
        } else if (a == QLatin1String("--force")) {
            force = true;
        } else if (a == QLatin1String("--upgrade")) {
            upgrade = true;
        } else if (a == QLatin1String("--bulk")) {
            bool ok = false;
            // --bulk takes the following argument as its count. If --bulk is the last argument, ok
            // stays false and the run stops with usage. A count like "abc" or "-5" is rejected,
            // but "0" is accepted and adds no rows.
            bulk = i + 1 < args.size() ? args.at(++i).toInt(&ok) : 0;
            if (!ok || bulk < 0) {
                err << "Το --bulk θέλει έναν θετικό ακέραιο αριθμό εγγραφών.\n";
                return usage(err);
            }
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage(err);
            return 0;
        } else if (a.startsWith(QLatin1String("--")) || !path.isEmpty()) {
            err << "Άγνωστη παράμετρος: " << a << "\n";
            return usage(err);
        } else {
            path = a;
        }
    }
    if (path.isEmpty())
        return usage(err);
    if (upgrade) {
        // Upgrade works on an existing file only, so it cannot be combined with the creation
        // options. A --bulk of 0 still passes this check because only a positive count counts.
        if (demo || force || bulk > 0)
            return usage(err);
        try {
            ConnectionValues values;
            values.dataSource = path;
            // Returns the backup's path after converting, or an empty string when the file already
            // has the current schema, which picks the message below.
            const QString backup = SchemaScript::upgradeDatabase(values);
            if (backup.isEmpty())
                out << "Η βάση δεδομένων είναι ήδη στη νέα μορφή: " << QDir::toNativeSeparators(path) << "\n";
            else
                out << "Η βάση δεδομένων μετατράπηκε στη νέα μορφή: " << QDir::toNativeSeparators(path)
                    << "\nΤο αρχικό αρχείο φυλάχτηκε ως " << QDir::toNativeSeparators(backup) << "\n";
            return 0;
        } catch (const DbError &e) {
            err << e.message() << "\n";
            return 1;
        }
    }

    const QFileInfo target(path);
    if (target.exists()) {
        // An existing file is kept unless --force is given. A directory at the path is never
        // removed.
        if (!force) {
            err << "Το αρχείο υπάρχει ήδη και δεν αντικαθίσταται: " << QDir::toNativeSeparators(path)
                << "\n(δώστε --force για αντικατάσταση)\n";
            return 1;
        }
        if (target.isDir() || !QFile::remove(path)) {
            err << "Το αρχείο δεν μπορεί να αντικατασταθεί: " << QDir::toNativeSeparators(path) << "\n";
            return 1;
        }
        // Deletes SQLite's rollback journal of the old file, if any. A leftover journal beside the
        // new file could otherwise be taken as belonging to it.
        QFile::remove(path + QStringLiteral("-journal"));
    }
    // Creates any missing parent folders. mkpath also returns true when the folder already exists.
    if (!QDir().mkpath(target.absolutePath())) {
        err << "Ο φάκελος δεν μπορεί να δημιουργηθεί: " << QDir::toNativeSeparators(target.absolutePath()) << "\n";
        return 1;
    }

    try {
        // createDatabase writes the schema and first rows by path. The demo and bulk rows are then
        // added through a separate connection opened on the finished file.
        SchemaScript::createDatabase(path);
        if (demo || bulk > 0) {
            SqliteEngine db;
            ConnectionValues values;
            values.dataSource = path;
            db.open(values);
            try {
                // Both fills share one transaction, so a failure in either undoes all of them. The
                // catch below then closes and deletes the file so no half-filled database is left,
                // and rethrows. Only DbError is caught outside; any other exception leaves main.
                db.beginTransaction();
                if (demo)
                    DemoData::fillDemoFirm(db);
                if (bulk > 0)
                    DemoData::fillBulk(db, bulk);
                db.commit();
            } catch (...) {
                db.rollback();
                db.close();
                QFile::remove(path);
                throw;
            }
        }
    } catch (const DbError &e) {
        err << e.message() << "\n";
        return 1;
    }
    out << "Δημιουργήθηκε η βάση δεδομένων " << QDir::toNativeSeparators(path);
    if (demo)
        out << " με τα δεδομένα επίδειξης";
    if (bulk > 0)
        out << " και " << bulk << " συνθετικές εγγραφές";
    out << ".\n";
    return 0;
}
