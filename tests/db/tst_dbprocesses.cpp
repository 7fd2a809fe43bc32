// Two workstations on one database file: a writer waits for the other up to
// the time-out and then fails with a clear message; concurrent writers never
// corrupt the file; a process killed in the middle of a transaction leaves
// none of it behind.

#include "twoprojectsdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTest>

#include <csignal>

using namespace TwoProjectsDatabase;

namespace {

// The holder must sit beside the test executable; initTestCase stops at once if it is missing.
QString holderPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/domora-dbholder");
}

// Starts the holder and waits for its first line.
bool startHolder(QProcess &p, const QStringList &args, const QByteArray &expected)
{
    // Waits for the holder's first line, such as "inserted", so the test proceeds only after the
    // holder has reached the state asked for. It returns false if the holder does not start within
    // 5 s or prints nothing within 10 s.
    p.start(holderPath(), args);
    if (!p.waitForStarted(5000))
        return false;
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(10000))
            return false;
    }
    return p.readLine().trimmed() == expected;
}

// The where text is spliced into the SQL as it stands; the default 0=0 counts every row.
qint64 count(SqliteEngine &db, const QString &where = QStringLiteral("0=0"))
{
    return db.query(QStringLiteral("SELECT Count(*) AS N FROM items WHERE ") + where).rows.first().first().toLongLong();
}

} // namespace

class TestDbProcesses : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void secondWriterWaitsThenFails();
    void lockedFileIsRefusedAtOpen();
    void concurrentWritersKeepEveryRow();
    void killedTransactionLeavesNothing();
    void writerKilledAtRandomKeepsWholeTransactions();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestDbProcesses::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(QFile::exists(holderPath()), qPrintable(holderPath()));
}

void TestDbProcesses::init()
{
    // Gives each test function its own file (shared1.mdb, shared2.mdb and so on), so no test sees
    // another's rows or locks.
    static int n = 0;
    m_path = m_dir.filePath(QStringLiteral("shared%1.mdb").arg(++n));
    auto db = create(m_dir, QFileInfo(m_path).fileName());
    db->executeNative(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY AUTOINCREMENT, tag VARCHAR(10), n INTEGER)"));
}

void TestDbProcesses::secondWriterWaitsThenFails()
{
    QProcess holder;
    // The holder keeps ten inserted rows in an open transaction and waits on its input.
    QVERIFY(startHolder(holder, {m_path, QStringLiteral("write"), QStringLiteral("10")}, "inserted"));

    SqliteEngine db;
    // One-second time-out, which the error message must quote.
    db.open(values(m_path, 1));
    QCOMPARE(count(db), 0); // readers see the last committed state meanwhile
    QElapsedTimer timer;
    timer.start();
    try {
        db.execute(QStringLiteral("INSERT INTO items (tag, n) VALUES ('second', 1)"));
        QFAIL("the second writer did not wait");
    } catch (const DbError &e) {
        QCOMPARE(e.kind(), DbError::Kind::Busy);
        QVERIFY2(e.message().contains(QStringLiteral("άλλο σταθμό εργασίας")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("1 δευτερόλεπτα")), qPrintable(e.message()));
    }
    // 900 ms leaves room for timer granularity against the one-second time-out.
    QVERIFY2(timer.elapsed() >= 900, "gave up before the time-out");

    // Commit frees the lock: 10 held rows plus this retry make the 11 counted below.
    holder.write("commit\n");
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    QCOMPARE(holder.exitCode(), 0);
    db.execute(QStringLiteral("INSERT INTO items (tag, n) VALUES ('second', 1)"));
    QCOMPARE(count(db), 11);
    QCOMPARE(db.integrityCheck(), QStringLiteral("ok"));
}

void TestDbProcesses::lockedFileIsRefusedAtOpen()
{
    QProcess holder;
    QVERIFY(startHolder(holder, {m_path, QStringLiteral("exclusive")}, "locked"));
    SqliteEngine db;
    try {
        db.open(values(m_path, 1));
        QFAIL("opened a locked file");
    } catch (const DbError &e) {
        QCOMPARE(e.kind(), DbError::Kind::Locked);
        QVERIFY2(e.message().contains(QStringLiteral("κλειδωμένη")), qPrintable(e.message()));
    }
    // End of input makes the holder roll back and exit, which releases the exclusive lock.
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    db.open(values(m_path, 1)); // free again
    QVERIFY(db.isOpen());
}

void TestDbProcesses::concurrentWritersKeepEveryRow()
{
    // A reader that stays connected between its statements holds no lock
    // that would stop the writers.
    SqliteEngine reader;
    reader.open(values(m_path));
    QCOMPARE(count(reader), 0);
    QProcess a, b;
    // Two holders with 80 one-row transactions each contend for the file; the holder's 20-second
    // time-out lets each wait for the other.
    a.start(holderPath(), {m_path, QStringLiteral("append"), QStringLiteral("80"), QStringLiteral("A")});
    b.start(holderPath(), {m_path, QStringLiteral("append"), QStringLiteral("80"), QStringLiteral("B")});
    QVERIFY(a.waitForFinished(60000));
    QVERIFY(b.waitForFinished(60000));
    QCOMPARE(count(reader), 160);
    QVERIFY2(a.exitCode() == 0, a.readAllStandardError().constData());
    QVERIFY2(b.exitCode() == 0, b.readAllStandardError().constData());
    SqliteEngine db;
    db.open(values(m_path));
    QCOMPARE(count(db, QStringLiteral("tag='A'")), 80);
    QCOMPARE(count(db, QStringLiteral("tag='B'")), 80);
    // 160 distinct ids, so no key was handed out twice.
    QCOMPARE(db.query(QStringLiteral("SELECT Count(*) AS N FROM (SELECT DISTINCT id FROM items)")).rows.first().first().toInt(), 160);
    QCOMPARE(db.integrityCheck(), QStringLiteral("ok"));
}

void TestDbProcesses::killedTransactionLeavesNothing()
{
    {
        // Committed and closed before the holder starts, so this row must survive the kill.
        SqliteEngine db;
        db.open(values(m_path));
        db.execute(QStringLiteral("INSERT INTO items (tag, n) VALUES ('before', 0)"));
    }
    QProcess holder;
    // 2000 uncommitted rows, then SIGKILL, so no rollback code runs in the holder.
    QVERIFY(startHolder(holder, {m_path, QStringLiteral("write"), QStringLiteral("2000")}, "inserted"));
    ::kill(pid_t(holder.processId()), SIGKILL);
    QVERIFY(holder.waitForFinished(10000));
    QCOMPARE(holder.exitStatus(), QProcess::CrashExit);

    SqliteEngine db;
    db.open(values(m_path));
    QCOMPARE(count(db), 1);
    QCOMPARE(count(db, QStringLiteral("tag='held'")), 0);
    QCOMPARE(db.integrityCheck(), QStringLiteral("ok"));
}

// A writer killed a hundred times at random moments (in the middle of its
// inserts, while it commits, between transactions): the file always passes the
// integrity check and holds whole batches only.
void TestDbProcesses::writerKilledAtRandomKeepsWholeTransactions()
{
    constexpr int BatchRows = 50;
    // A fixed seed makes the kill moments the same on every run.
    QRandomGenerator random(20261213);
    for (int run = 0; run < 100; ++run) {
        QProcess writer;
        // The run number goes into each tag, e.g. "7-3" for run 7, batch 3, so every batch is
        // counted on its own.
        QVERIFY(startHolder(writer, {m_path, QStringLiteral("batches"), QString::number(BatchRows), QString::number(run)},
                                "writing"));
        // Kills after 1–25 ms, landing at varied points of the insert and commit loop.
        QThread::usleep(random.bounded(1000, 25000));
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(10000));
    }
    SqliteEngine db;
    db.open(values(m_path));
    QCOMPARE(db.integrityCheck(), QStringLiteral("ok"));
    QVERIFY(count(db) > 0);
    // Any tag whose count differs from 50 would be a partly kept batch; none may exist.
    const ResultSet partial = db.query(QStringLiteral(
        "SELECT tag, Count(*) AS N FROM items GROUP BY tag HAVING Count(*) <> %1").arg(BatchRows));
    QCOMPARE(rowsText(partial), QStringList());
}

QTEST_GUILESS_MAIN(TestDbProcesses)
#include "tst_dbprocesses.moc"
