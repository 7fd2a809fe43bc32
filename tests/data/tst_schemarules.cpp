// What the database itself refuses: values its columns cannot hold and a
// project branch listed twice, through plain statements and through a dataset
// save; and the upgrade that brings a file of an earlier build to these rules.

#include "testdatabase.h"

#include "platform/dataset/cacheddataset.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace TestDatabase;

namespace {

// The schema as earlier builds created it: no column rules, the branch index
// not unique, no version.
QString earlierSchema()
{
    // Starts from the current schema script and removes from its text what earlier builds did not
    // have.
    QString s = SchemaScript::tables();
    // Matches " CONSTRAINT "name" CHECK (" together with its whole balanced parenthesis group.
    // (?1) recurses into group 1 and "++" takes each run of non-parenthesis characters
    // possessively. So ` CONSTRAINT "c" CHECK (typeof(a) = 'integer')` goes as one piece, nested
    // call included.
    static const QRegularExpression rule(QStringLiteral(" CONSTRAINT \"[^\"]*\" CHECK (\\((?:[^()]++|(?1))*\\))"));
    s.remove(rule);
    // Makes the branch index non-unique again, so an earlier file can hold the same branch twice.
    s.replace(QStringLiteral("CREATE UNIQUE INDEX"), QStringLiteral("CREATE INDEX"));
    s.remove(QRegularExpression(QStringLiteral("PRAGMA user_version = \\d+;")));
    return s;
}

// Builds a file the way an earlier build would have: earlier schema, then first rows, then the
// caller's rows. The caller's rows come last so they can change first rows, as the company title
// case does.
void createEarlierFile(const QString &path, const QString &rows)
{
    SqliteEngine db;
    ConnectionValues v = values(path);
    db.create(v);
    db.executeNative(earlierSchema());
    db.executeNative(SchemaScript::firstRows());
    db.executeNative(rows);
}

// Returns an empty string when there is no row. Otherwise all rows are joined by newlines, so a
// one-cell query gives just its value.
QString cell(SqliteEngine &db, const QString &sql)
{
    const ResultSet rs = db.queryNative(sql);
    return rs.rows.isEmpty() ? QString() : rowsText(rs).join(u'\n');
}

} // namespace

// Its first slot shares one fixture database across data rows and rolls each one back. The other
// slots each work in a temporary folder of their own.
class TestSchemaRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void columnsRefuseWhatTheyCannotHold_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");   // part of the message; empty: accepted
        // The message names the column and the table between guillemets, followed by the kind of
        // value the column takes.
        QTest::newRow("text in an Integer") << "INSERT INTO TAB_Years (yID, PRGCOUNT) VALUES (2031, 'abc')"
                                            << "«PRGCOUNT» του πίνακα «TAB_Years»: το πεδίο δέχεται μόνο ακέραιο";
        QTest::newRow("text in a Counter") << "INSERT INTO TAB_Years (yID) VALUES ('abc')" << "μόνο ακέραιο";
        QTest::newRow("fraction in an Integer") << "INSERT INTO dataPROJECTS (yID) VALUES (2010.5)" << "μόνο ακέραιο";
        // 4294967296 is 2^32, one past what 32 bits hold, so it is refused even though it is a
        // whole number.
        QTest::newRow("beyond 32 bits") << "INSERT INTO dataPROJECTS (yID) VALUES (4294967296)" << "μόνο ακέραιο";
        // Text that reads as a whole number is accepted in an Integer column.
        QTest::newRow("number as text in an Integer") << "INSERT INTO dataPROJECTS (yID) VALUES ('2010')" << "";
        QTest::newRow("text in a Float") << "INSERT INTO dataPROJECTS (prjBUJET) VALUES ('πολλά')" << "μόνο αριθμό";
        // A whole number is accepted in a Float column.
        QTest::newRow("whole number in a Float") << "INSERT INTO dataPROJECTS (prjBUJET) VALUES (5000)" << "";
        QTest::newRow("word in a DateTime") << "INSERT INTO dataPROJECTS (prjSTART) VALUES ('yesterday')" << "μόνο ημερομηνία";
        QTest::newRow("impossible date") << "INSERT INTO dataPROJECTS (prjSTART) VALUES ('2010-02-30')" << "μόνο ημερομηνία";
        // A bare number is not taken as a date, even though it is numeric.
        QTest::newRow("number in a DateTime") << "INSERT INTO dataPROJECTS (prjSTART) VALUES (40000)" << "μόνο ημερομηνία";
        // The program's #…# date literal is accepted, as is the date-and-time text form on the
        // next row.
        QTest::newRow("date") << "INSERT INTO dataPROJECTS (prjSTART) VALUES (#03/05/2010#)" << "";
        QTest::newRow("date and time") << "INSERT INTO dataPROJECTS (prjSTART) VALUES ('2010-03-05 10:30:00')" << "";
        QTest::newRow("11 characters in Text(10)") << "INSERT INTO dataPROJECTS (prjCODE) VALUES ('10-03-00001')"
                                                   << "«prjCODE» του πίνακα «dataPROJECTS»: το πεδίο δέχεται κείμενο έως 10";
        // Ten Greek letters take more than ten bytes in UTF-8 yet fit, while eleven ASCII
        // characters are refused, so the limit counts characters.
        QTest::newRow("10 Greek characters in Text(10)") << "INSERT INTO dataPROJECTS (prjCODE) VALUES ('ΑΒΓΔΕΖΗΘΙΚ')" << "";
        // A blob value is refused in a Text column.
        QTest::newRow("binary in a Text") << "INSERT INTO dataPROJECTS (prjDESCR1) VALUES (x'00ff')" << "κείμενο έως 50";
        // An UPDATE is checked too: '20100' has 5 characters for a Text(4) column.
        QTest::newRow("change to a bad value") << "UPDATE TAB_Years SET yDESCR = '20100'" << "έως 4";
        // The fixture already has branch 2 in project 1, so the pair repeats, and the message
        // names both columns of the pair.
        QTest::newRow("branch listed twice") << "INSERT INTO prjCTG (PRJID, CTGID, CTGDESCR, CTGIDROOT) VALUES (1, 2, 'Ξανά', 0)"
                                             << "«PRJID, CTGID» του πίνακα «prjCTG»";
        // The same CTGID under another project is accepted, so uniqueness applies to the pair, not
        // to CTGID alone.
        QTest::newRow("same branch in another project") << "INSERT INTO prjCTG (PRJID, CTGID) VALUES (3, 2)" << "";
    }
    void columnsRefuseWhatTheyCannotHold()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        // Created on the first data row and kept for the rest, since each row rolls back what it
        // did.
        if (!m_db)
            m_db = createWithFixture(m_dir.filePath(QStringLiteral("rules.mdb")));
        m_db->beginTransaction();   // every row starts from the same rows
        try {
            m_db->execute(sql);
            // Rolled back on success as well, so an accepted row does not change what later rows
            // see.
            m_db->rollback();
            QVERIFY2(refusal.isEmpty(), "accepted");
        } catch (const DbError &e) {
            m_db->rollback();
            // An empty refusal means the statement had to succeed, so any throw fails here.
            // Otherwise the message must contain the expected fragment.
            QVERIFY2(!refusal.isEmpty() && e.message().contains(refusal), qPrintable(e.message()));
            QCOMPARE(e.kind(), DbError::Kind::Statement);
        }
    }

    // A dataset whose field promises more room than its column: the database
    // still refuses the value, and the change fails into the update-error
    // dialog with the database's message, the save going on as usual.
    void datasetSaveMeetsTheColumnRule()
    {
        QTemporaryDir dir;
        auto db = createWithFixture(dir.filePath(QStringLiteral("rules.mdb")));
        struct Handler : UpdateErrorHandler {
            QStringList messages;
            UpdateResolution resolve(const UpdateError &error) override
            {
                messages << error.message;
                return {UpdateResolution::Action::Skip, {}};
            }
        } handler;
        CachedDataset zones(QStringLiteral("Zones"));
        zones.setEngine(db.get());
        zones.setStatement(QStringLiteral("select * from TAB_Zones"));
        // The field claims Text(100) while zDESCR is Text(25), so the dataset accepts the long
        // value and only the database refuses it.
        zones.setFields({Field::data(QStringLiteral("zID")),
                         Field::data(QStringLiteral("zDESCR")).withType(ColumnType::Text, 100)});
        zones.setUpdateErrorHandler(&handler);
        zones.open();
        zones.append();
        // This value is longer than 25 characters. The second appended row stays within the limit.
        zones.setValue(QStringLiteral("zDESCR"), QStringLiteral("Βόρεια προάστια και Ανατολική Αττική"));
        zones.append();
        zones.setValue(QStringLiteral("zDESCR"), QStringLiteral("Πειραιάς"));
        zones.post();
        // The handler answers Skip, so the failing row is passed over and the save still commits
        // the rest.
        const auto result = zones.saveChanges();
        QVERIFY(result.committed);
        QCOMPARE(result.failed, 1);
        QCOMPARE(handler.messages.size(), 1);
        QVERIFY2(handler.messages.first().contains(QStringLiteral("έως 25 χαρακτήρες")), qPrintable(handler.messages.first()));
        // The row that fits was written despite the other row failing.
        QCOMPARE(cell(*db, QStringLiteral("SELECT count(*) FROM TAB_Zones WHERE zDESCR = 'Πειραιάς'")), QStringLiteral("1"));
        // The skipped change stays pending, so it can still be corrected and saved.
        QCOMPARE(zones.pendingChangeCount(), 1);
    }

    // A file of an earlier build: its rows, dates in other forms, a branch
    // listed twice over and a counter past its last row come through the
    // upgrade; the file then follows the rules and the old one is kept.
    void upgradeBringsAnEarlierFileToTheRules()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DomoraData.mdb"));
        // Project 1 has dates with a "T" separator and project 7 a space form. Project 7 is then
        // deleted, leaving the counter past the last row. Branch (1,2) appears twice with
        // identical values, and the extra table myNotes is not part of the schema.
        createEarlierFile(path, QStringLiteral(
            "INSERT INTO dataPROJECTS (prjID, prjCODE, prjSTART, prjEND) VALUES (1, '10-03-001', '2010-03-05T00:00:00', "
            "'2010-04-01T10:30:00'), (7, '10-03-007', '2010-03-06 00:00:00', NULL);"
            "DELETE FROM dataPROJECTS WHERE prjID = 7;"
            "INSERT INTO prjCTG VALUES (1, 2, 'Μπάνιο', 0), (1, 2, 'Μπάνιο', 0), (1, 3, 'Κουζίνα', 0);"
            "CREATE TABLE myNotes (n TEXT); INSERT INTO myNotes VALUES ('δική μας');"));

        // Returns the path of the copy taken before upgrading, which must sit beside the file.
        const QString backup = SchemaScript::upgradeDatabase(values(path));
        QVERIFY(QFileInfo(backup).absolutePath() == QFileInfo(path).absolutePath());
        QVERIFY(QFile::exists(backup));

        SqliteEngine db;
        db.open(values(path));
        QCOMPARE(db.userVersion(), SchemaScript::currentVersion());
        QCOMPARE(db.integrityCheck(), QStringLiteral("ok"));
        // Dates come out in one form: midnight becomes a plain date ('2010-03-05') and a time of
        // day keeps a space separator ('2010-04-01 10:30:00').
        QCOMPARE(cell(db, QStringLiteral("SELECT prjCODE || '|' || prjSTART || '|' || prjEND FROM dataPROJECTS")),
                 QStringLiteral("10-03-001|2010-03-05|2010-04-01 10:30:00"));
        // The two identical rows of branch (1,2) become one, leaving 2 of the 3 rows.
        QCOMPARE(cell(db, QStringLiteral("SELECT count(*) FROM prjCTG")), QStringLiteral("2"));
        // The table that is not part of the schema comes through with its row.
        QCOMPARE(cell(db, QStringLiteral("SELECT n FROM myNotes")), QStringLiteral("δική μας"));
        // The first rows are still there: 12 months.
        QCOMPARE(cell(db, QStringLiteral("SELECT count(*) FROM TAB_Months")), QStringLiteral("12"));
        db.execute(QStringLiteral("INSERT INTO dataPROJECTS (prjCODE) VALUES ('10-03-008')"));
        QCOMPARE(db.lastInsertedKey(), 8);   // the key of the deleted project is not handed out again
        // The column rules now apply: text in an Integer is refused.
        QVERIFY_THROWS_EXCEPTION(DbError, db.execute(QStringLiteral("INSERT INTO dataPROJECTS (yID) VALUES ('abc')")));
        // Branch (1,3) already exists, so the pair is now unique and this insert is refused.
        QVERIFY_THROWS_EXCEPTION(DbError, db.execute(QStringLiteral("INSERT INTO prjCTG (PRJID, CTGID) VALUES (1, 3)")));
        // Project 7 is gone, so only 1 and the new 8 appear.
        QCOMPARE(rowsText(db.query(QStringLiteral("SELECT prjID FROM Z_PROJECT_SUMS"))), (QStringList{"1", "8"}));

        SqliteEngine old;
        old.open(values(backup));
        // The backup is the untouched earlier file: version 0 and all three branch rows.
        QCOMPARE(old.userVersion(), 0);
        QCOMPARE(cell(old, QStringLiteral("SELECT count(*) FROM prjCTG")), QStringLiteral("3"));

        QCOMPARE(SchemaScript::upgradeDatabase(values(path)), QString());   // current: nothing more to do
    }

    // Values the new rules refuse stop the upgrade: the file stays as it was,
    // readable by the program, and the message names the column.
    void upgradeLeavesTheFileWhenAValueDoesNotFit_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("named");
        // 51 letters for a Text(50) column.
        QTest::newRow("title too long") << "UPDATE TAB_COMPANY SET PRNTITLE1 = '" + QString(51, u'Α') + "'" << "PRNTITLE1";
        // The two rows share a branch but differ in description, so they cannot be folded into one
        // the way identical rows were.
        QTest::newRow("branch twice, differently") << "INSERT INTO prjCTG VALUES (1, 2, 'Μπάνιο', 0), (1, 2, 'WC', 0)"
                                                   << "PRJID, CTGID";
    }
    void upgradeLeavesTheFileWhenAValueDoesNotFit()
    {
        QFETCH(QString, rows);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DomoraData.mdb"));
        createEarlierFile(path, rows);
        // Reads the whole file before the upgrade so it can be compared byte for byte afterwards.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        try {
            SchemaScript::upgradeDatabase(values(path));
            // Reached only if the upgrade did not throw.
            QFAIL("upgraded");
        } catch (const DbError &e) {
            // The message names the column (or pair) and also says the file was left as it was.
            QVERIFY2(e.message().contains(named) && e.message().contains(QStringLiteral("έμεινε όπως ήταν")),
                     qPrintable(e.message()));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Identical bytes, so nothing was written to the file.
        QCOMPARE(f.readAll(), before);
        // Only the original file remains: no backup or temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("DomoraData.mdb")});
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<SqliteEngine> m_db;
};

QTEST_GUILESS_MAIN(TestSchemaRules)
#include "tst_schemarules.moc"
