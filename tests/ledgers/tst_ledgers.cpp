// The ledger windows: the period each one reads, the questions before
// unsaved changes are lost, new records, the analysis totals against the
// list, stale totals after a save, and the print preview's title and table.

#include "ledgerfixture.h"

#include "ledgers/uformlabordata.h"
#include "ledgers/uformmaterialinvoices.h"
#include "ledgers/uformprojectexpens.h"
#include "ledgers/uformprojectinvoices.h"
#include "ledgers/uformprojectpays.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datefieldeditor.h"
#include "platform/grid/gridtableview.h"
#include "platform/pivot/pivotgrid.h"
#include "platform/widgets/datenavigator.h"

#include <QAction>
#include <QCheckBox>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

// Lets QTest data columns carry a LedgerSetup, which periodCondition_data needs.
Q_DECLARE_METATYPE(LedgerSetup)

namespace {
// For each ledger: the command that opens its window, the key field the list is checked to be
// ordered by, and the amount field that the tests sum or change.
struct Member {
    const char *command;
    const char *keyField;
    const char *amountField;
};
const QHash<QString, Member> Members = {
    {QStringLiteral("labour"), {"ActionLaborData", "stfwID", "stfwHOURS"}},
    {QStringLiteral("expenses"), {"ActionProjectExpens", "PexpID", "PexpAMMOUNT"}},
    {QStringLiteral("material invoices"), {"ActionMaterialInvoices", "minvID", "minvCOST"}},
    {QStringLiteral("payments"), {"ActionProjectPays", "payID", "payAMMOUNT"}},
    {QStringLiteral("project invoices"), {"ActionProjectINVOICES", "PinvID", "PinvAMMOUNT"}},
};

void addMemberColumn()
{
    QTest::addColumn<QString>("member");
}

TLedgerWindow *openMember(LedgerFixture &f, const QString &member)
{
    return f.open<TLedgerWindow>(Members.value(member).command);
}

// The dates are set before SeekButtonClick, which reads them.
void seekPeriod(TLedgerWindow *window, const QDate &from, const QDate &to)
{
    window->fromDate()->setValue(from);
    window->toDate()->setValue(to);
    window->SeekButtonClick();
}

void seekAll(TLedgerWindow *window)
{
    window->allCheck()->setChecked(true);   // seeks at once
}
} // namespace

class TestLedgers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void periodCondition_data();
    void periodCondition();
    void seekListsThePeriod_data();
    void seekListsThePeriod();
    void analysisAddsUpToTheList_data();
    void analysisAddsUpToTheList();
    void seekQuestion_data();
    void seekQuestion();
    void closeQuestion_data();
    void closeQuestion();
    void refusedSaveStopsTheSeek();
    void sharedLookupChangesAreNotDroppedUnseen_data();
    void sharedLookupChangesAreNotDroppedUnseen();
    void newRecordTakesTheCalendarDate();
    void recordAddedBeforeAnySeekIsSavedPlain();
    void labourWindowCapsTheRunAndFillsNewEntries();
    void totalsStayStaleUntilTheAnalysisIsShown();
    void invoicePivotsReadTheList();
    void printPreviewTitleAndTable();
    void toolbarsOfEachMember();
};

// Dates are written as #MM/dd/yyyy#, so 5 March 2010 becomes #03/05/2010#. The labour condition
// has no leading blank while the others have one. With all set, no condition is produced.
void TestLedgers::periodCondition_data()
{
    QTest::addColumn<LedgerSetup>("setup");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("condition");
    const QString period = QStringLiteral("#03/05/2010#)) AND (((%1)<=#04/07/2010#))");
    QTest::newRow("labour") << TFormLaborData::ledgerSetup() << false
                            << QStringLiteral("WHERE (((wstuffDETAIL.wDATE)>=")
            + period.arg(QStringLiteral("wstuffDETAIL.wDATE"));
    QTest::newRow("expenses") << TFormProjectExpens::ledgerSetup() << false
                              << QStringLiteral(" WHERE (((prοjEXPENCES.PexpDATE)>=")
            + period.arg(QStringLiteral("prοjEXPENCES.PexpDATE"));
    QTest::newRow("material invoices") << TFormMaterialInvoices::ledgerSetup() << false
                                       << QStringLiteral(" WHERE (((matINVOICES.minvDATE)>=")
            + period.arg(QStringLiteral("matINVOICES.minvDATE"));
    QTest::newRow("payments") << TFormProjectPays::ledgerSetup() << false
                              << QStringLiteral(" WHERE (((projPAYS.payDATE)>=")
            + period.arg(QStringLiteral("projPAYS.payDATE"));
    QTest::newRow("project invoices") << TFormProjectINVOICES::ledgerSetup() << false
                                      << QStringLiteral(" WHERE (((projINVOICES.PinvDATE)>=")
            + period.arg(QStringLiteral("projINVOICES.PinvDATE"));
    QTest::newRow("ΟΛΕΣ") << TFormProjectExpens::ledgerSetup() << true << QString();
}

void TestLedgers::periodCondition()
{
    QFETCH(LedgerSetup, setup);
    QFETCH(bool, all);
    QFETCH(QString, condition);
    // The time of day never reaches the literal.
    QCOMPARE(TLedgerWindow::periodCondition(setup, QDate(2010, 3, 5), QDate(2010, 4, 7), all), condition);
    // The expenses table is named with a Greek omicron, never a Latin "o".
    QVERIFY(!TLedgerWindow::periodCondition(setup, QDate(2010, 3, 5), QDate(2010, 4, 7), all)
                 .contains(QStringLiteral("projEXPENCES")));
}

void TestLedgers::seekListsThePeriod_data()
{
    addMemberColumn();
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("rows");
    // Every ledger holds entries on 5 March, 31 March and 7 April 2010.
    for (const char *member : {"labour", "expenses", "material invoices", "payments", "project invoices"}) {
        // Counts follow the fixture's entries from 5 to 31 March inclusive. Labour (5, 10, 31
        // March), expenses (5, 12, 31) and material invoices (5, 20, 31) have 3, payments (5, 10,
        // 15, 31) have 4 and project invoices (5, 31) have 2. Each ledger also holds one entry on
        // 7 April, so ΟΛΕΣ lists one more.
        const int march = QString::fromLatin1(member) == QLatin1String("payments") ? 4
            : QString::fromLatin1(member) == QLatin1String("project invoices")     ? 2
                                                                                   : 3;
        QTest::addRow("%s: both ends inclusive", member)
            << member << QDate(2010, 3, 5) << QDate(2010, 3, 31) << false << march;
        // The ΟΛΕΣ rows pass a single day that holds no entry, so the count proves the dates are
        // ignored.
        QTest::addRow("%s: ΟΛΕΣ", member) << member << QDate(2010, 3, 6) << QDate(2010, 3, 6) << true << march + 1;
    }
    // A start after the end is not swapped, and nothing is listed.
    QTest::newRow("start after end") << "expenses" << QDate(2010, 4, 7) << QDate(2010, 3, 5) << false << 0;
}

void TestLedgers::seekListsThePeriod()
{
    QFETCH(QString, member);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, all);
    QFETCH(int, rows);
    LedgerFixture f;
    TLedgerWindow *window = openMember(f, member);
    QVERIFY(window);
    QVERIFY(!window->ledger()->isOpen());   // nothing is read before the first seek
    // Tab 1, the analysis, stays disabled until a seek has filled the list.
    QVERIFY(!window->pages()->isTabEnabled(1));
    window->fromDate()->setValue(from);
    window->toDate()->setValue(to);
    if (all)
        seekAll(window);
    else
        window->SeekButtonClick();
    // A seek over an unchanged list must raise no message; on failure the texts of any raised
    // messages are shown.
    QVERIFY2(f.prompter->messages.isEmpty(), qPrintable(f.prompter->texts().join('\n')));
    QCOMPARE(window->ledger()->rowCount(), rows);
    QVERIFY(window->pages()->isTabEnabled(1));
    const QString key = QLatin1String(Members.value(member).keyField);
    for (int r = 1; r < rows; ++r)   // in key order
        QVERIFY(window->ledger()->value(r - 1, key).toInt() < window->ledger()->value(r, key).toInt());
    // The project invoices window has no analysis dataset, so only the other ledgers compare row
    // counts.
    if (window->analysis())
        QCOMPARE(window->analysis()->rowCount(), rows);
}

void TestLedgers::analysisAddsUpToTheList_data()
{
    addMemberColumn();
    QTest::addColumn<QString>("analysisField");
    QTest::addColumn<double>("total");
    // Each ledger holds entries without a project, with a missing supplier,
    // staff member, expense kind or bank: they count all the same.
    QTest::newRow("labour") << "labour" << "NORMALHOURS" << 9.0;
    QTest::newRow("expenses") << "expenses" << "PexpAMMOUNT" << 267.0;
    QTest::newRow("material invoices") << "material invoices" << "minvCOST" << 155.0;
    QTest::newRow("payments") << "payments" << "payAMMOUNT" << 2050.0;
}

void TestLedgers::analysisAddsUpToTheList()
{
    QFETCH(QString, member);
    QFETCH(QString, analysisField);
    QFETCH(double, total);
    LedgerFixture f;
    TLedgerWindow *window = openMember(f, member);
    QVERIFY(window);
    seekAll(window);
    const QString listField = QLatin1String(Members.value(member).amountField);
    QCOMPARE(sumOf(window->ledger(), listField), total);
    QCOMPARE(window->analysis()->rowCount(), window->ledger()->rowCount());
    QCOMPARE(sumOf(window->analysis(), analysisField), total);
    // The pivot's grand total on the analysis tab says the same.
    window->pages()->setCurrentIndex(1);
    PivotGrid *pivot = window->GetMainPivot();
    QVERIFY(pivot);
    pivot->table()->refresh();
    const PivotResult &result = pivot->table()->result();
    // The data field is matched by name regardless of case. If none matches, dataField stays -1
    // and the test fails before any summary is read.
    int dataField = -1;
    for (int i = 0; i < result.dataFields.size(); ++i)
        if (result.dataFields.at(i).name.compare(analysisField, Qt::CaseInsensitive) == 0)
            dataField = i;
    QVERIFY(dataField >= 0);
    QCOMPARE(result.summary(0, 0, dataField).toDouble(), total);
}

void TestLedgers::seekQuestion_data()
{
    addMemberColumn();
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    // The questions are compared exactly, blanks included. They differ from ledger to ledger and
    // from the questions asked on closing.
    const QList<QPair<const char *, QString>> questions = {
        {"labour", QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στον πίνακα Εργασιών Προσωπικού  ? !!! ")},
        {"expenses", QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στα Γενικά έξοδα έργων ? !!! ")},
        {"material invoices", QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στα Τιμολόγια υλικών έργων ? !!! ")},
        {"payments", QStringLiteral("Να καταχωρίσω τις αλλαγές που κάνατε στις Πληρωμές έργων ? !!! ")},
        {"project invoices", QStringLiteral("Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Τιμολόγια έργων ? !!! ")},
    };
    for (const auto &[member, question] : questions) {
        QTest::addRow("%s: OK saves", member) << member << question << int(QMessageBox::Ok) << true;
        QTest::addRow("%s: Cancel discards", member) << member << question << int(QMessageBox::Cancel) << false;
    }
}

void TestLedgers::seekQuestion()
{
    QFETCH(QString, member);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    LedgerFixture f;
    TLedgerWindow *window = openMember(f, member);
    QVERIFY(window);
    // The first March entry is changed, so leaving the period asks whether to save it. Every
    // ledger holds one April entry, hence 1 row after the April seek.
    seekPeriod(window, QDate(2010, 3, 1), QDate(2010, 3, 31));
    const QString amount = QLatin1String(Members.value(member).amountField);
    window->ledger()->first();
    window->ledger()->setValue(amount, 777);
    f.prompter->answers = {QMessageBox::StandardButton(answer)};
    seekPeriod(window, QDate(2010, 4, 1), QDate(2010, 4, 30));
    QCOMPARE(f.prompter->messages.size(), 1);
    const auto &asked = f.prompter->messages.first();
    QCOMPARE(asked.caption, QStringLiteral(" Επιβεβαίωση"));
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(asked.icon, Prompter::Icon::Question);
    // The seek goes on either way.
    QCOMPARE(window->ledger()->rowCount(), 1);
    QVERIFY(!window->ledger()->hasPendingChanges());
    // saveTable names the database table the ledger writes to. Counting the rows that hold 777
    // there shows whether the change was written.
    const QString table = window->ledger()->saveTable();
    QCOMPARE(f.column(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2 = 777").arg(table, amount)),
             saved ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestLedgers::closeQuestion_data()
{
    addMemberColumn();
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    const QList<QPair<const char *, QString>> questions = {
        {"labour", QStringLiteral("Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Εργασιών Προσωπικού ? !!! ")},
        {"expenses", QStringLiteral("Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Γενικά έξοδα έργων ? !!! ")},
        {"material invoices", QStringLiteral("Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Τιμολόγια υλικών έργων ? !!! ")},
        {"payments", QStringLiteral("Να καταχωρίσω τις αλλαγές που εκκρεμούν στον πίνακα Πληρωμών ? !!! ")},
        {"project invoices", QStringLiteral("Να καταχωρίσω τις αλλαγές που εκκρεμούν στα Τιμολόγια έργων ? !!! ")},
    };
    for (const auto &[member, question] : questions) {
        QTest::addRow("%s: Yes saves", member) << member << question << int(QMessageBox::Yes) << true;
        QTest::addRow("%s: No discards", member) << member << question << int(QMessageBox::No) << false;
    }
}

// Closing asks with Yes and No, and an edit left unposted counts too. The window closes later, so
// QTRY_VERIFY waits on the guarded pointer until it is gone. The ledger dataset outlives the
// window and is closed by then.
void TestLedgers::closeQuestion()
{
    QFETCH(QString, member);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    LedgerFixture f;
    TLedgerWindow *window = openMember(f, member);
    QVERIFY(window);
    seekAll(window);
    const QString amount = QLatin1String(Members.value(member).amountField);
    const QString table = window->ledger()->saveTable();
    CachedDataset *ledger = window->ledger();
    ledger->last();
    ledger->setValue(amount, 555);   // left in edit: it counts too
    f.prompter->answers = {QMessageBox::StandardButton(answer)};
    QPointer<QWidget> guard(window);
    MasterDataFixture::close(window);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(f.prompter->texts(), QStringList{question});
    QCOMPARE(f.prompter->messages.first().buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(!ledger->isOpen());
    QCOMPARE(f.column(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2 = 555").arg(table, amount)),
             saved ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestLedgers::refusedSaveStopsTheSeek()
{
    LedgerFixture f;
    auto *window = f.open<TFormProjectExpens>("ActionProjectExpens");
    // March holds three expenses (5, 12 and 31 March). The 5 March row is deleted underneath, so
    // saving its change fails and the seek is dropped. The list keeps those three rows with 999
    // still pending. Ok is the one reply scripted for the prompter.
    seekPeriod(window, QDate(2010, 3, 1), QDate(2010, 3, 31));
    window->ledger()->first();
    window->ledger()->setValue(QStringLiteral("PexpAMMOUNT"), 999);
    window->ledger()->post();
    // Another workstation removes the expense meanwhile: the save fails.
    f.sql(QStringLiteral("DELETE FROM \"prοjEXPENCES\" WHERE PexpDATE = '2010-03-05'"));
    f.prompter->answers = {QMessageBox::Ok};
    seekPeriod(window, QDate(2010, 4, 1), QDate(2010, 4, 30));
    // The change stays, and so does the period it belongs to.
    QVERIFY(window->ledger()->hasPendingChanges());
    QCOMPARE(window->ledger()->rowCount(), 3);
    QCOMPARE(window->ledger()->value(0, QStringLiteral("PexpAMMOUNT")).toDouble(), 999.0);
}

void TestLedgers::sharedLookupChangesAreNotDroppedUnseen_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");   // the project's name in the database after the seek
    QTest::addColumn<QString>("shown");    // ... and in the shared dataset
    // Save writes the rename. Discard drops it from both the database and the dataset. Cancel
    // leaves it unsaved in the shared dataset while the database keeps the old name.
    QTest::newRow("save") << int(QMessageBox::Save) << "Αλλαγμένο" << "Αλλαγμένο";
    QTest::newRow("discard") << int(QMessageBox::Discard) << "Κουζίνα Κηφισιά" << "Κουζίνα Κηφισιά";
    QTest::newRow("stop keeps them") << int(QMessageBox::Cancel) << "Κουζίνα Κηφισιά" << "Αλλαγμένο";
}

void TestLedgers::sharedLookupChangesAreNotDroppedUnseen()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    LedgerFixture f;
    // Another window left a project renamed and unsaved.
    CachedDataset *projects = f.xdm->datasets().cached(QStringLiteral("DProjects"));
    projects->setStatement(QStringLiteral("Select * from dataPROJECTS WHERE prjID = 1"));
    projects->open();
    projects->setValue(QStringLiteral("prjDESCR1"), QStringLiteral("Αλλαγμένο"));
    projects->post();
    auto *window = f.open<TFormProjectExpens>("ActionProjectExpens");
    f.prompter->answers = {QMessageBox::StandardButton(answer)};
    seekAll(window);
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(f.prompter->messages.first().buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(f.column(QStringLiteral("SELECT prjDESCR1 FROM dataPROJECTS WHERE prjID = 1")), stored);
    QCOMPARE(projects->value(projects->locate(QStringLiteral("prjID"), 1), QStringLiteral("prjDESCR1")).toString(),
             shown);
    QCOMPARE(window->ledger()->rowCount(), 4);   // the seek went on
}

void TestLedgers::newRecordTakesTheCalendarDate()
{
    LedgerFixture f;
    auto *window = f.open<TFormProjectExpens>("ActionProjectExpens");
    QVERIFY(window->dateNav()->isVisible());
    QVERIFY(!window->seekBar()->isVisible());
    // clickDate sets both ends to the clicked day, and one expense falls on 31 March.
    window->dateNav()->clickDate(QDate(2010, 3, 31));   // chooses the day and seeks
    QCOMPARE(window->fromDate()->value().toDate(), QDate(2010, 3, 31));
    QCOMPARE(window->toDate()->value().toDate(), QDate(2010, 3, 31));
    QCOMPARE(window->ledger()->rowCount(), 1);

    // The calendar hidden and another period typed: the new record still
    // takes the calendar's day.
    window->calendarAction()->setChecked(false);
    QVERIFY(!window->dateNav()->isVisible());
    QVERIFY(window->seekBar()->isVisible());
    // From 1 March to 30 April the list holds four expenses. The insert adds a fifth to the cache,
    // dated from the calendar's day, 31 March, not from the typed period. The table still counts 4
    // until Post writes it, which leaves two expenses on 31 March.
    seekPeriod(window, QDate(2010, 3, 1), QDate(2010, 4, 30));
    window->BtnInsertNew->trigger();
    QVERIFY(window->insertPending());
    CachedDataset *ledger = window->ledger();
    QCOMPARE(ledger->rowCount(), 5);
    QCOMPARE(ledger->value(QStringLiteral("PexpDATE")).toDate(), QDate(2010, 3, 31));
    QCOMPARE(ledger->state(), Dataset::State::Browse);   // posted into the cache, not saved
    QCOMPARE(f.column(QStringLiteral("SELECT COUNT(*) FROM \"prοjEXPENCES\"")), QStringLiteral("4"));
    window->Post->trigger();
    QVERIFY(!window->insertPending());
    QCOMPARE(f.column(QStringLiteral("SELECT COUNT(*) FROM \"prοjEXPENCES\" WHERE PexpDATE = '2010-03-31'")),
             QStringLiteral("2"));
}

void TestLedgers::recordAddedBeforeAnySeekIsSavedPlain()
{
    LedgerFixture f;
    auto *window = f.open<TFormMaterialInvoices>("ActionMaterialInvoices");
    // With no seek made the ledger is closed, so the insert runs in plain mode and the new invoice
    // is dated today. Post saves it (4 + 1 = 5 rows in the table), and the list, read again from
    // its empty statement, shows none; the totals are then marked stale. A second insert,
    // cancelled, leaves the list empty again.
    window->BtnInsertNew->trigger();
    QVERIFY(!window->insertPending());   // the dataset was closed: plain mode
    QCOMPARE(window->ledger()->rowCount(), 1);
    QCOMPARE(window->ledger()->value(QStringLiteral("minvDATE")).toDate(), QDate::currentDate());
    window->Post->trigger();
    // Saved, and gone from the list that the empty statement reads again.
    QCOMPARE(window->ledger()->rowCount(), 0);
    QCOMPARE(f.column(QStringLiteral("SELECT COUNT(*) FROM matINVOICES")), QStringLiteral("5"));
    QVERIFY(window->totalsStale());

    window->BtnInsertNew->trigger();
    window->CancelClick();
    QCOMPARE(window->ledger()->rowCount(), 0);
    QVERIFY(!window->insertPending());
}

void TestLedgers::labourWindowCapsTheRunAndFillsNewEntries()
{
    LedgerFixture f;
    auto *window = f.open<TFormLaborData>("ActionLaborData");
    // A drag over 31 days is cut to 15 days, from 1 to 15 March, which holds the entries of 5 and
    // 10 March.
    window->dateNav()->dragRange(QDate(2010, 3, 1), QDate(2010, 3, 31));
    QCOMPARE(window->fromDate()->value().toDate(), QDate(2010, 3, 1));
    QCOMPARE(window->toDate()->value().toDate(), QDate(2010, 3, 15));   // 15 days at most
    QCOMPARE(window->ledger()->rowCount(), 2);
    QVERIFY(window->lookupsOpened());

    window->dateNav()->clickDate(QDate(2010, 3, 12));
    // The new entry takes the clicked day, 12 March. It has no project and no card (-1), staff
    // member 1 with that member's name, pay kind 1 and zero hours.
    window->BtnInsertNew->trigger();
    CachedDataset *ledger = window->ledger();
    QCOMPARE(ledger->value(QStringLiteral("PRJID")).toInt(), -1);
    QCOMPARE(ledger->value(QStringLiteral("wcardID")).toInt(), -1);
    QCOMPARE(ledger->value(QStringLiteral("stufID")).toInt(), 1);
    QCOMPARE(ledger->value(QStringLiteral("wDATE")).toDate(), QDate(2010, 3, 12));
    QCOMPARE(ledger->value(QStringLiteral("stfLaborPays")).toInt(), 1);
    QCOMPARE(ledger->value(QStringLiteral("stfwHOURS")).toDouble(), 0.0);
    QCOMPARE(ledger->value(QStringLiteral("StuffName")).toString(), QStringLiteral("Τεχνίτης Άλφα"));
    // A staff member who left shows with an empty name.
    f.prompter->answers = {QMessageBox::Cancel};
    seekAll(window);
    // Staff member 3 has stufSTATUS 2 in the fixture, while members 1 and 2 have 1.
    const int left = ledger->locate(QStringLiteral("stufID"), 3);
    QVERIFY(left >= 0);
    QVERIFY(ledger->value(left, QStringLiteral("StuffName")).toString().isEmpty());
}

void TestLedgers::totalsStayStaleUntilTheAnalysisIsShown()
{
    LedgerFixture f;
    auto *window = f.open<TFormProjectExpens>("ActionProjectExpens");
    seekAll(window);
    window->pages()->setCurrentIndex(1);
    QCOMPARE(sumOf(window->analysis(), QStringLiteral("PexpAMMOUNT")), 267.0);
    window->ledger()->first();
    window->ledger()->setValue(QStringLiteral("PexpAMMOUNT"), 1124);
    window->Post->trigger();
    // Raising the first expense from 124 to 1124 and posting marks the totals stale. The analysis
    // still shows 267 until tab 2 is shown, which reads it again: 267 + 1000 = 1267.
    QVERIFY(window->totalsStale());
    QCOMPARE(sumOf(window->analysis(), QStringLiteral("PexpAMMOUNT")), 267.0);

    // Passing by the list keeps the flag: the totals shown are stale.
    window->pages()->setCurrentIndex(0);
    QVERIFY(window->totalsStale());
    window->pages()->setCurrentIndex(2);
    QVERIFY(!window->totalsStale());
    QCOMPARE(sumOf(window->analysis(), QStringLiteral("PexpAMMOUNT")), 1267.0);
    window->pages()->setCurrentIndex(0);
    window->pages()->setCurrentIndex(1);   // nothing saved: nothing read again
    QVERIFY(!window->totalsStale());
}

void TestLedgers::invoicePivotsReadTheList()
{
    LedgerFixture f;
    auto *window = f.open<TFormProjectINVOICES>("ActionProjectINVOICES");
    // This window has no analysis dataset, and its pivot reads the list itself, so unsaved changes
    // count: 2000 + 500 + 100 = 2600 instead of the stored 1600.
    QVERIFY(!window->analysis());
    seekAll(window);
    window->ledger()->first();
    window->ledger()->setValue(QStringLiteral("PinvAMMOUNT"), 2000);
    window->ledger()->post();
    window->pages()->setCurrentIndex(2);
    PivotTable *table = window->GetMainPivot()->table();
    table->refresh();
    QCOMPARE(table->result().summary(0, 0, 0).toDouble(), 2600.0);   // unsaved changes included
    // Rows by project, shown by the project's description.
    const PivotResult &result = table->result();
    QStringList shown;
    for (const auto &cell : result.rows.cells)
        shown << cell.text;
    QVERIFY2(shown.contains(QStringLiteral("Κουζίνα Κηφισιά")), qPrintable(shown.join('|')));
    window->Post->trigger();
    // After Post, this window's totals are not left stale.
    QVERIFY(!window->totalsStale());
}

void TestLedgers::printPreviewTitleAndTable()
{
    LedgerFixture f;
    auto *window = f.open<TFormProjectExpens>("ActionProjectExpens");
    // 5 to 31 March holds three expenses. The printed table therefore has one caption row, three
    // record rows and a footer whose cells include the count 3. Caption and title give the dates
    // day first.
    seekPeriod(window, QDate(2010, 3, 5), QDate(2010, 3, 31));
    QCOMPARE(window->previewCaption(), QStringLiteral("Γενικά έξοδα έργων Από 05/03/2010 Εως 31/03/2010"));
    QCOMPARE(window->previewTitle(), QStringLiteral("Γενικά έξοδα έργων\n Από 05/03/2010 Εως 31/03/2010"));
    ExportTable list = window->printedTable();
    QCOMPARE(list.rows.first().kind, ExportRowKind::Caption);
    QCOMPARE(list.rows.size(), 1 + 3 + 1);   // captions, records, footer
    // Lookup columns print the names they show, and the footer its count.
    QStringList first;
    for (const ExportCell &cell : list.rows.at(1).cells)
        first << cell.text;
    QVERIFY2(first.contains(QStringLiteral("Κουζίνα Κηφισιά")) && first.contains(QStringLiteral("Γενικά έξοδα")),
             qPrintable(first.join('|')));
    QStringList footer;
    for (const ExportCell &cell : list.rows.last().cells)
        footer << cell.text;
    QVERIFY2(footer.contains(QStringLiteral("3")), qPrintable(footer.join('|')));

    // After seeking all, the title names all records. On tab 1 the printed table is the pivot,
    // ending with its grand total row.
    seekAll(window);
    QCOMPARE(window->previewTitle(), QStringLiteral("Γενικά έξοδα έργων\n Ολες οι εγγραφές."));
    window->pages()->setCurrentIndex(1);
    const ExportTable pivot = window->printedTable();
    QVERIFY(pivot.columnCount() >= 2);
    QCOMPARE(pivot.rows.last().kind, ExportRowKind::Footer);   // the grand total
}

void TestLedgers::toolbarsOfEachMember()
{
    LedgerFixture f;
    auto *labour = f.open<TFormLaborData>("ActionLaborData");
    // The labour window's insert has no shortcut, and its navigator has no Insert button. The
    // expenses window inserts with the Insert key.
    QVERIFY(labour->BtnInsertNew->shortcut().isEmpty());
    QVERIFY(!labour->navigator()->buttons().testFlag(RecordNavigator::Insert));
    auto *expenses = f.open<TFormProjectExpens>("ActionProjectExpens");
    QCOMPARE(expenses->BtnInsertNew->shortcut(), QKeySequence(Qt::Key_Insert));
    QCOMPARE(expenses->calendarAction()->text(), QStringLiteral("Εμφάνιση Ημερομηνιών  "));
    auto *invoices = f.open<TFormProjectINVOICES>("ActionProjectINVOICES");
    QVERIFY(invoices->navigator()->buttons().testFlag(RecordNavigator::Refresh));
    // Opened again over the ledger the first window closed, the list is set
    // up all the same: hidden columns hidden, the staff shown by name.
    labour->allCheck()->setChecked(true);
    QPointer<QWidget> guard(labour);
    MasterDataFixture::close(labour);
    QTRY_VERIFY(guard.isNull());
    labour = f.open<TFormLaborData>("ActionLaborData");
    labour->allCheck()->setChecked(true);
    GridTableView *view = labour->listView();
    // stfwID is hidden, and the stufID column shows the staff member's name rather than the
    // number.
    QVERIFY(!view->isColumnVisible(view->columnIndex(QStringLiteral("stfwID"))));
    QCOMPARE(view->proxy()->index(0, view->columnIndex(QStringLiteral("stufID"))).data().toString(),
             QStringLiteral("Τεχνίτης Άλφα"));
    auto *pays = f.open<TFormProjectPays>("ActionProjectPays");
    // The payments window has no date navigator, only the seek bar, and it has two tabs.
    QVERIFY(!pays->dateNav());
    QVERIFY(pays->seekBar()->isVisible());
    QCOMPARE(pays->allCheck()->objectName(), QStringLiteral("CheckForAll"));
    QCOMPARE(pays->pages()->count(), 2);
    // The payments window's pivot menu always acts on its one pivot.
    QCOMPARE(pays->GetMainPivot(), pays->pivot(0));
    QCOMPARE(expenses->GetMainPivot(), nullptr);
}

QTEST_MAIN(TestLedgers)
#include "tst_ledgers.moc"
