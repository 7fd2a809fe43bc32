// A pivot that reads a cached dataset's list through the dataset model, as
// the invoices ledger's pivots do: it shows the rows of the list, unsaved
// changes included, and follows every change.

#include "platform/dataset/cacheddataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/db/sqliteengine.h"
#include "platform/pivot/engine/pivottable.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The test cases share one SQLite file in a temporary directory, created once in initTestCase.
class TestPivotDataset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void followsTheListWithUnsavedChanges();

private:
    QTemporaryDir m_dir;
    SqliteEngine m_engine;
};

void TestPivotDataset::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY(m_dir.isValid());
    ConnectionValues values;
    values.provider = u"SQLite"_s;
    values.dataSource = m_dir.filePath(u"DomoraData.mdb"_s);
    m_engine.create(values);
    // Of the four invoices, one has no project and no date, and project 1 has a negative amount.
    m_engine.executeNative(uR"(
        CREATE TABLE projINVOICES (PinvID INTEGER PRIMARY KEY AUTOINCREMENT, prjID INTEGER,
          PinvDATE DATETIME, PinvAMMOUNT DOUBLE);
        INSERT INTO projINVOICES (prjID, PinvDATE, PinvAMMOUNT) VALUES
          (1, '2010-03-05', 1000.5), (2, '2010-03-20', 250.0), (1, '2011-03-01', -50.25), (NULL, NULL, 7.0);
    )"_s);
    m_engine.reloadCatalogue();
}

void TestPivotDataset::followsTheListWithUnsavedChanges()
{
    CachedDataset invoices(u"ProjectINVOICES"_s);
    invoices.setEngine(&m_engine);
    invoices.setStatement(u"Select *  from projINVOICES  WHERE 0=0 ORDER BY PinvID"_s);
    invoices.open();
    // The money pattern groups thousands and shows two decimals, for example 1207.25 as
    // "1.207,25".
    invoices.setDisplayFormat(invoices.fieldIndex(u"PinvAMMOUNT"_s), u"0,.00;(-0,.00);#,.##"_s);
    DatasetModel model(&invoices);

    PivotTable pivot;
    pivot.setModel(&model);
    pivot.placeFields(PivotArea::Row, {u"prjID"_s});
    pivot.placeFields(PivotArea::Data, {u"PinvAMMOUNT"_s});
    auto rows = [&] {
        QStringList list;
        const PivotResult &r = pivot.result();
        for (int line = 0; line < int(r.rows.lines.size()); ++line) {
            QString caption;
            for (const PivotResult::HeaderCell &c : r.rows.cells)
                if (c.line == line) caption = c.text;
            list.append(caption + u'=' + r.text(line, 0));
        }
        return list;
    };
    // Project 1 gives 1000.5 - 50.25 = 950.25. The null project comes first with 7. The grand
    // total is 7 + 950.25 + 250 = 1207.25.
    QCOMPARE(rows(), (QStringList{u"=7,00"_s, u"1=950,25"_s, u"2=250,00"_s, u"Grand Total=1.207,25"_s}));

    // A new invoice in the list, not yet saved, shows at once.
    QSignalSpy spy(&pivot, &PivotTable::changed);
    invoices.append();
    invoices.setValue(u"prjID"_s, 3);
    invoices.setValue(u"PinvAMMOUNT"_s, 100.0);
    invoices.post();
    // QTRY keeps processing events until the pivot has reported the change.
    QTRY_VERIFY(spy.count() > 0);
    QCOMPARE(rows(), (QStringList{u"=7,00"_s, u"1=950,25"_s, u"2=250,00"_s, u"3=100,00"_s,
                                  u"Grand Total=1.307,25"_s}));

    // Dropping the changes takes it away again.
    invoices.cancelChanges();
    // After cancelChanges, the posted but unsaved invoice is gone: three groups plus the grand
    // total.
    QTRY_COMPARE(rows().size(), 4);
    QCOMPARE(rows().last(), u"Grand Total=1.207,25"_s);
}

QTEST_GUILESS_MAIN(TestPivotDataset)
#include "tst_pivotdataset.moc"
