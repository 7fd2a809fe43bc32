/*
 * Builds the report module: three direct queries that run on the data module's connection, a table
 * binding each name a template uses to a dataset, and one run path for templates. The constructor
 * configures the queries from catalogue definitions. It then binds every listed name it can
 * resolve, looking first at its own queries and then at the data module, and gives the result to
 * the project report object. runReport checks the template file, lets the caller fill data, loads
 * and names the report, builds it under a busy cursor when needed, then opens the designer or a
 * preview. runProjectSheet calls it with a step that reopens vProject and Company.
 */
#include "reports/ufrmrpt.h"

#include "data/xdmcatalogue.h"
#include "data/xdmdatasets.h"
#include "platform/report/designer/reportdesigner.h"
#include "platform/report/reportui.h"

#include <QCursor>
#include <QGuiApplication>

const QString TRPT::ProjectSheetTemplate = QStringLiteral("ThisProject.fr3");
const QString TRPT::WorkSheetTemplate = QStringLiteral("Deltio.fr3");

namespace {

const QString ProjectSheetTitle = QStringLiteral("Στοιχεία Εργου");
const QString WorkSheetTitle = QStringLiteral("Εργασίες προς εκτέλεση");

// The names templates know, the dataset each one reads and whether the
// template sees only the program's current row of it.
struct ReportName {
    const char *name;
    const char *dataset;
    bool currentRowOnly;
};

// Sources are added in this order, and a name is bound only when its dataset resolves; a template
// name may differ from its dataset's name, as frxDBLABOR_TOTALS reads LABOR_TOTALS.
const ReportName ReportNames[] = {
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

// The project sheet's view is the project selection of the data module
// without the phase key, followed by four of the project's own columns.
XdmCatalogue::DatasetDefinition projectSheetDefinition()
{
    // Without a SelectProject definition in the catalogue, the view gets only the four project
    // columns below.
    XdmCatalogue::DatasetDefinition def;
    def.name = QStringLiteral("vProject");
    def.kind = XdmCatalogue::DatasetKind::Direct;
    def.statement = QStringLiteral("SELECT * FROM Z_VIEW_PROJECT WHERE PRJID = :ID");
    if (const XdmCatalogue::DatasetDefinition *selection = XdmCatalogue::find(QStringLiteral("SelectProject"))) {
        for (const XdmCatalogue::CatalogueField &f : selection->fields)
            if (f.name != QLatin1String("pstaID"))
                def.fields << f;
    }
    const QList<XdmCatalogue::CatalogueField> &projects = XdmCatalogue::tableColumns(QStringLiteral("dataPROJECTS"));
    // Each name adds every dataPROJECTS column that matches it, in this order; a name the table
    // lacks adds nothing.
    for (const char *column : {"prjSTART", "prjEND", "prjENDreal", "prjREM"}) {
        for (const XdmCatalogue::CatalogueField &f : projects)
            if (f.name == QLatin1String(column))
                def.fields << f;
    }
    return def;
}

// Shows the hourglass while a report is built, and the normal cursor again
// however the build ends.
class BusyCursor {
public:
    // Each object pushes one override cursor and its destructor pops it; copying is deleted so one
    // push is never popped twice.
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

TRPT::TRPT(XdmDatasets &datasets, const QString &reportFolder, QObject *parent)
    : QObject(parent),
      m_datasets(datasets),
      m_reportFolder(reportFolder),
      m_vProject(std::make_unique<DirectQuery>(QStringLiteral("vProject"))),
      m_projectTotal(std::make_unique<DirectQuery>(QStringLiteral("ProjectTotal_"))),
      m_projectAccount(std::make_unique<DirectQuery>(QStringLiteral("ProjectAccount_"))),
      m_designer([](Report &report, QWidget *owner) { return ReportDesigner::design(report, owner); })
{
    // Every dataset of the data module runs on its connection; ours share it.
    Engine *connection = datasets.fooDataSet() ? datasets.fooDataSet()->engine() : nullptr;

    // :ID starts as null, so the query has its parameter before openProject first sets it.
    datasets.configure(*m_vProject, projectSheetDefinition());
    m_vProject->setParameter(QStringLiteral("ID"), QVariant());
    // A totals query missing from the catalogue stays unconfigured but still gets the connection
    // below.
    for (DirectQuery *totals : {m_projectTotal.get(), m_projectAccount.get()}) {
        if (const XdmCatalogue::DatasetDefinition *def = XdmCatalogue::find(totals->name()))
            datasets.configure(*totals, *def);
    }
    // connection is nullptr when the data module has no fooDataSet, and the queries are then given
    // nullptr.
    for (DirectQuery *query : {m_vProject.get(), m_projectTotal.get(), m_projectAccount.get()})
        query->setEngine(connection);

    // Binding runs after the queries are configured, because dataset() resolves vProject and the
    // totals before any data-module dataset; the sources then go to frxPrj.
    bindReportDatasets(datasets);
    m_frxPrj.dataSources() = m_sources;
}

TRPT::~TRPT() = default;

void TRPT::bindReportDatasets(XdmDatasets &datasets)
{
    for (const ReportName &n : ReportNames) {
        const QString datasetName = QString::fromLatin1(n.dataset);
        const Dataset *d = dataset(datasetName);
        // Only when this module has no query of that name is the data module asked, so vProject
        // here takes precedence over a data-module dataset of the same name.
        if (!d)
            d = datasets.dataset(datasetName);
        if (!d)
            continue;   // a catalogue without it; templates naming it fail with the engine's message
        // m_sourceObjects owns each source and m_sources holds only the pointer; m_sources is
        // declared later, so it is destroyed before the objects it points to.
        m_sourceObjects.push_back(std::make_unique<DatasetReportSource>(QString::fromLatin1(n.name), d, n.currentRowOnly));
        m_sources.add(m_sourceObjects.back().get());
    }
}

Dataset *TRPT::dataset(const QString &name) const
{
    // A linear search over the three owned queries by exact name.
    for (DirectQuery *query : {m_vProject.get(), m_projectTotal.get(), m_projectAccount.get()})
        if (query->name() == name)
            return query;
    return nullptr;
}

void TRPT::openProject(const QVariant &prjID)
{
    // Closed first so the new :ID applies on the next open; an invalid prjID gives a null :ID, and
    // a valid one is converted with toInt, so the string "42" becomes 42.
    m_vProject->close();
    m_vProject->setParameter(QStringLiteral("ID"), prjID.isValid() ? QVariant(prjID.toInt()) : QVariant());
    m_vProject->open();
}

ReportTemplate TRPT::designerDefaults()
{
    return ReportTemplate::newTemplate();
}

QString TRPT::reportTitle(const QString &templateFile, ReportMode mode)
{
    // Names match without regard to case: "thisproject.FR3" in design gives "Στοιχεία Εργου
    // thisproject.FR3", and in preview just "Στοιχεία Εργου".
    if (templateFile.compare(ProjectSheetTemplate, Qt::CaseInsensitive) == 0)
        return mode == ReportMode::Preview ? ProjectSheetTitle : ProjectSheetTitle + QLatin1Char(' ') + templateFile;
    // The work sheet has its own title only in preview; in design it falls through to its file
    // name.
    if (templateFile.compare(WorkSheetTemplate, Qt::CaseInsensitive) == 0 && mode == ReportMode::Preview)
        return WorkSheetTitle;
    return templateFile;
}

bool TRPT::runReport(Report &report, const ReportRun &run, QWidget *parent)
{
    // The folder and the file name are simply joined, so the folder must already end with a
    // separator.
    const QString path = templatePath(run.templateFile);
    // When the file is missing, prepareData never runs and the report object is not touched.
    if (!Report::templateExists(path, parent))
        return false;
    // prepareData is optional; it runs before loading, so datasets are filled before the template
    // reads them.
    if (run.prepareData)
        run.prepareData();
    if (!report.loadFromFile(path, parent))
        return false;
    // An empty run title takes the standard title for the file and mode.
    report.setName(run.title.isEmpty() ? reportTitle(run.templateFile, run.mode) : run.title);

    // Preview always builds; design builds only when buildBeforeDesign is set, which keeps the
    // designer closed on a template that fails to build.
    const bool build = run.mode == ReportMode::Preview || run.buildBeforeDesign;
    if (build) {
        bool built = false;
        QString error;
        {
            // The cursor lives in its own block, so the normal cursor is back before the error
            // message shows.
            BusyCursor busy;
            built = report.prepare(&error);
        }
        if (!built) {
            // On a failed build the engine's error text is shown and neither the preview nor the
            // designer opens.
            ReportUi::current().message(parent, QStringLiteral("Σφάλμα"), error);
            return false;
        }
    }
    if (run.mode == ReportMode::Design) {
        // The designer's return value is not used: a design run that reaches here reports true.
        m_designer(report, parent);
        return true;
    }
    // An embedded pane takes the report in place of the separate preview window.
    if (run.pane)
        report.showIn(run.pane);
    else
        report.showPreview(parent);
    return true;
}

void TRPT::openCompanyIfClosed(int companyId)
{
    Dataset *company = m_datasets.dataset(QStringLiteral("Company"));
    // A missing Company dataset or one already open is left alone, so a window's own filter on it
    // stays.
    if (!company || company->isOpen())
        return;
    // For companyId 3 the statement filters on ID 3; 0 or less reads every company.
    company->setStatement(companyId > 0
                              ? QStringLiteral("select * from TAB_COMPANY WHERE (((TAB_COMPANY.ID)=%1))").arg(companyId)
                              : QStringLiteral("select * from TAB_COMPANY"));
    company->open();
}

bool TRPT::runProjectSheet(const QVariant &prjID, int companyId, ReportMode mode, QWidget *parent)
{
    ReportRun run;
    run.templateFile = ProjectSheetTemplate;
    run.mode = mode;
    // prjID and companyId are captured by value; vProject is reopened before Company is checked.
    run.prepareData = [this, prjID, companyId] {
        openProject(prjID);
        openCompanyIfClosed(companyId);
    };
    return runReport(m_frxPrj, run, parent);
}
