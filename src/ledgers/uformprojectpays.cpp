/*
 * Sets up the project payments ledger and routes every insertion and edit through the modal
 * payment editor. ledgerSetup describes the projPAYS list, the joined analysis query behind the
 * single pivot, and a navigator without its Insert button. The overrides open the lookups and lay
 * out a read-only list and the pivot. BtnInsertNewClick and a double click on a row both end in
 * editAndSave. editAndSave saves the ledger only when the editor reports a confirmed payment, and
 * it clears the pending-insert flag either way.
 */
#include "ledgers/uformprojectpays.h"

#include "data/xdmdatasets.h"
#include "framework/documenthost.h"
#include "ledgers/uformprojectpaysedit.h"
#include "platform/grid/gridtableview.h"

#include <QTabWidget>

LedgerSetup TFormProjectPays::ledgerSetup()
{
    LedgerSetup s;
    s.caption = QStringLiteral("Πληρωμές έργων");
    s.ledger = QStringLiteral("ProjectPays");
    s.dateField = QStringLiteral("payDATE");
    s.conditionHead = QStringLiteral(" WHERE (((projPAYS.payDATE)>=");
    s.conditionMiddle = QStringLiteral(")) AND (((projPAYS.payDATE)<=");
    s.listHead = QStringLiteral("Select *  from projPAYS ");
    s.listTail = QStringLiteral(" ORDER BY payID");
    s.emptyStatement = QStringLiteral("Select *  from projPAYS WHERE 0=1");
    s.analysis = QStringLiteral("qryProjectPays");
    // Outer joins: a cash payment (no bank, project -1) or one whose state
    // or way was removed still counts, so the portfolio adds up to the list.
    s.analysisLines = {
        QStringLiteral("SELECT TAB_checksCASH.chpDESCR, TAB_Banks.bankDESCR, TAB_payWays.paywDESCR,"),
        QStringLiteral(" projPAYS.payAMMOUNT, projPAYS.payChkNO, projPAYS.payChkFROM,"),
        QStringLiteral(" projPAYS.payChkTO, projPAYS.payChkDATE, projPAYS.payDATE,"),
        QStringLiteral(" dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1 "),
        QStringLiteral("FROM (((projPAYS LEFT JOIN dataPROJECTS ON dataPROJECTS.prjID = projPAYS.prjID) "
                       "LEFT JOIN TAB_Banks ON TAB_Banks.bankID = projPAYS.bankID) "
                       "LEFT JOIN TAB_checksCASH ON TAB_checksCASH.chpID = projPAYS.chpID) "
                       "LEFT JOIN TAB_payWays ON TAB_payWays.paywID = projPAYS.paywID"),
    };
    s.seekQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στις Πληρωμές έργων ? !!! ");
    // Unlike the invoices ledger, closing asks a different question from seeking.
    s.closeQuestion = QStringLiteral("Να καταχωρίσω τις αλλαγές που εκκρεμούν στον πίνακα Πληρωμών ? !!! ");
    s.levelName = QStringLiteral("ProjectPaysList");
    s.tabs = {QStringLiteral("Λίστα πληρωμών έργου από πελάτη"), QStringLiteral("Συγκεντρωτικά")};
    s.pivotNames = {QStringLiteral("PivotProjectPays")};
    s.calendar = false;
    s.allOnSeekBar = true;
    s.fromLabel = QStringLiteral("Από ημερομηνία");
    // Clears only the Insert bit; the other default buttons stay.
    s.navigatorButtons &= ~RecordNavigator::Buttons(RecordNavigator::Insert);
    return s;
}

TFormProjectPays::TFormProjectPays(DocumentHost &host) : TLedgerWindow(host, ledgerSetup()) {}

void TFormProjectPays::openLookupDatasets()
{
    // The three small lookups are opened only when they exist and are closed, so an open one keeps
    // its rows. A missing one is skipped here, whereas the editor's own opening of it throws.
    for (const char *name : {"ChecksCash", "PayWays", "Banks"})
        if (Dataset *lookup = datasets().dataset(QLatin1String(name)); lookup && !lookup->isOpen())
            lookup->open();
    // DClients is requeried alongside DProjects, although the list uses only DProjects.
    requery(QStringLiteral("DProjects"), QStringLiteral("select *  from dataPROJECTS"));
    requery(QStringLiteral("DClients"), QStringLiteral("Select *  from dataCLIENTS"));
}

void TFormProjectPays::configureList(GridTableView *view)
{
    showColumns(view, {QStringLiteral("payID"), QStringLiteral("prjID"), QStringLiteral("payDATE"),
                       QStringLiteral("payDESCR"), QStringLiteral("payAMMOUNT"), QStringLiteral("paywID"),
                       QStringLiteral("payChkNO"), QStringLiteral("bankID"), QStringLiteral("payChkFROM"),
                       QStringLiteral("payChkTO"), QStringLiteral("payChkDATE"), QStringLiteral("chpID"),
                       QStringLiteral("payGiven")});
    setLookup(view, QStringLiteral("prjID"), QStringLiteral("DProjects"), QStringLiteral("prjID"),
              {QStringLiteral("prjDESCR1")});
    setLookup(view, QStringLiteral("paywID"), QStringLiteral("PayWays"), QStringLiteral("paywID"),
              {QStringLiteral("paywDESCR")});
    setLookup(view, QStringLiteral("bankID"), QStringLiteral("Banks"), QStringLiteral("bankID"),
              {QStringLiteral("bankDESCR")});
    setLookup(view, QStringLiteral("chpID"), QStringLiteral("ChecksCash"), QStringLiteral("chpID"),
              {QStringLiteral("chpDESCR")});
    // The footer counts rows on the prjID column and sums the amounts.
    countInFooter(view, QStringLiteral("prjID"));
    sumInFooter(view, {QStringLiteral("payAMMOUNT")});
    // Payments are edited in the editor: a click selects, a double click opens it.
    view->setReadOnly(true);
    // The double click is taken from the underlying tree view. With the grid read-only, this is
    // the only way into an existing payment.
    connect(view->treeView(), &QAbstractItemView::doubleClicked, this, &TFormProjectPays::ListDblClick);
}

void TFormProjectPays::configurePivot(int, PivotGrid *pivot)
{
    // Rows split by cheque state and then bank, and columns by month. Only payAMMOUNT is summed,
    // and the other cheque and project fields wait to be dragged in.
    arrangePivot(pivot, {{QStringLiteral("chpDESCR"), QStringLiteral("bankDESCR")},
                         {QStringLiteral("MyMonth")},
                         {QStringLiteral("payAMMOUNT")},
                         {QStringLiteral("paywDESCR"), QStringLiteral("payChkNO"), QStringLiteral("payChkFROM"),
                          QStringLiteral("payChkTO"), QStringLiteral("payChkDATE"), QStringLiteral("payDATE"),
                          QStringLiteral("MyWeekNumber"), QStringLiteral("MyYear"), QStringLiteral("prjCODE"),
                          QStringLiteral("prjDESCR1")}});
}

// The editor runs with the project group shown, over this window's datasets. Cancelling is undone
// inside the editor itself, so only a confirmed payment reaches saveLedger. The pending flag is
// cleared in both outcomes.
void TFormProjectPays::editAndSave()
{
    if (TFormProjectPaysEdit::EditPayment(datasets(), true, host().hostWidget()))
        saveLedger();
    setInsertPending(false);
}

// The steps run in order: lookups, an open ledger, the pending flag, the list page, the insertion,
// then the editor. If a step fails, guarded returns false and the steps after it are skipped.
void TFormProjectPays::BtnInsertNewClick()
{
    if (!ledger() || !guarded([this] { OpenLookups(); }))
        return;
    // A closed ledger is opened on the empty statement, so the new payment is added to an empty
    // list instead of a full reload.
    if (!ledger()->isOpen() && !guarded([this] { reopen(ledger(), setup().emptyStatement); }))
        return;
    setInsertPending(true);
    // Page 0 is the list tab, where the inserted row shows.
    if (pages()->currentIndex() != 0)
        pages()->setCurrentIndex(0);
    // The editor opens only on the payment just added: after a failed
    // insertion it would edit, and save, another one.
    if (!guarded([this] { ledger()->insert(); })) {
        // Drops any half-made record before the flag is cleared, so no blank payment is left
        // behind.
        guarded([this] { ledger()->cancel(); });
        setInsertPending(false);
        return;
    }
    editAndSave();
}

void TFormProjectPays::ListDblClick()
{
    // The check matches what the editor requires. Without an open ledger positioned on a row, the
    // editor's constructor would throw and the user would see an error message instead of nothing.
    if (!ledger() || !ledger()->isOpen() || ledger()->currentRow() < 0)
        return;
    editAndSave();
}
