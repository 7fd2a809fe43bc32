#pragma once
// The base of every document window: a child of the main window's work area
// with an "Actions" toolbar ("Αποθήκευση", "Ακύρωση", "Νέα εγγραφή"). It
// registers itself in the main window's window list as it is created, is freed
// when it is closed, and unregisters itself as it is destroyed.

#include <QMessageBox>
#include <QWidget>

class DataGrid;
class DocumentHost;
class MainGridPopup;
class PivotPopupMenu;
class PivotGrid;
class QAction;
class QCloseEvent;
class QMdiSubWindow;
class QToolBar;
class QVBoxLayout;

class TFormDefaultChild : public QWidget {
    Q_OBJECT
public:
    explicit TFormDefaultChild(DocumentHost &host, const QString &caption = QStringLiteral("Αρχείο ?"),
                               QWidget *parent = nullptr);
    ~TFormDefaultChild() override;

    // The grid and pivot table the pop-up menus act on; none in the base.
    virtual DataGrid *GetMainGrid();
    virtual PivotGrid *GetMainPivot();

    // Runs the creation handler (an error is shown and the window stays), then
    // shows the window maximised and in front.
    void createAndShow();

    QMdiSubWindow *subWindow() const { return m_subWindow; }
    QToolBar *actionsBar() const { return m_actionsBar; }
    DocumentHost &host() const { return m_host; }

    // The grid pop-up menu (expand, collapse, export, layouts) and the pivot
    // pop-up menu (export, layouts); both act on GetMainGrid/GetMainPivot.
    MainGridPopup *mainGridPopup() const { return m_gridPopup; }
    PivotPopupMenu *pivotPopupMenu() const { return m_pivotPopup; }
    // Shows the grid pop-up menu on a right click in every level of grid.
    void attachGridPopup(DataGrid *grid);
    void attachPivotPopup(PivotGrid *pivot);

    // Layout files of a grid ("S_" + level name) and of a pivot table ("P_" +
    // its name): the user copy, falling back to the shipped default copy.
    bool SaveGridLayout(DataGrid *grid);
    void RestoreGridLayout(DataGrid *grid);
    void RestoreDefaultGridLayout(DataGrid *grid);
    bool SavePivotLayout(PivotGrid *pivot);
    void RestorePivotLayout(PivotGrid *pivot);

    // Asks PendingChangesQuestion + table name under PendingChangesCaption, Yes/No.
    // True when the answer is Yes (save the changes).
    bool askSavePendingChanges(const QString &tableName);

    QString PendingChangesQuestion;
    QString PendingChangesCaption;

    QAction *Post = nullptr;          // "Αποθήκευση"
    QAction *Cancel = nullptr;        // "Ακύρωση"
    QAction *BtnInsertNew = nullptr;  // "Νέα εγγραφή"

protected:
    // Derived windows load their data here; errors thrown are shown to the user.
    virtual void FormCreate() {}
    // Runs as the window is about to close; ignore the event to keep it open.
    virtual void FormClose(QCloseEvent *event);

    // Where derived windows put their content, below the toolbar.
    QVBoxLayout *contentLayout() const { return m_content; }

    void closeEvent(QCloseEvent *event) override;

private:
    DocumentHost &m_host;
    QMdiSubWindow *m_subWindow = nullptr;
    QToolBar *m_actionsBar = nullptr;
    QVBoxLayout *m_content = nullptr;
    MainGridPopup *m_gridPopup = nullptr;
    PivotPopupMenu *m_pivotPopup = nullptr;
};
