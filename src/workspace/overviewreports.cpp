/*
 * Connects the workspace window's report commands to ChargeReports. The constructor builds four
 * drop-down buttons whose eight items each call SelectReportClick with their tag. It also adds an
 * embedded preview with a context menu for reprint and design, and a design menu on the work
 * card's print action. Each report handler returns early when no ChargeReports was made. An event
 * filter on the window reapplies the super-user state to the design entry each time the window is
 * shown.
 */
#include "workspace/overviewreports.h"

#include "data/xdm.h"
#include "framework/appcontext.h"
#include "framework/documenthost.h"
#include "platform/report/reportpreview.h"
#include "reports/chargereports.h"
#include "workspace/overviewreportpane.h"
#include "workspace/uformmanagement.h"

#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct MenuButton {
    const char *caption;
    const char *items[2];
};

// The four buttons and their items; the items' tags run 0..7 in this order.
const MenuButton MenuButtons[4] = {
    {"Έργου", {"Ανάλυση έργου", "Για τον πελάτη"}},
    {"Χρέωση υλικών", {"Με έκπτωση", "Χωρίς έκπτωση"}},
    {"Χρέωση Εργασιών", {"Με έκπτωση", "Χωρίς έκπτωση"}},
    {"Αναλυτική Χρέωση", {"Συγκεντρωτική", "Ανά διαμέρισμα"}},
};

} // namespace

OverviewReports::OverviewReports(TFormManagement &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("OverviewReports"));
    // ChargeReports is made only when both the report module and the data module exist; otherwise
    // m_reports stays null and every handler returns at once.
    TRPT *rpt = window.host().reportModule();
    if (rpt && window.host().dataModule())
        m_reports = std::make_unique<ChargeReports>(window.host().dataModule()->datasets(), *rpt);

    OverviewReportPane *pane = window.overviewPane();
    m_toolBar = new QToolBar(pane);
    m_toolBar->setObjectName(QStringLiteral("OverviewToolbar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The tag is button times two plus item: button 2, item 1 gives tag 5.
    for (int b = 0; b < 4; ++b) {
        auto *button = new QToolButton(m_toolBar);
        button->setText(QString::fromUtf8(MenuButtons[b].caption));
        button->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(button);
        for (int i = 0; i < 2; ++i) {
            const int tag = b * 2 + i;
            QAction *item = menu->addAction(QString::fromUtf8(MenuButtons[b].items[i]));
            item->setData(tag);
            // The tag is captured by value, so each item keeps its own number.
            connect(item, &QAction::triggered, this, [this, tag] { SelectReportClick(tag); });
        }
        button->setMenu(menu);
        m_toolBar->addWidget(button);
        m_buttons[b] = button;
    }
    pane->content()->addWidget(m_toolBar);

    MyPreview = new ReportPreview(pane);
    MyPreview->setObjectName(QStringLiteral("MyPreview"));
    // The preview starts disabled; projectChanged and Mnu_OverViewPrintClick set its state later.
    MyPreview->setEnabled(false);
    // Stretch 1 gives the preview all height the toolbar does not take.
    pane->content()->addWidget(MyPreview, 1);

    m_previewMenu = new QMenu(MyPreview);
    PreviewPrint = m_previewMenu->addAction(QStringLiteral("Προεπισκόπιση εκτύπωσης"));
    // The data values 0 and 1 are the tags Mnu_OverViewPrintClick receives.
    PreviewPrint->setData(0);
    m_previewSeparator = m_previewMenu->addSeparator();
    PreviewDesign = m_previewMenu->addAction(QStringLiteral("Design"));
    PreviewDesign->setData(1);
    connect(PreviewPrint, &QAction::triggered, this, [this] { Mnu_OverViewPrintClick(0); });
    connect(PreviewDesign, &QAction::triggered, this, [this] { Mnu_OverViewPrintClick(1); });
    // A custom context menu lets the menu open at the click point, mapped from preview to screen
    // coordinates.
    MyPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MyPreview, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_previewMenu->popup(MyPreview->mapToGlobal(at)); });

    // The work card's print button gets its menu of one design item.
    if (QAction *print = window.PrintWorkCard) {
        auto *menu = new QMenu(&window);
        DeltioDesign = menu->addAction(QStringLiteral("Δελτίο Έργου - Design Report"));
        connect(DeltioDesign, &QAction::triggered, this, &OverviewReports::Mnu_Deltio_DesignReportClick);
        // The print action keeps its own click; where its toolbar button is found, the button
        // shows an arrow that opens the design item.
        print->setMenu(menu);
        if (auto *button = qobject_cast<QToolButton *>(window.Deltio_Toolbar->widgetForAction(print)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }

    // Applied now and on every later Show of the window through the filter installed below.
    applySuperUser();
    window.installEventFilter(this);
}

OverviewReports::~OverviewReports() = default;

int OverviewReports::companyId() const { return m_window.host().context().settings.CompanyID; }

bool OverviewReports::eventFilter(QObject *watched, QEvent *event)
{
    // The event always passes on; the filter only observes.
    if (watched == &m_window && event->type() == QEvent::Show)
        applySuperUser();
    return QObject::eventFilter(watched, event);
}

void OverviewReports::applySuperUser()
{
    const bool superUser = m_window.host().context().IsSuperUser;
    // The separator follows the design item, so a non-super-user sees both disabled.
    m_previewSeparator->setEnabled(superUser);
    PreviewDesign->setEnabled(superUser);
}

void OverviewReports::SelectReportClick(int tag)
{
    // A project id below 1 means no project is open.
    if (!m_reports || m_window.CurrentPrjID < 1)
        return;
    m_reports->showOverview(tag, m_window.CurrentPrjID, companyId(), MyPreview, &m_window);
}

void OverviewReports::Mnu_OverViewPrintClick(int tag)
{
    if (!m_reports)
        return;
    // Design is refused here as well as in the menu, so a direct call without super-user rights
    // does nothing.
    if (tag == 1 && !m_window.host().context().IsSuperUser)
        return;
    // The preview is disabled during the run and afterwards goes back to whether it held pages
    // before, so a pane that was empty stays disabled.
    const bool hadReport = MyPreview->pageCount() > 0;
    MyPreview->setEnabled(false);
    // Tag 0 runs a preview; any other tag that passes the check above runs design.
    m_reports->runOverviewAgain(tag == 0 ? ReportMode::Preview : ReportMode::Design, m_window.CurrentPrjID, companyId(),
                                &m_window);
    MyPreview->setEnabled(hadReport);
}

void OverviewReports::ToolButtonPrintThisClick()
{
    if (m_reports && m_window.CurrentPrjID > 0)
        m_reports->runWorkCard(ReportMode::Preview, m_window.CurrentPrjID, companyId(), &m_window);
}

void OverviewReports::Mnu_Deltio_DesignReportClick()
{
    if (m_reports && m_window.CurrentPrjID > 0)
        m_reports->runWorkCard(ReportMode::Design, m_window.CurrentPrjID, companyId(), &m_window);
}

void OverviewReports::projectChanged(int prjId)
{
    // Without ChargeReports the preview is simply cleared.
    if (m_reports)
        m_reports->forgetProject(MyPreview);
    else
        MyPreview->clear();
    MyPreview->setEnabled(false);
    // The whole pane is usable only for a project id above 0.
    m_window.overviewPane()->setEnabled(prjId > 0);
}
