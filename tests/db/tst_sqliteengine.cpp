// The embedded engine: opening refused files, typed columns, parameters,
// transactions and errors.

#include "twoprojectsdatabase.h"

#include "platform/db/sqlitefunctions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace TwoProjectsDatabase;

// Tests that only read use the shared engine m_db. Tests that write call create with their own
// QTemporaryDir, so their changes never reach the other tests.
class TestSqliteEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The engine's messages are checked in Greek, and the Greek locale makes any formatting that
    // follows the locale visible.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        m_db = create(m_dir);
    }

    void refusesForeignFiles_data();
    void refusesForeignFiles();
    void unknownProvider();
    void columnsAreTyped();
    void expressionColumnsFollowTheirValues();
    void namedParameter();
    void missingParameterFails();
    void executeCountsRowsAndHandsBackCounter();
    void transactionRollsBackAndCommits();
    void failedStatementHasGreekMessage_data();
    void failedStatementHasGreekMessage();
    void duplicateColumnNamesAreQualified();
    void greekCaseFolding_data();
    void greekCaseFolding();
    void accentsSortWithTheirLetters();
    void closedEngineFails();
    void statementTimesOut();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SqliteEngine> m_db;
};

// kind is stored as int because QTest table columns need a registered type. Each setup value names
// a way of spoiling the file path.
void TestSqliteEngine::refusesForeignFiles_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("missing") << "missing" << int(DbError::Kind::Missing) << "δεν βρέθηκε";
    QTest::newRow("text file") << "text" << int(DbError::Kind::NotADatabase) << "δεν είναι βάση δεδομένων";
    QTest::newRow("empty file") << "empty" << int(DbError::Kind::NotADatabase) << "δεν περιέχει τους πίνακες";
    QTest::newRow("read-only") << "readonly" << int(DbError::Kind::ReadOnly) << "μόνο για ανάγνωση";
    QTest::newRow("folder") << "folder" << int(DbError::Kind::NotADatabase) << "φάκελος";
}

// Each case uses the same file name in a fresh folder, so only the content differs from case to
// case.
void TestSqliteEngine::refusesForeignFiles()
{
    QFETCH(QString, setup);
    QFETCH(int, kind);
    QFETCH(QString, messagePart);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DomoraData.mdb"));
    if (setup == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The line is repeated so the file has text content of some length. A file of zero length
        // gets the separate "empty" message.
        f.write(QByteArray("Αυτό δεν είναι βάση δεδομένων, απλώς κείμενο.\n").repeated(40));
    } else if (setup == QLatin1String("empty")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (setup == QLatin1String("readonly")) {
        // A real database is created first and then made read-only, so only the permission is at
        // fault.
        create(dir, QStringLiteral("DomoraData.mdb"));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    } else if (setup == QLatin1String("folder")) {
        // A folder with the database's name takes the place of the file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("DomoraData.mdb")));
    }
    SqliteEngine engine;
    try {
        engine.open(values(path));
        QFAIL("the file was opened");
    } catch (const DbError &e) {
        QCOMPARE(int(e.kind()), kind);
        QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
        // Every message except the one for the empty file must name the path in the platform's
        // native separators.
        if (setup != QLatin1String("empty"))
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
    }
    // After a refused open the engine must not count as open.
    QVERIFY(!engine.isOpen());
}

// Two provider names give an engine: the one the program's settings use, and "sqlite". Any other
// name throws a Connection error that quotes it in «».
void TestSqliteEngine::unknownProvider()
{
    QVERIFY(createEngine(QStringLiteral("Microsoft.Jet.OLEDB.4.0")));
    QVERIFY(createEngine(QStringLiteral("sqlite")));
    try {
        createEngine(QStringLiteral("SQLOLEDB"));
        QFAIL("an unknown provider was accepted");
    } catch (const DbError &e) {
        QCOMPARE(e.kind(), DbError::Kind::Connection);
        QVERIFY(e.message().contains(QStringLiteral("«SQLOLEDB»")));
    }
}

// Column types come from the schema's declared types. AUTOINCREMENT key gives Counter, VARCHAR(10)
// gives Text of size 10, DOUBLE gives Float, DATETIME gives DateTime, and LONGTEXT gives Memo.
void TestSqliteEngine::columnsAreTyped()
{
    auto &db = m_db; // read only: one file serves them all
    const ResultSet rs = db->query(QStringLiteral(
        "SELECT prjID, prjCODE, prjBUJET, prjSTART, prjREM FROM dataPROJECTS ORDER BY prjID"));
    QCOMPARE(rs.columns.size(), 5);
    QCOMPARE(rs.columns[0].type, ColumnType::Counter);
    QCOMPARE(rs.columns[1].type, ColumnType::Text);
    QCOMPARE(rs.columns[1].size, 10);
    QCOMPARE(rs.columns[1].table, QStringLiteral("dataPROJECTS"));
    QCOMPARE(rs.columns[2].type, ColumnType::Float);
    QCOMPARE(rs.columns[3].type, ColumnType::DateTime);
    QCOMPARE(rs.columns[4].type, ColumnType::Memo);
    QCOMPARE(rs.rows.size(), 2);
    QCOMPARE(rs.rows[0][0].toLongLong(), 1);
    QCOMPARE(rs.rows[0][2].toDouble(), 25000.5);
    // A date stored without a time comes back as QDate. Project 2's '2010-03-31 10:30:00' comes
    // back as QDateTime.
    QCOMPARE(rs.rows[0][3].typeId(), QMetaType::QDate);
    QCOMPARE(rs.rows[0][3].toDate(), QDate(2010, 3, 5));
    QCOMPARE(rs.rows[1][3].typeId(), QMetaType::QDateTime);
    QCOMPARE(rs.rows[1][3].toDateTime(), QDateTime(QDate(2010, 3, 31), QTime(10, 30)));
    QVERIFY(!rs.rows[1][2].isValid()); // a null is no value, not 0
    QVERIFY(!rs.rows[1][4].isValid());
    // columnIndex ignores case: PRJBUJET finds prjBUJET at index 2.
    QCOMPARE(rs.columnIndex(QStringLiteral("PRJBUJET")), 2);

    // "WHERE 0=1" gives the columns and no rows.
    const ResultSet empty = db->query(QStringLiteral("SELECT * FROM dataPROJECTS WHERE 0=1"));
    // Index 4 is prjSTART, typed from the schema even though no row gives a value.
    QCOMPARE(empty.columns.size(), 6);
    QCOMPARE(empty.columns[4].type, ColumnType::DateTime);
    QVERIFY(empty.rows.isEmpty());
}

// Expression columns take the type of their values. Count gives Integer and Sum of doubles gives
// Float: 3 + 2.5 + 2 = 7.5. Max of dates gives DateTime, with the latest, 1 April. Min of text
// gives Text.
void TestSqliteEngine::expressionColumnsFollowTheirValues()
{
    auto &db = m_db; // read only: one file serves them all
    const ResultSet rs = db->query(QStringLiteral(
        "SELECT Count(*) AS N, Sum(wPCS) AS Q, Max(wDATE) AS D, Min(wDESCR) AS T FROM worksDETAIL"));
    QCOMPARE(rs.columns[0].type, ColumnType::Integer);
    QCOMPARE(rs.columns[1].type, ColumnType::Float);
    QCOMPARE(rs.columns[2].type, ColumnType::DateTime);
    QCOMPARE(rs.rows[0][2].toDate(), QDate(2010, 4, 1));
    QCOMPARE(rs.columns[3].type, ColumnType::Text);
    QCOMPARE(rs.rows[0][1].toDouble(), 7.5);
}

// The keys ":ID", "ID" and "id" all bind to :ID: the colon is optional and case is ignored. The
// test has its own database because it updates a row.
void TestSqliteEngine::namedParameter()
{
    QTemporaryDir dir;
    auto db = create(dir);
    for (const QString &key : {QStringLiteral(":ID"), QStringLiteral("ID"), QStringLiteral("id")}) {
        const ResultSet rs = db->query(QStringLiteral("SELECT prjCODE FROM dataPROJECTS WHERE prjID = :ID"),
                                       {{key, 2}});
        QCOMPARE(rowsText(rs), QStringList{QStringLiteral("2010002")});
    }
    // The same statement again, with other values: nothing of the first run stays.
    QCOMPARE(rowsText(db->query(QStringLiteral("SELECT prjCODE FROM dataPROJECTS WHERE prjID = :ID"), {{"ID", 1}})),
             QStringList{QStringLiteral("2010001")});
    // Running the statement with no values at all must throw, not reuse the value bound last time.
    QVERIFY_THROWS_EXCEPTION(DbError, db->query(QStringLiteral("SELECT prjCODE FROM dataPROJECTS WHERE prjID = :ID")));
    // Dates and nulls bound as the database stores them.
    db->execute(QStringLiteral("UPDATE dataPROJECTS SET prjSTART = :D, prjBUJET = :B WHERE prjID = 1"),
                {{QStringLiteral("D"), QDate(2011, 1, 2)}, {QStringLiteral("B"), QVariant()}});
    const ResultSet rs = db->query(QStringLiteral("SELECT prjSTART, prjBUJET FROM dataPROJECTS WHERE prjID = 1"));
    QCOMPARE(rowsText(rs), QStringList{QStringLiteral("2011-01-02|∅")});
}

void TestSqliteEngine::missingParameterFails()
{
    auto &db = m_db; // read only: one file serves them all
    try {
        db->query(QStringLiteral("SELECT * FROM dataPROJECTS WHERE prjID = :ID"));
        QFAIL("ran without its parameter");
    } catch (const DbError &e) {
        QVERIFY(e.message().contains(QStringLiteral(":ID")));
    }
}

// execute returns the number of rows changed. TAB_Units holds two units, so the new one gets key
// 3. Project 1 has two works, project 99 has none, and project 2 has one. The final DELETE * with
// ';' goes through the same translation as queries.
void TestSqliteEngine::executeCountsRowsAndHandsBackCounter()
{
    QTemporaryDir dir;
    auto db = create(dir);
    QCOMPARE(db->execute(QStringLiteral("INSERT INTO TAB_Units (unitDESCR) VALUES ('κιλ')")), 1);
    QCOMPARE(db->lastInsertedKey(), 3);
    QCOMPARE(db->execute(QStringLiteral("UPDATE worksDETAIL SET wPCS = 1 WHERE PRJID = 1")), 2);
    QCOMPARE(db->execute(QStringLiteral("UPDATE worksDETAIL SET wPCS = 1 WHERE PRJID = 99")), 0);
    QCOMPARE(db->execute(QStringLiteral("DELETE * FROM worksDETAIL WHERE PRJID = 2;")), 1);
}

// Starting a transaction while one is open throws. The rollback brings back all three works. After
// commit one deletion stays, leaving two.
void TestSqliteEngine::transactionRollsBackAndCommits()
{
    QTemporaryDir dir;
    auto db = create(dir);
    db->beginTransaction();
    QVERIFY(db->inTransaction());
    QVERIFY_THROWS_EXCEPTION(DbError, db->beginTransaction());
    db->execute(QStringLiteral("DELETE FROM worksDETAIL"));
    db->rollback();
    QVERIFY(!db->inTransaction());
    QCOMPARE(db->query(QStringLiteral("SELECT wID FROM worksDETAIL")).rows.size(), 3);
    db->beginTransaction();
    db->execute(QStringLiteral("DELETE FROM worksDETAIL WHERE wID = 1"));
    db->commit();
    QCOMPARE(db->query(QStringLiteral("SELECT wID FROM worksDETAIL")).rows.size(), 2);
    db->rollback(); // nothing open: no effect, no error
}

// Each statement fails as the engine runs it. The message names the offending name in «», or
// quotes the bad literal.
void TestSqliteEngine::failedStatementHasGreekMessage_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("no table") << "SELECT * FROM projEXPENCES" << "«projEXPENCES»";
    QTest::newRow("no column") << "SELECT clientNAME FROM dataPROJECTS" << "«clientNAME»";
    QTest::newRow("syntax") << "SELECT FROM WHERE" << "Συντακτικό λάθος";
    QTest::newRow("unclosed quote") << "SELECT * FROM dataPROJECTS WHERE prjCODE = 'a" << "δεν κλείνει";
    QTest::newRow("two statements") << "SELECT 1; SELECT 2" << "μία εντολή";
    QTest::newRow("bad date") << "SELECT * FROM worksDETAIL WHERE wDATE > #13/45/2010#" << "#13/45/2010#";
}

// statement() gives back the text as the caller wrote it, not the translated form.
void TestSqliteEngine::failedStatementHasGreekMessage()
{
    QFETCH(QString, sql);
    QFETCH(QString, messagePart);
    auto &db = m_db; // read only: one file serves them all
    try {
        db->query(sql);
        QFAIL("the statement ran");
    } catch (const DbError &e) {
        QCOMPARE(e.kind(), DbError::Kind::Statement);
        QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
        QCOMPARE(e.statement(), sql);
    }
}

// A star over a join qualifies only the names the two tables share. CTGDESCR exists in one table
// and keeps its bare name.
void TestSqliteEngine::duplicateColumnNamesAreQualified()
{
    auto &db = m_db; // read only: one file serves them all
    const ResultSet rs = db->query(QStringLiteral(
        "SELECT * FROM prjCTG INNER JOIN worksDETAIL ON (prjCTG.PRJID = worksDETAIL.PRJID) AND "
        "(prjCTG.CTGID = worksDETAIL.CTGID) WHERE wID = 1"));
    QVERIFY(rs.columnIndex(QStringLiteral("prjCTG.PRJID")) >= 0);
    QVERIFY(rs.columnIndex(QStringLiteral("worksDETAIL.CTGID")) >= 0);
    QVERIFY(rs.columnIndex(QStringLiteral("CTGDESCR")) >= 0);
    QCOMPARE(rs.rows.size(), 1);
}

// Each pair is checked with compareText and with likeMatch. Case differences fold away, the final
// sigma included, but an accent on a small letter keeps two words apart.
void TestSqliteEngine::greekCaseFolding_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("capitals") << "ΟΙΚΟΔΟΜΗ" << "οικοδομη" << true;
    QTest::newRow("final sigma") << "ΝΙΚΟΣ" << "νικος" << true;
    QTest::newRow("accent significant") << "Νίκος" << "Νικος" << false;
    QTest::newRow("latin") << "Abc" << "aBC" << true;
    QTest::newRow("accented capital") << "ΌΡΟΦΟΣ" << "όροφος" << true;
}

void TestSqliteEngine::greekCaseFolding()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    // likeMatch takes the pattern first: b is the pattern, matched against a.
    QCOMPARE(SqliteFunctions::compareText(a, b) == 0, equal);
    QCOMPARE(SqliteFunctions::likeMatch(b, a), equal);
    // b's first letter followed by % must match a. b followed by _ needs one more character than a
    // has, so it must not match.
    QVERIFY(SqliteFunctions::likeMatch(b.left(1) + QLatin1Char('%'), a));
    QVERIFY(!SqliteFunctions::likeMatch(b + QLatin1Char('_'), a));
}

// The expected order puts Latin before Greek and ignores case. Accented letters sort with their
// base letter. Of two words otherwise equal, the unaccented one comes first: Νικος before Νίκος.
void TestSqliteEngine::accentsSortWithTheirLetters()
{
    QStringList words{"Όροφος", "ωδείο", "Αλεξίου", "άλφα", "Έργο", "ΕΡΓΑΣΙΑ", "Νικος", "Νίκος", "Zeta", "alpha"};
    std::sort(words.begin(), words.end(),
              [](const QString &a, const QString &b) { return SqliteFunctions::compareText(a, b) < 0; });
    QCOMPARE(words, (QStringList{"alpha", "Zeta", "Αλεξίου", "άλφα", "ΕΡΓΑΣΙΑ", "Έργο", "Νικος", "Νίκος", "Όροφος", "ωδείο"}));
}

// The engine was never opened, so any query throws.
void TestSqliteEngine::closedEngineFails()
{
    SqliteEngine engine;
    QVERIFY_THROWS_EXCEPTION(DbError, engine.query(QStringLiteral("SELECT 1")));
}

// The table of 1000 rows is built in an inner scope, so that engine closes the file before a
// second engine opens it with a 1 second limit. The triple cross join counts 1000³, a billion
// rows. It must end in a Busy error within 10 seconds, and the engine must still answer
// afterwards.
void TestSqliteEngine::statementTimesOut()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slow.mdb"));
    {
        auto db = create(dir, QStringLiteral("slow.mdb"));
        db->executeNative(QStringLiteral("CREATE TABLE n (x INTEGER); WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                                         "SELECT x + 1 FROM c WHERE x < 1000) INSERT INTO n SELECT x FROM c;"));
    }
    SqliteEngine db;
    db.open(values(path, 1));
    QElapsedTimer timer;
    timer.start();
    try {
        db.query(QStringLiteral("SELECT Count(*) AS N FROM n AS a, n AS b, n AS c"));
        QFAIL("a statement of a billion rows ended in time");
    } catch (const DbError &e) {
        QCOMPARE(e.kind(), DbError::Kind::Busy);
        QVERIFY2(e.message().contains(QStringLiteral("χρονικό όριο των 1 δευτερολέπτων")), qPrintable(e.message()));
    }
    QVERIFY(timer.elapsed() < 10000);
    QCOMPARE(db.query(QStringLiteral("SELECT Count(*) AS N FROM n")).rows.first().first().toInt(), 1000);
}

QTEST_GUILESS_MAIN(TestSqliteEngine)
#include "tst_sqliteengine.moc"
