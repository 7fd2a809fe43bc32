/*
 * Sets up the material invoice ledger: supplier invoices charged straight to a project, dated by
 * minvDATE. The static setup gives the statements, the questions, the tabs and two pivots. It sets
 * no analysisTail, and it changes two labels of the date bar. The overrides re-read the supplier
 * and project lookups, show and total the invoice columns, and arrange two pivots that swap months
 * and projects between their rows and filters.
 */
#include "ledgers/uformmaterialinvoices.h"

#include "platform/grid/gridtableview.h"

// It is static so the constructor can hand its result to TLedgerWindow.
LedgerSetup TFormMaterialInvoices::ledgerSetup()
{
    LedgerSetup s;
    s.caption = QStringLiteral("Τιμολόγια υλικών");
    s.ledger = QStringLiteral("MatInvoices");
    s.dateField = QStringLiteral("minvDATE");
    // The leading space keeps the condition apart from the list head. The full list statement is
    // the head, the condition, then ORDER BY minvID.
    s.conditionHead = QStringLiteral(" WHERE (((matINVOICES.minvDATE)>=");
    s.conditionMiddle = QStringLiteral(")) AND (((matINVOICES.minvDATE)<=");
    s.listHead = QStringLiteral("Select *  from MatInvoices ");
    s.listTail = QStringLiteral(" ORDER BY minvID");
    // The condition 0=1 never holds, so the list starts empty until the first seek.
    s.emptyStatement = QStringLiteral("Select *  from MatInvoices WHERE 0=1");
    s.analysis = QStringLiteral("qryMatInvoices");
    // Outer joins: an invoice of a deleted supplier or without a project
    // still counts, so the analysis adds up to the list.
    s.analysisLines = {
        QStringLiteral("SELECT dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1 "),
        QStringLiteral(", dataSUPLLIERS.supNAME, matINVOICES.minvDATE, matINVOICES.minvNO "),
        QStringLiteral(", matINVOICES.minvCOST, matINVOICES.minvPRICE, matINVOICES.minvVATp "),
        QStringLiteral(", matINVOICES.minvDISCp "),
        QStringLiteral("FROM (matINVOICES LEFT JOIN dataPROJECTS ON dataPROJECTS.prjID = matINVOICES.prjID) "
                       "LEFT JOIN dataSUPLLIERS ON dataSUPLLIERS.supID = matINVOICES.supID "),
    };
    // There is no analysisTail, so the analysis statement ends with the period condition line and
    // adds no ORDER BY.
    s.seekQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στα Τιμολόγια υλικών έργων ? !!! ");
    s.closeQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Τιμολόγια υλικών έργων ? !!! ");
    s.levelName = QStringLiteral("MatInvoicesList");
    s.tabs = {QStringLiteral("Λίστα τιμολογίων απ'ευθείας στο έργο"), QStringLiteral("Σύνολα ανά μήνα"),
              QStringLiteral("Σύνολα ανά έργο")};
    // Pivot 0 fills the monthly totals tab and pivot 1 the per project tab, in the same order as
    // the tabs after the list.
    s.pivotNames = {QStringLiteral("PivotMatInvoicesMonths"), QStringLiteral("PivotMatInvoicesProjects")};
    // Only the toggle and the start label change. The end label, the calendar and its default zero
    // caps (no limit on the run of days or weeks) stay as LedgerSetup sets them.
    s.calendarToggle = QStringLiteral("Εμφάνιση ημερομηνιών");
    s.fromLabel = QStringLiteral("Από ημερομηνία");
    return s;
}

TFormMaterialInvoices::TFormMaterialInvoices(DocumentHost &host) : TLedgerWindow(host, ledgerSetup()) {}

void TFormMaterialInvoices::openLookupDatasets()
{
    // Both lookups are re-read in full each time, with no filter on status.
    requery(QStringLiteral("DSuppliers"), QStringLiteral("Select *  from dataSUPLLIERS"));
    requery(QStringLiteral("DProjects"), QStringLiteral("Select *  from dataPROJECTS"));
}

void TFormMaterialInvoices::configureList(GridTableView *view)
{
    showColumns(view, {QStringLiteral("prjID"), QStringLiteral("supID"), QStringLiteral("minvDATE"),
                       QStringLiteral("minvNO"), QStringLiteral("minvDESCR"), QStringLiteral("minvCOST"),
                       QStringLiteral("minvVATp"), QStringLiteral("CostVatValue"), QStringLiteral("TotalCostValue"),
                       QStringLiteral("minvPRICE"), QStringLiteral("minvDISCp"),
                       QStringLiteral("FinalDebitValue")});
    // Each key column shows a single name field: the project's description and the supplier's
    // name.
    setLookup(view, QStringLiteral("prjID"), QStringLiteral("DProjects"), QStringLiteral("prjID"),
              {QStringLiteral("prjDESCR1")});
    setLookup(view, QStringLiteral("supID"), QStringLiteral("DSuppliers"), QStringLiteral("supID"),
              {QStringLiteral("supNAME")});
    // The footer counts invoices by number and totals the cost, the price and FinalDebitValue.
    countInFooter(view, QStringLiteral("minvNO"));
    sumInFooter(view, {QStringLiteral("minvCOST"), QStringLiteral("minvPRICE"), QStringLiteral("FinalDebitValue")});
}

void TFormMaterialInvoices::configurePivot(int index, PivotGrid *pivot)
{
    const QString byMonth = QStringLiteral("MyMonth"), byProject = QStringLiteral("prjDESCR1");
    // One arrangement serves both pivots. Index 0 puts months in the rows and projects in the
    // filter, and index 1 the reverse, so both total the same four values.
    arrangePivot(pivot, {{index == 0 ? byMonth : byProject},
                         {},
                         {QStringLiteral("minvCOST"), QStringLiteral("CostVatValue"),
                          QStringLiteral("TotalCostValue"), QStringLiteral("FinalDebitValue")},
                         {QStringLiteral("prjCODE"), QStringLiteral("supNAME"), index == 0 ? byProject : byMonth,
                          QStringLiteral("minvDATE"), QStringLiteral("minvVATp"), QStringLiteral("minvNO"),
                          QStringLiteral("minvPRICE"), QStringLiteral("minvDISCp"), QStringLiteral("MyWeekNumber")}});
}
