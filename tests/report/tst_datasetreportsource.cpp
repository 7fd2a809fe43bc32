// Datasets of the data layer as named report datasets, on a real database
// file: all rows or only the current one, a closed dataset read as empty,
// and the datasets' own display formats.
#include "reportfixtures.h"

#include "platform/dataset/dataset.h"
#include "platform/db/sqliteengine.h"
#include "platform/report/datasetreportsource.h"
#include "platform/report/reportengine.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Fixture;

class TestDatasetReportSource : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // With the Greek locale, the display format "0,.00" uses '.' for thousands and ',' for
        // decimals, so 1234.5 becomes "1.234,50" and 20000 becomes "20.000,00".
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        ConnectionValues values;
        values.provider = QStringLiteral("SQLite");
        values.dataSource = m_dir.filePath(QStringLiteral("DomoraData.mdb"));
        // The database file is created inside the temporary directory, so it is removed when the
        // test object is destroyed.
        m_engine.create(values);
        m_engine.executeNative(QStringLiteral(
            "CREATE TABLE dataPROJECTS (prjID INTEGER PRIMARY KEY, prjDESCR1 TEXT, prjBUDGET REAL);"
            "INSERT INTO dataPROJECTS VALUES (1, 'Κουζίνα', 1234.5);"
            "INSERT INTO dataPROJECTS VALUES (2, 'Μπάνιο', 20000);"
            "INSERT INTO dataPROJECTS VALUES (3, 'Στέγη', NULL);"));
        m_engine.reloadCatalogue();
    }

    void rowsAsTheProgramHasThem_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("currentOnly");
        QTest::addColumn<QString>("expected");
        // Each printed row ends with the '|' written in the text object, and the NULL budget of
        // row 3 prints as nothing, which gives "Στέγη |".
        QTest::newRow("all rows") << true << false << "Κουζίνα 1.234,50|Μπάνιο 20.000,00|Στέγη |";
        // moveTo(1) in the test makes the second row (prjID 2) current, so a current-only source
        // prints just that row.
        QTest::newRow("current row only") << true << true << "Μπάνιο 20.000,00|";
        // An unopened dataset has no rows and no display format, and the build still succeeds with
        // no printed text.
        QTest::newRow("closed reads as empty") << false << false << "";
    }

    void rowsAsTheProgramHasThem()
    {
        QFETCH(bool, open);
        QFETCH(bool, currentOnly);
        QFETCH(QString, expected);
        Dataset projects(QStringLiteral("vProject"));
        projects.setEngine(&m_engine);
        projects.setStatement(QStringLiteral("SELECT * FROM dataPROJECTS ORDER BY prjID"));
        if (open) {
            projects.open();
            projects.setDisplayFormat(projects.fieldIndex(QStringLiteral("prjBUDGET")), QStringLiteral("0,.00"));
            // The current row is set before the build so that the current-only case has a row to
            // pick and the check after the build can prove the report did not move it.
            projects.moveTo(1);
        }
        DatasetReportSource source(QStringLiteral("vProject"), &projects, currentOnly);
        ReportDataSources sources;
        sources.add(&source);
        ReportTemplate t = blank();
        t.bands = {band(BandKind::MasterData, QStringLiteral("D"), 6,
                        {text(QStringLiteral("X"), 0, 0, 190, 6, QStringLiteral("[vProject.prjDESCR1] [vProject.prjBUDGET]|"))},
                        QStringLiteral("vProject"))};
        PreparedReport pages;
        QString error;
        QVERIFY2(ReportEngine(t, sources).build(&pages, &error), qPrintable(error));
        QString got;
        // The three rows fit on the first page, so joining that page's item texts gives the whole
        // output.
        for (const PageItem &i : pages.pages.first().items)
            got += i.text;
        QCOMPARE(got, expected);
        // The report leaves the program's current row where it was.
        if (open)
            QCOMPARE(projects.currentRow(), 1);
        // A field name the dataset does not have yields an invalid QVariant, not an error.
        QVERIFY(!source.value(0, QStringLiteral("NoSuchField")).isValid());
    }

private:
    // This is declared before m_engine, so the directory is destroyed after the engine that uses
    // the file inside it.
    QTemporaryDir m_dir;
    SqliteEngine m_engine;
};

QTEST_MAIN(TestDatasetReportSource)
#include "tst_datasetreportsource.moc"
