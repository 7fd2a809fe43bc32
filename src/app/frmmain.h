#pragma once
// The main window: a multi-document frame with a ribbon, a quick-access
// toolbar, an application menu and a status bar. It holds the application
// context for the run, keeps the registry of open document windows (each open
// command opens at most one window), and offers the shared services document
// windows use (notification pop-up, company panel, settings file).

#include "app/documentregistry.h"
#include "app/superusercommand.h"
#include "framework/appcontext.h"
#include "framework/documenthost.h"

#include <QMainWindow>
#include <QStyle>

#include <functional>
#include <memory>

class PendingChangesPrompter;
class UpdateErrorHandler;

class NotificationPopup;
class QActionGroup;
class QDialog;
class QLabel;
class QMdiArea;
class QMenu;
class Ribbon;
class TXDM;

class TFormMain : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    enum class StatusPanel { Company, Database, Date, UserMode };

    // One of the sixteen commands that open a document window.
    struct OpenCommand {
        QString name;          // e.g. "ActionProjects"
        QString caption;       // e.g. "Έργα"
        QString className;     // e.g. "TFormProjects"
        QStyle::StandardPixmap icon;
    };

    // The creation handler: folders, settings, registry, default layout files.
    TFormMain(const QString &programFolder, const QString &computerName, const QString &userName,
              QWidget *parent = nullptr);
    ~TFormMain() override;

    // DocumentHost
    QWidget *hostWidget() override { return this; }
    QMdiArea *documentArea() const override { return m_area; }
    const AppContext &context() const override { return m_context; }
    TXDM *dataModule() const override { return m_dataModule; }
    TRPT *reportModule() const override { return m_reportModule; }
    void RegisterDocumentWindow(const QString &caption, QWidget *window) override;
    void UnregisterDocumentWindow(QWidget *window) override;
    void ShowNotification(const QString &header, const QString &text, int durationMs, int placement) override;
    void ShowCurrentCompany() override;
    void setCurrentCompany(int companyId, const QString &description) override;
    bool WriteSetting(const QString &section, const QString &key, const QString &value,
                      QString *error = nullptr) override;

    // Settings file
    void LoadSettings();
    bool SaveWindowState(QString *error = nullptr);

    // Connection: the data module the connect command resets and reads through.
    void setDataModule(TXDM *dataModule);
    void setReportModule(TRPT *reportModule) { m_reportModule = reportModule; }
    void H1_StartClick();

    // Commands
    QAction *action(const QString &name) const;
    static const QList<OpenCommand> &openCommands();
    void openDocumentWindow(const QString &commandName);
    // Enables each open command whose window class is known, the rest stay off.
    void refreshOpenCommands();
    // True when every window closed (a window may keep itself open, e.g.
    // when the database refused its changes).
    bool CloseAllDocumentWindows();
    // Asks about every change not yet saved in any dataset, before all of them
    // go at once (the program ends, the connection is renewed): save, discard
    // or stop, per dataset. True when each was saved or given up (those are
    // dropped now); false when the user stopped or a save left changes
    // pending, and then nothing was dropped.
    bool releaseAllPendingChanges();
    void closeActiveDocumentWindow();
    void tileDocumentWindows();
    void cascadeDocumentWindows();
    void activateDocumentWindow(QWidget *window);
    void ApplyColorScheme(const QString &name);
    void setSkins(bool on);
    void SetParamsExecute();
    void ActionSuperUserExecute();
    void openUserManual();
    void showAbout();

    // State, for the status bar and for tests
    AppContext &mutableContext() { return m_context; }
    bool isSuperUser() const { return m_context.IsSuperUser; }
    const DocumentRegistry &registry() const { return m_registry; }
    QString statusText(StatusPanel panel) const;
    bool isStatusPanelVisible(StatusPanel panel) const;
    Ribbon *ribbon() const { return m_ribbon; }
    NotificationPopup *notificationPopup() const { return m_popup; }
    QString shownColorScheme() const { return m_scheme; }
    bool skinsShown() const { return m_skins; }
    QMenu *windowListMenu() const { return m_windowList; }
    // The default-files copy's error at start, empty when none.
    QString defaultFilesError() const { return m_defaultFilesError; }

    // Seams: how modal dialogs are run, and where challenge numbers come from.
    void setDialogRunner(std::function<int(QDialog &)> runner) { m_runDialog = std::move(runner); }
    void setChallengeSource(SuperUserCommand::ChallengeSource source) { m_challengeSource = std::move(source); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void createActions();
    void createRibbon();
    void createQuickAccess();
    void createStatusBar();
    void copyDefaultFiles();
    void showUserMode();
    void passSettingsToDataModule();
    void setAllCommandsEnabled();
    void fillWindowList();
    QAction *makeAction(const char *name, const QString &text, const QString &hint = QString());

    AppContext m_context;
    DocumentRegistry m_registry;
    TXDM *m_dataModule = nullptr;
    TRPT *m_reportModule = nullptr;
    std::unique_ptr<UpdateErrorHandler> m_updateErrors; // the update-error dialog of every dataset
    std::unique_ptr<PendingChangesPrompter> m_pendingChanges; // the question before changes would go

    QMdiArea *m_area = nullptr;
    Ribbon *m_ribbon = nullptr;
    NotificationPopup *m_popup = nullptr;
    QMenu *m_windowList = nullptr;
    QActionGroup *m_schemeGroup = nullptr;
    QLabel *m_company = nullptr;
    QLabel *m_database = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_userMode = nullptr;

    QString m_scheme = QStringLiteral("Blue"); // the look on screen
    bool m_skins = false;
    bool m_shown = false;
    bool m_destroying = false;
    QString m_defaultFilesError;
    std::function<int(QDialog &)> m_runDialog;
    SuperUserCommand::ChallengeSource m_challengeSource;
};
