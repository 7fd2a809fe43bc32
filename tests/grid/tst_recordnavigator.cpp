// The record navigator and the grid over a real dataset: a SQLite file in a
// temporary folder, a cached dataset, its model, a grid level and a navigator
// bound to the same dataset.

#include "platform/dataset/cacheddataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/db/sqliteengine.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/gridtexts.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"
#include "platform/widgets/scriptedprompter.h"

#include <QTemporaryDir>
#include <QTest>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QToolButton>

namespace {

// Builds a 25-row clients table in a fresh SQLite file and wires a dataset, a model, a grid level
// and a navigator over it. Members are built in declaration order, so the temporary folder exists
// before the engine creates its file. They are destroyed in reverse, so the grid goes first and
// the folder last.
struct Fixture {
    QTemporaryDir dir;
    SqliteEngine engine;
    CachedDataset clients{ QStringLiteral("DClients") };
    std::unique_ptr<DatasetModel> model;
    DatasetNavigation *navigation = nullptr;
    RecordNavigator navigator;
    DataGrid grid;

    Fixture()
    {
        ConnectionValues values;
        values.provider = QStringLiteral("SQLite");
        // The database file lives inside the temporary folder, so each fixture starts from a new
        // file that goes away with the folder.
        values.dataSource = dir.filePath(QStringLiteral("DomoraData.mdb"));
        values.timeoutSeconds = 1;
        engine.create(values);
        QString script = QStringLiteral(
            "CREATE TABLE dataCLIENTS (clientID INTEGER PRIMARY KEY AUTOINCREMENT, "
            "clinetNAME VARCHAR(50) COLLATE FOLDCASE, clientBALANCE DOUBLE);");
        // Row i gets a name with i padded to two digits, from 'Πελάτης 01' to 'Πελάτης 25', and a
        // balance of i × 10.5. So the first client holds 10.5 and the last 262.5.
        for (int i = 1; i <= 25; ++i)
            script += QStringLiteral("INSERT INTO dataCLIENTS (clinetNAME, clientBALANCE) VALUES ('Πελάτης %1', %2);")
                          .arg(i, 2, 10, QLatin1Char('0')).arg(i * 10.5);
        engine.executeNative(script);
        engine.reloadCatalogue();
        clients.setEngine(&engine);
        // Ordering by clientID makes dataset row r hold client r + 1, and the row numbers checked
        // in the tests rely on that.
        clients.setStatement(QStringLiteral("select * from dataCLIENTS order by clientID"));
        clients.open();
        model = std::make_unique<DatasetModel>(&clients);
        navigation = new DatasetNavigation(&clients, &navigator);
        // A page is 10 rows, the step that NextPage and PriorPage take in moves().
        navigator.setPageSize(10);
        // The grid level and the navigator are bound to the same navigation object, so a move made
        // on either side shows on the other.
        grid.addLevel(QStringLiteral("ClientsView"), QString(), model.get())->bindNavigator(&navigator, navigation);
    }
    // Tests only whether the button for b is enabled; whether it is hidden is checked apart,
    // through isHidden, in buttonsPerWindow.
    bool enabled(RecordNavigator::Button b) const { return navigator.button(b)->isEnabled(); }
};

} // namespace

class TestRecordNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The Greek locale is the default for the whole run, and the footer's "3.412,50" depends on
    // it.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    void moves();
    void deleteAsks_data();
    void deleteAsks();
    void insertPostCancel();
    void bookmark();
    void readOnlyDatasetOffersNoChanges();
    void deletingFollowsWindowRule_data();
    void deletingFollowsWindowRule();
    void gridAndDatasetMoveTogether();
    void buttonsPerWindow();
    void refusedEditIsTold();
    void filterButtonOpensFilterDialog();
};

// Paging from row 0 with a page of 10 goes 0 → 10 → 20 → 24, and the third step is clamped to the
// last row. Prior then gives 23 and PriorPage gives 23 − 10 = 13. The position text is the
// one-based row over the row count.
void TestRecordNavigator::moves()
{
    Fixture f;
    f.clients.first();
    QVERIFY(!f.enabled(RecordNavigator::First));
    QVERIFY(!f.enabled(RecordNavigator::Prior));
    QVERIFY(f.enabled(RecordNavigator::Next));
    QCOMPARE(f.navigator.positionText(), QStringLiteral("1 / 25"));
    f.navigator.trigger(RecordNavigator::NextPage);
    QCOMPARE(f.clients.currentRow(), 10);
    f.navigator.trigger(RecordNavigator::NextPage);
    f.navigator.trigger(RecordNavigator::NextPage);
    QCOMPARE(f.clients.currentRow(), 24);            // a page past the end stops at the last
    QVERIFY(!f.enabled(RecordNavigator::Next));
    QVERIFY(!f.enabled(RecordNavigator::Last));
    f.navigator.trigger(RecordNavigator::Prior);
    QCOMPARE(f.clients.currentRow(), 23);
    f.navigator.trigger(RecordNavigator::PriorPage);
    QCOMPARE(f.clients.currentRow(), 13);
    f.navigator.trigger(RecordNavigator::First);
    QCOMPARE(f.clients.currentRow(), 0);
    f.navigator.trigger(RecordNavigator::Last);
    QCOMPARE(f.clients.currentRow(), 24);
}

void TestRecordNavigator::deleteAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rows");
    QTest::newRow("yes") << int(QMessageBox::Yes) << 24;
    QTest::newRow("no") << int(QMessageBox::No) << 25;
}

// Greek texts are installed before the fixture is built, since the question compared is the Greek
// one. Yes removes row 3 and leaves 24 rows, with the deletion held as a pending change. No keeps
// all 25 rows with nothing pending.
void TestRecordNavigator::deleteAsks()
{
    QFETCH(int, answer);
    QFETCH(int, rows);
    GridTexts::installGreek();
    Fixture f;
    f.clients.moveTo(3);
    // The prompter answers each question from answers, in order, and records its text.
    ScriptedPrompter prompter;
    prompter.answers = { QMessageBox::StandardButton(answer) };
    f.navigator.trigger(RecordNavigator::Delete);
    QCOMPARE(prompter.texts(), QStringList{ QStringLiteral("Διαγραφή εγγραφής?") });
    QCOMPARE(f.clients.rowCount(), rows);
    QCOMPARE(f.clients.hasPendingChanges(), rows == 24);
}

// Insert adds a row to the cache at once (25 → 26), and while it is edited Next and Insert are off
// and only Post and Cancel are on. Cancel removes the row again. A posted insert keeps 26 rows as
// a pending change that is not yet written to the database.
void TestRecordNavigator::insertPostCancel()
{
    Fixture f;
    f.clients.moveTo(2);
    GridTreeView *tree = f.grid.activeView()->treeView();
    f.navigator.trigger(RecordNavigator::Insert);
    QVERIFY(f.navigation->isEditing());
    QCOMPARE(tree->rowMark(tree->currentIndex()), GridTreeView::RowMark::Inserting);
    QVERIFY(f.enabled(RecordNavigator::Post));
    QVERIFY(f.enabled(RecordNavigator::Cancel));
    QVERIFY(!f.enabled(RecordNavigator::Next));
    QVERIFY(!f.enabled(RecordNavigator::Insert));
    QCOMPARE(f.clients.rowCount(), 26);
    f.navigator.trigger(RecordNavigator::Cancel);
    QCOMPARE(f.clients.rowCount(), 25);
    QVERIFY(!f.enabled(RecordNavigator::Post));
    QCOMPARE(tree->rowMark(tree->currentIndex()), GridTreeView::RowMark::Current);
    f.navigator.trigger(RecordNavigator::Edit);
    QCOMPARE(tree->rowMark(tree->currentIndex()), GridTreeView::RowMark::Editing);
    f.navigator.trigger(RecordNavigator::Cancel);

    f.navigator.trigger(RecordNavigator::Insert);
    f.clients.setValue(QStringLiteral("clinetNAME"), QStringLiteral("Νέος"));
    f.navigator.trigger(RecordNavigator::Post);
    QVERIFY(!f.navigation->isEditing());
    QCOMPARE(f.clients.rowCount(), 26);
    QVERIFY(f.clients.hasPendingChanges());
}

void TestRecordNavigator::bookmark()
{
    Fixture f;
    QVERIFY(!f.enabled(RecordNavigator::GotoBookmark));
    f.clients.moveTo(7);
    f.navigator.trigger(RecordNavigator::SetBookmark);
    f.navigator.trigger(RecordNavigator::Last);
    QVERIFY(f.enabled(RecordNavigator::GotoBookmark));
    f.navigator.trigger(RecordNavigator::GotoBookmark);
    QCOMPARE(f.clients.currentRow(), 7);
}

// The dataset turns read-only after the navigator was bound, so the navigation is bound again
// before the buttons are checked. Refresh stays enabled because it changes no record.
void TestRecordNavigator::readOnlyDatasetOffersNoChanges()
{
    Fixture f;
    f.clients.setReadOnly(true);
    f.navigator.setNavigation(f.navigation);
    QVERIFY(!f.enabled(RecordNavigator::Insert));
    QVERIFY(!f.enabled(RecordNavigator::Delete));
    QVERIFY(!f.enabled(RecordNavigator::Edit));
    QVERIFY(f.enabled(RecordNavigator::Refresh));
}

void TestRecordNavigator::deletingFollowsWindowRule_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("default") << QString() << true;
    QTest::newRow("view forbids") << QStringLiteral("view") << false;
    QTest::newRow("view forbids, then allows again") << QStringLiteral("view again") << true;
    QTest::newRow("navigator hides delete") << QStringLiteral("hide") << false;
    QTest::newRow("hidden before binding") << QStringLiteral("hide first") << false;
    QTest::newRow("hidden, then shown again") << QStringLiteral("hide show") << true;
    QTest::newRow("read-only dataset") << QStringLiteral("read-only") << false;
}

// The navigator's delete button and Ctrl+Del in the grid obey one rule,
// whichever side of the window set it.
void TestRecordNavigator::deletingFollowsWindowRule()
{
    QFETCH(QString, rule);
    QFETCH(bool, allowed);
    GridTexts::installGreek();
    Fixture f;
    GridTableView *view = f.grid.activeView();
    RecordNavigator separate;   // bound on its own, as a window may bind its navigator
    // Each rule string picks one way to set the delete rule: on the grid view, through the bound
    // navigator's buttons, through a second navigator bound to the same navigation, or through a
    // read-only dataset. "view again" and "hide show" undo the ban and expect deleting to be
    // allowed.
    if (rule == QLatin1String("view")) {
        view->setDeletingAllowed(false);
    } else if (rule == QLatin1String("view again")) {
        view->setDeletingAllowed(false);
        view->setDeletingAllowed(true);
    } else if (rule == QLatin1String("hide")) {
        f.navigator.setButtons(RecordNavigator::AllButtons & ~RecordNavigator::Buttons(RecordNavigator::Delete));
    } else if (rule == QLatin1String("hide first")) {
        // Delete is hidden on the second navigator before it is bound, yet the fixture's own
        // navigator shows Delete disabled, because both share one navigation.
        separate.setButtons(RecordNavigator::AllButtons & ~RecordNavigator::Buttons(RecordNavigator::Delete));
        separate.setNavigation(f.navigation);
    } else if (rule == QLatin1String("hide show")) {
        f.navigator.setButtons(RecordNavigator::AllButtons & ~RecordNavigator::Buttons(RecordNavigator::Delete));
        f.navigator.setButtons(RecordNavigator::AllButtons);
    } else if (rule == QLatin1String("read-only")) {
        f.clients.setReadOnly(true);
        f.navigator.setNavigation(f.navigation);
    }
    f.clients.moveTo(3);
    QCOMPARE(f.enabled(RecordNavigator::Delete), allowed);

    ScriptedPrompter prompter;
    prompter.answers = { QMessageBox::Yes };
    // Ctrl+Del goes to the tree view, so the view needs focus. When deleting is allowed, one
    // question is asked and its Yes removes row 3, leaving 24 rows. Otherwise nothing is asked and
    // all 25 remain.
    view->treeView()->setFocus();
    QTest::keyClick(view->treeView(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(prompter.messages.size(), allowed ? 1 : 0);
    QCOMPARE(f.clients.rowCount(), allowed ? 24 : 25);
}

// Moves made on the navigator, the view or the dataset show on the other two; source row 5 reads
// "6 / 25".
void TestRecordNavigator::gridAndDatasetMoveTogether()
{
    Fixture f;
    GridTableView *view = f.grid.activeView();
    f.navigator.trigger(RecordNavigator::Last);
    QCOMPARE(view->currentSourceRow(), 24);
    view->setCurrentSourceRow(5);
    QCOMPARE(f.clients.currentRow(), 5);
    QCOMPARE(f.navigator.positionText(), QStringLiteral("6 / 25"));

    // Grouped and sorted on the real model: the footer sums the dataset's values.
    view->setFooterVisible(true);
    view->setFooterSummary(view->columnIndex(QStringLiteral("clientBALANCE")), { SummaryKind::Sum, QStringLiteral("#,.00") });
    // The balances sum to 10.5 × (1 + … + 25) = 10.5 × 325 = 3412.5. In the Greek locale, with a
    // dot for thousands and a comma for decimals, that shows as "3.412,50".
    QCOMPARE(view->footerText(2), QStringLiteral("3.412,50"));
    // Sorting column 2, the balance, in descending order puts client 25 (262.5) first. Dataset row
    // 0, the smallest balance, then sits on the last of the 25 view rows, index 24, while
    // currentSourceRow still reports 0.
    view->sortBy(2, Qt::DescendingOrder);
    QCOMPARE(view->proxy()->index(0, 1).data().toString(), QStringLiteral("Πελάτης 25"));
    f.clients.moveTo(0);
    QCOMPARE(view->currentSourceRow(), 0);
    QCOMPARE(view->treeView()->currentIndex().row(), 24);
}

// Buttons left out of the mask are hidden, not just disabled.
void TestRecordNavigator::buttonsPerWindow()
{
    Fixture f;
    f.navigator.setButtons(RecordNavigator::First | RecordNavigator::Last | RecordNavigator::Refresh);
    QVERIFY(!f.navigator.button(RecordNavigator::First)->isHidden());
    QVERIFY(f.navigator.button(RecordNavigator::Delete)->isHidden());
    QVERIFY(f.navigator.button(RecordNavigator::Filter)->isHidden());
}

void TestRecordNavigator::refusedEditIsTold()
{
    Fixture f;
    GridTableView *view = f.grid.activeView();
    ScriptedPrompter prompter;
    // Column 2 of row 0 is the balance 10.5. Text that cannot become a number is refused, one
    // message quoting that text is shown, and the stored value stays 10.5.
    const QModelIndex balance = view->proxy()->index(0, 2);
    QVERIFY(!view->proxy()->setData(balance, QStringLiteral("πολλά"), Qt::EditRole));
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY(prompter.messages.first().text.contains(QStringLiteral("πολλά")));
    QCOMPARE(f.clients.value(0, QStringLiteral("clientBALANCE")).toDouble(), 10.5);
}

void TestRecordNavigator::filterButtonOpensFilterDialog()
{
    Fixture f;
    QString title;
    // A zero-delay timer fires only once an event loop runs, and here that is the loop of the
    // modal filter dialog that trigger opens. So the timer can read the dialog's title and reject
    // it. If no modal widget shows, the title stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            qobject_cast<QDialog *>(dialog)->reject();
        }
    });
    f.navigator.trigger(RecordNavigator::Filter);
    QCOMPARE(title, QStringLiteral("Φίλτρο"));
    QVERIFY(f.grid.activeView()->filter().isEmpty());   // cancelled: nothing filtered
}

QTEST_MAIN(TestRecordNavigator)
#include "tst_recordnavigator.moc"
