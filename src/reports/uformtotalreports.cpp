/*
 * A summary window of tabbed totals: a help text, two pivot tables (cheque payments and staff
 * employment) and four read-only grids over project totals and project accounts. FormCreate binds
 * each tab to a dataset from the data or report module and builds the pivots and grids. Nothing is
 * read until the window is first shown; after that, each tab change opens that tab's dataset once
 * and then arranges its grid once its columns exist. The print button previews the pivot or grid
 * on screen, or the last one printed while the help tab is showing, and closing the window closes
 * the datasets.
 */
#include "reports/uformtotalreports.h"

#include "data/xdm.h"
#include "data/xdmcatalogue.h"
#include "framework/appcontext.h"
#include "framework/documenthost.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/db/engine.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/ini/profilefile.h"
#include "platform/pivot/pivotgrid.h"
#include "platform/report/tableprintout.h"
#include "platform/widgets/prompter.h"
#include "platform/widgets/rtfreader.h"
#include "platform/widgets/uifont.h"
#include "reports/ufrmrpt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace {

// Names of the data module's entries: the cheques one is fetched as a query, the staff one as a
// dataset; the pivots also look their catalogue fields up by these names.
const QString ChequesDataset = QStringLiteral("qryTotalCheques");
const QString StaffDataset = QStringLiteral("rStuffPP");

// One decimal with the thousands grouped. The totals were designed with
// both "0.,0" and "0,.0" meaning this; here it is written one way.
const QString FooterFormat = QStringLiteral("0,.0");

// The tab must be 0..6, the order in which the constructor adds the pages, since the array is
// indexed without a check.
QString tabCaption(int tab)
{
    static const char *const captions[] = {
        "Σχετικά", "Επιταγές", "Απασχόληση Προσωπικού", "Κόστος Υλικών", "Κόστος Προσωπικού",
        "Αποτέλεσμα Έργων", "Οικονομικά Εργων",
    };
    return QString::fromUtf8(captions[tab]);
}

// A pivot's arrangement before its data is read: every field of the
// dataset's catalogue entry, hidden unless placed, so that a saved layout
// can be read over it at once.
PivotLayout arrangement(const QString &datasetName, const QList<QPair<PivotArea, QStringList>> &areas)
{
    PivotLayout layout;
    if (const XdmCatalogue::DatasetDefinition *definition = XdmCatalogue::find(datasetName)) {
        for (const XdmCatalogue::CatalogueField &f : definition->fields) {
            PivotFieldLayout field;
            field.name = f.name;
            field.caption = f.label;
            // Each field's areaIndex is its position in the catalogue's list, so fields left
            // unplaced keep the catalogue's order.
            field.areaIndex = int(layout.fields.size());
            layout.fields << field;
        }
    }
    // Each named field is then moved to its area in the order listed, so the first name of a row
    // list becomes the outermost row.
    for (const auto &[area, names] : areas)
        for (const QString &name : names)
            layout.moveField(name, area);
    return layout;
}

// Shows the hourglass until it goes out of scope, also on an error.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

// Cheque payments only: projPAYS rows whose paywID is 2, with their cheque kind, bank, pay way and
// project. The LEFT JOINs keep a payment whose lookups are missing, with those columns null.
const QString TFormTotalReports::ChequesStatement = QStringLiteral(
    "SELECT TAB_checksCASH.chpDESCR, TAB_Banks.bankDESCR, TAB_payWays.paywDESCR,\r\n"
    " projPAYS.payAMMOUNT, projPAYS.payChkNO, projPAYS.payChkFROM,\r\n"
    " projPAYS.payChkTO, projPAYS.payChkDATE, projPAYS.payDATE,\r\n"
    " dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1 \r\n"
    "FROM (((projPAYS LEFT JOIN TAB_payWays ON TAB_payWays.paywID = projPAYS.paywID)"
    " LEFT JOIN TAB_checksCASH ON TAB_checksCASH.chpID = projPAYS.chpID)"
    " LEFT JOIN TAB_Banks ON TAB_Banks.bankID = projPAYS.bankID)"
    " LEFT JOIN dataPROJECTS ON dataPROJECTS.prjID = projPAYS.prjID\r\n"
    " WHERE (((projPAYS.paywID)=2))");

// Nz turns a null into 0 before any sum. For example, TraspH 1, WorkH 8, stufHCOST 10 and no
// labour pays give TworkH 9 and Wcost 90; OverH 2 at stufHCOSTov 15 gives OVcost 30; LBcost is
// then 120, the value the staff pivot totals.
const QString TFormTotalReports::StaffEmploymentStatement = QStringLiteral(
    "SELECT wstuffDETAIL.wDATE, TAB_StufSPECS.STUFspecDESCR,  \r\n"
    "dataSTUFF.stufNAME, Nz(wstuffDETAIL.stfwTRANSP, 0) AS TraspH, \r\n"
    "Nz(wstuffDETAIL.stfwHOURS, 0) AS WorkH, [TraspH]+[WorkH] AS TworkH, \r\n"
    "Nz(wstuffDETAIL.stfwHOURSov, 0) AS OverH, dataSTUFF.stufHCOST, \r\n"
    "dataSTUFF.stufHCOSTov,  [TworkH]*Nz([stufHCOST], 0)+(Nz([stfLaborPays], 0)*Nz([stufDayCost], 0)) AS Wcost, \r\n"
    "[OverH]*Nz([stufHCOSTov], 0) AS OVcost, [Wcost]+[OVcost] AS LBcost, \r\n"
    " dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1, \r\n"
    "TAB_prjSTATUS.pstatDESCR, wstuffDETAIL.stfLaborPays \r\n"
    ", (Nz([stfLaborPays], 0)*Nz([stufDailyPay], 0))+(Nz([stfwHOURS], 0)*Nz([stufHourlyPay], 0)) AS NormalPay \r\n"
    ", Nz([stfwHOURSov], 0)*Nz([stufOverHourPay], 0) AS OverPay \r\n"
    "FROM (((wstuffDETAIL LEFT JOIN dataSTUFF ON dataSTUFF.stufID = wstuffDETAIL.stufID) \r\n"
    "LEFT JOIN dataPROJECTS ON dataPROJECTS.prjID = wstuffDETAIL.PRJID) \r\n"
    "LEFT JOIN TAB_StufSPECS ON TAB_StufSPECS.STUFspecID = dataSTUFF.STUFspecID) \r\n"
    "LEFT JOIN TAB_prjSTATUS ON TAB_prjSTATUS.pstaID = dataPROJECTS.pstaID ");

// Both totals read stored queries whole; the first one feeds the materials, staff cost and result
// tabs through one shared dataset.
const QString TFormTotalReports::ProjectTotalStatement = QStringLiteral("SELECT * FROM P5_ProjectTOTAL");
const QString TFormTotalReports::ProjectAccountStatement = QStringLiteral("SELECT * FROM PP5_prjACCOUNT");
// The help text's file name is read from this section and key of the settings file, falling back
// to DefaultHelpFile.
const QString TFormTotalReports::HelpFileSection = QStringLiteral("Etc");
const QString TFormTotalReports::HelpFileKey = QStringLiteral("PivotAboutFile");
const QString TFormTotalReports::DefaultHelpFile = QStringLiteral("AboutTotals.rtf");

// What a grid tab shows: its level, the columns in order, and the footer
// summaries (a sum unless said otherwise) with their formats.
struct TFormTotalReports::GridSetup {
    // One footer summary: the column it sums or counts and the display format of the result.
    struct Footer {
        QString field;
        SummaryKind kind;
        QString format;
    };
    QString levelName;
    QString levelCaption;
    QStringList columns;
    QList<Footer> footers;
    // Also turns on group footers and group summaries; only the accounts tab sets it.
    bool groupByBox = false;
};

// The setups are function statics, built on the first call and shared by every window. Any tab
// other than the materials, staff cost and result tabs gets the accounts setup, so callers pass
// only grid tabs.
const TFormTotalReports::GridSetup &TFormTotalReports::gridSetup(Tab tab)
{
    // Makes one Sum footer per field, all with the same format (FooterFormat unless another is
    // given).
    const auto sums = [](const QStringList &fields, const QString &format = FooterFormat) {
        QList<GridSetup::Footer> footers;
        for (const QString &f : fields)
            footers.append({f, SummaryKind::Sum, format});
        return footers;
    };
    // ProjectCost is summed with an empty format, unlike the other two sums of this tab.
    static const GridSetup materials{
        QStringLiteral("TotalMaterialsLevel"), QStringLiteral("Υλικών"),
        {"prjDESCR1", "MatCost", "ProjectCost", "MatCostPcnt", "prjCHARGE", "MatChargePcnt"},
        sums({"MatCost", "prjCHARGE"}) + sums({"ProjectCost"}, QString())};
    static const GridSetup staff{
        QStringLiteral("TotalStuffLevel"), QStringLiteral("Αμοιβών"),
        {"prjDESCR1", "stuffCOST", "ProjectCost", "stuffCostPcnt", "prjCHARGE", "stuffChargePcnt"},
        sums({"stuffCOST", "prjCHARGE", "ProjectCost"})};
    static const GridSetup result{
        QStringLiteral("TotalResultLevel"), QStringLiteral("Αποτέλεσμα"),
        {"prjDESCR1", "MatCost", "stuffCOST", "expCOST", "ProjectCost", "MatCharge", "worksCHARGE", "BUJETCHARGE",
         "prjCHARGE", "GrossProfit", "GrossProfitPcnt"},
        sums({"MatCost", "stuffCOST", "expCOST", "MatCharge", "worksCHARGE", "BUJETCHARGE", "prjCHARGE",
              "GrossProfit"})};
    // The accounts tab counts its project and client columns instead of summing them, sums the
    // money columns and shows the group-by box.
    static const GridSetup accounts{
        QStringLiteral("TotalAccountsLevel"), QStringLiteral("Οικονομικά έργων"),
        {"prjDESCR1", "CLIENTNAME", "TOTALammount", "TOTALvat", "TOTALtax", "TOTALredc", "TOTALinvADD",
         "TOTALprjCHARGE", "TOTtoPAY", "cashTOT", "CHKpTOT", "CHKoTOT", "PAYED", "REST"},
        QList<GridSetup::Footer>{{"prjDESCR1", SummaryKind::Count, FooterFormat},
                                 {"CLIENTNAME", SummaryKind::Count, FooterFormat}}
            + sums({"TOTALammount", "TOTALvat", "TOTALtax", "TOTALredc", "TOTALinvADD", "TOTALprjCHARGE", "TOTtoPAY",
                    "cashTOT", "CHKpTOT", "CHKoTOT", "PAYED", "REST"}),
        true};
    switch (tab) {
    case MaterialsTab: return materials;
    case StaffCostTab: return staff;
    case ResultTab: return result;
    default: return accounts;
    }
}

// Only builds the widgets: one page per tab in tab order, so a page index and a Tab value are the
// same number. Datasets are bound later, in FormCreate.
TFormTotalReports::TFormTotalReports(DocumentHost &host, QWidget *parent)
    : TFormDefaultChild(host, QStringLiteral("Συγκεντρωτικές Καταστάσεις"), parent), m_pages(new QTabWidget(this))
{
    m_pages->setObjectName(QStringLiteral("Pg"));
    contentLayout()->addWidget(m_pages);

    BarButtonPrintPreview = new QAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                        QStringLiteral("Προεπισκόπιση εκτύπωσης"), this);
    BarButtonPrintPreview->setObjectName(QStringLiteral("BarButtonPrintPreview"));
    actionsBar()->addAction(BarButtonPrintPreview);
    connect(BarButtonPrintPreview, &QAction::triggered, this, &TFormTotalReports::BarButtonPrintPreviewClick);

    m_about = new QTextEdit;
    m_about->setObjectName(QStringLiteral("AboutText"));
    m_about->setReadOnly(true);
    m_about->setFont(uiFont(QStringLiteral("Tahoma"), 10));
    m_pages->addTab(m_about, tabCaption(AboutTab));

    m_chequesPivot = new PivotGrid;
    m_chequesPivot->setName(QStringLiteral("TotalPivot_Checks"));
    m_pages->addTab(m_chequesPivot, tabCaption(ChequesTab));
    m_staffPivot = new PivotGrid;
    m_staffPivot->setName(QStringLiteral("TotalPivot_StuffPP"));
    m_pages->addTab(m_staffPivot, tabCaption(StaffTab));
    // One DataGrid for each of the four grid tabs, stored at its tab's index in m_grids.
    for (int tab = MaterialsTab; tab <= AccountsTab; ++tab) {
        m_grids[tab] = new DataGrid;
        m_pages->addTab(m_grids[tab], tabCaption(tab));
    }
    // Connected after the pages are added; PgChange ignores every call until FormShow has run.
    connect(m_pages, &QTabWidget::currentChanged, this, &TFormTotalReports::PgChange);
}

TFormTotalReports::~TFormTotalReports() = default;

// Null for the help and pivot tabs.
DataGrid *TFormTotalReports::grid(Tab tab) const { return isGridTab(tab) ? m_grids[tab] : nullptr; }

// Null for an index outside the tabs; the three project-total tabs return the same dataset.
Dataset *TFormTotalReports::dataset(Tab tab) const { return tab >= 0 && tab < TabCount ? m_datasets[tab] : nullptr; }

// The grid of the page on screen, or null when that page is the help text or a pivot.
DataGrid *TFormTotalReports::GetMainGrid() { return grid(Tab(m_pages->currentIndex())); }

PivotGrid *TFormTotalReports::GetMainPivot()
{
    switch (m_pages->currentIndex()) {
    case ChequesTab: return m_chequesPivot;
    case StaffTab: return m_staffPivot;
    default: return nullptr;
    }
}

void TFormTotalReports::FormCreate()
{
    // The window only reads and prints, so the post, cancel and insert buttons are hidden.
    Post->setVisible(false);
    Cancel->setVisible(false);
    BtnInsertNew->setVisible(false);
    actionsBar()->setVisible(true);

    const AppContext &context = host().context();
    QString file = ProfileFile(context.SettingsPath).readString(HelpFileSection, HelpFileKey, DefaultHelpFile);
    // A key present but empty also falls back to the default help file.
    if (file.isEmpty())
        file = DefaultHelpFile;
    m_helpPath = context.ProgramFolder + QStringLiteral("/Help/") + file;

    m_chequesPivot->setPivotStyle(PivotStyle::classic());
    m_staffPivot->setPivotStyle(PivotStyle::classic());
    attachPivotPopup(m_chequesPivot);
    attachPivotPopup(m_staffPivot);

    TXDM *dataModule = host().dataModule();
    TRPT *reports = host().reportModule();
    // Without both modules there is nothing to bind, so creation stops with an error instead of
    // leaving null datasets.
    if (!dataModule || !reports)
        throw DatasetError(QStringLiteral("Δεν υπάρχει σύνδεση με τη βάση δεδομένων."));
    m_datasets[ChequesTab] = dataModule->datasets().query(ChequesDataset);
    m_datasets[StaffTab] = dataModule->datasets().dataset(StaffDataset);
    // The three tabs share ProjectTotal_(), so opening it once fills all three grids.
    m_datasets[MaterialsTab] = m_datasets[StaffCostTab] = m_datasets[ResultTab] = &reports->ProjectTotal_();
    m_datasets[AccountsTab] = &reports->ProjectAccount_();
    buildPivots();
    for (int tab = MaterialsTab; tab <= AccountsTab; ++tab)
        buildGrid(Tab(tab));
}

void TFormTotalReports::buildPivots()
{
    m_chequesPivot->table()->setLayout(arrangement(
        ChequesDataset,
        {{PivotArea::Row, {"prjDESCR1", "bankDESCR", "chpDESCR"}},
         {PivotArea::Column, {"MyMonth"}},
         {PivotArea::Data, {"payAMMOUNT"}},
         {PivotArea::Filter,
          {"paywDESCR", "payChkNO", "payChkFROM", "payChkTO", "payChkDATE", "payDATE", "MyWeekNumber", "MyYear",
           "prjCODE"}}}));
    m_chequesPivot->setModel(DatasetModel::of(m_datasets[ChequesTab]));

    m_staffPivot->table()->setLayout(arrangement(
        StaffDataset,
        {{PivotArea::Row, {"pstatDESCR", "prjDESCR1"}},
         {PivotArea::Column, {"STUFspecDESCR"}},
         {PivotArea::Data, {"LBcost"}},
         {PivotArea::Filter,
          {"wDATE", "stufNAME", "TraspH", "WorkH", "OverH", "Wcost", "OVcost", "prjCODE", "MyWeekNumber", "TworkH",
           "MyMonth", "stfLaborPays", "NormalPay", "OverPay", "TotalStuffPay"}}}));
    m_staffPivot->setModel(DatasetModel::of(m_datasets[StaffTab]));
}

void TFormTotalReports::buildGrid(Tab tab)
{
    const GridSetup &setup = gridSetup(tab);
    GridTableView *view = m_grids[tab]->addLevel(setup.levelName, setup.levelCaption, DatasetModel::of(m_datasets[tab]));
    view->setReadOnly(true);
    view->setDeletingAllowed(false);
    view->setGroupByBoxVisible(setup.groupByBox);
    view->setFooterVisible(true);
    view->setGroupFootersVisible(setup.groupByBox);
    attachGridPopup(m_grids[tab]);
    configureGrid(tab);   // at once when another window had the data open
}

void TFormTotalReports::configureGrid(Tab tab)
{
    // Returns until the grid exists, has columns (its dataset is open) and has not been arranged
    // yet, so the arrangement runs once per tab.
    GridTableView *view = m_grids[tab] ? m_grids[tab]->level(0) : nullptr;
    if (!view || m_gridConfigured[tab] || view->columnCount() == 0)
        return;
    // Set before the arrangement, so a repeated call from PgChange returns at once.
    m_gridConfigured[tab] = true;
    const GridSetup &setup = gridSetup(tab);

    // A column is visible only if its name, ignoring case, is in the setup's list.
    for (int c = 0; c < view->columnCount(); ++c)
        view->setColumnVisible(c, setup.columns.contains(view->column(c).name, Qt::CaseInsensitive));
    // Listed columns come first in list order, then the rest in dataset order: columns [ID,
    // prjDESCR1, MatCost] with list [prjDESCR1, MatCost] give order [1, 2, 0].
    QList<int> order;
    for (const QString &name : setup.columns)
        if (view->columnIndex(name) >= 0)
            order << view->columnIndex(name);
    for (int c = 0; c < view->columnCount(); ++c)
        if (!order.contains(c))
            order << c;
    view->setColumnOrder(order);
    if (tab == StaffCostTab)
        view->configureColumn(QStringLiteral("clientID"), [](GridColumn &c) { c.offeredInChooser = false; });
    // Footers are matched to columns by field name; with the group-by box on, the same summary is
    // also shown in each group's footer.
    for (const GridSetup::Footer &footer : setup.footers) {
        const int c = view->columnIndex(footer.field);
        view->setFooterSummary(c, {footer.kind, footer.format});
        if (setup.groupByBox)
            view->setGroupSummary(c, {footer.kind, footer.format});
    }
    // Fitted first, so a saved grid layout restored next overrides the fitted widths.
    view->bestFitAll();
    RestoreGridLayout(m_grids[tab]);
}

void TFormTotalReports::showEvent(QShowEvent *event)
{
    TFormDefaultChild::showEvent(event);
    // Only the first show runs FormShow; later shows, such as after restoring the window, leave
    // the data as it is.
    if (!m_shown)
        FormShow();
}

void TFormTotalReports::FormShow()
{
    // Set first, so the PgChange below, and every later one, is no longer ignored.
    m_shown = true;
    RestorePivotLayout(m_chequesPivot);
    RestorePivotLayout(m_staffPivot);
    // Loads the page on screen, since tab changes before this point were ignored.
    PgChange(m_pages->currentIndex());
}

// Opens a dataset with its statement unless it is already open, which returns true without setting
// the statement again. A DbError, DatasetError or std::exception is shown as a critical message
// and gives false; any other exception passes on.
bool TFormTotalReports::openOnce(Dataset *dataset, const QString &statement)
{
    if (!dataset)
        return false;
    if (dataset->isOpen())
        return true;
    QString message;
    try {
        // Scoped inside the try, so the hourglass is gone before the error message appears.
        WaitCursor wait;
        dataset->setStatement(statement);
        dataset->open();
        return true;
    } catch (const DbError &error) {
        message = error.message();
    } catch (const DatasetError &error) {
        message = error.message();
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    Prompter::current().message(host().hostWidget(), Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), message);
    return false;
}

void TFormTotalReports::PgChange(int index)
{
    // Ignores the tab changes made while the pages are added and before the first show.
    if (!m_shown)
        return;
    switch (index) {
    case AboutTab:
        loadHelpText();
        break;
    case ChequesTab:
        openOnce(m_datasets[ChequesTab], ChequesStatement);
        break;
    case StaffTab:
        openOnce(m_datasets[StaffTab], StaffEmploymentStatement);
        break;
    case MaterialsTab:
    case StaffCostTab:
    case ResultTab:
        // Any of the three tabs opens the shared dataset, so all three grids are arranged
        // together; a grid already arranged returns at once.
        if (openOnce(m_datasets[index], ProjectTotalStatement)) {
            configureGrid(MaterialsTab);
            configureGrid(StaffCostTab);
            configureGrid(ResultTab);
        }
        break;
    case AccountsTab:
        if (openOnce(m_datasets[AccountsTab], ProjectAccountStatement)) {
            configureGrid(AccountsTab);
            // Opens every group of the grouped accounts grid each time this tab is shown with its
            // data open.
            m_grids[AccountsTab]->expandAll();
        }
        break;
    default:
        break;
    }
}

void TFormTotalReports::loadHelpText()
{
    // A missing or unreadable text leaves the tab empty, without a message.
    m_about->clear();
    // The help text is read again on each visit to the tab, so a changed file shows without
    // reopening the window.
    if (QFileInfo(m_helpPath).isFile())
        RtfReader::readFile(m_helpPath, *m_about->document());
}

// Picks what the print button prints and its titles: the pivot of a pivot tab, under its own
// document name, or the grid of a grid tab. On the help tab it picks the last tab printed, while
// the title names the tab on screen.
TFormTotalReports::PrintChoice TFormTotalReports::printChoice() const
{
    const int shown = m_pages->currentIndex();
    const int printed = shown == AboutTab ? m_lastPrinted : shown;
    PrintChoice choice;
    choice.title = QStringLiteral("Συγκεντρωτική : ") + tabCaption(shown);
    choice.documentName = choice.title;
    if (printed == ChequesTab) {
        choice.pivot = m_chequesPivot;
        choice.documentName = QStringLiteral("Επιταγές");
    } else if (printed == StaffTab) {
        choice.pivot = m_staffPivot;
        choice.documentName = QStringLiteral("Απασχόληση προσωπικού");
    } else {
        choice.grid = m_grids[printed];
    }
    return choice;
}

void TFormTotalReports::BarButtonPrintPreviewClick()
{
    // The choice is made before m_lastPrinted is updated; printing from the help tab does not
    // change it.
    const PrintChoice choice = printChoice();
    if (m_pages->currentIndex() != AboutTab)
        m_lastPrinted = m_pages->currentIndex();
    if (choice.pivot)
        choice.pivot->printPreview(choice.title, choice.documentName);
    else if (choice.grid)
        TablePrintout::preview(choice.grid->exportTable(), choice.title, choice.title, host().hostWidget());
}

void TFormTotalReports::FormClose(QCloseEvent *event)
{
    TFormDefaultChild::FormClose(event);
    // MaterialsTab stands for the dataset the three total tabs share, so that dataset is closed
    // once; a slot never bound is skipped.
    for (Dataset *dataset : {m_datasets[ChequesTab], m_datasets[StaffTab], m_datasets[MaterialsTab],
                             m_datasets[AccountsTab]}) {
        if (dataset)
            dataset->close();
    }
}
