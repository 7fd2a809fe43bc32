#pragma once
// The workspace's printed reports: on the overview tab, the four drop-down
// buttons of the eight charging reports above the embedded preview pane
// (`MyPreview`) with its pop-up menu; on the works tab, the work card's print
// command and its design item. Everything is prepared through
// ChargeReports, the same path as the headless report tool.

#include "platform/report/report.h"

#include <QObject>

#include <memory>

class ChargeReports;
class OverviewReportPane;
class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class ReportPreview;
class TFormManagement;

class OverviewReports : public QObject {
    Q_OBJECT
public:
    // Builds the tab into the window's overview pane and gives the work
    // card command its menu. Without a report module (a window without the
    // program around it) the commands do nothing.
    explicit OverviewReports(TFormManagement &window);
    ~OverviewReports() override;

    // The menu buttons "Έργου", "Χρέωση υλικών", "Χρέωση Εργασιών",
    // "Αναλυτική Χρέωση"; each item carries its tag (0..7) as its data.
    QToolBar *toolBar() const { return m_toolBar; }
    QToolButton *menuButton(int index) const { return m_buttons[index]; }
    ReportPreview *MyPreview = nullptr;
    QMenu *previewMenu() const { return m_previewMenu; }
    QAction *PreviewPrint = nullptr;         // "Προεπισκόπιση εκτύπωσης" (tag 0)
    QAction *PreviewDesign = nullptr;        // "Design" (tag 1), super-user only
    QAction *DeltioDesign = nullptr;         // "Δελτίο Έργου - Design Report", open to all
    ChargeReports *reports() const { return m_reports.get(); }

    // Handlers.
    void SelectReportClick(int tag);
    void Mnu_OverViewPrintClick(int tag);
    void ToolButtonPrintThisClick();
    void Mnu_Deltio_DesignReportClick();

    // Another project was opened: the pane is emptied, so a report of the
    // previous project cannot be printed under the new one.
    void projectChanged(int prjId);

    // The design entries follow the super-user mode, set when the window is shown.
    void applySuperUser();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int companyId() const;

    TFormManagement &m_window;
    std::unique_ptr<ChargeReports> m_reports;
    QToolBar *m_toolBar = nullptr;
    QToolButton *m_buttons[4] = {};
    QMenu *m_previewMenu = nullptr;
    QAction *m_previewSeparator = nullptr;
};
