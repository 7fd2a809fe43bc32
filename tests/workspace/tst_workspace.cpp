// The project workspace over a real database: what each tab loads for the
// open project and branch, the first values of new entries, saving, cancelling,
// the questions before unsaved entries are dropped, the material filled from
// the catalogue, and lists that another window loaded meanwhile.

#include "workspacefixture.h"

#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/widgets/datasettreeview.h"
#include "ledgers/uformprojectpaysedit.h"

#include <QDoubleSpinBox>
#include <QGroupBox>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

using Tab = TFormManagement::Tab;

namespace {
// Three projects: one with a top branch and two sub-branches, one with a
// branch of its own, one without any branch. Works and material entries sit
// on branches, on no branch (-1) and on a missing one (null).
const char *const Rows = R"SQL(
INSERT INTO dataPROJECTS (prjID, yID, prjCODE, prjDESCR1, clientID, pstaID) VALUES
 (1, 2026, '26-01-001', ' Ανακαίνιση διαμερίσματος ', 1, 1),
 (2, 2026, '26-02-002', 'Κατάστημα Πειραιά', 1, 1),
 (3, 2026, '26-03-003', 'Μελέτη χωρίς δομή', 1, 1);
INSERT INTO prjCTG (PRJID, CTGID, CTGDESCR, CTGIDROOT) VALUES
 (1, 10, 'Διαμέρισμα', 0), (1, 11, 'Κουζίνα', 10), (1, 12, 'Μπάνιο', 10), (2, 20, 'Κατάστημα', 0);
INSERT INTO worksDETAIL (wID, wDESCR, wDATE, wstatID, wPRICE, wPCS, wDISCp, unitID, CTGID, PRJID, DEBITTO_ID) VALUES
 (1, 'Σοβάτισμα', '2026-01-10', 2, 10, 5, 0, 1, 11, 1, 1),
 (2, 'Βάψιμο', '2026-01-11', 1, 0, 3, 0, 1, 12, 1, 1),
 (3, 'Καθαρισμός', '2026-01-12', 1, 4, 2, 0, 1, -1, 1, 1),
 (4, 'Αποξήλωση', '2026-01-13', 3, 7, 1, 0, 1, NULL, 1, 1),
 (5, 'Ηλεκτρολογικά', '2026-01-14', 1, 50, 2, 0, 1, 20, 2, 1),
 (6, 'Πλακάκι', '2026-01-15', 1, 30, 2, 0, 1, NULL, 3, 1);
INSERT INTO wmatDETAIL (wmatID, matID, wmatDESCR, wmatCOST, wmatPCS, wmatPRICE, wmatDISCp, CTGID, PRJID, wDATE, DEBITTO_ID) VALUES
 (1, NULL, 'Σοβάς', 3, 10, 5, 0, 11, 1, '2026-01-10', 1),
 (2, NULL, 'Χρώμα', 4, 2, 0, 0, 12, 1, '2026-01-11', 1),
 (3, NULL, 'Σακούλες', 1, 5, 2, 0, -1, 1, '2026-01-12', 1),
 (4, NULL, 'Καλώδιο', 2, 10, 3, 0, 20, 2, '2026-01-14', 1);
INSERT INTO matINVOICES (minvID, prjID, supID, minvDATE, minvNO, minvDESCR, minvCOST, minvPRICE, minvVATp, minvDISCp) VALUES
 (1, 1, 1, '2026-01-09', 'ΤΔΑ 1', 'Πλακίδια', 100, 130, 24, 0),
 (2, 1, 1, '2026-01-09', 'ΤΔΑ 2', 'Δείγματα', 20, 0, 24, 0),
 (3, 2, 1, '2026-01-09', 'ΤΔΑ 3', 'Καλώδια', 50, 60, 24, 0);
INSERT INTO dataSTUFF (stufID, stufNAME, stufSTATUS, stufDayCost, stufHCOST, stufHCOSTov) VALUES
 (1, 'Νίκος', 1, 80, 10, 12), (2, 'Γιώργος', 1, 70, 9, 11);
INSERT INTO wstuffDETAIL (stfwID, wcardID, stufID, stfLaborPays, stfwHOURS, stfwHOURSov, PRJID, wDATE) VALUES
 (1, -1, 1, 1, 0, 0, 1, '2026-01-10'), (2, -1, 1, 0, 8, 1, 2, '2026-01-10');
INSERT INTO "prοjEXPENCES" (PexpID, prjID, PexpDATE, TexpID, PexpDESCR, PexpAMMOUNT, PexpVAT) VALUES
 (1, 1, '2026-01-10', 1, 'Μεταφορικά', 50, 0), (2, 2, '2026-01-10', 1, 'Στάθμευση', 10, 0);
INSERT INTO projINVOICES (PinvID, prjID, PinvDATE, PinvNO, PinvDESCR, PinvAMMOUNT, PinvVATp) VALUES
 (1, 1, '2026-01-20', 'Α-1', 'Προκαταβολή', 500, 24), (2, 2, '2026-01-20', 'Α-2', 'Εργασίες', 300, 24);
INSERT INTO projPAYS (payID, prjID, payDATE, payDESCR, payAMMOUNT, paywID) VALUES
 (1, 1, '2026-01-21', 'Μετρητά', 200, 1), (2, 2, '2026-01-21', 'Μετρητά', 100, 1);
INSERT INTO dataMATERIAL (matID, matGroupID, matDESCR, matPCost, matPRetail) VALUES
 (1, 1, 'Σοβάς έτοιμος σε σακί των 25 κιλών για εσωτερικούς', 3.5, 6), (2, 1, 'Αστάρι', 8, 12.5);
)SQL";

// Every fixture built here loads the Rows script. Extra settings are passed as default values
// keyed by name.
WorkspaceSetup fixtureRows(std::map<QString, QString> defaults = {})
{
    WorkspaceSetup s;
    s.rows = Rows;
    s.defaultValues = std::move(defaults);
    return s;
}

// The listed fields of a dataset's current row, as "field=value|..."; today's
// date as "today".
QString currentValues(CachedDataset *d, const QStringList &fields)
{
    QStringList out;
    for (const QString &f : fields) {
        const QVariant v = d->value(f);
        // An invalid value shows as "∅". A value that is not a date converts to a null QDate,
        // which never equals today, so it keeps its own text.
        QString text = v.isValid() ? v.toString() : QStringLiteral("∅");
        if (v.isValid() && v.toDate() == QDate::currentDate())
            text = QStringLiteral("today");
        out << f + QLatin1Char('=') + text;
    }
    return out.join(QLatin1Char('|'));
}

// A footer's figure as shown, read back in the Greek form.
double footer(DataGrid *grid, int level, const char *field)
{
    GridTableView *view = grid->level(level);
    bool ok = false;
    // The footer text is parsed in the Greek form, so "760,00" reads as 760. A failed parse gives
    // NaN, which no expected figure in these tests equals.
    const double value = QLocale(QLocale::Greek, QLocale::Greece)
                             .toDouble(view->footerText(view->columnIndex(QLatin1String(field))), &ok);
    return ok ? value : qQNaN();
}
} // namespace

// Each test builds its own WorkspaceFixture over either the Rows script or the demo data, and
// drives the window through it.
class TestWorkspace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void opensWithoutProject();
    void openingDemoProjectFillsEveryTabWithItsRowsOnly();
    void branchClickFiltersWorksAndMaterials_data();
    void branchClickFiltersWorksAndMaterials();
    void projectWithoutBranches();
    void cancelledDialogKeepsProjectAndReloads();
    void structureButtonPicksEntrysBranch();
    void newEntryFirstValues_data();
    void newEntryFirstValues();
    void saveInNewRecordModeRerunsViews();
    void cancelDropsEveryListsChanges();
    void questionsBeforeDataIsDropped_data();
    void questionsBeforeDataIsDropped();
    void failedSaveAtQuestionKeepsLists();
    void materialFilledFromCatalogue_data();
    void materialFilledFromCatalogue();
    void paymentDoubleClickEditsAndSaves_data();
    void paymentDoubleClickEditsAndSaves();
    void listsAnotherWindowLoadedAreReloaded();
    void insertLoadsClosedListFirst();
    void workedExampleGivesHandComputedTotals();
};

void TestWorkspace::opensWithoutProject()
{
    WorkspaceFixture f(fixtureRows());
    TFormManagement *w = f.window;
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Διαχείριση Εργου"));
    QCOMPARE(w->ProjectHeader->text(), TFormManagement::NoProjectHeader);
    QVERIFY(w->Pg->isHidden());
    QVERIFY(!w->Ctg_DBTree->isEnabled());
    QVERIFY(!w->BtnInsertNew->isVisible());
    for (QAction *a : {w->ActionInsert, w->ActionPost, w->Post, w->Cancel})
        QVERIFY(!a->isEnabled());
    // Without a project, no tab's grid counts as the main grid.
    QCOMPARE(w->GetMainGrid(), nullptr);
    // The keys do nothing without a project, and say nothing.
    w->ActionInsertExecute();
    w->ActionPostExecute();
    // The works list either was never opened or holds no rows.
    QVERIFY(!f.set("WcardDetail")->isOpen() || f.set("WcardDetail")->rowCount() == 0);
    QVERIFY(f.prompter->messages.isEmpty());
    QVERIFY(w->lookupsOpened());   // the new-entry command opens the lookups first
}

void TestWorkspace::openingDemoProjectFillsEveryTabWithItsRowsOnly()
{
    WorkspaceSetup setup;
    setup.demo = true;
    WorkspaceFixture f(setup);
    // The demo project with the most payments is picked, the lowest id breaking ties, so the
    // payments tab has rows to compare.
    const int p = f.column("SELECT prjID FROM projPAYS GROUP BY prjID ORDER BY count(*) DESC, prjID LIMIT 1").toInt();
    f.chooseProject(p);
    TFormManagement *w = f.window;
    QCOMPARE(w->CurrentPrjID, p);
    QVERIFY(w->CheckBox_ForAll->isChecked());   // the demo's first branch is a top branch
    QVERIFY(w->ProjectHeader->text().contains(f.column(QStringLiteral("SELECT prjCODE FROM dataPROJECTS WHERE prjID=%1").arg(p))));
    // ORDER BY 1 sorts each query by its key, so its result can be compared as the same joined
    // text that f.values() returns.
    const QString where = QStringLiteral(" WHERE prjID=%1 ORDER BY 1").arg(p);
    struct Expected {
        Tab tab;
        const char *dataset;
        const char *key;
        QString query;
    };
    const Expected lists[] = {
        {Tab::Works, "WcardDetail", "wID", "SELECT wID FROM worksDETAIL" + where},
        {Tab::Works, "DelayWorks", "wID", QStringLiteral("SELECT wID FROM worksDETAIL WHERE prjID=%1 AND wstatID=1 ORDER BY 1").arg(p)},
        {Tab::Materials, "MatInvoices", "minvID", "SELECT minvID FROM matINVOICES" + where},
        {Tab::Materials, "WcardMaterial", "wmatID", "SELECT wmatID FROM wmatDETAIL" + where},
        {Tab::Staff, "WcardStuff", "stfwID", "SELECT stfwID FROM wstuffDETAIL" + where},
        {Tab::Expenses, "ProjectExpens", "PexpID", QStringLiteral("SELECT PexpID FROM \"prοjEXPENCES\"") + where},
        {Tab::Invoices, "ProjectINVOICES", "PinvID", "SELECT PinvID FROM projINVOICES" + where},
        {Tab::Payments, "ProjectPays", "payID", "SELECT payID FROM projPAYS" + where},
    };
    for (const Expected &e : lists) {
        f.showTab(e.tab);
        const QString expected = f.column(e.query);
        // Only the pending works may be empty in the demo data; every other list must have rows,
        // so its comparison tests something.
        QVERIFY2(!expected.isEmpty() || QLatin1String(e.dataset) == QLatin1String("DelayWorks"), e.dataset);
        QCOMPARE(f.values(e.dataset, e.key), expected);
        // Showing a tab makes that tab's grid the main grid.
        QCOMPARE(w->GetMainGrid(), w->grid(e.tab));
    }
    QVERIFY(f.prompter->messages.isEmpty());
}

void TestWorkspace::branchClickFiltersWorksAndMaterials_data()
{
    QTest::addColumn<int>("branch");
    QTest::addColumn<bool>("wholeStructure");
    QTest::addColumn<QString>("works");
    QTest::addColumn<QString>("charges");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("materials");
    // Entries on no branch (-1) or a missing one stay listed under the whole structure.
    QTest::newRow("top branch: whole structure") << 10 << true << "1|2|3|4" << "1|3|4" << "2|3" << "1|2|3";
    // Branch 11 holds only work 1, which is priced and has status 2, so it is a charge and not
    // pending. Material 1 is also on branch 11.
    QTest::newRow("sub-branch: its own") << 11 << false << "1" << "1" << "" << "1";
    // Work 2 is priced 0, so no charge; its status 1 makes it pending.
    QTest::newRow("other sub-branch") << 12 << false << "2" << "" << "2" << "2";
}

void TestWorkspace::branchClickFiltersWorksAndMaterials()
{
    QFETCH(int, branch);
    QFETCH(bool, wholeStructure);
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(1);
    f.showTab(Tab::Works);
    f.clickBranch(branch);
    QCOMPARE(f.window->CurrentCtgID, branch);
    // The levels show their own columns: the keys hidden, the footer counting.
    GridTableView *list = f.window->grid(Tab::Works)->level(0);
    QVERIFY(!list->isColumnVisible(list->columnIndex(QStringLiteral("wID"))));
    QCOMPARE(f.window->CheckBox_ForAll->isChecked(), wholeStructure);
    QFETCH(QString, works);
    QFETCH(QString, charges);
    QFETCH(QString, pending);
    QFETCH(QString, materials);
    QCOMPARE(f.values("WcardDetail", "wID"), works);
    QCOMPARE(f.values("DebitDetail", "wID"), charges);
    QCOMPARE(f.values("DelayWorks", "wID"), pending);
    f.showTab(Tab::Materials, 1);
    QCOMPARE(f.values("WcardMaterial", "wmatID"), materials);
    // Invoices 1 and 2 belong to project 1; invoice 3 belongs to project 2.
    QCOMPARE(f.values("MatInvoices", "minvID"), QStringLiteral("1|2"));   // never by branch
    // The material charges: priced invoices and priced entries of the project.
    QStringList charged = f.values("DebitMaterials", "MYDESCR").split(QLatin1Char('|'));
    charged.sort();
    QCOMPARE(charged, QStringList({"Πλακίδια", "Σακούλες", "Σοβάς"}));
    const QString header = f.window->ProjectHeader->text();
    QVERIFY2(header.startsWith(f.window->BranchDescr + QStringLiteral("  έργο : 26-01-001 Ανακαίνιση διαμερίσματος ")),
             qPrintable(header));
    // The whole structure on a sub-branch lists everything again.
    if (!wholeStructure) {
        // Switching the whole structure on again brings back every material entry of the project.
        f.window->CheckBox_ForAll->click();
        QCOMPARE(f.values("WcardMaterial", "wmatID"), QStringLiteral("1|2|3"));
    }
}

void TestWorkspace::projectWithoutBranches()
{
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(3);
    TFormManagement *w = f.window;
    // A project without branches works on branch -1, and a new work there takes CTGID -1.
    QCOMPARE(w->CurrentCtgID, -1);
    QVERIFY(!w->Ctg_DBTree->isEnabled());
    QVERIFY(!w->CheckBox_ForAll->isChecked());
    f.showTab(Tab::Works);
    QCOMPARE(f.values("WcardDetail", "wID"), QStringLiteral("6"));
    w->ActionInsertExecute();
    QCOMPARE(f.set("WcardDetail")->value(QStringLiteral("CTGID")).toInt(), -1);
}

void TestWorkspace::cancelledDialogKeepsProjectAndReloads()
{
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(1);
    f.showTab(Tab::Works);
    QVERIFY(f.window->CheckBox_ForAll->isChecked());
    // Passing -1 to chooseProject() cancels the project chooser; project 1 stays open.
    f.chooseProject(-1);
    QCOMPARE(f.window->CurrentPrjID, 1);
    // The whole structure is off: only what sits on the top branch itself.
    QVERIFY(!f.window->CheckBox_ForAll->isChecked());
    // No work in Rows sits on branch 10 itself, so the list is empty.
    QCOMPARE(f.values("WcardDetail", "wID"), QString());
}

void TestWorkspace::structureButtonPicksEntrysBranch()
{
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(1);
    f.showTab(Tab::Works);
    const QString header = f.window->ProjectHeader->text();
    f.window->CheckBox_ShowStructure->click();
    GridTableView *view = f.window->grid(Tab::Works)->level(0);
    QVERIFY(view->isColumnVisible(view->columnIndex(QStringLiteral("CtgDescr"))));
    CachedDataset *structure = f.set("SelProjectCtg");
    // The button of the CtgDescr column opens a dialog. The hook answers it by moving the
    // structure list to branch 12 and accepting.
    f.whenShown([structure](QDialog *dialog) {
        QVERIFY(structure->moveTo(structure->locate(QStringLiteral("CTGID"), 12)));
        dialog->accept();
    });
    Q_EMIT view->buttonClicked(QStringLiteral("CtgDescr"), 0);
    // Row 0, which is work 1, moves from 11 to 12. Works 2, 3 and 4 keep 12, -1 and null. The
    // change is posted to the cache, not left in editing.
    QCOMPARE(f.values("WcardDetail", "CTGID"), QStringLiteral("12|12|-1|∅"));
    QCOMPARE(f.values("WcardDetail", "CtgDescr").section(QLatin1Char('|'), 0, 0), QStringLiteral("Μπάνιο"));
    QVERIFY(!f.set("WcardDetail")->isEditing());
    // The workspace's own branch and lists stay as they were.
    QCOMPARE(f.window->CurrentCtgID, 10);
    QCOMPARE(f.window->ProjectHeader->text(), header);
    f.window->ActionPostExecute();
    // Only the save writes the new branch to the database.
    QCOMPARE(f.column("SELECT CTGID FROM worksDETAIL WHERE wID = 1"), QStringLiteral("12"));
}

void TestWorkspace::newEntryFirstValues_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("pending");
    // The defaults below give status 2, unit 3 and quantity 4 for works, and debit-to 2. CTGID 10
    // comes from the branch the project opens on.
    const QString work = "PRJID=1|CTGID=10|wDATE=today|wstatID=%1|unitID=3|wPCS=4|wDISCp=0|DEBITTO_ID=2";
    QTest::newRow("works list") << int(Tab::Works) << 0 << "WcardDetail" << work.arg(2) << false;
    QTest::newRow("work charges") << int(Tab::Works) << 1 << "DebitDetail" << work.arg(2) << true;
    // Pending works take status 1 instead of the default status 2.
    QTest::newRow("pending works") << int(Tab::Works) << 2 << "DelayWorks" << work.arg(1) << true;
    QTest::newRow("material invoices") << int(Tab::Materials) << 0 << "MatInvoices" << "prjID=1|minvDATE=today" << true;
    QTest::newRow("material entries")
        << int(Tab::Materials) << 1 << "WcardMaterial"
        << "PRJID=1|CTGID=10|wmatCOST=0|wmatPCS=4|wmatPRICE=0|wmatDISCp=0|wDATE=today|DEBITTO_ID=2" << true;
    QTest::newRow("staff") << int(Tab::Staff) << 0 << "WcardStuff"
                           << "PRJID=1|stufID=2|stfLaborPays=1|stfwHOURS=0|stfwHOURSov=0|wDATE=today" << true;
    QTest::newRow("expenses") << int(Tab::Expenses) << 0 << "ProjectExpens" << "prjID=1|PexpDATE=today" << true;
    QTest::newRow("invoices") << int(Tab::Invoices) << 0 << "ProjectINVOICES" << "prjID=1" << true;
    QTest::newRow("payments") << int(Tab::Payments) << 0 << "ProjectPays" << "prjID=1" << true;
    // Inserting on the material charges level or on the overview adds no row.
    QTest::newRow("material charges: nothing") << int(Tab::Materials) << 2 << "DebitMaterials" << QString() << false;
    QTest::newRow("overview: nothing") << int(Tab::Overview) << 0 << "WcardDetail" << QString() << false;
}

void TestWorkspace::newEntryFirstValues()
{
    QFETCH(int, tab);
    QFETCH(int, level);
    QFETCH(QString, dataset);
    QFETCH(QString, expected);
    QFETCH(bool, pending);
    WorkspaceFixture f(fixtureRows({{"Default_WorkStatus_Text", "2"}, {"Default_MesureID_Text", "3"},
                                    {"Default_QuantityValue_Text", "4"}, {"Default_StuffID_Text", "2"},
                                    {"Default_DebitToID_Text", "2"}}));
    f.chooseProject(1);   // opens on the top branch 10, the whole structure shown
    f.showTab(Tab(tab), level);
    CachedDataset *target = f.set(dataset.toLatin1().constData());
    // A closed list counts as zero rows.
    const int before = target->isOpen() ? target->rowCount() : 0;
    f.window->ActionInsertExecute();
    // Each row states whether the insert leaves InsertPending set; it is false only for the works
    // list and for the two levels that insert nothing.
    QCOMPARE(f.window->InsertPending, pending);
    if (expected.isEmpty()) {
        QCOMPARE(target->isOpen() ? target->rowCount() : 0, before);
        return;
    }
    QCOMPARE(target->rowCount(), before + 1);
    QVERIFY(!target->isEditing());   // posted into the cache, not yet saved
    QStringList fields;
    // The field names are taken from the expected text itself, so the values are read in the same
    // order.
    for (const QString &pair : expected.split(QLatin1Char('|')))
        fields << pair.section(QLatin1Char('='), 0, 0);
    QCOMPARE(currentValues(target, fields), expected);
    // An insert leaves exactly one pending change in its list.
    QCOMPARE(f.xdm->datasets().pendingChangeCount(target), 1);
}

void TestWorkspace::saveInNewRecordModeRerunsViews()
{
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(1);
    f.showTab(Tab::Works, 1);
    TFormManagement *w = f.window;
    w->ActionInsertExecute();
    QVERIFY(w->InsertPending);
    CachedDataset *charges = f.set("DebitDetail");
    charges->setValue(QStringLiteral("wDESCR"), QStringLiteral("Μόνωση"));
    charges->setValue(QStringLiteral("wPRICE"), 12.5);
    charges->post();
    // A work priced 0 by default shows in the pending works only after the save.
    QCOMPARE(f.values("DelayWorks", "wID"), QStringLiteral("2|3"));
    w->findChild<QAction *>(QStringLiteral("PostKey"))->trigger();
    QVERIFY(!w->InsertPending);
    QCOMPARE(f.column("SELECT wDESCR || '/' || wPRICE || '/' || wPCS FROM worksDETAIL WHERE wID > 6"),
             QStringLiteral("Μόνωση/12.5/1.0"));
    const QString added = f.column("SELECT wID FROM worksDETAIL WHERE wID > 6");
    QCOMPARE(f.values("DelayWorks", "wID"), "2|3|" + added);
    // After the save, the new work appears in both the charges and the pending works.
    QCOMPARE(f.values("DebitDetail", "wID"), "1|3|4|" + added);
    QCOMPARE(f.xdm->datasets().pendingChangeCount(charges), 0);
}

void TestWorkspace::cancelDropsEveryListsChanges()
{
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(1);
    // Each tab is shown once so that its list is loaded and the edits below have rows to change.
    for (Tab t : {Tab::Staff, Tab::Expenses, Tab::Invoices, Tab::Payments})
        f.showTab(t);
    f.showTab(Tab::Works);
    f.edit("WcardDetail", 0, "wDESCR", QStringLiteral("αλλαγή"));
    f.edit("DebitDetail", 1, "wDESCR", QStringLiteral("αλλαγή"));
    f.edit("DelayWorks", 0, "wDESCR", QStringLiteral("αλλαγή"));
    f.edit("WcardStuff", 0, "stfwHOURS", 9.0);
    f.edit("ProjectExpens", 0, "PexpDESCR", QStringLiteral("αλλαγή"));
    f.edit("ProjectINVOICES", 0, "PinvDESCR", QStringLiteral("αλλαγή"));
    f.edit("ProjectPays", 0, "payDESCR", QStringLiteral("αλλαγή"));
    // An insert is made before Cancel, so the cancel must also clear InsertPending.
    f.window->ActionInsertExecute();
    f.window->Cancel->trigger();
    for (const char *name : {"WcardDetail", "DebitDetail", "DelayWorks", "WcardStuff", "ProjectExpens",
                             "ProjectINVOICES", "ProjectPays"})
        QVERIFY2(!f.set(name)->hasPendingChanges(), name);
    QCOMPARE(f.values("WcardDetail", "wDESCR"), QStringLiteral("Σοβάτισμα|Βάψιμο|Καθαρισμός|Αποξήλωση"));
    QVERIFY(!f.window->InsertPending);
    // The material lists likewise; the next save then writes nothing.
    f.showTab(Tab::Materials);
    f.edit("MatInvoices", 0, "minvDESCR", QStringLiteral("αλλαγή"));
    f.edit("WcardMaterial", 0, "wmatDESCR", QStringLiteral("αλλαγή"));
    f.window->CancelClick();
    f.window->ActionPostExecute();
    // The three counts are joined as text, so "000" means no edited description reached any of the
    // three tables.
    QCOMPARE(f.column("SELECT count(*) FROM worksDETAIL WHERE wDESCR = 'αλλαγή'")
                 + f.column("SELECT count(*) FROM matINVOICES WHERE minvDESCR = 'αλλαγή'")
                 + f.column("SELECT count(*) FROM wmatDETAIL WHERE wmatDESCR = 'αλλαγή'"),
             QStringLiteral("000"));
    QVERIFY(f.prompter->messages.isEmpty());
}

void TestWorkspace::questionsBeforeDataIsDropped_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("yes saves") << int(QMessageBox::Yes) << "νέο";
    QTest::newRow("no discards") << int(QMessageBox::No) << "";
}

void TestWorkspace::questionsBeforeDataIsDropped()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    const auto reply = QMessageBox::StandardButton(answer);
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(1);
    f.showTab(Tab::Works);
    f.showTab(Tab::Materials);   // nothing pending: nothing asked
    QVERIFY(f.prompter->messages.isEmpty());

    // Leaving the works: asked about the works list and the pending works only.
    f.showTab(Tab::Works);
    f.edit("WcardDetail", 0, "wDESCR", QStringLiteral("νέο"));
    f.edit("DelayWorks", 1, "wDESCR", QStringLiteral("νέο"));
    // One answer is queued for each of the two questions expected when leaving the works tab.
    f.prompter->answers = {reply, reply};
    f.showTab(Tab::Staff);
    f.showTab(Tab::Materials);
    // The changed lists are asked about in this order: the works list first, then the pending
    // works.
    QCOMPARE(f.prompter->texts(),
             QStringList({"Να καταχωρίσω τις αλλαγές που εκκρεμούν στις Εργασίες Δελτίων έργου ? !!! ",
                          "Να καταχωρίσω τις αλλαγές που εκκρεμούν στις Εργασίες σε εκκρεμότητα ? !!! "}));
    QCOMPARE(f.prompter->messages.first().caption, QStringLiteral(" Επιβεβαίωση"));
    QCOMPARE(f.prompter->messages.first().icon, Prompter::Icon::Question);
    // The edits were on WcardDetail row 0 (work 1) and DelayWorks row 1 (work 3, since that list
    // is 2|3). Yes stores both rows; No stores neither.
    QCOMPARE(f.column("SELECT wDESCR FROM worksDETAIL WHERE wID IN (1, 3) AND wDESCR = 'νέο'"),
             stored.isEmpty() ? QString() : stored + "|" + stored);

    // Another project: the material lists, then the project's own lists, in order.
    f.prompter->messages.clear();
    f.edit("WcardMaterial", 0, "wmatDESCR", QStringLiteral("νέο"));
    f.showTab(Tab::Payments);
    f.edit("ProjectPays", 0, "payDESCR", QStringLiteral("νέο"));
    f.showTab(Tab::Staff);
    f.edit("WcardStuff", 0, "stfMemo", QStringLiteral("νέο"));
    f.prompter->answers = {reply, reply, reply};
    // Changing project asks about the material entries, the staff and the payments, in that order.
    f.chooseProject(2);
    QCOMPARE(f.prompter->texts(),
             QStringList({"Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Μεμονωμένα Υλικά Δελτίου έργου ? !!! ",
                          "Να καταχωρίσω τις αλλαγές που εκκρεμούν στους Τεχνικούς του έργου ? !!! ",
                          "Να καταχωρίσω τις αλλαγές που εκκρεμούν στον πίνακα Πληρωμών ? !!! "}));
    QCOMPARE(f.column("SELECT wmatDESCR FROM wmatDETAIL WHERE wmatID = 1")
                 + f.column("SELECT payDESCR FROM projPAYS WHERE payID = 1")
                 + f.column("SELECT stfMemo FROM wstuffDETAIL WHERE stfwID = 1"),
             stored.isEmpty() ? QStringLiteral("ΣοβάςΜετρητά∅") : stored + stored + stored);
    // After the switch, the staff list holds only project 2's entry.
    QCOMPARE(f.values("WcardStuff", "stfwID"), QStringLiteral("2"));
}

void TestWorkspace::failedSaveAtQuestionKeepsLists()
{
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(1);
    f.showTab(Tab::Works);
    f.edit("WcardDetail", 0, "wDESCR", QStringLiteral("νέο"));
    // Another workstation changed the same work meanwhile: the save is refused.
    f.sql(QStringLiteral("UPDATE worksDETAIL SET wDESCR = 'άλλο' WHERE wID = 1"));
    // The Yes answer tries to save and meets the other connection's change.
    f.prompter->answers = {QMessageBox::Yes};
    f.chooseProject(2);
    // The save fails, so the project switch is refused and the edit stays pending. One update
    // error is shown.
    QCOMPARE(f.window->CurrentPrjID, 1);
    QVERIFY(f.set("WcardDetail")->hasPendingChanges());
    QCOMPARE(f.updateErrors.shown.size(), 1);
}

void TestWorkspace::materialFilledFromCatalogue_data()
{
    QTest::addColumn<QString>("switches");   // details, description, cost, retail
    QTest::addColumn<int>("material");
    QTest::addColumn<QString>("expected");   // wmatDESCR|wmatCOST|wmatPRICE
    // Row 0 is entry 1 (Σοβάς, cost 3, price 5), and catalogue material 2 is Αστάρι, cost 8,
    // retail 12.5. The first switch enables any filling; the other three choose the description,
    // cost and retail.
    QTest::newRow("all on") << "1111" << 2 << "Αστάρι|8|12.5";
    QTest::newRow("first off: nothing") << "0111" << 2 << "Σοβάς|3|5";
    QTest::newRow("description only") << "1100" << 2 << "Αστάρι|3|5";
    QTest::newRow("cost only") << "1010" << 2 << "Σοβάς|8|5";
    QTest::newRow("retail only") << "1001" << 2 << "Σοβάς|3|12.5";
    // Material 1's description is cut to its first 30 characters.
    QTest::newRow("long description cut to fit") << "1111" << 1 << "Σοβάς έτοιμος σε σακί των 25 κ|3.5|6";
    // An id missing from the catalogue empties all three fields.
    QTest::newRow("no longer in catalogue") << "1111" << 99 << "∅|∅|∅";
}

void TestWorkspace::materialFilledFromCatalogue()
{
    QFETCH(QString, switches);
    QFETCH(int, material);
    QFETCH(QString, expected);
    const char *const keys[] = {"GetMaterialDetailsFromFile_Checked", "GetMaterialFromFile_Checked",
                                "GetMaterialCostFromFile_Checked", "GetMaterialRetailFromFile_Checked"};
    std::map<QString, QString> settings;
    for (int i = 0; i < 4; ++i)
        settings[QLatin1String(keys[i])] = switches.mid(i, 1);
    WorkspaceFixture f(fixtureRows(settings));
    f.chooseProject(1);
    f.showTab(Tab::Materials, 1);
    // Chosen in the grid, as the user does.
    GridTableView *view = f.window->grid(Tab::Materials)->level(1);
    QAbstractItemModel *model = view->model();
    // Setting matID through the grid's model is the path a user's edit takes.
    QVERIFY(model->setData(model->index(0, view->columnIndex(QStringLiteral("matID"))), material, Qt::EditRole));
    CachedDataset *entries = f.set("WcardMaterial");
    QCOMPARE(entries->currentRow(), 0);
    QStringList got;
    for (const char *field : {"wmatDESCR", "wmatCOST", "wmatPRICE"}) {
        const QVariant v = entries->value(0, QLatin1String(field));
        got << (v.isValid() ? v.toString() : QStringLiteral("∅"));
    }
    QCOMPARE(got.join(QLatin1Char('|')), expected);
    QVERIFY(f.prompter->messages.isEmpty());
}

void TestWorkspace::paymentDoubleClickEditsAndSaves_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("stored");
    QTest::newRow("confirmed: saved") << true << "250";
    QTest::newRow("cancelled: as it was") << false << "200";
}

void TestWorkspace::paymentDoubleClickEditsAndSaves()
{
    QFETCH(bool, confirm);
    QFETCH(QString, stored);
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(1);
    f.showTab(Tab::Payments);
    // InsertPending is set beforehand to show that the edit dialog clears it, whether it is
    // confirmed or cancelled.
    f.window->InsertPending = true;
    f.whenShown([confirm](QDialog *d) {
        auto *editor = qobject_cast<TFormProjectPaysEdit *>(d);
        QVERIFY(editor);
        // The editor either has no project group or keeps it hidden.
        QVERIFY(!editor->projectGroup() || editor->projectGroup()->isHidden());   // the project is fixed here
        editor->amountEdit()->setValue(250);
        if (confirm)
            editor->CtgDialogButtonsClickOk();
        else
            editor->reject();
    });
    GridTableView *view = f.window->grid(Tab::Payments)->level(0);
    const QModelIndex cell = view->proxy()->index(0, view->columnIndex(QStringLiteral("payDESCR")));
    // A double click on a payment row opens the editor that the hook above answers.
    Q_EMIT view->treeView()->doubleClicked(cell);
    QCOMPARE(f.column("SELECT payAMMOUNT FROM projPAYS WHERE payID = 1"), stored);
    QVERIFY(!f.window->InsertPending);
    QVERIFY(!f.set("ProjectPays")->hasPendingChanges());
}

void TestWorkspace::listsAnotherWindowLoadedAreReloaded()
{
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(1);
    f.showTab(Tab::Payments);
    QCOMPARE(f.values("ProjectPays", "payID"), QStringLiteral("1"));
    // A ledger window loads every project's payments into the shared list.
    CachedDataset *pays = f.set("ProjectPays");
    pays->close();
    // The shared list is reopened with every project's payments, as the comment above describes.
    pays->setStatement(QStringLiteral("Select * from projPAYS ORDER BY payID"));
    pays->open();
    f.showTab(Tab::Staff);
    f.showTab(Tab::Payments);
    // Coming back to the tab reloads the list with project 1's payments only.
    QCOMPARE(f.values("ProjectPays", "payID"), QStringLiteral("1"));
    QVERIFY(f.window->holdsOwnRows(QStringLiteral("ProjectPays")));
    // The window's save and cancel leave another window's lists alone.
    f.set("ProjectExpens")->setStatement(QStringLiteral("Select * from prοjEXPENCES"));
    f.set("ProjectExpens")->open();
    f.edit("ProjectExpens", 1, "PexpDESCR", QStringLiteral("του λογιστηρίου"));
    f.window->CancelClick();
    QVERIFY(f.set("ProjectExpens")->hasPendingChanges());
}

void TestWorkspace::insertLoadsClosedListFirst()
{
    WorkspaceFixture f(fixtureRows());
    f.chooseProject(1);
    f.showTab(Tab::Staff);
    // The staff list is closed under the window.
    f.set("WcardStuff")->close();   // as a ledger window does when it closes
    f.window->findChild<QAction *>(QStringLiteral("InsertKey"))->trigger();
    // Triggering insert first reopens the list for project 1 (entry 1), then adds the new row, so
    // there are two rows, both on project 1.
    QCOMPARE(f.values("WcardStuff", "PRJID"), QStringLiteral("1|1"));
    QCOMPARE(f.set("WcardStuff")->rowCount(), 2);
}

void TestWorkspace::workedExampleGivesHandComputedTotals()
{
    WorkspaceSetup setup;
    setup.demo = true;
    WorkspaceFixture f(setup);
    // A new project of the demo firm, with a top branch and one sub-branch.
    f.sql(QStringLiteral(
        "INSERT INTO dataPROJECTS (prjID, yID, prjCODE, prjDESCR1, clientID, pstaID, prjBUJET) VALUES "
        "(500, 2026, '26-12-500', 'Μπάνιο Κηφισιάς', 2, 2, 5000);"
        "INSERT INTO prjCTG (PRJID, CTGID, CTGDESCR, CTGIDROOT) VALUES (500, 900, 'Μπάνιο Κηφισιάς', 0),"
        " (500, 901, 'Πλακάκια', 900);"));
    // The staff member and the material are found by name in the demo data rather than by a fixed
    // id.
    const QString staff = f.column("SELECT stufID FROM dataSTUFF WHERE stufNAME = 'Αντωνίου Νικόλαος'");
    const QString material = f.column("SELECT matID FROM dataMATERIAL WHERE matDESCR LIKE 'Κόλλα πλακιδίων%'");
    f.chooseProject(500);
    TFormManagement *w = f.window;
    // Each call inserts on the tab shown, sets the fields, posts the row to the cache and then
    // saves it.
    const auto insertAndSet = [&](const char *dataset, std::initializer_list<std::pair<const char *, QVariant>> values) {
        w->ActionInsertExecute();
        CachedDataset *d = f.set(dataset);
        for (const auto &[field, value] : values)
            d->setValue(QLatin1String(field), value);
        d->post();
        w->ActionPostExecute();
    };

    // Two works, one of them discounted 10 %: 3 × 120 and 5 × 80 less 10 %.
    f.showTab(Tab::Works);
    insertAndSet("WcardDetail", {{"wDESCR", QStringLiteral("Αποξήλωση πλακιδίων")}, {"wPRICE", 120.0}, {"wPCS", 3.0}});
    insertAndSet("WcardDetail", {{"wDESCR", QStringLiteral("Τοποθέτηση πλακιδίων")}, {"wPRICE", 80.0}, {"wPCS", 5.0},
                                 {"wDISCp", 10.0}});
    // The description column's footer counts the rows: 2 works.
    QCOMPARE(footer(w->grid(Tab::Works), 0, "wDESCR"), 2.0);
    // 3 × 120 + 5 × 80 = 360 + 400 = 760 before the discount.
    QCOMPARE(footer(w->grid(Tab::Works), 0, "MyAmount"), 760.00);
    // 360 + (400 - 40) = 720 after the 10 % discount on the second work.
    QCOMPARE(footer(w->grid(Tab::Works), 0, "MyDebit"), 720.00);

    // Four bags of tile adhesive from the catalogue: cost 9,80, retail 14,00.
    f.showTab(Tab::Materials, 1);
    w->ActionInsertExecute();
    GridTableView *entries = w->grid(Tab::Materials)->level(1);
    QAbstractItemModel *model = entries->model();
    // After the insert, the current row is the new entry.
    const int row = f.set("WcardMaterial")->currentRow();
    QVERIFY(model->setData(model->index(row, entries->columnIndex(QStringLiteral("matID"))), material.toInt(), Qt::EditRole));
    QVERIFY(model->setData(model->index(row, entries->columnIndex(QStringLiteral("wmatPCS"))), 4, Qt::EditRole));
    w->ActionPostExecute();
    // The charges level, level 2, sums 4 × 9,80 = 39,20 cost and 4 × 14,00 = 56,00 net.
    QCOMPARE(footer(w->grid(Tab::Materials), 2, "MYCOST"), 39.20);
    QCOMPARE(footer(w->grid(Tab::Materials), 2, "MyNetValue"), 56.00);

    // A day's wage and two hours of overtime: 95,00 + 2 × 14,875.
    f.showTab(Tab::Staff);
    insertAndSet("WcardStuff", {{"stufID", staff.toInt()}, {"stfwHOURSov", 2.0}});
    // The staff footer sums the overtime hours: 2.
    QCOMPARE(footer(w->grid(Tab::Staff), 0, "stfwHOURSov"), 2.00);

    // An expense of 123,00 with 23,00 VAT; an invoice of 1.000,00 at 24 % VAT;
    // a cleared cheque of 500,00.
    f.showTab(Tab::Expenses);
    insertAndSet("ProjectExpens", {{"TexpID", 1}, {"PexpAMMOUNT", 123.0}, {"PexpVAT", 23.0}});
    // 123 - 23 VAT = 100 net.
    QCOMPARE(footer(w->grid(Tab::Expenses), 0, "NetValue"), 100.00);
    f.showTab(Tab::Invoices);
    insertAndSet("ProjectINVOICES", {{"PinvNO", QStringLiteral("Α-900")}, {"PinvAMMOUNT", 1000.0}, {"PinvVATp", 24.0},
                                     {"PinvTAXp", 0.0}, {"PinvREDUCp", 0.0}});
    // 1000 × 24 % = 240.
    QCOMPARE(footer(w->grid(Tab::Invoices), 0, "MyVatValue"), 240.0);
    f.showTab(Tab::Payments);
    insertAndSet("ProjectPays", {{"payDESCR", QStringLiteral("Επιταγή")}, {"payAMMOUNT", 500.0}, {"paywID", 2},
                                 {"payChkNO", QStringLiteral("70019999")}, {"chpID", 1}});
    QCOMPARE(footer(w->grid(Tab::Payments), 0, "payAMMOUNT"), 500.00);
    // On failure, the message texts are printed one per line.
    QVERIFY2(f.prompter->messages.isEmpty(), qPrintable(f.prompter->texts().join(QLatin1Char('\n'))));

    // Works 720 + materials 56 = 776 charged; costs 39,20 materials,
    // 95 + 29,75 labour, 100 expenses; 776 + 240 VAT to pay, 500 paid.
    QCOMPARE(f.column("SELECT worksCHARGE || '/' || MatCharge || '/' || prjCHARGE || '/' || MatCost || '/' || stuffCOST"
                      " || '/' || expCOST FROM P5_ProjectTOTAL WHERE prjID = 500"),
             QStringLiteral("720.0/56.0/776.0/39.2/124.75/100.0"));
    // 776 + 240 = 1016 to pay; 1016 - 500 paid = 516 left.
    QCOMPARE(f.column("SELECT TOTALprjCHARGE || '/' || TOTALvat || '/' || TOTtoPAY || '/' || CHKpTOT || '/' || REST"
                      " FROM PP5_prjACCOUNT WHERE prjID = 500"),
             QStringLiteral("776.0/240.0/1016.0/500.0/516.0"));
}

QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
