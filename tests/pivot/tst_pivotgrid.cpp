// The pivot grid on the offscreen platform: expanding and collapsing, the
// value and field menus, dragging fields, the field list, the filter pop-up,
// the window's pivot menu (export, layouts) and printing.

#include "common/tablemodel.h"

#include "platform/exportfmt/exportwriters.h"
#include "platform/pivot/engine/pivotlayoutfile.h"
#include "platform/pivot/engine/pivottexts.h"
#include "platform/pivot/engine/pivotvalue.h"
#include "platform/pivot/pivotareastrip.h"
#include "platform/pivot/pivotfieldlist.h"
#include "platform/pivot/pivotfieldmime.h"
#include "platform/pivot/pivotfilterpopup.h"
#include "platform/pivot/pivotgrid.h"
#include "platform/pivot/pivotpopupmenu.h"
#include "platform/widgets/exportfilesteps.h"
#include "platform/pivot/pivotprinter.h"
#include "platform/pivot/pivottableview.h"
#include "platform/widgets/scriptedprompter.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds 36 rows where row i takes state i % 2, bank i % 3, month (i / 3) % 3, amount 100 + i and
// project i % 4. Each bank and each month therefore gets 12 rows and each state 18. Because 2 and
// 3 share no factor, each state and bank pair gets 6 rows. The pivot tests below count lines and
// filter counts from these numbers.
std::unique_ptr<TableModel> payments()
{
    QList<QVariantList> rows;
    const QStringList states{u"Σε χαρτοφυλάκιο"_s, u"Εισπράχθηκε"_s};
    const QStringList banks{u"Εθνική"_s, u"Πειραιώς"_s, u"Alpha"_s};
    const QStringList months{u"(01) Ιαν"_s, u"(02) Φεβ"_s, u"(03) Μαρ"_s};
    // Month: i = 0..2 give the first month, 3..5 the second, 6..8 the third, then 9..11 wrap to
    // the first again.
    for (int i = 0; i < 36; ++i)
        rows.append({states.at(i % 2), banks.at(i % 3), months.at((i / 3) % 3), 100.0 + i, u"Έργο %1"_s.arg(i % 4)});
    auto model = std::make_unique<TableModel>(
        QStringList{u"chpDESCR"_s, u"bankDESCR"_s, u"MyMonth"_s, u"payAMMOUNT"_s, u"prjDESCR1"_s},
        QStringList{u"Κατάσταση"_s, u"Λογαριασμός"_s, u"Μήνας Λήξης"_s, u"Ποσό"_s, u"Εργο"_s}, rows);
    // Column 3 is payAMMOUNT, the only numeric field, so the display format applies to the values
    // the grid sums.
    model->setFormat(3, u"0,.00;(-0,.00);#,.##"_s);
    return model;
}

// The payments ledger's analysis: states then banks as rows, months as columns.
void arrange(PivotGrid &grid)
{
    // With two row fields the row axis has 2 states × (3 banks + 1 state total) + 1 grand total =
    // 9 lines. The expand and collapse tests subtract from that count.
    PivotTable *t = grid.table();
    t->setFieldArea(u"chpDESCR"_s, PivotArea::Row);
    t->setFieldArea(u"bankDESCR"_s, PivotArea::Row);
    t->setFieldArea(u"MyMonth"_s, PivotArea::Column);
    t->setFieldArea(u"payAMMOUNT"_s, PivotArea::Data);
    t->setFieldArea(u"prjDESCR1"_s, PivotArea::Filter);
}

// Returns a pointer into the current result's row cells, or nullptr when no cell has that text.
// Callers look it up again after each change instead of keeping an old pointer across a recompute.
const PivotResult::HeaderCell *rowCell(const PivotGrid &grid, const QString &text)
{
    for (const PivotResult::HeaderCell &c : grid.table()->result().rows.cells)
        if (c.text == text)
            return &c;
    return nullptr;
}

// Skips separators, so indexes into this list differ from indexes into menu->actions() wherever a
// menu has separators.
QStringList actionTexts(const QMenu *menu)
{
    QStringList list;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            list.append(a->text());
    return list;
}

// Sends a drag-enter before the drop so the target can accept the drag first, as a real drag
// would. Both events use the same position. The test keeps ownership of the mime data and deletes
// it after both events are handled.
void dropField(QWidget *target, const QString &field, QPoint at)
{
    QMimeData *mime = PivotFieldMime::create(field);
    QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    delete mime;
}

// Registers itself as the current export dialogs for as long as it lives and unregisters in its
// destructor. Each test that needs it therefore declares it on the stack. It records every
// argument of the save prompt and every file it is asked to open, and it returns the scripted
// answer as the user's choice.
class ScriptedDialogs : public ExportFileDialogs {
public:
    ScriptedDialogs() { setCurrent(this); }
    ~ScriptedDialogs() override { setCurrent(nullptr); }
    QString answer;
    QString folderAsked, proposed, filter, suffix;
    QStringList opened;
    QString saveFileName(QWidget *, const QString &folder, const QString &proposedName,
                         const QString &f, const QString &defaultSuffix) override
    {
        folderAsked = folder; proposed = proposedName; filter = f; suffix = defaultSuffix;
        return answer;
    }
    void openFile(const QString &path) override { opened.append(path); }
};

} // namespace

// Each test gets a freshly built grid from init(), but m_dir outlives every test. Files written by
// one test stay visible to the next.
class TestPivotGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void clickOnTheBoxCollapsesAndExpands();
    void valueMenuExpandsAndCollapsesAField();
    void columnGroupsCollapseToo();
    void dragOnBordersSizesColumns();
    void fieldMenuMovesAndHides();
    void fieldButtonsSortAndFilter();
    void fieldsDraggedBetweenAreas();
    void stripWrapsItsFieldsIntoLines();
    void fieldListAddsHiddenFields();
    void filterPopupSearchesAndCounts();
    void recomputesLiveFromTheModel();
    void greekTextsAfterInstall();
    void classicStyle();
    void exportFromTheMenu_data();
    void exportFromTheMenu();
    void cancelledDialogExportsNothing();
    void unwritableExportShowsTheError();
    void layoutSavedAndRestoredFromTheMenu();
    void layoutFileProblemsFromTheMenu();
    void menuWithoutMainPivotDoesNothing();
    void pagePlan_data();
    void pagePlan();
    void printsEveryPage();
    void printPreviewShowsThePages();

private:
    // Created once for the whole run; export, layout and PDF files all land here.
    QTemporaryDir m_dir;
    std::unique_ptr<TableModel> m_model;
    std::unique_ptr<PivotGrid> m_grid;
};

// Greek as the default locale drives the collation order and number text that the filter popup and
// sorting tests expect.
void TestPivotGrid::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY(m_dir.isValid());
}

// Runs before every test. The texts are reset first so a test that installs Greek texts cannot
// leak them into the next one, even if it fails before its own reset. The grid name becomes part
// of the layout file name P_PivotPays.ini. Waiting for exposure makes the view's geometry and
// grabbed pixels valid.
void TestPivotGrid::init()
{
    PivotTexts::resetToStandard();
    m_model = payments();
    m_grid = std::make_unique<PivotGrid>();
    m_grid->setName(u"PivotPays"_s);
    m_grid->setModel(m_model.get());
    arrange(*m_grid);
    m_grid->resize(900, 500);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

// The expander box is computed from the cell's rectangle and the line height, the same way the
// painter places it, so the click lands on it.
void TestPivotGrid::clickOnTheBoxCollapsesAndExpands()
{
    PivotTableView *view = m_grid->view();
    const int linesBefore = int(m_grid->table()->result().rows.lines.size());
    const PivotResult::HeaderCell *cell = rowCell(*m_grid, u"Εισπράχθηκε"_s);
    QVERIFY(cell && cell->expandable && cell->expanded);
    const QRect box = PivotPainter::expanderRect(view->headerCellRect(m_grid->table()->result().rows, *cell),
                                                 view->geometryOfTable().lineHeight);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    // Three banks and the group total became one line.
    QCOMPARE(int(m_grid->table()->result().rows.lines.size()), linesBefore - 3);
    // The click recomputes the result, so the cell is found again rather than reusing the pointer
    // taken before.
    cell = rowCell(*m_grid, u"Εισπράχθηκε"_s);
    QVERIFY(cell && !cell->expanded);
    // The collapsed state is stored in the field layout as a value key, not only in the computed
    // result.
    QVERIFY(m_grid->table()->layout().field(u"chpDESCR"_s)->toggledValues.contains(PivotValue::key(u"Εισπράχθηκε"_s)));

    const QRect again = PivotPainter::expanderRect(view->headerCellRect(m_grid->table()->result().rows, *cell),
                                                   view->geometryOfTable().lineHeight);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, again.center());
    QCOMPARE(int(m_grid->table()->result().rows.lines.size()), linesBefore);
}

// The menu is built for one row value; its first four non-separator actions are compared by text.
void TestPivotGrid::valueMenuExpandsAndCollapsesAField()
{
    const PivotResult &r = m_grid->table()->result();
    QMenu *menu = m_grid->view()->valueMenu(r.rows, *rowCell(*m_grid, u"Εισπράχθηκε"_s), m_grid.get());
    QCOMPARE(actionTexts(menu).mid(0, 4),
             (QStringList{u"Expand"_s, u"Collapse"_s, u"Expand All"_s, u"Collapse All"_s}));
    QVERIFY(!menu->actions().at(0)->isEnabled());   // already expanded
    // actions() still contains the separator, so index 4 is the fourth command.
    menu->actions().at(4)->trigger();                // Collapse All (after the separator)
    QCOMPARE(int(m_grid->table()->result().rows.lines.size()), 3);   // two states and the grand total
    delete menu;

    menu = m_grid->view()->valueMenu(m_grid->table()->result().rows,
                                     *rowCell(*m_grid, u"Εισπράχθηκε"_s), m_grid.get());
    menu->actions().at(0)->trigger();                // Expand this one: its three banks and its total
    // Expanding one state from 3 lines: remove its collapsed line, add 3 bank lines and its total,
    // 3 - 1 + 3 + 1 = 6.
    QCOMPARE(int(m_grid->table()->result().rows.lines.size()), 3 - 1 + 3 + 1);
    delete menu;
}

void TestPivotGrid::columnGroupsCollapseToo()
{
    // The column axis now holds months then banks. That gives 3 months × (3 banks + 1 month total)
    // + 1 grand total = 13 column lines.
    m_grid->table()->placeFields(PivotArea::Column, {u"bankDESCR"_s});   // months, then banks
    const PivotResult &r = m_grid->table()->result();
    const int before = int(r.columns.lines.size());
    QCOMPARE(before, 3 * (3 + 1) + 1);
    const PivotResult::HeaderCell *march = nullptr;
    for (const PivotResult::HeaderCell &c : r.columns.cells)
        if (c.text == u"(03) Μαρ"_s)
            march = &c;
    // Only outer column groups are expandable; the third month has bank children beneath it.
    QVERIFY(march && march->expandable);
    PivotTableView *view = m_grid->view();
    const QRect box = PivotPainter::expanderRect(view->headerCellRect(r.columns, *march),
                                                 view->geometryOfTable().lineHeight);
    // An empty box would mean the expander is not drawn for column cells, and the click below
    // would miss.
    QVERIFY(!box.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    // Collapsing one month removes its 3 bank columns and folds its total into a single column: 13
    // becomes 10.
    QCOMPARE(int(m_grid->table()->result().columns.lines.size()), before - 3);
}

void TestPivotGrid::dragOnBordersSizesColumns()
{
    PivotTableView *view = m_grid->view();
    // The geometry is copied before the drag so the original widths can be compared after the
    // resize.
    const PivotGeometry g = view->geometryOfTable();
    // The border between the first value column and the next, in the header.
    const QPoint border(g.rowHeaderWidth() + g.columnWidths.at(0), g.lineHeight / 2);
    QCOMPARE(view->resizableFieldAt(border), u"payAMMOUNT"_s);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, border);
    // Built by hand so the move event carries the held left button, which the resize drag needs to
    // follow the mouse.
    QMouseEvent move(QEvent::MouseMove, QPointF(border + QPoint(40, 0)), view->viewport()->mapToGlobal(QPointF(border + QPoint(40, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
    QCOMPARE(m_grid->table()->layout().field(u"payAMMOUNT"_s)->width, g.columnWidths.at(0) + 40);
    // Every value column shares the data field's width, so the last column grows by the same 40
    // pixels.
    QCOMPARE(view->geometryOfTable().columnWidths.last(), g.columnWidths.at(0) + 40);   // every value column

    // A row level's border in the corner sizes that row field.
    const QPoint level(g.rowLevelWidths.at(0), g.columnHeaderHeight() - 2);
    QCOMPARE(view->resizableFieldAt(level), u"chpDESCR"_s);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, level);
    // No move event is sent here, so the release position alone sets the new width: 20 pixels
    // narrower.
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, level + QPoint(-20, 0));
    QCOMPARE(m_grid->table()->layout().field(u"chpDESCR"_s)->width, g.rowLevelWidths.at(0) - 20);
}

void TestPivotGrid::fieldMenuMovesAndHides()
{
    PivotAreaStrip *rows = m_grid->strip(PivotArea::Row);
    QCOMPARE(rows->fieldNames(), (QStringList{u"chpDESCR"_s, u"bankDESCR"_s}));
    // The second row field is used because its position makes one Order command unavailable.
    QMenu *menu = rows->fieldMenu(u"bankDESCR"_s, m_grid.get());
    QCOMPARE(actionTexts(menu).mid(0, 2), (QStringList{u"Hide"_s, u"Order"_s}));
    QMenu *order = menu->actions().at(1)->menu();
    QCOMPARE(actionTexts(order), (QStringList{u"Move to Beginning"_s, u"Move to End"_s,
                                              u"Move to Left"_s, u"Move to Right"_s}));
    // Move to End is disabled because bankDESCR is already the last row field.
    QVERIFY(!order->actions().at(1)->isEnabled());   // already at the end
    order->actions().at(0)->trigger();
    QCOMPARE(rows->fieldNames(), (QStringList{u"bankDESCR"_s, u"chpDESCR"_s}));
    // After reordering, the row axis is recomputed and its first cell still has text.
    QCOMPARE(m_grid->table()->result().rows.cells.first().text.isEmpty(), false);
    delete menu;

    menu = rows->fieldMenu(u"chpDESCR"_s, m_grid.get());
    // Index 0 is Hide, the first action as checked by the texts above.
    menu->actions().at(0)->trigger();                // Hide
    delete menu;
    QCOMPARE(rows->fieldNames(), QStringList{u"bankDESCR"_s});
    QCOMPARE(m_grid->table()->layout().field(u"chpDESCR"_s)->area, PivotArea::Hidden);
}

void TestPivotGrid::fieldButtonsSortAndFilter()
{
    PivotAreaStrip *rows = m_grid->strip(PivotArea::Row);
    const QRect button = rows->buttonRect(u"chpDESCR"_s);
    // Clicking 8 pixels inside the button's left edge, halfway down, hits the button body rather
    // than its filter mark, and toggles the sort order.
    QTest::mouseClick(rows, Qt::LeftButton, {}, button.topLeft() + QPoint(8, button.height() / 2));
    QVERIFY(m_grid->table()->layout().field(u"chpDESCR"_s)->descending);
    QCOMPARE(m_grid->table()->result().rows.cells.first().text.isEmpty(), false);
    QStringList states;
    // Level 0 value cells are the state labels; their order shows the descending sort, reversing
    // the ascending Greek collation order.
    for (const PivotResult::HeaderCell &c : m_grid->table()->result().rows.cells)
        if (c.level == 0 && c.kind == PivotResult::LineKind::Value)
            states.append(c.text);
    QCOMPARE(states, (QStringList{u"Σε χαρτοφυλάκιο"_s, u"Εισπράχθηκε"_s}));

    // No popup exists before the click, so the popup found afterwards must come from the filter
    // mark click.
    QVERIFY(!m_grid->findChild<PivotFilterPopup *>());
    QTest::mouseClick(rows, Qt::LeftButton, {}, rows->filterMarkRect(u"bankDESCR"_s).center());
    PivotFilterPopup *popup = m_grid->findChild<PivotFilterPopup *>();
    QVERIFY(popup);
    QCOMPARE(popup->field(), u"bankDESCR"_s);
    // Closed explicitly so the popup does not stay open into the next test.
    popup->close();
}

void TestPivotGrid::fieldsDraggedBetweenAreas()
{
    PivotAreaStrip *columns = m_grid->strip(PivotArea::Column);
    PivotAreaStrip *rows = m_grid->strip(PivotArea::Row);
    // bankDESCR dropped before the month in the column area.
    dropField(columns, u"bankDESCR"_s, columns->buttonRect(u"MyMonth"_s).topLeft() + QPoint(1, 1));
    QCOMPARE(columns->fieldNames(), (QStringList{u"bankDESCR"_s, u"MyMonth"_s}));
    QCOMPARE(rows->fieldNames(), QStringList{u"chpDESCR"_s});
    // Two column fields give two header levels.
    QCOMPARE(m_grid->table()->result().columns.headerLevels, 2);

    // Dropped on the field list, a field leaves the table.
    dropField(m_grid->fieldList(), u"MyMonth"_s, QPoint(10, 10));
    QCOMPARE(columns->fieldNames(), QStringList{u"bankDESCR"_s});
    QVERIFY(m_grid->fieldList()->fieldNames().contains(u"MyMonth"_s));
}

void TestPivotGrid::stripWrapsItsFieldsIntoLines()
{
    // Ledger pivots keep a dozen fields waiting in the filter area.
    PivotAreaStrip *filter = m_grid->strip(PivotArea::Filter);
    // Measured at a width wide enough for all fields to fit on one line, as the baseline.
    const int oneLine = filter->heightForWidth(2000);
    m_grid->table()->placeFields(PivotArea::Filter, {u"chpDESCR"_s, u"bankDESCR"_s, u"MyMonth"_s});
    const int width = 200;
    // Four filter fields at 200 pixels cannot fit on one line, so the preferred height must grow.
    QVERIFY(filter->heightForWidth(width) > oneLine);
    filter->resize(width, filter->heightForWidth(width));
    // After resizing to that height, every button must lie fully inside the strip, proving the
    // wrapped lines were all laid out.
    for (const QString &f : filter->fieldNames()) {
        const QRect r = filter->buttonRect(f);
        QVERIFY2(filter->rect().contains(r), qPrintable(f));
    }
}

void TestPivotGrid::fieldListAddsHiddenFields()
{
    // Hiding prjDESCR1 leaves it as the only hidden field, so the list holds exactly one entry.
    m_grid->table()->setFieldArea(u"prjDESCR1"_s, PivotArea::Hidden);
    m_grid->setFieldListVisible(true);
    PivotFieldList *list = m_grid->fieldList();
    QVERIFY(list->isVisible());
    QCOMPARE(m_grid->fieldListAction()->text(), u"Hide Field List"_s);
    QCOMPARE(list->fieldNames(), QStringList{u"prjDESCR1"_s});
    list->list()->setCurrentRow(0);
    // The area box stores each area as an int in its item data, so the Row entry is found by
    // value, not by text.
    list->areaBox()->setCurrentIndex(list->areaBox()->findData(int(PivotArea::Row)));
    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    // A field added from the list goes to the end of the chosen area and disappears from the list.
    QCOMPARE(m_grid->strip(PivotArea::Row)->fieldNames().last(), u"prjDESCR1"_s);
    QVERIFY(list->fieldNames().isEmpty());
    m_grid->setFieldListVisible(false);
    // The action text follows the list's visibility in both directions.
    QCOMPARE(m_grid->fieldListAction()->text(), u"Show Field List"_s);
}

void TestPivotGrid::filterPopupSearchesAndCounts()
{
    PivotFilterPopup *popup = m_grid->openFilterPopup(u"bankDESCR"_s);
    // Item 0 is the check-all entry, followed by the three banks.
    QCOMPARE(popup->list()->count(), 1 + 3);
    // Greek collation puts Greek before Latin; each value with its row count.
    QCOMPARE(popup->list()->item(1)->text(), u"Εθνική  (12)"_s);
    QCOMPARE(popup->list()->item(3)->text(), u"Alpha  (12)"_s);
    // Upper-case search text still matches exactly one bank, so matching ignores case.
    popup->searchBox()->setText(u"ΕΘΝ"_s);
    int shown = 0;
    for (int i = 1; i < popup->list()->count(); ++i)
        shown += !popup->list()->item(i)->isHidden();
    QCOMPARE(shown, 1);
    // The search is cleared before unchecking so the whole list is in play when the choice is
    // applied.
    popup->searchBox()->clear();
    popup->setChecked(PivotValue::key(u"Πειραιώς"_s), false);
    // With one bank unchecked, the check-all entry shows a partial state.
    QCOMPARE(popup->list()->item(0)->checkState(), Qt::PartiallyChecked);
    popup->apply();

    const PivotFieldLayout *f = m_grid->table()->layout().field(u"bankDESCR"_s);
    // One unchecked value out of three is stored as an exclude filter holding just that key, not
    // as a list of the two kept values.
    QCOMPARE(f->filter.mode, PivotValueFilter::Exclude);
    QCOMPARE(f->filter.keys, QSet<QString>{PivotValue::key(u"Πειραιώς"_s)});
    // The excluded bank no longer appears among the row cells, while the others still do.
    QVERIFY(!rowCell(*m_grid, u"Πειραιώς"_s));
    QVERIFY(rowCell(*m_grid, u"Εθνική"_s));
}

void TestPivotGrid::recomputesLiveFromTheModel()
{
    // The bottom-right cell is the grand total of row and column totals. It is read before the
    // model changes.
    const PivotResult &r = m_grid->table()->result();
    const int lastRow = int(r.rows.lines.size()) - 1, lastColumn = int(r.columns.lines.size()) - 1;
    const double before = r.value(lastRow, lastColumn).toDouble();
    // The new row brings a bank and a month not seen before, so new row and column lines must
    // appear as well as a larger total.
    m_model->appendRow({u"Σε χαρτοφυλάκιο"_s, u"Τράπεζα Νέα"_s, u"(12) Δεκ"_s, 1000.0, u"Έργο 9"_s});
    // QTRY_VERIFY keeps the event loop running until the recompute triggered by the model shows
    // the new bank.
    QTRY_VERIFY(rowCell(*m_grid, u"Τράπεζα Νέα"_s));
    const PivotResult &after = m_grid->table()->result();
    // The indexes are recomputed from the new result, because the new month and bank shift where
    // the grand total sits.
    QCOMPARE(after.value(int(after.rows.lines.size()) - 1, int(after.columns.lines.size()) - 1).toDouble(),
             before + 1000.0);
}

void TestPivotGrid::greekTextsAfterInstall()
{
    // Installing the Greek texts affects both widget labels and the labels the table gives to
    // totals.
    PivotTexts::installGreek();
    m_grid->setFieldListVisible(true);
    QCOMPARE(m_grid->fieldList()->windowTitle(), u"Λίστα πεδίων συγκεντρωτικού πίνακα"_s);
    QCOMPARE(m_grid->fieldList()->addButton()->text(), u"Πρόσθεση στο"_s);
    QCOMPARE(m_grid->fieldListAction()->text(), u"Απόκρυψη λίστας πεδίων"_s);
    // Refreshed so that total labels in the result are rebuilt with the newly installed texts.
    m_grid->table()->refresh();
    const PivotResult::HeaderCell *total = rowCell(*m_grid, u"Εισπράχθηκε Σύνολο"_s);
    QVERIFY(total);
    QVERIFY(rowCell(*m_grid, u"Γενικό σύνολο"_s));
    QMenu *menu = m_grid->view()->valueMenu(m_grid->table()->result().rows,
                                            *rowCell(*m_grid, u"Εισπράχθηκε"_s), m_grid.get());
    QCOMPARE(actionTexts(menu).mid(0, 4), (QStringList{u"Eπέκταση"_s, u"Σύμπτυξη"_s, u"Επέκταση όλων"_s,
                                                       u"Σύμπτυξη όλων"_s}));
    delete menu;
    // Reset here as well as in init(), so later code in this run sees the standard texts.
    PivotTexts::resetToStandard();
}

void TestPivotGrid::classicStyle()
{
    // Checks the grid's default style: font size, bold totals and the selected and total text
    // colours.
    const PivotStyle s = m_grid->pivotStyle();
    QVERIFY(s.font.family() == u"Tahoma"_s || s.font.family() == u"DejaVu Sans"_s);
    QCOMPARE(s.font.pointSize(), 9);
    QVERIFY(s.totalFont.bold());
    QCOMPARE(s.selectedText, QColor(Qt::white));
    QCOMPARE(s.totalText, QColor(Qt::black));

    // The selected cell is drawn white on dark.
    m_grid->view()->setCurrentCell({0, 0});
    const QImage image = m_grid->view()->viewport()->grab().toImage();
    const PivotGeometry &g = m_grid->view()->geometryOfTable();
    // Two pixels inside the first data cell's top-left corner, past the row and column headers,
    // avoiding grid lines.
    const QColor pixel = image.pixelColor(g.rowHeaderWidth() + 2, g.columnHeaderHeight() + 2);
    QCOMPARE(pixel, s.selectedBackground);
}

void TestPivotGrid::exportFromTheMenu_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("filter");
    // Each row scripts a file name the user types and the name that must be written. In the first
    // row, percent becomes an underscore and the typed extension is replaced by the one for the
    // format.
    QTest::newRow("excel, percent and a text extension") << int(PivotPopupMenu::Excel)
        << u"πληρωμές 5%.txt"_s << u"πληρωμές 5_.xls"_s << u"*.xls"_s;
    // Star and greater-than are each replaced by an underscore, and the missing extension is
    // added.
    QTest::newRow("text, star and greater-than") << int(PivotPopupMenu::Text)
        << u"a*b>c"_s << u"a_b_c.txt"_s << u"*.txt"_s;
    // An upper-case extension of the right type is written in lower case.
    QTest::newRow("html") << int(PivotPopupMenu::Html) << u"σύνολα.HTML"_s << u"σύνολα.html"_s << u"*.html"_s;
    // An extension belonging to another format is replaced.
    QTest::newRow("xml over an xls name") << int(PivotPopupMenu::Xml) << u"x.xls"_s << u"x.xml"_s << u"*.xml"_s;
}

void TestPivotGrid::exportFromTheMenu()
{
    QFETCH(int, format);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, filter);
    ScriptedDialogs dialogs;
    ScriptedPrompter prompter;
    dialogs.answer = m_dir.filePath(chosen);
    prompter.answers = {QMessageBox::Ok};
    // Creates the Usr folder under the program folder, where the save dialog is expected to start.
    QDir(m_dir.path()).mkpath(u"prog/Usr"_s);
    // Everything is collapsed on screen so the export can be shown to ignore the on-screen state.
    m_grid->table()->collapseEverything();

    PivotPopupMenu menu([this] { return m_grid.get(); });
    menu.setFolders(m_dir.filePath(u"user"_s), m_dir.filePath(u"default"_s), m_dir.filePath(u"prog"_s));
    // Export actions are in format order, and formats are counted from 1, so format - 1 is the
    // action's index.
    QAction *item = menu.Main_ExportTo->actions().at(format - 1);
    item->trigger();

    const QString path = m_dir.filePath(written);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QCOMPARE(dialogs.proposed, u"_MyFile_"_s);
    QCOMPARE(dialogs.filter, filter);
    QCOMPARE(dialogs.folderAsked, m_dir.filePath(u"prog/Usr"_s));   // the USR folder whatever its case
    // One question is asked after the write. The scripted Ok answer makes the menu open the
    // written file.
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().text, u"θέλεις να ανοίξω το αρχείο \r\n"_s + QDir::toNativeSeparators(path));
    QCOMPARE(prompter.messages.first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(dialogs.opened, QStringList{path});

    // Every group expanded in the file, though collapsed on screen.
    const ExportTable table = m_grid->exportTable();
    // All groups expanded: 2 states × (3 banks + 1 total) + 1 grand total = 9 lines, plus one more
    // row.
    QCOMPARE(table.rows.size(), 1 + 2 * 4 + 1);
    if (format == PivotPopupMenu::Text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains(u"Πειραιώς"_s));
        // The text export ends each table row with CRLF, so the count of line ends equals the row
        // count.
        QCOMPARE(text.count(u"\r\n"_s), int(table.rows.size()));
    }
}

void TestPivotGrid::cancelledDialogExportsNothing()
{
    ScriptedDialogs dialogs;
    ScriptedPrompter prompter;
    PivotPopupMenu menu([this] { return m_grid.get(); });
    // The answer is left unset and no folders are given. No path comes back, no question is asked
    // and nothing is opened.
    QVERIFY(menu.MyExportToExcelClick(PivotPopupMenu::Excel).isEmpty());
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(dialogs.opened.isEmpty());
}

void TestPivotGrid::unwritableExportShowsTheError()
{
    ScriptedDialogs dialogs;
    ScriptedPrompter prompter;
    // The target sits two folders deep under folders that do not exist, so writing the file fails.
    dialogs.answer = m_dir.filePath(u"no-such-folder/deeper/file.xls"_s);
    PivotPopupMenu menu([this] { return m_grid.get(); });
    QVERIFY(menu.MyExportToExcelClick(PivotPopupMenu::Excel).isEmpty());
    QCOMPARE(prompter.messages.size(), 1);
    // The failure is reported once with the critical icon, and no open question follows.
    QCOMPARE(prompter.messages.first().icon, Prompter::Icon::Critical);
    QVERIFY(dialogs.opened.isEmpty());
}

void TestPivotGrid::layoutSavedAndRestoredFromTheMenu()
{
    const QString user = m_dir.filePath(u"user"_s), def = m_dir.filePath(u"default"_s);
    QDir().mkpath(user);
    QDir().mkpath(def);
    // Removes any user copy left by an earlier test, since m_dir persists, so the first restore
    // must use the shipped default.
    QFile::remove(QDir(user).filePath(u"P_PivotPays.ini"_s));
    PivotPopupMenu menu([this] { return m_grid.get(); });
    menu.setFolders(user, def, m_dir.path());

    // A shipped default with the months as rows.
    PivotLayout shipped = m_grid->table()->layout();
    shipped.moveField(u"MyMonth"_s, PivotArea::Row, 0);
    QVERIFY(PivotLayoutFile::save(shipped, QDir(def).filePath(u"P_PivotPays.ini"_s)));
    // With no user copy present, restore loads the default folder's file.
    menu.Mnu_PivotRestore->trigger();
    QCOMPARE(m_grid->strip(PivotArea::Row)->fieldNames().first(), u"MyMonth"_s);

    m_grid->table()->setFieldArea(u"MyMonth"_s, PivotArea::Column);
    menu.Mnu_PivotSave->trigger();
    QVERIFY(QFile::exists(QDir(user).filePath(u"P_PivotPays.ini"_s)));
    m_grid->table()->setFieldArea(u"MyMonth"_s, PivotArea::Hidden);
    // Now both a user copy and a default exist, and the result shows the user copy is used.
    menu.Mnu_PivotRestore->trigger();   // the user copy now wins
    QCOMPARE(m_grid->strip(PivotArea::Column)->fieldNames(), QStringList{u"MyMonth"_s});
}

void TestPivotGrid::layoutFileProblemsFromTheMenu()
{
    ScriptedPrompter prompter;
    const QString user = m_dir.filePath(u"broken-user"_s);
    QDir().mkpath(user);
    PivotPopupMenu menu([this] { return m_grid.get(); });
    menu.setFolders(user, m_dir.filePath(u"no-defaults"_s), m_dir.path());

    // A damaged user copy: the layout stays and nobody is asked anything.
    QFile damaged(QDir(user).filePath(u"P_PivotPays.ini"_s));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // A file that cannot be read as a valid layout; repeated restores must neither change the
    // layout nor prompt the user.
    damaged.write("[Field.MyMonth]\nArea=\x01\x02\nAreaIndex=\xff\n[[[\n");
    damaged.close();
    const PivotLayout before = m_grid->table()->layout();
    for (int i = 0; i < 3; ++i)
        menu.Mnu_PivotRestore->trigger();
    // Compares the whole layout with the copy taken before the restores.
    QCOMPARE(m_grid->table()->layout(), before);
    QVERIFY(prompter.messages.isEmpty());

    // A user copy that cannot be written: one error box, the layout unchanged.
    QVERIFY(QFile::remove(damaged.fileName()));
    // A folder in place of the file makes the save fail.
    QVERIFY(QDir(user).mkdir(u"P_PivotPays.ini"_s));   // a folder where the file should go
    menu.Mnu_PivotSave->trigger();
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().icon, Prompter::Icon::Critical);
    // The error message names the file that could not be written.
    QVERIFY(prompter.messages.first().text.contains(u"P_PivotPays.ini"_s));
    QCOMPARE(m_grid->table()->layout(), before);
}

void TestPivotGrid::menuWithoutMainPivotDoesNothing()
{
    ScriptedDialogs dialogs;
    dialogs.answer = m_dir.filePath(u"never.xls"_s);
    // The provider returns no grid, as when no main pivot is present.
    PivotPopupMenu menu([] { return static_cast<PivotGrid *>(nullptr); });
    QCOMPARE(actionTexts(&menu), (QStringList{u"Export to :"_s, u"Αποθήκευση τρόπου εμφάνισης"_s,
                                              u"Ανάκτηση τρόπου εμφάνισης"_s}));
    QCOMPARE(actionTexts(menu.Main_ExportTo), (QStringList{u"Excel"_s, u"Text"_s, u"Html"_s, u"Xml"_s}));
    // Emitting aboutToShow runs the menu's own enabling logic, which disables Save with no grid
    // present.
    Q_EMIT menu.aboutToShow();
    QVERIFY(!menu.Mnu_PivotSave->isEnabled());
    // Triggering the commands anyway must not write a file, even though an answer is scripted.
    menu.MyExportToExcel->trigger();
    menu.Mnu_PivotSave->trigger();
    QVERIFY(!QFile::exists(m_dir.filePath(u"never.xls"_s)));
}

void TestPivotGrid::pagePlan_data()
{
    QTest::addColumn<QList<int>>("columnWidths");
    QTest::addColumn<int>("rowLines");
    QTest::addColumn<QSize>("area");
    // Each expected page reads first row + row count / first column + column count.
    QTest::addColumn<QStringList>("pages");   // "firstRow+rows/firstColumn+columns"
    // Row headers 100 wide, a line 20 high, the column header two lines.
    QTest::newRow("fits on one page") << QList<int>{50, 50} << 5 << QSize(300, 200) << QStringList{u"0+5/0+2"_s};
    // 140 - 40 leaves 100 down, which is 5 lines per page, so 20 lines take 4 pages.
    QTest::newRow("long: split down") << QList<int>{50} << 20 << QSize(300, 140)
                                      << QStringList{u"0+5/0+1"_s, u"5+5/0+1"_s, u"10+5/0+1"_s, u"15+5/0+1"_s};
    // 200 across fits two 80-wide columns (160) but not three, so four columns take 2 pages and
    // each page repeats all 3 rows.
    QTest::newRow("wide: split across, rows repeated") << QList<int>{80, 80, 80, 80} << 3 << QSize(300, 200)
        << QStringList{u"0+3/0+2"_s, u"0+3/2+2"_s};
    // 120 - 40 leaves 4 lines, and 200 across fits one 150 column. The pages run down first, then
    // across: 2 × 2 pages.
    QTest::newRow("wide and long: down, then across") << QList<int>{150, 150} << 8 << QSize(300, 120)
        << QStringList{u"0+4/0+1"_s, u"4+4/0+1"_s, u"0+4/1+1"_s, u"4+4/1+1"_s};
    // A column wider than the 200 left across still gets a page of its own rather than none.
    QTest::newRow("a column wider than the page still prints") << QList<int>{500} << 1 << QSize(300, 200)
        << QStringList{u"0+1/0+1"_s};
    // With no rows, one page still prints the headers.
    QTest::newRow("no rows: one page of headers") << QList<int>{50} << 0 << QSize(300, 200)
        << QStringList{u"0+0/0+1"_s};
}

void TestPivotGrid::pagePlan()
{
    QFETCH(QList<int>, columnWidths);
    QFETCH(int, rowLines);
    QFETCH(QSize, area);
    QFETCH(QStringList, pages);
    // Geometry is filled in by hand, so the page plan is tested without any grid or painting.
    PivotGeometry g;
    g.lineHeight = 20;
    g.columnHeaderLevels = 2;
    g.rowLevelWidths = {60, 40};
    g.columnWidths = QVector<int>(columnWidths.begin(), columnWidths.end());
    QStringList got;
    for (const PivotBlock &b : PivotPrinter::pagePlan(g, rowLines, area))
        got.append(u"%1+%2/%3+%4"_s.arg(b.firstRow).arg(b.rowCount).arg(b.firstColumn).arg(b.columnCount));
    QCOMPARE(got, pages);
}

void TestPivotGrid::printsEveryPage()
{
    // Enough rows and columns for several pages of A4 landscape.
    QList<QVariantList> rows;
    // 400 row values and 30 long column values give more than one page both down and across.
    for (int i = 0; i < 400; ++i)
        rows.append({u"Έργο %1"_s.arg(i, 3, 10, QChar(u'0')), u"Στήλη με μακρύ όνομα %1"_s.arg(i % 30), double(i)});
    TableModel model({u"prj"_s, u"col"_s, u"amount"_s}, {u"Εργο"_s, u"Στήλη"_s, u"Ποσό"_s}, rows);
    PivotTable table;
    table.setModel(&model);
    table.setFieldArea(u"prj"_s, PivotArea::Row);
    table.setFieldArea(u"col"_s, PivotArea::Column);
    table.setFieldArea(u"amount"_s, PivotArea::Data);

    const QString path = m_dir.filePath(u"pivot.pdf"_s);
    int pages = 0;
    {
        QPdfWriter pdf(path);
        PivotPrinter::setUpPage(pdf);
        // The margins are cleared after setUpPage so painting starts at the paper's corner.
        // Orientation set by setUpPage is still checked.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));   // paint from the paper's corner
        QCOMPARE(pdf.pageLayout().orientation(), QPageLayout::Landscape);
        pages = PivotPrinter(table, PivotStyle::classic()).print(pdf, u"Πληρωμές έργων Από 01/01/2010"_s);
    }
    // More than two pages are required, so the plan must have split the table.
    QVERIFY(pages > 2);
    const QString pdfinfo = QStandardPaths::findExecutable(u"pdfinfo"_s);
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo is not installed");
    QProcess p;
    p.start(pdfinfo, {path});
    QVERIFY(p.waitForFinished(30000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+%1\\b"_s.arg(pages))), qPrintable(info));
    // A4 landscape in points, accepting either rounding of the page size.
    QVERIFY2(info.contains(u"842 x 595"_s) || info.contains(u"841.89 x 595.276"_s), qPrintable(info));
}

void TestPivotGrid::printPreviewShowsThePages()
{
    QString title;
    int pages = -1;
    // A zero timer fires once the modal preview's event loop is running. It reads the dialog's
    // title and page count, then rejects it so printPreview returns. If no dialog is active, pages
    // stays -1 and the check below fails.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        if (auto *preview = dialog->findChild<QPrintPreviewWidget *>()) {
            // Forces the preview to render so pageCount reflects the laid-out pages.
            preview->updatePreview();
            pages = preview->pageCount();
        }
        dialog->reject();
    });
    m_grid->printPreview(u"Πληρωμές έργων Ολες οι εγγραφές."_s, u"Επιταγές"_s);
    QCOMPARE(title, u"Πληρωμές έργων Ολες οι εγγραφές."_s);
    // The small payments table fits on one page.
    QCOMPARE(pages, 1);
}

QTEST_MAIN(TestPivotGrid)
#include "tst_pivotgrid.moc"
