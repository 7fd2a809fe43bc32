/*
 * The materials window, with material groups on the left and the chosen group's materials on the
 * right. FormCreate opens the group and unit datasets and loads materials with a query that
 * matches nothing, so the right-hand list starts empty. Clicking a group first settles pending
 * material changes, then reloads the materials with the statement for that group. New materials
 * come from MatInsert, which replaces the hidden standard insert button. m_insertPending picks
 * NewRecord mode for the next save, and after such a save the materials are read again. Closing
 * asks about pending changes and keeps the window open when the save fails.
 */
#include "masterdata/uformmaterials.h"

#include "data/xdmdatasets.h"
#include "framework/documenthost.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

TFormMaterials::TFormMaterials(DocumentHost &host)
    : TMasterDataWindow(host, QStringLiteral("Αρχείο Υλικών")), m_splitter(new QSplitter(Qt::Horizontal, this)),
      m_groups(new DataGrid), m_materials(new DataGrid), m_navigator(new RecordNavigator)
{
    auto *choose = new QLabel(QStringLiteral("Επιλογή κατηγορίας για εμφάνιση"));
    choose->setToolTip(QStringLiteral("Επιλογή κατηγορίας για εμφάνιση υλικών που ανήκουν σε αυτήν."));
    choose->setContentsMargins(6, 0, 12, 0);
    actionsBar()->insertWidget(Post, choose);
    BtnInsertNew->setVisible(false);
    MatInsert = new QAction(BtnInsertNew->icon(), QStringLiteral("Εισαγωγή νέου υλικού"), this);
    MatInsert->setObjectName(QStringLiteral("MatInsert"));
    actionsBar()->addAction(MatInsert);

    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(m_materials, 1);
    rightLayout->addWidget(m_navigator);
    m_splitter->addWidget(m_groups);
    m_splitter->addWidget(right);
    // The groups list snaps shut when dragged narrow, and opens again.
    m_splitter->setCollapsible(0, true);
    // The materials side can never be collapsed; only the groups list may be.
    m_splitter->setCollapsible(1, false);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({220, 700});
    contentLayout()->addWidget(m_splitter);

    connect(Post, &QAction::triggered, this, &TFormMaterials::PostClick);
    connect(Cancel, &QAction::triggered, this, &TFormMaterials::CancelClick);
    connect(MatInsert, &QAction::triggered, this, &TFormMaterials::MatInsertClick);
}

GridTableView *TFormMaterials::groupsView() const { return m_groups->level(0); }
GridTableView *TFormMaterials::materialsView() const { return m_materials->level(0); }

// The key is pasted into the statement as text: for example, key 5 gives "... Where
// ((matGroupID)=5)  ORDER BY matID".
QString TFormMaterials::GroupStatement(const QString &groupKey)
{
    return QStringLiteral("Select *  from dataMATERIAL Where ((matGroupID)=") + groupKey + QStringLiteral(")  ORDER BY matID");
}

void TFormMaterials::FormCreate()
{
    m_insertPending = false;
    m_groupsSet = cachedDataset(QStringLiteral("MatGroups"));
    CachedDataset *units = cachedDataset(QStringLiteral("Units"));
    m_materialsSet = cachedDataset(QStringLiteral("DMaterials"));
    openIfClosed(m_groupsSet);
    openIfClosed(units);
    // "0=1" matches no row, so the grid gets its columns with no materials until a group is
    // clicked.
    reopen(m_materialsSet, QStringLiteral("Select *  from dataMATERIAL Where 0=1"));

    GridTableView *groups = m_groups->addLevel(QStringLiteral("MaterialGroupsList"), QString(), DatasetModel::of(m_groupsSet));
    groups->setReadOnly(true);
    groups->setGroupByBoxVisible(false);
    groups->treeView()->header()->setStretchLastSection(true);
    for (int c = 0; c < groups->columnCount(); ++c)
        groups->setColumnVisible(c, groups->column(c).name == QLatin1String("matGroupDESCR"));
    groups->bindNavigation(new DatasetNavigation(m_groupsSet, groups));
    groups->bestFitAll();
    connect(groups->treeView(), &QAbstractItemView::clicked, this, &TFormMaterials::GroupClick);

    GridTableView *materials = m_materials->addLevel(QStringLiteral("MaterialsList"), QString(), DatasetModel::of(m_materialsSet));
    materials->setGroupByBoxVisible(false);
    setLookupColumn(materials, QStringLiteral("matGroupID"), m_groupsSet, QStringLiteral("matGroupID"),
                    QStringLiteral("matGroupDESCR"));
    setLookupColumn(materials, QStringLiteral("unitID"), units, QStringLiteral("unitID"), QStringLiteral("unitDESCR"));
    // Materials are sorted by group, and the footer counts the rows in the matDESCR column.
    materials->sortBy(materials->columnIndex(QStringLiteral("matGroupID")), Qt::AscendingOrder);
    materials->setFooterVisible(true);
    materials->setFooterSummary(materials->columnIndex(QStringLiteral("matDESCR")), {SummaryKind::Count, QString()});
    auto *navigation = new DatasetNavigation(m_materialsSet, materials);
    materials->bindNavigation(navigation);
    m_navigator->setNavigation(navigation);
    // The navigator offers every button except Delete.
    m_navigator->setButtons(RecordNavigator::AllButtons & ~RecordNavigator::Buttons(RecordNavigator::Delete));
    connect(m_navigator, &RecordNavigator::filterRequested, materials, &GridTableView::editFilter);
    fitMaterialColumns();
    setMainGrid(m_materials);
}

void TFormMaterials::GroupClick()
{
    // A group must be selected, since its key picks the materials to load.
    if (!m_materialsSet || m_groupsSet->currentRow() < 0)
        return;
    const QString key = m_groupsSet->value(QStringLiteral("matGroupID")).toString();
    const Outcome outcome = resolvePendingChanges(
        m_materialsSet, QStringLiteral(" Επιβεβαίωση"),
        QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στον πίνακα Υλικών ? !!! "), CachedDataset::SaveMode::Plain);
    // Changes the database refused are not thrown away by loading another group.
    if (outcome == Outcome::Failed)
        return;
    // Columns are refitted only when the reload succeeds.
    if (guarded([&] { reopen(m_materialsSet, GroupStatement(key)); }, QStringLiteral("Πρόβλημα καταχώρησης")))
        fitMaterialColumns();
}

void TFormMaterials::fitMaterialColumns()
{
    GridTableView *view = materialsView();
    view->bestFitAll();
    for (const auto &[field, least] : {std::pair{"matTYPE", 140}, std::pair{"matDESCR", 320}}) {
        const int column = view->columnIndex(QLatin1String(field));
        // These widths are floors: a best fit of 250 for matDESCR becomes 320, while 400 stays.
        view->setColumnWidth(column, std::max(least, view->columnWidth(column)));
    }
}

void TFormMaterials::MatInsertClick()
{
    if (!m_materialsSet)
        return;
    m_insertPending = true;
    // Insert and post run in separate guarded calls, so the post is tried even when the insert
    // reports an error.
    guarded([this] { m_materialsSet->insert(); });
    guarded([this] { m_materialsSet->post(); });
}

void TFormMaterials::PostClick()
{
    if (!m_materialsSet)
        return;
    // The flag is read before it is cleared, so the reread happens only after a successful save of
    // an inserted material.
    const bool added = m_insertPending;
    const bool saved =
        saveChanges(m_materialsSet, added ? CachedDataset::SaveMode::NewRecord : CachedDataset::SaveMode::Plain);
    if (added && saved)
        guarded([this] { m_materialsSet->reread(); });
    m_insertPending = false;
}

void TFormMaterials::CancelClick()
{
    if (!m_materialsSet)
        return;
    guarded([this] { datasets().cancelChanges(m_materialsSet); });
    // Cancelling also ends a pending insert, so the next save uses Plain mode.
    m_insertPending = false;
}

void TFormMaterials::FormClose(QCloseEvent *event)
{
    if (m_materialsSet && host().dataModule()) {
        // Failed means the user chose to save and the save did not succeed; the window then stays
        // open with its changes.
        if (resolvePendingChanges(m_materialsSet, QStringLiteral(" Επιβεβαίωση"),
                                  QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Υλικών ? !!! "),
                                  CachedDataset::SaveMode::Plain)
            == Outcome::Failed) {
            event->ignore();
            return;
        }
        // The materials dataset is closed only after its changes are saved or dropped.
        m_materialsSet->close();
    }
    TMasterDataWindow::FormClose(event);
}
