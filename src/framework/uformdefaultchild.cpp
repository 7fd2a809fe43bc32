/*
 * Builds the common shell of a document window: a zero-margin column with the Actions toolbar on
 * top and a content layout below, placed in the host's work area as a sub-window that deletes
 * itself on close. The constructor registers the window with the host and the destructor
 * unregisters it, so the host's list follows the live windows. The grid and pivot pop-up menus are
 * created once and ask GetMainGrid/GetMainPivot each time, so derived windows only override those.
 * Layouts are saved to the user settings folder and restored from it, with the default folder as
 * fallback, and failures are reported through the Prompter.
 */
#include "framework/uformdefaultchild.h"

#include "framework/appcontext.h"
#include "framework/documenthost.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridlayoutfile.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/maingridpopup.h"
#include "platform/pivot/pivotgrid.h"
#include "platform/pivot/pivotpopupmenu.h"
#include "platform/widgets/prompter.h"
#include "platform/widgets/uifont.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

TFormDefaultChild::TFormDefaultChild(DocumentHost &host, const QString &caption, QWidget *parent)
    : QWidget(parent), m_host(host)
{
    setFont(uiFont(QStringLiteral("Tahoma"), 9));
    setWindowTitle(caption);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_actionsBar = new QToolBar(QStringLiteral("Actions"), this);
    m_actionsBar->setObjectName(QStringLiteral("Actions"));
    m_actionsBar->setMovable(false);
    m_actionsBar->setFloatable(false);
    m_actionsBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_actionsBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each action is parented to the window and given an object name, so derived windows can find
    // it by name and connect it.
    auto makeAction = [this](const char *name, const QString &text, QStyle::StandardPixmap icon) {
        auto *action = new QAction(style()->standardIcon(icon), text, this);
        action->setObjectName(QLatin1String(name));
        m_actionsBar->addAction(action);
        return action;
    };
    Post = makeAction("Post", QStringLiteral("Αποθήκευση"), QStyle::SP_DialogSaveButton);
    Cancel = makeAction("Cancel", QStringLiteral("Ακύρωση"), QStyle::SP_DialogCancelButton);
    BtnInsertNew = makeAction("BtnInsertNew", QStringLiteral("Νέα εγγραφή"), QStyle::SP_FileIcon);
    layout->addWidget(m_actionsBar);

    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_content, 1);

    // Without a work area the widget stays top-level, and createAndShow then maximises the widget
    // itself.
    if (QMdiArea *area = host.documentArea()) {
        m_subWindow = area->addSubWindow(this);
        // Closing the sub-window deletes it and this widget with it, which runs the destructor and
        // its unregistration.
        m_subWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_subWindow->resize(652, 371);
    }

    // The creation handler of the base.
    m_host.RegisterDocumentWindow(caption, this);
    PendingChangesQuestion = QStringLiteral(" Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα");
    PendingChangesCaption = QStringLiteral("Επιβεβαίωση");

    const AppContext &context = m_host.context();
    m_gridPopup = new MainGridPopup(this);
    // The menus get callbacks, not pointers. The callbacks run only after construction, so the
    // derived override of GetMainGrid answers, and a grid built later in FormCreate is found.
    m_gridPopup->setMainGrid([this] { return GetMainGrid(); });
    m_gridPopup->setFolders(context.ProgramFolder, context.UserSettingsFolder, context.DefaultSettingsFolder);
    m_pivotPopup = new PivotPopupMenu([this] { return GetMainPivot(); }, this);
    m_pivotPopup->setFolders(context.UserSettingsFolder, context.DefaultSettingsFolder, context.ProgramFolder);
}

void TFormDefaultChild::attachGridPopup(DataGrid *grid)
{
    if (!grid)
        return;
    // Each level's record view gets its own connection. The click point is mapped to screen
    // coordinates for the menu.
    for (int i = 0; i < grid->levelCount(); ++i) {
        QWidget *records = grid->level(i)->treeView();
        records->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(records, &QWidget::customContextMenuRequested, this, [this, records](const QPoint &pos) {
            m_gridPopup->popup(records->mapToGlobal(pos));
        });
    }
}

void TFormDefaultChild::attachPivotPopup(PivotGrid *pivot)
{
    if (pivot)
        pivot->setPopupMenu(m_pivotPopup);
}

bool TFormDefaultChild::SaveGridLayout(DataGrid *grid)
{
    QString error;
    // A null grid counts as saved, so callers may pass a missing grid without getting a message.
    if (!grid || GridLayoutFile::SaveGridLayout(grid, m_host.context().UserSettingsFolder, &error))
        return true;
    Prompter::current().message(m_host.hostWidget(), Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), error);
    return false;
}

// A damaged layout file leaves the layout as it is and says which line.
void TFormDefaultChild::RestoreGridLayout(DataGrid *grid)
{
    QString error;
    // Only an Unreadable outcome is reported; any other outcome of the restore passes silently.
    if (grid
        && GridLayoutFile::RestoreGridLayout(grid, m_host.context().UserSettingsFolder,
                                             m_host.context().DefaultSettingsFolder, &error)
               == GridLayoutFile::Restored::Unreadable)
        Prompter::current().message(m_host.hostWidget(), Prompter::Icon::Warning, QStringLiteral("Σφάλμα"), error);
}

void TFormDefaultChild::RestoreDefaultGridLayout(DataGrid *grid)
{
    QString error;
    if (grid
        && GridLayoutFile::RestoreDefaultGridLayout(grid, m_host.context().DefaultSettingsFolder, &error)
               == GridLayoutFile::Restored::Unreadable)
        Prompter::current().message(m_host.hostWidget(), Prompter::Icon::Warning, QStringLiteral("Σφάλμα"), error);
}

bool TFormDefaultChild::SavePivotLayout(PivotGrid *pivot)
{
    QString error;
    // As with grids, a null pivot counts as saved.
    if (!pivot || pivot->savePivotLayout(m_host.context().UserSettingsFolder, &error))
        return true;
    Prompter::current().message(m_host.hostWidget(), Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), error);
    return false;
}

void TFormDefaultChild::RestorePivotLayout(PivotGrid *pivot)
{
    QString error;
    // A failed restore that sets no error text stays silent; only a failure with an explanation is
    // shown.
    if (pivot && !pivot->restorePivotLayout(m_host.context().UserSettingsFolder,
                                            m_host.context().DefaultSettingsFolder, &error)
        && !error.isEmpty())
        Prompter::current().message(m_host.hostWidget(), Prompter::Icon::Warning, QStringLiteral("Σφάλμα"), error);
}

TFormDefaultChild::~TFormDefaultChild()
{
    // Runs on every destruction path, including the delete that WA_DeleteOnClose triggers.
    m_host.UnregisterDocumentWindow(this);
}

// The base has no grid or pivot, so its pop-up menus have nothing to act on until a derived window
// overrides these.
DataGrid *TFormDefaultChild::GetMainGrid() { return nullptr; }
PivotGrid *TFormDefaultChild::GetMainPivot() { return nullptr; }

void TFormDefaultChild::createAndShow()
{
    // Only std::exception is caught here. The window is shown even when creation stopped part way.
    try {
        FormCreate();
    } catch (const std::exception &error) {
        Prompter::current().message(m_host.hostWidget(), Prompter::Icon::Critical,
                                    QStringLiteral("Σφάλμα"), QString::fromUtf8(error.what()));
    }
    // The sub-window is the frame when the window lives in the work area; otherwise the widget
    // itself is maximised.
    QWidget *frame = m_subWindow ? static_cast<QWidget *>(m_subWindow) : this;
    frame->showMaximized();
    if (m_subWindow && m_subWindow->mdiArea())
        m_subWindow->mdiArea()->setActiveSubWindow(m_subWindow);
}

bool TFormDefaultChild::askSavePendingChanges(const QString &tableName)
{
    // One space joins the question and the table name, and Yes is the default button.
    const auto answer = Prompter::current().message(
        m_host.hostWidget(), Prompter::Icon::Question, PendingChangesCaption,
        PendingChangesQuestion + QLatin1Char(' ') + tableName, QMessageBox::Yes | QMessageBox::No,
        QMessageBox::Yes);
    // Any answer other than Yes, including closing the box, counts as No.
    return answer == QMessageBox::Yes;
}

// The base always accepts. An override that calls event->ignore() instead keeps the window open.
void TFormDefaultChild::FormClose(QCloseEvent *event)
{
    // The window is freed once closed: its sub-window deletes itself on close.
    event->accept();
}

void TFormDefaultChild::closeEvent(QCloseEvent *event)
{
    // Routes the toolkit's close event to the overridable FormClose, so derived windows decide
    // whether the close goes ahead.
    FormClose(event);
}
