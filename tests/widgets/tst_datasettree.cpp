// The dataset-bound tree: its shape over well and badly formed rows, the
// focused node and the dataset's current row in step, in-place edits, delete.

#include "platform/dataset/cacheddataset.h"
#include "platform/db/sqliteengine.h"
#include "platform/widgets/datasettreemodel.h"
#include "platform/widgets/datasettreeview.h"
#include "platform/widgets/scriptedprompter.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Builds a temporary SQLite table of rows with a key, a text and a parent key, opens a cached
// dataset over it and binds a DatasetTreeView to that dataset. The tests then check the tree
// through the view's sort model. TreeDb owns the directory, the engine and the dataset. makeView
// binds the view by key, parent and text columns and attaches model testers. shape flattens the
// sorted model into a bracketed string that each test compares. The tests drive the dataset
// (moveTo, edit, post, reread, close) or the view (setCurrentIndex, setData, deleteFocusedNode)
// and check that the other side follows.
struct TreeDb {
    QTemporaryDir dir;
    std::unique_ptr<SqliteEngine> engine;
    // Declared last so it is destroyed first: members go in reverse order, so the dataset is gone
    // before the engine it uses, and the engine is gone before the temporary directory holding its
    // file is removed.
    CachedDataset nodes{QStringLiteral("Nodes")};

    // rows: "key:text:parent" separated by ";", an empty key or parent is null.
    explicit TreeDb(const QString &rows)
    {
        ConnectionValues values;
        values.provider = QStringLiteral("SQLite");
        values.dataSource = dir.filePath(QStringLiteral("tree.mdb"));
        engine = std::make_unique<SqliteEngine>();
        engine->create(values);
        // Turns off syncing on write, which costs nothing here because the database file lives
        // only as long as the temporary directory.
        engine->executeNative(QStringLiteral("PRAGMA synchronous=OFF"));
        engine->executeNative(QStringLiteral(
            "CREATE TABLE TAB_CTG (CTGID INTEGER, CTGDESCR VARCHAR(50), CTGIDPARENT INTEGER)"));
        for (const QString &row : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = row.split(QLatin1Char(':'));
            // Empty key or parent fields become SQL NULL, so ":Β:1" inserts a row with a null key
            // whose parent is 1.
            auto num = [](const QString &v) { return v.isEmpty() ? QStringLiteral("NULL") : v; };
            engine->executeNative(QStringLiteral("INSERT INTO TAB_CTG VALUES (%1, '%2', %3)")
                                      .arg(num(p.at(0)), p.at(1), num(p.at(2))));
        }
        // The catalogue is reloaded after the table exists and before the dataset is bound and
        // opened, so the new table is known by the time the statement runs.
        engine->reloadCatalogue();
        nodes.setEngine(engine.get());
        nodes.setStatement(QStringLiteral("select * from TAB_CTG"));
        nodes.open();
    }
};

// The tree as the view shows it: "Α[Β,Γ],Δ".
QString shape(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    // Walks depth first; a node with children gets them in brackets after its text, so Α with
    // children Β and Γ beside a childless Δ gives "Α[Β,Γ],Δ". An empty model gives "".
    QStringList parts;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex i = model.index(r, 0, parent);
        QString text = i.data().toString();
        if (model.rowCount(i) > 0)
            text += QLatin1Char('[') + shape(model, i) + QLatin1Char(']');
        parts << text;
    }
    return parts.join(QLatin1Char(','));
}

DatasetTreeView *makeView(TreeDb &db)
{
    // The view is returned unowned; each caller wraps it in a unique_ptr.
    auto *view = new DatasetTreeView;
    view->bind(&db.nodes, QStringLiteral("CTGID"), QStringLiteral("CTGIDPARENT"), QStringLiteral("CTGDESCR"));
    // Both testers are parented to the view, so they die with it; they check each model change for
    // consistency and report any breach as a QtTest failure.
    new QAbstractItemModelTester(view->treeModel(), QAbstractItemModelTester::FailureReportingMode::QtTest, view);
    new QAbstractItemModelTester(view->sortModel(), QAbstractItemModelTester::FailureReportingMode::QtTest, view);
    return view;
}

QString focusedText(const DatasetTreeView &view)
{
    // With no current index the data is an invalid QVariant, so this gives an empty string.
    return view.currentIndex().data().toString();
}

} // namespace

class TestDatasetTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shapes_data();
    void shapes();
    void reshapesWhenRowsChange();
    void focusFollowsCurrentRowBothWays();
    void inPlaceEditPostsAndResorts();
    void refusedEditLeavesNoChange();
    void deleteAsksAndKeepsChildren();
    void collapsedNodesStayCollapsedAcrossReread();
};

void TestDatasetTree::shapes_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    // Expects case and accents to be ignored: "υδραυλικά" precedes "Ύδρευση" because α sorts
    // before ε, and the Latin "Alpha" comes after every Greek text.
    QTest::newRow("greek order, case ignored")
        << "1:Γάμμα:0;2:άλφα:0;3:Βήτα:0;4:Ύδρευση:0;5:υδραυλικά:0;6:Alpha:0"
        << "άλφα,Βήτα,Γάμμα,υδραυλικά,Ύδρευση,Alpha";
    QTest::newRow("nested, children sorted")
        << "1:Κουζίνα:0;2:Πάγκος:1;3:Ντουλάπια:1;4:Πόρτες:3;5:Μπάνιο:0"
        << "Κουζίνα[Ντουλάπια[Πόρτες],Πάγκος],Μπάνιο";
    QTest::newRow("child before its parent in the rows") << "2:Β:1;1:Α:0" << "Α[Β]";
    // No row has key 0 or 99, so a parent that matches no key puts the row at the top, as it does
    // for every ":0" row in these cases.
    QTest::newRow("missing parent at the top") << "1:Α:0;2:Β:99" << "Α,Β";
    // Β has a null key but parent 1, so it goes under Α; Γ has a null parent and stays at the top.
    QTest::newRow("null parent and null key at the top") << "1:Α:;:Β:1;3:Γ:" << "Α[Β],Γ";
    QTest::newRow("own parent") << "1:Α:1;2:Β:1" << "Α[Β]";
    // Α's parent is Β and Β's parent is Α; the first row, Α, stays at the top and Β goes under it.
    QTest::newRow("ring of two, cut at its first row") << "1:Α:2;2:Β:1" << "Α[Β]";
    // Walking up from Δ meets Β again first: the ring is cut there.
    QTest::newRow("ring of three with a tail") << "4:Δ:2;1:Α:3;2:Β:1;3:Γ:2;5:Ε:0"
                                               << "Β[Γ[Α],Δ],Ε";
    // Β has the same key as Α, and Γ, whose parent is 1, goes under Α, the first row with that
    // key.
    QTest::newRow("duplicate keys: children under the first")
        << "1:Α:0;1:Β:0;2:Γ:1" << "Α[Γ],Β";
    QTest::newRow("duplicate key under itself") << "1:Α:0;1:Β:1" << "Α[Β]";
    // Ψ goes under the row with key 1, and that Χ is expected first of the two equal texts.
    QTest::newRow("equal texts") << "1:Χ:0;2:Χ:0;3:Ψ:1" << "Χ[Ψ],Χ";
}

void TestDatasetTree::shapes()
{
    QFETCH(QString, rows);
    QFETCH(QString, expected);
    TreeDb db(rows);
    std::unique_ptr<DatasetTreeView> view(makeView(db));
    QCOMPARE(shape(*view->sortModel()), expected);
    // Every row is one node, shown once.
    QList<int> order = view->rowsInViewOrder();
    std::sort(order.begin(), order.end());
    QList<int> all;
    for (int r = 0; r < db.nodes.rowCount(); ++r)
        all << r;
    QCOMPARE(order, all);
}

void TestDatasetTree::reshapesWhenRowsChange()
{
    TreeDb db(QStringLiteral("1:Α:0;2:Β:0;3:Γ:2"));
    std::unique_ptr<DatasetTreeView> view(makeView(db));
    // Re-parenting by editing the parent field.
    db.nodes.moveTo(db.nodes.locate(QStringLiteral("CTGID"), 3));
    db.nodes.edit();
    db.nodes.setValue(QStringLiteral("CTGIDPARENT"), 1);
    db.nodes.post();
    // Γ moves from Β to Α once its parent field is posted.
    QCOMPARE(shape(*view->sortModel()), QStringLiteral("Α[Γ],Β"));
    // A new row becomes a node, focused, under the parent it is given.
    db.nodes.append();
    db.nodes.setValue(QStringLiteral("CTGID"), 4);
    db.nodes.setValue(QStringLiteral("CTGIDPARENT"), 3);
    db.nodes.setValue(QStringLiteral("CTGDESCR"), QStringLiteral("Δ"));
    db.nodes.post();
    QCOMPARE(shape(*view->sortModel()), QStringLiteral("Α[Γ[Δ]],Β"));
    QCOMPARE(focusedText(*view), QStringLiteral("Δ"));
    // A parent made into its child's child forms a ring; still shown once.
    db.nodes.moveTo(db.nodes.locate(QStringLiteral("CTGID"), 1));
    db.nodes.edit();
    db.nodes.setValue(QStringLiteral("CTGIDPARENT"), 4);
    db.nodes.post();
    QCOMPARE(shape(*view->sortModel()), QStringLiteral("Α[Γ[Δ]],Β"));
    // Closing empties the tree; opening fills it again.
    db.nodes.cancelChanges();
    db.nodes.close();
    QCOMPARE(view->sortModel()->rowCount(), 0);
    db.nodes.open();
    // The reopened table shows the rows as first inserted, without the three posted changes,
    // because they were cancelled before the close.
    QCOMPARE(shape(*view->sortModel()), QStringLiteral("Α,Β[Γ]"));
}

void TestDatasetTree::focusFollowsCurrentRowBothWays()
{
    TreeDb db(QStringLiteral("1:Α:0;2:Β:1;3:Γ:0"));
    std::unique_ptr<DatasetTreeView> view(makeView(db));
    QCOMPARE(focusedText(*view), QStringLiteral("Α"));   // opening made row 0 current

    db.nodes.moveTo(1);
    QCOMPARE(focusedText(*view), QStringLiteral("Β"));
    QCOMPARE(view->focusedRow(), 1);

    // The top level is sorted as Α, Γ (Β sits under Α), so index 1 is Γ, whose dataset row is 2.
    const QModelIndex gamma = view->sortModel()->index(1, 0);
    QCOMPARE(gamma.data().toString(), QStringLiteral("Γ"));
    view->setCurrentIndex(gamma);
    QCOMPARE(db.nodes.currentRow(), 2);

    // A re-read keeps the focus on the dataset's current row.
    db.nodes.reread();
    // Compared with the current row's own text, not with a fixed name.
    QCOMPARE(focusedText(*view), db.nodes.value(QStringLiteral("CTGDESCR")).toString());
}

void TestDatasetTree::inPlaceEditPostsAndResorts()
{
    TreeDb db(QStringLiteral("1:Α:0;2:Β:0"));
    std::unique_ptr<DatasetTreeView> view(makeView(db));
    QSignalSpy posted(view.get(), &DatasetTreeView::editPosted);
    QVERIFY(view->sortModel()->flags(view->sortModel()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    // Renaming Α to Ω posts at once: the dataset is back in Browse state with one pending change,
    // and the re-sort moves Ω after Β.
    QVERIFY(view->sortModel()->setData(view->sortModel()->index(0, 0), QStringLiteral("Ω")));
    QCOMPARE(db.nodes.state(), Dataset::State::Browse);   // posted
    QCOMPARE(db.nodes.pendingChangeCount(), 1);
    QCOMPARE(posted.count(), 1);
    QCOMPARE(shape(*view->sortModel()), QStringLiteral("Β,Ω"));

    view->setReadOnly(true);
    // In read-only mode the editable flag is gone and setData is refused.
    QVERIFY(!view->sortModel()->flags(view->sortModel()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!view->sortModel()->setData(view->sortModel()->index(0, 0), QStringLiteral("Ψ")));
}

void TestDatasetTree::refusedEditLeavesNoChange()
{
    TreeDb db(QStringLiteral("1:Α:0"));
    std::unique_ptr<DatasetTreeView> view(makeView(db));
    ScriptedPrompter prompter;
    // 51 characters exceed the VARCHAR(50) column, so the edit is refused, no change is queued and
    // the prompter records one message.
    QVERIFY(!view->sortModel()->setData(view->sortModel()->index(0, 0), QString(51, QLatin1Char('x'))));
    QCOMPARE(db.nodes.pendingChangeCount(), 0);
    QCOMPARE(prompter.messages.size(), 1);   // told why
    QCOMPARE(shape(*view->sortModel()), QStringLiteral("Α"));
}

void TestDatasetTree::deleteAsksAndKeepsChildren()
{
    TreeDb db(QStringLiteral("1:Α:0;2:Β:1;3:Γ:2"));
    std::unique_ptr<DatasetTreeView> view(makeView(db));
    ScriptedPrompter prompter;
    // Row 1 is Β, the middle node of the chain Α, Β, Γ.
    db.nodes.moveTo(1);   // Β

    // Disabled: nothing is asked or removed.
    QVERIFY(!view->deleteFocusedNode());
    QVERIFY(prompter.messages.isEmpty());

    view->setDeleteEnabled(true);
    // Enabling delete adds the delete action to the view's actions.
    QVERIFY(view->actions().contains(view->deleteAction()));
    prompter.answers = {QMessageBox::No};
    QVERIFY(!view->deleteFocusedNode());
    QCOMPARE(db.nodes.rowCount(), 3);
    QCOMPARE(prompter.messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(prompter.messages.last().text.contains(QStringLiteral("Β")));

    prompter.answers = {QMessageBox::Yes};
    // Only Β is removed; its child Γ is kept and, with its parent gone, shows at the top.
    QVERIFY(view->deleteFocusedNode());
    QCOMPARE(db.nodes.pendingChangeCount(), 1);
    QCOMPARE(shape(*view->sortModel()), QStringLiteral("Α,Γ"));

    // No focused node (empty tree): nothing happens.
    db.nodes.cancelChanges();
    // A statement that matches no rows leaves the tree empty after the reread, so no node has the
    // focus.
    db.nodes.setStatement(QStringLiteral("select * from TAB_CTG where 0=1"));
    db.nodes.reread();
    const int asked = int(prompter.messages.size());
    QVERIFY(!view->deleteFocusedNode());
    QCOMPARE(int(prompter.messages.size()), asked);
}

void TestDatasetTree::collapsedNodesStayCollapsedAcrossReread()
{
    TreeDb db(QStringLiteral("1:Α:0;2:Β:1;3:Γ:0;4:Δ:3"));
    std::unique_ptr<DatasetTreeView> view(makeView(db));
    QSortFilterProxyModel *m = view->sortModel();
    // Both parents start expanded; collapsing Γ must survive the reread while Α stays expanded.
    QVERIFY(view->isExpanded(m->index(0, 0)));
    QVERIFY(view->isExpanded(m->index(1, 0)));
    view->collapse(m->index(1, 0));   // Γ
    db.nodes.reread();
    QVERIFY(view->isExpanded(m->index(0, 0)));
    QVERIFY(!view->isExpanded(m->index(1, 0)));
    view->expandEverything();
    QVERIFY(view->isExpanded(m->index(1, 0)));
}

QTEST_MAIN(TestDatasetTree)
#include "tst_datasettree.moc"
