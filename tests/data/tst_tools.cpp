// The database tools as a user runs them: domora-dbinit creates (and refuses
// to overwrite) a database, with the demo firm or bulk entries on request;
// domora-sql runs statements of the program's dialect and prints their rows.

#include "testdatabase.h"

#include <QDate>
#include <QLocale>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <QTest>

using namespace TestDatabase;

namespace {

// exitCode stays -1 when the tool does not start or does not exit normally.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a built tool from DOMORA_PROGRAM_DIR and collects its exit code and output as UTF-8. It
// allows 10 s to start and 120 s to finish.
Run run(const QString &tool, const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    p.start(QStringLiteral(DOMORA_PROGRAM_DIR "/") + tool, args);
    Run r;
    // A tool that does not start gives -1 with empty output.
    if (!p.waitForStarted(10000))
        return r;
    if (!input.isEmpty())
        p.write(input);
    // Closing the write channel, even with no input, lets a tool that reads statements from
    // standard input see the end of them.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    // A crash or kill gives -1, which differs from every exit code the tests expect.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Returns the first cell of the first row. The query must return at least one row.
qint64 scalar(SqliteEngine &db, const QString &sql)
{
    return db.query(sql).rows.first().first().toLongLong();
}

} // namespace

// m_db is a fixture file shared by the statement slots. demoDatabase builds a fresh demo file once
// and reuses it.
class TestTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dbinitRefusesToOverwrite();
    void dbinitDemoFirm();
    void dbinitBulk();
    void sqlPrintsRows();
    void sqlReadsStatementsFromInput();
    void sqlFailsWithTheEngineMessage();
    void sqlRefusesWhatTheDatabaseCannotHold_data();
    void sqlRefusesWhatTheDatabaseCannotHold();
    void sqlScriptIsAllOrNothing();
    void supportCommands();
    void compactStoppedMidwayLeavesTheOriginal();

private:
    QString demoDatabase();

    QTemporaryDir m_dir;
    QString m_db;
};

void TestTools::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    m_db = m_dir.filePath(QStringLiteral("tools.mdb"));
    createWithEveryKindOfEntry(m_db);
}

void TestTools::dbinitRefusesToOverwrite()
{
    // The Data folder does not exist yet in the fresh temporary folder, so exit 0 here requires
    // the tool to create it.
    const QString path = m_dir.filePath(QStringLiteral("Data/DomoraData.mdb"));
    Run r = run(QStringLiteral("domora-dbinit"), {path});
    QCOMPARE(r.exitCode, 0);
    {
        SqliteEngine db;
        db.open(values(path));
        // Adds a marker row that shows whether a later run replaced the file.
        db.execute(QStringLiteral("INSERT INTO TAB_ROOMS (DESCRIPTION) VALUES ('Σημάδι')"));
    }
    // A second run without --force must exit 1 and leave the marker in place.
    r = run(QStringLiteral("domora-dbinit"), {path});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("υπάρχει ήδη")), qPrintable(r.err));
    {
        SqliteEngine db;
        db.open(values(path));
        QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM TAB_ROOMS WHERE DESCRIPTION='Σημάδι'")), 1);
    }
    // With --force the file is rebuilt, so the marker is gone.
    r = run(QStringLiteral("domora-dbinit"), {path, QStringLiteral("--force")});
    QCOMPARE(r.exitCode, 0);
    SqliteEngine db;
    db.open(values(path));
    QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM TAB_ROOMS WHERE DESCRIPTION='Σημάδι'")), 0);
    // A bulk count that is not a number gives exit 2, apart from the 1 used for refusals.
    QCOMPARE(run(QStringLiteral("domora-dbinit"), {path, QStringLiteral("--bulk"), QStringLiteral("many")}).exitCode, 2);
}

void TestTools::dbinitDemoFirm()
{
    const QString path = m_dir.filePath(QStringLiteral("demo.mdb"));
    const Run r = run(QStringLiteral("domora-dbinit"), {path, QStringLiteral("--demo")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    SqliteEngine db;
    db.open(values(path));
    // The demo contents are checked with lower bounds, except for the exactly 6 projects, on which
    // the later counts depend.
    QVERIFY(scalar(db, QStringLiteral("SELECT Count(*) FROM dataCLIENTS")) >= 12);
    QVERIFY(scalar(db, QStringLiteral("SELECT Count(*) FROM dataSUPLLIERS")) >= 12);
    QVERIFY(scalar(db, QStringLiteral("SELECT Count(*) FROM dataSTUFF WHERE stufStatus=1")) >= 10);
    QVERIFY(scalar(db, QStringLiteral("SELECT Count(*) FROM dataMATERIAL")) >= 20);
    QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM dataPROJECTS")), 6);
    QVERIFY(scalar(db, QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT pstaID FROM dataPROJECTS)")) >= 3);
    QVERIFY(scalar(db, QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT yID FROM dataPROJECTS)")) >= 2);
    // Every project has a structure and shows up in the selection and totals.
    QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM dataPROJECTS WHERE prjID Not In (SELECT PRJID FROM prjCTG)")), 0);
    QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM Z_VIEW_PROJECT")), 6);
    // Every project has a positive charge, so each one has entries that count toward it.
    QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM P5_ProjectTOTAL WHERE prjCHARGE > 0")), 6);
    // Works and materials sit on branches of their own project.
    QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM worksDETAIL AS W WHERE W.CTGID Not In "
                                       "(SELECT CTGID FROM prjCTG WHERE prjCTG.PRJID = W.PRJID)")), 0);
    for (const char *table : {"wmatDETAIL", "wstuffDETAIL", "prοjEXPENCES", "matINVOICES", "projINVOICES"})
        QVERIFY2(scalar(db, QStringLiteral("SELECT Count(*) FROM %1").arg(QString::fromUtf8(table))) > 0, table);
    // Cheques in every state, cash beside them.
    QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT chpID FROM projPAYS WHERE paywID=2)")), 4);
    // Payments of way 1 carry no cheque date.
    QVERIFY(scalar(db, QStringLiteral("SELECT Count(*) FROM projPAYS WHERE paywID=1 AND payChkDATE IS NULL")) > 0);
    // The year counters agree with the codes handed out.
    const int year = QDate::currentDate().year();
    // The year counter equals the number of projects created in the current year.
    QCOMPARE(scalar(db, QStringLiteral("SELECT PRGCOUNT FROM TAB_YEARS WHERE YID = %1").arg(year)),
             scalar(db, QStringLiteral("SELECT Count(*) FROM dataPROJECTS WHERE yID = %1").arg(year)));
    QCOMPARE(db.integrityCheck(), QStringLiteral("ok"));
}

void TestTools::dbinitBulk()
{
    const QString path = m_dir.filePath(QStringLiteral("bulk.mdb"));
    const Run r = run(QStringLiteral("domora-dbinit"), {path, QStringLiteral("--bulk"), QStringLiteral("300")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    SqliteEngine db;
    db.open(values(path));
    // --bulk 300 writes exactly 300 rows to each of the three detail tables, spread over at least
    // 5 projects.
    QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM worksDETAIL")), 300);
    QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM wmatDETAIL")), 300);
    QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM wstuffDETAIL")), 300);
    QVERIFY(scalar(db, QStringLiteral("SELECT Count(*) FROM (SELECT DISTINCT PRJID FROM worksDETAIL)")) >= 5);
}

void TestTools::sqlPrintsRows()
{
    Run r = run(QStringLiteral("domora-sql"),
                {m_db, QStringLiteral("SELECT prjID, prjBUJET, prjSTART, prjDESCR2, 0.1+0.2 AS R FROM dataPROJECTS ORDER BY prjID")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("prjID\tprjBUJET\tprjSTART\tprjDESCR2\tR\n"
                                   "1\t5000\t2010-03-01\tΑνακαίνιση\t0.30000000000000004\n"
                                   "2\t\t\t\t0.30000000000000004\n"
                                   "3\t\t\t\t0.30000000000000004\n"));
    // --param ID=3 binds :ID.
    r = run(QStringLiteral("domora-sql"), {m_db, QStringLiteral("SELECT * FROM Z_VIEW_PROJECT WHERE PRJID = :ID"),
                                           QStringLiteral("--param"), QStringLiteral("ID=3")});
    QCOMPARE(r.exitCode, 0);
    // Two newlines: the header and one row.
    QCOMPARE(r.out.count(QLatin1Char('\n')), 2);
    QVERIFY(r.out.contains(QStringLiteral("\t10-03-003\tΈργο Γ\t")));
    // An UPDATE matching no row prints its affected count, 0, and still exits 0.
    r = run(QStringLiteral("domora-sql"), {m_db, QStringLiteral("UPDATE TAB_YEARS SET PRGCOUNT=1 WHERE (((YID)= 1999))")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("0\n"));
}

void TestTools::sqlReadsStatementsFromInput()
{
    // Statements are separated by lines of ";;". The last one ends in a plain ";", and the "DELETE
    // * FROM" form is accepted.
    const QByteArray input = "INSERT INTO TAB_ROOMS (DESCRIPTION)\nVALUES ('Σοφίτα')\n;;\n"
                             "SELECT DESCRIPTION FROM TAB_ROOMS WHERE DESCRIPTION = 'ΣΟΦΊΤΑ'\n;;\n"
                             "DELETE * FROM TAB_ROOMS WHERE DESCRIPTION = 'Σοφίτα';\n";
    const Run r = run(QStringLiteral("domora-sql"), {m_db}, input);
    QCOMPARE(r.exitCode, 0);
    // The insert prints 1 affected row and a blank line follows each result. The select finds the
    // row although it compares with the uppercase accented form, so this comparison ignores case
    // for Greek letters. The delete prints 1.
    QCOMPARE(r.out, QStringLiteral("1\n\nDESCRIPTION\nΣοφίτα\n\n1\n"));
}

void TestTools::sqlFailsWithTheEngineMessage()
{
    // The all-Latin name is not a table, and the tool prints the engine's message with exit 1.
    Run r = run(QStringLiteral("domora-sql"), {m_db, QStringLiteral("SELECT * FROM projEXPENCES")});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err.trimmed(), QStringLiteral("Δεν υπάρχει πίνακας ή ερώτημα με το όνομα «projEXPENCES»."));
    // A missing file is reported with exit 1.
    r = run(QStringLiteral("domora-sql"), {m_dir.filePath(QStringLiteral("none.mdb")), QStringLiteral("SELECT 1")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(QStringLiteral("δεν βρέθηκε")));
    // It is not created as a side effect.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none.mdb"))));
}

// Creates the demo file on first use and returns the same path afterwards. The run's exit code is
// not checked here.
QString TestTools::demoDatabase()
{
    const QString path = m_dir.filePath(QStringLiteral("demo-fresh.mdb"));
    if (!QFile::exists(path))
        run(QStringLiteral("domora-dbinit"), {path, QStringLiteral("--demo")});
    return path;
}

// On a fresh demo database: what the columns cannot hold, a project branch
// listed twice and a division by zero all fail with a message and exit 1.
void TestTools::sqlRefusesWhatTheDatabaseCannotHold_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::newRow("text for a year") << "INSERT INTO TAB_Years (yID) VALUES ('abc')" << "ακέραιο";
    QTest::newRow("word for a date") << "UPDATE worksDETAIL SET wDATE = 'yesterday'" << "μόνο ημερομηνία";
    QTest::newRow("11 characters in Text(10)") << "UPDATE dataPROJECTS SET prjCODE = '10-03-0001X'" << "έως 10 χαρακτήρες";
    // TOP 1 copies an existing branch row, so the pair repeats.
    QTest::newRow("branch twice") << "INSERT INTO prjCTG SELECT TOP 1 * FROM prjCTG" << "«PRJID, CTGID»";
    // Division by zero is an error rather than an empty result.
    QTest::newRow("division by zero") << "SELECT 1/0" << "μηδέν";
}

void TestTools::sqlRefusesWhatTheDatabaseCannotHold()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    const QString demo = demoDatabase();
    const Run r = run(QStringLiteral("domora-sql"), {demo, sql});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Nothing reaches standard output when a statement fails.
    QVERIFY(r.out.isEmpty());
}

// Statements from standard input run in one transaction: a failing one
// undoes those before it. --each keeps them one transaction apiece.
void TestTools::sqlScriptIsAllOrNothing()
{
    // The third statement puts text into the counter ID, so it fails. The fourth comes after it.
    const QByteArray script = "INSERT INTO TAB_ROOMS (DESCRIPTION) VALUES ('Αποθήκη')\n;;\n"
                              "INSERT INTO TAB_ROOMS (DESCRIPTION) VALUES ('Κελάρι')\n;;\n"
                              "INSERT INTO TAB_ROOMS (ID) VALUES ('πρώτο')\n;;\n"
                              "INSERT INTO TAB_ROOMS (DESCRIPTION) VALUES ('Σοφίτα')\n";
    auto rooms = [this] {
        SqliteEngine db;
        db.open(values(m_db));
        return scalar(db, QStringLiteral("SELECT Count(*) FROM TAB_ROOMS WHERE DESCRIPTION IN ('Αποθήκη', 'Κελάρι', 'Σοφίτα')"));
    };
    Run r = run(QStringLiteral("domora-sql"), {m_db}, script);
    QCOMPARE(r.exitCode, 1);
    // The message gives the failing statement's number and says that none of the 2 before it was
    // kept.
    QVERIFY2(r.err.contains(QStringLiteral("Η εντολή 3 απέτυχε· καμία από τις 2 προηγούμενες")), qPrintable(r.err));
    QCOMPARE(rooms(), 0);

    // --each commits each statement on its own, yet the run still stops at the failure: Σοφίτα
    // from the fourth statement is missing, which leaves a count of 2.
    r = run(QStringLiteral("domora-sql"), {m_db, QStringLiteral("--each")}, script);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("οι 2 προηγούμενες εντολές αποθηκεύτηκαν")), qPrintable(r.err));
    QCOMPARE(rooms(), 2);
    // Removes the two rooms so the shared fixture is back to its rows.
    run(QStringLiteral("domora-sql"), {m_db, QStringLiteral("DELETE FROM TAB_ROOMS WHERE DESCRIPTION IN ('Αποθήκη', 'Κελάρι')")});
}

void TestTools::supportCommands()
{
    const QString demo = m_dir.filePath(QStringLiteral("support.mdb"));
    // Works on a copy so that the shrinking and damage below leave the shared demo file alone.
    QVERIFY(QFile::copy(demoDatabase(), demo));
    Run r = run(QStringLiteral("domora-sql"), {demo, QStringLiteral("--check")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.startsWith(QStringLiteral("Έλεγχος ακεραιότητας: εντάξει")), qPrintable(r.out + r.err));

    const QString copy = m_dir.filePath(QStringLiteral("support-copy.mdb"));
    r = run(QStringLiteral("domora-sql"), {demo, QStringLiteral("--backup"), copy});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("Αντίγραφο ασφαλείας: εντάξει")));
    // A second backup to the same path must fail with exit 1.
    r = run(QStringLiteral("domora-sql"), {demo, QStringLiteral("--backup"), copy});   // never over a file
    QCOMPARE(r.exitCode, 1);
    {
        SqliteEngine db;
        db.open(values(copy));
        QCOMPARE(db.integrityCheck(), QStringLiteral("ok"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM Z_VIEW_PROJECT")), 6);
    }

    run(QStringLiteral("domora-sql"), {demo, QStringLiteral("DELETE FROM worksDETAIL")});
    run(QStringLiteral("domora-sql"), {demo, QStringLiteral("DELETE FROM wstuffDETAIL")});   // enough freed pages to shrink
    const qint64 before = QFileInfo(demo).size();
    r = run(QStringLiteral("domora-sql"), {demo, QStringLiteral("--compact")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("Συμπίεση: εντάξει")));
    // The file shrank, and the temporary file used during compaction is gone.
    QVERIFY(QFileInfo(demo).size() < before);
    QVERIFY(!QFile::exists(demo + QStringLiteral(".compact-tmp")));
    {
        SqliteEngine db;
        db.open(values(demo));
        QCOMPARE(db.integrityCheck(), QStringLiteral("ok"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM Z_VIEW_PROJECT")), 6);
    }

    // A damaged file fails the check (or cannot be opened), with exit 1.
    QFile damaged(copy);
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    // Overwrites 8 KiB in the middle of the backup copy, which the check must then reject.
    damaged.seek(damaged.size() / 2);
    damaged.write(QByteArray(8192, '\x5a'));
    damaged.close();
    r = run(QStringLiteral("domora-sql"), {copy, QStringLiteral("--check")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(!r.err.isEmpty());
}

// --compact killed at random moments: the original file stays whole every
// time, and the next run clears what the stopped one left.
void TestTools::compactStoppedMidwayLeavesTheOriginal()
{
    const QString path = m_dir.filePath(QStringLiteral("compact.mdb"));
    QCOMPARE(run(QStringLiteral("domora-dbinit"), {path, QStringLiteral("--bulk"), QStringLiteral("20000")}).exitCode, 0);
    // A fixed seed makes the kill moments the same on every run.
    QRandomGenerator random(7);
    for (int n = 0; n < 8; ++n) {
        QProcess p;
        p.start(QStringLiteral(DOMORA_PROGRAM_DIR "/domora-sql"), {path, QStringLiteral("--compact")});
        QVERIFY(p.waitForStarted(10000));
        // Waits between 5 and 119 ms, since bounded excludes its upper limit, and then kills the
        // tool.
        QThread::msleep(random.bounded(5, 120));
        ::kill(pid_t(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished(10000));
        SqliteEngine db;
        db.open(values(path));
        QCOMPARE(db.integrityCheck(), QStringLiteral("ok"));
        // After each kill, the file still passes the integrity check and still holds all 20000
        // rows.
        QCOMPARE(scalar(db, QStringLiteral("SELECT Count(*) FROM worksDETAIL")), 20000);
    }
    // A full run after the killed ones succeeds and leaves no temporary file, so what the stopped
    // runs left behind is cleared.
    QCOMPARE(run(QStringLiteral("domora-sql"), {path, QStringLiteral("--compact")}).exitCode, 0);
    QVERIFY(!QFile::exists(path + QStringLiteral(".compact-tmp")));
}

QTEST_GUILESS_MAIN(TestTools)
#include "tst_tools.moc"
