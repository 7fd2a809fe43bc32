/*
 * Provides a ledger window driven by a LedgerSetup: a list grid on the first tab over a shared
 * cached dataset, and one pivot per further tab over an analysis query, or over the ledger when
 * there is none. A period taken from the seek bar's two date fields, or from the optional
 * calendar, becomes an SQL condition. The condition is put between the setup's statement parts to
 * requery the ledger and the analysis. Lookups open on the first seek or insert. Saved layouts are
 * restored on first show, or when lookups open, as the setup chooses. Unsaved changes are settled
 * by a question before a seek or close, and a save marks the analysis totals stale until an
 * analysis tab is shown.
 */
#include "ledgers/ledgerwindow.h"

#include "data/xdmdatasets.h"
#include "framework/appcontext.h"
#include "framework/documenthost.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/db/sqlliterals.h"
#include "platform/format/datetimepattern.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datefieldeditor.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/recordnavigation.h"
#include "platform/pivot/engine/pivotlayout.h"
#include "platform/pivot/pivotgrid.h"
#include "platform/pivot/pivotstyle.h"
#include "platform/report/tableprintout.h"
#include "platform/widgets/datenavigator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>

namespace {
// One caption serves both the seek question and the close question.
const QString SeekCaption = QStringLiteral(" Επιβεβαίωση");
}

// Tab 0 is always the list, and tab i is pivot i-1. Every tab-to-pivot lookup in this class relies
// on that offset.
TLedgerWindow::TLedgerWindow(DocumentHost &host, const LedgerSetup &setup)
    : TMasterDataWindow(host, setup.caption), m_setup(setup), m_pages(new QTabWidget),
      m_list(new DataGrid), m_navigator(new RecordNavigator)
{
    m_pages->setObjectName(QStringLiteral("Pg"));
    m_pages->addTab(m_list, m_setup.tabs.value(0));
    for (int i = 1; i < m_setup.tabs.size(); ++i) {
        auto *pivot = new PivotGrid;
        // A pivot that pivotNames does not name is called after its tab index, as Pivot1, Pivot2
        // and so on.
        pivot->setName(m_setup.pivotNames.value(i - 1, QStringLiteral("Pivot%1").arg(i)));
        m_pivots.append(pivot);
        m_pages->addTab(pivot, m_setup.tabs.at(i));
    }
    buildToolbars();

    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    // With a calendar, the navigator sits in a column to the left of the tabs, and a stretch below
    // it keeps it at the top. Its range is capped by maxDays and maxWeeks.
    if (m_setup.calendar) {
        m_dateNav = new DateNavigator;
        m_dateNav->setRangeCap(m_setup.maxDays, m_setup.maxWeeks);
        auto *column = new QVBoxLayout;
        column->addWidget(m_dateNav);
        column->addStretch(1);
        row->addLayout(column);
        connect(m_dateNav, &DateNavigator::rangeChosen, this, &TLedgerWindow::calendarChosen);
    }
    row->addWidget(m_pages, 1);
    contentLayout()->addWidget(body, 1);
    connect(m_pages, &QTabWidget::currentChanged, this, &TLedgerWindow::PgChange);
}

// Extends the Actions toolbar the base constructor built. It must run after that constructor,
// because the calendar toggle is inserted before Post and the base actions are connected here.
void TLedgerWindow::buildToolbars()
{
    // The seek bar: the two date fields and the seek button.
    m_seekBar = new QToolBar;
    m_seekBar->setObjectName(QStringLiteral("SeekBar"));
    m_from = new DateFieldEditor;
    m_from->setObjectName(QStringLiteral("FromDateCombo"));
    m_to = new DateFieldEditor;
    m_to->setObjectName(QStringLiteral("ToDateCombo"));
    for (DateFieldEditor *field : {m_from, m_to})
        field->setFixedWidth(130);
    m_seekBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_seekBar->addWidget(new QLabel(m_setup.fromLabel + QLatin1Char(' ')));
    m_seekBar->addWidget(m_from);
    m_seekBar->addWidget(new QLabel(QStringLiteral("  ") + m_setup.toLabel + QLatin1Char(' ')));
    m_seekBar->addWidget(m_to);
    QAction *seek = m_seekBar->addAction(QStringLiteral("Αναζήτηση"));
    seek->setObjectName(QStringLiteral("SeekButton"));
    connect(seek, &QAction::triggered, this, &TLedgerWindow::SeekButtonClick);

    m_all = new QCheckBox(QStringLiteral("ΟΛΕΣ"));
    // The checkbox takes a different object name depending on whether the window has a calendar.
    m_all->setObjectName(m_setup.calendar ? QStringLiteral("CheckNoDates") : QStringLiteral("CheckForAll"));
    // Toggling ΟΛΕΣ seeks at once. Checked, it reads every row; cleared, it goes back to the dates
    // in the fields.
    connect(m_all, &QCheckBox::toggled, this, [this] { SeekButtonClick(); });
    m_preview = new QAction(QStringLiteral("Προεπισκόπιση εκτύπωσης"), this);
    m_preview->setObjectName(QStringLiteral("PrintPreview"));
    m_preview->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(m_preview, &QAction::triggered, this, &TLedgerWindow::PrintPreviewClick);

    // The main toolbar: the calendar toggle, save, cancel, new record, the
    // record navigator, "ΟΛΕΣ" and the preview.
    QToolBar *bar = actionsBar();
    if (m_setup.calendar) {
        m_showCalendar = new QAction(m_setup.calendarToggle, this);
        m_showCalendar->setObjectName(QStringLiteral("BtnShowDateNav"));
        m_showCalendar->setCheckable(true);
        m_showCalendar->setChecked(true);
        // Starts checked, matching the calendar being shown. FormCreate hides the seek bar when a
        // navigator exists.
        bar->insertAction(Post, m_showCalendar);
        connect(m_showCalendar, &QAction::toggled, this, &TLedgerWindow::setCalendarShown);
    }
    m_navigator->setButtons(m_setup.navigatorButtons);
    bar->addSeparator();
    bar->addWidget(m_navigator);
    // With allOnSeekBar, ΟΛΕΣ and the preview sit on the seek bar rather than on the main toolbar.
    auto *allHolder = m_setup.allOnSeekBar ? m_seekBar : bar;
    allHolder->addSeparator();
    allHolder->addWidget(m_all);
    allHolder->addAction(m_preview);

    connect(Post, &QAction::triggered, this, &TLedgerWindow::PostClick);
    connect(Cancel, &QAction::triggered, this, &TLedgerWindow::CancelClick);
    connect(BtnInsertNew, &QAction::triggered, this, &TLedgerWindow::BtnInsertNewClick);
    // The action is also added to the window with a widget-with-children context, so the Insert
    // key works from anywhere inside this window, not just the toolbar.
    if (m_setup.insertKey) {
        BtnInsertNew->setShortcut(Qt::Key_Insert);
        BtnInsertNew->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(BtnInsertNew);
    }

    // The seek bar lies on a row of its own, above or below the main toolbar.
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout()); outer && m_setup.seekBarFirst)
        outer->insertWidget(0, m_seekBar);
    else
        contentLayout()->insertWidget(0, m_seekBar);
}

// Null until buildList adds the first level.
GridTableView *TLedgerWindow::listView() const { return m_list->levelCount() ? m_list->level(0) : nullptr; }

DataGrid *TLedgerWindow::GetMainGrid() { return m_list; }

PivotGrid *TLedgerWindow::GetMainPivot()
{
    const int index = m_pages->currentIndex();
    if (m_pivots.size() == 1)   // a single analysis: always that one
        return m_pivots.first();
    // With several pivots, tab 0 gives nullptr and tab i gives pivot i-1; value() also gives
    // nullptr for an index past the end.
    return index > 0 ? m_pivots.value(index - 1) : nullptr;
}

// Runs inside createAndShow, so a thrown DatasetError is shown and the window still opens. An
// empty analysis name means the pivots read the ledger, while a name that does not resolve is an
// error.
void TLedgerWindow::FormCreate()
{
    m_ledger = cachedDataset(m_setup.ledger);
    if (!m_setup.analysis.isEmpty()) {
        m_analysis = datasets().query(m_setup.analysis);
        if (!m_analysis)
            throw DatasetError(QStringLiteral("Το σύνολο δεδομένων «%1» δεν υπάρχει.").arg(m_setup.analysis));
    }
    // Both date fields start at today, so a first seek reads a single day.
    const QDate today = QDate::currentDate();
    m_from->setValue(today);
    m_to->setValue(today);
    m_calendarDate = today;
    if (m_dateNav)
        m_dateNav->setDate(today);   // no signal: nothing is sought yet
    // The seek bar is shown only when there is no calendar; setCalendarShown swaps the two later.
    m_seekBar->setVisible(!m_dateNav);
    // Analysis tabs stay disabled until a seek, or a tab change after a save, has read data for
    // them.
    for (int i = 1; i < m_pages->count(); ++i)
        m_pages->setTabEnabled(i, false);
    m_pages->setCurrentIndex(0);
    // The list is built before the pivots, and both need m_ledger and m_analysis set above.
    buildList();
    buildPivots();
}

void TLedgerWindow::buildList()
{
    // Level 0 of the list grid shows the ledger, and listView returns it from here on.
    GridTableView *view = m_list->addLevel(m_setup.levelName, QString(), DatasetModel::of(m_ledger));
    view->setFooterVisible(true);
    // Rows are added with "Νέα εγγραφή", never from the grid itself.
    view->treeView()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                      | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // One navigation, parented to the window, serves both the grid view and the record navigator,
    // so both move the same current row.
    auto *navigation = new DatasetNavigation(m_ledger, this);
    view->bindNavigation(navigation);
    m_navigator->setNavigation(navigation);
    setMainGrid(m_list);
    // The columns are set up once the ledger has its fields: at its first
    // opening, unless another window opened the shared dataset already.
    if (listView()->columnCount() > 0) {
        configureListOnce();
    } else {
        // The connection remains after the list is configured, but m_listConfigured makes later
        // resets skip it. If layouts were restored before the fields existed, the grid layout is
        // applied again here.
        connect(m_ledger, &Dataset::resetDone, this, [this] {
            if (!m_listConfigured && listView()->columnCount() > 0) {
                configureListOnce();
                if (m_layoutsRestored)
                    RestoreGridLayout(m_list);
            }
        });
    }
}

void TLedgerWindow::configureListOnce()
{
    // Marks the list done, so later resets of the shared dataset do not configure it again.
    m_listConfigured = true;
    listView()->setGroupByBoxVisible(false);
    configureList(listView());
}

void TLedgerWindow::buildPivots()
{
    // All pivots share one source: the analysis query when there is one, otherwise the ledger
    // rows.
    Dataset *source = m_analysis ? static_cast<Dataset *>(m_analysis) : m_ledger;
    for (int i = 0; i < m_pivots.size(); ++i) {
        PivotGrid *pivot = m_pivots.at(i);
        pivot->setPivotStyle(PivotStyle::classic());
        pivot->setModel(DatasetModel::of(source));
        // configurePivot gets the pivot's index, 0 for the first analysis tab.
        configurePivot(i, pivot);
        attachPivotPopup(pivot);
    }
}

// m_layoutsRestored also tells the resetDone handler to apply the grid layout again once the
// columns exist.
void TLedgerWindow::restoreLayouts()
{
    m_layoutsRestored = true;
    RestoreGridLayout(m_list);
    for (PivotGrid *pivot : m_pivots)
        RestorePivotLayout(pivot);
}

void TLedgerWindow::showEvent(QShowEvent *event)
{
    TFormDefaultChild::showEvent(event);
    // Unless the setup ties restoring to the lookups, layouts are restored on the first show, and
    // only when FormCreate found the ledger.
    if (!m_layoutsRestored && !m_setup.restoreLayoutsWithLookups && m_ledger)
        restoreLayouts();
}

void TLedgerWindow::OpenLookups()
{
    if (m_lookupsOpened)
        return;
    // The flag is set only after openLookupDatasets returns. A throw leaves it clear, so the next
    // seek or insert tries again.
    openLookupDatasets();
    m_lookupsOpened = true;
    if (m_setup.restoreLayoutsWithLookups)
        restoreLayouts();
}

void TLedgerWindow::requery(const QString &dataset, const QString &statement)
{
    // Looked up by name among the shared datasets. A missing name throws, so a caller inside
    // guarded() sees the error.
    Dataset *shared = datasets().dataset(dataset);
    if (!shared)
        throw DatasetError(QStringLiteral("Το σύνολο δεδομένων «%1» δεν υπάρχει.").arg(dataset));
    // Changes another window left in the shared rows pass the dataset's
    // guard: saved or dropped as the user answers, or kept with the rows.
    shared->requery(statement);
}

// With all set, the condition is empty and listHead + listTail reads every row. Otherwise
// conditionHead and conditionMiddle surround the two date literals and a fixed "))" ends the text,
// so conditionHead must leave two parentheses open.
QString TLedgerWindow::periodCondition(const LedgerSetup &setup, const QDate &from, const QDate &to, bool all)
{
    if (all)
        return {};
    return setup.conditionHead + DateToSqlLiteral(from) + setup.conditionMiddle + DateToSqlLiteral(to)
        + QStringLiteral("))");
}

QString TLedgerWindow::periodCondition() const
{
    // Commits any text still being typed in the date fields before their values are read.
    m_from->commitText();
    m_to->commitText();
    return periodCondition(m_setup, m_from->value().toDate(), m_to->value().toDate(), m_all->isChecked());
}

QString TLedgerWindow::analysisStatement(const QString &condition) const
{
    // The condition takes a line of its own between analysisLines and analysisTail; with ΟΛΕΣ
    // checked, that line is empty.
    return (m_setup.analysisLines + QStringList{condition} + m_setup.analysisTail).join(QLatin1Char('\n'));
}

void TLedgerWindow::enableAnalysisTabs()
{
    for (int i = 1; i < m_pages->count(); ++i)
        m_pages->setTabEnabled(i, true);
}

void TLedgerWindow::runAnalysis(const QString &condition)
{
    if (!m_analysis)
        return;
    // Closed before its statement changes, then reopened. If open throws, the stale flag below
    // stays set, so the next analysis tab change tries again.
    m_analysis->close();
    m_analysis->setStatement(analysisStatement(condition));
    m_analysis->open();
    m_totalsStale = false;
}

void TLedgerWindow::SeekButtonClick()
{
    // Steps run in order: open the lookups, settle unsaved ledger changes, build the condition,
    // then requery the ledger and the analysis. A failure to open the lookups stops the seek
    // before anything else.
    if (!m_ledger || !guarded([this] { OpenLookups(); }))
        return;
    // A seek ends any pending insert, so the next save is a plain one.
    m_insertPending = false;
    // The question is asked only when the open ledger has unsaved changes. Ok saves them and
    // Cancel drops them.
    if (m_ledger->isOpen() && hasUnsavedChanges(m_ledger)) {
        const auto answer = Prompter::current().message(host().hostWidget(), Prompter::Icon::Question, SeekCaption,
                                                         m_setup.seekQuestion, QMessageBox::Ok | QMessageBox::Cancel,
                                                         QMessageBox::Ok);
        if (answer == QMessageBox::Ok) {
            // Changes the database refused stay pending, and so does the
            // period: reading another one would drop them.
            if (!saveChanges(m_ledger, CachedDataset::SaveMode::Plain))
                return;
        } else {
            guarded([this] { datasets().cancelChanges(m_ledger); });
        }
    }
    const QString condition = periodCondition();
    // Tabs are enabled before the requery, so they become usable even when the read fails.
    enableAnalysisTabs();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded([&] {
        // The seek question settled the ledger's changes already.
        m_ledger->requery(m_setup.listHead + condition + m_setup.listTail, PendingChanges::Discard);
        runAnalysis(condition);
    });
    QApplication::restoreOverrideCursor();
}

void TLedgerWindow::PgChange(int index)
{
    // The totals are read again after a save only when an analysis is shown;
    // until then they stay stale, whichever tabs are passed on the way.
    if (!m_totalsStale || !isAnalysisTab(index) || !m_analysis)
        return;
    // Uses the period now in the date fields. If the user has edited them since the last seek, the
    // totals follow the new dates, not the list.
    guarded([&] {
        OpenLookups();
        const QString condition = periodCondition();
        enableAnalysisTabs();
        runAnalysis(condition);
    });
}

QDate TLedgerWindow::calendarDate() const
{
    // Without a calendar this is the today that FormCreate set, since calendarChosen is connected
    // only when a navigator exists.
    if (m_dateNav)
        return m_dateNav->focusDate();
    return m_calendarDate;
}

void TLedgerWindow::fillNewRecord(CachedDataset *ledger, const QDate &date)
{
    // Fills only the setup's date field, with the date chosen for the insert.
    ledger->setValue(m_setup.dateField, date);
}

void TLedgerWindow::BtnInsertNewClick()
{
    if (!m_ledger || !guarded([this] { OpenLookups(); }))
        return;
    // If the ledger was closed, it is opened on the setup's empty statement and the flag is
    // cleared again. The flag stays set only for an insert into an ledger already open, so the
    // next save uses NewRecord mode.
    m_insertPending = true;
    if (!m_ledger->isOpen()) {
        if (!guarded([this] { reopen(m_ledger, m_setup.emptyStatement); }))
            return;
        m_insertPending = false;
    }
    // Switches to the list tab so the new row is in view.
    if (m_pages->currentIndex() != 0)
        m_pages->setCurrentIndex(0);
    // Read before the insert: the calendar's focus date, or FormCreate's today.
    const QDate date = calendarDate();
    guarded([&] {
        m_ledger->insert();
        fillNewRecord(m_ledger, date);
    });
    // Posted also when a value failed, so that no edit is left open.
    guarded([this] {
        if (m_ledger->isEditing())
            m_ledger->post();
    });
}

void TLedgerWindow::saveLedger()
{
    if (!m_ledger || !m_ledger->isOpen())
        return;
    // The mode depends on whether an insert went into an open ledger since the last seek, save or
    // cancel. The flag is cleared whatever the result of the save.
    saveChanges(m_ledger, m_insertPending ? CachedDataset::SaveMode::NewRecord : CachedDataset::SaveMode::Plain);
    m_insertPending = false;
}

void TLedgerWindow::PostClick()
{
    if (!m_ledger || !m_ledger->isOpen())
        return;
    saveLedger();
    // Totals are marked stale only when an analysis exists; PgChange reads them again when an
    // analysis tab is next shown.
    if (m_analysis)
        m_totalsStale = true;
}

void TLedgerWindow::CancelClick()
{
    if (!m_ledger)
        return;
    guarded([this] { datasets().cancelChanges(m_ledger); });
    m_insertPending = false;
}

QString TLedgerWindow::periodText() const
{
    // Either the all-records phrase, or both dates in Format_Date_Text, or in the locale's short
    // date format when that setting is blank.
    if (m_all->isChecked())
        return QStringLiteral(" Ολες οι εγγραφές.");
    const QString format = host().context().settings.Format_Date_Text;
    auto text = [&format](const QVariant &value) {
        const QDate date = value.toDate();
        if (format.trimmed().isEmpty())
            return QLocale().toString(date, QLocale::ShortFormat);
        return formatDate(date, format, QLocale());
    };
    return QStringLiteral(" Από ") + text(m_from->value()) + QStringLiteral(" Εως ") + text(m_to->value());
}

ExportTable TLedgerWindow::printedTable() const
{
    const int index = m_pages->currentIndex();
    // Prints the pivot of the current analysis tab. On tab 0, or on a tab without a pivot, it
    // prints the list.
    if (index > 0 && m_pivots.value(index - 1))
        return m_pivots.at(index - 1)->exportTable(windowTitle());
    return m_list->exportTable();
}

void TLedgerWindow::PrintPreviewClick()
{
    // Commits any typed dates before the preview is built.
    m_from->commitText();
    m_to->commitText();
    TablePrintout::preview(printedTable(), previewCaption(), previewTitle(), host().hostWidget());
}

void TLedgerWindow::calendarChosen(const QDate &first, const QDate &last, bool changed)
{
    // The focus date is kept even when nothing is sought. A choice that leaves the range unchanged
    // seeks again only when seekOnDayClick is set.
    m_calendarDate = m_dateNav->focusDate();
    if (!changed && !m_setup.seekOnDayClick)
        return;
    m_from->setValue(first);
    m_to->setValue(last);
    SeekButtonClick();
}

void TLedgerWindow::setCalendarShown(bool shown)
{
    // The calendar and the seek bar take turns: showing one hides the other.
    if (m_dateNav)
        m_dateNav->setVisible(shown);
    m_seekBar->setVisible(!shown);
}

void TLedgerWindow::FormClose(QCloseEvent *event)
{
    // Without a data module nothing is settled, and the base close runs on its own.
    if (m_ledger && host().dataModule()) {
        if (resolvePendingChanges(m_ledger, SeekCaption, m_setup.closeQuestion, CachedDataset::SaveMode::Plain)
            == Outcome::Failed) {
            event->ignore();   // the changes the database refused stay, and so does the window
            return;
        }
        if (m_analysis)
            m_analysis->close();
        m_ledger->close(PendingChanges::Discard);   // the close question settled them
    }
    TMasterDataWindow::FormClose(event);
}

// Adds each field named in the arrangement that is missing from the layout, with its name as
// caption. Then it moves every field to its area in the order rows, columns, data, filter, so a
// name listed in two areas ends in the later one.
void TLedgerWindow::arrangePivot(PivotGrid *pivot, const PivotArrangement &arrangement)
{
    PivotLayout layout = pivot->table()->layout();
    const QList<QPair<PivotArea, QStringList>> areas = {{PivotArea::Row, arrangement.rows},
                                                        {PivotArea::Column, arrangement.columns},
                                                        {PivotArea::Data, arrangement.data},
                                                        {PivotArea::Filter, arrangement.filter}};
    for (const auto &[area, names] : areas)
        for (const QString &name : names) {
            if (!layout.field(name)) {
                PivotFieldLayout added;
                added.name = name;
                added.caption = name;
                layout.fields.append(added);
            }
            layout.moveField(name, area);
        }
    // The changes go into a copy of the layout, which is set back on the table once at the end.
    pivot->table()->setLayout(layout);
}

void TLedgerWindow::setLookup(GridTableView *view, const QString &field, const QString &dataset,
                              const QString &keyField, const QStringList &shownFields, bool immediatePost)
{
    GridLookup lookup;
    lookup.model = DatasetModel::of(datasets().dataset(dataset));
    lookup.keyField = keyField;
    // The first of shownFields is displayed in the cell, and all of them make up the drop-down
    // list; an empty list gives an empty display field.
    lookup.displayField = shownFields.value(0);
    lookup.listFields = shownFields;
    lookup.immediatePost = immediatePost;
    view->setLookup(field, lookup);
    // Lookup columns are aligned left, whatever alignment the field's type would give.
    view->configureColumn(field, [](GridColumn &c) { c.alignment = Qt::AlignLeft | Qt::AlignVCenter; });
}

void TLedgerWindow::sumInFooter(GridTableView *view, const QStringList &fields, const QString &format)
{
    // Each field gets a Sum in the footer, all with one shared format; columnIndex finds each
    // column by field name.
    for (const QString &field : fields)
        view->setFooterSummary(view->columnIndex(field), {SummaryKind::Sum, format});
}

void TLedgerWindow::countInFooter(GridTableView *view, const QString &field)
{
    // A count needs no format, so an empty one is passed.
    view->setFooterSummary(view->columnIndex(field), {SummaryKind::Count, QString()});
}
