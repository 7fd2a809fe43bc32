// The tables and groups windows: their tabs by user mode, the close questions
// in processing order, the rows that cannot be deleted, and a save that the
// database refuses.

#include "masterdatafixture.h"

#include "masterdata/ufrmomades.h"
#include "masterdata/ufrmpinakes.h"
#include "platform/dataset/cacheddataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"

#include <QAction>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

// set() fetches a shared cached dataset by name from the data module. rename() moves to a row,
// sets one field and posts it into the cache only; the database sees the change when a window
// saves it.
class TestLookupTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void everyCommandOpensItsWindowOnce_data();
    void everyCommandOpensItsWindowOnce();
    void tabsByUserMode_data();
    void tabsByUserMode();
    void closeAsksEachChangedTableInOrder();
    void roomsAndTypesRefuseDeletion();
    void navigatorDeletesWithoutQuestionUntilSaved();
    void refusedSaveKeepsChangesAndWindow();
    void yearOfANewRowIsTyped();
    void changeToARowGoneMeanwhileStaysPending();

private:
    static CachedDataset *set(MasterDataFixture &f, const char *name) { return f.xdm->datasets().cached(QLatin1String(name)); }
    static void rename(CachedDataset *dataset, int row, const QString &field, const QString &text)
    {
        dataset->moveTo(row);
        dataset->setValue(field, text);
        dataset->post();
    }
};

// Each command, the class its window must be, and that window's caption.
void TestLookupTables::everyCommandOpensItsWindowOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::newRow("tables") << "ePinakes" << "TFrmPinakes" << "Πίνακες";
    QTest::newRow("groups") << "ActionPinakes" << "TFrmOmades" << "Ομάδες";
    QTest::newRow("customers") << "ActionCustomers" << "TFormCustomers" << "Αρχείο πελατών";
    QTest::newRow("suppliers") << "ActionSuppliers" << "TFormSuppliers" << "Αρχείο προμηθευτών";
    QTest::newRow("personnel") << "ActionPersonel" << "TFormPersonel" << "Αρχείο προσωπικού";
    QTest::newRow("materials") << "ActionMaterials" << "TFormMaterials" << "Αρχείο Υλικών";
    QTest::newRow("company") << "ActionCompany" << "TFormCompany" << "Στοιχεία Εταιρίας";
}

// After refreshOpenCommands the command must be enabled. Triggering it twice still leaves one
// registered window, and closing that window empties the registry.
void TestLookupTables::everyCommandOpensItsWindowOnce()
{
    QFETCH(QString, command);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    MasterDataFixture f;
    f.main->refreshOpenCommands();
    QVERIFY(f.main->action(command)->isEnabled());
    f.main->action(command)->trigger();
    QWidget *window = f.main->registry().windowOfCommand(command);
    QVERIFY(window);
    QCOMPARE(window->metaObject()->className(), className.toLatin1());
    QCOMPARE(window->windowTitle(), caption);
    f.main->action(command)->trigger();
    QCOMPARE(f.main->registry().count(), 1);
    QVERIFY(f.prompter->messages.isEmpty());
    QPointer<QWidget> guard(window);
    MasterDataFixture::close(window);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(f.main->registry().count(), 0);
}

// The super-user rows expect the user tabs in the same order, with the extra tabs added at the
// end.
void TestLookupTables::tabsByUserMode_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("superUser");
    QTest::addColumn<QStringList>("tabs");
    const QStringList tables = {"Ετη χρήσης", "Γεωγραφικές ζώνες", "Τράπεζες", "Μονάδες μέτρησης", "Έξοδα έργων",
                                "Ονοματολογία Χώρων"};
    const QStringList groups = {"Ομάδες Υλικών", "Κατηγορίες Πελατών", "Ειδικότητες προσωπικού"};
    QTest::newRow("tables, user") << "ePinakes" << false << tables;
    QTest::newRow("tables, super-user") << "ePinakes" << true << (tables + QStringList{"Μήνες"});
    QTest::newRow("groups, user") << "ActionPinakes" << false << groups;
    QTest::newRow("groups, super-user") << "ActionPinakes" << true
                                        << (groups + QStringList{"Φάσεις Έργων", "Tύποι έργων"});
}

// IsSuperUser is set before the window opens. The tab texts are read from the grid's tab bar in
// order.
void TestLookupTables::tabsByUserMode()
{
    QFETCH(QString, command);
    QFETCH(bool, superUser);
    QFETCH(QStringList, tabs);
    MasterDataFixture f;
    f.main->mutableContext().IsSuperUser = superUser;
    f.main->openDocumentWindow(command);
    auto *window = qobject_cast<TLookupTablesWindow *>(f.main->registry().windowOfCommand(command));
    QVERIFY(window);
    QVERIFY(f.prompter->messages.isEmpty());
    QStringList shown;
    for (int i = 0; i < window->grid()->tabBar()->count(); ++i)
        shown << window->grid()->tabBar()->tabText(i);
    QCOMPARE(shown, tabs);
    QVERIFY(!window->BtnInsertNew->isVisible());
    // Each tab shows its table's rows.
    QVERIFY(window->grid()->level(0)->proxy()->rowCount() > 0);
}

// Banks is changed before Zones, yet Zones is asked about first. So the Yes saves Zones and the No
// drops the Banks change.
void TestLookupTables::closeAsksEachChangedTableInOrder()
{
    MasterDataFixture f;
    auto *window = f.open<TFrmPinakes>("ePinakes");
    QVERIFY(window);
    // Changed in the order opposite to the processing order.
    rename(set(f, "Banks"), 0, QStringLiteral("bankDESCR"), QStringLiteral("Κεντρικό ταμείο"));
    rename(set(f, "Zones"), 0, QStringLiteral("zDESCR"), QStringLiteral("Πειραιάς"));
    f.prompter->answers = {QMessageBox::Yes, QMessageBox::No};
    QPointer<QWidget> guard(window);
    MasterDataFixture::close(window);
    QTRY_VERIFY(guard.isNull());

    // The question ends with the dataset name, such as "Zones", followed by " ? !!! ".
    const QString question = QStringLiteral(" Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα");
    QCOMPARE(f.prompter->texts(),
             QStringList({question + "Zones ? !!! ", question + "Banks ? !!! "}));
    QCOMPARE(f.prompter->messages.first().caption, QStringLiteral("Επιβεβαίωση"));
    QCOMPARE(f.prompter->messages.first().icon, Prompter::Icon::Question);
    QCOMPARE(f.column("SELECT zDESCR FROM TAB_Zones"), QStringLiteral("Πειραιάς"));
    // Banks keeps its first-rows value in the database and in the still-open shared dataset, so
    // the dropped change is undone in the cache as well.
    QCOMPARE(f.column("SELECT bankDESCR FROM TAB_Banks"), QStringLiteral("Ταμείο"));
    // The datasets stay open for the other windows, without the dropped change.
    QVERIFY(set(f, "Banks")->isOpen());
    QCOMPARE(set(f, "Banks")->value(0, "bankDESCR").toString(), QStringLiteral("Ταμείο"));
}

// Super-user mode is turned on so the groups window shows the Types tab, which only super-users
// get.
void TestLookupTables::roomsAndTypesRefuseDeletion()
{
    MasterDataFixture f("INSERT INTO TAB_ROOMS (ID, DESCRIPTION) VALUES (1, 'Κουζίνα');");
    f.main->mutableContext().IsSuperUser = true;
    auto *tables = f.open<TFrmPinakes>("ePinakes");
    auto *groups = f.open<TFrmOmades>("ActionPinakes");
    QVERIFY(tables && groups);
    // Rooms lives on the tables window and Types on the groups window. Both lack the navigator's
    // Delete button, and Ctrl+Delete and Delete on their list each leave the one row in place with
    // nothing pending and no question asked.
    const QList<QPair<TLookupTablesWindow *, const char *>> undeletable = {{tables, "Rooms"}, {groups, "Types"}};
    for (const auto &[window, name] : undeletable) {
        CachedDataset *dataset = set(f, name);
        GridTableView *view = window->view(QLatin1String(name));
        QVERIFY(view);
        QVERIFY(!window->navigator(QLatin1String(name))->buttons().testFlag(RecordNavigator::Delete));
        view->setCurrentSourceRow(0);
        view->treeView()->setFocus();
        QTest::keyClick(view->treeView(), Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(view->treeView(), Qt::Key_Delete);
        QCOMPARE(dataset->rowCount(), 1);
        QVERIFY(!dataset->hasPendingChanges());
    }
    QVERIFY(f.prompter->messages.isEmpty());
    // The other tables keep their delete button.
    QVERIFY(tables->navigator(QStringLiteral("Zones"))->buttons().testFlag(RecordNavigator::Delete));
}

// The navigator deletes a zone at once, without a question, but only from the cache; the database
// keeps 2 zones until PostClick saves, leaving the first-rows zone alone.
void TestLookupTables::navigatorDeletesWithoutQuestionUntilSaved()
{
    MasterDataFixture f("INSERT INTO TAB_Zones (zID, zDESCR) VALUES (2, 'Πειραιάς');");
    auto *window = f.open<TFrmPinakes>("ePinakes");
    CachedDataset *zones = set(f, "Zones");
    zones->moveTo(1);
    window->navigator(QStringLiteral("Zones"))->trigger(RecordNavigator::Delete);
    QVERIFY(f.prompter->messages.isEmpty());
    QCOMPARE(zones->rowCount(), 1);
    QCOMPARE(f.column("SELECT COUNT(*) FROM TAB_Zones"), QStringLiteral("2"));
    window->PostClick();
    QCOMPARE(f.column("SELECT zDESCR FROM TAB_Zones"), QStringLiteral("Αθήνα - Κέντρο"));
    QVERIFY(!zones->hasPendingChanges());
}

// Only Units is changed, while another connection holds the write lock. The save fails with one
// critical message that has text, and the change stays pending.
void TestLookupTables::refusedSaveKeepsChangesAndWindow()
{
    MasterDataFixture f;
    auto *window = f.open<TFrmPinakes>("ePinakes");
    rename(set(f, "Units"), 0, QStringLiteral("unitDESCR"), QStringLiteral("τμχ"));
    {
        auto other = f.otherConnection();
        other->executeNative(QStringLiteral("BEGIN IMMEDIATE; UPDATE TAB_Banks SET bankDESCR = 'x';"));
        window->PostClick();
        QCOMPARE(f.prompter->messages.size(), 1);
        QCOMPARE(f.prompter->messages.first().icon, Prompter::Icon::Critical);
        QVERIFY(!f.prompter->messages.first().text.isEmpty());
        QVERIFY(set(f, "Units")->hasPendingChanges());

        // Closing: Yes, and the database still refuses: the window stays.
        f.prompter->answers = {QMessageBox::Yes};
        MasterDataFixture::close(window);
        QApplication::processEvents();
        QVERIFY(MasterDataFixture::isOpen(window));
        QVERIFY(set(f, "Units")->hasPendingChanges());
        other->executeNative(QStringLiteral("ROLLBACK;"));
    }
    // After ROLLBACK the lock is gone, so Yes on close saves Units and the window is destroyed.
    f.prompter->answers = {QMessageBox::Yes};
    QPointer<QWidget> guard(window);
    MasterDataFixture::close(window);
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(f.column("SELECT unitDESCR FROM TAB_Units WHERE unitID = 1"), QStringLiteral("τμχ"));
}

// The yID column is editable in the view, yet the model's flags lock the key of a saved row and
// unlock it only for a new row.
void TestLookupTables::yearOfANewRowIsTyped()
{
    MasterDataFixture f;
    auto *window = f.open<TFrmPinakes>("ePinakes");
    GridTableView *view = window->view(QStringLiteral("Years"));
    QAbstractItemModel *model = view->model();
    CachedDataset *years = set(f, "Years");
    const int key = view->columnIndex(QStringLiteral("yID"));
    QVERIFY(view->isColumnEditable(key));
    QVERIFY(!(model->flags(model->index(0, key)) & Qt::ItemIsEditable));   // a saved year keeps its key

    window->navigator(QStringLiteral("Years"))->trigger(RecordNavigator::Insert);
    const int row = years->currentRow();
    QVERIFY(model->flags(model->index(row, key)) & Qt::ItemIsEditable);
    // Non-numeric text is refused with one message. A number can then be entered and corrected
    // before the save, and the last value, 2030, is what gets stored.
    QVERIFY(!model->setData(model->index(row, key), QStringLiteral("δύο")));
    QCOMPARE(f.prompter->messages.size(), 1);
    QVERIFY(model->setData(model->index(row, key), QStringLiteral("2031")));
    QVERIFY(model->setData(model->index(row, key), QStringLiteral("2030")));   // corrected before the save
    QVERIFY(model->setData(model->index(row, view->columnIndex(QStringLiteral("yDESCR"))), QStringLiteral("2030")));
    years->post();
    window->PostClick();
    QCOMPARE(f.column("SELECT yID FROM TAB_Years WHERE yDESCR = '2030'"), QStringLiteral("2030"));
}

// The zone was changed in the cache but deleted by another connection before the save. The failure
// reaches the fixture's SkippingUpdateErrors as one error for Zones, and the change stays pending.
void TestLookupTables::changeToARowGoneMeanwhileStaysPending()
{
    MasterDataFixture f("INSERT INTO TAB_Zones (zID, zDESCR) VALUES (2, 'Πειραιάς');");
    auto *window = f.open<TFrmPinakes>("ePinakes");
    rename(set(f, "Zones"), 1, QStringLiteral("zDESCR"), QStringLiteral("Πειραιάς - Λιμάνι"));
    f.sql(QStringLiteral("DELETE FROM TAB_Zones WHERE zID = 2;"));   // another workstation
    window->PostClick();
    QCOMPARE(f.updateErrors.shown.size(), 1);
    QCOMPARE(f.updateErrors.shown.first().datasetName, QStringLiteral("Zones"));
    QVERIFY(set(f, "Zones")->hasPendingChanges());
    // Yes on close retries the same save, which fails again, so the window stays open with the
    // changed text still in the cache.
    f.prompter->answers = {QMessageBox::Yes};
    MasterDataFixture::close(window);
    QApplication::processEvents();
    QVERIFY(MasterDataFixture::isOpen(window));
    QCOMPARE(set(f, "Zones")->value(1, "zDESCR").toString(), QStringLiteral("Πειραιάς - Λιμάνι"));
}

QTEST_MAIN(TestLookupTables)
#include "tst_lookuptables.moc"
