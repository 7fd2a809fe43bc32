// A second workstation for the tests: opens a database file in its own process
// and holds it in the state the test asks for until told to go on.
//
//   domora-dbholder FILE exclusive        take the exclusive lock, print "locked"
//   domora-dbholder FILE write N          insert N rows in one open transaction, print "inserted"
//   domora-dbholder FILE append N TAG     insert N rows, one transaction each, then exit
//   domora-dbholder FILE batches N RUN    insert batches of N rows tagged RUN-batch number,
//                                         one transaction each, until killed
//
// The first two then read a line from standard input: "commit" commits,
// anything else (or the end of the input) rolls back, and the program exits.

#include "platform/db/sqliteengine.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() < 3)
        return 2;
    SqliteEngine db;
    try {
        ConnectionValues values;
        values.dataSource = args.at(1);
        values.timeoutSeconds = 20;
        db.open(values);
        const QString mode = args.at(2);
        const int n = args.value(3).toInt();
        if (mode == QLatin1String("append")) {
            for (int i = 0; i < n; ++i) {
                db.beginTransaction();
                db.execute(QStringLiteral("INSERT INTO items (tag, n) VALUES (:T, :N)"),
                           {{QStringLiteral("T"), args.value(4)}, {QStringLiteral("N"), i}});
                db.commit();
            }
            return 0;
        }
        if (mode == QLatin1String("batches")) {
            out << "writing" << Qt::endl;
            for (qint64 batch = 1;; ++batch) {
                db.beginTransaction();
                for (int i = 0; i < n; ++i)
                    db.execute(QStringLiteral("INSERT INTO items (tag, n) VALUES (:T, :N)"),
                               {{QStringLiteral("T"), QString(args.value(4) + u'-' + QString::number(batch))}, {QStringLiteral("N"), i}});
                db.commit();
            }
        }
        if (mode == QLatin1String("exclusive")) {
            db.executeNative(QStringLiteral("BEGIN EXCLUSIVE"));
            out << "locked" << Qt::endl;
        } else if (mode == QLatin1String("write")) {
            db.beginTransaction();
            for (int i = 0; i < n; ++i)
                db.execute(QStringLiteral("INSERT INTO items (tag, n) VALUES ('held', :N)"), {{QStringLiteral("N"), i}});
            out << "inserted" << Qt::endl;
        } else {
            return 2;
        }
        QTextStream in(stdin);
        const QString line = in.readLine();
        if (line.trimmed() == QLatin1String("commit"))
            db.commit();
        else
            db.rollback();
    } catch (const DbError &e) {
        err << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
