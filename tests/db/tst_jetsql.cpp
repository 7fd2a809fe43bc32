// The dialect translator: statements written as the program writes them run on
// the fixture and return the rows the program's dialect gives.

#include "fixture.h"
#include "platform/db/sqlliterals.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Fixture;

// Test slots run in declaration order; each *_data slot fills a table and the slot of the same
// name runs once per row. The statement tests share one database file, which initTestCase creates
// once and which stays open for the whole run.
class TestJetSql : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statementGivesRows_data();
    void statementGivesRows();
    void rewrites_data();
    void rewrites();
    void unreadableText_data();
    void unreadableText();
    void literals_data();
    void literals();
    void dialectMeaningOrFailure_data();
    void dialectMeaningOrFailure();
    void deepNestingIsRefused();

private:
    // Owns the folder of the shared database file. Members are destroyed in reverse order, so m_db
    // closes before this folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<SqliteEngine> m_db;
};

void TestJetSql::initTestCase()
{
    // The Greek default locale writes numbers with a decimal comma and dates day first. Any
    // locale-dependent formatting in the translator would then show up as a wrong row.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    m_db = create(m_dir);
}

void TestJetSql::statementGivesRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("columns"); // "" when not checked
    QTest::addColumn<QStringList>("rows");

    // & joins texts in the program's dialect. The expected row shows the code and the description
    // joined around ' - '.
    QTest::newRow("& outside a literal")
        << "SELECT prjCODE & ' - ' & prjDESCR1 AS T FROM dataPROJECTS WHERE prjID=1" << "T"
        << QStringList{"2010001 - Ανακαίνιση διαμερίσματος"};
    QTest::newRow("& inside a literal")
        << "SELECT prjID FROM dataPROJECTS WHERE prjREM = 'Κουζίνα & μπάνιο'" << "prjID" << QStringList{"1"};
    // The expected 'Κωδ. 2' shows that + binds tighter than &: prjID + 1 gives 2, and only then is
    // the text joined.
    QTest::newRow("& binds after arithmetic")
        << "SELECT 'Κωδ. ' & prjID + 1 AS T FROM dataPROJECTS WHERE prjID = 1" << "T" << QStringList{"Κωδ. 2"};
    // One null operand of & counts as empty text, so T is the code alone. When both operands are
    // null the result stays null, shown as ∅ in the expected row.
    QTest::newRow("& with a null operand")
        << "SELECT prjCODE & prjREM AS T, prjREM & prjBUJET AS N FROM dataPROJECTS WHERE prjID = 2" << "T|N"
        << QStringList{"2010002|∅"};
    // Numbers are joined in their plain form with a point, 25000.5, not in the Greek locale's
    // 25000,5.
    QTest::newRow("& with numbers") << "SELECT prjID & '/' & prjBUJET & '/' & 2.5 AS T FROM dataPROJECTS WHERE prjID = 1"
                                    << "T" << QStringList{"1/25000.5/2.5"};
    // A real holding a whole value, here a price of 10.0, is written as 10.
    QTest::newRow("& with a whole real") << "SELECT wPRICE & ' €' AS T FROM worksDETAIL WHERE wID = 1" << "T"
                                         << QStringList{"10 €"};
    QTest::newRow("double-quoted string")
        << "SELECT prjID FROM dataPROJECTS WHERE prjCODE = \"2010002\"" << "prjID" << QStringList{"2"};
    // Each branch keeps its own TOP 1, so the union gives one room per project.
    QTest::newRow("TOP 1 in union branches")
        << "SELECT TOP 1 CTGDESCR FROM prjCTG WHERE PRJID=1 UNION ALL SELECT TOP 1 CTGDESCR FROM prjCTG WHERE PRJID=2"
        << "CTGDESCR" << QStringList{"Κουζίνα", "Σαλόνι"};
    // A CR LF inside the statement and triple parentheses around the condition must still
    // translate. There is no project 7, so no row comes back.
    QTest::newRow("TOP 1 with CRLF and no row")
        << "SELECT TOP 1 prjDESCR1 FROM dataPROJECTS \r\n WHERE (((dataPROJECTS.prjID)=7))" << "prjDESCR1"
        << QStringList{};
    QTest::newRow("DISTINCT TOP")
        << "SELECT DISTINCT TOP 1 PRJID FROM prjCTG ORDER BY PRJID DESC" << "PRJID" << QStringList{"2"};
    QTest::newRow("greek alias kept as written")
        << "SELECT prjCODE AS ΚΩΔΙΚΌΣ, prjID AS [Έργο] FROM dataPROJECTS WHERE prjID=1" << "ΚΩΔΙΚΌΣ|Έργο"
        << QStringList{"2010001|1"};
    QTest::newRow("TOP in a sub-select")
        << "SELECT wID FROM worksDETAIL WHERE CTGID IN (SELECT TOP 1 CTGID FROM prjCTG WHERE PRJID=1 ORDER BY CTGID DESC)"
        << "wID" << QStringList{"2"};
    // The ORDER BY sorts the whole union, not only its last branch. Two rooms with CTGID 1 and one
    // work interleave alphabetically.
    QTest::newRow("union sorted as a whole")
        << "SELECT CTGDESCR FROM prjCTG WHERE CTGID=1 UNION ALL SELECT wDESCR FROM worksDETAIL WHERE wID=1 ORDER BY 1"
        << "" << QStringList{"Βάψιμο τοίχων", "Κουζίνα", "Σαλόνι"};
    // A later column may use an earlier alias in brackets. With price 10, pieces 3 and discount
    // 10, Gross is 10*3 = 30, Net is 30*(1-10/100) = 27, and Again is 27+0 = 27.
    QTest::newRow("reused aliases")
        << "SELECT wPRICE*wPCS AS Gross, [Gross]*(1-[wDISCp]/100) AS Net, [Net]+0 AS Again FROM worksDETAIL WHERE wID=1"
        << "Gross|Net|Again" << QStringList{"30|27|27"};
    // The table name is written here in capitals, unlike its stored name, and must still be found.
    QTest::newRow("greek name in capitals")
        << "SELECT Sum(PexpAMMOUNT) AS S FROM PRΟJEXPENCES" << "S" << QStringList{"50"};
    // Matching capitals against the stored lower case needs Σ to fold to the final ς at the end of
    // a word, and accented capitals such as Ί to fold to ί.
    QTest::newRow("greek text in capitals, final sigma")
        << "SELECT prjID FROM dataPROJECTS WHERE prjDESCR1 = 'ΑΝΑΚΑΊΝΙΣΗ ΔΙΑΜΕΡΊΣΜΑΤΟΣ'" << "prjID" << QStringList{"1"};
    QTest::newRow("like folds greek")
        << "SELECT CTGID FROM prjCTG WHERE CTGDESCR LIKE '%ΝΊΚΟΥ%'" << "CTGID" << QStringList{"3"};
    // Ordering ignores case. ΟΙΚΟΔΟΜΗ comes before Ανακαίνιση in descending order because Ο is
    // after Α, whatever the capitals.
    QTest::newRow("order folds greek")
        << "SELECT prjDESCR1 FROM dataPROJECTS ORDER BY prjDESCR1 DESC" << ""
        << QStringList{"ΟΙΚΟΔΟΜΗ ΣΤΗΝ ΚΗΦΙΣΙΑ", "Ανακαίνιση διαμερίσματος"};
    // Όροφος must sort among the words in Ο, between Μπάνιο and Παιδικό. Sorting by raw code
    // points would put it after every unaccented letter.
    QTest::newRow("accented capitals sort with their letters")
        << "SELECT CTGDESCR FROM prjCTG ORDER BY CTGDESCR" << ""
        << QStringList{"Κουζίνα", "Μπάνιο", "Όροφος", "Παιδικό δωμάτιο του Νίκου'", "Πλακάκια", "Σαλόνι"};
    // Dates are written #month/day/year#. The end of the period must include the work stored on
    // 2010-03-31, so two works of March count.
    QTest::newRow("date at the end of a period")
        << "SELECT Count(*) AS N FROM worksDETAIL WHERE wDATE BETWEEN #03/01/2010# AND #03/31/2010#" << "N"
        << QStringList{"2"};
    // A half-open range must also catch a date that carries a time of day.
    QTest::newRow("date with time before the end")
        << "SELECT Count(*) AS N FROM worksDETAIL WHERE wDATE >= #03/01/2010# AND wDATE < #04/01/2010#" << "N"
        << QStringList{"2"};
    // The doubled quote at the end of the literal stands for one quote, which ends the stored room
    // name.
    QTest::newRow("quote doubled in a room name")
        << "SELECT CTGID FROM prjCTG WHERE CTGDESCR = 'Παιδικό δωμάτιο του Νίκου'''" << "CTGID" << QStringList{"3"};
    // Division is real: 7/2 gives 3.5 and 3.5*2 gives 7. Integer division would give 3 and 6.
    QTest::newRow("real division") << "SELECT 7/2 AS H, 7/2*2 AS W" << "H|W" << QStringList{"3.5|7"};
    // Here -- is two minuses, so 5-(-1) gives 6. If it were read as a comment, the rest of the
    // line would be lost.
    QTest::newRow("minus minus is no comment") << "SELECT 5--1 AS M, 6/-2 AS D" << "M|D" << QStringList{"6|-3"};
    // For project 2 both columns are null. Nz with 0 and Nz with no second argument both give 0.
    QTest::newRow("Nz") << "SELECT Nz(prjBUJET, 0) AS B, Nz(prjREM) AS R FROM dataPROJECTS WHERE prjID=2" << "B|R"
                        << QStringList{"0|0"};
    // Columns without a name are called Expr1000, Expr1001 and so on, in select order.
    QTest::newRow("unnamed expressions")
        << "SELECT Count(*), Max(wID) FROM worksDETAIL" << "Expr1000|Expr1001" << QStringList{"3|3"};
    // HAVING may test a grouped column inside several parentheses. Project 1's payments total 150,
    // so the negated sum is -150.
    QTest::newRow("negated sum with having")
        << "SELECT prjID, Sum(-[payAMMOUNT]) AS PAYS FROM projPAYS GROUP BY prjID HAVING (((prjID)=1));"
        << "prjID|PAYS" << QStringList{"1|-150"};
    // Rooms 2 and 3 of project 1 have no work, so only they remain.
    QTest::newRow("not in sub-select")
        << "SELECT CTGID FROM prjCTG WHERE PRJID=1 AND CTGID Not In (SELECT CTGID FROM worksDETAIL WHERE PRJID=1)"
        << "CTGID" << QStringList{"2", "3"};
    // Aliases defined inside the parenthesised inner join must be usable in the outer ON, WHERE
    // and ORDER BY clauses.
    QTest::newRow("nested joins with aliases")
        << "SELECT PR.prjCODE, C.CTGDESCR, W.wDESCR FROM dataPROJECTS AS PR INNER JOIN (prjCTG AS C INNER JOIN "
           "worksDETAIL AS W ON (C.PRJID = W.PRJID) AND (C.CTGID = W.CTGID)) ON PR.prjID = C.PRJID "
           "WHERE PR.prjID = 1 ORDER BY W.wID"
        << "prjCODE|CTGDESCR|wDESCR" << QStringList{"2010001|Κουζίνα|Βάψιμο τοίχων", "2010001|Πλακάκια|Πλακόστρωση"};
    // Names qualified with a table, not with an alias, must also resolve through the parenthesised
    // join.
    QTest::newRow("names through a parenthesised join")
        << "SELECT prjCTG.CTGID, worksDETAIL.PRJID FROM TAB_Units INNER JOIN (prjCTG INNER JOIN worksDETAIL ON "
           "(prjCTG.PRJID = worksDETAIL.PRJID) AND (prjCTG.CTGID = worksDETAIL.CTGID)) ON TAB_Units.unitID = worksDETAIL.CTGID "
           "WHERE worksDETAIL.wID = 1"
        << "CTGID|PRJID" << QStringList{"1|1"};
    // Columns come in FROM order: TAB_Units, prjCTG, then worksDETAIL. A name that appears in two
    // tables is qualified by its table, and a name that appears once keeps its bare form. The date
    // has no time, so it prints as a plain date.
    QTest::newRow("star over a parenthesised join")
        << "SELECT * FROM TAB_Units INNER JOIN (prjCTG INNER JOIN worksDETAIL ON "
           "(prjCTG.PRJID = worksDETAIL.PRJID) AND (prjCTG.CTGID = worksDETAIL.CTGID)) ON TAB_Units.unitID = worksDETAIL.CTGID "
           "WHERE worksDETAIL.wID = 1"
        << "unitID|unitDESCR|prjCTG.PRJID|prjCTG.CTGID|CTGDESCR|CTGIDROOT|wID|wDESCR|wDATE|wPRICE|wPCS|wDISCp|"
           "worksDETAIL.CTGID|worksDETAIL.PRJID"
        << QStringList{"1|τεμ|1|1|Κουζίνα|0|1|Βάψιμο τοίχων|2010-03-31|10|3|10|1|1"};
    // An always-false condition still gives the table's column names, with no rows.
    QTest::newRow("WHERE 0=1") << "SELECT * FROM TAB_Units where 0=1" << "unitID|unitDESCR" << QStringList{};
}

// The translated text is added to the failure message, so a failing row shows exactly what the
// engine was given.
void TestJetSql::statementGivesRows()
{
    QFETCH(QString, sql);
    QFETCH(QString, columns);
    QFETCH(QStringList, rows);
    ResultSet rs;
    try {
        rs = m_db->query(sql);
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.message() + QStringLiteral("\n") + m_db->translate(sql)));
    }
    // An empty columns entry skips the name check, and the rows are still compared.
    if (!columns.isEmpty())
        QCOMPARE(columnNames(rs).join(QLatin1Char('|')), columns);
    QCOMPARE(rowsText(rs), rows);
}

// These rows check the exact text translate produces, without running anything on a database.
void TestJetSql::rewrites_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sqlite");
    // The star after DELETE is dropped.
    QTest::newRow("delete star") << "DELETE * FROM prjCTG WHERE prjCTG.CTGID=4" << "DELETE FROM prjCTG WHERE prjCTG.CTGID=4";
    // The trailing semicolon and the line break are removed together.
    QTest::newRow("trailing semicolon and line break") << "UPDATE TAB_YEARS SET PRGCOUNT=3;\r\n"
                                                      << "UPDATE TAB_YEARS SET PRGCOUNT=3";
    // The date literal is read month first: #03/05/2010# is 5 March, written '2010-03-05'.
    QTest::newRow("date literal") << "SELECT wID FROM worksDETAIL WHERE wDATE=#03/05/2010#"
                                  << "SELECT wID FROM worksDETAIL WHERE wDATE='2010-03-05'";
    // Hashes inside a quoted string are text and are left as they are.
    QTest::newRow("hash inside a string stays") << "SELECT '#03/05/2010#' AS T" << "SELECT '#03/05/2010#' AS T";
    QTest::newRow("Now") << "SELECT Now() AS T" << "SELECT datetime('now', 'localtime') AS T";
}

// A JetSql built here has no engine, so only the translation itself is tested. The comparison is
// exact, spacing included.
void TestJetSql::rewrites()
{
    QFETCH(QString, jet);
    QFETCH(QString, sqlite);
    QCOMPARE(JetSql().translate(jet), sqlite);
}

// Each statement is unbalanced: an open parenthesis, a close parenthesis, a bracket or a date hash
// lacks its partner.
void TestJetSql::unreadableText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("open parenthesis") << "SELECT (1";
    QTest::newRow("close parenthesis") << "SELECT 1)";
    QTest::newRow("bracket") << "SELECT [wID FROM worksDETAIL";
    QTest::newRow("date") << "SELECT #03/05/2010";
}

// translate itself must throw, before any engine sees the text.
void TestJetSql::unreadableText()
{
    QFETCH(QString, sql);
    QVERIFY_THROWS_EXCEPTION(DbError, JetSql().translate(sql));
}

// Values written into statements: dates month first and zero padded whatever
// the locale, the time of day dropped; quotes doubled.
void TestJetSql::literals_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");
    // Month and day are each padded to two digits: 3 and 5 give 03/05.
    QTest::newRow("padded") << DateToSqlLiteral(QDate(2010, 3, 5)) << "#03/05/2010#";
    QTest::newRow("end of year") << DateToSqlLiteral(QDate(2026, 12, 31)) << "#12/31/2026#";
    // A time of 23:59:59 is dropped entirely, so the day does not move. 2024-02-29 is kept as a
    // valid leap day.
    QTest::newRow("time dropped") << DateToSqlLiteral(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)))
                                  << "#02/29/2024#";
    QTest::newRow("plain text") << SqlLiteral::QuoteText(QStringLiteral("Σαλόνι")) << "'Σαλόνι'";
    // Every quote inside the text is doubled, then the whole is wrapped in single quotes.
    QTest::newRow("quote doubled") << SqlLiteral::QuoteText(QStringLiteral("O'Neil's")) << "'O''Neil''s'";
    QTest::newRow("empty") << SqlLiteral::QuoteText(QString()) << "''";
}

// The data values were formatted in literals_data under the default locale of that moment. The
// extra call formats a date again with Greek set here, which checks the same result directly.
void TestJetSql::literals()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    // A default-constructed QLocale copies the current default; it is kept so the default can be
    // put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QCOMPARE(written, expected);
    QCOMPARE(DateToSqlLiteral(QDate(2010, 3, 5)), QStringLiteral("#03/05/2010#"));
    QLocale::setDefault(before);
}

// Where SQLite would read an expression otherwise than the program's dialect,
// the statement gives the dialect's value or fails with a message; it never
// gives a wrong value. "!" starts the part of the expected message.
void TestJetSql::dialectMeaningOrFailure_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // 5 March plus 30 days: 26 days reach 31 March and 4 more reach 4 April.
    QTest::newRow("date plus days") << "SELECT #03/05/2010# + 30 AS R" << "2010-04-04";
    // Addition works in either order: 1 plus 2010-03-31 gives 2010-04-01.
    QTest::newRow("days plus date") << "SELECT 1 + wDATE AS R FROM worksDETAIL WHERE wID = 1" << "2010-04-01";
    // Subtracting whole days keeps the time of day, as the expected 09:00:00 shows.
    QTest::newRow("date with time minus days") << "SELECT wDATE - 1 AS R FROM worksDETAIL WHERE wID = 3"
                                               << "2010-03-14 09:00:00";
    // A fraction of a day adds hours: 0.5 is 12 hours.
    QTest::newRow("half a day later") << "SELECT #03/05/2010# + 0.5 AS R" << "2010-03-05 12:00:00";
    // The difference of two dates is a number of days: from 5 March to 1 April is 26 + 1 = 27.
    QTest::newRow("dates subtract to days") << "SELECT wDATE - #03/05/2010# AS R FROM worksDETAIL WHERE wID = 2"
                                            << "27";
    // The date arithmetic must also work inside WHERE: 30 March plus 1 is 31 March, the date of
    // work 1.
    QTest::newRow("date in a condition") << "SELECT wID FROM worksDETAIL WHERE wDATE = #03/30/2010# + 1" << "1";
    // + between two texts joins them, like &.
    QTest::newRow("texts join") << "SELECT prjCODE + '/' + CTGDESCR AS R FROM dataPROJECTS, prjCTG "
                                   "WHERE dataPROJECTS.prjID = 1 AND prjCTG.PRJID = 1 AND CTGID = 1" << "2010001/Κουζίνα";
    // Text holding a number takes part in arithmetic: '12' + 3 gives 15.
    QTest::newRow("text holding a number") << "SELECT '12' + 3 AS R" << "15";
    // Precedence and left-to-right order hold: 10-2 = 8, then -3*-2 adds 6, then 4/8 adds 0.5, for
    // 14.5.
    QTest::newRow("arithmetic keeps its order") << "SELECT 10 - 2 - 3 * -2 + 4 / 8 AS R" << "14.5";
    // Arithmetic with a null gives null, not an error.
    QTest::newRow("null stays null") << "SELECT prjBUJET + 1 AS R FROM dataPROJECTS WHERE prjID = 2" << "∅";
    // Text that is not a number cannot be added to a number. A message is expected instead of a
    // value.
    QTest::newRow("text and number") << "SELECT prjDESCR1 + 1 AS R FROM dataPROJECTS WHERE prjID = 1"
                                     << "!δεν συνδυάζονται";
    QTest::newRow("date plus date") << "SELECT #03/05/2010# + #03/05/2010# AS R" << "!δεν συνδυάζονται";
    // SQLite alone gives null for x/0. Here division by zero must fail with a message instead.
    QTest::newRow("division by zero") << "SELECT 1/0 AS R" << "!μηδέν";
    // Work 1's discount is 10, so the divisor wDISCp - 10 is zero at run time.
    QTest::newRow("division by a zero column") << "SELECT wPRICE / (wDISCp - 10) AS R FROM worksDETAIL WHERE wID = 1"
                                               << "!μηδέν";
    // A null divisor gives null rather than the zero-division message.
    QTest::newRow("division by null") << "SELECT 1 / prjBUJET AS R FROM dataPROJECTS WHERE prjID = 2" << "∅";
    // 'Κουζίνα' equals 'ΚΟΥΖΙΝΑ' once case and accents on capitals are folded. 'abc' < 'ABD' is
    // true because c comes before D when case is ignored.
    QTest::newRow("two literals ignore case") << "SELECT 'Κουζίνα' = 'ΚΟΥΖΙΝΑ' AS R, 'abc' < 'ABD' AS S" << "0|1";
    QTest::newRow("two expressions ignore case")
        << "SELECT wID FROM worksDETAIL WHERE wDESCR & '' = 'ΒΆΨΙΜΟ' & ' ΤΟΊΧΩΝ'" << "1";
    QTest::newRow("expression and sub-select ignore case")
        << "SELECT prjID FROM dataPROJECTS WHERE prjDESCR1 & '' = (SELECT 'οικοδομη στην κηφισια')" << "2";
    QTest::newRow("expression and literal ignore case")
        << "SELECT wID FROM worksDETAIL WHERE wDESCR & '' = 'ΒΆΨΙΜΟ ΤΟΊΧΩΝ'" << "1";
}

// A value is accepted only when the expected text has no leading '!'. A DbError is accepted only
// when expected starts with '!' and the message contains the rest of it. Either failure prints the
// translated statement.
void TestJetSql::dialectMeaningOrFailure()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    try {
        // The rows are joined by line breaks, so a query returning several rows compares as one
        // text.
        const QString got = rowsText(m_db->query(sql)).join(QLatin1Char('\n'));
        QVERIFY2(!expected.startsWith(u'!'), qPrintable(QStringLiteral("gave %1: %2").arg(got, m_db->translate(sql))));
        QCOMPARE(got, expected);
    } catch (const DbError &e) {
        QVERIFY2(expected.startsWith(u'!') && e.message().contains(expected.mid(1)),
                 qPrintable(e.message() + u'\n' + m_db->translate(sql)));
        // Only a Statement error counts. A failure of another kind, such as a lost connection,
        // fails the test.
        QCOMPARE(e.kind(), DbError::Kind::Statement);
    }
}

// Parentheses nested far beyond any statement of the program are refused with
// a message, also through the engine, and quickly.
void TestJetSql::deepNestingIsRefused()
{
    // 100000 levels of nesting around a single 1. The refusal is checked for through the engine's
    // query, not only through translate.
    const QString deep = QStringLiteral("SELECT ") + QString(100000, u'(') + u'1' + QString(100000, u')');
    try {
        m_db->query(deep);
        QFAIL("ran");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("παρενθέσεων")), qPrintable(e.message()));
    }
    // Nesting of exactly MaxDepth levels must pass, and translate returns it unchanged, so the
    // limit includes MaxDepth itself.
    const int allowed = JetSql::MaxDepth;
    const QString fits = QStringLiteral("SELECT ") + QString(allowed, u'(') + u'1' + QString(allowed, u')') + u" AS R";
    QCOMPARE(JetSql().translate(fits), fits);
}

QTEST_GUILESS_MAIN(TestJetSql)
#include "tst_jetsql.moc"
