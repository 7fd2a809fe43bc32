/*
 * Shows the rooms table in a read-only grid for picking a room. Inside load, prepare requeries the
 * Rooms dataset with every column, then adds a grid level that shows ID and DESCRIPTION with a row
 * count under the descriptions. A double click confirms the dialog.
 */
#include "projects/uformselectroom.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"
#include "projects/selectionviews.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TFormSelectRoom::TFormSelectRoom(XdmDatasets &datasets, QWidget *parent)
    : TSelectionDialog(datasets, QStringLiteral("Επιλογή χώρου"), parent)
    , m_grid(new DataGrid)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(makeButtons());
    setFixedSize(380, 460);
}

bool TFormSelectRoom::prepare()
{
    return load([&] {
        Dataset *rooms = dataset(QStringLiteral("Rooms"));
        requery(rooms, QStringLiteral("SELECT  * from TAB_ROOMS "));
        GridTableView *view = SelectionViews::addReadOnlyLevel(m_grid, QStringLiteral("SelectRoom"), rooms,
                                                               {QStringLiteral("ID"), QStringLiteral("DESCRIPTION")},
                                                               this);
        // No group-by box, so the rooms list stays a flat list.
        view->setGroupByBoxVisible(false);
        view->setFooterVisible(true);
        // The footer counts the rooms by counting their descriptions.
        view->setFooterSummary(view->columnIndex(QStringLiteral("DESCRIPTION")), {SummaryKind::Count, QString()});
        view->bestFitAll();
        SelectionViews::confirmOnDoubleClick(view, this);
    });
}
