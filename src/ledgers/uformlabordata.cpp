/*
 * Sets up the staff labor ledger. A static LedgerSetup fixes the dataset, the period condition on
 * wDATE, the list and analysis statements and the calendar limits, and the constructor passes it
 * to TLedgerWindow. The overrides supply the rest: the staff and project lookups, the list's
 * columns and footer sums, the fields of the cost pivot and the pay pivot, and the first values of
 * a new entry. Each analysis row prices an entry's days and hours at the staff member's rates.
 */
#include "ledgers/uformlabordata.h"

#include "framework/appcontext.h"
#include "framework/documenthost.h"
#include "platform/grid/gridtableview.h"

#include <QTabWidget>

// It is static so the constructor can build the setup and pass it to TLedgerWindow before the
// derived object exists.
LedgerSetup TFormLaborData::ledgerSetup()
{
    LedgerSetup s;
    s.caption = QStringLiteral("Απασχόληση προσωπικού");
    s.ledger = QStringLiteral("WcardStuff");
    s.dateField = QStringLiteral("wDATE");
    // With the two date literals the condition reads WHERE (((wstuffDETAIL.wDATE)>= start)) AND
    // (((wstuffDETAIL.wDATE)<= end)). The list statement puts it between the head and ORDER BY
    // stfwID, so both ends of the period count.
    s.conditionHead = QStringLiteral("WHERE (((wstuffDETAIL.wDATE)>=");
    s.conditionMiddle = QStringLiteral(")) AND (((wstuffDETAIL.wDATE)<=");
    s.listHead = QStringLiteral("select  * from wstuffDETAIL ");
    s.listTail = QStringLiteral(" ORDER BY stfwID");
    // 0=1 is never true, so before the first seek the ledger opens with its columns and no rows.
    s.emptyStatement = QStringLiteral("Select * from wstuffDETAIL WHERE 0=1");
    s.analysis = QStringLiteral("qLaborData");
    // Outer joins: an entry without a project (a new one carries -1) or of a
    // removed staff member still counts its days and hours, so the analysis
    // adds up to the list.
    s.analysisLines = {
        QStringLiteral("SELECT wstuffDETAIL.stufID AS STUFFID, dataSTUFF.stufNAME "),
        QStringLiteral(", ([stfLaborPays]*[stufDayCost])+([stfwHOURS]*[stufHCOST]) AS NormalCost "),
        QStringLiteral(", [stfwHOURSov]*[stufHCOSTov] AS OverCost, wstuffDETAIL.wDATE AS DATADATE "),
        QStringLiteral(", wstuffDETAIL.stfwHOURS AS NORMALHOURS, wstuffDETAIL.stfwHOURSov AS OVERHOUSRS "),
        QStringLiteral(", dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1, dataPROJECTS.prjID "),
        QStringLiteral(", wstuffDETAIL.stfLaborPays "),
        QStringLiteral(", ([stfLaborPays]*[stufDailyPay])+([stfwHOURS]*[stufHourlyPay]) AS NormalPay "),
        QStringLiteral(", [stfwHOURSov]*[stufOverHourPay] AS OverPay "),
        QStringLiteral("FROM (wstuffDETAIL LEFT JOIN dataPROJECTS "),
        QStringLiteral("ON dataPROJECTS.prjID = wstuffDETAIL.PRJID) LEFT JOIN dataSTUFF ON dataSTUFF.stufID = "
                       "wstuffDETAIL.stufID "),
    };
    // The analysis runs the lines above, the period condition on a line of its own, and then this
    // ORDER BY. For example, 1 in stfLaborPays at a stufDayCost of 80 plus 2 stfwHOURS at a
    // stufHCOST of 10 gives a NormalCost of 100.
    s.analysisTail = {QStringLiteral("ORDER BY wstuffDETAIL.stufID ")};
    s.seekQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στον πίνακα Εργασιών Προσωπικού  ? !!! ");
    s.closeQuestion =
        QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Εργασιών Προσωπικού ? !!! ");
    s.levelName = QStringLiteral("LaborDataList");
    s.tabs = {QStringLiteral("Λίστα"), QStringLiteral("Συγκεντρωτικά - Κόστος , Ωρες ανά εργαζόμενο"),
              QStringLiteral("Συγκεντρωτικά - Πληρωμές , Ωρες ανά εργαζόμενο")};
    // There are two pivots for the three tabs. The first tab is the list; pivot 0 sits on the
    // second tab and pivot 1 on the third.
    s.pivotNames = {QStringLiteral("PivotLaborCost"), QStringLiteral("PivotLaborPay")};
    // The calendar caps a chosen run at 15 days, or at 7 whole weeks.
    s.maxDays = 15;
    s.maxWeeks = 7;
    // With this flag and the Insert bit cleared below, neither the Insert key nor the navigator
    // adds a record here.
    s.insertKey = false;
    // The grid layouts are restored when the lookups open, not when the window is first shown.
    s.restoreLayoutsWithLookups = true;
    s.fromLabel = QStringLiteral("Από ημερ.");
    s.toLabel = QStringLiteral("Εως ημερ.");
    // Only the Insert bit is cleared, so the navigator keeps First, Prior, Next, Last, Delete,
    // Edit and Post.
    s.navigatorButtons &= ~RecordNavigator::Buttons(RecordNavigator::Insert);
    return s;
}

TFormLaborData::TFormLaborData(DocumentHost &host) : TLedgerWindow(host, ledgerSetup()) {}

void TFormLaborData::openLookupDatasets()
{
    // QWidget::update only schedules a repaint of the tab widget; it does not paint before the
    // queries below run.
    pages()->update();
    // Only staff with stufStatus 1 are offered, ordered by id. The project list is re-read in
    // full.
    requery(QStringLiteral("LookUpStuff"), QStringLiteral("Select *  from dataSTUFF Where stufStatus=1 ORDER BY stufID"));
    requery(QStringLiteral("DProjects"), QStringLiteral("Select *  from dataProjects"));
}

void TFormLaborData::configureList(GridTableView *view)
{
    // PRJID in the ledger matches prjID in DProjects. The cell shows the project's description and
    // code, and immediatePost is set for this column alone.
    setLookup(view, QStringLiteral("PRJID"), QStringLiteral("DProjects"), QStringLiteral("prjID"),
              {QStringLiteral("prjDESCR1"), QStringLiteral("prjCODE")}, true);
    // The staff member is chosen by name among the active staff; one no
    // longer active shows with an empty name.
    setLookup(view, QStringLiteral("stufID"), QStringLiteral("LookUpStuff"), QStringLiteral("stufID"),
              {QStringLiteral("stufNAME")});
    // The seven ledger fields shown, in this order.
    showColumns(view, {QStringLiteral("wDATE"), QStringLiteral("PRJID"), QStringLiteral("stufID"),
                       QStringLiteral("stfLaborPays"), QStringLiteral("stfwHOURS"), QStringLiteral("stfwHOURSov"),
                       QStringLiteral("stfMemo")});
    // The footer totals the days in stfLaborPays and the normal and overtime hours.
    sumInFooter(view, {QStringLiteral("stfLaborPays"), QStringLiteral("stfwHOURS"), QStringLiteral("stfwHOURSov")});
}

void TFormLaborData::configurePivot(int index, PivotGrid *pivot)
{
    // Pivot 0 groups by month and then staff name and totals cost. Pivot 1 groups by week and then
    // name and totals pay. The rest of the named fields go to the filter area.
    if (index == 0)
        arrangePivot(pivot, {{QStringLiteral("MyMonth"), QStringLiteral("stufNAME")},
                             {},
                             {QStringLiteral("TotalStuffCost"), QStringLiteral("stfLaborPays"),
                              QStringLiteral("NORMALHOURS"), QStringLiteral("OVERHOUSRS")},
                             {QStringLiteral("DATADATE"), QStringLiteral("MyWeekNumber"), QStringLiteral("NormalCost"),
                              QStringLiteral("OverCost"), QStringLiteral("prjCODE"), QStringLiteral("prjDESCR1")}});
    else
        arrangePivot(pivot, {{QStringLiteral("MyWeekNumber"), QStringLiteral("stufNAME")},
                             {},
                             {QStringLiteral("TotalStuffPay"), QStringLiteral("stfLaborPays"),
                              QStringLiteral("NORMALHOURS"), QStringLiteral("OVERHOUSRS")},
                             {QStringLiteral("DATADATE"), QStringLiteral("prjCODE"), QStringLiteral("MyMonth"),
                              QStringLiteral("NormalPay"), QStringLiteral("OverPay"), QStringLiteral("prjDESCR1")}});
}

void TFormLaborData::fillNewRecord(CachedDataset *ledger, const QDate &date)
{
    // The data module gives this ledger no first values of its own.
    ledger->setValue(QStringLiteral("PRJID"), -1);
    // wcardID also starts at -1, the same as the project.
    ledger->setValue(QStringLiteral("wcardID"), -1);
    // The staff member comes from the program's settings, so a new row already names the default
    // worker.
    ledger->setValue(QStringLiteral("stufID"), host().context().settings.Default_StuffID_Text);
    // The entry is dated with the date TLedgerWindow passes in.
    ledger->setValue(QStringLiteral("wDATE"), date);
    // A new entry is one day with no normal or overtime hours. Its NormalCost is then just the
    // staff member's stufDayCost.
    ledger->setValue(QStringLiteral("stfLaborPays"), 1);
    ledger->setValue(QStringLiteral("stfwHOURS"), 0);
    ledger->setValue(QStringLiteral("stfwHOURSov"), 0);
}
