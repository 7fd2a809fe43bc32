#pragma once
// The pattern of the five ledger windows: a list of one ledger's records of a
// period, edited in the data module's cached dataset and saved on command,
// and analysis tabs with pivot tables over the same period. The period comes
// from a calendar or a pair of date fields with a seek button; "ΟΛΕΣ" drops
// it. Unsaved changes are never lost without a question, when the period
// changes and when the window closes.
//
// Each member is this class configured by a LedgerSetup, with a few hooks
// for what differs: its lookups, its list columns, its pivots and the first
// values of a new record.

#include "masterdata/masterdatawindow.h"
#include "platform/exportfmt/exporttable.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"

#include <QDate>
#include <QStringList>

class DateFieldEditor;
class DateNavigator;
class DirectQuery;
class PivotGrid;
class QCheckBox;
class QTabWidget;
class QToolBar;
class QToolButton;

struct LedgerSetup {
    QString caption;
    QString ledger;                 // the cached dataset of the list
    QString dateField;
    QString conditionHead;          // + start literal + conditionMiddle + end literal + "))"
    QString conditionMiddle;
    QString listHead;               // + condition + listTail
    QString listTail;
    QString emptyStatement;         // the ledger opened before any seek
    QString analysis;               // the analysis query; empty: the pivots read the ledger
    QStringList analysisLines;      // before the condition line
    QStringList analysisTail;       // after it
    QString seekQuestion;           // OK saves, Cancel discards
    QString closeQuestion;          // Yes saves, No discards
    QString levelName;              // of the list grid (its layout file)
    QStringList tabs;               // the list's tab, then one per pivot
    QStringList pivotNames;         // the pivots' component names (their layout files)

    bool calendar = true;           // the payments window has only the date fields
    int maxDays = 0;                // the calendar's cap on a run of days (0 = none)
    int maxWeeks = 0;               // ... of whole weeks
    bool seekOnDayClick = true;     // else only a change of the selection seeks
    bool seekBarFirst = false;      // the seek bar above the main toolbar
    bool allOnSeekBar = false;      // "ΟΛΕΣ" and the preview on the seek bar
    bool insertKey = true;          // "Νέα εγγραφή" on the Insert key
    bool restoreLayoutsWithLookups = false;   // else when first shown
    QString calendarToggle = QStringLiteral("Εμφάνιση Ημερομηνιών  ");
    QString fromLabel = QStringLiteral("Από ημερομηνία ");
    QString toLabel = QStringLiteral("Εως ημερομηνία");
    RecordNavigator::Buttons navigatorButtons = RecordNavigator::First | RecordNavigator::Prior
        | RecordNavigator::Next | RecordNavigator::Last | RecordNavigator::Insert | RecordNavigator::Delete
        | RecordNavigator::Edit | RecordNavigator::Post;
};

class TLedgerWindow : public TMasterDataWindow {
    Q_OBJECT
public:
    TLedgerWindow(DocumentHost &host, const LedgerSetup &setup);

    const LedgerSetup &setup() const { return m_setup; }

    // The period condition of the setup for the two dates, empty for all.
    static QString periodCondition(const LedgerSetup &setup, const QDate &from, const QDate &to, bool all);
    // ... for the date fields and "ΟΛΕΣ" as they stand.
    QString periodCondition() const;
    // The analysis statement for a condition: its lines, the condition as a
    // line of its own, the lines after it.
    QString analysisStatement(const QString &condition) const;

    DataGrid *GetMainGrid() override;
    PivotGrid *GetMainPivot() override;

    // The commands.
    void SeekButtonClick();
    void PostClick();
    void CancelClick();
    virtual void BtnInsertNewClick();
    void PgChange(int index);
    void PrintPreviewClick();

    // The print preview's caption and title, and the table of the tab shown.
    QString periodText() const;
    QString previewCaption() const { return windowTitle() + periodText(); }
    QString previewTitle() const { return windowTitle() + QLatin1Char('\n') + periodText(); }
    ExportTable printedTable() const;

    QTabWidget *pages() const { return m_pages; }
    DataGrid *listGrid() const { return m_list; }
    GridTableView *listView() const;
    PivotGrid *pivot(int index) const { return m_pivots.value(index); }
    DateNavigator *dateNav() const { return m_dateNav; }
    DateFieldEditor *fromDate() const { return m_from; }
    DateFieldEditor *toDate() const { return m_to; }
    QCheckBox *allCheck() const { return m_all; }
    QToolBar *seekBar() const { return m_seekBar; }
    RecordNavigator *navigator() const { return m_navigator; }
    QAction *calendarAction() const { return m_showCalendar; }
    CachedDataset *ledger() const { return m_ledger; }
    DirectQuery *analysis() const { return m_analysis; }

    bool lookupsOpened() const { return m_lookupsOpened; }
    bool insertPending() const { return m_insertPending; }
    bool totalsStale() const { return m_totalsStale; }

protected:
    void FormCreate() override;
    void FormClose(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Opens the window's lookup datasets, the first time only.
    void OpenLookups();
    virtual void openLookupDatasets() = 0;
    // The list's columns, captions and footer.
    virtual void configureList(GridTableView *view) = 0;
    // Places the fields of a pivot (index from 0).
    virtual void configurePivot(int index, PivotGrid *pivot) = 0;
    // The window's own first values of a new record, after the data module's.
    virtual void fillNewRecord(CachedDataset *ledger, const QDate &date);

    // Where a pivot's fields lie; the fields not named stay hidden.
    struct PivotArrangement {
        QStringList rows, columns, data, filter;
    };
    static void arrangePivot(PivotGrid *pivot, const PivotArrangement &arrangement);
    // A column holding a project's key, shown as the project's fields.
    void setLookup(GridTableView *view, const QString &field, const QString &dataset, const QString &keyField,
                   const QStringList &shownFields, bool immediatePost = false);
    static void sumInFooter(GridTableView *view, const QStringList &fields, const QString &format = QString());
    static void countInFooter(GridTableView *view, const QString &field);

    // Re-opens a shared dataset with a statement. Changes another window left
    // in it are saved or dropped as the user answers the dataset's guard, or
    // kept with the rows as they were.
    void requery(const QString &dataset, const QString &statement);
    // The date the calendar last chose (today at start), shown or not.
    QDate calendarDate() const;
    void setInsertPending(bool pending) { m_insertPending = pending; }
    void saveLedger();
    bool isAnalysisTab(int index) const { return index > 0; }

private:
    void buildToolbars();
    void buildList();
    void configureListOnce();
    void buildPivots();
    void enableAnalysisTabs();
    void runAnalysis(const QString &condition);
    void restoreLayouts();
    void calendarChosen(const QDate &first, const QDate &last, bool changed);
    void setCalendarShown(bool shown);

    LedgerSetup m_setup;
    QTabWidget *m_pages;
    DataGrid *m_list;
    QList<PivotGrid *> m_pivots;
    DateNavigator *m_dateNav = nullptr;
    QToolBar *m_seekBar = nullptr;
    DateFieldEditor *m_from = nullptr;
    DateFieldEditor *m_to = nullptr;
    QCheckBox *m_all = nullptr;
    QAction *m_showCalendar = nullptr;
    QAction *m_preview = nullptr;
    RecordNavigator *m_navigator;
    CachedDataset *m_ledger = nullptr;
    DirectQuery *m_analysis = nullptr;
    bool m_lookupsOpened = false;
    bool m_insertPending = false;
    bool m_totalsStale = false;
    bool m_layoutsRestored = false;
    bool m_listConfigured = false;
    QDate m_calendarDate;
};
