// The customers, suppliers and staff windows: one list-and-form pattern with
// its new record, save modes, close questions and derived staff rates.

#include "masterdatafixture.h"

#include "masterdata/recordform.h"
#include "masterdata/uformcustomers.h"
#include "masterdata/uformpersonel.h"
#include "masterdata/uformsuppliers.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"

#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

// Every test builds its own MasterDataFixture, so each starts from a fresh database, a new main
// window and an empty prompter, and nothing typed or saved in one test reaches another.
class TestAddressBooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The Greek locale is set once before any test, so numbers on the forms use a comma as decimal
    // separator: staffHourlyCostShowsOnlyAfterPost types "60,5" and reads back "7,5625", while the
    // database column returns "7.5625".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void listAndFormOfEachMember_data();
    void listAndFormOfEachMember();
    void closeAsksBeforeChangesAreLost_data();
    void closeAsksBeforeChangesAreLost();
    void newCustomerHasGeneratedValuesAndCancelRemovesIt();
    void insertKeyAddsACustomer();
    void doubleClickAfterNewRecordMakesSavePlain();
    void staffHourlyCostShowsOnlyAfterPost();
    void refusedSaveKeepsChangesAndWindow();

private:
    // Passed to the fixture as extra rows and run after the schema and first rows exist. It gives
    // the personnel list its two rows and two different stufSTATUS values.
    static const char *const Staff;
};

// Both rows have 8 hours per day, and their costs and pays fit that: 60 / 8 = 7.5 and 64 / 8 = 8.
const char *const TestAddressBooks::Staff =
    "INSERT INTO dataSTUFF (stufID, stufNAME, STUFspecID, stufHCOST, stufHoursPerDay, stufDayCost, stufDailyPay, stufSTATUS)"
    " VALUES (1, 'Τεχνίτης Άλφα', 1, 7.5, 8, 60, 50, 1), (2, 'Τεχνίτης Βήτα', 1, 8, 8, 64, 52, 2);";

// One row per window: the command, the expected caption, the list row count, whether the group-by
// box is shown, whether the list is editable, and a column that must be hidden. An empty
// hiddenField skips that check.
void TestAddressBooks::listAndFormOfEachMember_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("groupByBox");
    QTest::addColumn<bool>("listEditable");
    QTest::addColumn<QString>("hiddenField");
    // The single customer and the single supplier come from the first rows of a fresh database,
    // since the Staff insert only fills dataSTUFF.
    QTest::newRow("customers") << "ActionCustomers" << "Αρχείο πελατών" << 1 << true << false << "";
    QTest::newRow("suppliers") << "ActionSuppliers" << "Αρχείο προμηθευτών" << 1 << false << false << "";
    QTest::newRow("personnel") << "ActionPersonel" << "Αρχείο προσωπικού" << 2 << false << true << "stufSTATUS";
}

// The window is cast to the shared base TAddressBookWindow rather than opened through open<>, so
// the same checks run for all three classes.
void TestAddressBooks::listAndFormOfEachMember()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(int, rows);
    QFETCH(bool, groupByBox);
    QFETCH(bool, listEditable);
    QFETCH(QString, hiddenField);
    MasterDataFixture f(Staff);
    f.main->openDocumentWindow(command);
    auto *window = qobject_cast<TAddressBookWindow *>(f.main->registry().windowOfCommand(command));
    QVERIFY(window);
    // On failure the prompter's texts are printed, so an unexpected message raised while opening
    // shows its wording.
    QVERIFY2(f.prompter->messages.isEmpty(), qPrintable(f.prompter->texts().join('\n')));
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->pages()->tabText(0), QStringLiteral("Λίστα"));
    QCOMPARE(window->pages()->tabText(1), QStringLiteral("Στοιχεία"));
    QCOMPARE(window->pages()->currentIndex(), 0);
    QCOMPARE(window->listView()->proxy()->rowCount(), rows);
    QCOMPARE(window->listView()->isGroupByBoxVisible(), groupByBox);
    QCOMPARE(window->listView()->isReadOnly(), !listEditable);
    // The main grid the window hands out must be the list grid itself.
    QCOMPARE(window->GetMainGrid(), window->listGrid());
    if (!hiddenField.isEmpty())
        QVERIFY(!window->listView()->isColumnVisible(window->listView()->columnIndex(hiddenField)));
    // The form follows the list.
    window->listView()->setCurrentSourceRow(rows - 1);
    // Field 1 of the dataset is used as the name column. After the list moves to its last row, the
    // form editor for that field must show that row's value; for personnel that is row 1, the
    // second Staff row.
    auto *name = qobject_cast<QLineEdit *>(
        window->form()->editorOf(window->dataset()->field(1).name));
    QVERIFY(name);
    QCOMPARE(name->text(), window->dataset()->value(rows - 1, 1).toString());
}

// Each window asks one question on close that names its own table; the texts must match character
// for character.
void TestAddressBooks::closeAsksBeforeChangesAreLost_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("question");
    QTest::newRow("customers") << "ActionCustomers" << "clinetNAME" << "dataCLIENTS"
                               << "Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Πελατών ? !!! ";
    QTest::newRow("suppliers") << "ActionSuppliers" << "supNAME" << "dataSUPLLIERS"
                               << "Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Προμηθευτών ? !!! ";
    QTest::newRow("personnel") << "ActionPersonel" << "stufNAME" << "dataSTUFF"
                               << "Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Προσωπικού ? !!! ";
}

// The test runs once per answer, each time with a new fixture. After No the stored names must not
// contain the typed text; after Yes they must.
void TestAddressBooks::closeAsksBeforeChangesAreLost()
{
    QFETCH(QString, command);
    QFETCH(QString, field);
    QFETCH(QString, table);
    QFETCH(QString, question);
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        MasterDataFixture f(Staff);
        f.main->openDocumentWindow(command);
        auto *window = qobject_cast<TAddressBookWindow *>(f.main->registry().windowOfCommand(command));
        QVERIFY(window);
        // Typed on the form and not yet left: it must still count.
        window->pages()->setCurrentIndex(TAddressBookWindow::FormPage);
        auto *editor = qobject_cast<QLineEdit *>(window->form()->editorOf(field));
        editor->setText(QStringLiteral("Αλλαγμένο όνομα"));
        CachedDataset *dataset = window->dataset();
        f.prompter->answers = {answer};
        // The QPointer becomes null once the window is destroyed. QTRY_VERIFY keeps processing
        // events until then, and fails after its timeout.
        QPointer<QWidget> guard(window);
        MasterDataFixture::close(window);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(f.prompter->texts(), QStringList{question});
        QCOMPARE(f.prompter->messages.first().caption, QStringLiteral(" Επιβεβαίωση"));
        // The dataset pointer is taken before the close, and after the window is gone the test
        // expects that dataset to be closed.
        QVERIFY(!dataset->isOpen());
        const QString stored = f.column(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(field, table));
        QCOMPARE(stored.contains(QStringLiteral("Αλλαγμένο όνομα")), answer == QMessageBox::Yes);
    }
}

// CUSCOUNT set to 6 makes the next customer number 7. It is shown as "007" after the two-digit
// year and month of today's date, both in the code (prefixed "Π-") and in the placeholder name.
void TestAddressBooks::newCustomerHasGeneratedValuesAndCancelRemovesIt()
{
    MasterDataFixture f;
    f.sql(QStringLiteral("UPDATE TAB_Years SET CUSCOUNT = 6"));
    auto *window = f.open<TFormCustomers>("ActionCustomers");
    CachedDataset *clients = window->dataset();
    // BtnInsertNew switches to the form and adds a row, so the count goes from 1 to 2. It marks an
    // insert as pending but leaves the dataset out of edit state.
    window->BtnInsertNew->trigger();
    QCOMPARE(window->pages()->currentIndex(), int(TAddressBookWindow::FormPage));
    QVERIFY(window->InsertPending());
    QCOMPARE(clients->rowCount(), 2);
    QVERIFY(!clients->isEditing());
    const QString stamp = QDate::currentDate().toString(QStringLiteral("yy-MM-")) + QStringLiteral("007");
    auto text = [&](const char *field) { return qobject_cast<QLineEdit *>(window->form()->editorOf(QLatin1String(field)))->text(); };
    QCOMPARE(text("clientCOD"), QStringLiteral("Π-") + stamp);
    QCOMPARE(text("clinetNAME"), QStringLiteral("Νέα εγγραφή ") + stamp);
    // A new customer gets its category from a lookup default, checked here by the text the lookup
    // shows.
    QCOMPARE(qobject_cast<LookupField *>(window->form()->editorOf(QStringLiteral("CLcategID")))->currentText(),
             QStringLiteral("Ιδιώτης"));

    // Cancel removes the new row itself, not just its edits. The count returns to 1, nothing is
    // pending, and the database still holds one customer.
    window->Cancel->trigger();
    QVERIFY(!window->InsertPending());
    QCOMPARE(clients->rowCount(), 1);
    QVERIFY(!clients->hasPendingChanges());
    QCOMPARE(f.column("SELECT COUNT(*) FROM dataCLIENTS"), QStringLiteral("1"));
}

// The Insert key on the focused list tree must do what BtnInsertNew does.
void TestAddressBooks::insertKeyAddsACustomer()
{
    MasterDataFixture f;
    auto *window = f.open<TFormCustomers>("ActionCustomers");
    // The main window is activated and waited for before any key is sent, so focus and keys reach
    // the list view as they would for a user.
    QApplication::setActiveWindow(f.main.get());
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
    window->listView()->treeView()->setFocus();
    QTest::keyClick(window->listView()->treeView(), Qt::Key_Insert);
    QCOMPARE(window->dataset()->rowCount(), 2);
    QVERIFY(window->InsertPending());
    // Del deletes through the navigator, after its question.
    window->pages()->setCurrentIndex(TAddressBookWindow::ListPage);
    window->listView()->treeView()->setFocus();
    f.prompter->answers = {QMessageBox::Yes};
    QTest::keyClick(window->listView()->treeView(), Qt::Key_Delete);
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(window->dataset()->rowCount(), 1);
}

// A double-click on the list while a new supplier is pending opens the form but clears
// InsertPending. Post then works as a plain save and still stores the new row, so the database
// ends with 2 suppliers.
void TestAddressBooks::doubleClickAfterNewRecordMakesSavePlain()
{
    MasterDataFixture f;
    auto *window = f.open<TFormSuppliers>("ActionSuppliers");
    window->BtnInsertNew->trigger();
    QVERIFY(window->InsertPending());
    window->pages()->setCurrentIndex(TAddressBookWindow::ListPage);
    window->ListDblClick();
    QCOMPARE(window->pages()->currentIndex(), int(TAddressBookWindow::FormPage));
    QVERIFY(!window->InsertPending());
    window->Post->trigger();
    QVERIFY(!window->dataset()->hasPendingChanges());
    QCOMPARE(f.column("SELECT COUNT(*) FROM dataSUPLLIERS"), QStringLiteral("2"));
}

// The personnel window hides BtnInsertNew and offers a NewRecord action in its place.
void TestAddressBooks::staffHourlyCostShowsOnlyAfterPost()
{
    MasterDataFixture f(Staff);
    auto *window = f.open<TFormPersonel>("ActionPersonel");
    QVERIFY(!window->BtnInsertNew->isVisible());
    QCOMPARE(window->NewRecord->text(), QStringLiteral("Νέα εγγραφή"));
    window->NewRecord->trigger();
    QVERIFY(window->InsertPending());
    auto *dayCost = qobject_cast<QLineEdit *>(window->form()->editorOf(QStringLiteral("stufDayCost")));
    auto *dailyPay = qobject_cast<QLineEdit *>(window->form()->editorOf(QStringLiteral("stufDailyPay")));
    auto *hourCost = qobject_cast<QLineEdit *>(window->form()->editorOf(QStringLiteral("stufHCOST")));
    auto *hourPay = qobject_cast<QLineEdit *>(window->form()->editorOf(QStringLiteral("stufHourlyPay")));
    // Hourly cost and hourly pay cannot be typed. Their tooltip says they are computed once the
    // record is posted, and until then the cost shows 0.
    QVERIFY(hourCost->isReadOnly() && hourPay->isReadOnly());
    QCOMPARE(hourCost->toolTip(), QStringLiteral("Θα υπολογισθεί αυτόματα μετά την καταχώρηση"));
    QCOMPARE(hourCost->text(), QStringLiteral("0"));

    // Each setText is followed by submit, which moves the editor text into the current row. The
    // derived fields stay at 0 until the row is posted.
    dayCost->setText(QStringLiteral("80"));
    window->form()->submit();
    dailyPay->setText(QStringLiteral("60,5"));
    window->form()->submit();
    QCOMPARE(hourCost->text(), QStringLiteral("0"));   // not posted yet
    // Posting fills the derived fields. The expected values fit a divisor of 8: 80 / 8 = 10 for
    // cost and 60.5 / 8 = 7.5625 for pay.
    window->dataset()->post();
    QCOMPARE(hourCost->text(), QStringLiteral("10"));
    QCOMPARE(hourPay->text(), QStringLiteral("7,5625"));

    // Post writes to the database; read back there, the pay uses a period, "7.5625".
    window->Post->trigger();
    QCOMPARE(f.column("SELECT stufHCOST FROM dataSTUFF WHERE stufDayCost = 80"), QStringLiteral("10"));
    QCOMPARE(f.column("SELECT stufHourlyPay FROM dataSTUFF WHERE stufDayCost = 80"), QStringLiteral("7.5625"));
}

// Another connection holds a write lock while Post runs, so the save is refused; the typed phone
// number and the window must both survive.
void TestAddressBooks::refusedSaveKeepsChangesAndWindow()
{
    MasterDataFixture f;
    auto *window = f.open<TFormCustomers>("ActionCustomers");
    window->pages()->setCurrentIndex(TAddressBookWindow::FormPage);
    qobject_cast<QLineEdit *>(window->form()->editorOf(QStringLiteral("clientTEL1")))->setText(QStringLiteral("210 1234567"));
    {
        auto other = f.otherConnection();
        // BEGIN IMMEDIATE takes SQLite's write lock on the same file. The window's save then waits
        // out the one-second timeout the fixture writes to Connect.ini, and fails.
        other->executeNative(QStringLiteral("BEGIN IMMEDIATE; UPDATE TAB_Banks SET bankDESCR = 'x';"));
        window->Post->trigger();
        QCOMPARE(f.prompter->messages.size(), 1);
        QCOMPARE(f.prompter->messages.first().icon, Prompter::Icon::Critical);
        QVERIFY(window->dataset()->hasPendingChanges());
        // On close, Yes tries the save again. The lock still holds, so the window stays open with
        // the phone text unchanged.
        f.prompter->answers = {QMessageBox::Yes};
        MasterDataFixture::close(window);
        // processEvents lets the close request run before the window is checked.
        QApplication::processEvents();
        QVERIFY(MasterDataFixture::isOpen(window));
        QCOMPARE(qobject_cast<QLineEdit *>(window->form()->editorOf(QStringLiteral("clientTEL1")))->text(),
                 QStringLiteral("210 1234567"));
        // ROLLBACK frees the lock, and leaving the block destroys the other connection. The second
        // Post then stores the phone.
        other->executeNative(QStringLiteral("ROLLBACK;"));
    }
    window->Post->trigger();
    QCOMPARE(f.column("SELECT clientTEL1 FROM dataCLIENTS"), QStringLiteral("210 1234567"));
}

QTEST_MAIN(TestAddressBooks)
#include "tst_addressbooks.moc"
