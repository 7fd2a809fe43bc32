/*
 * Tests a Qt item model that wraps a dataset. It checks that the model follows the dataset through
 * open, append, cancel, remove, reread and close, shows a saved record's new key, formats values
 * under a Greek locale, and exposes raw values and header roles. It also checks that typed edits
 * are parsed, that each dataset shares one model, and that read-only queries refuse edits. Each
 * test builds its own Database and defines the dataset on its engine before wrapping it. Most
 * tests attach QAbstractItemModelTester, so any signal the model emits is checked against the row
 * and column counts it reports.
 */
#include "worksdatabase.h"
#include "platform/dataset/datasetmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace WorksDatabase;

namespace {

// Rows of one column as "a|b|c", for comparing in one line.
QString column(const QAbstractItemModel &model, const QString &field, int role = Qt::DisplayRole)
{
    // c stays -1 when no header carries the field name, and if two columns share a name the last
    // one wins.
    int c = -1;
    for (int i = 0; i < model.columnCount(); ++i) {
        if (model.headerData(i, Qt::Horizontal, DatasetRole::FieldName).toString() == field)
            c = i;
    }
    // Empty cells still get a separator, so "10%|" means the second row shows as empty text.
    QStringList cells;
    for (int r = 0; r < model.rowCount(); ++r)
        cells << model.index(r, c).data(role).toString();
    return cells.join(u'|');
}

} // namespace

class tst_DatasetModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Set once for all tests: the expected strings assume comma decimals, such as "12,5" and
    // "10,00", and day/month dates.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void followsEveryChangeOfItsDataset()
    {
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        DatasetModel model(&works);
        // A second model over the same dataset checks that every view is notified, not only the
        // first one created.
        DatasetModel secondView(&works);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester tester2(&secondView, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // Before open the dataset has no fields, so the model reports no columns.
        QCOMPARE(model.columnCount(), 0);
        works.open();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 14);
        QCOMPARE(column(model, QStringLiteral("wDESCR")), QStringLiteral("Βάψιμο τοίχων|Πλακόστρωση"));

        // The appended, unsaved row shows at once in the other view, and cancel removes it again.
        works.append();
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Σοβάς"));
        QCOMPARE(column(secondView, QStringLiteral("wDESCR")), QStringLiteral("Βάψιμο τοίχων|Πλακόστρωση|Σοβάς"));
        works.cancel();
        QCOMPARE(model.rowCount(), 2);

        works.first();
        // Remove hides the first row before any save, and cancelChanges brings it back in its old
        // place.
        works.remove();
        QCOMPARE(column(model, QStringLiteral("wDESCR")), QStringLiteral("Πλακόστρωση"));
        works.cancelChanges();
        QCOMPARE(column(secondView, QStringLiteral("wDESCR")), QStringLiteral("Βάψιμο τοίχων|Πλακόστρωση"));

        // This row is written through db.other instead of through the dataset, so it only reaches
        // the model after reread.
        db.other->execute(QStringLiteral("INSERT INTO worksDETAIL (wcardID, wDESCR) VALUES (1, 'Από αλλού')"));
        works.reread();
        QCOMPARE(model.rowCount(), 3);

        // The condition matches no rows, so reread leaves the model empty; only close takes the
        // columns away.
        works.setStatement(QStringLiteral("select  * from worksDETAIL where wcardID=-1"));
        works.reread();
        QCOMPARE(model.rowCount(), 0);
        works.close();
        QCOMPARE(model.columnCount(), 0);
    }

    void savingShowsTheNewKey()
    {
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        DatasetModel model(&works);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        works.open();
        works.append();
        works.setValue(QStringLiteral("wcardID"), 1);
        works.setValue(QStringLiteral("wDESCR"), QStringLiteral("Σοβάς"));
        works.saveChanges(CachedDataset::SaveMode::NewRecord);
        // The saved row reads back the key it was given, 4 here, after the existing keys 1 and 2.
        QCOMPARE(column(model, QStringLiteral("wID"), DatasetRole::RawValue), QStringLiteral("1|2|4"));
    }

    void displayFormatsUnderGreekLocale_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        // "shown" is the whole column's text; the empty part is a row whose discount is null.
        QTest::newRow("wDISCp percent") << "wDISCp" << "#,.##%" << "10%|";
        QTest::newRow("float format") << "wDISCp" << "0,.00;(-0,.00);#,.##" << "10,00|";
        QTest::newRow("calculated float") << "MyAmount" << "0,.00;(-0,.00);#,.##" << "150,00|50,00";
        QTest::newRow("date") << "wDATE" << "dd/mm/yyyy" << "25/09/2010|26/09/2010";
        // With an empty pattern, values still follow the locale, so 2.5 shows as "2,5".
        QTest::newRow("no format") << "wPCS" << "" << "3|2,5";
    }
    void displayFormatsUnderGreekLocale()
    {
        QFETCH(QString, field);
        QFETCH(QString, pattern);
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        DatasetModel model(&works);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        works.open();
        // The spy starts after open, so it counts only the header change that setDisplayFormat
        // causes.
        QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
        works.setDisplayFormat(works.fieldIndex(field), pattern);
        QCOMPARE(headers.size(), 1);
        QTEST(column(model, field), "shown");
        // The pattern can be read back through the DisplayFormat header role.
        QCOMPARE(model.headerData(works.fieldIndex(field), Qt::Horizontal, DatasetRole::DisplayFormat).toString(), pattern);
    }

    void rawValuesAndHeaders()
    {
        Database db;
        CachedDataset branches(QStringLiteral("SelProjectCtg"));
        defineBranches(branches, db.engine.get());
        CachedDataset works(QStringLiteral("WcardDetail"));
        // Passing branches lets the CtgDescr lookup field take its text from that dataset.
        defineWorks(works, db.engine.get(), &branches);
        DatasetModel model(&works);
        works.open();

        const int discount = model.columnOf(QStringLiteral("wDISCp"));
        QCOMPARE(model.index(0, discount).data(DatasetRole::RawValue), QVariant(10.0));
        // A null value stays an invalid QVariant in both raw and edit roles instead of turning
        // into 0.
        QVERIFY(!model.index(1, discount).data(DatasetRole::RawValue).isValid());   // null stays null
        QVERIFY(!model.index(1, discount).data(Qt::EditRole).isValid());
        QCOMPARE(model.index(0, discount).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

        const int amount = model.columnOf(QStringLiteral("MyAmount"));
        const int lookup = model.columnOf(QStringLiteral("CtgDescr"));
        const int key = model.columnOf(QStringLiteral("wID"));
        QCOMPARE(model.headerData(amount, Qt::Horizontal).toString(), QStringLiteral("Συν. Αξία"));
        // A field without a caption uses its field name as the header.
        QCOMPARE(model.headerData(discount, Qt::Horizontal).toString(), QStringLiteral("wDISCp"));
        QCOMPARE(model.headerData(amount, Qt::Horizontal, DatasetRole::FieldKind).toInt(), int(FieldKind::Calculated));
        QCOMPARE(model.headerData(lookup, Qt::Horizontal, DatasetRole::FieldKind).toInt(), int(FieldKind::Lookup));
        QVERIFY(model.headerData(amount, Qt::Horizontal, DatasetRole::ReadOnly).toBool());
        QVERIFY(model.headerData(key, Qt::Horizontal, DatasetRole::ReadOnly).toBool());
        QVERIFY(!model.headerData(discount, Qt::Horizontal, DatasetRole::ReadOnly).toBool());
        QVERIFY(model.flags(model.index(0, discount)) & Qt::ItemIsEditable);
        QVERIFY(!(model.flags(model.index(0, amount)) & Qt::ItemIsEditable));

        // Opening the lookup source after works is already open must refresh the lookup cells
        // through dataChanged.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        branches.open();
        QVERIFY(!changed.isEmpty());
        QCOMPARE(column(model, QStringLiteral("CtgDescr")), QStringLiteral("Κουζίνα|Μπάνιο"));
    }

    void editsTypedText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("stored");
        // "stored" is what row 0 holds afterwards; a rejected row expects the old value to remain,
        // such as a price of 50.
        QTest::newRow("greek decimal") << "wPRICE" << "12,5" << true << QVariant(12.5);
        QTest::newRow("emptied number is null") << "wPRICE" << "" << true << QVariant();
        QTest::newRow("text in a number") << "wPRICE" << "δώδεκα" << false << QVariant(50.0);
        QTest::newRow("date") << "wDATE" << "01/10/2010" << true << QVariant(QDate(2010, 10, 1));
        // 111 characters is refused for wDESCR, and the description stays as it was.
        QTest::newRow("too long") << "wDESCR" << QString(111, u'β') << false << QVariant(QStringLiteral("Βάψιμο τοίχων"));
    }
    void editsTypedText()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        Database db;
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, db.engine.get());
        DatasetModel model(&works);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        works.open();
        // The current row starts at 1, so the test can see whether an edit of row 0 moves the
        // current row to 0 or leaves it at 1.
        works.moveTo(1);
        QSignalSpy rejected(&model, &DatasetModel::editRejected);

        QCOMPARE(model.setData(model.index(0, model.columnOf(field)), typed), accepted);
        // A rejection emits editRejected once, and its first argument is a non-empty message.
        QCOMPARE(rejected.size(), accepted ? 0 : 1);
        if (!accepted)
            QVERIFY(!rejected.first().first().toString().isEmpty());
        QCOMPARE(works.currentRow(), accepted ? 0 : 1);
        QTEST(works.value(0, field), "stored");
        // An accepted edit adds one pending change, while a rejected one adds none.
        QCOMPARE(works.pendingChangeCount(), accepted ? 1 : 0);
    }

    void viewsShareOneModel()
    {
        // The dataset is on the heap because the test deletes it to check that its model goes with
        // it.
        auto *works = new CachedDataset(QStringLiteral("WcardDetail"));
        // of() returns the same model on every call for one dataset, so views can share it.
        DatasetModel *model = DatasetModel::of(works);
        QVERIFY(model);
        QCOMPARE(DatasetModel::of(works), model);
        QCOMPARE(model->dataset(), works);
        QPointer<DatasetModel> guard(model);
        delete works;
        QVERIFY(guard.isNull());
    }

    void readOnlyDatasetsAreNotEditable()
    {
        Database db;
        DirectQuery query(QStringLiteral("qryWorks"));
        query.setEngine(db.engine.get());
        // The computed Total column has no field definitions behind it, and the query reads all
        // three rows in the table.
        query.setStatement(QStringLiteral("SELECT wID, wPRICE * wPCS AS Total FROM worksDETAIL"));
        DatasetModel model(&query);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        query.open();
        QCOMPARE(model.rowCount(), 3);
        // A read-only dataset gives no editable flag, and setData returns false.
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, 1), 1.0));
        // With no display format, whole numbers show without decimals.
        QCOMPARE(column(model, QStringLiteral("Total")), QStringLiteral("150|50|14"));
        QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }
};

// Runs without a GUI application; the moc include is needed because the Q_OBJECT class lives in
// this .cpp file.
QTEST_GUILESS_MAIN(tst_DatasetModel)
#include "tst_datasetmodel.moc"
