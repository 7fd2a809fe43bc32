#pragma once
// "Συγκεντρωτικές Καταστάσεις": the firm's totals over all projects on seven
// tabs: a help text, the cheques and the staff employment in pivot tables,
// and four read-only grids of project costs, margins and accounts. Each tab
// reads its data the first time it is shown and keeps it until the window
// closes; the window edits nothing. Its one command previews the shown
// pivot table or grid for printing.

#include "framework/uformdefaultchild.h"

#include <array>

class Dataset;
class GridTableView;
class QTabWidget;
class QTextEdit;

class TFormTotalReports : public TFormDefaultChild {
    Q_OBJECT
public:
    enum Tab { AboutTab, ChequesTab, StaffTab, MaterialsTab, StaffCostTab, ResultTab, AccountsTab, TabCount };

    explicit TFormTotalReports(DocumentHost &host, QWidget *parent = nullptr);
    ~TFormTotalReports() override;

    // The grid of tabs 3 to 6 and the pivot table of tabs 1 and 2 when shown.
    DataGrid *GetMainGrid() override;
    PivotGrid *GetMainPivot() override;

    // The cheques of every project, also those whose bank, state or project
    // is missing (shown empty), so that no cheque due is ever hidden.
    static const QString ChequesStatement;
    // One row per labour entry, also without a speciality, staff member,
    // project or phase; empty hours and rates count as 0, so every entry's
    // cost is counted.
    static const QString StaffEmploymentStatement;
    static const QString ProjectTotalStatement;     // "SELECT * FROM P5_ProjectTOTAL"
    static const QString ProjectAccountStatement;   // "SELECT * FROM PP5_prjACCOUNT"
    // Where the help text's name is kept in Connect.ini, and its default.
    static const QString HelpFileSection;
    static const QString HelpFileKey;
    static const QString DefaultHelpFile;

    QTabWidget *pages() const { return m_pages; }
    QTextEdit *aboutText() const { return m_about; }
    PivotGrid *TotalPivot_Checks() const { return m_chequesPivot; }
    PivotGrid *TotalPivot_StuffPP() const { return m_staffPivot; }
    DataGrid *grid(Tab tab) const;
    // The dataset a tab shows; nullptr for the help text and before creation.
    Dataset *dataset(Tab tab) const;
    QString helpPath() const { return m_helpPath; }

    // What the print command previews now: a pivot table or a grid, the
    // title of the preview and of its pages ("Συγκεντρωτική : " and the
    // shown tab's caption) and the name of the print job.
    struct PrintChoice {
        PivotGrid *pivot = nullptr;
        DataGrid *grid = nullptr;
        QString title;
        QString documentName;
    };
    PrintChoice printChoice() const;

    QAction *BarButtonPrintPreview = nullptr;   // "Προεπισκόπιση εκτύπωσης"

    void PgChange(int index);
    void BarButtonPrintPreviewClick();

protected:
    void FormCreate() override;
    void FormShow();
    void FormClose(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct GridSetup;
    static const GridSetup &gridSetup(Tab tab);

    void buildPivots();
    void buildGrid(Tab tab);
    // Column settings need the dataset's fields: they are made once the
    // dataset first opened, then the saved layout is read over them.
    void configureGrid(Tab tab);
    void loadHelpText();
    // Opens the tab's dataset with its statement unless it is open; an error
    // is shown and the dataset stays closed, to be tried again next time.
    bool openOnce(Dataset *dataset, const QString &statement);
    static bool isGridTab(int tab) { return tab >= MaterialsTab && tab <= AccountsTab; }

    QTabWidget *m_pages = nullptr;
    QTextEdit *m_about = nullptr;
    PivotGrid *m_chequesPivot = nullptr;
    PivotGrid *m_staffPivot = nullptr;
    std::array<DataGrid *, TabCount> m_grids{};
    std::array<bool, TabCount> m_gridConfigured{};
    std::array<Dataset *, TabCount> m_datasets{};
    QString m_helpPath;
    bool m_shown = false;
    int m_lastPrinted = AccountsTab;   // what the help tab prints
};
