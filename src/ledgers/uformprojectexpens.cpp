/*
 * Sets up the project general expense ledger, dated by PexpDATE. The static setup gives its
 * statements, questions, tabs and two pivots. The overrides open the expense kinds, re-read the
 * projects, show and total the expense columns, and arrange one pivot by project and one by month.
 * Both pivots total the amount alone.
 */
#include "ledgers/uformprojectexpens.h"

#include "data/xdmdatasets.h"
#include "platform/grid/gridtableview.h"

// It is static so the constructor can build it before TLedgerWindow exists.
LedgerSetup TFormProjectExpens::ledgerSetup()
{
    LedgerSetup s;
    s.caption = QStringLiteral("Γενικά έξοδα έργων");
    s.ledger = QStringLiteral("ProjectExpens");
    s.dateField = QStringLiteral("PexpDATE");
    // Both date ends are inclusive. The condition sits between the list head and ORDER BY PexpID.
    s.conditionHead = QStringLiteral(" WHERE (((prοjEXPENCES.PexpDATE)>=");
    s.conditionMiddle = QStringLiteral(")) AND (((prοjEXPENCES.PexpDATE)<=");
    s.listHead = QStringLiteral("Select *  from prοjEXPENCES ");
    s.listTail = QStringLiteral(" ORDER BY PexpID");
    // The list opens empty, since 0=1 is never true, until a seek supplies a period.
    s.emptyStatement = QStringLiteral("Select *  from prοjEXPENCES WHERE 0=1");
    s.analysis = QStringLiteral("qryProjectExpens");
    // Outer joins: an expense without a project or a kind still counts in
    // the totals, under an empty name, so the analysis adds up to the list.
    s.analysisLines = {
        QStringLiteral("SELECT dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1, prοjEXPENCES.PexpDATE "),
        QStringLiteral(", TAB_prjEXPENC.TexpDESCR, prοjEXPENCES.PexpAMMOUNT, prοjEXPENCES.PexpVAT "),
        QStringLiteral("FROM (prοjEXPENCES LEFT JOIN dataPROJECTS ON dataPROJECTS.prjID = prοjEXPENCES.prjID) "
                       "LEFT JOIN TAB_prjEXPENC ON TAB_prjEXPENC.TexpID = prοjEXPENCES.TexpID "),
    };
    // With no analysisTail, the analysis statement ends at the condition line.
    s.seekQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στα Γενικά έξοδα έργων ? !!! ");
    s.closeQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Γενικά έξοδα έργων ? !!! ");
    s.levelName = QStringLiteral("ProjectExpensList");
    s.tabs = {QStringLiteral("Λίστα εξόδων έργων"), QStringLiteral("Σύνολα ανά έργο"),
              QStringLiteral("Σύνολα ανά μήνα")};
    // Pivot 0 is on the per project tab and pivot 1 on the monthly tab.
    s.pivotNames = {QStringLiteral("PivotExpensProjects"), QStringLiteral("PivotExpensMonths")};
    return s;
}

TFormProjectExpens::TFormProjectExpens(DocumentHost &host) : TLedgerWindow(host, ledgerSetup()) {}

void TFormProjectExpens::openLookupDatasets()
{
    // The kinds dataset is opened only when it exists and is closed. An open one keeps its rows,
    // unlike DProjects, which is re-queried every time.
    if (Dataset *kinds = datasets().dataset(QStringLiteral("PrjExpences")); kinds && !kinds->isOpen())
        kinds->open();
    requery(QStringLiteral("DProjects"), QStringLiteral("Select *  from dataPROJECTS"));
}

void TFormProjectExpens::configureList(GridTableView *view)
{
    // The eight shown fields include the id and a NetValue column beside the amount and VAT.
    showColumns(view, {QStringLiteral("PexpID"), QStringLiteral("prjID"), QStringLiteral("PexpDATE"),
                       QStringLiteral("TexpID"), QStringLiteral("PexpAMMOUNT"), QStringLiteral("PexpVAT"),
                       QStringLiteral("NetValue"), QStringLiteral("PexpDESCR")});
    setLookup(view, QStringLiteral("prjID"), QStringLiteral("DProjects"), QStringLiteral("prjID"),
              {QStringLiteral("prjDESCR1")});
    // The kind column reads its names from the PrjExpences dataset opened above.
    setLookup(view, QStringLiteral("TexpID"), QStringLiteral("PrjExpences"), QStringLiteral("TexpID"),
              {QStringLiteral("TexpDESCR")});
    // The footer counts rows on TexpID and sums the amount, the VAT and NetValue.
    countInFooter(view, QStringLiteral("TexpID"));
    sumInFooter(view, {QStringLiteral("PexpAMMOUNT"), QStringLiteral("PexpVAT"), QStringLiteral("NetValue")});
}

void TFormProjectExpens::configurePivot(int index, PivotGrid *pivot)
{
    // These fields sit in the filter area of both pivots. The grouping field the pivot does not
    // use as its row is added in front of them.
    const QStringList waiting = {QStringLiteral("prjCODE"), QStringLiteral("PexpDATE"), QStringLiteral("TexpDESCR"),
                                 QStringLiteral("MyWeekNumber"), QStringLiteral("PexpVAT"),
                                 QStringLiteral("MyNetValue")};
    const QString byProject = QStringLiteral("prjDESCR1"), byMonth = QStringLiteral("MyMonth");
    // Index 0 groups rows by project with the month in the filter, and index 1 the reverse.
    // PexpAMMOUNT is the only data field.
    arrangePivot(pivot, {{index == 0 ? byProject : byMonth},
                         {},
                         {QStringLiteral("PexpAMMOUNT")},
                         QStringList{index == 0 ? byMonth : byProject} + waiting});
}
