#pragma once
// "Διαχείριση Εργου": one project at a time, with its structure tree, a header
// naming the project and the selected branch, and seven tabs: the overview with
// the charging reports, the works, the materials, the staff hours, the general
// expenses, the invoices to the customer and the customer's payments.
//
// Every list is a dataset of the data module, shared with the ledger windows;
// the window remembers which statement it gave each list, so that it never
// shows, saves or drops rows another window loaded there.

#include "masterdata/masterdatawindow.h"

#include <QHash>
#include <QSet>

class DataGrid;
class DatasetTreeView;
class GridTableView;
class OverviewReportPane;
class QCheckBox;
class QLabel;
class QSplitter;
class QTabWidget;
class QToolBar;
namespace WorkspaceGrids {
struct Level;
}

class TFormManagement : public TMasterDataWindow {
    Q_OBJECT
public:
    enum Tab { Overview = 0, Works, Materials, Staff, Expenses, Invoices, Payments };

    explicit TFormManagement(DocumentHost &host);

    DataGrid *GetMainGrid() override;

    // Window state.
    int CurrentPrjID = -1;
    int CurrentCtgID = -1;
    QString ProjectCaption;
    QString BranchDescr;
    bool InsertPending = false;
    bool lookupsOpened() const { return m_lookupsOpened; }

    // Widgets.
    QLabel *ProjectHeader = nullptr;
    QToolBar *Deltio_Toolbar = nullptr;
    QAction *ActionInsert = nullptr;        // "Νέα εγγραφή" of the work toolbar (Insert)
    QAction *ActionPost = nullptr;          // "Αποθήκευση" of the work toolbar (F10)
    QAction *PrintWorkCard = nullptr;       // "Εκτύπωση δελτίου έργου"
    QAction *SelectProjectButton = nullptr; // "Επιλογή έργου"
    QCheckBox *CheckBox_ForAll = nullptr;
    QCheckBox *CheckBox_ShowStructure = nullptr;
    QTabWidget *Pg = nullptr;
    DatasetTreeView *Ctg_DBTree = nullptr;
    QSplitter *splitter() const { return m_splitter; }
    OverviewReportPane *overviewPane() const { return m_overview; }
    DataGrid *grid(Tab tab) const;

    // Handlers.
    void SelectProjectButtonClick();
    // The project dialog's answer: the chosen row of SelectProject when
    // confirmed.
    void ProjectChosen(bool confirmed);
    void Ctg_DBTreeClick();                  // the focused branch of SelProjectCtg
    void PgChange();
    void ButtonSeekAllClick();
    void CheckBox_ForAllClick();
    void CheckBox_ShowStructureClick();
    void ActionInsertExecute();
    void ActionPostExecute();
    void CancelClick();
    void StructureButtonClick(GridTableView *view, int sourceRow);
    void PmMinv_Grid_WcardMaterialmatIDPropertiesEditValueChanged();
    void mPayGrid_DB_ProjectPaysDblClick();
    void PrintWorkCardClick();               // the work card print, prepared elsewhere
    void FormActivate();

    void EnableEntryCommands(bool on);
    void OpenLookups();
    // The questions before data is dropped; false when a save the user asked
    // for failed (nothing is then dropped or closed).
    bool FlushEntryData();
    bool FlushProjectData();

    // Whether the list holds the rows this window loaded into it.
    bool holdsOwnRows(const QString &dataset) const;

    static const QString NoProjectHeader;

protected:
    void FormCreate() override;
    void FormClose(QCloseEvent *event) override;

private:
    struct Question {
        const char *dataset;
        const char *text;
    };
    static const Question EntryQuestions[];
    static const Question ProjectQuestions[];

    void buildLayout();
    void buildGrids();
    GridTableView *addLevel(DataGrid *grid, const WorkspaceGrids::Level &level);
    void configureColumns(GridTableView *view, const WorkspaceGrids::Level &level);
    CachedDataset *list(const QString &name) const;
    bool holdsOwnRows(CachedDataset *dataset) const;
    bool load(CachedDataset *dataset, const QString &statement);
    void closeList(CachedDataset *dataset);
    void releaseList(CachedDataset *dataset);
    void fitColumns(CachedDataset *dataset);
    bool askAbout(const Question &question);
    bool loadOnce(const Question &question, const QString &statement);
    void showHeader();
    void setWholeStructure(bool on);
    void applyStructureColumn();
    CachedDataset *insertTarget();
    void restoreLayouts(const QList<DataGrid *> &grids);
    CachedDataset::SaveMode saveMode() const;
    // Runs the payment editor on the current payment; true when confirmed.
    bool editPayment();

    QSplitter *m_splitter = nullptr;
    OverviewReportPane *m_overview = nullptr;
    DataGrid *m_grids[7] = {};
    QHash<CachedDataset *, QString> m_given;       // the lists holding this project's rows, by statement
    QHash<CachedDataset *, QString> m_lastGiven;   // the last statement this window gave each list
    QSet<GridTableView *> m_configured;   // levels whose columns are set up
    QSet<GridTableView *> m_fitted;       // levels whose columns took their widths
    QMultiHash<CachedDataset *, GridTableView *> m_levels;
    bool m_lookupsOpened = false;
    bool m_changingTab = false;
};
