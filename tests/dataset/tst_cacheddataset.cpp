/*
 * Tests CachedDataset against a works database built by the WorksDatabase helpers, each test
 * starting from a fresh Database and a closed works dataset for card 1. Tests open the dataset,
 * edit rows, and send the pending changes with saveChanges in plain or new-record mode. The second
 * connection db.other changes or deletes rows between reading and saving to provoke conflicts. A
 * ScriptedHandler records every failed change in seen and resolves it from answers. Results are
 * checked both in the dataset and by reading the database directly with db.scalar.
 */
#include "worksdatabase.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/savetable.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace WorksDatabase;
using Action = UpdateResolution::Action;

// initTestCase sets the Greek locale once for the whole run; init and cleanup give every test its
// own database and works dataset.
class tst_CachedDataset : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    // Every test starts from a fresh database and the works of card 1
    // defined over it, not yet open.
    void init()
    {
        m_db = std::make_unique<Database>();
        m_works = std::make_unique<CachedDataset>(QStringLiteral("WcardDetail"));
        defineWorks(*m_works, m_db->engine.get());
    }
    void cleanup()
    {
        // The dataset is destroyed before the database because it was handed a raw pointer to the
        // database's engine.
        m_works.reset();
        m_db.reset();
    }

    // saveTableOf returns the single table a "select *" statement reads. It returns an empty
    // string when the statement cannot be written back: a column list, a join, two tables or a
    // sub-select. Extra blanks, any letter case, a WHERE or ORDER BY tail, a trailing semicolon
    // and square brackets are all accepted, and the brackets are dropped from the result.
    void saveTable_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("table");
        QTest::newRow("plain") << "select * from TAB_Years" << "TAB_Years";
        QTest::newRow("blanks") << "select *   from TAB_Months" << "TAB_Months";
        QTest::newRow("condition") << "select  * from worksDETAIL where wcardID=-1" << "worksDETAIL";
        QTest::newRow("order") << "select *    from dataMATERIAL Where 0=1 ORDER BY MATID" << "dataMATERIAL";
        // The name holds a Greek letter that looks like a Latin o; it must come back exactly as
        // written, character for character.
        QTest::newRow("greek omicron") << "select *  from prοjEXPENCES WHERE 0=1" << "prοjEXPENCES";
        QTest::newRow("semicolon") << "SELECT * FROM prjCTG  WHERE (((prjCTG.PRJID)=3));" << "prjCTG";
        QTest::newRow("bracketed") << "select * from [TAB_Units]" << "TAB_Units";
        QTest::newRow("column list") << "SELECT TAB_worksSTATUS.wstatID FROM TAB_worksSTATUS" << "";
        QTest::newRow("join") << "SELECT * FROM a INNER JOIN b ON a.x=b.x" << "";
        QTest::newRow("two tables") << "select * from a, b" << "";
        QTest::newRow("sub-select") << "select * from (select * from a)" << "";
    }
    void saveTable()
    {
        QFETCH(QString, statement);
        QFETCH(QString, table);
        QCOMPARE(saveTableOf(statement), table);
    }

    // The works are defined over the branches dataset and opened first. CtgDescr still resolves to
    // the branch descriptions once branches opens. Fields keep the order defineWorks declares: 14
    // in all, and "mydebit" finds MyDebit at 10 despite the case. After opening, the cursor is on
    // row 0 with bof set.
    void opensFieldsInDeclaredOrder()
    {
        Database &db = *m_db;
        CachedDataset branches(QStringLiteral("SelProjectCtg"));
        defineBranches(branches, db.engine.get());
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get(), &branches);
        works.open();
        branches.open();

        QCOMPARE(works.fieldCount(), 14);
        QCOMPARE(works.field(0).type, ColumnType::Counter);
        QCOMPARE(works.field(1).caption(), QStringLiteral("Περιγραφή"));
        QCOMPARE(works.field(3).type, ColumnType::Float);
        QCOMPARE(works.field(6).type, ColumnType::Memo);
        QCOMPARE(works.fieldIndex(QStringLiteral("mydebit")), 10);
        QCOMPARE(works.rowCount(), 2);
        QCOMPARE(works.value(0, QStringLiteral("wDATE")), QVariant(QDate(2010, 9, 25)));
        QCOMPARE(works.value(0, QStringLiteral("CtgDescr")), QVariant(QStringLiteral("Κουζίνα")));
        QCOMPARE(works.value(1, QStringLiteral("CtgDescr")), QVariant(QStringLiteral("Μπάνιο")));
        QVERIFY(works.bof());
        QCOMPARE(works.currentRow(), 0);
    }

    // Names asked for again are found by where their text lives: text
    // rewritten at the same place, or a dataset reopened with its fields
    // elsewhere, must still give the field that text names.
    void fieldIndexFollowsTheTextNotItsAddress()
    {
        CachedDataset &works = *m_works;
        works.open();
        // fromRawData makes the QString share this local buffer, so rewriting the buffer changes
        // the name's text at the same address. Each lookup must follow the new text: wDESCR gives
        // 1, lower case still finds wPRICE, and one changed letter gives -1.
        char16_t text[] = u"wPRICE";
        const QString name = QString::fromRawData(reinterpret_cast<const QChar *>(text), 6);
        QCOMPARE(works.fieldIndex(name), 3);
        std::copy_n(u"wDESCR", 6, text);
        QCOMPARE(works.fieldIndex(name), 1);
        std::copy_n(u"wprice", 6, text);
        QCOMPARE(works.fieldIndex(name), 3);
        std::copy_n(u"wPRICX", 6, text);
        QCOMPARE(works.fieldIndex(name), -1);

        std::copy_n(u"wPRICE", 6, text);
        QCOMPARE(works.fieldIndex(name), 3);
        // After reopening with wPRICE as the only field and no calculated-field handler, the same
        // text maps to 0 and wDESCR is no longer found.
        works.close();
        works.setFields({Field::data(QStringLiteral("wPRICE"))});
        works.setOnCalcFields({});
        works.open();
        QCOMPARE(works.fieldIndex(name), 0);
        QCOMPARE(works.fieldIndex(QStringLiteral("wDESCR")), -1);
    }

    // The statement returns every column of worksDETAIL, but only the three listed columns become
    // fields, so wPCS is not found. The other connection then changes wPCS. The save still
    // succeeds and the wPCS written elsewhere survives, so the row is located and written through
    // the listed fields only.
    void columnsBeyondTheFieldsAreIgnored()
    {
        Database &db = *m_db;
        CachedDataset works(QStringLiteral("DelayWorks"));
        works.setEngine(db.engine.get());
        works.setStatement(QStringLiteral("select  * from worksDETAIL where 0=0"));
        works.setFields({Field::data(QStringLiteral("wID")), Field::data(QStringLiteral("wDESCR")),
                         Field::data(QStringLiteral("wPRICE"))});
        works.open();
        QCOMPARE(works.fieldCount(), 3);
        QCOMPARE(works.fieldIndex(QStringLiteral("wPCS")), -1);
        // The row is found and written through the listed fields only.
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wPCS = 9 WHERE wID = 1"));
        works.setValue(QStringLiteral("wPRICE"), 51.0);
        QCOMPARE(works.saveChanges().failed, 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wPRICE FROM worksDETAIL WHERE wID=1")).toDouble(), 51.0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wPCS FROM worksDETAIL WHERE wID=1")).toDouble(), 9.0);
    }

    // The statement lacks most declared fields. open throws a DatasetError whose message names a
    // missing one (wDATE is checked), and the dataset stays closed.
    void statementMissingAFieldFails()
    {
        CachedDataset &works = *m_works;
        works.setStatement(QStringLiteral("SELECT wID, wDESCR FROM worksDETAIL"));
        try {
            works.open();
            QFAIL("opened without its fields");
        } catch (const DatasetError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("wDATE")), qPrintable(e.message()));
        }
        QVERIFY(!works.isOpen());
    }

    // A statement the database rejects makes open throw DbError. The closed dataset then reports
    // nothing pending, sends nothing on save, and accepts cancelChanges without throwing.
    void failedStatementLeavesDatasetClosed()
    {
        Database &db = *m_db;
        CachedDataset ds(QStringLiteral("Foo"));
        ds.setEngine(db.engine.get());
        ds.setStatement(QStringLiteral("select * from NoSuchTable"));
        QVERIFY_THROWS_EXCEPTION(DbError, ds.open());
        QVERIFY(!ds.isOpen());
        QCOMPARE(ds.pendingChangeCount(), 0);
        QCOMPARE(ds.saveChanges().sent, 0);
        ds.cancelChanges();
    }

    // MyAmount is price times pieces, MyDiscount is that amount times the discount percent, and
    // MyDebit is the amount less the discount. Worked: 50 × 3 = 150, 10% of 150 = 15, 150 − 15 =
    // 135. A null discount leaves discount and debit null, not zero. A null price leaves all three
    // null.
    void calculatedFields_data()
    {
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QVariant>("pieces");
        QTest::addColumn<QVariant>("discount");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QVariant>("discountAmount");
        QTest::addColumn<QVariant>("debit");
        QTest::newRow("50 x 3 less 10%") << QVariant(50.0) << QVariant(3.0) << QVariant(10.0)
                                         << QVariant(150.0) << QVariant(15.0) << QVariant(135.0);
        QTest::newRow("no discount") << QVariant(50.0) << QVariant(3.0) << QVariant()
                                     << QVariant(150.0) << QVariant() << QVariant();
        QTest::newRow("no price") << QVariant() << QVariant(3.0) << QVariant(10.0)
                                  << QVariant() << QVariant() << QVariant();
    }
    // The calculated fields must already hold their values on the unposted insert and keep them
    // after post.
    void calculatedFields()
    {
        QFETCH(QVariant, price);
        QFETCH(QVariant, pieces);
        QFETCH(QVariant, discount);
        CachedDataset &works = *m_works;
        works.open();
        works.append();
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Σοβάς"));
        works.setValue(QStringLiteral("wPRICE"), price);
        works.setValue(QStringLiteral("wPCS"), pieces);
        works.setValue(QStringLiteral("wDISCp"), discount);
        QTEST(works.value(QStringLiteral("MyAmount")), "amount");
        QTEST(works.value(QStringLiteral("MyDiscount")), "discountAmount");
        QTEST(works.value(QStringLiteral("MyDebit")), "debit");
        works.post();
        QTEST(works.value(QStringLiteral("MyDebit")), "debit");
    }

    // Writing to a calculated or a lookup field throws DatasetError, and the refused write starts
    // no edit, so the state stays Browse.
    void calculatedAndLookupFieldsAreNotSet()
    {
        CachedDataset &works = *m_works;
        works.open();
        QVERIFY_THROWS_EXCEPTION(DatasetError, works.setValue(QStringLiteral("MyAmount"), 1.0));
        QVERIFY_THROWS_EXCEPTION(DatasetError, works.setValue(QStringLiteral("CtgDescr"), QStringLiteral("x")));
        QCOMPARE(works.state(), Dataset::State::Browse);
    }

    // Each value is wrong for its field: text that is not a number, 1.5 for an integer field, 111
    // characters for wDESCR, and a 31st of February.
    void valuesMustFitTheirField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text for a number") << "wPRICE" << QVariant(QStringLiteral("πενήντα"));
        QTest::newRow("fraction for an integer") << "CTGID" << QVariant(1.5);
        QTest::newRow("text too long") << "wDESCR" << QVariant(QString(111, u'α'));
        QTest::newRow("not a date") << "wDATE" << QVariant(QStringLiteral("31/02/2010"));
    }
    // A refused value throws and leaves both the field and the pending-change count as they were.
    void valuesMustFitTheirField()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        CachedDataset &works = *m_works;
        works.open();
        const QVariant before = works.value(field);
        QVERIFY_THROWS_EXCEPTION(DatasetError, works.setValue(field, value));
        QCOMPARE(works.value(field), before);
        QCOMPARE(works.pendingChangeCount(), 0);
    }

    // CtgDescr is looked up in the branches dataset by CTGID. It is null while branches is closed,
    // and opening branches emits lookupValuesChanged and fills it. An unsaved edit in branches
    // shows through at once. A CTGID with no branch gives null, and so does a source reopened
    // without the description column.
    void lookupFollowsItsSource()
    {
        Database &db = *m_db;
        CachedDataset branches(QStringLiteral("SelProjectCtg"));
        defineBranches(branches, db.engine.get());
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get(), &branches);
        works.open();
        QVERIFY(!works.value(0, QStringLiteral("CtgDescr")).isValid());   // source closed

        QSignalSpy changed(&works, &Dataset::lookupValuesChanged);
        branches.open();
        QVERIFY(!changed.isEmpty());
        QCOMPARE(works.value(0, QStringLiteral("CtgDescr")), QVariant(QStringLiteral("Κουζίνα")));
        branches.moveTo(0);
        branches.setValue(QStringLiteral("CTGDESCR"), QStringLiteral("Κουζίνα νέα"));
        QCOMPARE(works.value(0, QStringLiteral("CtgDescr")), QVariant(QStringLiteral("Κουζίνα νέα")));
        works.moveTo(1);
        works.setValue(QStringLiteral("CTGID"), 7);
        QVERIFY(!works.value(1, QStringLiteral("CtgDescr")).isValid());   // no such branch
        branches.close(PendingChanges::Discard);
        branches.setStatement(QStringLiteral("SELECT PRJID, CTGID FROM prjCTG"));
        branches.open();                                                  // lacks the text
        QVERIFY(!works.value(0, QStringLiteral("CtgDescr")).isValid());
    }

    // Changes are counted per row. Editing a row that already has a pending change adds none, even
    // when the value is set back to its original. cancelChanges drops the edit, the insert and the
    // delete together and restores the two rows as first read.
    void editingAndCancelling()
    {
        CachedDataset &works = *m_works;
        works.open();

        works.setValue(QStringLiteral("wPRICE"), 60.0);          // starts an edit
        QCOMPARE(works.state(), Dataset::State::Edit);
        works.cancel();
        QCOMPARE(works.value(QStringLiteral("wPRICE")), QVariant(50.0));
        QCOMPARE(works.pendingChangeCount(), 0);

        works.setValue(QStringLiteral("wPRICE"), 60.0);
        QCOMPARE(works.pendingChangeCount(), 1);                 // posts the edit
        QCOMPARE(works.state(), Dataset::State::Browse);
        works.setValue(QStringLiteral("wPRICE"), 50.0);
        works.post();                                            // still one change
        works.insert();
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Νέα"));
        works.next();                                            // posts the insert
        QCOMPARE(works.pendingChangeCount(), 2);
        works.last();
        works.remove();
        // The insert made three rows, so deleting the last leaves two. The pending count is 3: one
        // edit, one insert and one delete.
        QCOMPARE(works.rowCount(), 2);
        QCOMPARE(works.pendingChangeCount(), 3);

        works.cancelChanges();
        QCOMPARE(works.rowCount(), 2);
        QCOMPARE(works.pendingChangeCount(), 0);
        QCOMPARE(works.value(0, QStringLiteral("wDESCR")), QVariant(QStringLiteral("Βάψιμο τοίχων")));
        QCOMPARE(works.value(1, QStringLiteral("wDESCR")), QVariant(QStringLiteral("Πλακόστρωση")));
        QCOMPARE(works.value(0, QStringLiteral("wPRICE")), QVariant(50.0));
    }

    // revertCurrentRecord drops every change to the current row, both the posted one and the one
    // still open, and recalculates its calculated fields: 20 × 2.5 = 50. Row 0's change stays
    // pending.
    void revertingTheCurrentRecordKeepsTheOthers()
    {
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        works.open();
        works.setValue(QStringLiteral("wPRICE"), 60.0);
        works.post();                                    // row 0 modified, kept
        works.moveTo(1);
        works.setValue(QStringLiteral("wPRICE"), 30.0);
        works.post();
        works.setValue(QStringLiteral("wPCS"), 9.0);     // a second edit of row 1, still open
        QVERIFY(!works.isCurrentRecordInserted());
        works.revertCurrentRecord();
        QCOMPARE(works.state(), Dataset::State::Browse);
        QCOMPARE(works.value(1, QStringLiteral("wPRICE")), QVariant(20.0));
        QCOMPARE(works.value(1, QStringLiteral("wPCS")), QVariant(2.5));
        QCOMPARE(works.value(1, QStringLiteral("MyAmount")), QVariant(50.0));   // recalculated
        QCOMPARE(works.pendingChangeCount(), 1);

        // An inserted record, posted or not, leaves; the modified row stays.
        for (bool posted : {true, false}) {
            works.append();
            works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Νέα"));
            if (posted)
                works.post();
            QVERIFY(works.isCurrentRecordInserted());
            works.revertCurrentRecord();
            QCOMPARE(works.rowCount(), 2);
            QCOMPARE(works.pendingChangeCount(), 1);
        }
        QCOMPARE(works.value(0, QStringLiteral("wPRICE")), QVariant(60.0));
        works.saveChanges();
        // The sum checks that saving wrote only row 0's new price of 60 and left row 1 at its
        // original 20.
        QCOMPARE(db.scalar(QStringLiteral("SELECT SUM(wPRICE) FROM worksDETAIL")).toDouble(), 87.0);
    }

    // Rows deleted and then kept after all come back where they were, whatever
    // the order of the deletes and whatever was inserted or edited around them.
    // Steps: "d1" deletes the row at 1, "i0" inserts a row at 0, "e2" edits the row at 2.
    void cancelledChangesRestoreTheOrder_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("first row twice") << "d0 d0";
        QTest::newRow("all three from the top") << "d0 d0 d0";
        QTest::newRow("all three from the bottom") << "d2 d1 d0";
        QTest::newRow("last, then first") << "d2 d0";
        QTest::newRow("middle, then first") << "d1 d0";
        // The insert at 0 shifts the rows down, so d2 and then d1 delete the rows first read at 1
        // and 0.
        QTest::newRow("after an insert above") << "i0 d2 d1";
        // e1 edits the second row; after d0 removes the first, d1 removes what was the third, so
        // the edited row survives between the two deletes.
        QTest::newRow("around an edit") << "e1 d0 d1";
    }
    // The statement is widened to "where 0=0" so all three rows are read. Every step's moveTo must
    // succeed, so each index must exist at that point. cancelChanges must bring the descriptions
    // back in their original order.
    void cancelledChangesRestoreTheOrder()
    {
        QFETCH(QString, steps);
        CachedDataset &works = *m_works;
        works.setStatement(QStringLiteral("select  * from worksDETAIL where 0=0"));
        works.open();
        const auto descriptions = [&] {
            QStringList list;
            for (int r = 0; r < works.rowCount(); ++r)
                list << works.value(r, QStringLiteral("wDESCR")).toString();
            return list;
        };
        const QStringList before = descriptions();
        QCOMPARE(before.size(), 3);
        for (const QString &step : steps.split(u' ')) {
            // The digits after the letter give the row, so "d2" moves to row 2.
            QVERIFY(works.moveTo(step.mid(1).toInt()));
            if (step.startsWith(u'd')) {
                works.remove();
            } else if (step.startsWith(u'i')) {
                works.insert();
                works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Νέα"));
                works.post();
            } else {
                works.setValue(QStringLiteral("wPRICE"), 1.0);
                works.post();
            }
        }
        works.cancelChanges();
        QCOMPARE(descriptions(), before);
        QCOMPARE(works.pendingChangeCount(), 0);
    }

    // Deleting a posted but unsaved insert cancels it out: nothing stays pending and the row count
    // is back to 2.
    void insertThenDeleteLeavesNoChange()
    {
        CachedDataset &works = *m_works;
        works.open();
        works.append();
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Νέα"));
        works.post();
        works.remove();
        QCOMPARE(works.pendingChangeCount(), 0);
        QCOMPARE(works.rowCount(), 2);
    }

    // Closing with Discard drops both a delete and an open edit. Reopening finds nothing pending,
    // saving sends nothing, and the database still holds all three rows.
    void closingWithDiscardDropsPendingChanges()
    {
        Database &db = *m_db;
        CachedDataset &works = *m_works;
        works.open();
        works.remove();
        works.setValue(QStringLiteral("wPRICE"), 1.0);
        works.close(PendingChanges::Discard);
        QCOMPARE(works.pendingChangeCount(), 0);
        works.open();
        QCOMPARE(works.pendingChangeCount(), 0);
        QCOMPARE(works.saveChanges().sent, 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM worksDETAIL")).toInt(), 3);
    }

    // The new statement lacks declared fields, so reread throws DatasetError before anything is
    // replaced. The rows, the pending edit and its value all stay, even though Discard was asked
    // for.
    void rereadLackingAFieldKeepsTheRows()
    {
        CachedDataset &works = *m_works;
        works.open();
        works.setValue(QStringLiteral("wPRICE"), 1.0);
        works.setStatement(QStringLiteral("SELECT wID FROM worksDETAIL"));
        QVERIFY_THROWS_EXCEPTION(DatasetError, works.reread(PendingChanges::Discard));
        QCOMPARE(works.rowCount(), 2);
        QCOMPARE(works.pendingChangeCount(), 1);
        QCOMPARE(works.value(0, QStringLiteral("wPRICE")).toDouble(), 1.0);
    }

    // setReadOnly is set before open; append, setValue and remove must each throw DatasetError.
    void readOnlyRefusesEdits()
    {
        Database &db = *m_db;
        CachedDataset branches(QStringLiteral("SelProjectCtg"));
        defineBranches(branches, db.engine.get());
        branches.setReadOnly(true);
        branches.open();
        QVERIFY_THROWS_EXCEPTION(DatasetError, branches.append());
        QVERIFY_THROWS_EXCEPTION(DatasetError, branches.setValue(QStringLiteral("CTGDESCR"), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DatasetError, branches.remove());
    }

    // A join has no single table to save to. Editing is still allowed, but saveChanges throws and
    // the change stays pending.
    void joinIsNotSaved()
    {
        Database &db = *m_db;
        CachedDataset joined(QStringLiteral("SelectProject"));
        joined.setEngine(db.engine.get());
        joined.setStatement(QStringLiteral("SELECT w.wID, c.CTGDESCR FROM worksDETAIL AS w INNER JOIN prjCTG AS c ON w.CTGID = c.CTGID"));
        joined.open();
        joined.setValue(QStringLiteral("CTGDESCR"), QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(DatasetError, joined.saveChanges());
        QCOMPARE(joined.pendingChangeCount(), 1);
    }

    // After a NewRecord save, the dataset holds the key the database gave the row (4, after the
    // three existing rows) and keeps the description. The price is compared with the same 0.1 +
    // 0.2 double, so any rounding along the way would fail. The discount, never set, is stored as
    // null.
    void insertedRowGetsItsKey()
    {
        Database &db = *m_db;
        CachedDataset &works = *m_works;
        works.open();
        works.append();
        works.setValue(QStringLiteral("wcardID"), 1);
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Σοβάς"));
        works.setValue(QStringLiteral("wPRICE"), 0.1 + 0.2);     // stored exactly, never rounded
        works.setValue(QStringLiteral("wDATE"), QDate(2010, 9, 27));
        const auto result = works.saveChanges(CachedDataset::SaveMode::NewRecord);
        QCOMPARE(result.failed, 0);
        QCOMPARE(works.value(QStringLiteral("wID")).toLongLong(), 4);
        QCOMPARE(works.value(QStringLiteral("wDESCR")), QVariant(QStringLiteral("Σοβάς")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT wPRICE FROM worksDETAIL WHERE wID=4")).toDouble(), 0.1 + 0.2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wDATE FROM worksDETAIL WHERE wID=4")), QVariant(QDate(2010, 9, 27)));
        QVERIFY(!db.scalar(QStringLiteral("SELECT wDISCp FROM worksDETAIL WHERE wID=4")).isValid());
    }

    // The plain mode: at most one failed change is committed.
    void plainSave_data()
    {
        QTest::addColumn<QStringList>("failing");      // works changed by the other workstation first
        QTest::addColumn<bool>("committed");
        QTest::addColumn<int>("pendingAfter");
        QTest::addColumn<int>("dialogs");
        // With one failure the other change is still committed; with both failing nothing is
        // committed. Each failure reaches the handler once.
        QTest::newRow("both succeed") << QStringList() << true << 0 << 0;
        QTest::newRow("one of two fails") << QStringList{"1"} << true << 1 << 1;
        QTest::newRow("both fail") << QStringList{"1", "2"} << false << 2 << 2;
    }
    // Rows 1 and 2 get new prices, then each id in the failing column has its wPCS changed by the
    // other connection. The stored row then no longer matches what the dataset read. The
    // after-apply callback runs once whether or not anything committed.
    void plainSave()
    {
        QFETCH(QStringList, failing);
        Database &db = *m_db;
        ScriptedHandler handler;
        CachedDataset &works = *m_works;
        works.setUpdateErrorHandler(&handler);
        int notifications = 0;
        works.setAfterApplyUpdates([&](CachedDataset &) { ++notifications; });
        works.open();

        works.moveTo(0);
        works.setValue(QStringLiteral("wPRICE"), 55.0);
        works.moveTo(1);
        works.setValue(QStringLiteral("wPRICE"), 25.0);
        works.post();
        for (const QString &id : failing)
            db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wPCS = 99 WHERE wID = ") + id);

        const auto result = works.saveChanges(CachedDataset::SaveMode::Plain);
        QTEST(result.committed, "committed");
        QTEST(works.pendingChangeCount(), "pendingAfter");
        QTEST(int(handler.seen.size()), "dialogs");
        QCOMPARE(notifications, 1);   // raised whenever changes were sent

        // What the database holds: a change lands only when it and its
        // transaction succeeded, and nothing the other workstation wrote is lost.
        const double price1 = db.scalar(QStringLiteral("SELECT wPRICE FROM worksDETAIL WHERE wID=1")).toDouble();
        const double price2 = db.scalar(QStringLiteral("SELECT wPRICE FROM worksDETAIL WHERE wID=2")).toDouble();
        QFETCH(bool, committed);
        // Worked for "one of two fails": row 1 keeps 50 because its change failed, while row 2
        // gets 25 because the transaction committed. With "both fail", both rows keep their old
        // prices.
        QCOMPARE(price1, failing.contains(QStringLiteral("1")) || !committed ? 50.0 : 55.0);
        QCOMPARE(price2, failing.contains(QStringLiteral("2")) || !committed ? 20.0 : 25.0);
        for (const QString &id : failing)
            QCOMPARE(db.scalar(QStringLiteral("SELECT wPCS FROM worksDETAIL WHERE wID=") + id).toDouble(), 99.0);
        // The window keeps the user's values while a change failed.
        QCOMPARE(works.value(0, QStringLiteral("wPRICE")).toDouble(), 55.0);
        QCOMPARE(works.value(1, QStringLiteral("wPRICE")).toDouble(), 25.0);
    }

    // With nothing pending, saveChanges sends nothing and skips the after-apply callback but still
    // rereads, so the row inserted elsewhere appears as a third row.
    void plainSaveWithoutChangesRereads()
    {
        Database &db = *m_db;
        CachedDataset &works = *m_works;
        int notifications = 0;
        works.setAfterApplyUpdates([&](CachedDataset &) { ++notifications; });
        works.open();
        db.other->execute(QStringLiteral("INSERT INTO worksDETAIL (wcardID, wDESCR) VALUES (1, 'Από αλλού')"));
        const auto result = works.saveChanges();
        QCOMPARE(result.sent, 0);
        QCOMPARE(notifications, 0);
        QCOMPARE(works.rowCount(), 3);
    }

    // After a successful save the rows are read again, so the description changed elsewhere shows
    // up, and the cursor stays on row 1.
    void successfulSaveRereadsAndKeepsTheRow()
    {
        Database &db = *m_db;
        CachedDataset &works = *m_works;
        works.open();
        works.moveTo(1);
        works.setValue(QStringLiteral("wPRICE"), 21.0);
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wDESCR = 'Αλλαγή αλλού' WHERE wID = 1"));
        works.saveChanges();
        QCOMPARE(works.value(0, QStringLiteral("wDESCR")), QVariant(QStringLiteral("Αλλαγή αλλού")));
        QCOMPARE(works.currentRow(), 1);
        QCOMPARE(works.pendingChangeCount(), 0);
    }

    // The new-record mode keeps the added record current after success and the
    // record before it after a failure.
    void newRecordSave_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("currentAfter");
        QTest::newRow("success") << false << "Νέα εργασία";
        QTest::newRow("failure") << true << "Βάψιμο τοίχων";
    }
    // The new record is inserted at row 1, between the two existing rows. When it fails, the
    // transaction still commits and the failed insert stays pending. The handler sees it as an
    // Insert with a message, and the record before it becomes current.
    void newRecordSave()
    {
        QFETCH(bool, fails);
        ScriptedHandler handler;
        CachedDataset &works = *m_works;
        works.setUpdateErrorHandler(&handler);
        works.open();
        works.moveTo(1);
        works.insert();                                  // between the two rows
        works.setValue(QStringLiteral("wcardID"), 1);
        if (!fails)
            works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Νέα εργασία"));
        // without a description the database refuses the row (NOT NULL)

        const auto result = works.saveChanges(CachedDataset::SaveMode::NewRecord);
        QCOMPARE(result.failed, fails ? 1 : 0);
        QVERIFY(result.committed);
        QTEST(works.value(QStringLiteral("wDESCR")).toString(), "currentAfter");
        QCOMPARE(works.pendingChangeCount(), fails ? 1 : 0);
        if (fails) {
            QCOMPARE(handler.seen.size(), 1);
            QVERIFY(!handler.seen.first().message.isEmpty());
            QCOMPARE(handler.seen.first().change, UpdateError::Change::Insert);
        }
    }

    // Three changes are sent. Row 1's edit fails because wPCS changed elsewhere, and the insert
    // fails for lack of a description. Row 2's edit succeeds and is committed anyway in NewRecord
    // mode, leaving the two failures pending.
    void newRecordModeCommitsWhatSucceeded()
    {
        Database &db = *m_db;
        ScriptedHandler handler;
        CachedDataset &works = *m_works;
        works.setUpdateErrorHandler(&handler);
        works.open();
        works.moveTo(0);
        works.setValue(QStringLiteral("wPRICE"), 51.0);
        works.moveTo(1);
        works.setValue(QStringLiteral("wPRICE"), 21.0);
        works.append();
        works.setValue(QStringLiteral("wcardID"), 1);    // no description: refused
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wPCS = 99 WHERE wID = 1"));

        const auto result = works.saveChanges(CachedDataset::SaveMode::NewRecord);
        QCOMPARE(result.sent, 3);
        QCOMPARE(result.failed, 2);
        QVERIFY(result.committed);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wPRICE FROM worksDETAIL WHERE wID=2")).toDouble(), 21.0);
        QCOMPARE(works.pendingChangeCount(), 2);
    }

    // A row changed by another workstation between read and save: the change
    // fails, is shown with all three values, and nothing is overwritten.
    void findsRowByOriginalValues_data()
    {
        QTest::addColumn<QString>("otherChange");
        QTest::addColumn<bool>("conflict");
        QTest::newRow("text field") << "wDESCR = 'Αλλού'" << true;
        QTest::newRow("float field") << "wPCS = 4" << true;
        QTest::newRow("null field filled") << "wDISCp = 5" << true;          // row 2 has no discount
        QTest::newRow("row deleted") << "" << true;
        // Changes to the memo, blob and date columns are not noticed, because those columns are
        // not compared when finding the row. The save therefore writes the new price over them.
        QTest::newRow("memo field") << "wREM = 'σημείωση'" << false;
        QTest::newRow("blob field") << "wIMG = x'00ff'" << false;
        QTest::newRow("not used to find the row") << "wDATE = '2011-01-01'" << false;
    }
    // Row 2's price goes from 20 to 22 before the other connection changes or deletes that row. On
    // a conflict nothing is written, and the handler gets one Modify error naming the dataset,
    // with each field's new, original and current values. For a deleted row, rowExists is false
    // and wPRICE has no current value. Calculated and lookup fields are left out.
    void findsRowByOriginalValues()
    {
        QFETCH(QString, otherChange);
        QFETCH(bool, conflict);
        Database &db = *m_db;
        ScriptedHandler handler;
        CachedDataset &works = *m_works;
        works.setUpdateErrorHandler(&handler);
        works.open();
        works.moveTo(1);
        works.setValue(QStringLiteral("wPRICE"), 22.0);
        works.post();
        db.other->execute(otherChange.isEmpty() ? QStringLiteral("DELETE FROM worksDETAIL WHERE wID = 2")
                                                : QStringLiteral("UPDATE worksDETAIL SET ") + otherChange + QStringLiteral(" WHERE wID = 2"));

        const auto result = works.saveChanges();
        QCOMPARE(result.failed, conflict ? 1 : 0);
        QCOMPARE(works.pendingChangeCount(), conflict ? 1 : 0);
        const QVariant stored = db.scalar(QStringLiteral("SELECT wPRICE FROM worksDETAIL WHERE wID=2"));
        if (otherChange.isEmpty())
            QVERIFY(!stored.isValid());
        else
            QCOMPARE(stored.toDouble(), conflict ? 20.0 : 22.0);
        if (!conflict)
            return;

        QCOMPARE(handler.seen.size(), 1);
        const UpdateError &error = handler.seen.first();
        QCOMPARE(error.datasetName, QStringLiteral("WcardDetail"));
        QCOMPARE(error.change, UpdateError::Change::Modify);
        QVERIFY(!error.message.isEmpty());
        QVERIFY(error.currentKnown);
        QCOMPARE(error.rowExists, !otherChange.isEmpty());
        const auto price = std::find_if(error.fields.begin(), error.fields.end(),
                                        [](const auto &f) { return f.name == u"wPRICE"; });
        QCOMPARE(price->newValue.toDouble(), 22.0);
        QCOMPARE(price->originalValue.toDouble(), 20.0);
        QCOMPARE(price->currentValue.isValid(), !otherChange.isEmpty());
        QVERIFY(std::none_of(error.fields.begin(), error.fields.end(),
                             [](const auto &f) { return f.name == u"MyAmount" || f.name == u"CtgDescr"; }));
    }

    // A delete is matched on original values too. After wPRICE changes elsewhere the delete fails
    // and the row stays in the database, though the dataset still hides it. Answering Cancel on
    // the next save drops the delete and puts wID 1 back at position 0, with the cursor still on
    // wID 2, now at 1.
    void deleteFindsRowTheSameWay()
    {
        Database &db = *m_db;
        ScriptedHandler handler;
        CachedDataset &works = *m_works;
        works.setUpdateErrorHandler(&handler);
        works.open();
        works.moveTo(0);
        works.remove();
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wPRICE = 1 WHERE wID = 1"));
        QCOMPARE(works.saveChanges().failed, 1);
        QVERIFY(db.scalar(QStringLiteral("SELECT wID FROM worksDETAIL WHERE wID=1")).isValid());
        QCOMPARE(handler.seen.first().change, UpdateError::Change::Delete);
        QCOMPARE(works.pendingChangeCount(), 1);
        QCOMPARE(works.rowCount(), 1);

        // Cancelling the failed delete brings the row back where it was.
        handler.answers = {{Action::Cancel, {}}};
        works.moveTo(0);
        QCOMPARE(works.saveChanges().failed, 1);
        QCOMPARE(works.pendingChangeCount(), 0);
        QCOMPARE(works.rowCount(), 2);
        QCOMPARE(works.value(0, QStringLiteral("wID")).toLongLong(), 1);
        QCOMPARE(works.value(QStringLiteral("wID")).toLongLong(), 2);   // still on the same record
    }

    void neverChangesATwinRow_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("update") << false;
        QTest::newRow("delete") << true;
    }
    void neverChangesATwinRow()
    {
        // Structure rows have no key of their own: two equal rows are found
        // together, and changing both would touch a row the user never chose.
        QFETCH(bool, remove);
        Database &db = *m_db;
        // Adds a second branch equal to the first, giving three branch rows.
        db.other->execute(QStringLiteral("INSERT INTO prjCTG VALUES (3, 1, 'Κουζίνα', 0)"));
        CachedDataset branches(QStringLiteral("MyPrjStructure"));
        defineBranches(branches, db.engine.get());
        ScriptedHandler handler;
        branches.setUpdateErrorHandler(&handler);
        branches.open();
        QCOMPARE(branches.rowCount(), 3);
        branches.moveTo(1);
        branches.setValue(QStringLiteral("CTGDESCR"), QStringLiteral("Μπάνιο 2"));   // a sound change
        branches.moveTo(0);
        if (remove)
            branches.remove();
        else
            branches.setValue(QStringLiteral("CTGDESCR"), QStringLiteral("Κουζίνα νέα"));

        // The change to row 0 would match both twins and is refused. Even in NewRecord mode the
        // sound change to row 1 is then not committed. Both changes stay pending and the database
        // is untouched.
        const auto result = branches.saveChanges(CachedDataset::SaveMode::NewRecord);
        QVERIFY(!result.committed);
        QCOMPARE(handler.seen.size(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM prjCTG WHERE CTGDESCR = 'Κουζίνα'")).toInt(), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM prjCTG WHERE CTGDESCR = 'Μπάνιο'")).toInt(), 1);
        QCOMPARE(branches.pendingChangeCount(), 2);
    }

    // Each action answers the one conflict from row 2's price edit, offering 23 as the corrected
    // price. Skip and Abort keep the change and show 22; Cancel drops it and shows 20; Refresh
    // drops it and rereads; Correct keeps a change showing 23. The last column is what a second
    // save, answered with Skip, leaves stored: only Correct writes 23.
    void resolutions_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("pendingAfter");
        QTest::addColumn<double>("shownPrice");
        QTest::addColumn<double>("storedAfterSecondSave");
        QTest::newRow("skip") << int(Action::Skip) << 1 << 22.0 << 20.0;
        QTest::newRow("cancel") << int(Action::Cancel) << 0 << 20.0 << 20.0;
        QTest::newRow("correct") << int(Action::Correct) << 1 << 23.0 << 23.0;
        QTest::newRow("abort") << int(Action::Abort) << 1 << 22.0 << 20.0;
        QTest::newRow("refresh") << int(Action::Refresh) << 0 << 20.0 << 20.0;
    }
    void resolutions()
    {
        QFETCH(int, action);
        Database &db = *m_db;
        ScriptedHandler handler;
        handler.answers = {{Action(action), {{QStringLiteral("wPRICE"), 23.0}}}};
        CachedDataset &works = *m_works;
        works.setUpdateErrorHandler(&handler);
        works.open();
        works.moveTo(1);
        works.setValue(QStringLiteral("wPRICE"), 22.0);
        // Changing wPCS elsewhere makes the first save conflict.
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wPCS = 4 WHERE wID = 2"));
        works.saveChanges();

        QTEST(works.pendingChangeCount(), "pendingAfter");
        QTEST(works.value(1, QStringLiteral("wPRICE")).toDouble(), "shownPrice");
        // Refreshing and correcting take in what the other workstation wrote.
        const bool takesTheirs = Action(action) == Action::Refresh || Action(action) == Action::Correct;
        QCOMPARE(works.value(1, QStringLiteral("wPCS")).toDouble(), takesTheirs ? 4.0 : 2.5);
        // A correction was made knowing the row as it is now: the next save
        // writes it; a skipped change keeps failing.
        handler.answers = {{Action::Skip, {}}};
        works.saveChanges();
        QTEST(db.scalar(QStringLiteral("SELECT wPRICE FROM worksDETAIL WHERE wID=2")).toDouble(), "storedAfterSecondSave");
        QCOMPARE(db.scalar(QStringLiteral("SELECT wPCS FROM worksDETAIL WHERE wID=2")).toDouble(), 4.0);
    }

    // Answering Refresh for a row deleted elsewhere drops both the pending change and the row,
    // leaving one row.
    void refreshDropsARowDeletedElsewhere()
    {
        Database &db = *m_db;
        ScriptedHandler handler;
        handler.answers = {{Action::Refresh, {}}};
        CachedDataset &works = *m_works;
        works.setUpdateErrorHandler(&handler);
        works.open();
        works.moveTo(1);
        works.setValue(QStringLiteral("wPRICE"), 22.0);
        db.other->execute(QStringLiteral("DELETE FROM worksDETAIL WHERE wID = 2"));
        QCOMPARE(works.saveChanges().failed, 1);
        QCOMPARE(works.rowCount(), 1);
        QCOMPARE(works.pendingChangeCount(), 0);
    }

    // Both edits conflict, but Abort on the first means the handler is asked only once and both
    // changes stay pending.
    void abortStopsAskingAboutTheRest()
    {
        Database &db = *m_db;
        ScriptedHandler handler;
        handler.answers = {{Action::Abort, {}}};
        CachedDataset &works = *m_works;
        works.setUpdateErrorHandler(&handler);
        works.open();
        for (int r = 0; r < 2; ++r) {
            works.moveTo(r);
            works.setValue(QStringLiteral("wPRICE"), 1.0 + r);
        }
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wPCS = 4"));
        works.saveChanges(CachedDataset::SaveMode::NewRecord);
        QCOMPARE(handler.seen.size(), 1);
        QCOMPARE(works.pendingChangeCount(), 2);
    }

    // While the other connection holds an open write transaction, saveChanges throws a DbError
    // that is not of the Statement kind. The change stays pending and this engine has no
    // transaction left open. After the rollback, the same save succeeds.
    void lockedDatabaseKeepsEverythingPending()
    {
        Database &db = *m_db;
        CachedDataset &works = *m_works;
        works.open();
        works.setValue(QStringLiteral("wPRICE"), 70.0);
        db.other->beginTransaction();   // the other workstation holds the write lock
        db.other->execute(QStringLiteral("UPDATE worksDETAIL SET wPCS = 5 WHERE wID = 3"));
        try {
            works.saveChanges();
            QFAIL("saved into a locked database");
        } catch (const DbError &e) {
            QVERIFY(e.kind() != DbError::Kind::Statement);
        }
        db.other->rollback();
        QCOMPARE(works.pendingChangeCount(), 1);
        QVERIFY(!db.engine->inTransaction());
        QCOMPARE(works.saveChanges().failed, 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT wPRICE FROM worksDETAIL WHERE wID=1")).toDouble(), 70.0);
    }

    void changesAreSentInTheOrderMade()
    {
        // Deleting a row and adding one like it must reach the database in that
        // order, whatever the rows' positions.
        Database &db = *m_db;
        CachedDataset &works = *m_works;
        works.open();
        works.moveTo(1);
        works.remove();
        works.moveTo(0);
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Πλακόστρωση"));
        works.post();
        // Row 1 is deleted before row 0 takes its description. Both must succeed, leaving a single
        // row for card 1.
        QCOMPARE(works.saveChanges().failed, 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM worksDETAIL WHERE wcardID = 1")).toInt(), 1);
    }

    // eof is already true on the last row and bof on the first, and prior on the first row stays
    // put. A bookmark taken on the last row returns to it. locate returns the row index, finds wID
    // 2 with either 2 or 2.0, and gives -1 when nothing matches.
    void bookmarksAndPosition()
    {
        CachedDataset &works = *m_works;
        works.open();
        works.last();
        QVERIFY(works.eof());
        const quint64 mark = works.bookmark();
        works.first();
        QVERIFY(works.bof());
        works.prior();
        QVERIFY(works.bof());
        QCOMPARE(works.currentRow(), 0);
        QVERIFY(works.gotoBookmark(mark));
        QCOMPARE(works.currentRow(), 1);
        works.next();
        QVERIFY(works.eof());
        QCOMPARE(works.locate(QStringLiteral("wID"), 2), 1);
        QCOMPARE(works.locate(QStringLiteral("wID"), 2.0), 1);
        QCOMPARE(works.locate(QStringLiteral("wDESCR"), QStringLiteral("Πλακόστρωση")), 1);
        QCOMPARE(works.locate(QStringLiteral("wID"), 42), -1);
    }

    // The handlers fire in the order open, new record, before post, after apply; saveChanges
    // itself posts the open insert, which raises beforePost. The display format set in afterOpen
    // sticks to the field. Values set in onNewRecord and beforePost reach the saved row, so the
    // new row with key 4 stores wPCS 2.0.
    void eventsRunInOrder()
    {
        Database &db = *m_db;
        CachedDataset &works = *m_works;
        QStringList events;
        works.setAfterOpen([&](Dataset &ds) {
            events << QStringLiteral("open");
            ds.setDisplayFormat(ds.fieldIndex(QStringLiteral("wPRICE")), QStringLiteral("0,.00"));
        });
        works.setOnNewRecord([&](CachedDataset &ds) {
            events << QStringLiteral("new");
            ds.setValue(QStringLiteral("wcardID"), 1);
            ds.setValue(QStringLiteral("wDESCR"), QStringLiteral("Νέα εγγραφή"));
        });
        works.setBeforePost([&](CachedDataset &ds) {
            events << QStringLiteral("post");
            ds.setValue(QStringLiteral("wPCS"), 2.0);
        });
        works.setAfterApplyUpdates([&](CachedDataset &) { events << QStringLiteral("saved"); });
        works.open();
        QCOMPARE(works.field(works.fieldIndex(QStringLiteral("wPRICE"))).displayFormat, QStringLiteral("0,.00"));
        works.append();
        QCOMPARE(works.state(), Dataset::State::Insert);
        works.setValue(QStringLiteral("wPRICE"), 4.0);
        works.saveChanges();
        QCOMPARE(events, QStringList({"open", "new", "post", "saved"}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT wPCS FROM worksDETAIL WHERE wID=4")).toDouble(), 2.0);
    }

    // execute runs a statement that returns no rows, gives the number of rows changed (both works
    // of card 1), and leaves the dataset closed. The :ID parameter is bound by name with
    // setParameter before open.
    void executesCommands()
    {
        Database &db = *m_db;
        CachedDataset foo(QStringLiteral("FooDataSet"));
        foo.setEngine(db.engine.get());
        foo.setStatement(QStringLiteral("UPDATE worksDETAIL SET wPCS = 1 WHERE (((wcardID)= 1))"));
        QCOMPARE(foo.execute(), 2);
        QVERIFY(!foo.isOpen());
        foo.setStatement(QStringLiteral("SELECT SUM(wPCS) AS N FROM worksDETAIL WHERE wcardID = :ID"));
        foo.setParameter(QStringLiteral("ID"), 1);
        foo.open();
        QCOMPARE(foo.value(QStringLiteral("N")).toDouble(), 2.0);
        foo.close();
    }

private:
    // Held by pointer so init can build a new database and works dataset for every test.
    std::unique_ptr<Database> m_db;
    std::unique_ptr<CachedDataset> m_works;
};

QTEST_GUILESS_MAIN(tst_CachedDataset)
#include "tst_cacheddataset.moc"
