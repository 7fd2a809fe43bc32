/*
 * Runs the project workspace window: a tree of the chosen project's structure beside a tab set of
 * an overview pane and six grids of entry lists. Choosing a project settles pending edits of the
 * previous one, loads the structure and shows the tabs; each tab switch loads that tab's lists for
 * the current project and branch. m_given records the statement this window last loaded each list
 * with, and holdsOwnRows compares it with the list's current statement. Saves, cancels and
 * questions therefore touch only lists that still hold this project's rows. Closing asks about
 * pending changes and closes what this window still owns.
 */
#include "workspace/uformmanagement.h"

#include "data/xdm.h"
#include "data/xdmdatasets.h"
#include "framework/appcontext.h"
#include "framework/documenthost.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"
#include "platform/widgets/datasettreeview.h"
#include "ledgers/uformprojectpaysedit.h"
#include "projects/selectiondialogs.h"
#include "workspace/overviewreportpane.h"
#include "workspace/overviewreports.h"
#include "workspace/workspacegrids.h"
#include "workspace/workspacestatements.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QScrollBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

namespace S = WorkspaceStatements;

const QString TFormManagement::NoProjectHeader =
    QStringLiteral("Για το έργο ? Επιλέξτε το έργο από την επιλογή στο μενού");

// The lists asked about before their rows are dropped, in the order asked.
// The pending works are asked about too: their edits are as much the user's
// work as those of the other lists.
const TFormManagement::Question TFormManagement::EntryQuestions[] = {
    {"WcardDetail", "Να καταχωρίσω τις αλλαγές που εκκρεμούν στις Εργασίες Δελτίων έργου ? !!! "},
    {"DebitDetail", "Να καταχωρίσω τις αλλαγές που εκκρεμούν στην Χρέωση εργασιών έργου ? !!! "},
    {"DelayWorks", "Να καταχωρίσω τις αλλαγές που εκκρεμούν στις Εργασίες σε εκκρεμότητα ? !!! "},
    {"MatInvoices", "Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Τιμολόγια υλικών έργου ? !!! "},
    {"WcardMaterial", "Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Μεμονωμένα Υλικά Δελτίου έργου ? !!! "},
};
// PgChange picks these by index: 0 expenses, 1 invoices, 2 staff, 3 payments, so the order here
// must stay.
const TFormManagement::Question TFormManagement::ProjectQuestions[] = {
    {"ProjectExpens", "Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Γενικά έξοδα έργων ? !!! "},
    {"ProjectINVOICES", "Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Τιμολόγια έργου ? !!! "},
    {"WcardStuff", "Να καταχωρίσω τις αλλαγές που εκκρεμούν στους Τεχνικούς του έργου ? !!! "},
    {"ProjectPays", "Να καταχωρίσω τις αλλαγές που εκκρεμούν στον πίνακα Πληρωμών ? !!! "},
};

namespace {
const QString Confirmation = QStringLiteral(" Επιβεβαίωση");
// The column whose button moves an entry to another branch; clicked fields are matched to it
// without regard to case.
const QString StructureColumn = QStringLiteral("CtgDescr");

// The material entries' model as the grid sees it: the dataset's own model,
// telling the window which cell the user changed (the choice of a material
// fills the entry from the catalogue).
class EditReportingModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Called after a successful edit with the proxy's row and column, which are the source's since
    // the proxy is an identity one.
    std::function<void(int row, int column)> edited;

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // A refused value is not reported to the window.
        if (!QIdentityProxyModel::setData(index, value, role))
            return false;
        if (role == Qt::EditRole && edited)
            edited(index.row(), index.column());
        return true;
    }
};

QString trimmed(const QVariant &value) { return value.toString().trimmed(); }
} // namespace

TFormManagement::TFormManagement(DocumentHost &host) : TMasterDataWindow(host, QStringLiteral("Διαχείριση Εργου"))
{
    setObjectName(QStringLiteral("TFormManagement"));
    buildLayout();
}

void TFormManagement::buildLayout()
{
    // Main toolbar: save, cancel, the project's choice; its new-record button
    // is the work toolbar's here.
    connect(Post, &QAction::triggered, this, &TFormManagement::ActionPostExecute);
    // The inherited insert button is hidden; the work toolbar's insert action and the Insert key
    // take its place.
    connect(Cancel, &QAction::triggered, this, &TFormManagement::CancelClick);
    connect(BtnInsertNew, &QAction::triggered, this, &TFormManagement::ActionInsertExecute);
    BtnInsertNew->setVisible(false);
    SelectProjectButton = new QAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Επιλογή έργου"), this);
    SelectProjectButton->setObjectName(QStringLiteral("SelectProjectButton"));
    actionsBar()->addSeparator();
    actionsBar()->addAction(SelectProjectButton);
    connect(SelectProjectButton, &QAction::triggered, this, &TFormManagement::SelectProjectButtonClick);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter"));
    Ctg_DBTree = new DatasetTreeView;
    Ctg_DBTree->setObjectName(QStringLiteral("Ctg_DBTree"));
    Ctg_DBTree->setHeaderHidden(true);
    connect(Ctg_DBTree, &QTreeView::clicked, this, &TFormManagement::Ctg_DBTreeClick);
    m_splitter->addWidget(Ctg_DBTree);

    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);
    ProjectHeader = new QLabel(NoProjectHeader);
    ProjectHeader->setObjectName(QStringLiteral("ProjectHeader"));
    ProjectHeader->setAlignment(Qt::AlignCenter);
    ProjectHeader->setWordWrap(true);
    QFont headerFont = ProjectHeader->font();
    headerFont.setBold(true);
    // The bold header is 15% larger than the label's font: 10 pt becomes 11.5 pt.
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.15);
    ProjectHeader->setFont(headerFont);
    ProjectHeader->setMargin(4);
    rightLayout->addWidget(ProjectHeader);

    Deltio_Toolbar = new QToolBar(QStringLiteral("Δελτίο"));
    Deltio_Toolbar->setObjectName(QStringLiteral("Deltio_Toolbar"));
    Deltio_Toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ActionInsert = Deltio_Toolbar->addAction(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Νέα εγγραφή"));
    ActionInsert->setObjectName(QStringLiteral("ActionInsert"));
    ActionInsert->setToolTip(QStringLiteral("Νέα εγγραφή (Insert)"));
    ActionPost = Deltio_Toolbar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Αποθήκευση"));
    ActionPost->setObjectName(QStringLiteral("ActionPost"));
    ActionPost->setToolTip(QStringLiteral("Αποθήκευση (F10)"));
    Deltio_Toolbar->addSeparator();
    CheckBox_ForAll = new QCheckBox(QStringLiteral("Για όλη την δομή"));
    CheckBox_ForAll->setObjectName(QStringLiteral("CheckBox_ForAll"));
    Deltio_Toolbar->addWidget(CheckBox_ForAll);
    CheckBox_ShowStructure = new QCheckBox(QStringLiteral("Στήλη Δομής ?"));
    CheckBox_ShowStructure->setObjectName(QStringLiteral("CheckBox_ShowStructure"));
    CheckBox_ShowStructure->setToolTip(QStringLiteral("Να εμφανίζεται η στήλη της δομής ?"));
    Deltio_Toolbar->addWidget(CheckBox_ShowStructure);
    Deltio_Toolbar->addSeparator();
    PrintWorkCard = Deltio_Toolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                              QStringLiteral("Εκτύπωση δελτίου έργου"));
    PrintWorkCard->setObjectName(QStringLiteral("PrintWorkCard"));
    rightLayout->addWidget(Deltio_Toolbar);
    connect(ActionInsert, &QAction::triggered, this, &TFormManagement::ActionInsertExecute);
    connect(ActionPost, &QAction::triggered, this, &TFormManagement::ActionPostExecute);
    connect(PrintWorkCard, &QAction::triggered, this, &TFormManagement::PrintWorkCardClick);
    connect(CheckBox_ForAll, &QCheckBox::clicked, this, &TFormManagement::CheckBox_ForAllClick);
    connect(CheckBox_ShowStructure, &QCheckBox::clicked, this, &TFormManagement::CheckBox_ShowStructureClick);

    // The keys work even while the buttons are disabled; the commands
    // themselves do nothing without an open project.
    const auto key = [this](const char *name, QKeySequence sequence, void (TFormManagement::*handler)()) {
        // Each key gets its own invisible action added to the window.
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(sequence);
        // The key works only while focus is inside this window, so another window's Insert or F10
        // is not taken.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    key("InsertKey", QKeySequence(Qt::Key_Insert), &TFormManagement::ActionInsertExecute);
    key("PostKey", QKeySequence(Qt::Key_F10), &TFormManagement::ActionPostExecute);

    Pg = new QTabWidget;
    Pg->setObjectName(QStringLiteral("Pg"));
    m_overview = new OverviewReportPane;
    Pg->addTab(m_overview, QStringLiteral("Επισκόπηση"));
    // Latin E and Y at the start, as the firm has always had them.
    const char *const captions[] = {"Eργασίες", "Yλικά", "Προσωπικό", "Γεν. Έξοδα", "Τιμολόγια", "Πληρωμές"};
    // The overview was added first, so a grid's tab index equals its Tab value; captions start at
    // Works, hence tab - 1.
    for (int tab = Works; tab <= Payments; ++tab) {
        m_grids[tab] = new DataGrid;
        m_grids[tab]->setObjectName(QString::fromUtf8(captions[tab - 1]));
        Pg->addTab(m_grids[tab], QString::fromUtf8(captions[tab - 1]));
    }
    // m_changingTab is set around tab changes made in code, which then do not reload lists.
    connect(Pg, &QTabWidget::currentChanged, this, [this] {
        if (!m_changingTab)
            PgChange();
    });
    rightLayout->addWidget(Pg, 1);
    m_splitter->addWidget(right);
    // The tree and the right side share width 1 to 5, starting at 160 and 840 pixels.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 5);
    m_splitter->setSizes({160, 840});
    contentLayout()->addWidget(m_splitter);
}

DataGrid *TFormManagement::grid(Tab tab) const { return tab == Overview ? nullptr : m_grids[tab]; }

DataGrid *TFormManagement::GetMainGrid()
{
    // Without a tab widget the overview is taken as current; the overview has no grid.
    const int tab = Pg ? Pg->currentIndex() : Overview;
    return tab > Overview && tab <= Payments ? m_grids[tab] : nullptr;
}

CachedDataset *TFormManagement::list(const QString &name) const { return cachedDataset(name); }

void TFormManagement::FormCreate()
{
    // The tree reads branch id, parent id and description from the structure list.
    Ctg_DBTree->bind(list(QStringLiteral("SelProjectCtg")), QStringLiteral("CTGID"), QStringLiteral("CTGIDROOT"),
                     QStringLiteral("CTGDESCR"));
    Ctg_DBTree->setReadOnly(true);
    Ctg_DBTree->setDeleteEnabled(false);
    buildGrids();
    // The object is parented to this window and found again by findChild in ProjectChosen and
    // PrintWorkCardClick.
    new OverviewReports(*this);
    // The window starts with no project: every command, the tree and the pane are off and the tabs
    // hidden until a project is chosen.
    CurrentPrjID = -1;
    Deltio_Toolbar->setEnabled(false);
    m_overview->setEnabled(false);
    Ctg_DBTree->setEnabled(false);
    EnableEntryCommands(false);
    m_changingTab = true;
    Pg->setCurrentIndex(Overview);
    m_changingTab = false;
    Pg->hide();
    // Only activation of this window's own subwindow restores its layouts.
    if (QMdiArea *area = host().documentArea()) {
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
            if (window && window == subWindow())
                FormActivate();
        });
    }
}

GridTableView *TFormManagement::addLevel(DataGrid *grid, const WorkspaceGrids::Level &level)
{
    CachedDataset *dataset = list(level.dataset);
    QAbstractItemModel *model = DatasetModel::of(dataset);
    // Only the material entries get the proxy, so a change of material can fill the entry.
    if (level.dataset == QLatin1String("WcardMaterial")) {
        auto *watcher = new EditReportingModel(this);
        watcher->setSourceModel(model);
        watcher->edited = [this, dataset](int, int column) {
            // Edits of other columns are ignored; matID is looked up each time, as the list's
            // fields can change between opens.
            if (column == dataset->fieldIndex(QStringLiteral("matID")))
                PmMinv_Grid_WcardMaterialmatIDPropertiesEditValueChanged();
        };
        // The grid tells refused values only for the dataset's own model.
        connect(DatasetModel::of(dataset), &DatasetModel::editRejected, this,
                [this](const QString &message) { Prompter::warn(this, QString(), message); });
        model = watcher;
    }
    GridTableView *view = grid->addLevel(level.name, level.caption, model);
    // m_levels maps each list to every view that shows it; fitColumns walks these views.
    m_levels.insert(dataset, view);
    view->setReadOnly(level.readOnly);
    view->setDeletingAllowed(level.deletable);
    view->setFooterVisible(!level.footers.isEmpty());
    if (level.structureColumn) {
        connect(view, &GridTableView::buttonClicked, this, [this, view](const QString &field, int row) {
            if (field.compare(StructureColumn, Qt::CaseInsensitive) == 0)
                StructureButtonClick(view, row);
        });
    }
    // A closed list has no columns: the level's columns are set up each
    // time its list opens, then the saved layout of the level applies.
    const auto setUp = [this, grid, view, level] {
        // When the list closes, the view loses its columns and both marks are dropped, so the next
        // open configures and fits it again.
        if (view->columnCount() == 0) {
            m_configured.remove(view);   // the header forgets its sections with the columns
            m_fitted.remove(view);
            return;
        }
        // Columns are configured once per open of the list.
        if (m_configured.contains(view))
            return;
        m_configured.insert(view);
        configureColumns(view, level);
        // Only the active level's layout is restored here; the other levels of Works and Materials
        // are restored when they become active.
        if (grid->activeView() == view)
            RestoreGridLayout(grid);
        if (level.structureColumn)
            applyStructureColumn();
    };
    connect(view, &GridTableView::columnsChanged, this, setUp);
    // Run once now for a list that is already open.
    setUp();
    // Typing edits in place; no grid adds rows of its own.
    view->treeView()->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                      | QAbstractItemView::SelectedClicked);
    // Moving through the view moves the list's current row.
    view->bindNavigation(new DatasetNavigation(dataset, view));
    return view;
}

void TFormManagement::configureColumns(GridTableView *view, const WorkspaceGrids::Level &level)
{
    // Only the level's listed columns stay visible.
    showColumns(view, level.visible);
    for (const WorkspaceGrids::Footer &footer : level.footers)
        view->setFooterSummary(view->columnIndex(footer.field), {footer.kind, level.footerFormat});
    const XdmDatasets &sets = datasets();
    for (const WorkspaceGrids::Lookup &lookup : WorkspaceGrids::lookups()) {
        // A lookup applies only to a level that has its field.
        if (view->columnIndex(lookup.field) < 0)
            continue;
        setLookupColumn(view, lookup.field, sets.dataset(lookup.dataset), lookup.keyField, lookup.displayField);
        view->configureColumn(lookup.field, [&lookup](GridColumn &c) {
            c.lookup.listFields = lookup.listFields;
            c.lookup.immediatePost = lookup.appliedAtOnce;
        });
    }
    if (level.structureColumn)
        view->setButtonColumn(StructureColumn, QStringLiteral("…"));
}

void TFormManagement::buildGrids()
{
    for (const auto &level : WorkspaceGrids::worksLevels())
        addLevel(m_grids[Works], level);
    for (const auto &level : WorkspaceGrids::materialsLevels())
        addLevel(m_grids[Materials], level);
    addLevel(m_grids[Staff], WorkspaceGrids::staffLevel());
    addLevel(m_grids[Expenses], WorkspaceGrids::expensesLevel());
    addLevel(m_grids[Invoices], WorkspaceGrids::invoicesLevel());
    GridTableView *payments = addLevel(m_grids[Payments], WorkspaceGrids::paymentsLevel());
    connect(payments->treeView(), &QAbstractItemView::doubleClicked, this,
            &TFormManagement::mPayGrid_DB_ProjectPaysDblClick);
    // Every grid gets the shared pop-up menu.
    for (int tab = Works; tab <= Payments; ++tab)
        attachGridPopup(m_grids[tab]);
    // Works and Materials have several levels; a change of level restores that level's saved
    // layout.
    for (DataGrid *levelled : {m_grids[Works], m_grids[Materials]})
        connect(levelled, &DataGrid::activeLevelChanged, this, [this, levelled] { RestoreGridLayout(levelled); });
}

// ---------------------------------------------------------------------------
// Lists and their statements

bool TFormManagement::holdsOwnRows(const QString &dataset) const { return holdsOwnRows(list(dataset)); }

bool TFormManagement::holdsOwnRows(CachedDataset *dataset) const
{
    // A null or closed list is never ours.
    if (!dataset || !dataset->isOpen())
        return false;
    const auto given = m_given.constFind(dataset);
    // A list is ours only while its statement is exactly the one this window gave it: if another
    // window reloaded MatInvoices for a ledger, the strings differ and the rows are not this
    // project's.
    return given != m_given.constEnd() && *given == dataset->statement();
}

bool TFormManagement::load(CachedDataset *dataset, const QString &statement)
{
    // An open list is read again in place: its columns, their widths and the
    // grid's settings stay as they are. Its unsaved changes were asked about
    // before; should any be left, the dataset's own guard asks once more.
    bool read = false;
    // guarded is false when the step failed before finishing; read tells whether the list was
    // read.
    const bool ran = guarded([&] {
        if (!dataset->isOpen()) {
            // A closed list is opened with the statement directly.
            read = dataset->requery(statement);
            return;
        }
        // Read again rather than closed and opened, so that the grid keeps
        // its columns (a close takes them away).
        const QString previous = dataset->statement();
        dataset->setStatement(statement);
        read = dataset->reread();
        // After a failed reread the previous statement is put back.
        if (!read)
            dataset->setStatement(previous);
    });
    if (!ran || !read) {
        // What the list holds now is not known to be this project's.
        m_given.remove(dataset);
        // When the previous statement was put back, rows and changes are left; in every other
        // failure the list is closed, and the result of that close is not checked.
        if (ran && dataset->statement() != statement)
            return false;   // stopped at the guard: rows and changes stay as they were
        guarded([&] { dataset->close(); });
        return false;
    }
    // m_lastGiven keeps the statement even after releaseList, so FormClose can still close what
    // this window loaded.
    m_given.insert(dataset, statement);
    m_lastGiven.insert(dataset, statement);
    fitColumns(dataset);
    return true;
}

void TFormManagement::fitColumns(CachedDataset *dataset)
{
    // Columns take the width of what they show the first time there is
    // something to show; a saved layout of the level still has the last word.
    const auto levels = m_levels.values(dataset);
    for (GridTableView *view : levels) {
        // Every view of the list scrolls back to its first column on each load.
        view->treeView()->horizontalScrollBar()->setValue(0);
        // Each view is fitted once per open, and only when the list has rows.
        if (m_fitted.contains(view) || dataset->rowCount() == 0)
            continue;
        m_fitted.insert(view);
        view->bestFitAll();
        // A fitted view that is active gets its saved layout back over the fitted widths.
        for (int tab = Works; tab <= Payments; ++tab)
            if (m_grids[tab]->activeView() == view)
                RestoreGridLayout(m_grids[tab]);
    }
}

void TFormManagement::closeList(CachedDataset *dataset)
{
    if (dataset && dataset->isOpen())
        dataset->close();
}

void TFormManagement::releaseList(CachedDataset *dataset)
{
    // Its rows are no longer this project's lists: the tab that shows it
    // loads it again before anything of it is shown, saved or dropped.
    // The rows themselves stay until then, so that the reload happens in
    // place, without the grid losing its columns.
    m_given.remove(dataset);
}

bool TFormManagement::askAbout(const Question &question)
{
    // A list that is not ours is passed over, so its changes are never asked about here.
    CachedDataset *dataset = list(QLatin1String(question.dataset));
    if (!holdsOwnRows(dataset))
        return true;   // another window's rows are that window's to ask about
    // Only a Failed outcome stops; a save or a discard lets the caller go on.
    return resolvePendingChanges(dataset, Confirmation, QString::fromUtf8(question.text),
                                 CachedDataset::SaveMode::Plain)
        != Outcome::Failed;
}

bool TFormManagement::loadOnce(const Question &question, const QString &statement)
{
    CachedDataset *dataset = list(QLatin1String(question.dataset));
    // A list already ours is not reloaded, so going back to a tab keeps its unsaved edits.
    if (holdsOwnRows(dataset))
        return true;
    // The list may hold another window's rows (a ledger of several
    // projects): they are never shown under this project's header, and
    // their unsaved changes are not dropped unasked.
    if (dataset->isOpen()
        && resolvePendingChanges(dataset, Confirmation, QString::fromUtf8(question.text),
                                 CachedDataset::SaveMode::Plain)
            == Outcome::Failed)
        return false;
    return load(dataset, statement);
}

bool TFormManagement::FlushEntryData()
{
    // Questions come in table order, and the first failure stops the rest from being asked.
    for (const Question &question : EntryQuestions)
        if (!askAbout(question))
            return false;
    // DebitMaterials has no question and is only released.
    for (const char *name : {"WcardDetail", "DebitDetail", "DelayWorks", "MatInvoices", "WcardMaterial", "DebitMaterials"}) {
        CachedDataset *dataset = list(QLatin1String(name));
        if (holdsOwnRows(dataset))
            releaseList(dataset);
    }
    return true;
}

bool TFormManagement::FlushProjectData()
{
    // Entry lists are settled before project lists, and a failure in either leaves the remaining
    // lists untouched.
    if (!FlushEntryData())
        return false;
    for (const Question &question : ProjectQuestions)
        if (!askAbout(question))
            return false;
    // The structure list is closed rather than released; ProjectChosen opens it again through
    // load.
    closeList(list(QStringLiteral("SelProjectCtg")));
    // MatInvoices was released already; removing an absent entry changes nothing.
    for (const char *name : {"ProjectExpens", "MatInvoices", "ProjectINVOICES", "WcardStuff", "ProjectPays"}) {
        CachedDataset *dataset = list(QLatin1String(name));
        if (holdsOwnRows(dataset))
            releaseList(dataset);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Project, branch, tabs

void TFormManagement::EnableEntryCommands(bool on)
{
    // The main toolbar's Post and Cancel follow the same state as the work toolbar.
    for (QAction *action : {ActionInsert, ActionPost, PrintWorkCard, Post, Cancel})
        action->setEnabled(on);
}

void TFormManagement::OpenLookups()
{
    // Lookups are opened once per window; a failed attempt leaves the flag clear, so the next call
    // tries again.
    if (m_lookupsOpened)
        return;
    const bool opened = guarded([this] {
        for (const char *name : {"PrjExpences", "Units", "ChecksCash", "PayWays", "Banks", "DEBITTO"})
            openIfClosed(list(QLatin1String(name)));
        // WorkStatus is taken from the data module directly, not as a cached list.
        if (Dataset *statuses = datasets().dataset(QStringLiteral("WorkStatus")); statuses && !statuses->isOpen())
            statuses->open();
        const std::pair<const char *, const char *> reloaded[] = {
            {"DSuppliers", "Select *  from dataSUPLLIERS"},
            {"LookUpStuff", "select *  from dataSTUFF Where stufStatus=1"},
            {"DMaterials", "select * from dataMATERIAL ORDER BY MATID"},
        };
        // These catalogues are read again on each attempt, unless another window has unsaved edits
        // in them.
        for (const auto &[name, statement] : reloaded) {
            CachedDataset *dataset = list(QLatin1String(name));
            // Another window's unsaved edits of the catalogue stay its own.
            if (dataset->isOpen() && dataset->hasPendingChanges())
                continue;
            reopen(dataset, QString::fromUtf8(statement));
        }
    });
    if (!opened)
        return;
    m_lookupsOpened = true;
    // The layouts are restored once lookups are open, as lookup columns depend on them.
    restoreLayouts({m_grids[Works], m_grids[Materials], m_grids[Staff], m_grids[Expenses], m_grids[Invoices],
                    m_grids[Payments]});
}

void TFormManagement::restoreLayouts(const QList<DataGrid *> &grids)
{
    for (DataGrid *g : grids)
        RestoreGridLayout(g);
    // Applied after the layouts, so the checkbox rather than a saved layout decides whether the
    // structure column shows.
    applyStructureColumn();
}

void TFormManagement::FormActivate()
{
    restoreLayouts({m_grids[Materials], m_grids[Expenses], m_grids[Invoices], m_grids[Works], m_grids[Payments]});
}

void TFormManagement::SelectProjectButtonClick()
{
    bool confirmed = false;
    // A failure inside the dialog leaves everything as it was; a cancelled dialog still goes
    // through ProjectChosen with confirmed false.
    if (!guarded([&] { confirmed = PickProject(datasets(), CurrentPrjID, host().hostWidget()); }))
        return;
    ProjectChosen(confirmed);
}

void TFormManagement::ProjectChosen(bool confirmed)
{
    int rootOfFirst = -1;
    Dataset *chosen = datasets().dataset(QStringLiteral("SelectProject"));
    // -1 unless the dialog was confirmed and the selection is open with a current row.
    const int prjId = confirmed && chosen && chosen->isOpen() && chosen->currentRow() >= 0
        ? chosen->value(QStringLiteral("prjID")).toInt()
        : -1;
    // A confirmation without a project keeps the open one: its unsaved
    // entries must stay reachable by the save command.
    if (prjId > 0) {
        // For code A12, description House and status Open the caption is " έργο : A12 House Open".
        const QString caption = QStringLiteral(" έργο : ") + trimmed(chosen->value(QStringLiteral("prjCODE")))
            + QStringLiteral(" ") + trimmed(chosen->value(QStringLiteral("prjDESCR1"))) + QStringLiteral(" ")
            + trimmed(chosen->value(QStringLiteral("pstatDESCR")));
        // Lookups open before the pending edits are asked about.
        OpenLookups();
        InsertPending = false;
        if (!FlushProjectData()) {
            EnableEntryCommands(CurrentPrjID > 0);   // the previous project stays, with what failed
            return;
        }
        // Only after every list of the old project is settled does the window switch to the new
        // one.
        CurrentPrjID = prjId;
        ProjectCaption = caption;
        m_overview->setProject(prjId);
        // The overview pane is emptied so no report of the old project stays in it.
        if (auto *reports = findChild<OverviewReports *>())
            reports->projectChanged(prjId);
        CachedDataset *structure = list(QStringLiteral("SelProjectCtg"));
        CurrentCtgID = -1;
        BranchDescr.clear();
        // With no structure rows CurrentCtgID stays -1 and the tree stays disabled.
        if (load(structure, S::structure(prjId)) && structure->rowCount() > 0) {
            structure->first();
            // The first row is read by index, regardless of which row is current.
            CurrentCtgID = structure->value(0, QStringLiteral("CTGID")).toInt();
            BranchDescr = structure->value(0, QStringLiteral("CTGDESCR")).toString();
            const QVariant root = structure->value(0, QStringLiteral("CTGIDROOT"));
            // A null root gives -1 here, so only a root of 0 checks the whole-structure box below.
            rootOfFirst = root.isValid() ? root.toInt() : -1;
        }
        showHeader();
        Ctg_DBTree->setEnabled(CurrentCtgID > 0);
        Ctg_DBTree->expandEverything();
    }
    // Commands stay on for whatever project is open, including the old one after a cancelled
    // choice.
    EnableEntryCommands(CurrentPrjID > 0);
    if (CurrentPrjID > 0) {
        Pg->show();
        setWholeStructure(rootOfFirst == 0);
        // The current tab's lists load for the new project and branch.
        PgChange();
    }
}

// Branch description, a blank, then the project caption.
void TFormManagement::showHeader() { ProjectHeader->setText(BranchDescr + QStringLiteral(" ") + ProjectCaption); }

// setChecked does not emit clicked, so this does not reload by itself; callers follow with
// PgChange.
void TFormManagement::setWholeStructure(bool on) { CheckBox_ForAll->setChecked(on); }

void TFormManagement::Ctg_DBTreeClick()
{
    CachedDataset *structure = list(QStringLiteral("SelProjectCtg"));
    // Clicks before a project is open, or without a current branch row, do nothing.
    if (CurrentPrjID < 1 || !structure->isOpen() || structure->currentRow() < 0)
        return;
    CurrentCtgID = structure->value(QStringLiteral("CTGID")).toInt();
    BranchDescr = structure->value(QStringLiteral("CTGDESCR")).toString();
    showHeader();
    const QVariant root = structure->value(QStringLiteral("CTGIDROOT"));
    // A top branch shows the whole structure, any other only its own entries.
    setWholeStructure(!root.isValid() || root.toInt() == 0);
    PgChange();
}

void TFormManagement::PgChange()
{
    if (CurrentPrjID < 1)
        return;
    const int tab = Pg->currentIndex();
    // The work card print shows only on the works tab.
    PrintWorkCard->setVisible(tab == Works);
    Deltio_Toolbar->setEnabled(tab != Overview);
    const int p = CurrentPrjID;
    switch (tab) {
    case Works:
    case Materials:
        // Works and Materials depend on the branch, so they are settled and reloaded on every
        // visit; the other tabs load the whole project once.
        ButtonSeekAllClick();
        break;
    case Staff:
        loadOnce(ProjectQuestions[2], S::staff(p));
        break;
    case Expenses:
        loadOnce(ProjectQuestions[0], S::expenses(p));
        break;
    case Invoices:
        loadOnce(ProjectQuestions[1], S::invoices(p));
        break;
    case Payments:
        loadOnce(ProjectQuestions[3], S::payments(p));
        break;
    default:
        break;
    }
}

void TFormManagement::ButtonSeekAllClick()
{
    if (CurrentPrjID < 1)
        return;
    // The condition comes from the current branch and the whole-structure box.
    const QString branch = S::branchCondition(CurrentCtgID, CheckBox_ForAll->isChecked());
    const int p = CurrentPrjID;
    // Commands are off while the lists are settled and loaded.
    EnableEntryCommands(false);
    if (!FlushEntryData()) {
        EnableEntryCommands(true);   // nothing was dropped: the lists stay as they were
        return;
    }
    bool loaded = true;
    switch (Pg->currentIndex()) {
    case Works: {
        CachedDataset *charges = list(QStringLiteral("DebitDetail"));
        // The loads stop at the first failure, leaving the later lists unloaded and the commands
        // off.
        loaded = load(list(QStringLiteral("WcardDetail")), S::works(p, branch)) && load(charges, S::workCharges(p, branch))
            && load(list(QStringLiteral("DelayWorks")), S::pendingWorks(p, branch));
        // A Latin s at the end, as the firm has always had it; set once, as a
        // new label has every row shown again.
        const QString label = QStringLiteral("Για την θέση δομήs");
        // The label is set only when it differs, after a successful load.
        if (const int field = charges->fieldIndex(StructureColumn);
            loaded && field >= 0 && charges->field(field).label != label)
            charges->setLabel(field, label);
        break;
    }
    case Materials:
        loaded = load(list(QStringLiteral("MatInvoices")), S::materialInvoices(p))
            && load(list(QStringLiteral("WcardMaterial")), S::materialEntries(p, branch))
            && load(list(QStringLiteral("DebitMaterials")), S::materialCharges(p));
        break;
    default:
        break;
    }
    applyStructureColumn();
    // Commands come back only when every list of the tab loaded.
    if (loaded)
        EnableEntryCommands(CurrentPrjID > 0);
}

void TFormManagement::CheckBox_ForAllClick() { ButtonSeekAllClick(); }

void TFormManagement::CheckBox_ShowStructureClick() { applyStructureColumn(); }

void TFormManagement::applyStructureColumn()
{
    const bool shown = CheckBox_ShowStructure->isChecked();
    QList<GridTableView *> views;
    // Every works level has the structure column, but on the materials tab only level 1, the
    // material entries, does.
    for (int level = 0; level < m_grids[Works]->levelCount(); ++level)
        views << m_grids[Works]->level(level);
    if (m_grids[Materials]->levelCount() > 1)
        views << m_grids[Materials]->level(1);
    for (GridTableView *view : views)
        if (const int c = view->columnIndex(StructureColumn); c >= 0)
            view->setColumnVisible(c, shown);
}

// ---------------------------------------------------------------------------
// Entries

CachedDataset::SaveMode TFormManagement::saveMode() const
{
    // An insert of a work charge, pending work or other list sets InsertPending, so the next save
    // uses NewRecord.
    return InsertPending ? CachedDataset::SaveMode::NewRecord : CachedDataset::SaveMode::Plain;
}

CachedDataset *TFormManagement::insertTarget()
{
    const int tab = Pg->currentIndex();
    const auto level = [this](Tab t) { return m_grids[t]->activeLevelIndex(); };
    switch (tab) {
    case Works: {
        const char *const targets[] = {"WcardDetail", "DebitDetail", "DelayWorks"};
        // Works levels 0, 1 and 2 are the works, their charges and the pending works; any other
        // index has no target.
        const int l = level(Works);
        return l >= 0 && l < 3 ? list(QLatin1String(targets[l])) : nullptr;
    }
    case Materials:
        if (level(Materials) == 0)
            return list(QStringLiteral("MatInvoices"));
        if (level(Materials) == 1)
            return list(QStringLiteral("WcardMaterial"));
        return nullptr;   // the material charges are read-only
    case Staff:
        return list(QStringLiteral("WcardStuff"));
    case Expenses:
        return list(QStringLiteral("ProjectExpens"));
    case Invoices:
        return list(QStringLiteral("ProjectINVOICES"));
    case Payments:
        return list(QStringLiteral("ProjectPays"));
    default:
        return nullptr;
    }
}

void TFormManagement::ActionInsertExecute()
{
    // Lookups open even when the call then returns for lack of a project.
    OpenLookups();
    if (CurrentPrjID < 1)
        return;
    CachedDataset *target = insertTarget();
    if (!target)
        return;
    // The key works while the buttons are disabled: after a failed load, or
    // after another window took the list, the entry needs this project's
    // list first.
    if (!holdsOwnRows(target)) {
        // A tab switch reloads the list; if it is still not ours, nothing is inserted.
        PgChange();
        if (!holdsOwnRows(target))
            return;
    }

    const AppSettings &s = host().context().settings;
    const QDate today = QDate::currentDate();
    const QString name = target->name();
    QList<std::pair<const char *, QVariant>> values;
    bool setsPending = true;
    if (name == QLatin1String("WcardDetail") || name == QLatin1String("DebitDetail")
        || name == QLatin1String("DelayWorks")) {
        // A new work leaves InsertPending as it is; a charge or pending work sets it.
        setsPending = name != QLatin1String("WcardDetail");
        // A pending work starts with status 1, other works with the default status.
        const int status = name == QLatin1String("DelayWorks") ? 1 : s.Default_WorkStatus_Text;
        values = {{"PRJID", CurrentPrjID}, {"CTGID", CurrentCtgID}, {"wDATE", today}, {"wstatID", status},
                  {"unitID", s.Default_MesureID_Text}, {"wPCS", s.Default_QuantityValue_Text}, {"wDISCp", 0},
                  {"DEBITTO_ID", s.Default_DebitToID_Text}};
    } else if (name == QLatin1String("MatInvoices")) {
        values = {{"prjID", CurrentPrjID}, {"minvDATE", today}};
    } else if (name == QLatin1String("WcardMaterial")) {
        values = {{"PRJID", CurrentPrjID}, {"CTGID", CurrentCtgID}, {"wmatCOST", 0},
                  {"wmatPCS", s.Default_QuantityValue_Text}, {"wmatPRICE", 0}, {"wmatDISCp", 0},
                  {"wDATE", today}, {"DEBITTO_ID", s.Default_DebitToID_Text}};
    } else if (name == QLatin1String("WcardStuff")) {
        values = {{"PRJID", CurrentPrjID}, {"stufID", s.Default_StuffID_Text}, {"stfLaborPays", 1},
                  {"stfwHOURS", 0}, {"stfwHOURSov", 0}, {"wDATE", today}};
    } else if (name == QLatin1String("ProjectExpens")) {
        values = {{"prjID", CurrentPrjID}, {"PexpDATE", today}};
    } else {
        values = {{"prjID", CurrentPrjID}};
    }

    // A failed insert adds nothing and sets no values.
    if (!guarded([target] { target->insert(); }))
        return;
    // Each value is set in its own guard so one refused value does not skip the rest; the bindings
    // are copied into named captures because a lambda cannot capture structured bindings before
    // C++20.
    for (const auto &[field, value] : values)
        guarded([&, field = field, value = value] { target->setValue(QLatin1String(field), value); });
    // Posted even when a value did not fit: an edit left open would be
    // posted by whatever the user does next.
    guarded([target] { target->post(); });
    // The pending mark is set even if the post failed.
    if (setsPending)
        InsertPending = true;
}

void TFormManagement::ActionPostExecute()
{
    if (CurrentPrjID < 1)
        return;
    // One save mode serves all lists of this save.
    const CachedDataset::SaveMode mode = saveMode();
    // Only lists that are ours are saved; a ledger's rows of another window are left.
    for (const char *name : {"WcardDetail", "DebitDetail", "DelayWorks", "MatInvoices", "WcardMaterial", "WcardStuff",
                             "ProjectExpens", "ProjectINVOICES", "ProjectPays"}) {
        CachedDataset *dataset = list(QLatin1String(name));
        if (holdsOwnRows(dataset))
            saveChanges(dataset, mode);
    }
    // Cleared even when a save failed.
    InsertPending = false;
    // The charge views and the pending works show what was saved; a list
    // whose save failed keeps its changes instead.
    for (const char *name : {"DebitMaterials", "DelayWorks", "DebitDetail"}) {
        CachedDataset *dataset = list(QLatin1String(name));
        // Charge views and pending works are read again only when ours and with no changes left.
        if (holdsOwnRows(dataset) && !dataset->hasPendingChanges())
            guarded([dataset] { dataset->reread(); });
    }
}

void TFormManagement::CancelClick()
{
    InsertPending = false;
    // The work charges and the pending works are cancelled with the rest:
    // left pending, the next save would write what the user cancelled.
    for (const char *name : {"MatInvoices", "WcardDetail", "WcardMaterial", "WcardStuff", "DebitMaterials",
                             "ProjectExpens", "ProjectINVOICES", "ProjectPays", "DebitDetail", "DelayWorks"}) {
        // Each list that is ours has its changes dropped through the data module; the others keep
        // theirs.
        CachedDataset *dataset = list(QLatin1String(name));
        if (holdsOwnRows(dataset))
            guarded([&] { datasets().cancelChanges(dataset); });
    }
}

void TFormManagement::StructureButtonClick(GridTableView *view, int sourceRow)
{
    if (CurrentPrjID <= 0 || !view)
        return;
    auto *model = qobject_cast<DatasetModel *>(view->model());
    // A proxy's source model is used, so material entries resolve to their list as well.
    if (!model)   // the material entries' grid reports edits through a proxy
        if (auto *proxy = qobject_cast<QAbstractProxyModel *>(view->model()))
            model = qobject_cast<DatasetModel *>(proxy->sourceModel());
    auto *entries = model ? qobject_cast<CachedDataset *>(model->dataset()) : nullptr;
    // The row must exist in the list, as it indexes the list directly.
    if (!entries || sourceRow < 0 || sourceRow >= entries->rowCount())
        return;
    bool confirmed = false;
    if (!guarded([&] { confirmed = PickProjectBranch(datasets(), CurrentPrjID, host().hostWidget()); }) || !confirmed)
        return;
    // The dialog shares the tree's list: the chosen branch is its current row.
    CachedDataset *structure = list(QStringLiteral("SelProjectCtg"));
    // No current branch row: nothing changes.
    if (structure->currentRow() < 0)
        return;
    const QVariant branch = structure->value(QStringLiteral("CTGID"));
    // The row is made current and put in edit before CTGID is set; if that fails, nothing is
    // written.
    if (!guarded([&] {
            entries->moveTo(sourceRow);
            entries->edit();
        }))
        return;
    // The post runs even when setting CTGID failed, closing the edit.
    guarded([&] { entries->setValue(QStringLiteral("CTGID"), branch); });
    guarded([&] { entries->post(); });
}

void TFormManagement::PmMinv_Grid_WcardMaterialmatIDPropertiesEditValueChanged()
{
    const AppSettings &s = host().context().settings;
    // This setting turns the whole fill on or off; the three settings below each choose one field.
    if (!s.GetMaterialDetailsFromFile_Checked)
        return;
    CachedDataset *entries = list(QStringLiteral("WcardMaterial"));
    if (!entries->isOpen() || entries->currentRow() < 0)
        return;
    const QVariant material = entries->value(QStringLiteral("matID"));
    // A null or empty material fills nothing.
    if (!material.isValid() || material.toString().isEmpty())
        return;
    CachedDataset *foo = datasets().fooDataSet();
    guarded([&] {
        foo->close();
        // fooDataSet is closed, given the material's statement and opened again; it is closed
        // before any value is written.
        foo->setStatement(S::catalogueMaterial(material.toLongLong()));
        foo->open();
        // A material no longer in the catalogue empties what would be filled.
        const bool found = foo->rowCount() > 0;
        // With no catalogue row each value is null, so the entry's fields are emptied.
        const auto catalogue = [&](const char *field) { return found ? foo->value(0, QLatin1String(field)) : QVariant(); };
        const QVariant description = catalogue("matDESCR");
        const QVariant cost = catalogue("matPCost");
        const QVariant retail = catalogue("matPRetail");
        foo->close();
        if (s.GetMaterialFromFile_Checked) {
            // The catalogue's description is longer than the entry's: the
            // entry keeps what fits, as a copy typed by hand would.
            const int size = entries->field(entries->fieldIndex(QStringLiteral("wmatDESCR"))).size;
            // For a size of 40 and a 60-character description the first 40 are kept; a size of 0
            // or less, or a null description, is written as it is.
            entries->setValue(QStringLiteral("wmatDESCR"),
                              description.isValid() && size > 0 ? QVariant(description.toString().left(size))
                                                                : description);
        }
        if (s.GetMaterialCostFromFile_Checked)
            entries->setValue(QStringLiteral("wmatCOST"), cost);
        if (s.GetMaterialRetailFromFile_Checked)
            entries->setValue(QStringLiteral("wmatPRICE"), retail);
    });
}

void TFormManagement::mPayGrid_DB_ProjectPaysDblClick()
{
    CachedDataset *payments = list(QStringLiteral("ProjectPays"));
    // Only a current payment of this project's list is edited.
    if (CurrentPrjID < 1 || !holdsOwnRows(payments) || payments->currentRow() < 0)
        return;
    // Saved only when the editor was confirmed; the pending mark is cleared either way.
    if (editPayment())
        saveChanges(payments, saveMode());
    InsertPending = false;
}

bool TFormManagement::editPayment()
{
    bool confirmed = false;
    // The project is fixed here: the editor hides its project fields.
    guarded([&] { confirmed = TFormProjectPaysEdit::EditPayment(datasets(), false, host().hostWidget()); });
    return confirmed;
}

void TFormManagement::PrintWorkCardClick()
{
    // Without an OverviewReports the command does nothing.
    if (auto *reports = findChild<OverviewReports *>())
        reports->ToolButtonPrintThisClick();
}

void TFormManagement::FormClose(QCloseEvent *event)
{
    // The base class runs first; without a data module nothing more happens.
    TMasterDataWindow::FormClose(event);
    if (!host().dataModule())
        return;
    // A failed question keeps the window open and its lists as they were.
    if (!FlushProjectData()) {
        event->ignore();   // what the database refused stays, and so does the window
        return;
    }
    // The lists this window loaded, unless another window has loaded them since.
    for (auto it = m_lastGiven.cbegin(); it != m_lastGiven.cend(); ++it)
        if (it.key()->isOpen() && it.key()->statement() == it.value() && !it.key()->hasPendingChanges())
            it.key()->close();
    // After the lists this window loaded, these shared datasets are closed, except where unsaved
    // changes remain.
    for (const char *name : {"WorkStatus", "DStuff", "MatInvoices", "DSuppliers", "SelProjectCtg", "DEBITTO",
                             "Z_DEBIT_ADDON", "Z_PAYS", "Z_DEBIT_ALL", "MY_DEBIT", "MY_COSTS", "LABOR_TOTALS",
                             "DebitMaterials", "DelayWorks", "DebitDetail"}) {
        Dataset *dataset = datasets().dataset(QLatin1String(name));
        if (!dataset)
            continue;
        // Another window's unsaved edits (the staff or suppliers window) stay.
        auto *cached = qobject_cast<CachedDataset *>(dataset);
        if (cached && cached->hasPendingChanges())
            continue;
        // These four are closed only when closed already or ours, so a ledger's rows loaded by
        // another window stay open.
        if (cached && (name == QLatin1String("MatInvoices") || name == QLatin1String("DelayWorks")
                       || name == QLatin1String("DebitDetail") || name == QLatin1String("DebitMaterials"))
            && dataset->isOpen() && !holdsOwnRows(cached))
            continue;   // a ledger's rows
        // A dataset that is not cached is closed without the pending-changes check.
        dataset->close();
    }
}
