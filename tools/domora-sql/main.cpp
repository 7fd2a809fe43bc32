// domora-sql DBFILE ['STATEMENT'] [--param NAME=VALUE]... [--timeout SECONDS] [--each]
// domora-sql DBFILE --check | --compact | --backup FILE
// Runs statements of the program's dialect on a database file, through the
// same translator and engine as the program. Without a statement it reads
// statements from standard input, separated by lines holding only ";;", and
// runs them all in one transaction: when one fails, none of them stays
// (--each gives every statement a transaction of its own instead).
//
// A query prints a header line and its rows as tab-separated text: a null is
// an empty field, reals in full precision, dates as stored; tabs, line breaks
// and backslashes inside texts are written as \t, \n, \r and \\. A statement
// that changes data prints the number of rows it touched.
//
// The support commands work on the file with the program's collation and
// functions registered, which stock tools lack: --check runs SQLite's
// integrity check, --compact rewrites the file without free space (into a new
// file that then replaces it in one step), --backup copies it while in use.
// Each prints one result line; the exit status is 0 on success, 1 on failure
// and 2 for a wrong command line.

#include "platform/db/sqliteengine.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int usage(QTextStream &err)
{
    err << "Χρήση: domora-sql ΑΡΧΕΙΟ ['ΕΝΤΟΛΗ'] [--param ΟΝΟΜΑ=ΤΙΜΗ]... [--timeout ΔΕΥΤΕΡΟΛΕΠΤΑ] [--each]\n"
           "       domora-sql ΑΡΧΕΙΟ --check | --compact | --backup ΑΝΤΙΓΡΑΦΟ\n"
           "  Χωρίς εντολή διαβάζει εντολές από την είσοδο, χωρισμένες με γραμμές που έχουν μόνο «;;»,\n"
           "  και τις εκτελεί όλες σε μία συναλλαγή: αν αποτύχει μία, δεν μένει καμία.\n"
           "  --each       κάθε εντολή στη δική της συναλλαγή\n"
           "  --timeout N  αναμονή έως N δευτερόλεπτα για κλειδωμένη βάση (0: χωρίς όριο)\n"
           "  --check      έλεγχος ακεραιότητας του αρχείου\n"
           "  --compact    συμπίεση του αρχείου (σε νέο αρχείο που το αντικαθιστά)\n"
           "  --backup F   αντίγραφο ασφαλείας στο αρχείο F, και ενώ η βάση χρησιμοποιείται\n";
    return 2;
}

QString field(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    default: {
        QString s = v.toString();
        s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        s.replace(QLatin1Char('\t'), QLatin1String("\\t"));
        s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        return s;
    }
    }
}

QVariant parameterValue(const QString &text)
{
    bool ok = false;
    const qlonglong i = text.toLongLong(&ok);
    if (ok)
        return i;
    const double d = text.toDouble(&ok);
    if (ok)
        return d;
    return text;
}

bool isQuery(const QString &sql)
{
    const QString t = sql.trimmed();
    return t.startsWith(QLatin1Char('(')) || t.left(6).compare(QLatin1String("select"), Qt::CaseInsensitive) == 0;
}

void run(SqliteEngine &db, const QString &sql, const SqlParams &params, QTextStream &out)
{
    if (!isQuery(sql)) {
        out << db.execute(sql, params) << "\n";
        return;
    }
    const ResultSet rs = db.query(sql, params);
    QStringList header;
    for (const ResultColumn &c : rs.columns)
        header << field(c.name);
    out << header.join(QLatin1Char('\t')) << "\n";
    for (const auto &row : rs.rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << field(v);
        out << cells.join(QLatin1Char('\t')) << "\n";
    }
}

// Writes the file's data to the disk before it is put in place.
bool syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

int check(SqliteEngine &db, QTextStream &out, QTextStream &err)
{
    const QString result = db.integrityCheck();
    if (result == QLatin1String("ok")) {
        out << "Έλεγχος ακεραιότητας: εντάξει (" << QDir::toNativeSeparators(db.dataSource()) << ")\n";
        return 0;
    }
    err << "Έλεγχος ακεραιότητας: βρέθηκαν προβλήματα στο " << QDir::toNativeSeparators(db.dataSource()) << ":\n"
        << result << "\n";
    return 1;
}

// The file rewritten into a new one beside it, which then takes its place in
// one rename: whenever the work stops, the original is either untouched or
// already replaced by the whole new file.
int compact(SqliteEngine &db, const ConnectionValues &values, QTextStream &out, QTextStream &err)
{
    const QString path = QFileInfo(db.dataSource()).absoluteFilePath();
    const QString temporary = path + QStringLiteral(".compact-tmp");
    QFile::remove(temporary);   // left by a run that was stopped
    const qint64 before = QFileInfo(path).size();
    // No other workstation may write meanwhile: their change would stay in
    // the file that is being replaced.
    // SQLite compacts only outside a transaction: a second connection reads
    // the file while this one holds the write lock.
    db.beginTransaction();
    try {
        SqliteEngine reader;
        reader.open(values);
        reader.compactInto(temporary);
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!syncFile(temporary) || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        db.rollback();
        QFile::remove(temporary);
        err << "Η συμπίεση δεν ολοκληρώθηκε: το νέο αρχείο δεν μπόρεσε να αντικαταστήσει το "
            << QDir::toNativeSeparators(path) << "· το αρχικό αρχείο έμεινε όπως ήταν.\n";
        return 1;
    }
    syncFile(QFileInfo(path).absolutePath());
    db.rollback();
    db.close();
    out << "Συμπίεση: εντάξει (" << QDir::toNativeSeparators(path) << ", " << before << " -> "
        << QFileInfo(path).size() << " bytes)\n";
    return 0;
}

int backup(SqliteEngine &db, const QString &target, QTextStream &out)
{
    db.backupTo(target);
    syncFile(target);
    out << "Αντίγραφο ασφαλείας: εντάξει (" << QDir::toNativeSeparators(target) << ")\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList positional;
    SqlParams params;
    int timeout = 120;
    bool each = false;
    QString command, backupTarget;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--param") && i + 1 < args.size()) {
            const QString p = args.at(++i);
            const qsizetype eq = p.indexOf(QLatin1Char('='));
            if (eq <= 0) {
                err << "Η παράμετρος γράφεται ΟΝΟΜΑ=ΤΙΜΗ: " << p << "\n";
                return usage(err);
            }
            params.insert(p.left(eq), parameterValue(p.mid(eq + 1)));
        } else if (a == QLatin1String("--timeout") && i + 1 < args.size()) {
            bool ok = false;
            timeout = args.at(++i).toInt(&ok);
            if (!ok || timeout < 0)
                return usage(err);
        } else if (a == QLatin1String("--each")) {
            each = true;
        } else if (a == QLatin1String("--check") || a == QLatin1String("--compact")
                   || (a == QLatin1String("--backup") && i + 1 < args.size())) {
            if (!command.isEmpty())
                return usage(err);
            command = a;
            if (a == QLatin1String("--backup"))
                backupTarget = args.at(++i);
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage(err);
            return 0;
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "Άγνωστη παράμετρος: " << a << "\n";
            return usage(err);
        } else {
            positional << a;
        }
    }
    if (positional.isEmpty() || positional.size() > 2 || (!command.isEmpty() && positional.size() != 1))
        return usage(err);

    SqliteEngine db;
    int done = 0;   // statements of the script that ran
    try {
        ConnectionValues values;
        values.dataSource = positional.at(0);
        values.timeoutSeconds = timeout;
        db.open(values);
        if (command == QLatin1String("--check"))
            return check(db, out, err);
        if (command == QLatin1String("--compact"))
            return compact(db, values, out, err);
        if (command == QLatin1String("--backup"))
            return backup(db, backupTarget, out);
        if (positional.size() == 2) {
            run(db, positional.at(1), params, out);
            return 0;
        }
        QTextStream in(stdin);
        QString statement;
        bool first = true;
        auto flush = [&]() {
            if (statement.trimmed().isEmpty())
                return;
            if (!first)
                out << "\n";
            first = false;
            run(db, statement, params, out);
            out.flush();
            statement.clear();
            ++done;
        };
        if (!each)
            db.beginTransaction();
        QString line;
        while (in.readLineInto(&line)) {
            if (line.trimmed() == QLatin1String(";;"))
                flush();
            else
                statement += line + QStringLiteral("\r\n");
        }
        flush();
        if (!each)
            db.commit();
    } catch (const DbError &e) {
        out.flush();
        const bool rolledBack = db.inTransaction();
        db.rollback();
        err << e.message() << "\n";
        if (rolledBack && done > 0)
            err << "Η εντολή " << done + 1 << " απέτυχε· καμία από τις " << done
                << " προηγούμενες εντολές δεν αποθηκεύτηκε.\n";
        else if (each && done > 0)
            err << "Η εντολή " << done + 1 << " απέτυχε· οι " << done << " προηγούμενες εντολές αποθηκεύτηκαν.\n";
        return 1;
    }
    return 0;
}
