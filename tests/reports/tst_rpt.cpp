// The report data module over real database files: the names templates read
// and the rows they see, the project sheet's query, running a template (the
// not-found message, a template that cannot build, the shipped project sheet
// written to PDF), the report titles and the totals queries' formats.

#include "../data/testdatabase.h"
#include "../report/scriptedui.h"

#include "data/xdmdatasets.h"
#include "platform/format/displayformat.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpreview.h"
#include "platform/report/templatefile.h"
#include "reports/ufrmrpt.h"
#include "tools/domora-dbinit/demodata.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A template of one data band that lists a field of one named dataset.
ReportTemplate listing(const QString &dataset, const QString &field)
{
    // Starts from TRPT::designerDefaults() and drops its bands, so the only band is the
    // master-data band built here. Its single memo holds the expression "[dataset.field]" and
    // prints once for each row the template sees. For example, listing("vProject", "prjDESCR1")
    // yields the memo "[vProject.prjDESCR1]".
    ReportTemplate t = TRPT::designerDefaults();
    t.bands.clear();
    ReportBand data;
    data.kind = BandKind::MasterData;
    data.name = QStringLiteral("MasterData1");
    data.dataset = dataset;
    data.height = 6;
    ReportObject text;
    text.name = QStringLiteral("Memo1");
    text.geometry = QRectF(0, 0, 150, 6);
    text.text = QStringLiteral("[%1.%2]").arg(dataset, field);
    data.objects << text;
    t.bands << data;
    return t;
}

// The texts of the built pages, one per line.
QStringList pageTexts(const PreparedReport &report)
{
    // Walks every page in order and keeps only text items that are not blank, trimmed. Images and
    // empty texts are skipped, so a listing that sees one row gives exactly one string, and the
    // tests compare it as a one-element list.
    QStringList out;
    for (const ReportPage &page : report.pages)
        for (const PageItem &item : page.items)
            if (item.kind == PageItem::Kind::Text && !item.text.trimmed().isEmpty())
                out << item.text.trimmed();
    return out;
}

QByteArray logoPng()
{
    // A solid 120x60 image encoded as PNG in memory. It goes into the company's logo column so the
    // shipped sheet has a picture to place. The test only checks that some image item comes out
    // non-null.
    QImage img(120, 60, QImage::Format_ARGB32);
    img.fill(QColor(30, 80, 150));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

// Closes every preview window a run opens (they are modal), counting them.
class PreviewWatcher : public QObject {
public:
    PreviewWatcher()
    {
        // The preview is modal, so the running call blocks in its own event loop. This 20 ms timer
        // fires inside that loop, counts the window and rejects it, which lets the call return.
        // Modal widgets that are not a ReportPreviewWindow are left alone.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *window = qobject_cast<ReportPreviewWindow *>(QApplication::activeModalWidget())) {
                ++shown;
                window->reject();
            }
        });
        m_timer.start(20);
    }
    int shown = 0;

private:
    QTimer m_timer;
};

} // namespace

class TestRpt : public QObject {
    Q_OBJECT

    QTemporaryDir fixtureDir;
    // A fresh folder per test. It holds the copied database and the Rpt folder that the templates
    // are written to.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SqliteEngine> engine;
    std::unique_ptr<XdmDatasets> xdm;
    std::unique_ptr<TRPT> rpt;
    // Ends with '/', because template paths are built by plain string addition, both here and in
    // the expected not-found message.
    QString reportFolder;
    // Counts calls to the replaced designer, so a test can tell whether a run reached the design
    // step.
    int designerCalls = 0;

    // Saves under reportFolder with the given file name appended. A failed save reports the error
    // text TemplateFile::save gave.
    void writeTemplate(const QString &file, const ReportTemplate &t)
    {
        QString error;
        QVERIFY2(TemplateFile::save(reportFolder + file, t, &error), qPrintable(error));
    }

private Q_SLOTS:
    // The fixture database is made once; each test works on a fresh copy.
    void initTestCase()
    {
        // Greek defaults matter to the expected texts: the display formats in totalsFormats are
        // checked through QLocale(), where '.' groups thousands and ',' marks decimals.
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        QVERIFY(fixtureDir.isValid());
        // The fixture is built only once. Each test gets its own copy in init, so rows a test
        // inserts, such as the second company, never reach another test.
        TestDatabase::createWithEveryKindOfEntry(fixtureDir.filePath(QStringLiteral("DomoraData.mdb")));
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        const QString path = dir->filePath(QStringLiteral("DomoraData.mdb"));
        QVERIFY(QFile::copy(fixtureDir.filePath(QStringLiteral("DomoraData.mdb")), path));
        engine = std::make_unique<SqliteEngine>();
        engine->open(TestDatabase::values(path));
        // The datasets run over the copy with default settings and no services. TRPT is then built
        // over them and the per-test Rpt folder.
        xdm = std::make_unique<XdmDatasets>(engine.get(), XdmSettings(), XdmDatasets::Services{});
        QDir(dir->path()).mkpath(QStringLiteral("Rpt"));
        reportFolder = dir->filePath(QStringLiteral("Rpt")) + QLatin1Char('/');
        rpt = std::make_unique<TRPT>(*xdm, reportFolder);
        designerCalls = 0;
        // Returning false without opening anything keeps the run from showing a designer. The
        // counter is the only trace a run leaves of reaching design.
        rpt->setDesigner([this](Report &, QWidget *) {
            ++designerCalls;
            return false;
        });
    }

    void cleanup()
    {
        // Torn down in reverse order of construction: rpt was built over *xdm, and xdm over
        // engine.get().
        rpt.reset();
        xdm.reset();
        engine.reset();
        dir.reset();
    }

    // Every name of the table is bound to its dataset, one row only where a
    // template must see the program's current one.
    void namedDatasets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<bool>("currentRowOnly");
        // Columns: the name a template uses, the dataset behind it, and whether the template sees
        // only the program's current row. There are 17 rows, which is the count namedDatasets
        // checks. Only vProject, SelectProject and Company are current-row-only.
        const struct { const char *name, *dataset; bool current; } rows[] = {
            {"vProject", "vProject", true},
            {"SelectProject", "SelectProject", true},
            {"Company", "Company", true},
            {"WcardDetail", "WcardDetail", false},
            {"WcardMaterial", "WcardMaterial", false},
            {"WcardStuff", "WcardStuff", false},
            {"DelayWorks", "DelayWorks", false},
            {"frxDBLABOR_TOTALS", "LABOR_TOTALS", false},
            {"MY_COSTS", "MY_COSTS", false},
            {"MY_DEBIT", "MY_DEBIT", false},
            {"Z_DEBIT_ALL", "Z_DEBIT_ALL", false},
            {"Z_PAYS", "Z_PAYS", false},
            {"Z_DEBIT_ADDON", "Z_DEBIT_ADDON", false},
            {"MaterialInvoices", "Prn_MaterialInvoices", false},
            {"DebitMaterials", "PrnDebitMaterials", false},
            {"DebitWorks", "PrnDebitWorks", false},
            {"DEBIT_ANALYSIS", "Z_DEBIT_ANALYSIS", false},
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromLatin1(r.dataset) << r.current;
    }

    void namedDatasets()
    {
        QFETCH(QString, name);
        QFETCH(QString, dataset);
        QFETCH(bool, currentRowOnly);
        // Checking the total in every row ties the table above to the full set of registered
        // names: an added or dropped name fails every row.
        QCOMPARE(rpt->reportDatasets().all().size(), qsizetype(17));
        // The name must be bound to a DatasetReportSource, not to some other kind of source. A
        // wrong kind gives a null pointer here.
        const auto *source = dynamic_cast<const DatasetReportSource *>(rpt->reportDatasets().find(name));
        QVERIFY(source);
        QCOMPARE(source->currentRowOnly(), currentRowOnly);

        // The source presents that very dataset: closed it reads as empty
        // (the report never opens it) with the dataset's declared fields.
        const Dataset *d = rpt->dataset(dataset) ? rpt->dataset(dataset) : xdm->dataset(dataset);
        QVERIFY(d);
        QVERIFY(!d->isOpen());
        QCOMPARE(source->rowCount(), 0);
        QStringList declared;
        for (const Field &f : d->declaredFields())
            declared << f.name;
        QVERIFY(!declared.isEmpty());
        // The source reports the declared fields in their declared order, even though the dataset
        // has never been opened.
        QCOMPARE(source->fieldNames(), declared);
    }

    // The project sheet's query takes its project from :ID.
    void vProjectOpensTheProject_data()
    {
        // A QVariant, so the "no project chosen" row can pass a null id.
        QTest::addColumn<QVariant>("prjID");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with phase, customer and technician") << QVariant(1) << "10-03-001|Έργο Α|Παπαδόπουλος Νίκος|Τεχνίτης Άλφα";
        QTest::newRow("without type, zone, phase or technician") << QVariant(3) << "10-03-003|Έργο Γ|Παπαδόπουλος Νίκος|";
        QTest::newRow("no such project") << QVariant(42) << "";
        QTest::newRow("no project chosen") << QVariant() << "";
    }

    void vProjectOpensTheProject()
    {
        QFETCH(QVariant, prjID);
        QFETCH(QString, expected);
        // Project 1 is opened first. The rows that expect nothing, 42 and a null id, then prove
        // that the earlier rows are dropped rather than kept.
        rpt->openProject(1);
        rpt->openProject(prjID);   // replaces the rows of the previous project
        DirectQuery &q = rpt->vProject();
        QStringList rows;
        // Each row becomes "code|description|customer|technician", and rows are joined by '/'.
        // Project 3 ends in '|' because its technician reads as an empty string, and a second row
        // would show up as a '/'.
        for (int r = 0; r < q.rowCount(); ++r) {
            QStringList cells;
            for (const char *f : {"prjCODE", "prjDESCR1", "CustomerName", "ResponName"})
                cells << q.value(r, QLatin1String(f)).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(rows.join(QLatin1Char('/')), expected);
        // Only for a single row: prjSTART is a valid date for project 1 alone, and the query
        // carries no pstaID field, so fieldIndex gives -1.
        if (q.rowCount() == 1) {
            QCOMPARE(q.value(0, QStringLiteral("prjSTART")).toDate().isValid(), prjID.toInt() == 1);
            QCOMPARE(q.fieldIndex(QStringLiteral("pstaID")), -1);
        }
    }

    // A template sees the row current in the program, whatever else the
    // dataset holds, and the program's row stays where it was.
    void currentRowOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("expected");
        // An unfiltered, ordered statement puts several rows into the dataset, and current = 1
        // picks the second. In prjID order that is project 3, as project 2 is left out of the
        // view. For Company, in ID order, it is the inserted company 2.
        QTest::newRow("vProject") << "vProject" << "SELECT * FROM Z_VIEW_PROJECT ORDER BY prjID" << "prjDESCR1" << 1
                                  << "Έργο Γ";   // project 2's customer is missing: not in the view
        QTest::newRow("Company") << "Company" << "select * from TAB_COMPANY ORDER BY ID" << "DESCRIPTION" << 1
                                 << "Δεύτερη εταιρεία";
        // The project dialog lists project 2 too, with an empty customer.
        QTest::newRow("SelectProject") << "SelectProject" << QString() << "prjDESCR1" << 1 << "Έργο Β";
    }

    void currentRowOnly()
    {
        QFETCH(QString, name);
        QFETCH(QString, statement);
        QFETCH(QString, field);
        QFETCH(int, current);
        QFETCH(QString, expected);
        // The second company gives Company more than one row. In the other two rows of the table
        // it is not read.
        engine->executeNative(QStringLiteral("INSERT INTO TAB_COMPANY (ID, DESCRIPTION) VALUES (2, 'Δεύτερη εταιρεία');"));
        Dataset *d = rpt->dataset(name) ? rpt->dataset(name) : xdm->dataset(name);
        QVERIFY(d);
        // An empty statement keeps the dataset's own, which for SelectProject already lists more
        // than one project.
        if (!statement.isEmpty())
            d->setStatement(statement);
        d->open();
        // With more than one row available, a single printed text shows the template saw only the
        // current row.
        QVERIFY(d->rowCount() > 1);
        QVERIFY(d->moveTo(current));

        writeTemplate(QStringLiteral("Listing.fr3"), listing(name, field));
        Report report;
        // A standalone Report that takes the module's named sources, so the check does not go
        // through any of the module's own reports.
        report.dataSources() = rpt->reportDatasets();
        ReportRun run;
        run.templateFile = QStringLiteral("Listing.fr3");
        ReportPreview pane;
        run.pane = &pane;
        QVERIFY(rpt->runReport(report, run));
        QCOMPARE(pageTexts(report.prepared()), QStringList{expected});
        // Running the template must not move the program's row.
        QCOMPARE(d->currentRow(), current);
    }

    // A missing template: the message with the full path, nothing prepared,
    // built or designed, in either mode.
    void missingTemplate_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("preview") << int(ReportMode::Preview);
        QTest::newRow("design") << int(ReportMode::Design);
    }

    void missingTemplate()
    {
        QFETCH(int, mode);
        ScriptedUi ui;
        PreviewWatcher previews;
        // Nothing has been written to the Rpt folder, so ThisProject.fr3 is missing. The arguments
        // are the project and the company, as letterheadCompany shows, and the run fails.
        QVERIFY(!rpt->runProjectSheet(1, 1, ReportMode(mode)));
        const QString path = reportFolder + QStringLiteral("ThisProject.fr3");
        // Compared as a whole: the leading space, the full path built from reportFolder, and the
        // "\r\n" before the second line.
        QCOMPARE(ui.messages, QStringList{QStringLiteral(" H φόρμα εκτύπωσης :") + path
                                         + QStringLiteral("\r\nΔΕΝ ΒΡΕΘΗΚΕ - Η ΔΙΑΔΙΚΑΣΙΑ ΔΕΝ ΜΠΟΡΕΙ ΝΑ ΟΛΟΚΛΗΡΩΘΕΙ !!!")});
        QVERIFY(ui.messages.first().startsWith(QStringLiteral(" H")));   // the Latin H
        // The check for the template comes before any data is prepared: vProject stays closed and
        // no pages exist.
        QVERIFY(!rpt->vProject().isOpen());
        QVERIFY(rpt->frxPrj().prepared().pages.isEmpty());
        QCOMPARE(designerCalls, 0);
        QCOMPARE(previews.shown, 0);
    }

    // A template naming a dataset that does not exist: the engine's message,
    // no preview, no designer on the paths that build first.
    void unknownDatasetFails_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("preview") << int(ReportMode::Preview);
        QTest::newRow("design") << int(ReportMode::Design);
    }

    void unknownDatasetFails()
    {
        QFETCH(int, mode);
        // The template sits under the sheet's own file name, so runProjectSheet finds it and fails
        // only while building.
        writeTemplate(QStringLiteral("ThisProject.fr3"), listing(QStringLiteral("NoSuchData"), QStringLiteral("x")));
        ScriptedUi ui;
        PreviewWatcher previews;
        QVERIFY(!rpt->runProjectSheet(1, 1, ReportMode(mode)));
        // Exactly one message, and it names the unknown dataset. Design mode also ends before the
        // designer, showing that design builds the pages first.
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY2(ui.messages.first().contains(QStringLiteral("NoSuchData")), qPrintable(ui.messages.first()));
        QVERIFY(rpt->frxPrj().prepared().pages.isEmpty());
        QCOMPARE(designerCalls, 0);
        QCOMPARE(previews.shown, 0);
    }

    // Preview shows the window over the built pages under the sheet's title;
    // design builds first and then opens the designer under its own title.
    void projectSheetModes()
    {
        writeTemplate(QStringLiteral("ThisProject.fr3"), listing(QStringLiteral("vProject"), QStringLiteral("prjDESCR1")));
        ScriptedUi ui;
        PreviewWatcher previews;
        // Project 3 in preview: one window, which the watcher closes, the plain sheet title, and
        // the description of project 3 on the page.
        QVERIFY(rpt->runProjectSheet(3, 1, ReportMode::Preview));
        QCOMPARE(previews.shown, 1);
        QCOMPARE(rpt->frxPrj().name(), QStringLiteral("Στοιχεία Εργου"));
        QCOMPARE(pageTexts(rpt->frxPrj().prepared()), QStringList{QStringLiteral("Έργο Γ")});

        // Design for project 1 still builds the pages, which show project 1, and only then calls
        // the designer once. The title gains the template's file name after a space.
        QVERIFY(rpt->runProjectSheet(1, 1, ReportMode::Design));
        QCOMPARE(designerCalls, 1);
        QCOMPARE(rpt->frxPrj().name(), QStringLiteral("Στοιχεία Εργου ThisProject.fr3"));
        QCOMPARE(pageTexts(rpt->frxPrj().prepared()), QStringList{QStringLiteral("Έργο Α")});
        QVERIFY(ui.messages.isEmpty());
    }

    // The letterhead reads the current company when no window holds the
    // company dataset open, and the company as its window has it otherwise.
    void letterheadCompany_data()
    {
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<int>("companyId");
        QTest::addColumn<QString>("expected");
        // Company 2 is chosen while Company is closed, so the sheet prints it. With 0 the first
        // company prints. Opened beforehand on row 0, the dataset is left on the first company
        // even though company 2 is asked for.
        QTest::newRow("closed: the current company") << false << 2 << "Δεύτερη εταιρεία";
        QTest::newRow("closed, none chosen: the first") << false << 0 << "Η εταιρεία μου";
        QTest::newRow("open: left as it is") << true << 2 << "Η εταιρεία μου";
    }

    void letterheadCompany()
    {
        QFETCH(bool, openBefore);
        QFETCH(int, companyId);
        QFETCH(QString, expected);
        engine->executeNative(QStringLiteral("INSERT INTO TAB_COMPANY (ID, DESCRIPTION) VALUES (2, 'Δεύτερη εταιρεία');"));
        Dataset *company = xdm->dataset(QStringLiteral("Company"));
        if (openBefore) {
            company->open();
            company->moveTo(0);
        }
        writeTemplate(QStringLiteral("ThisProject.fr3"), listing(QStringLiteral("Company"), QStringLiteral("DESCRIPTION")));
        ScriptedUi ui;
        PreviewWatcher previews;
        QVERIFY(rpt->runProjectSheet(1, companyId, ReportMode::Preview));
        QCOMPARE(pageTexts(rpt->frxPrj().prepared()), QStringList{expected});
        // When Company was closed and a company id above 0 was given, it ends holding just that
        // one company. With 0 it holds both rows, and when it was opened beforehand it keeps its 2
        // rows.
        QCOMPARE(company->rowCount(), openBefore ? 2 : (companyId > 0 ? 1 : 2));
    }

    void reportTitles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        // In design, the project sheet's title gets the file name appended. The works sheet's
        // design title is the file name alone. A charging report has no title of its own, so its
        // file name is shown even in preview.
        QTest::newRow("project sheet, preview") << "ThisProject.fr3" << int(ReportMode::Preview) << "Στοιχεία Εργου";
        QTest::newRow("project sheet, design") << "ThisProject.fr3" << int(ReportMode::Design)
                                               << "Στοιχεία Εργου ThisProject.fr3";
        QTest::newRow("works sheet, preview") << "Deltio.fr3" << int(ReportMode::Preview) << "Εργασίες προς εκτέλεση";
        QTest::newRow("works sheet, design") << "Deltio.fr3" << int(ReportMode::Design) << "Deltio.fr3";
        QTest::newRow("charging report") << "DebitWorks.fr3" << int(ReportMode::Preview) << "DebitWorks.fr3";
    }

    void reportTitles()
    {
        QFETCH(QString, file);
        QFETCH(int, mode);
        QFETCH(QString, title);
        // Static, so it is checked without any data or template.
        QCOMPARE(TRPT::reportTitle(file, ReportMode(mode)), title);
    }

    // The totals queries: calculated fields, and the report display formats
    // (floats in the integer format, percentages in the percent format).
    void totalsFormats_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        // The default format settings supply the integer and percent patterns that the fields are
        // expected to carry. An empty pattern means unformatted.
        const DisplayFormatSettings f;
        // The expected texts follow the Greek default locale. For example, 1118.75 in the integer
        // format shows as "1.118,75", and the year 2010 as "2.010".
        QTest::newRow("year, integer") << "ProjectTotal_" << "yID" << f.integer << "2.010";
        QTest::newRow("key, unformatted") << "ProjectTotal_" << "prjID" << QString() << "1";
        QTest::newRow("cost, float as integer") << "ProjectTotal_" << "MatCost" << f.integer << "880";
        QTest::newRow("calculated cost") << "ProjectTotal_" << "ProjectCost" << f.integer << "1.118,75";
        QTest::newRow("percent") << "ProjectTotal_" << "MatCostPcnt" << f.percent << "78,66%";
        QTest::newRow("text") << "ProjectTotal_" << "prjDESCR1" << QString() << "Έργο Α";
        QTest::newRow("account amount") << "ProjectAccount_" << "TOTALammount" << f.integer << "1.000";
    }

    void totalsFormats()
    {
        QFETCH(QString, dataset);
        QFETCH(QString, field);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        Dataset *d = rpt->dataset(dataset);
        QVERIFY(d);
        d->open();
        // Row of project 1, or a negative index if it is absent.
        const int row = d->locate(QStringLiteral("prjID"), 1);
        QVERIFY(row >= 0);
        const int i = d->fieldIndex(field);
        QVERIFY(i >= 0);
        QCOMPARE(d->field(i).displayFormat, pattern);
        // Formatted with the field's own display format under the default locale, the way a report
        // shows it.
        QCOMPARE(formatValue(d->value(row, i), d->field(i).displayFormat, QLocale()), shown);
    }

    // The shipped project sheet over the demo firm: the company's letterhead
    // with its logo and the project's Greek description, written to PDF.
    void shippedProjectSheet()
    {
        // The fixture copy is closed. The demo firm goes into a separate Demo.mdb with its own
        // datasets and TRPT, sharing the same Rpt folder.
        engine->close();
        const QString demo = dir->filePath(QStringLiteral("Demo.mdb"));
        auto db = TestDatabase::create(demo);
        db->beginTransaction();
        DemoData::fillDemoFirm(*db);
        db->commit();
        // Gives company 1 a logo, so the letterhead has an image to place.
        db->execute(QStringLiteral("UPDATE TAB_COMPANY SET MYLOGO = :logo WHERE ID = 1"),
                    {{QStringLiteral("logo"), logoPng()}});
        XdmDatasets demoXdm(db.get(), XdmSettings(), XdmDatasets::Services{});
        TRPT demoRpt(demoXdm, reportFolder);
        QVERIFY(QFile::copy(QStringLiteral(DOMORA_SOURCE_DIR "/resources/Rpt/ThisProject.fr3"),
                            reportFolder + QStringLiteral("ThisProject.fr3")));
        // Opened beforehand, so, as in letterheadCompany, the company dataset is read as it stands
        // rather than re-chosen.
        demoXdm.dataset(QStringLiteral("Company"))->open();
        // The first project by prjID, read straight from the database, so the expected description
        // comes from the demo data itself.
        const ResultSet first = db->query(QStringLiteral("SELECT prjID, prjDESCR1 FROM dataPROJECTS ORDER BY prjID"));
        QVERIFY(!first.rows.isEmpty());
        const int prjID = first.rows.first().value(0).toInt();
        const QString description = first.rows.first().value(1).toString();

        ScriptedUi ui;
        ReportPreview pane;
        ReportRun run;
        run.templateFile = TRPT::ProjectSheetTemplate;
        run.pane = &pane;
        // The run is built by hand with prepareData opening the project. The pages go into the
        // pane, which must then report one page too.
        run.prepareData = [&] { demoRpt.openProject(prjID); };
        QVERIFY(demoRpt.runReport(demoRpt.frxPrj(), run));
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.messages.join(QLatin1Char('\n'))));
        const PreparedReport &pages = demoRpt.frxPrj().prepared();
        QCOMPARE(pages.pages.size(), qsizetype(1));
        QCOMPARE(pane.pageCount(), 1);
        bool logo = false;
        // Any non-null image item counts as the logo.
        for (const PageItem &item : pages.pages.first().items)
            logo = logo || (item.kind == PageItem::Kind::Image && !item.image.isNull());
        QVERIFY(logo);

        const QString pdf = dir->filePath(QStringLiteral("ThisProject.pdf"));
        QString error;
        QVERIFY2(ReportExport::toPdf(pages, pdf, &error), qPrintable(error));
        // The PDF has already been written and checked for errors. Only the text check is skipped
        // when pdftotext is absent.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess text;
        // UTF-8 output to stdout ("-"). simplified() collapses line breaks and runs of spaces, so
        // a phrase split across lines still matches.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(out.contains(description.simplified()), qPrintable(out));
        // The company's name from the demo data, and the sheet's heading.
        QVERIFY2(out.contains(QStringLiteral("Αρμός Κατασκευαστική Ο.Ε.")), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("ΣΤΟΙΧΕΙΑ ΕΡΓΟΥ")), qPrintable(out));
    }
};

QTEST_MAIN(TestRpt)
#include "tst_rpt.moc"
