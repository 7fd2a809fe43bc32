// The payments window and its payment editor: the project found three ways,
// confirming and cancelling a new or an edited payment, the editor without
// the project fields, and the cheque portfolio by due month.

#include "ledgerfixture.h"

#include "platform/format/calendarlabels.h"
#include "demodata.h"
#include "ledgers/uformprojectpays.h"
#include "platform/grid/datefieldeditor.h"
#include "platform/grid/gridtableview.h"
#include "platform/pivot/pivotgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Opens the payments window through the fixture by its action name and ticks its all check box
// before any test reads the ledger, so every test below starts from the same window state.
TFormProjectPays *openPayments(LedgerFixture &f)
{
    auto *window = f.open<TFormProjectPays>("ActionProjectPays");
    window->allCheck()->setChecked(true);
    return window;
}

// Picks the item whose data is the given project id and fails the test when no item carries it.
// setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
// editor's handlers as a user's pick would.
void choose(QComboBox *box, int projectId)
{
    const int index = box->findData(projectId);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}
} // namespace

class TestPaymentEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The Greek locale is set once for the whole run, so editor texts and month labels compare
    // against the Greek strings used below.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void projectFoundThreeWaysStaysInStep_data();
    void projectFoundThreeWaysStaysInStep();
    void newPaymentConfirmedIsSaved();
    void newPaymentCancelledLeavesNothing();
    void editCancelledRestoresThePayment();
    void workspaceEditorHasNoProjectGroup();
    void failedInsertOpensNoEditor();
    void enterDoesNotConfirm();
    void analysisRerunsOnlyWhenShownAfterASave();
    void chequePortfolioOfTheDemoFirm();
};

void TestPaymentEditor::projectFoundThreeWaysStaysInStep_data()
{
    // The number is the position in the boxes array built in the test, so each row drives the
    // project choice through a different combo box.
    QTest::addColumn<int>("box");   // 0 description, 1 contact person, 2 telephone
    QTest::newRow("by description") << 0;
    QTest::newRow("by contact person") << 1;
    QTest::newRow("by telephone") << 2;
}

void TestPaymentEditor::projectFoundThreeWaysStaysInStep()
{
    QFETCH(int, box);
    LedgerFixture f;
    TFormProjectPays *window = openPayments(f);
    CachedDataset *pays = window->ledger();
    pays->first();   // project 1
    // The true argument builds the editor with its project group; the editor reads the ledger's
    // current row, project 1 after first().
    TFormProjectPaysEdit editor(f.xdm->datasets(), true, window);
    QVERIFY(editor.projectGroup());
    QCOMPARE(editor.clientLabel()->text(), QStringLiteral("Παπαδόπουλος Γιώργος"));
    QCOMPARE(editor.contactBox()->currentData().toInt(), 1);
    // The order here must match the data column: 0 description, 1 contact person, 2 telephone.
    QComboBox *boxes[] = {editor.projectBox(), editor.contactBox(), editor.phoneBox()};
    choose(boxes[box], 3);
    // The pick is written to the ledger row at once, before OK is pressed, and the other two boxes
    // and the client label follow it.
    QCOMPARE(pays->value(QStringLiteral("prjID")).toInt(), 3);
    for (QComboBox *each : boxes)
        QCOMPARE(each->currentData().toInt(), 3);
    QCOMPARE(editor.clientLabel()->text(), QStringLiteral("Οικοδομική Αλφα"));
    QVERIFY(editor.contactBox()->currentText().startsWith(QStringLiteral("Ζωή Μελά")));
    QVERIFY(editor.phoneBox()->currentText().startsWith(QStringLiteral("2103333333")));
    editor.CtgDialogButtonsClickOk();
    QVERIFY(editor.confirmed());
    QCOMPARE(pays->value(QStringLiteral("prjID")).toInt(), 3);
    // After OK the row is back in Browse, so the confirmed edit was posted and not left open.
    QCOMPARE(pays->state(), Dataset::State::Browse);
}

void TestPaymentEditor::newPaymentConfirmedIsSaved()
{
    LedgerFixture f;
    TFormProjectPays *window = openPayments(f);
    // The checks and clicks run inside this callback while the editor opened by the insert below
    // is showing; the lines after the trigger run once it returns.
    LedgerFixture::whenEditorShows([](TFormProjectPaysEdit *editor) {
        QVERIFY(editor->projectGroup() && editor->projectGroup()->isVisible());
        QCOMPARE(editor->windowTitle(), QStringLiteral("Εισαγωγή - επεξεργασία πληρωμής"));
        // The data module's first values: no project, today, 0, way, bank and state 1.
        QCOMPARE(editor->dateEdit()->value().toDate(), QDate::currentDate());
        QCOMPARE(editor->amountEdit()->value(), 0.0);
        QCOMPARE(editor->wayBox()->currentText(), QStringLiteral("Μετρητά"));
        QCOMPARE(editor->projectBox()->currentIndex(), -1);
        choose(editor->projectBox(), 2);
        editor->amountEdit()->setValue(320.5);
        editor->descriptionEdit()->setText(QStringLiteral("Δόση"));
        // setText does not emit textEdited, so the signal is emitted by hand for the editor's
        // reaction to user typing to run.
        Q_EMIT editor->descriptionEdit()->textEdited(editor->descriptionEdit()->text());
        editor->okButton()->click();
    });
    window->BtnInsertNew->trigger();
    // Confirming a new payment leaves no insert pending and no unsaved change, and the row is read
    // back straight from the table.
    QVERIFY(!window->insertPending());
    QVERIFY(!window->ledger()->hasPendingChanges());
    QCOMPARE(f.column(QStringLiteral("SELECT prjID || ' ' || payAMMOUNT || ' ' || payDESCR || ' ' || paywID FROM "
                                     "projPAYS WHERE payAMMOUNT = 320.5")),
             QStringLiteral("2 320.5 Δόση 1"));
}

void TestPaymentEditor::newPaymentCancelledLeavesNothing()
{
    LedgerFixture f;
    TFormProjectPays *window = openPayments(f);
    // The row count is taken before the insert so the cancelled insert can be shown to leave no
    // row behind.
    const int before = window->ledger()->rowCount();
    LedgerFixture::whenEditorShows([](TFormProjectPaysEdit *editor) {
        editor->amountEdit()->setValue(99);
        editor->cancelButton()->click();
    });
    window->BtnInsertNew->trigger();
    QCOMPARE(window->ledger()->rowCount(), before);
    QVERIFY(!window->ledger()->hasPendingChanges());
    QVERIFY(!window->insertPending());
    // Nothing to save, so closing asks nothing.
    QPointer<QWidget> guard(window);
    MasterDataFixture::close(window);
    QTRY_VERIFY(guard.isNull());
    QVERIFY(f.prompter->messages.isEmpty());
    // Five is the fixture's payment count, so the cancelled payment never reached the table.
    QCOMPARE(f.column(QStringLiteral("SELECT COUNT(*) FROM projPAYS")), QStringLiteral("5"));
}

void TestPaymentEditor::editCancelledRestoresThePayment()
{
    LedgerFixture f;
    TFormProjectPays *window = openPayments(f);
    CachedDataset *pays = window->ledger();
    // An earlier change of another payment, confirmed and not yet saved, stays.
    pays->last();
    pays->setValue(QStringLiteral("payDESCR"), QStringLiteral("Αλλαγμένη"));
    pays->post();
    pays->moveTo(2);
    LedgerFixture::whenEditorShows([](TFormProjectPaysEdit *editor) {
        editor->amountEdit()->setValue(1);
        choose(editor->contactBox(), 1);
        editor->chequeNumberEdit()->setText(QStringLiteral("000"));
        Q_EMIT editor->chequeNumberEdit()->textEdited(QStringLiteral("000"));
        // Rejecting with field changes made must restore row 2's amount, project and cheque
        // number.
        editor->reject();   // Esc, the close box and "Ακύρωση" alike
    });
    window->ListDblClick();
    QCOMPARE(pays->value(2, QStringLiteral("payAMMOUNT")).toDouble(), 500.0);
    QCOMPARE(pays->value(2, QStringLiteral("prjID")).toInt(), 2);
    QCOMPARE(pays->value(2, QStringLiteral("payChkNO")).toString(), QStringLiteral("7001"));
    // Exactly one pending change remains, the earlier one on the last row, so cancelling undid
    // only the edited payment.
    QCOMPARE(pays->pendingChangeCount(), 1);
    QCOMPARE(pays->value(pays->rowCount() - 1, QStringLiteral("payDESCR")).toString(), QStringLiteral("Αλλαγμένη"));
}

void TestPaymentEditor::workspaceEditorHasNoProjectGroup()
{
    LedgerFixture f;
    TFormProjectPays *window = openPayments(f);
    window->ledger()->moveTo(2);
    // The false argument builds the editor without the project group or any ProjectCombo, while
    // row 2's cheque fields still load.
    TFormProjectPaysEdit editor(f.xdm->datasets(), false, window);
    QVERIFY(!editor.projectGroup());
    QVERIFY(editor.findChildren<QComboBox *>(QStringLiteral("ProjectCombo")).isEmpty());
    QCOMPARE(editor.chequeNumberEdit()->text(), QStringLiteral("7001"));
    QCOMPARE(editor.bankBox()->currentText(), QStringLiteral("Τράπεζα Πειραιώς"));
    QCOMPARE(editor.dueDateEdit()->value().toDate(), QDate(2010, 5, 20));

    // Through the class-level operation, over the main window's data module.
    LedgerFixture::whenEditorShows([](TFormProjectPaysEdit *shown) {
        QVERIFY(!shown->projectGroup());
        shown->okButton()->click();
    });
    // The static call builds its own editor over the main window's data module; it returns true
    // here because the callback pressed OK.
    QVERIFY(TFormProjectPaysEdit::EditPayment(false));
}

void TestPaymentEditor::failedInsertOpensNoEditor()
{
    LedgerFixture f;
    TFormProjectPays *window = openPayments(f);
    // A read-only ledger makes the insert fail before any editor exists.
    window->ledger()->setReadOnly(true);   // every insertion fails
    bool shown = false;
    LedgerFixture::whenEditorShows([&shown](TFormProjectPaysEdit *editor) {
        shown = true;
        editor->reject();
    });
    window->BtnInsertNew->trigger();
    QVERIFY(!shown);
    // The single prompter message is the insert error; afterwards nothing is pending and the
    // ledger is back in Browse.
    QCOMPARE(f.prompter->messages.size(), 1);   // the error, shown
    QVERIFY(!window->insertPending());
    QCOMPARE(window->ledger()->state(), Dataset::State::Browse);
    // The ledger is made writable again once the checks are done.
    window->ledger()->setReadOnly(false);
}

void TestPaymentEditor::enterDoesNotConfirm()
{
    LedgerFixture f;
    TFormProjectPays *window = openPayments(f);
    window->ledger()->first();
    TFormProjectPaysEdit editor(f.xdm->datasets(), true, window);
    // With OK neither default nor auto-default, Return in the amount field has no button to press,
    // so the editor stays open and unconfirmed.
    QVERIFY(!editor.okButton()->isDefault() && !editor.okButton()->autoDefault());
    editor.show();
    QTest::keyClick(editor.amountEdit(), Qt::Key_Return);
    QVERIFY(editor.isVisible());
    QVERIFY(!editor.confirmed());
    editor.reject();
}

void TestPaymentEditor::analysisRerunsOnlyWhenShownAfterASave()
{
    LedgerFixture f;
    TFormProjectPays *window = openPayments(f);
    // Page 1 shows the analysis. Its total drops from 2050 to 3050 only after the save: 2050 − old
    // + 2000 = 3050 gives the first payment's old amount as 1000.
    window->pages()->setCurrentIndex(1);
    QCOMPARE(sumOf(window->analysis(), QStringLiteral("payAMMOUNT")), 2050.0);
    window->pages()->setCurrentIndex(0);
    window->ledger()->first();
    window->ledger()->setValue(QStringLiteral("payAMMOUNT"), 2000);
    window->Post->trigger();
    // Posting only marks the totals stale; the analysis is run again when page 1 is shown.
    QVERIFY(window->totalsStale());
    window->pages()->setCurrentIndex(1);
    QVERIFY(!window->totalsStale());
    QCOMPARE(sumOf(window->analysis(), QStringLiteral("payAMMOUNT")), 3050.0);
    // A cash payment falls in the cash month; the cheque in its due month.
    const DirectQuery *analysis = window->analysis();
    QStringList months;
    for (int r = 0; r < analysis->rowCount(); ++r)
        months << analysis->value(r, QStringLiteral("MyMonth")).toString();
    QCOMPARE(months.count(QStringLiteral("00-Μετρητά")), 3);
    // Either abbreviation of the fifth month is accepted, so the check holds whichever form the
    // locale gives.
    QCOMPARE(months.count(QStringLiteral("(05) Μαΐ")) + months.count(QStringLiteral("(05) Μάι")), 1);
}

void TestPaymentEditor::chequePortfolioOfTheDemoFirm()
{
    LedgerFixture f("");
    {
        auto db = f.otherConnection();
        DemoData::fillDemoFirm(*db);
    }
    TFormProjectPays *window = openPayments(f);
    const CachedDataset *pays = window->ledger();
    const DirectQuery *analysis = window->analysis();
    QVERIFY(pays->rowCount() > 10);
    // The analysis holds one row per payment, so no cheque is counted twice or dropped.
    QCOMPARE(analysis->rowCount(), pays->rowCount());

    // Every cheque once, in the month it falls due; cash in the cash month.
    QMap<QString, double> expected, shown;
    // Expected totals are built from the ledger, bucketing each payment by its cheque due month in
    // the default locale, or by the cash label when there is no valid due date.
    for (int r = 0; r < pays->rowCount(); ++r) {
        const QDate due = pays->value(r, QStringLiteral("payChkDATE")).toDate();
        const QString month = due.isValid() ? CalendarLabels::monthLabel(due, QLocale())
                                            : QStringLiteral("00-Μετρητά");
        expected[month] += pays->value(r, QStringLiteral("payAMMOUNT")).toDouble();
    }
    for (int r = 0; r < analysis->rowCount(); ++r)
        shown[analysis->value(r, QStringLiteral("MyMonth")).toString()] +=
            analysis->value(r, QStringLiteral("payAMMOUNT")).toDouble();
    // Both maps must hold the same months, and each month's sum is compared fuzzily to allow for
    // floating-point addition.
    QCOMPARE(shown.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(qFuzzyCompare(shown.value(it.key()), it.value()), qPrintable(it.key()));
    QSet<QString> numbers;
    // Each non-empty cheque number may appear only once, and at least one cheque must exist for
    // the check to mean anything.
    for (int r = 0; r < analysis->rowCount(); ++r) {
        const QString number = analysis->value(r, QStringLiteral("payChkNO")).toString();
        if (!number.isEmpty()) {
            QVERIFY2(!numbers.contains(number), qPrintable(number));
            numbers.insert(number);
        }
    }
    QVERIFY(!numbers.isEmpty());
}

QTEST_MAIN(TestPaymentEditor)
#include "tst_paymenteditor.moc"
