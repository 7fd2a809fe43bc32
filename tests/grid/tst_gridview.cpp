// The grid view on the offscreen platform: layouts in files, menus and their
// texts, editors, lookup and button columns, expansion across changes.

#include "platform/grid/datagrid.h"
#include "platform/grid/datefieldeditor.h"
#include "platform/grid/griditemdelegate.h"
#include "platform/grid/gridfilterdialog.h"
#include "platform/grid/gridlayoutfile.h"
#include "platform/grid/gridparts.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/gridtexts.h"
#include "platform/grid/lookupcombobox.h"
#include "platform/ini/profilefile.h"
#include "platform/widgets/scriptedprompter.h"
#include "common/tablemodel.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QFile>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A three-section format. Under the Greek locale the tests below show 1200.5 printed as 1.200,50
// and -50 as (-50,00), the negative section adding the parentheses.
const QString MoneyFormat = QStringLiteral("0,.00;(-0,.00);#,.##");

// Builds six fields and four records: Αθήνα holds rows 1 and 3, Πάτρα rows 2 and 4, and record 3
// has a null amount and date. The non-null amounts sum to 1200.5 - 50 + 9 = 1159.5. The model
// belongs to parent, so a nullptr parent leaves deleting it to the caller.
TableModel *makeWorks(QObject *parent)
{
    return new TableModel(
        { { QStringLiteral("wID"), QStringLiteral("Α/Α") },
          { QStringLiteral("region"), QStringLiteral("Περιοχή") },
          { QStringLiteral("client"), QStringLiteral("Πελάτης") },
          { QStringLiteral("amount"), QStringLiteral("Ποσό"), MoneyFormat },
          { QStringLiteral("wDATE"), QStringLiteral("Ημερομηνία") },
          { QStringLiteral("unit"), QStringLiteral("Μονάδα") } },
        { { 1, QStringLiteral("Αθήνα"), QStringLiteral("Άλφα"), 1200.5, QDate(2024, 3, 1), 1 },
          { 2, QStringLiteral("Πάτρα"), QStringLiteral("Βήτα"), -50.0, QDate(2024, 3, 2), 2 },
          { 3, QStringLiteral("Αθήνα"), QStringLiteral("Γάμμα"), QVariant(), QVariant(), 2 },
          { 4, QStringLiteral("Πάτρα"), QStringLiteral("Άλφα"), 9.0, QDate(2024, 2, 1), 1 } },
        parent);
}

// Walks the columns in display order and keeps the field names of the visible ones only, so a
// hidden column drops out of the list.
QStringList visibleOrder(const GridTableView &view)
{
    QStringList names;
    for (int c : view.columnOrder())
        if (view.isColumnVisible(c))
            names.append(view.column(c).name);
    return names;
}

// The delegate's style options, as the view's own delegate draws them.
class ProbeDelegate : public GridItemDelegate {
public:
    using GridItemDelegate::GridItemDelegate;
    // initStyleOption is protected, so this subclass exposes it. Masking with AlignHorizontal_Mask
    // drops vertical bits, so AlignHCenter | AlignVCenter compares as AlignHCenter.
    Qt::Alignment alignmentOf(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option.displayAlignment & Qt::AlignHorizontal_Mask;
    }
};

// Actions are found by object name, the GridTexts id, not by caption, so lookups keep working
// after the texts change language. The result is null when no action has that name.
QAction *findAction(QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace

class TestGridView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test runs under the Greek locale, which decides the comma decimals and dotted
    // thousands in the expected strings.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        // The temporary folder holds every layout file these tests write. Each test uses its own
        // subfolder or file name, so the tests do not read each other's files.
        QVERIFY(m_dir.isValid());
    }
    void layoutSurvivesNewColumn();
    void layoutKeepsColumnsTheModelLacks();
    void layoutFilesPerLevel();
    void damagedLayoutChangesNothing_data();
    void damagedLayoutChangesNothing();
    void headerMenuTexts();
    void headerMenuActions();
    void columnChooserOffersHiddenColumns();
    void footerMenuSetsSummary();
    void expansionSurvivesInsert();
    void exportTableHasEveryRecord();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void numberEditorReadsGreekNumbers();
    void dateEditorRefusesImpossibleDate();
    void lookupColumn();
    void cellAlignment_data();
    void cellAlignment();
    void buttonColumnEmitsClick();
    void filterDialogReadsTypedValues();
    void dragIntoAndOutOfGroupByBox();
    void clickOnGroupMarkToggles();
    void modelGoneFirst();
    void rowIndicator();
    void headerFitsWrappedCaptions();

private:
    // The temporary folder is created once for the whole run and shared by the layout tests.
    QTemporaryDir m_dir;
};

void TestGridView::layoutSurvivesNewColumn()
{
    QObject owner;
    TableModel *model = makeWorks(&owner);
    DataGrid grid;
    GridTableView *view = grid.addLevel(QStringLiteral("WorksView"), QString(), model);
    grid.resize(800, 400);

    // The user's arrangement.
    view->setColumnOrder({ 3, 2, 1, 0, 4, 5 });
    view->setColumnVisible(5, false);
    view->setColumnWidth(2, 177);
    view->sortBy(3, Qt::DescendingOrder);
    view->setGroupedFields({ QStringLiteral("region") });
    view->setFooterVisible(true);
    view->setFooterSummary(3, { SummaryKind::Sum, QStringLiteral("#,.##") });
    view->setGroupFootersVisible(true);
    view->setGroupSummary(3, { SummaryKind::Average, QStringLiteral("0,.0") });
    // Only the Πάτρα group is kept expanded, so the restored list must hold exactly that one path.
    view->setExpandedGroups({ { QStringLiteral("Πάτρα") } });
    view->setFilter({ { QStringLiteral("client"), FilterCondition::NotEqual, QStringLiteral("Γάμμα") } });
    const QString folder = m_dir.filePath(QStringLiteral("user1"));
    QDir().mkpath(folder);
    // Saving writes S_ plus the level name plus .ini into the folder, as the next check confirms.
    QVERIFY(GridLayoutFile::SaveGridLayout(&grid, folder));
    QVERIFY(QFile::exists(folder + QStringLiteral("/S_WorksView.ini")));

    // The dataset gains a field, and the user changes everything.
    model->appendField({ QStringLiteral("note"), QStringLiteral("Σημείωση") });
    view->setColumnOrder({ 0, 1, 2, 3, 4, 5, 6 });
    view->setColumnVisible(5, true);
    view->setColumnWidth(2, 60);
    view->clearSorting();
    view->setGroupedFields({});
    view->setFooterVisible(false);
    view->setFilter({});

    // The defaults folder does not exist, so Read here comes from the user file alone.
    QCOMPARE(GridLayoutFile::RestoreGridLayout(&grid, folder, m_dir.filePath(QStringLiteral("none"))),
             GridLayoutFile::Restored::Read);
    // The saved order returns and unit is hidden again. The new note column, absent from the file,
    // stays visible and goes last.
    QCOMPARE(visibleOrder(*view), QStringList({ QStringLiteral("amount"), QStringLiteral("client"),
                                                QStringLiteral("region"), QStringLiteral("wID"),
                                                QStringLiteral("wDATE"), QStringLiteral("note") }));
    QCOMPARE(view->columnWidth(2), 177);
    QCOMPARE(view->sortKeys().size(), 1);
    QCOMPARE(view->sortKeys().first().column, 3);
    QCOMPARE(view->sortKeys().first().order, Qt::DescendingOrder);
    QCOMPARE(view->groupedFields(), QStringList{ QStringLiteral("region") });
    QVERIFY(view->isFooterVisible());
    QVERIFY(view->groupFootersVisible());
    // The saved format "#,.##" prints no trailing zero, so the sum 1159.5 reads 1.159,5.
    QCOMPARE(view->footerText(3), QStringLiteral("1.159,5"));   // Γάμμα filtered out
    QCOMPARE(view->expandedGroups(), QList<QStringList>{ { QStringLiteral("Πάτρα") } });
    QCOMPARE(view->filter().size(), 1);
    const QModelIndex athens = view->proxy()->findGroup({ QStringLiteral("Αθήνα") });
    // With the filter restored, Αθήνα keeps only Άλφα's record, so its record count is 1.
    QCOMPARE(athens.data(GridRole::RecordCount).toInt(), 1);
    // The group footer keeps its own summary and format.
    const QModelIndex patras = view->proxy()->findGroup({ QStringLiteral("Πάτρα") });
    // The group footer is the last child row of its group. Πάτρα's average, (-50 + 9) / 2 = -20.5,
    // printed with "0,.0", gives -20,5.
    const QModelIndex footer = view->proxy()->index(view->proxy()->rowCount(patras) - 1, 3, patras);
    QCOMPARE(footer.data().toString(), QStringLiteral("-20,5"));
}

void TestGridView::layoutKeepsColumnsTheModelLacks()
{
    QObject owner;
    DataGrid grid;
    GridTableView *view = grid.addLevel(QStringLiteral("Keep"), QString(), makeWorks(&owner));
    const QString path = m_dir.filePath(QStringLiteral("keep.ini"));
    {
        // Writes the file by hand. Column.gone names a field the model lacks, and client is hidden
        // at index 1.
        ProfileFile file(path);
        file.writeString(QStringLiteral("View"), QStringLiteral("Level"), QStringLiteral("Keep"));
        file.writeInteger(QStringLiteral("Column.gone"), QStringLiteral("Index"), 0);
        file.writeInteger(QStringLiteral("Column.gone"), QStringLiteral("Width"), 55);
        file.writeInteger(QStringLiteral("Column.client"), QStringLiteral("Index"), 1);
        file.writeBool(QStringLiteral("Column.client"), QStringLiteral("Visible"), false);
        QVERIFY(file.save());
    }
    QVERIFY(GridLayoutFile::read(*view, ProfileFile(path)));
    // Model column 2 is client, which the file hides.
    QVERIFY(!view->isColumnVisible(2));
    QVERIFY(view->isColumnVisible(1));   // not in the file: kept as it was
    ProfileFile out(m_dir.filePath(QStringLiteral("keep2.ini")));
    GridLayoutFile::write(*view, out);
    // The width of the unknown field survives from read to write, so a file shared with a model
    // that still has the field loses nothing.
    QCOMPARE(out.readInteger(QStringLiteral("Column.gone"), QStringLiteral("Width"), 0), 55);
}

void TestGridView::layoutFilesPerLevel()
{
    QObject owner;
    DataGrid grid;
    grid.addLevel(QStringLiteral("LevelA"), QStringLiteral("Α"), makeWorks(&owner));
    GridTableView *b = grid.addLevel(QStringLiteral("LevelB"), QStringLiteral("Β"), makeWorks(&owner));
    // Two levels make the tab bar visible.
    QVERIFY(!grid.tabBar()->isHidden());
    const QString user = m_dir.filePath(QStringLiteral("levels"));
    const QString defaults = m_dir.filePath(QStringLiteral("levels-default"));
    QDir().mkpath(user);
    QDir().mkpath(defaults);

    // Neither file: nothing changes.
    grid.setActiveLevel(1);
    // Neither folder holds a file yet, so both calls report NoFile and leave the view as it was.
    QCOMPARE(GridLayoutFile::RestoreGridLayout(&grid, user, defaults), GridLayoutFile::Restored::NoFile);
    QCOMPARE(GridLayoutFile::RestoreDefaultGridLayout(&grid, defaults), GridLayoutFile::Restored::NoFile);

    // A shipped default only: restoring reads it.
    b->setColumnVisible(0, false);
    // The defaults file is saved with column 0 hidden and column 1 visible, and it stays that way
    // for the rest of the test.
    QVERIFY(GridLayoutFile::SaveGridLayout(&grid, defaults));
    b->setColumnVisible(0, true);
    QCOMPARE(GridLayoutFile::RestoreGridLayout(&grid, user, defaults), GridLayoutFile::Restored::Read);
    QVERIFY(!b->isColumnVisible(0));

    // A user copy wins over the default; the default restores without touching it.
    b->setColumnVisible(1, false);
    QVERIFY(GridLayoutFile::SaveGridLayout(&grid, user));
    QVERIFY(QFile::exists(user + QStringLiteral("/S_LevelB.ini")));
    QVERIFY(!QFile::exists(user + QStringLiteral("/S_LevelA.ini")));
    // Keeps the user file's bytes so the end of the test can prove the restores below never
    // rewrote it.
    const QByteArray userCopy = [&] { QFile f(user + QStringLiteral("/S_LevelB.ini")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    b->setColumnVisible(1, true);
    // The defaults file has column 1 visible, so restoring it shows column 1 again.
    QCOMPARE(GridLayoutFile::RestoreDefaultGridLayout(&grid, defaults), GridLayoutFile::Restored::Read);
    QVERIFY(b->isColumnVisible(1));
    // With both files present, the user copy is read and hides column 1 once more.
    QCOMPARE(GridLayoutFile::RestoreGridLayout(&grid, user, defaults), GridLayoutFile::Restored::Read);
    QVERIFY(!b->isColumnVisible(1));
    QFile f(user + QStringLiteral("/S_LevelB.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), userCopy);
}

void TestGridView::damagedLayoutChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    // The length 11 is passed explicitly because the data starts with a NUL byte, which would end
    // a plain C-string constructor at once.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[[[\x01=\n\x80", 11);
    QTest::newRow("no view section") << QByteArray("[Column.client]\nIndex=0\nVisible=False\n");
    QTest::newRow("bad values") << QByteArray("[View]\nFooter=maybe\nExpandedCount=-5\nFilterCount=x\n"
                                              "[Column.client]\nIndex=zz\nWidth=-3\nVisible=perhaps\nFooter=Bogus\n");
}

void TestGridView::damagedLayoutChangesNothing()
{
    QFETCH(QByteArray, content);
    QObject owner;
    DataGrid grid;
    GridTableView *view = grid.addLevel(QStringLiteral("Damaged"), QString(), makeWorks(&owner));
    const QStringList before = visibleOrder(*view);
    const int width = view->columnWidth(2);
    const QString folder = m_dir.filePath(QStringLiteral("damaged"));
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/S_Damaged.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    // The user and default folders are the same here. The return value is ignored: only the view's
    // state is checked, and it must match what it was before.
    GridLayoutFile::RestoreGridLayout(&grid, folder, folder);
    QCOMPARE(visibleOrder(*view), before);
    QCOMPARE(view->columnWidth(2), width);
    // Footer keys in the damaged files must not switch the footer on or set a summary.
    QVERIFY(!view->isFooterVisible());
    QCOMPARE(view->footerText(2), QString());
}

void TestGridView::headerMenuTexts()
{
    QObject owner;
    GridTableView view(QStringLiteral("Texts"));
    view.setModel(makeWorks(&owner));
    // Before installGreek the menu carries the English texts. The caller owns the menu, hence the
    // unique_ptr.
    std::unique_ptr<QMenu> english(view.createHeaderMenu(1, nullptr));
    QCOMPARE(findAction(english.get(), GridTexts::GroupByThisField)->text(), QStringLiteral("Group By This Field"));
    GridTexts::installGreek();
    std::unique_ptr<QMenu> greek(view.createHeaderMenu(1, nullptr));
    // Only menus built after installGreek are checked for the Greek texts.
    QCOMPARE(findAction(greek.get(), GridTexts::GroupByThisField)->text(), QStringLiteral("Ομαδοποίηση με αυτο το πεδίο"));
    QCOMPARE(findAction(greek.get(), GridTexts::ClearSorting)->text(), QStringLiteral("Χωρίς ταξινόμιση"));
    std::unique_ptr<QMenu> footer(view.createFooterMenu(3, nullptr));
    QCOMPARE(findAction(footer.get(), GridTexts::SumMenuItem)->text(), QStringLiteral("Αθροισμα"));
    // installGreek also covers texts that are not menu items, such as the empty-grid notice.
    QCOMPARE(GridTexts::text(GridTexts::NoDataInfoText), QStringLiteral("<Δεν υπάρχουν δεδομένα>"));
}

void TestGridView::headerMenuActions()
{
    QObject owner;
    GridTableView view(QStringLiteral("Menu"));
    view.setModel(makeWorks(&owner));
    // Builds a fresh menu for each action, so every trigger sees the view's current state. A
    // failing QVERIFY here returns only from the lambda; the test still records the failure.
    auto trigger = [&](int column, const char *id) {
        std::unique_ptr<QMenu> menu(view.createHeaderMenu(column, nullptr));
        QAction *a = findAction(menu.get(), id);
        QVERIFY2(a && a->isEnabled(), id);
        a->trigger();
    };
    trigger(1, GridTexts::GroupByThisField);
    QCOMPARE(view.groupedFields(), QStringList{ QStringLiteral("region") });
    trigger(1, GridTexts::GroupByThisField);   // again: ungroups
    QVERIFY(view.groupedFields().isEmpty());
    trigger(3, GridTexts::SortColumnDesc);
    // Nothing is grouped now, so proxy row 0 is a record, and descending by amount puts 1200.5
    // first.
    QCOMPARE(view.proxy()->index(0, 3).data(DatasetRole::RawValue).toDouble(), 1200.5);
    trigger(3, GridTexts::ClearSorting);
    QVERIFY(view.sortKeys().isEmpty());
    // RemoveColumn hides column 2, client; the column stays in the model.
    trigger(2, GridTexts::RemoveColumn);
    QVERIFY(!view.isColumnVisible(2));
    trigger(3, GridTexts::ShowFooter);
    QVERIFY(view.isFooterVisible());
    trigger(3, GridTexts::AlignCenter);
    // The menu's centre choice is stored as AlignHCenter alone.
    QCOMPARE(view.column(3).alignment, Qt::AlignHCenter);
}

void TestGridView::columnChooserOffersHiddenColumns()
{
    QObject owner;
    GridTableView view(QStringLiteral("Chooser"));
    view.setModel(makeWorks(&owner));
    // wID is marked as never offered in the chooser, so hiding both wID and client leaves only
    // client offered.
    view.configureColumn(QStringLiteral("wID"), [](GridColumn &c) { c.offeredInChooser = false; });
    view.setColumnVisible(0, false);
    view.setColumnVisible(2, false);
    view.showColumnChooser();
    ColumnChooser *chooser = view.columnChooser();
    QCOMPARE(chooser->offeredFields(), QStringList{ QStringLiteral("client") });
    chooser->bringBack(QStringLiteral("client"));
    QVERIFY(view.isColumnVisible(2));
    // A column brought back leaves the offer list.
    QVERIFY(chooser->offeredFields().isEmpty());
    chooser->bringBack(QStringLiteral("wID"));      // never offered: stays hidden
    QVERIFY(!view.isColumnVisible(0));
    chooser->close();
}

void TestGridView::footerMenuSetsSummary()
{
    QObject owner;
    GridTableView view(QStringLiteral("Footer"));
    view.setModel(makeWorks(&owner));
    view.setFooterVisible(true);
    std::unique_ptr<QMenu> menu(view.createFooterMenu(3, nullptr));
    findAction(menu.get(), GridTexts::MaxMenuItem)->trigger();
    // Max over 1200.5, -50, null and 9 is 1200.5, shown in the money format as 1.200,50.
    QCOMPARE(view.footerText(3), QStringLiteral("1.200,50"));
    std::unique_ptr<QMenu> again(view.createFooterMenu(3, nullptr));
    // A new menu shows the current summary kind as checked.
    QVERIFY(findAction(again.get(), GridTexts::MaxMenuItem)->isChecked());
    findAction(again.get(), GridTexts::CountMenuItem)->trigger();
    // Count gives 4 although one amount is null, so it counts records rather than values.
    QCOMPARE(view.footerText(3), QStringLiteral("4"));

    // The group footers have a menu of their own.
    view.setGroupedFields({ QStringLiteral("region") });
    view.setGroupFootersVisible(true);
    // The third argument selects the group-footer menu, whose summary starts at None, separate
    // from the grid footer's Count.
    std::unique_ptr<QMenu> groupMenu(view.createFooterMenu(3, nullptr, true));
    QVERIFY(findAction(groupMenu.get(), GridTexts::NoneMenuItem)->isChecked());
    findAction(groupMenu.get(), GridTexts::MinMenuItem)->trigger();
    const QModelIndex patras = view.proxy()->findGroup({ QStringLiteral("Πάτρα") });
    // Πάτρα's minimum of -50 and 9 is -50, which the negative section prints as (-50,00).
    QCOMPARE(view.proxy()->index(view.proxy()->rowCount(patras) - 1, 3, patras).data().toString(),
             QStringLiteral("(-50,00)"));
    QCOMPARE(view.footerText(3), QStringLiteral("4"));   // the footer keeps its own
}

void TestGridView::expansionSurvivesInsert()
{
    QObject owner;
    TableModel *model = makeWorks(&owner);
    GridTableView view(QStringLiteral("Expand"));
    view.setModel(model);
    view.setGroupedFields({ QStringLiteral("region"), QStringLiteral("client") });
    view.expandAll();
    // 2 regions plus 4 region and client pairs (Αθήνα/Άλφα, Αθήνα/Γάμμα, Πάτρα/Βήτα, Πάτρα/Άλφα)
    // make 6 expanded paths.
    QCOMPARE(view.expandedGroups().size(), 2 + 4);
    view.collapseAll();
    QVERIFY(view.expandedGroups().isEmpty());
    // Each path lists group values from the outer level inward. A nested path is given together
    // with its parent.
    view.setExpandedGroups({ { QStringLiteral("Πάτρα") }, { QStringLiteral("Πάτρα"), QStringLiteral("Βήτα") } });
    view.setCurrentSourceRow(1);
    // The new record opens a new region, Βόλος. It must not become expanded, and neither the
    // expanded paths nor the current record may shift.
    model->appendRow({ 5, QStringLiteral("Βόλος"), QStringLiteral("Δέλτα"), 1.0, QVariant(), 1 });
    QCOMPARE(view.expandedGroups(), QList<QStringList>({ { QStringLiteral("Πάτρα") },
                                                         { QStringLiteral("Πάτρα"), QStringLiteral("Βήτα") } }));
    QCOMPARE(view.currentSourceRow(), 1);
}

void TestGridView::exportTableHasEveryRecord()
{
    QObject owner;
    GridTableView view(QStringLiteral("Export"));
    view.setModel(makeWorks(&owner));
    view.setGroupedFields({ QStringLiteral("region") });
    view.setGroupFootersVisible(true);
    view.setGroupSummary(3, { SummaryKind::Sum, QString() });
    view.setFooterVisible(true);
    view.setFooterSummary(3, { SummaryKind::Sum, QString() });
    view.setColumnVisible(0, false);
    // Groups are collapsed, yet the export below still lists every record.
    view.collapseAll();
    const ExportTable table = view.exportTable();
    QStringList lines;
    for (const ExportRow &row : table.rows) {
        QStringList cells;
        for (const ExportCell &c : row.cells)
            cells.append(c.text.trimmed());
        // Each line is the row kind as a number, then its trimmed cells. Per the list below, 0 is
        // the caption row, 2 a group row, 1 a record, 3 a group footer and 4 the grid footer.
        lines.append(QString::number(int(row.kind)) + u':' + cells.join(u'|'));
    }
    // Hidden wID is absent. Records keep source order within a group. The footers sum 1200.5 for
    // Αθήνα (Γάμμα's null adds nothing), -50 + 9 = -41 for Πάτρα and 1159.5 in all.
    QCOMPARE(lines, QStringList({
        QStringLiteral("0:Περιοχή|Πελάτης|Ποσό|Ημερομηνία|Μονάδα"),
        QStringLiteral("2:Περιοχή : Αθήνα (2)"),
        QStringLiteral("1:Αθήνα|Άλφα|1.200,50|1/3/2024|1"),
        QStringLiteral("1:Αθήνα|Γάμμα|||2"),
        QStringLiteral("3:||1.200,50||"),
        QStringLiteral("2:Περιοχή : Πάτρα (2)"),
        QStringLiteral("1:Πάτρα|Βήτα|(-50,00)|2/3/2024|2"),
        QStringLiteral("1:Πάτρα|Άλφα|9,00|1/2/2024|1"),
        QStringLiteral("3:||(-41,00)||"),
        QStringLiteral("4:||1.159,50||") }));
    QCOMPARE(table.rows.at(2).cells.at(2).value.toDouble(), 1200.5);  // the raw value goes along
    // The group row is a single cell spanning all five visible columns.
    QCOMPARE(table.rows.at(1).cells.first().span, 5);
}

void TestGridView::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rowsLeft");
    // The answer travels as an int and is turned back into a StandardButton for the prompter.
    QTest::newRow("yes deletes") << true << int(QMessageBox::Yes) << 3;
    QTest::newRow("no keeps") << true << int(QMessageBox::No) << 4;
    QTest::newRow("forbidden asks nothing") << false << int(QMessageBox::Yes) << 4;
}

void TestGridView::deleteAsksFirst()
{
    QFETCH(bool, allowed);
    QFETCH(int, answer);
    QFETCH(int, rowsLeft);
    GridTexts::installGreek();
    QObject owner;
    TableModel *model = makeWorks(&owner);
    GridTableView view(QStringLiteral("Delete"));
    view.setModel(model);
    view.setDeletingAllowed(allowed);
    // Makes the third record current, so a confirmed delete leaves 3 rows.
    view.setCurrentSourceRow(2);
    ScriptedPrompter prompter;
    prompter.answers = { QMessageBox::StandardButton(answer) };
    // Ctrl+Delete on the tree requests the delete. When deleting is forbidden, no question is
    // asked and all 4 rows stay.
    QTest::keyClick(view.treeView(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(prompter.texts(), allowed ? QStringList{ QStringLiteral("Να γίνει διαγραφή αυτής της γραμμής ?!!!") }
                                       : QStringList());
    QCOMPARE(model->rowCount(), rowsLeft);
}

void TestGridView::numberEditorReadsGreekNumbers()
{
    QObject owner;
    TableModel *model = makeWorks(&owner);
    GridTableView view(QStringLiteral("Edit"));
    view.setModel(model);
    auto *delegate = qobject_cast<GridItemDelegate *>(view.treeView()->itemDelegate());
    const QModelIndex cell = view.proxy()->index(0, 3);
    std::unique_ptr<QWidget> editor(delegate->createEditor(view.treeView()->viewport(), {}, cell));
    auto *line = qobject_cast<QLineEdit *>(editor.get());
    QVERIFY(line);
    delegate->setEditorData(line, cell);
    // The editor shows the raw value with a locale decimal comma, neither padded to the format's
    // two decimals nor grouped.
    QCOMPARE(line->text(), QStringLiteral("1200,5"));
    // Typed text may carry dots as thousands separators: 1.234,25 reads as 1234.25.
    line->setText(QStringLiteral("1.234,25"));
    delegate->setModelData(line, view.proxy(), cell);
    QCOMPARE(model->index(0, 3).data(DatasetRole::RawValue), QVariant(1234.25));

    ScriptedPrompter prompter;
    // Text that is not a number leaves the stored value alone and raises exactly one message.
    line->setText(QStringLiteral("δώδεκα"));
    delegate->setModelData(line, view.proxy(), cell);
    QCOMPARE(model->index(0, 3).data(DatasetRole::RawValue), QVariant(1234.25));
    QCOMPARE(prompter.messages.size(), 1);

    // An empty cell gets the editor of its column's kind.
    const QModelIndex empty = view.proxy()->index(2, 3);
    std::unique_ptr<QWidget> second(delegate->createEditor(view.treeView()->viewport(), {}, empty));
    auto *emptyLine = qobject_cast<QLineEdit *>(second.get());
    QVERIFY(emptyLine);
    emptyLine->setText(QStringLiteral("5,5"));
    delegate->setModelData(emptyLine, view.proxy(), empty);
    QCOMPARE(model->index(2, 3).data(DatasetRole::RawValue), QVariant(5.5));
    std::unique_ptr<QWidget> dateEditor(delegate->createEditor(view.treeView()->viewport(), {}, view.proxy()->index(2, 4)));
    QVERIFY(qobject_cast<DateFieldEditor *>(dateEditor.get()));

    // A read-only column gets no editor.
    view.configureColumn(QStringLiteral("amount"), [](GridColumn &c) { c.readOnly = true; });
    // Once the column is read-only, createEditor returns null for the same cell that got an editor
    // above.
    QVERIFY(!delegate->createEditor(view.treeView()->viewport(), {}, cell));
}

void TestGridView::dateEditorRefusesImpossibleDate()
{
    GridTexts::installGreek();
    QObject owner;
    TableModel *model = makeWorks(&owner);
    GridTableView view(QStringLiteral("Dates"));
    view.setModel(model);
    auto *delegate = qobject_cast<GridItemDelegate *>(view.treeView()->itemDelegate());
    const QModelIndex cell = view.proxy()->index(0, 4);
    std::unique_ptr<QWidget> widget(delegate->createEditor(view.treeView()->viewport(), {}, cell));
    auto *editor = qobject_cast<DateFieldEditor *>(widget.get());
    QVERIFY(editor);
    delegate->setEditorData(editor, cell);
    ScriptedPrompter prompter;
    // 31 February does not exist, so the value stays 1 March 2024 and the prompter records the
    // error text.
    editor->lineEdit()->setText(QStringLiteral("31/02/2024"));
    delegate->setModelData(editor, view.proxy(), cell);
    QCOMPARE(prompter.texts(), QStringList{ QStringLiteral("Λάθος ημερομηνία") });
    QCOMPARE(model->index(0, 4).data(DatasetRole::RawValue), QVariant(QDate(2024, 3, 1)));

    // 2024 is a leap year, so 29 February is accepted.
    editor->lineEdit()->setText(QStringLiteral("29/02/2024"));
    delegate->setModelData(editor, view.proxy(), cell);
    QCOMPARE(model->index(0, 4).data(DatasetRole::RawValue), QVariant(QDate(2024, 2, 29)));

    // The calendar's buttons speak Greek, and Clear makes the value null.
    editor->showCalendar();
    auto *clear = editor->calendarPopup()->findChild<QPushButton *>(QString::fromLatin1(GridTexts::DatePopupClear));
    QVERIFY(clear);
    QCOMPARE(clear->text(), QStringLiteral("Καθαρισμός"));
    QCOMPARE(editor->calendarPopup()->findChild<QPushButton *>(QString::fromLatin1(GridTexts::DatePopupToday))->text(),
             QStringLiteral("Σήμερα"));
    // Clear empties the editor, and writing it back stores an invalid QVariant, a null date.
    clear->click();
    delegate->setModelData(editor, view.proxy(), cell);
    QVERIFY(!model->index(0, 4).data(DatasetRole::RawValue).isValid());
}

void TestGridView::lookupColumn()
{
    QObject owner;
    TableModel *model = makeWorks(&owner);
    auto *units = new TableModel({ { QStringLiteral("uID") }, { QStringLiteral("uDESCR") }, { QStringLiteral("uCODE") } },
                                     { { 1, QStringLiteral("Τεμάχιο"), QStringLiteral("ΤΕΜ") },
                                       { 2, QStringLiteral("Μέτρο"), QStringLiteral("Μ") },
                                       { 3, QStringLiteral("Κιλό"), QStringLiteral("ΚΓ") } }, &owner);
    GridTableView view(QStringLiteral("Lookup"));
    view.setModel(model);
    // The key uID is shown as uDESCR, and the combo lists uCODE and uDESCR.
    view.setLookup(QStringLiteral("unit"), { units, QStringLiteral("uID"), QStringLiteral("uDESCR"),
                                             { QStringLiteral("uCODE"), QStringLiteral("uDESCR") }, true });
    // Record 2 has unit 2, shown as Μέτρο.
    QCOMPARE(view.proxy()->index(1, 5).data().toString(), QStringLiteral("Μέτρο"));
    view.setGroupedFields({ QStringLiteral("unit") });
    // Μέτρο's group comes before Τεμάχιο's although its key, 2, is larger, so groups follow the
    // shown text. It holds 2 records.
    QCOMPARE(view.proxy()->index(0, 0).data().toString(), QStringLiteral("Μονάδα : Μέτρο (2)"));

    auto *delegate = qobject_cast<GridItemDelegate *>(view.treeView()->itemDelegate());
    const QModelIndex group = view.proxy()->index(1, 0);
    const QModelIndex cell = view.proxy()->index(0, 5, group);   // a record under "Τεμάχιο"
    std::unique_ptr<QWidget> widget(delegate->createEditor(view.treeView()->viewport(), {}, cell));
    auto *combo = qobject_cast<LookupComboBox *>(widget.get());
    QVERIFY(combo);
    delegate->setEditorData(combo, cell);
    QCOMPARE(combo->currentText(), QStringLiteral("Τεμάχιο"));
    QSignalSpy committed(delegate, &QAbstractItemDelegate::commitData);
    // Combo row 2 is Κιλό, key 3, as the stored value checked below confirms.
    combo->setCurrentIndex(2);
    Q_EMIT combo->activated(2);                 // a choice applies at once
    QCOMPARE(committed.count(), 1);
    // The record's row in the source model is read from the proxy, since grouped proxy rows do not
    // match source rows.
    const int sourceRow = cell.data(GridRole::SourceRow).toInt();
    delegate->setModelData(combo, view.proxy(), cell);
    QCOMPARE(model->index(sourceRow, 5).data(DatasetRole::RawValue).toInt(), 3);   // the key is stored
}

void TestGridView::cellAlignment_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("lookup");
    // A nonzero value is applied as the column's alignment before the lookup is set. Only
    // horizontal bits are compared.
    QTest::addColumn<int>("chosen");     // the window's own alignment, 0 = none
    QTest::addColumn<int>("expected");
    QTest::newRow("number right") << QStringLiteral("amount") << false << 0 << int(Qt::AlignRight);
    QTest::newRow("text left") << QStringLiteral("client") << false << 0 << int(Qt::AlignLeft);
    // unit holds numbers, so without a lookup it aligns right like amount.
    QTest::newRow("key without lookup right") << QStringLiteral("unit") << false << 0 << int(Qt::AlignRight);
    QTest::newRow("lookup shows text left") << QStringLiteral("unit") << true << 0 << int(Qt::AlignLeft);
    QTest::newRow("lookup set right stays right") << QStringLiteral("unit") << true << int(Qt::AlignRight) << int(Qt::AlignRight);
    QTest::newRow("lookup set centre") << QStringLiteral("unit") << true << int(Qt::AlignHCenter | Qt::AlignVCenter)
                                       << int(Qt::AlignHCenter);
}

void TestGridView::cellAlignment()
{
    QFETCH(QString, field);
    QFETCH(bool, lookup);
    QFETCH(int, chosen);
    QFETCH(int, expected);
    QObject owner;
    TableModel *model = makeWorks(&owner);
    auto *units = new TableModel({ { QStringLiteral("uID") }, { QStringLiteral("uDESCR") } },
                                     { { 1, QStringLiteral("Τεμάχιο") }, { 2, QStringLiteral("Μέτρο") } }, &owner);
    GridTableView view(QStringLiteral("Align"));
    view.setModel(model);
    if (chosen)
        view.configureColumn(field, [&](GridColumn &c) { c.alignment = Qt::Alignment(chosen); });
    if (lookup)   // set after the alignment, as windows do: the choice must survive
        view.setLookup(field, { units, QStringLiteral("uID"), QStringLiteral("uDESCR"), {} });
    const int c = view.columnIndex(field);
    // A separate probe delegate, not installed on the view, computes the same style options the
    // view's delegate would.
    ProbeDelegate delegate(&view);
    QCOMPARE(int(delegate.alignmentOf(view.proxy()->index(0, c))), expected);
    // The export places the cell as the grid shows it.
    const ExportTable table = view.exportTable();
    // Export row 1 is the first record, after the caption row, and its cells follow the visible
    // order.
    QCOMPARE(int(table.rows.at(1).cells.at(visibleOrder(view).indexOf(field)).alignment & Qt::AlignHorizontal_Mask),
             expected);
}

void TestGridView::buttonColumnEmitsClick()
{
    QObject owner;
    GridTableView view(QStringLiteral("Buttons"));
    view.setModel(makeWorks(&owner));
    view.setButtonColumn(QStringLiteral("client"), QStringLiteral("..."));
    view.resize(600, 300);
    view.show();
    // The click needs a shown, exposed window so visualRect gives real coordinates.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicks(&view, &GridTableView::buttonClicked);
    const QModelIndex cell = view.proxy()->index(1, 2);
    const QRect rect = view.treeView()->visualRect(cell);
    QTest::mouseClick(view.treeView()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().at(0).toString(), QStringLiteral("client"));
    // Nothing is grouped or sorted, so proxy row 1 is source row 1, the number the signal carries
    // with the field name.
    QCOMPARE(clicks.first().at(1).toInt(), 1);
}

void TestGridView::filterDialogReadsTypedValues()
{
    QObject owner;
    GridTableView view(QStringLiteral("Filter"));
    view.setModel(makeWorks(&owner));
    GridFilterDialog dialog(&view);
    dialog.addCondition({ QStringLiteral("amount"), FilterCondition::GreaterOrEqual, QVariant() });
    dialog.addCondition({ QStringLiteral("wDATE"), FilterCondition::Less, QVariant() });
    // Column 2 of each condition row in the dialog's table holds the line edit for the value.
    auto value = [&](int row) { return qobject_cast<QLineEdit *>(dialog.table()->cellWidget(row, 2)); };
    value(0)->setText(QStringLiteral("1.000,5"));
    value(1)->setText(QStringLiteral("1/3/2024"));
    GridFilter filter;
    QString error;
    QVERIFY2(dialog.filter(&filter, &error), qPrintable(error));
    // Each value is parsed by its field's kind: the amount as a Greek number, the date as
    // day/month/year.
    QCOMPARE(filter.at(0).value, QVariant(1000.5));
    QCOMPARE(filter.at(1).value, QVariant(QDate(2024, 3, 1)));
    view.setFilter(filter);
    QCOMPARE(view.proxy()->recordCount(), 0);     // 1.200,50 is dated 1/3/2024 itself
    filter.removeLast();
    view.setFilter(filter);
    // Without the date condition, only the record with 1200.5 is at least 1000.5.
    QCOMPARE(view.proxy()->recordCount(), 1);

    value(0)->setText(QStringLiteral("πολλά"));
    QVERIFY(!dialog.filter(&filter, &error));
    // The error names both the text that failed and the caption of its field.
    QVERIFY(error.contains(QStringLiteral("πολλά")));
    QVERIFY(error.contains(QStringLiteral("Ποσό")));
}

void TestGridView::dragIntoAndOutOfGroupByBox()
{
    QObject owner;
    GridTableView view(QStringLiteral("Drag"));
    view.setModel(makeWorks(&owner));
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Sends a drag-enter before the drop, as a real drag would. The mime data carries the field
    // name under the grid's column type.
    auto drop = [](QWidget *target, const QString &field, const QPoint &pos) {
        QMimeData mime;
        mime.setData(GridMime::Column, field.toUtf8());
        QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent event(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    drop(view.groupByBox(), QStringLiteral("client"), QPoint(2, 5));
    // The x position decides where the field goes: x = 2 inserts before the first grouped field, x
    // = 590 appends after the last.
    drop(view.groupByBox(), QStringLiteral("region"), QPoint(2, 5));     // before the first
    QCOMPARE(view.groupedFields(), QStringList({ QStringLiteral("region"), QStringLiteral("client") }));
    drop(view.groupByBox(), QStringLiteral("region"), QPoint(590, 5));   // moved after
    QCOMPARE(view.groupedFields(), QStringList({ QStringLiteral("client"), QStringLiteral("region") }));
    // Dropping a grouped field back onto the header ungroups it.
    drop(view.treeView()->header()->viewport(), QStringLiteral("client"), QPoint(10, 5));  // back onto the header
    QCOMPARE(view.groupedFields(), QStringList{ QStringLiteral("region") });
}

void TestGridView::clickOnGroupMarkToggles()
{
    QObject owner;
    GridTableView view(QStringLiteral("Mark"));
    view.setModel(makeWorks(&owner));
    // With model column 0 hidden, the group mark must still be placed inside the view, which the
    // rect check below requires.
    view.setColumnVisible(0, false);            // the model's first column hidden
    view.setGroupedFields({ QStringLiteral("region") });
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QModelIndex group = view.proxy()->index(0, 0);
    const QRect mark = view.treeView()->groupMarkRect(group);
    QVERIFY(mark.isValid() && mark.top() >= 0);
    QTest::mouseClick(view.treeView()->viewport(), Qt::LeftButton, {}, mark.center());
    QVERIFY(view.treeView()->isExpanded(group));
    QTest::mouseClick(view.treeView()->viewport(), Qt::LeftButton, {}, mark.center());
    QVERIFY(!view.treeView()->isExpanded(group));
}

// True when some pixel of the strip's cell beside a row is near the text colour.
static bool hasMark(GridTreeView *tree, const QModelIndex &index)
{
    // The strip is grabbed as an image. top shifts visualRect from viewport coordinates into strip
    // coordinates.
    const QImage strip = tree->rowIndicator()->grab().toImage();
    const int top = tree->viewport()->geometry().top() - tree->rowIndicator()->geometry().top();
    const QRect cell = tree->visualRect(index).translated(0, top);
    const QColor ink = tree->palette().color(QPalette::WindowText);
    // Scans inside the cell, skipping a pixel at the top and bottom and the strip's edge columns,
    // for any pixel within 40 lightness of the text colour.
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = 1; x < strip.width() - 2; ++x)
            if (qAbs(QColor(strip.pixel(x, y)).lightness() - ink.lightness()) < 40)
                return true;
    return false;
}

void TestGridView::rowIndicator()
{
    QObject owner;
    TableModel *model = makeWorks(&owner);
    GridTableView view(QStringLiteral("Indicator"));
    view.setModel(model);
    view.setGroupedFields({ QStringLiteral("region") });
    view.expandAll();
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    GridTreeView *tree = view.treeView();
    // Source row 1 is Πάτρα/Βήτα. Proxy group 0 is Αθήνα, so other is a record in a different
    // group, as the next check confirms.
    view.setCurrentSourceRow(1);
    const QModelIndex current = tree->currentIndex();
    const QModelIndex group = view.proxy()->index(0, 0);
    const QModelIndex other = view.proxy()->index(0, 1, group);   // a record of the other group
    QVERIFY(other.isValid() && other.parent() != current.parent());

    // The strip sits left of the rows; header and footer stay above and below their cells.
    QVERIFY(view.isRowIndicatorVisible());
    QVERIFY(tree->rowIndicator()->isVisible());
    const QRect rows = tree->viewport()->geometry();
    // The strip ends exactly one pixel before the rows begin, and the header starts where the rows
    // do.
    QCOMPARE(tree->rowIndicator()->geometry().right() + 1, rows.left());
    QCOMPARE(tree->header()->geometry().left(), rows.left());
    const int amount = view.columnIndex(QStringLiteral("amount"));
    view.setFooterVisible(true);
    // The footer cell for amount starts at the header section's position mapped into the view's
    // coordinates.
    QCOMPARE(view.footer()->cellRect(amount).left(),
             tree->mapTo(&view, QPoint(rows.left() + tree->header()->sectionViewportPosition(amount), 0)).x());

    // Only the current record is marked; a group row never is.
    QCOMPARE(tree->rowMark(current), GridTreeView::RowMark::Current);
    QCOMPARE(tree->rowMark(other), GridTreeView::RowMark::None);
    QCOMPARE(tree->rowMark(group), GridTreeView::RowMark::None);
    QVERIFY(hasMark(tree, current));
    QVERIFY(!hasMark(tree, other));
    tree->edit(current.siblingAtColumn(view.columnIndex(QStringLiteral("client"))));
    QCOMPARE(tree->rowMark(current), GridTreeView::RowMark::Editing);
    QVERIFY(hasMark(tree, current));
    // Escape goes to the editor that has focus, cancelling the edit, so the mark returns to
    // Current.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(tree->rowMark(current), GridTreeView::RowMark::Current);

    // Switched off, the rows take the whole width again.
    view.setRowIndicatorVisible(false);
    QVERIFY(!tree->rowIndicator()->isVisible());
    // Without the strip, rows and header start right after the tree's frame.
    QCOMPARE(tree->viewport()->geometry().left(), tree->frameWidth());
    QCOMPARE(tree->header()->geometry().left(), tree->frameWidth());
}

void TestGridView::modelGoneFirst()
{
    GridTableView view(QStringLiteral("Gone"));
    // The model has no parent, so this test deletes it itself while the view still holds it.
    TableModel *model = makeWorks(nullptr);
    view.setModel(model);
    view.setGroupedFields({ QStringLiteral("region") });
    view.setFooterSummary(3, { SummaryKind::Sum, QString() });
    view.expandAll();
    // After the model goes, the view must show no rows, no footer text and no current record, and
    // the export keeps only the caption row.
    delete model;
    QCOMPARE(view.proxy()->rowCount(), 0);
    QCOMPARE(view.footerText(3), QString());
    QCOMPARE(view.exportTable().rows.size(), 1);   // the caption line only
    QCOMPARE(view.currentSourceRow(), -1);
}

void TestGridView::headerFitsWrappedCaptions()
{
    QObject owner;
    GridTableView view(QStringLiteral("Header"));
    view.setModel(makeWorks(&owner));
    view.resize(700, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QHeaderView *header = view.treeView()->header();
    const int oneLine = header->sizeHint().height();
    // The view's model is the TableModel set above, so the static cast holds.
    auto *model = static_cast<TableModel *>(view.model());
    model->appendField({ QStringLiteral("long"), QStringLiteral("Συνολική αξία εργασιών με έκπτωση") });
    // A 70-pixel column forces the long caption onto more than one line.
    view.setColumnWidth(6, 70);
    // QTRY_ keeps processing events until the check passes or times out, since the header adjusts
    // its height after the change.
    QTRY_VERIFY(header->sizeHint().height() >= 2 * QFontMetrics(header->font()).height());
    QVERIFY(header->sizeHint().height() > oneLine);
    QTRY_COMPARE(header->height(), header->sizeHint().height());
}

QTEST_MAIN(TestGridView)
#include "tst_gridview.moc"
