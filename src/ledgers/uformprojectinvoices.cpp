/*
 * Sets up the project invoices ledger. ledgerSetup supplies the captions, the table, the date
 * filter fragments, and the tab and pivot names, and the constructor hands all of these to
 * TLedgerWindow. The overrides then fill in the rest. openLookupDatasets requeries DProjects.
 * configureList lays out the list with its project lookup and footers. configurePivot arranges
 * each of the two pivots and labels project numbers from DProjects.
 */
#include "ledgers/uformprojectinvoices.h"

#include "data/xdmdatasets.h"
#include "platform/grid/gridtableview.h"
#include "platform/pivot/pivotgrid.h"

LedgerSetup TFormProjectINVOICES::ledgerSetup()
{
    LedgerSetup s;
    s.caption = QStringLiteral("Τιμολόγια έργου");
    s.ledger = QStringLiteral("ProjectINVOICES");
    s.dateField = QStringLiteral("PinvDATE");
    // The head ends at ">=" for the lower PinvDATE bound, and the middle switches to "<=" for the
    // upper one, so the two only fit in this order.
    s.conditionHead = QStringLiteral(" WHERE (((projINVOICES.PinvDATE)>=");
    s.conditionMiddle = QStringLiteral(")) AND (((projINVOICES.PinvDATE)<=");
    s.listHead = QStringLiteral("Select *  from projINVOICES  ");
    s.listTail = QStringLiteral(" ORDER BY PinvID");
    // "WHERE 0=1" matches no row, so this statement opens the table with its columns and an empty
    // list.
    s.emptyStatement = QStringLiteral("Select *  from projINVOICES  WHERE 0=1");
    s.seekQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Τιμολόγια έργων ? !!! ");
    // Closing asks the same question as seeking, word for word.
    s.closeQuestion = s.seekQuestion;
    s.levelName = QStringLiteral("ProjectInvoicesList");
    s.tabs = {QStringLiteral("Τιμολόγια έργου προς τον πελάτη"), QStringLiteral("Σύνολα ανά μήνα"),
              QStringLiteral("Σύνολα ανά έργο")};
    // There are two pivot names against three tabs. configurePivot treats index 0 as the months
    // layout and index 1 as the projects layout, so this order and that code must change together.
    s.pivotNames = {QStringLiteral("PivotInvoicesMonths"), QStringLiteral("PivotInvoicesProjects")};
    s.seekOnDayClick = false;
    s.seekBarFirst = true;
    s.insertKey = false;
    // Adds the Refresh button while keeping the navigator's other default buttons.
    s.navigatorButtons |= RecordNavigator::Refresh;
    s.calendarToggle = QStringLiteral("Εμφάνιση ημερομηνιών");
    s.fromLabel = QStringLiteral("Από ημερομηνία");
    return s;
}

TFormProjectINVOICES::TFormProjectINVOICES(DocumentHost &host) : TLedgerWindow(host, ledgerSetup()) {}

void TFormProjectINVOICES::openLookupDatasets()
{
    // Reloads the whole project table each time it is called, so the lookup and the pivot labels
    // see projects added since the last call.
    requery(QStringLiteral("DProjects"), QStringLiteral("Select *  from dataPROJECTS"));
}

void TFormProjectINVOICES::configureList(GridTableView *view)
{
    showColumns(view, {QStringLiteral("prjID"), QStringLiteral("PinvDATE"), QStringLiteral("PinvNO"),
                       QStringLiteral("PinvDESCR"), QStringLiteral("PinvAMMOUNT"), QStringLiteral("PinvVATp"),
                       QStringLiteral("MyVatValue"), QStringLiteral("PinvTAXp"), QStringLiteral("MyTaxValue"),
                       QStringLiteral("PinvREDUCp"), QStringLiteral("MyRetValue"), QStringLiteral("NetPay")});
    // The list shows prjID through DProjects, with three of its fields.
    setLookup(view, QStringLiteral("prjID"), QStringLiteral("DProjects"), QStringLiteral("prjID"),
              {QStringLiteral("prjDESCR1"), QStringLiteral("prjCODE"), QStringLiteral("prjDESCR2")});
    countInFooter(view, QStringLiteral("PinvNO"));
    // These four columns get the "#,.##" format in the footer. NetPay is summed on the next line
    // with the default format.
    sumInFooter(view, {QStringLiteral("PinvAMMOUNT"), QStringLiteral("MyVatValue"), QStringLiteral("MyTaxValue"),
                       QStringLiteral("MyRetValue")},
                QStringLiteral("#,.##"));
    sumInFooter(view, {QStringLiteral("NetPay")});
}

void TFormProjectINVOICES::configurePivot(int index, PivotGrid *pivot)
{
    // These are the fields left out of the layout. On pivot 1 the second list is empty, so MyMonth
    // joins them instead of splitting each project's totals by month. Pivot 0, for example, gets
    // columns {MyMonth} and four waiting fields; pivot 1 gets no columns and five waiting fields.
    QStringList waiting = {QStringLiteral("PinvNO"), QStringLiteral("PinvDESCR"), QStringLiteral("MyWeekNumber"),
                           QStringLiteral("NetPay")};
    if (index == 1)
        waiting << QStringLiteral("MyMonth");
    arrangePivot(pivot, {{QStringLiteral("prjID")},
                         index == 0 ? QStringList{QStringLiteral("MyMonth")} : QStringList{},
                         {QStringLiteral("PinvAMMOUNT"), QStringLiteral("MyVatValue"), QStringLiteral("MyRetValue"),
                          QStringLiteral("MyTaxValue")},
                         waiting});
    // The project's number is shown as its description.
    Dataset *projects = datasets().dataset(QStringLiteral("DProjects"));
    // The DProjects pointer is taken once, here, and used on every label.
    pivot->table()->setValueLabeler(QStringLiteral("prjID"), [projects](const QVariant &key) {
        const int row = projects ? projects->locate(QStringLiteral("prjID"), key) : -1;
        // A missing dataset or an unknown number gives an empty label rather than the raw number.
        return row < 0 ? QString() : projects->value(row, QStringLiteral("prjDESCR1")).toString();
    });
}
