/*
 * Prepares and runs the project charge reports: eight overview templates chosen by tag, the work
 * card and the project sheet. Each run first opens, for one project, the datasets a template
 * reads, then hands a Report and a ReportRun to TRPT. The overview reads the report module's
 * datasets, while the work card reads the same set with four lists swapped for queries owned here.
 * m_preparedProject records which project the overview datasets hold, so runOverviewAgain
 * re-prepares only when the project changed.
 */
#include "reports/chargereports.h"

#include "data/displayformats.h"
#include "data/xdmdatasets.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataseterror.h"
#include "platform/db/engine.h"
#include "platform/report/datasetreportsource.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportui.h"

#include <QFileInfo>

const QString ChargeReports::WorkCardTemplate = QStringLiteral("Deltio.fr3");
const QString ChargeReports::WorkCardTitle = QStringLiteral("Εργασίες προς εκτέλεση");

namespace {

// A tag indexes this array directly and it holds TagCount entries, so the order here decides which
// file each tag names.
const char *const OverviewTemplates[ChargeReports::TagCount] = {
    "Overview.fr3",       "Overview4Customer.fr3", "DebitMaterials.fr3", "DebitMaterialsNoDiscount.fr3",
    "DebitWorks.fr3",     "DebitWorksNoDiscount.fr3", "DebitAnalysis.fr3", "DebitAnalysisAppart.fr3",
};

// The template the pane's menu prints before any report was chosen.
const int DefaultOverviewTag = ChargeReports::MaterialsCharge;

// Joins the pieces with CRLF between them and none after the last: lines({"a", "b"}) gives
// "a\r\nb".
QString lines(std::initializer_list<QString> pieces)
{
    QStringList l;
    for (const QString &p : pieces)
        l << p;
    return l.join(QStringLiteral("\r\n"));
}

QString number(int n) { return QString::number(n); }

// The printed material charge: every charged entry of the project, with its
// catalogue name when the material is still in the catalogue. An entry whose
// material was removed from the catalogue is still charged, so it is still
// printed, with an empty name.
QString printedMaterialsStatement(int prjID)
{
    // Only priced entries, with wmatPRICE not 0, are printed. The discount is a percentage of
    // MYVALUE: 3 pieces at 10 with wmatDISCp 20 give MYVALUE 30 and MYNETVALUE 30 × (1 − 20/100) =
    // 24.
    return lines({QStringLiteral("SELECT wmatDETAIL.wmatID AS TBLID, wmatDETAIL.PRJID AS PRJID "),
                  QStringLiteral(", wmatDETAIL.wDATE AS MYDATE, dataMATERIAL.matDESCR AS MATERIAL "),
                  QStringLiteral(", wmatDETAIL.wmatDESCR AS MYDESCR, wmatDETAIL.wmatPCS AS QTY "),
                  QStringLiteral(", wmatDETAIL.wmatPRICE AS MYPRICE, ([wmatPCS]*[wmatPRICE]) AS MYVALUE "),
                  QStringLiteral(", wmatDETAIL.wmatDISCp AS MYDISCPCNT, ([wmatPCS]*[wmatPRICE])*(1-[wmatDISCp]/100) AS MYNETVALUE "),
                  QStringLiteral(", (wmatDETAIL.wmatCOST*wmatDETAIL.wmatPCS) AS MYCOST "),
                  QStringLiteral("FROM wmatDETAIL LEFT JOIN dataMATERIAL ON dataMATERIAL.matID = wmatDETAIL.matID "),
                  QStringLiteral("WHERE (((wmatDETAIL.wmatPRICE)<>0)) AND  wmatDETAIL.PRJID =") + number(prjID)
                      + QStringLiteral(" ORDER BY wmatDETAIL.wDATE, wmatDETAIL.wmatID")});
}

// The printed work charge: every priced work of the project by branch. A
// work whose branch or unit is missing from its table is charged all the
// same, so it is printed with an empty branch or unit text.
QString printedWorksStatement(int prjID)
{
    // The branch is matched on project and branch number together. Zero-priced works are left out,
    // and rows come by branch, then by entry.
    return lines({QStringLiteral("SELECT worksDETAIL.CTGID, worksDETAIL.PRJID, prjCTG.CTGDESCR "),
                  QStringLiteral(", worksDETAIL.wDESCR, worksDETAIL.wPRICE, worksDETAIL.wPCS "),
                  QStringLiteral(", TAB_Units.unitDESCR, [wPRICE]*[wPCS] AS MYVALUE, worksDETAIL.wDISCp "),
                  QStringLiteral(", ([wPRICE]*[wPCS])*(1-[wDISCp]/100) AS MYNETVALUE "),
                  QStringLiteral("FROM (worksDETAIL LEFT JOIN prjCTG ON (prjCTG.PRJID = worksDETAIL.PRJID) "),
                  QStringLiteral("AND (prjCTG.CTGID = worksDETAIL.CTGID)) LEFT JOIN TAB_Units ON TAB_Units.unitID = worksDETAIL.unitID "),
                  QStringLiteral("WHERE (((worksDETAIL.PRJID)=") + number(prjID) + QStringLiteral(") AND ((worksDETAIL.wPRICE)<>0)) "),
                  QStringLiteral("ORDER BY worksDETAIL.CTGID, worksDETAIL.wID ")});
}

// The work card's own lists: the whole project, whatever branch or tab the
// workspace shows, with the texts of their lookups.
QString cardWorksStatement(int prjID, bool pendingOnly)
{
    // pendingOnly adds wstatID = 1 and gives the DelayWorks list; without it the list is
    // WcardDetail. Unlike the printed works, unpriced works are listed too.
    return lines({QStringLiteral("SELECT worksDETAIL.wID, worksDETAIL.wcardID, worksDETAIL.wPLACE, worksDETAIL.wDESCR, "
                                 "worksDETAIL.wDATE, worksDETAIL.wstatID, worksDETAIL.wPRICE, worksDETAIL.wPCS, "
                                 "worksDETAIL.wDISCp, worksDETAIL.unitID, worksDETAIL.CTGID, worksDETAIL.PRJID, "
                                 "worksDETAIL.DEBITTO_ID, prjCTG.CTGDESCR AS CtgDescr, TAB_Units.unitDESCR AS unitDESCR, "
                                 "TAB_worksSTATUS.wstatDESCR AS wstatDESCR"),
                  QStringLiteral("FROM ((worksDETAIL LEFT JOIN prjCTG ON (prjCTG.PRJID = worksDETAIL.PRJID) "
                                 "AND (prjCTG.CTGID = worksDETAIL.CTGID)) "
                                 "LEFT JOIN TAB_Units ON TAB_Units.unitID = worksDETAIL.unitID) "
                                 "LEFT JOIN TAB_worksSTATUS ON TAB_worksSTATUS.wstatID = worksDETAIL.wstatID"),
                  QStringLiteral("WHERE worksDETAIL.PRJID = ") + number(prjID)
                      + (pendingOnly ? QStringLiteral(" AND worksDETAIL.wstatID = 1") : QString()),
                  QStringLiteral("ORDER BY worksDETAIL.CTGID, worksDETAIL.wID")});
}

QString cardMaterialsStatement(int prjID)
{
    // The unit comes through the catalogue material's unitID, so a material missing from the
    // catalogue has neither name nor unit.
    return lines({QStringLiteral("SELECT wmatDETAIL.wmatID, wmatDETAIL.matID, wmatDETAIL.wmatDESCR, wmatDETAIL.wmatCOST, "
                                 "wmatDETAIL.wmatPCS, wmatDETAIL.wmatPRICE, wmatDETAIL.wmatDISCp, wmatDETAIL.CTGID, "
                                 "wmatDETAIL.PRJID, wmatDETAIL.wDATE, wmatDETAIL.DEBITTO_ID, "
                                 "dataMATERIAL.matDESCR AS matDESCR, TAB_Units.unitDESCR AS unitDESCR, "
                                 "prjCTG.CTGDESCR AS CtgDescr"),
                  QStringLiteral("FROM ((wmatDETAIL LEFT JOIN dataMATERIAL ON dataMATERIAL.matID = wmatDETAIL.matID) "
                                 "LEFT JOIN TAB_Units ON TAB_Units.unitID = dataMATERIAL.unitID) "
                                 "LEFT JOIN prjCTG ON (prjCTG.PRJID = wmatDETAIL.PRJID) AND (prjCTG.CTGID = wmatDETAIL.CTGID)"),
                  QStringLiteral("WHERE wmatDETAIL.PRJID = ") + number(prjID),
                  QStringLiteral("ORDER BY wmatDETAIL.wDATE, wmatDETAIL.wmatID")});
}

QString cardStaffStatement(int prjID)
{
    return lines({QStringLiteral("SELECT wstuffDETAIL.stfwID, wstuffDETAIL.wcardID, wstuffDETAIL.stufID, "
                                 "wstuffDETAIL.stfLaborPays, wstuffDETAIL.stfwHOURS, wstuffDETAIL.stfwHOURSov, "
                                 "wstuffDETAIL.PRJID, wstuffDETAIL.wDATE, wstuffDETAIL.stfMemo, "
                                 "dataSTUFF.stufNAME AS StuffName"),
                  QStringLiteral("FROM wstuffDETAIL LEFT JOIN dataSTUFF ON dataSTUFF.stufID = wstuffDETAIL.stufID"),
                  QStringLiteral("WHERE wstuffDETAIL.PRJID = ") + number(prjID),
                  QStringLiteral("ORDER BY wstuffDETAIL.wDATE, wstuffDETAIL.stfwID")});
}

// The dataset names the work card's template reads. prepareWorkCard opens them in this order,
// pairing each with the statement at the same position.
const char *const CardNames[] = {"WcardDetail", "DelayWorks", "WcardMaterial", "WcardStuff"};

} // namespace

QString ChargeReports::templateOf(int tag)
{
    return tag >= 0 && tag < TagCount ? QString::fromLatin1(OverviewTemplates[tag]) : QString();
}

// Accepts a name with or without .fr3, in any case: "overview" and "Overview.FR3" both give tag 0,
// and an unknown name gives -1.
int ChargeReports::tagOf(const QString &name)
{
    QString file = name.trimmed();
    if (!file.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        file += QLatin1String(".fr3");
    for (int tag = 0; tag < TagCount; ++tag)
        if (file.compare(templateOf(tag), Qt::CaseInsensitive) == 0)
            return tag;
    return -1;
}

// The eight overview names without extension, followed by the work card's and the project sheet's.
QStringList ChargeReports::reportNames()
{
    QStringList names;
    for (int tag = 0; tag < TagCount; ++tag)
        names << QFileInfo(templateOf(tag)).completeBaseName();
    names << QFileInfo(WorkCardTemplate).completeBaseName() << QFileInfo(TRPT::ProjectSheetTemplate).completeBaseName();
    return names;
}

ChargeReports::ChargeReports(XdmDatasets &datasets, TRPT &rpt)
    : m_datasets(datasets), m_rpt(rpt), m_overviewTemplate(templateOf(DefaultOverviewTag))
{
    // The overview reads the module's datasets as they are; prepareOverview reopens those same
    // datasets by name.
    m_overview.dataSources() = rpt.reportDatasets();

    // The card reads the report module's names, its four lists replaced by its own.
    Engine *connection = datasets.fooDataSet() ? datasets.fooDataSet()->engine() : nullptr;
    m_workCard.dataSources() = rpt.reportDatasets();
    // For each card name, the module's source of that name is removed and a source over a new
    // DirectQuery is added. Queries and sources are owned here through unique_ptr, so they live as
    // long as this object.
    for (const char *name : CardNames) {
        const QString n = QString::fromLatin1(name);
        auto query = std::make_unique<DirectQuery>(n);
        query->setEngine(connection);
        m_workCard.dataSources().remove(n);
        m_cardSources.push_back(std::make_unique<DatasetReportSource>(n, query.get()));
        m_workCard.dataSources().add(m_cardSources.back().get());
        m_cardQueries.push_back(std::move(query));
    }
}

ChargeReports::~ChargeReports() = default;

// Closes, sets the statement and reopens. A DbError or DatasetError becomes false with its message
// in *error; any other exception passes through.
bool ChargeReports::open(Dataset &dataset, const QString &statement, QString *error)
{
    try {
        dataset.close();
        dataset.setStatement(statement);
        dataset.open();
        return true;
    } catch (const DbError &e) {
        if (error) *error = e.message();
    } catch (const DatasetError &e) {
        if (error) *error = e.message();
    }
    return false;
}

// The printed works and the work card's lists carry no formats of their own;
// their dates, prices, amounts and discounts print in the settings' formats
// like every other report.
void ChargeReports::applyAmountFormats(Dataset &dataset)
{
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const Field &f = dataset.field(i);
        // Each field's pattern comes from its type and name under the settings' formats; a field
        // with no pattern keeps its display as it was.
        const QString pattern = DisplayFormatRules::patternFor(f.type, f.name, XdmCatalogue::DisplayFormats::Standard,
                                                               m_datasets.settings().formats);
        if (!pattern.isEmpty())
            dataset.setDisplayFormat(i, pattern);
    }
}

// A missing Company dataset is not an error; the run goes on without it. A companyId above 0 reads
// that company's row, while 0 or below reads every row.
bool ChargeReports::openCompany(int companyId, QString *error)
{
    Dataset *company = m_datasets.dataset(QStringLiteral("Company"));
    if (!company)
        return true;
    return open(*company,
                companyId > 0 ? QStringLiteral("select * from TAB_COMPANY WHERE (((TAB_COMPANY.ID)=%1))").arg(companyId)
                              : QStringLiteral("select * from TAB_COMPANY"),
                error);
}

bool ChargeReports::openProjectSheet(int prjID, QString *error)
{
    try {
        m_rpt.openProject(prjID);
        return true;
    } catch (const DbError &e) {
        if (error) *error = e.message();
    } catch (const DatasetError &e) {
        if (error) *error = e.message();
    }
    return false;
}

// Opens the datasets the overview templates read, in step order, then the project sheet, stopping
// at the first failure. m_preparedProject is -1 while the steps run and becomes prjID only after
// all succeed, so a half-done preparation is never taken as ready.
bool ChargeReports::prepareOverview(int prjID, int tag, int companyId, QString *error)
{
    const QString p = number(prjID);
    const QString w = QStringLiteral(" WHERE prjID=") + p;
    // Only ChargeAnalysisParty1 narrows Z_DEBIT_ANALYSIS to DEBITTO_ID=1. Every other tag uses the
    // plain condition, which for project 12 is " WHERE prjID=12".
    const QString analysisCondition = tag == ChargeAnalysisParty1
        ? QStringLiteral(" WHERE (prjID=") + p + QStringLiteral(") AND (DEBITTO_ID=1)")
        : w;
    struct Step {
        const char *dataset;
        QString statement;
    };
    // Z_PAYS sums negated payments into one value per project, so payments of 100 and 50 give
    // MYVALUE -150. The Company entry has no statement and only marks where openCompany runs.
    const Step steps[] = {
        {"LABOR_TOTALS", QStringLiteral("SELECT * FROM Z_LABOR_TOTALS ") + w},
        {"MY_COSTS", QStringLiteral("SELECT * FROM Z_MY_COSTS ") + w},
        {"MY_DEBIT", QStringLiteral("SELECT * FROM Z_PRJ_DEBIT ") + w},
        {"Z_DEBIT_ALL", QStringLiteral("SELECT * FROM Z_DEBIT_ALL ") + w},
        {"Z_PAYS", lines({QStringLiteral("SELECT projPAYS.prjID, Sum(-[payAMMOUNT]) AS MYVALUE "),
                          QStringLiteral("FROM projPAYS "), QStringLiteral("GROUP BY projPAYS.prjID "),
                          QStringLiteral("HAVING (((projPAYS.prjID)=") + p + QStringLiteral(")) ")})},
        {"Z_DEBIT_ADDON", QStringLiteral("SELECT * FROM Z_ADDON_DEBIT ") + w},
        {"Company", QString()},
        {"Prn_MaterialInvoices", lines({QStringLiteral("select *  from matINVOICES "),
                                        QStringLiteral("Where ((MatInvoices.minvPRICE <> 0)) AND  prjID=") + p})},
        {"PrnDebitMaterials", printedMaterialsStatement(prjID)},
        {"PrnDebitWorks", printedWorksStatement(prjID)},
        // Ordered by branch, so that a branch's works print as one group with one subtotal.
        {"Z_DEBIT_ANALYSIS", QStringLiteral("SELECT * FROM Z_DEBIT_ANALYSIS ") + analysisCondition
                                 + QStringLiteral(" ORDER BY CTGID")},
    };
    m_preparedProject = -1;
    for (const Step &s : steps) {
        const QString name = QString::fromLatin1(s.dataset);
        if (name == QLatin1String("Company")) {
            if (!openCompany(companyId, error))
                return false;
            continue;
        }
        Dataset *d = m_datasets.dataset(name);
        // A dataset name the module lacks is reported by name rather than skipped.
        if (!d) {
            if (error) *error = QStringLiteral("Το σύνολο δεδομένων «%1» δεν υπάρχει.").arg(name);
            return false;
        }
        if (!open(*d, s.statement, error))
            return false;
        // Of the overview datasets, only the printed works receive the settings' formats here.
        if (name == QLatin1String("PrnDebitWorks"))
            applyAmountFormats(*d);
    }
    if (!openProjectSheet(prjID, error))
        return false;
    m_preparedProject = prjID;
    return true;
}

// Opens the four card queries in CardNames order, formatting each one, then the company and the
// project sheet. The && stops at the first failure.
bool ChargeReports::prepareWorkCard(int prjID, int companyId, QString *error)
{
    const QString statements[] = {cardWorksStatement(prjID, false), cardWorksStatement(prjID, true),
                                  cardMaterialsStatement(prjID), cardStaffStatement(prjID)};
    for (size_t i = 0; i < m_cardQueries.size(); ++i) {
        if (!open(*m_cardQueries[i], statements[i], error))
            return false;
        applyAmountFormats(*m_cardQueries[i]);
    }
    return openCompany(companyId, error) && openProjectSheet(prjID, error);
}

// Returns false before preparing for an unknown tag or a prjID below 1. The pane is disabled
// before the template check and re-enabled only after a successful run, so any failure leaves it
// disabled.
bool ChargeReports::showOverview(int tag, int prjID, int companyId, ReportPreview *pane, QWidget *parent)
{
    const QString file = templateOf(tag);
    if (file.isEmpty() || prjID < 1)
        return false;
    if (pane)
        pane->setEnabled(false);
    if (!Report::templateExists(m_rpt.templatePath(file), parent))
        return false;
    // Remembered before preparing, so runOverviewAgain uses this choice even when the preparation
    // below fails.
    m_overviewTemplate = file;
    QString error;
    if (!prepareOverview(prjID, tag, companyId, &error)) {
        ReportUi::current().message(parent, QStringLiteral("Σφάλμα"), error);
        return false;
    }
    ReportRun run;
    run.templateFile = file;
    run.pane = pane;
    if (!m_rpt.runReport(m_overview, run, parent))
        return false;
    if (pane)
        pane->setEnabled(true);
    return true;
}

// Reruns the last chosen template in the given mode without building it before design. Only a
// positive prjID that differs from the prepared one triggers re-preparation; a prjID of 0 or below
// runs on whatever the datasets hold.
bool ChargeReports::runOverviewAgain(ReportMode mode, int prjID, int companyId, QWidget *parent)
{
    if (!Report::templateExists(m_rpt.templatePath(m_overviewTemplate), parent))
        return false;
    if (prjID > 0 && m_preparedProject != prjID) {
        QString error;
        // tagOf recovers the tag from the remembered file name, so the party-1 analysis condition
        // is kept when preparing again.
        if (!prepareOverview(prjID, tagOf(m_overviewTemplate), companyId, &error)) {
            ReportUi::current().message(parent, QStringLiteral("Σφάλμα"), error);
            return false;
        }
    }
    ReportRun run;
    run.templateFile = m_overviewTemplate;
    run.mode = mode;
    run.buildBeforeDesign = false;
    return m_rpt.runReport(m_overview, run, parent);
}

// Marks no project as prepared and gives the overview an empty template, so the next
// runOverviewAgain with a positive project prepares again.
void ChargeReports::forgetProject(ReportPreview *pane)
{
    m_preparedProject = -1;
    m_overview.setTemplate(ReportTemplate());
    if (pane) {
        pane->clear();
        pane->setEnabled(false);
    }
}

// The work card is prepared anew on every run, unlike the overview. A preview is titled
// WorkCardTitle, and every other mode uses the template's file name.
bool ChargeReports::runWorkCard(ReportMode mode, int prjID, int companyId, QWidget *parent)
{
    if (prjID < 1)
        return false;
    const QString path = m_rpt.templatePath(WorkCardTemplate);
    if (!Report::templateExists(path, parent))
        return false;
    QString error;
    if (!prepareWorkCard(prjID, companyId, &error)) {
        ReportUi::current().message(parent, QStringLiteral("Σφάλμα"), error);
        return false;
    }
    ReportRun run;
    run.templateFile = WorkCardTemplate;
    run.mode = mode;
    run.title = mode == ReportMode::Preview ? WorkCardTitle : WorkCardTemplate;
    return m_rpt.runReport(m_workCard, run, parent);
}

// Queries the engine behind fooDataSet for the project row. With no engine, no row or a DbError
// the answer is false, with a message in *error.
bool ChargeReports::projectExists(int prjID, QString *error) const
{
    Dataset *probe = m_datasets.fooDataSet();
    Engine *engine = probe ? probe->engine() : nullptr;
    if (!engine) {
        if (error) *error = QStringLiteral("Δεν υπάρχει σύνδεση με τη βάση δεδομένων.");
        return false;
    }
    try {
        const ResultSet rs = engine->query(QStringLiteral("SELECT prjID FROM dataPROJECTS WHERE prjID = ") + number(prjID));
        if (!rs.rows.isEmpty())
            return true;
        if (error) *error = QStringLiteral("Το έργο με αριθμό %1 δεν υπάρχει.").arg(prjID);
    } catch (const DbError &e) {
        if (error) *error = e.message();
    }
    return false;
}

// Builds a prepared report by name without showing it. An overview name prepares the overview
// datasets, the work card's name its queries, and the project sheet only the company and the
// sheet. The template is then loaded from disk, named and prepared, and the result is copied into
// *out.
bool ChargeReports::build(const QString &reportName, int prjID, int companyId, PreparedReport *out, QString *error)
{
    QString file = reportName.trimmed();
    if (!file.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive))
        file += QLatin1String(".fr3");
    const int tag = tagOf(file);
    const bool card = file.compare(WorkCardTemplate, Qt::CaseInsensitive) == 0;
    const bool sheet = file.compare(TRPT::ProjectSheetTemplate, Qt::CaseInsensitive) == 0;
    // A name that matches none of the three kinds is refused, with the available names from
    // reportNames.
    if (tag < 0 && !card && !sheet) {
        if (error)
            *error = QStringLiteral("Άγνωστη αναφορά «%1». Διαθέσιμες: %2.").arg(reportName, reportNames().join(QStringLiteral(", ")));
        return false;
    }
    const QString path = m_rpt.templatePath(tag >= 0 ? templateOf(tag) : card ? WorkCardTemplate : TRPT::ProjectSheetTemplate);
    // A missing template file is reported only through *error.
    if (!QFileInfo::exists(path)) {
        if (error) *error = Report::notFoundMessage(path);
        return false;
    }
    Report *report = &m_overview;
    bool prepared = false;
    if (tag >= 0) {
        prepared = prepareOverview(prjID, tag, companyId, error);
    } else if (card) {
        report = &m_workCard;
        prepared = prepareWorkCard(prjID, companyId, error);
    } else {
        report = &m_rpt.frxPrj();
        prepared = openCompany(companyId, error) && openProjectSheet(prjID, error);
    }
    if (!prepared)
        return false;
    if (!report->loadFromFile(path, nullptr)) {
        if (error) *error = QStringLiteral("Το πρότυπο «%1» είναι κατεστραμμένο.").arg(path);
        return false;
    }
    // The card is named WorkCardTitle; the others take the title TRPT gives their file name for a
    // preview.
    report->setName(card ? WorkCardTitle : TRPT::reportTitle(QFileInfo(path).fileName(), ReportMode::Preview));
    if (!report->prepare(error))
        return false;
    *out = report->prepared();
    return true;
}
