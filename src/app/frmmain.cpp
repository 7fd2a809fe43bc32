/*
 * Builds and runs the multi-document frame. The constructor sets up the work area, commands,
 * status bar and settings, and the first show applies the saved look and may connect. Opening a
 * command appends its name to the registry before the window class is created, and the new window
 * registers itself, which keeps the two lists paired; a window's destroyed signal removes its
 * entry. Pending dataset changes across all datasets are asked about before the frame closes or
 * new settings are applied. The data module is tied to this frame's notification and update-error
 * handlers, and the destructor unties them.
 */
#include "app/frmmain.h"

#include "app/appearance.h"
#include "app/frmmaintabs.h"
#include "app/startupfiles.h"
#include "app/uformappsettings.h"
#include "app/windowbounds.h"
#include "data/xdm.h"
#include "framework/documentwindowclasses.h"
#include "framework/interfacetexts.h"
#include "platform/dataset/dataseterror.h"
#include "platform/ini/profilefile.h"
#include "platform/widgets/notificationpopup.h"
#include "platform/widgets/pendingchangesmessage.h"
#include "platform/widgets/prompter.h"
#include "platform/widgets/ribbon.h"
#include "platform/widgets/updateerrordialog.h"
#include "platform/widgets/uifont.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <exception>
#include <optional>

namespace {
// The walk goes up the parent chain because the registered window may be the sub-window's content
// widget or one of its descendants; a window outside any sub-window gives nullptr.
QMdiSubWindow *subWindowOf(QWidget *window)
{
    for (QWidget *w = window; w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    }
    return nullptr;
}
} // namespace

TFormMain::TFormMain(const QString &programFolder, const QString &computerName, const QString &userName,
                     QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    // This is set before the rest of construction, so anything that asks for the current host from
    // here on gets this frame.
    DocumentHost::setCurrent(this);
    // The default runner shows the dialog modally and returns its result code; setDialogRunner can
    // replace it.
    m_runDialog = [](QDialog &dialog) { return dialog.exec(); };
    // Whoever re-reads or closes a dataset, its owner is asked before changes go.
    m_pendingChanges = std::make_unique<PendingChangesMessage>(this);
    PendingChangesPrompter::setCurrent(m_pendingChanges.get());

    // The design font is Tahoma 8; the frame uses Segoe UI one point larger.
    if (font().family() != QLatin1String("Segoe UI"))
        setFont(uiFont(QStringLiteral("Segoe UI"), 9));
    setWindowTitle(applicationTitle());
    resize(862, 486);

    // The context must exist before the folders are made and before LoadSettings reads its
    // SettingsPath.
    m_context = AppContext::forProgramFolder(programFolder, computerName, userName);
    makeProgramFolders(m_context);

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("ClientArea"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    m_popup = new NotificationPopup(this);

    createActions();
    createRibbon();
    createQuickAccess();
    createStatusBar();
    // This needs the actions created above: it enables every action that is a direct child of the
    // frame, then switches off open commands whose window class is unknown.
    setAllCommandsEnabled();

    LoadSettings();
    // The registry is emptied here, so both of its lists start empty before any command opens a
    // window.
    m_registry.clear();
    copyDefaultFiles();

    // The design look: "Blue" pressed, skins off, whatever the file says;
    // FormShow applies the saved look when the settings ask for it.
    Appearance::apply(this, QStringLiteral("Blue"), false);
    action(QStringLiteral("BlueStyle"))->setChecked(true);
}

TFormMain::~TFormMain()
{
    // Document windows are freed with the frame, without their close handlers.
    m_destroying = true;
    m_registry.clear();
    // Closed windows waiting for their deferred deletion are no longer in the
    // area's list but still unregister from this window as they go.
    const auto windows = m_area->findChildren<QMdiSubWindow *>();
    // Each deletion fires the window's destroyed signal; because the registry is already empty,
    // removeWindow finds no index and returns without changing anything.
    for (QMdiSubWindow *sub : windows)
        delete sub;
    // The data module lives on a moment longer: it must not call back into
    // a main window that is gone.
    if (PendingChangesPrompter::current() == m_pendingChanges.get())
        PendingChangesPrompter::setCurrent(nullptr);
    if (m_dataModule) {
        // The notifier's lambda captures this frame and the handler is owned by it, so both are
        // replaced before the frame's members go.
        m_dataModule->datasets().setNotifier({});
        m_dataModule->datasets().setUpdateErrorHandler(nullptr);
    }
}

// ---- Settings file -----------------------------------------------------------

void TFormMain::LoadSettings()
{
    // On the first run the frame takes the first-run bounds and a fresh settings file is written;
    // if writing fails, the user is warned and the file is still read below.
    if (!QFileInfo::exists(m_context.SettingsPath)) {
        setGeometry(FirstRunLeft, FirstRunTop, FirstRunWidth, FirstRunHeight);
        QString error;
        if (!writeFirstRunSettings(m_context.SettingsPath, &error)) {
            Prompter::warn(this, windowTitle(),
                           QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου ρυθμίσεων %1.\n%2\n"
                                          "Η εφαρμογή συνεχίζει με τις προεπιλεγμένες ρυθμίσεις.")
                               .arg(QDir::toNativeSeparators(m_context.SettingsPath), error));
        }
    }
    const ProfileFile file(m_context.SettingsPath);
    // Values the file lacks come from AppSettings::read, with the context's DefaultDataSource as
    // the fallback source; the superuser state then starts from the saved flag.
    m_context.settings = AppSettings::read(file, m_context.DefaultDataSource);
    m_context.IsSuperUser = m_context.settings.IsSuperUser_Checked;
    // The settings are forwarded on every load, so a re-read after the settings dialog also
    // reaches the data module.
    passSettingsToDataModule();
    showUserMode();
}

void TFormMain::setDataModule(TXDM *dataModule)
{
    m_dataModule = dataModule;
    if (!m_dataModule)
        return;
    XdmDatasets &datasets = m_dataModule->datasets();
    // The lambda captures this frame; the destructor swaps it for an empty notifier.
    datasets.setNotifier([this](const QString &header, const QString &text, int durationMs, int placement) {
        ShowNotification(header, text, durationMs, placement);
    });
    // The handler is made once and reused if another data module is set later.
    if (!m_updateErrors)
        m_updateErrors = std::make_unique<UpdateErrorDialogHandler>(this);
    datasets.setUpdateErrorHandler(m_updateErrors.get());
    // A module set after LoadSettings still receives the settings that were already read.
    passSettingsToDataModule();
}

// The data module reads the settings as the main window holds them: the
// connection's time-out and keep-open flag, the display formats, the save
// notice switch and the first values of new records.
void TFormMain::passSettingsToDataModule()
{
    // Nothing happens until a data module exists; setDataModule calls this again once one is set.
    if (!m_dataModule)
        return;
    const AppSettings &s = m_context.settings;
    m_dataModule->setConnectionOptions(s.TimeOut_Text, s.KeepConnectionOpen_Checked);
    XdmSettings xdm;
    xdm.showMessageAfterPost = s.ShowMessageAfterPost_Checked;
    xdm.formats.integer = s.Format_Integer_Text;
    xdm.formats.floating = s.Format_Float_Text;
    xdm.formats.percent = s.Format_Percent_Text;
    xdm.formats.date = s.Format_Date_Text;
    xdm.defaultCustomerId = s.Default_CustomerID_Text;
    xdm.defaultExpenseId = s.Default_ExpensID_Text;
    xdm.defaultVat = s.Default_VatValue_Value;
    xdm.defaultTax = s.Default_ForosValue_Value;
    xdm.defaultRetention = s.Default_RetainingValue_Value;
    m_dataModule->datasets().setSettings(xdm);
}

bool TFormMain::SaveWindowState(QString *error)
{
    ProfileFile file(m_context.SettingsPath);
    // geometry() excludes the window frame, so the stored Top, Left, Height and Width describe the
    // client area.
    const QRect bounds = geometry();
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Top"), bounds.top());
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Left"), bounds.left());
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Height"), bounds.height());
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Width"), bounds.width());
    const AppSettings &s = m_context.settings;
    file.writeBool(QStringLiteral("OnStart"), QStringLiteral("LoadStyle_Checked"), s.LoadStyle_Checked);
    file.writeString(QStringLiteral("OnStart"), QStringLiteral("ColorStyle"), s.ColorStyle);
    file.writeBool(QStringLiteral("OnStart"), QStringLiteral("SetSkins_Checked"), s.SetSkins_Checked);
    // The result is that of save, with error filled in when it fails; the caller decides whether
    // to warn.
    return file.save(error);
}

bool TFormMain::WriteSetting(const QString &section, const QString &key, const QString &value, QString *error)
{
    QString reason;
    // On failure the caller gets the reason through error when a pointer is given, and the user is
    // warned in every case.
    if (ProfileFile::writeValue(m_context.SettingsPath, section, key, value, &reason))
        return true;
    if (error)
        *error = reason;
    Prompter::warn(this, windowTitle(),
                   QStringLiteral("Δεν ήταν δυνατή η εγγραφή στο αρχείο ρυθμίσεων %1.\n%2")
                       .arg(QDir::toNativeSeparators(m_context.SettingsPath), reason));
    return false;
}

void TFormMain::copyDefaultFiles()
{
    const DefaultFilesCopy result = copyDefaultLayoutFiles(m_context.DefaultSettingsFolder, m_context.UserSettingsFolder);
    // The error text is kept so that defaultFilesError can report it later; an empty text means
    // the copy succeeded.
    m_defaultFilesError = result.error;
    if (!result.error.isEmpty())
        Prompter::current().message(this, Prompter::Icon::None, QStringLiteral("Copy Default Files"), result.error);
}

// ---- Document windows --------------------------------------------------------

void TFormMain::RegisterDocumentWindow(const QString &caption, QWidget *window)
{
    // During teardown nothing is added, so the registry stays empty while the frame is being
    // destroyed.
    if (m_destroying)
        return;
    m_registry.addWindow(caption, window);
    // Whatever frees the window, its entry goes with it.
    connect(window, &QObject::destroyed, this, [this, window] { UnregisterDocumentWindow(window); });
}

void TFormMain::UnregisterDocumentWindow(QWidget *window)
{
    m_registry.removeWindow(window);
}

void TFormMain::openDocumentWindow(const QString &commandName)
{
    const auto it = std::find_if(openCommands().cbegin(), openCommands().cend(),
                                 [&](const OpenCommand &c) { return c.name == commandName; });
    // An unknown command name, or a command whose window class is not registered, does nothing,
    // and the wait cursor is not even shown.
    if (it == openCommands().cend() || !DocumentWindowClasses::contains(it->className))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every way out, including the early activation path and the
    // path after an error message.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    // Each command opens at most one window, so a second request brings the existing window to the
    // front instead of making a new one.
    if (QWidget *open = m_registry.windowOfCommand(commandName)) {
        activateDocumentWindow(open);
        return;
    }
    // The name goes in before create because the window registers itself during creation and must
    // land at the same index. For example, with two windows open the name becomes the third
    // command; if creation fails, the windows stay at two and dropUnmatchedCommands trims the
    // command list back to two.
    m_registry.addCommand(commandName);
    try {
        // An exception here is shown as a critical message, and the leftover command name is then
        // dropped.
        DocumentWindowClasses::create(it->className, *this);
    } catch (const std::exception &error) {
        Prompter::current().message(this, Prompter::Icon::Critical, QStringLiteral("Σφάλμα"),
                                    QString::fromUtf8(error.what()));
    }
    // A window that could not be made leaves no command name behind.
    m_registry.dropUnmatchedCommands();
}

void TFormMain::activateDocumentWindow(QWidget *window)
{
    QMdiSubWindow *sub = subWindowOf(window);
    if (!sub)
        return;
    // The sub-window is shown before it is made active, so a hidden one can take focus; raise then
    // puts it on top.
    sub->show();
    m_area->setActiveSubWindow(sub);
    sub->raise();
}

void TFormMain::refreshOpenCommands()
{
    for (const OpenCommand &command : openCommands()) {
        // A command with no action of that name is skipped.
        if (QAction *a = action(command.name))
            a->setEnabled(DocumentWindowClasses::contains(command.className));
    }
}

void TFormMain::setAllCommandsEnabled()
{
    // Only actions that are direct children of the frame are enabled; actions elsewhere keep their
    // state.
    for (QAction *a : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        a->setEnabled(true);
    refreshOpenCommands();
}

bool TFormMain::CloseAllDocumentWindows()
{
    // From the back to the front; each window may ask about its unsaved changes.
    const auto windows = m_area->subWindowList(QMdiArea::StackingOrder);
    bool all = true;
    for (QMdiSubWindow *sub : windows)
        all = sub->close() && all;
    return all;
}

bool TFormMain::releaseAllPendingChanges()
{
    // Without a data module there are no datasets to ask about.
    if (!m_dataModule)
        return true;
    XdmDatasets &datasets = m_dataModule->datasets();
    QString failure;
    try {
        // Nothing is dropped until every dataset has been asked, so that a
        // "stop" at the last one keeps the changes of the first.
        for (CachedDataset *dataset : datasets.datasetsWithPendingChanges()) {
            // A false answer (the user stopped, or a save left changes pending) returns at once,
            // before anything is cancelled.
            if (!dataset->askAboutPendingChanges(PendingChangesPrompter::Reason::Close))
                return false;
        }
        // The list is fetched again after the questions, because some datasets may have been saved
        // while the user was being asked.
        for (CachedDataset *dataset : datasets.datasetsWithPendingChanges())
            dataset->cancelChanges();
        return true;
    } catch (const DbError &error) {
        // Any failure while asking or cancelling is reported and counts as not released.
        failure = error.message();
    } catch (const DatasetError &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    Prompter::current().message(this, Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), failure);
    return false;
}

void TFormMain::closeActiveDocumentWindow()
{
    if (QMdiSubWindow *sub = m_area->activeSubWindow())
        sub->close();
}

void TFormMain::tileDocumentWindows()
{
    // Each as wide as the work area, one above the other.
    const auto windows = m_area->subWindowList(QMdiArea::CreationOrder);
    // With no windows, the method leaves here; this also keeps the division below from dividing by
    // zero.
    if (windows.isEmpty())
        return;
    const QRect area = m_area->viewport()->rect();
    // Example: a viewport 600 high with 4 windows gives a height of 150 at tops 0, 150, 300 and
    // 450; with 601 the leftover pixel stays empty at the bottom. qMax keeps the height at 1 or
    // more when there are more windows than pixels.
    const int height = qMax(1, area.height() / int(windows.size()));
    int top = 0;
    for (QMdiSubWindow *sub : windows) {
        // Maximised or minimised windows are restored first, so that the new geometry takes
        // effect.
        sub->showNormal();
        sub->setGeometry(0, top, area.width(), height);
        top += height;
    }
}

void TFormMain::cascadeDocumentWindows()
{
    for (QMdiSubWindow *sub : m_area->subWindowList())
        sub->showNormal();
    m_area->cascadeSubWindows();
}

void TFormMain::fillWindowList()
{
    // The list is rebuilt from the registry each time it is filled, in registration order; the
    // item whose window is the active sub-window's content widget is checked.
    m_windowList->clear();
    QWidget *active = m_area->activeSubWindow() ? m_area->activeSubWindow()->widget() : nullptr;
    for (const DocumentRegistry::Entry &entry : m_registry.windows()) {
        QWidget *window = entry.window;
        QAction *item = m_windowList->addAction(entry.caption);
        item->setCheckable(true);
        item->setChecked(window == active);
        connect(item, &QAction::triggered, this, [this, window] {
            // The menu item can outlive its window, so windows unregistered since the menu was
            // filled are skipped.
            if (m_registry.indexOfWindow(window) >= 0)
                activateDocumentWindow(window);
        });
    }
}

// ---- Appearance --------------------------------------------------------------

void TFormMain::ApplyColorScheme(const QString &name)
{
    // Unknown names fall back to "Blue", and the fallback, not the name given, is what goes into
    // the settings.
    m_scheme = Appearance::isScheme(name) ? name : QStringLiteral("Blue");
    m_context.settings.ColorStyle = m_scheme;
    Appearance::apply(this, m_scheme, m_skins);
    // The status bar is repainted after the new style sheet is applied.
    statusBar()->update();
}

void TFormMain::setSkins(bool on)
{
    // The value is stored in the settings so that a later SaveWindowState writes it; the current
    // scheme is kept.
    m_context.settings.SetSkins_Checked = on;
    m_skins = on;
    Appearance::apply(this, m_scheme, on);
}

// ---- Show and close ----------------------------------------------------------

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow runs only on the first show; later show events do not apply the look again.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFormMain::FormShow()
{
    const AppSettings &s = m_context.settings;
    if (s.LoadStyle_Checked) {
        ApplyColorScheme(s.ColorStyle);
        // The switch's button stays released at start; only the look follows the file.
        setSkins(s.SetSkins_Checked);
        // Whatever the file says, the window comes up on a screen and no
        // larger than it.
        const QRect current = geometry();
        // Missing saved bounds fall back to the current ones. The 64-bit values keep the centre
        // sum from overflowing before the clamp: a left of INT_MAX and a width of 100 clamp the
        // centre x to INT_MAX.
        const qint64 left = s.Left ? *s.Left : current.left();
        const qint64 top = s.Top ? *s.Top : current.top();
        const qint64 width = s.Width ? *s.Width : current.width();
        const qint64 height = s.Height ? *s.Height : current.height();
        const QScreen *screen =
            QGuiApplication::screenAt(QPoint(int(std::clamp<qint64>(left + width / 2, INT_MIN, INT_MAX)),
                                             int(std::clamp<qint64>(top + height / 2, INT_MIN, INT_MAX))));
        // When no screen holds the centre, the frame's own screen is used; with no screen at all,
        // fitOnScreen gets an empty rectangle.
        if (!screen)
            screen = this->screen();
        setGeometry(fitOnScreen(left, top, width, height, screen ? screen->availableGeometry() : QRect()));
    }
    // This runs whether or not the saved look was applied.
    m_ribbon->setCurrentTab(MainTabs::Application);
    if (s.AutoConnect_Checked) {
        // After the window has painted, so that a failure's message has a frame.
        QTimer::singleShot(0, this, &TFormMain::H1_StartClick);
    }
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // The document windows go with the frame without their close handlers,
    // so the changes they hold are asked about here; "Άκυρο" keeps running.
    if (!releaseAllPendingChanges()) {
        // When the user stops, the window stays open and nothing is saved.
        event->ignore();
        return;
    }
    if (m_context.settings.SaveParamsOnExit_Checked) {
        QString error;
        // A failed save only brings a warning; the window still closes.
        if (!SaveWindowState(&error)) {
            Prompter::warn(this, windowTitle(),
                           QStringLiteral("Δεν ήταν δυνατή η αποθήκευση της εμφάνισης στο αρχείο ρυθμίσεων.\n%1")
                               .arg(error));
        }
    }
    m_popup->hide();
    event->accept();
}

// ---- Connect -----------------------------------------------------------------

void TFormMain::H1_StartClick()
{
    m_database->setText(QStringLiteral("DB :") + m_context.settings.DataSource_Text);
    setAllCommandsEnabled();
    // Connect is disabled after setAllCommandsEnabled, which would otherwise turn it back on.
    action(QStringLiteral("ActionConnect"))->setEnabled(false);
    // The "H" is a Latin capital.
    m_date->setText(QStringLiteral("Hμ.: ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    m_userMode->setVisible(true);
    showUserMode();
    m_ribbon->setCurrentTab(MainTabs::Management);

    // What is done stays done when a step fails: the commands stay enabled so
    // that the settings dialog can put the connection right.
    std::optional<QString> failure;
    {
        // The cursor guard sits in an inner block, so the normal cursor is back before any warning
        // is shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            // Without a data module the reset and the company read are skipped, but the interface
            // texts are still installed and the company panel is refreshed.
            if (m_dataModule)
                m_dataModule->ResetConnection();
            InstallInterfaceTexts();
            if (m_dataModule)
                m_context.CompanyDescription = m_dataModule->ReadCompanyDescription(m_context.settings.CompanyID);
            ShowCurrentCompany();
        } catch (const DbError &error) {
            failure = error.message();
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    if (failure)
        Prompter::warn(this, windowTitle(), *failure);
}

void TFormMain::ShowCurrentCompany()
{
    // The "E" is a Latin capital.
    m_company->setText(QStringLiteral("Eταιρία : ") + m_context.CompanyDescription);
    // The company's name is read whole; the database path gives way first.
    m_company->setMinimumWidth(m_company->sizeHint().width());
}

void TFormMain::setCurrentCompany(int companyId, const QString &description)
{
    // Only the in-memory settings change here; nothing is written to the settings file.
    m_context.settings.CompanyID = companyId;
    m_context.CompanyDescription = description;
    ShowCurrentCompany();
}

void TFormMain::showUserMode()
{
    // Nothing happens while the label does not exist; otherwise it shows "S" for a superuser and
    // "U" for everyone else.
    if (m_userMode)
        m_userMode->setText(m_context.IsSuperUser ? QStringLiteral("S") : QStringLiteral("U"));
}

QString TFormMain::statusText(StatusPanel panel) const
{
    switch (panel) {
    case StatusPanel::Company: return m_company->text();
    case StatusPanel::Database: return m_database->text();
    case StatusPanel::Date: return m_date->text();
    case StatusPanel::UserMode: return m_userMode->text();
    }
    // This is reached only for a value outside the enum.
    return {};
}

bool TFormMain::isStatusPanelVisible(StatusPanel panel) const
{
    // The array must follow the order of StatusPanel, because the panel's value is used as its
    // index.
    const QLabel *labels[] = {m_company, m_database, m_date, m_userMode};
    return !labels[int(panel)]->isHidden();
}

// ---- Services ----------------------------------------------------------------

void TFormMain::ShowNotification(const QString &header, const QString &text, int durationMs, int placement)
{
    // The popup is anchored to the active window, such as an open dialog, or to the frame when
    // there is none.
    QWidget *active = QApplication::activeWindow();
    m_popup->popup(header, text, durationMs, placement, active ? active : this);
}

void TFormMain::SetParamsExecute()
{
    TFormApplicationSettings dialog(m_context.SettingsPath, this);
    // Cancelling the dialog leaves the running settings as they were.
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    // Reconnecting closes every dataset: not while changes are still held,
    // by a window that stayed open or by a dataset no window shows any more.
    bool released = false;
    try {
        // Windows are closed first and the remaining dataset changes are asked about second; &&
        // skips the second step when any window stayed open.
        released = CloseAllDocumentWindows() && releaseAllPendingChanges();
    } catch (const std::exception &error) {
        Prompter::warn(this, windowTitle(), QString::fromUtf8(error.what()));
    }
    if (!released) {
        Prompter::warn(this, windowTitle(),
                       QStringLiteral("Οι ρυθμίσεις αποθηκεύτηκαν στο αρχείο αλλά δεν εφαρμόστηκαν, γιατί "
                                      "εκκρεμούν αλλαγές που δεν έχουν αποθηκευτεί.\n"
                                      "Αποθηκεύστε ή ακυρώστε τις αλλαγές και επιβεβαιώστε ξανά τις ρυθμίσεις."));
        return;
    }
    try {
        // A failure here is reported, and reconnecting still goes ahead with whatever settings are
        // held.
        LoadSettings();
    } catch (const std::exception &error) {
        Prompter::warn(this, windowTitle(), QString::fromUtf8(error.what()));
    }
    H1_StartClick();
}

void TFormMain::ActionSuperUserExecute()
{
    SuperUserCommand command(Prompter::current(), this, m_challengeSource);
    // The command is given the current state and returns the new one; the status panel then
    // follows it.
    m_context.IsSuperUser = command.run(m_context.IsSuperUser);
    showUserMode();
}

void TFormMain::openUserManual()
{
    // The name is appended without a separator, so HelpFolder must end with one; if the file is
    // missing, nothing happens.
    const QString manual = m_context.HelpFolder + QStringLiteral("Domora.pdf");
    if (QFileInfo::exists(manual))
        QDesktopServices::openUrl(QUrl::fromLocalFile(manual));
}

void TFormMain::showAbout()
{
    const QString text = windowTitle() + QStringLiteral(" - ") + m_context.CompanyDescription
        + QStringLiteral("\n\nΈκδοση ") + QApplication::applicationVersion();
    Prompter::current().message(this, Prompter::Icon::Information, QStringLiteral("Σχετικά"), text);
}
