// A data grid grouped by project and by branch, with group footers and a
// footer, over a sample of a firm's work entries.

#include "tools/domora-screenshots/shots.h"

#include "platform/dataset/datasetroles.h"
#include "platform/format/displayformat.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/gridtexts.h"

#include <QStandardItemModel>

namespace {

// Each entry becomes one grid row. pieces times price gives the value column.
struct Work { const char *project; const char *branch; const char *descr; double pieces; double price; };

// The sample holds two projects with their branches. The row with a price of -300 gives a negative
// value.
const Work Works[] = {
    { "Ανακαίνιση κατοικίας Κηφισιά", "Κουζίνα", "Αποξήλωση πλακιδίων", 18, 9.5 },
    { "Ανακαίνιση κατοικίας Κηφισιά", "Κουζίνα", "Πλακόστρωση δαπέδου", 18, 22 },
    { "Ανακαίνιση κατοικίας Κηφισιά", "Κουζίνα", "Ηλεκτρολογικά σημεία", 7, 35 },
    { "Ανακαίνιση κατοικίας Κηφισιά", "Μπάνιο", "Υδραυλική εγκατάσταση", 1, 850 },
    { "Ανακαίνιση κατοικίας Κηφισιά", "Μπάνιο", "Επένδυση τοίχων", 24.5, 26 },
    { "Ανακαίνιση κατοικίας Κηφισιά", "Σαλόνι", "Βάψιμο τοίχων", 64, 6.8 },
    { "Κατάστημα οδού Ερμού", "Όψη", "Αντικατάσταση κουφωμάτων", 3, 1240 },
    { "Κατάστημα οδού Ερμού", "Όψη", "Έκπτωση συμφωνίας", 1, -300 },
    { "Κατάστημα οδού Ερμού", "Χώρος πώλησης", "Ψευδοροφή γυψοσανίδας", 42, 28 },
    { "Κατάστημα οδού Ερμού", "Χώρος πώλησης", "Φωτιστικά σώματα", 12, 45 },
};

// The text is formatted with formatValue under the default locale. The unformatted value is kept
// in both RawValue and EditRole beside it.
QStandardItem *cell(const QVariant &raw, const QString &format)
{
    auto *item = new QStandardItem(formatValue(raw, format, QLocale()));
    item->setData(raw, DatasetRole::RawValue);
    item->setData(raw, Qt::EditRole);
    item->setData(formatValue(raw, format, QLocale()), Qt::DisplayRole);
    return item;
}

} // namespace

DOMORA_SHOT(grid_grouped)
{
    GridTexts::installGreek();
    // One money format is shared by the price and value columns, by their cells and by the group
    // summary of the value column.
    const QString money = QStringLiteral("0,.00;(-0,.00);#,.##");
    const struct { const char *name; const char *caption; QString format; } fields[] = {
        { "prjDESCR", "Έργο", QString() }, { "CTGDESCR", "Θέση δομής", QString() },
        { "wDESCR", "Περιγραφή", QString() }, { "wPCS", "Ποσότητα", QStringLiteral("0,.00") },
        { "wPRICE", "Τιμή", money }, { "MyAmount", "Συν. Αξία", money },
    };
    // The fields array is indexed by column. Each header gets a caption, a field name and a
    // display format, and an empty format leaves that column's text unformatted.
    QStandardItemModel model(0, 6);
    for (int c = 0; c < 6; ++c) {
        model.setHeaderData(c, Qt::Horizontal, QString::fromUtf8(fields[c].caption), Qt::DisplayRole);
        model.setHeaderData(c, Qt::Horizontal, QString::fromUtf8(fields[c].name), DatasetRole::FieldName);
        model.setHeaderData(c, Qt::Horizontal, fields[c].format, DatasetRole::DisplayFormat);
    }
    for (const Work &w : Works) {
        // The value cell is computed here. For example, 18 × 9.5 = 171 for the first row, and 1 ×
        // -300 = -300 for the discount row.
        model.appendRow({ cell(QString::fromUtf8(w.project), QString()), cell(QString::fromUtf8(w.branch), QString()),
                          cell(QString::fromUtf8(w.descr), QString()), cell(w.pieces, fields[3].format),
                          cell(w.price, money), cell(w.pieces * w.price, money) });
    }

    DataGrid grid;
    GridTableView *view = grid.addLevel(QStringLiteral("WorksView"), QString(), &model);
    // Grouping runs by project, then by branch.
    view->setGroupedFields({ QStringLiteral("prjDESCR"), QStringLiteral("CTGDESCR") });
    view->setGroupFootersVisible(true);
    // Summaries are keyed by column index: 5 is the value and 3 is the quantity, which gets its
    // own format. For the kitchen branch the quantity sums to 18 + 18 + 7 = 43 and the value to
    // 171 + 396 + 245 = 812.
    view->setGroupSummary(5, { SummaryKind::Sum, QString() });
    view->setGroupSummary(3, { SummaryKind::Sum, QStringLiteral("0,.0") });
    view->setFooterVisible(true);
    view->setFooterSummary(5, { SummaryKind::Sum, QStringLiteral("#,.00") });
    // The footer counts the descriptions in column 2, which is 10 for this sample.
    view->setFooterSummary(2, { SummaryKind::Count, QString() });
    // Columns 0 and 1 are the two grouped fields and are hidden from the rows.
    view->setColumnVisible(0, false);
    view->setColumnVisible(1, false);
    grid.resize(900, 560);
    grid.show();
    // Expanding happens after show, and the best fit happens after expanding. The 300 px
    // description width is set last so the fit does not replace it.
    view->expandAll();
    view->bestFitAll();
    view->setColumnWidth(2, 300);
    // The index is a row of the source model, here the second Work entry.
    view->setCurrentSourceRow(1);
    shot.save(&grid, QStringLiteral("grid-grouped"));
}
