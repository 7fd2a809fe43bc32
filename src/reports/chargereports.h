#pragma once
// The charging reports of one project and its work card: which template each
// command loads, the datasets prepared for it and the report objects that
// hold them. The workspace's overview tab and the headless report tool both
// go through this one class, so a printed statement is the same wherever it
// comes from.
//
// Use from a window (the workspace):
//     ChargeReports reports(xdm, rpt);
//     // a menu item of the overview tab, tag 0..7:
//     reports.showOverview(tag, CurrentPrjID, companyId, pane, this);
//     // the pane's pop-up menu: print preview (or Design for the super-user):
//     reports.runOverviewAgain(ReportMode::Preview, CurrentPrjID, companyId, this);
//     // another project was opened:
//     reports.forgetProject(pane);
//     // the works tab: print or design the work card:
//     reports.runWorkCard(ReportMode::Preview, CurrentPrjID, companyId, this);
//
// Use without a window (tools, tests):
//     QString error;
//     PreparedReport pages;
//     if (!reports.build(QStringLiteral("DebitWorks"), prjID, companyId, &pages, &error)) ...
//
// A missing template shows the program's not-found message through ReportUi
// (the tool installs its own ReportUi that writes it out), a failing
// statement the database's message; the calls then return false.

#include "platform/report/report.h"
#include "reports/ufrmrpt.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Dataset;
class DirectQuery;
class ReportPreview;
class XdmDatasets;
class QWidget;

class ChargeReports {
public:
    // The overview reports by tag, in the order of the tab's menus.
    enum Tag {
        ProjectAnalysis = 0,       // "Overview.fr3"
        ProjectForCustomer = 1,    // "Overview4Customer.fr3"
        MaterialsCharge = 2,       // "DebitMaterials.fr3"
        MaterialsChargeGross = 3,  // "DebitMaterialsNoDiscount.fr3"
        WorksCharge = 4,           // "DebitWorks.fr3"
        WorksChargeGross = 5,      // "DebitWorksNoDiscount.fr3"
        ChargeAnalysis = 6,        // "DebitAnalysis.fr3"
        ChargeAnalysisParty1 = 7,  // "DebitAnalysisAppart.fr3": only what charge party 1 is charged
        TagCount = 8
    };

    static const QString WorkCardTemplate;       // "Deltio.fr3"
    static const QString WorkCardTitle;          // "Εργασίες προς εκτέλεση"

    // The template file of an overview tag; empty outside 0..7.
    static QString templateOf(int tag);
    // The tag of a template name with or without ".fr3" (case ignored); -1 for none.
    static int tagOf(const QString &name);
    // Every report the tool can build: the eight overview reports, the work card and the project sheet.
    static QStringList reportNames();

    ChargeReports(XdmDatasets &datasets, TRPT &rpt);
    ~ChargeReports();
    ChargeReports(const ChargeReports &) = delete;
    ChargeReports &operator=(const ChargeReports &) = delete;

    // Fills the report datasets for a project in their fixed order:
    // LABOR_TOTALS, MY_COSTS, MY_DEBIT, Z_DEBIT_ALL, Z_PAYS, Z_DEBIT_ADDON,
    // Company (companyId, the first company when it is 0 or less),
    // Prn_MaterialInvoices, PrnDebitMaterials, PrnDebitWorks,
    // Z_DEBIT_ANALYSIS (charge party 1 only for tag 7), then the project
    // sheet's vProject, from which every template prints the project's name.
    // A failing statement stops there with the database's message; the
    // datasets filled before it keep their rows.
    bool prepareOverview(int prjID, int tag, int companyId, QString *error);

    // The work card's lists for a project, whatever the workspace shows:
    // the project's works with their branch, unit and status, its pending
    // works, its materials and its staff hours, under the names the card's
    // template reads ("WcardDetail", "DelayWorks", "WcardMaterial",
    // "WcardStuff"), with the company and vProject.
    bool prepareWorkCard(int prjID, int companyId, QString *error);

    // The report objects: the overview report (the workspace's preview
    // pane) and the work card. Both read the report data module's names;
    // the card reads its own lists.
    Report &overviewReport() { return m_overview; }
    Report &workCardReport() { return m_workCard; }

    // A menu item of the overview tab: the template looked up (the
    // not-found message when missing), the datasets prepared for the
    // project, the template loaded and named after its file, the report
    // built and shown in the pane (or a preview window without one).
    bool showOverview(int tag, int prjID, int companyId, ReportPreview *pane, QWidget *parent = nullptr);

    // The pane's pop-up menu: the last chosen template ("DebitMaterials.fr3"
    // before any choice) in a preview window of its own, or in the designer.
    // The datasets are those of the last choice when they were prepared for
    // this project; otherwise they are prepared for it first, so a report
    // never prints one project's figures under another's name.
    bool runOverviewAgain(ReportMode mode, int prjID, int companyId, QWidget *parent = nullptr);
    QString currentOverviewTemplate() const { return m_overviewTemplate; }
    int preparedProject() const { return m_preparedProject; }

    // Another project was opened: the pane is emptied and the prepared
    // datasets count as belonging to no project.
    void forgetProject(ReportPreview *pane);

    // The work card of the works tab: preview ("Εργασίες προς εκτέλεση")
    // or design (open to every user; the designer opens once it builds).
    bool runWorkCard(ReportMode mode, int prjID, int companyId, QWidget *parent = nullptr);

    // Builds a report by name (see reportNames()) for a project without
    // showing anything: the same preparation as the window's commands.
    bool build(const QString &reportName, int prjID, int companyId, PreparedReport *out, QString *error);

    // The project exists in the database; a tool checks this before it prints.
    bool projectExists(int prjID, QString *error) const;

private:
    bool open(Dataset &dataset, const QString &statement, QString *error);
    bool openCompany(int companyId, QString *error);
    void applyAmountFormats(Dataset &dataset);
    bool openProjectSheet(int prjID, QString *error);

    XdmDatasets &m_datasets;
    TRPT &m_rpt;
    Report m_overview;
    Report m_workCard;
    QString m_overviewTemplate;
    int m_preparedProject = -1;
    std::vector<std::unique_ptr<DirectQuery>> m_cardQueries;
    std::vector<std::unique_ptr<ReportDataSource>> m_cardSources;
};
