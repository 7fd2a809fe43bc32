// The materials catalogue: loading a group, the question before unsaved
// changes are dropped, new materials, the close question and a group that
// cannot be loaded.

#include "masterdatafixture.h"

#include "masterdata/uformmaterials.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"

#include <QAction>
#include <QSplitter>
#include <QtTest>

// Each test builds its own MasterDataFixture from Catalogue and opens the materials window through
// its "ActionMaterials" action. Any prompter answers are queued before the step that asks.
class TestMaterials : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The Greek locale makes the grids show numbers with a decimal comma. For example, a cost of
    // 4.5 appears as "4,50".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void opensEmptyWithGroupsBeside();
    void groupClickLoadsItsMaterials();
    void groupClickAsksAboutUnsavedChanges_data();
    void groupClickAsksAboutUnsavedChanges();
    void materialAddedBeforeAnyGroupClick();
    void groupThatCannotLoadShowsProblem();
    void closeAsksAndClosesMaterials();

private:
    // Catalogue inserts groups 2 and 3 but not group 1, yet material 1 belongs to group 1 and the
    // window lists three groups. The tests treat group row 0 as group 1, row 1 as group 2
    // (materials 2 and 3) and row 2 as group 3 (no materials).
    static const char *const Catalogue;
    // The row is a source row, not a proxy row. GroupClick is called directly, so the materials
    // reload happens before the helper returns.
    static void clickGroup(TFormMaterials *window, int row)
    {
        window->groupsView()->setCurrentSourceRow(row);
        window->GroupClick();
    }
    // Reads the cached dataset rather than the view, so edits that are not yet stored show up too.
    static QStringList descriptions(TFormMaterials *window)
    {
        QStringList out;
        CachedDataset *set = window->xdmMaterials();
        for (int r = 0; r < set->rowCount(); ++r)
            out << set->value(r, "matDESCR").toString();
        return out;
    }
};

const char *const TestMaterials::Catalogue =
    "INSERT INTO TAB_matGROUPS (matGroupID, matGroupDESCR) VALUES (2, 'Χρώματα'), (3, 'Ηλεκτρολογικά');"
    "INSERT INTO dataMATERIAL (matID, matGroupID, matTYPE, matDESCR, unitID, matPCost, matPRetail) VALUES"
    " (1, 1, 'Πλακίδιο', 'Πλακίδιο δαπέδου', 2, 8, 12), (2, 2, 'Χρώμα', 'Πλαστικό χρώμα', 5, 4.5, 7.25),"
    " (3, 2, 'Χρώμα', 'Ακρυλικό χρώμα', 5, 6, 9);";

// The window opens with no materials loaded. The groups sit in a collapsible first splitter pane,
// and the navigator has no Delete button.
void TestMaterials::opensEmptyWithGroupsBeside()
{
    MasterDataFixture f(Catalogue);
    auto *window = f.open<TFormMaterials>("ActionMaterials");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Αρχείο Υλικών"));
    QVERIFY(!window->BtnInsertNew->isVisible());
    QCOMPARE(window->MatInsert->text(), QStringLiteral("Εισαγωγή νέου υλικού"));
    QCOMPARE(window->groupsView()->proxy()->rowCount(), 3);
    QCOMPARE(window->materialsView()->proxy()->rowCount(), 0);
    QVERIFY(window->splitter()->isCollapsible(0));
    QVERIFY(!window->navigator()->buttons().testFlag(RecordNavigator::Delete));
    QCOMPARE(window->GetMainGrid(), window->materialsGrid());
}

void TestMaterials::groupClickLoadsItsMaterials()
{
    MasterDataFixture f(Catalogue);
    auto *window = f.open<TFormMaterials>("ActionMaterials");
    // Group row 1 is group 2, so its materials statement is built from the key text "2".
    clickGroup(window, 1);
    QCOMPARE(descriptions(window), QStringList({"Πλαστικό χρώμα", "Ακρυλικό χρώμα"}));
    QCOMPARE(window->xdmMaterials()->statement(), TFormMaterials::GroupStatement(QStringLiteral("2")));
    // The lookups show the group's and the unit's names; numbers in the Greek form.
    GridTableView *view = window->materialsView();
    const QModelIndex first = view->proxy()->index(0, view->columnIndex(QStringLiteral("matGroupID")));
    QCOMPARE(first.data().toString(), QStringLiteral("Χρώματα"));
    const QModelIndex cost = view->proxy()->index(0, view->columnIndex(QStringLiteral("matPCost")));
    // The value 4.5 is formatted with two decimals and the Greek decimal comma.
    QCOMPARE(cost.data().toString(), QStringLiteral("4,50"));
    // A group without materials: an empty grid and no message.
    clickGroup(window, 2);
    QCOMPARE(window->xdmMaterials()->rowCount(), 0);
    QVERIFY(f.prompter->messages.isEmpty());
}

// With Yes the edit reaches the database before the switch. With No, matID 2 keeps its stored
// description.
void TestMaterials::groupClickAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("yes saves") << int(QMessageBox::Yes) << "Πλαστικό χρώμα λευκό";
    QTest::newRow("no drops") << int(QMessageBox::No) << "Πλαστικό χρώμα";
}

void TestMaterials::groupClickAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    MasterDataFixture f(Catalogue);
    auto *window = f.open<TFormMaterials>("ActionMaterials");
    clickGroup(window, 1);
    CachedDataset *materials = window->xdmMaterials();
    // Row 0 of group 2 is matID 2, "Πλαστικό χρώμα".
    materials->moveTo(0);
    materials->setValue("matDESCR", QStringLiteral("Πλαστικό χρώμα λευκό"));   // still in edit
    f.prompter->answers = {QMessageBox::StandardButton(answer)};
    clickGroup(window, 0);
    QCOMPARE(f.prompter->texts(), QStringList{"Να καταχωρίσω τις αλλαγές που κάνατε στον πίνακα Υλικών ? !!! "});
    QCOMPARE(f.prompter->messages.first().caption, QStringLiteral(" Επιβεβαίωση"));
    // With either answer the grid then shows group 1's only material, so the switch always goes
    // ahead.
    QCOMPARE(descriptions(window), QStringList{"Πλακίδιο δαπέδου"});
    // f.column reads straight from the database, not from the cached dataset.
    QCOMPARE(f.column("SELECT matDESCR FROM dataMATERIAL WHERE matID = 2"), stored);
}

// Inserting before any group is chosen gives the new material the first listed group. After the
// post the dataset is re-read with the empty statement.
void TestMaterials::materialAddedBeforeAnyGroupClick()
{
    MasterDataFixture f(Catalogue);
    auto *window = f.open<TFormMaterials>("ActionMaterials");
    window->MatInsert->trigger();
    QVERIFY(window->InsertPending());
    CachedDataset *materials = window->xdmMaterials();
    QCOMPARE(materials->rowCount(), 1);
    QCOMPARE(materials->value(0, "matGroupID").toInt(), 1);   // the first group of the list
    QVERIFY(materials->value(0, "matDESCR").toString().startsWith(QStringLiteral("Νέο Υλικό ")));
    window->Post->trigger();
    QVERIFY(!window->InsertPending());
    QVERIFY(f.prompter->messages.isEmpty());
    // The new row takes matID 4, after the catalogue's materials 1 to 3.
    QCOMPARE(f.column("SELECT matGroupID FROM dataMATERIAL WHERE matID = 4"), QStringLiteral("1"));
    // Re-read with the empty statement: nothing until a group is clicked.
    QCOMPARE(materials->rowCount(), 0);
}

void TestMaterials::groupThatCannotLoadShowsProblem()
{
    MasterDataFixture f(Catalogue);
    auto *window = f.open<TFormMaterials>("ActionMaterials");
    // Renaming the table makes the group query fail. Renaming it back lets the same click load
    // group 2's two materials.
    f.sql(QStringLiteral("PRAGMA legacy_alter_table = ON; ALTER TABLE dataMATERIAL RENAME TO dataMATERIAL_old;"));
    clickGroup(window, 1);
    QCOMPARE(f.prompter->messages.size(), 1);
    QCOMPARE(f.prompter->messages.first().caption, QStringLiteral("Πρόβλημα καταχώρησης"));
    QCOMPARE(f.prompter->messages.first().icon, Prompter::Icon::Critical);
    QCOMPARE(window->materialsView()->proxy()->rowCount(), 0);
    QVERIFY(MasterDataFixture::isOpen(window));
    f.sql(QStringLiteral("PRAGMA legacy_alter_table = ON; ALTER TABLE dataMATERIAL_old RENAME TO dataMATERIAL;"));
    clickGroup(window, 1);
    QCOMPARE(window->xdmMaterials()->rowCount(), 2);
}

// The price change is posted to the cache but not stored. Answering Yes to the close question
// stores 13.75 and destroys the window. The materials dataset closes, while the shared "MatGroups"
// dataset stays open.
void TestMaterials::closeAsksAndClosesMaterials()
{
    MasterDataFixture f(Catalogue);
    auto *window = f.open<TFormMaterials>("ActionMaterials");
    clickGroup(window, 0);
    CachedDataset *materials = window->xdmMaterials();
    materials->moveTo(0);
    materials->setValue("matPRetail", 13.75);
    materials->post();
    f.prompter->answers = {QMessageBox::Yes};
    // The QPointer turns null once the window is deleted. QTRY_VERIFY keeps processing events, so
    // a deferred deletion is also caught.
    QPointer<QWidget> guard(window);
    MasterDataFixture::close(window);
    QTRY_VERIFY(guard.isNull());
    // The close question has its own text, different from the group-click question, and is
    // compared exactly.
    QCOMPARE(f.prompter->texts(), QStringList{"Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα Υλικών ? !!! "});
    QCOMPARE(f.column("SELECT matPRetail FROM dataMATERIAL WHERE matID = 1"), QStringLiteral("13.75"));
    QVERIFY(!materials->isOpen());
    QVERIFY(f.xdm->datasets().cached("MatGroups")->isOpen());
}

QTEST_MAIN(TestMaterials)
#include "tst_materials.moc"
