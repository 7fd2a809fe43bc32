// The main window: commands and their enabled state, the registry of open
// document windows, exit, appearance, connect, notifications, the settings
// command and the super-user command.

#include "app/frmmain.h"
#include "app/uformappsettings.h"
#include "data/schemascript.h"
#include "data/xdm.h"
#include "framework/documentwindowclasses.h"
#include "framework/interfacetexts.h"
#include "framework/uformdefaultchild.h"
#include "platform/db/sqliteengine.h"
#include "platform/ini/profilefile.h"
#include "platform/widgets/notificationpopup.h"
#include "platform/widgets/ribbon.h"
#include "platform/widgets/scriptedprompter.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {
// A document window that may hold unsaved changes of one table.
class TestWindow : public TFormDefaultChild {
public:
    // Passes the caption to the base, which the window list and the registry show.
    TestWindow(DocumentHost &host, const QString &caption) : TFormDefaultChild(host, caption) {}
    // A test sets pending to make closing ask about unsaved changes. saved counts the closes where
    // that question led to a save.
    bool pending = false;
    int saved = 0;

protected:
    // Asks about DClients only when pending is set, and counts a save when askSavePendingChanges
    // returns true. The base close runs in either case.
    void FormClose(QCloseEvent *event) override
    {
        if (pending && askSavePendingChanges(QStringLiteral("DClients")))
            ++saved;
        TFormDefaultChild::FormClose(event);
    }
};

// Registers a factory that makes, shows and returns a TestWindow. The caption is captured by
// value, so it outlives this call.
void addTestClass(const QString &className, const QString &caption)
{
    DocumentWindowClasses::add(className, [caption](DocumentHost &host) -> QWidget * {
        auto *window = new TestWindow(host, caption);
        window->createAndShow();
        return window;
    });
}

// Opening with WriteOnly truncates any existing file. A failed QVERIFY here returns only from this
// helper, not from the calling test.
void writeSettings(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void commandPlaces();
    void openCommandsNeedTheirWindowClass();
    void openCommandOpensOneWindow();
    void registryStaysInStepWhenMiddleWindowCloses();
    void closeActiveWindow();
    void closeAllAsksEachWindow();
    void windowListMarksActiveWindow();
    void tileMakesFullWidthRows();

    void exitWritesWindowStateOnlyWhenSet_data();
    void exitWritesWindowStateOnlyWhenSet();
    void loadStyleAppliesSavedLook_data();
    void loadStyleAppliesSavedLook();
    void colourSchemesLookDifferent();

    void connectCommandFillsStatusBar();
    void connectCommandErrorIsShownAndCommandsStayEnabled();
    void autoConnectRunsOnShow();
    void connectReadsCompanyFromDatabase_data();
    void connectReadsCompanyFromDatabase();
    void connectToMissingDatabaseWarns();

    void notificationPlacement_data();
    void notificationPlacement();

    void superUser_data();
    void superUser();

    void settingsCommandReloadsAndConnects();
    void settingsCommandCancelledChangesNothing();

private:
    // Each test gets a fresh folder, prompter and main window. m_main is declared last, so it is
    // destroyed first if cleanup does not run.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<TFormMain> m_main;
    // Builds the main window on the temporary folder with a fixed machine name and user name,
    // replacing any earlier one.
    TFormMain &makeMain()
    {
        m_main = std::make_unique<TFormMain>(m_dir->path(), QStringLiteral("PC"), QStringLiteral("anna"));
        return *m_main;
    }
    // The settings file the tests write before building the main window, so that it reads their
    // values.
    QString settingsPath() const { return m_dir->filePath(QStringLiteral("Connect.ini")); }
};

void TestMainWindow::initTestCase()
{
    // A Greek default locale makes the formatted dates and numbers match the Greek texts compared
    // below, such as the short date in the status bar.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
}

// The folder Set/Default exists before any main window is made. The three registered classes make
// the customers, suppliers and projects commands usable.
void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(m_dir->filePath(QStringLiteral("Set/Default")));
    m_prompter = std::make_unique<ScriptedPrompter>();
    addTestClass(QStringLiteral("TFormCustomers"), QStringLiteral("Αρχείο πελατών"));
    addTestClass(QStringLiteral("TFormSuppliers"), QStringLiteral("Αρχείο προμηθευτών"));
    addTestClass(QStringLiteral("TFormProjects"), QStringLiteral("Αρχείο Έργων"));
}

// The main window goes first, before the prompter and window classes it used. Then every
// registered class and the test's text installer are removed, so the next test starts with none.
// The folder goes last.
void TestMainWindow::cleanup()
{
    m_main.reset();
    m_prompter.reset();
    for (const QString &name : DocumentWindowClasses::names())
        DocumentWindowClasses::remove(name);
    InterfaceTexts::unregisterInstaller(QStringLiteral("test"));
    m_dir.reset();
}

// Checks where the commands sit: the first seven entries of the application menu, the ribbon's
// context menu, the tab and group titles, the quick access menus, two shortcuts and the title.
void TestMainWindow::commandPlaces()
{
    TFormMain &main = makeMain();
    // Separators become "-", so a list comparison checks both the order and the grouping of the
    // actions.
    auto texts = [](const QList<QAction *> &actions) {
        QStringList list;
        for (QAction *a : actions)
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    };
    QCOMPARE(texts(main.ribbon()->applicationMenu()->actions()).mid(0, 7),
             QStringList({"Σύνδεση", "-", "Παράμετροι εφαρμογής", "-", "Super User", "-", "Tέλος"}));
    QCOMPARE(main.ribbon()->contextMenuPolicy(), Qt::ActionsContextMenu);
    // Right-clicking the ribbon offers just the Super User action.
    QCOMPARE(texts(main.ribbon()->actions()), QStringList{"Super User"});

    QStringList ribbon;
    // Each tab flattens to "title: group, group", so one comparison checks tab order and group
    // titles. The first group of the first tab has an empty title.
    for (int tab = 0; tab < main.ribbon()->tabCount(); ++tab) {
        QStringList groups;
        for (RibbonGroup *group : main.ribbon()->groups(tab))
            groups << group->title();
        ribbon << main.ribbon()->tabTitle(tab) + QStringLiteral(": ") + groups.join(QStringLiteral(", "));
    }
    QCOMPARE(ribbon, QStringList({"Εφαρμογή: , Εμφάνιση, Υποστήριξη",
                                  "Αρχεία: Βασικά αρχεία, Βοηθητικά αρχεία, Παράθυρα",
                                  "Διαχείριση: Έργο, Πολλαπλά έργα, Εκτυπώσεις, *"}));

    QStringList quick;
    // Only quick access buttons that carry a menu are counted. Buttons whose object name starts
    // with qt_ are skipped.
    for (QToolButton *button : main.ribbon()->quickAccessBar()->findChildren<QToolButton *>()) {
        if (button->menu() && !button->objectName().startsWith(QLatin1String("qt_")))
            quick << button->text() + QStringLiteral(": ") + texts(button->menu()->actions()).join(QLatin1Char('|'));
    }
    QCOMPARE(quick, QStringList({"Αρχείο: Σύνδεση|Παράμετροι εφαρμογής|-|Tέλος",
                                 "New SubItem: Διαχείριση Εργου|Πληρωμές έργου απο πελάτη|Τιμολόγια Υλικών|Γενικά Εξοδα έργων|Απασχόληση προσωπικού",
                                 "New SubItem: Προσωπικό|Πελάτες|Προμηθευτές|Υλικά|Έργα|Καθορισμός πινάκων|Ομάδες",
                                 "Admin: Σχετικά|Οδηγίες εφαρμογής|Super User|Κάθετη Τακτοποίηση|Οριζόντια Τακτοποίηση|Επιλογή"}));
    QCOMPARE(main.action(QStringLiteral("ActionConnect"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    QCOMPARE(main.action(QStringLiteral("Telos"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    QCOMPARE(main.windowTitle(), QStringLiteral("Domora Διαχείριση έργων"));
}

void TestMainWindow::openCommandsNeedTheirWindowClass()
{
    TFormMain &main = makeMain();
    // There are sixteen open commands, and each must be enabled exactly when its window class is
    // registered. After init, customers is on and materials is off.
    QCOMPARE(TFormMain::openCommands().size(), 16);
    for (const TFormMain::OpenCommand &command : TFormMain::openCommands()) {
        const bool known = DocumentWindowClasses::contains(command.className);
        QVERIFY2(main.action(command.name)->isEnabled() == known, qPrintable(command.name));
    }
    QVERIFY(main.action(QStringLiteral("ActionCustomers"))->isEnabled());
    QVERIFY(!main.action(QStringLiteral("ActionMaterials"))->isEnabled());

    // Connecting enables every command, but still not one without its window.
    main.H1_StartClick();
    // Even after connecting, materials stays off, and triggering it opens no window.
    QVERIFY(!main.action(QStringLiteral("ActionMaterials"))->isEnabled());
    main.action(QStringLiteral("ActionMaterials"))->trigger();
    QCOMPARE(main.registry().count(), 0);

    // Registering the class and then calling refreshOpenCommands is what enables the command here.
    addTestClass(QStringLiteral("TFormMaterials"), QStringLiteral("Αρχείο Υλικών"));
    main.refreshOpenCommands();
    QVERIFY(main.action(QStringLiteral("ActionMaterials"))->isEnabled());
}

// Opening a command twice keeps one window and brings the same one back. Closing it empties the
// registry, and a later trigger opens a new window with the class caption.
void TestMainWindow::openCommandOpensOneWindow()
{
    TFormMain &main = makeMain();
    main.show();
    QAction *customers = main.action(QStringLiteral("ActionCustomers"));
    customers->trigger();
    QCOMPARE(main.documentArea()->subWindowList().size(), 1);
    QWidget *first = main.registry().windows().at(0).window;
    // A newly opened document window starts maximized.
    QVERIFY(main.documentArea()->activeSubWindow()->isMaximized());

    customers->trigger();
    QCOMPARE(main.documentArea()->subWindowList().size(), 1);
    QCOMPARE(main.registry().windows().at(0).window, first);

    main.documentArea()->activeSubWindow()->close();
    // QTRY_COMPARE lets the event loop run until the count drops, because the close may complete
    // after close() returns.
    QTRY_COMPARE(main.registry().count(), 0);
    QVERIFY(main.registry().commandNames().isEmpty());

    customers->trigger();
    QCOMPARE(main.registry().count(), 1);
    QCOMPARE(main.registry().windows().at(0).caption, QStringLiteral("Αρχείο πελατών"));
}

// Closing the middle of three windows removes only its own entry. The windows and their command
// names stay in step, so projects moves from index 2 to 1.
void TestMainWindow::registryStaysInStepWhenMiddleWindowCloses()
{
    TFormMain &main = makeMain();
    main.show();
    for (const char *name : {"ActionCustomers", "ActionSuppliers", "ActionProjects"})
        main.action(QLatin1String(name))->trigger();
    QCOMPARE(main.registry().count(), 3);
    QWidget *projects = main.registry().windows().at(2).window;

    // The registry holds the document widget, whose parent is the MDI sub-window, and closing that
    // sub-window is what ends the window.
    qobject_cast<QMdiSubWindow *>(main.registry().windows().at(1).window->parentWidget())->close();
    QTRY_COMPARE(main.registry().count(), 2);
    QCOMPARE(main.registry().commandNames(), QStringList({QStringLiteral("ActionCustomers"), QStringLiteral("ActionProjects")}));
    QCOMPARE(main.registry().windows().at(1).window, projects);

    main.action(QStringLiteral("ActionCustomers"))->trigger(); // brings the first forward
    // Triggering the command of an open window activates it, so projects ends as the active window
    // and the count stays 2.
    main.action(QStringLiteral("ActionProjects"))->trigger();
    QCOMPARE(main.registry().count(), 2);
    QCOMPARE(main.documentArea()->activeSubWindow()->widget(), projects);
}

// ActionBack, on F6, closes the active window, which here is the last one opened, leaving
// customers.
void TestMainWindow::closeActiveWindow()
{
    TFormMain &main = makeMain();
    main.show();
    main.action(QStringLiteral("ActionBack"))->trigger(); // nothing open: nothing happens
    QCOMPARE(main.action(QStringLiteral("ActionBack"))->shortcut(), QKeySequence(Qt::Key_F6));

    main.action(QStringLiteral("ActionCustomers"))->trigger();
    main.action(QStringLiteral("ActionSuppliers"))->trigger();
    main.action(QStringLiteral("ActionBack"))->trigger();
    QTRY_COMPARE(main.registry().count(), 1);
    QCOMPARE(main.registry().commandNames(), QStringList{QStringLiteral("ActionCustomers")});
}

// Only the customers window has pending changes, so close-all asks one question. The scripted Yes
// makes its FormClose count one save, and all the windows then close.
void TestMainWindow::closeAllAsksEachWindow()
{
    TFormMain &main = makeMain();
    main.show();
    main.action(QStringLiteral("ActionCustomers"))->trigger();
    main.action(QStringLiteral("ActionSuppliers"))->trigger();
    auto *customers = static_cast<TestWindow *>(main.registry().windows().at(0).window);
    customers->pending = true;
    m_prompter->answers = {QMessageBox::Yes};

    main.action(QStringLiteral("ActionCloseAllWindows"))->trigger();
    QCOMPARE(m_prompter->messages.size(), 1);
    QCOMPARE(m_prompter->messages.first().caption, QStringLiteral("Επιβεβαίωση"));
    // The question names the table passed to askSavePendingChanges, as the prompter records it.
    QCOMPARE(m_prompter->messages.first().text,
             QStringLiteral(" Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα DClients"));
    QCOMPARE(customers->saved, 1);
    QTRY_COMPARE(main.registry().count(), 0);
    QVERIFY(main.documentArea()->subWindowList().isEmpty());
}

// The window list is built when its menu is about to show, so the test emits aboutToShow itself.
// Only the active window, the last one opened, is checked, and choosing an entry activates its
// window.
void TestMainWindow::windowListMarksActiveWindow()
{
    TFormMain &main = makeMain();
    main.show();
    main.action(QStringLiteral("ActionCustomers"))->trigger();
    main.action(QStringLiteral("ActionSuppliers"))->trigger();
    Q_EMIT main.windowListMenu()->aboutToShow();
    const QList<QAction *> items = main.windowListMenu()->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0)->text(), QStringLiteral("Αρχείο πελατών"));
    QVERIFY(!items.at(0)->isChecked());
    QVERIFY(items.at(1)->isChecked());

    items.at(0)->trigger();
    QCOMPARE(main.documentArea()->activeSubWindow()->widget(), main.registry().windows().at(0).window);
}

// After tiling, each sub-window spans the viewport's width and starts lower than the one before
// it, in creation order, so the windows form full-width rows.
void TestMainWindow::tileMakesFullWidthRows()
{
    TFormMain &main = makeMain();
    main.show();
    for (const char *name : {"ActionCustomers", "ActionSuppliers", "ActionProjects"})
        main.action(QLatin1String(name))->trigger();
    main.action(QStringLiteral("ActionTile"))->trigger();
    const int width = main.documentArea()->viewport()->width();
    int previousTop = -1;
    for (QMdiSubWindow *sub : main.documentArea()->subWindowList(QMdiArea::CreationOrder)) {
        QCOMPARE(sub->width(), width);
        QVERIFY(sub->y() > previousTop);
        previousTop = sub->y();
    }
}

// A missing SaveParamsOnExit_Checked key counts as true, so only an explicit FALSE stops the
// window state from being written.
void TestMainWindow::exitWritesWindowStateOnlyWhenSet_data()
{
    QTest::addColumn<QByteArray>("saveOnExit");
    QTest::addColumn<bool>("written");
    QTest::newRow("missing means true") << QByteArray() << true;
    QTest::newRow("TRUE") << QByteArray("SaveParamsOnExit_Checked=TRUE\n") << true;
    QTest::newRow("FALSE") << QByteArray("SaveParamsOnExit_Checked=FALSE\n") << false;
}

// The geometry, the Black scheme and the skins toggle are what exit must write.
// LoadStyle_Checked=False from the file must come back unchanged.
void TestMainWindow::exitWritesWindowStateOnlyWhenSet()
{
    QFETCH(QByteArray, saveOnExit);
    QFETCH(bool, written);
    writeSettings(settingsPath(), "[OnStart]\nLoadStyle_Checked=False\n" + saveOnExit);
    TFormMain &main = makeMain();
    main.show();
    main.setGeometry(50, 60, 700, 500);
    main.action(QStringLiteral("BlackStyle"))->trigger();
    main.action(QStringLiteral("dxBarSetSkins"))->trigger();
    main.action(QStringLiteral("ActionCustomers"))->trigger();
    // Marking pending shows that exit does not ask about unsaved changes, because the prompter
    // stays empty.
    static_cast<TestWindow *>(main.registry().windows().at(0).window)->pending = true;

    main.close();
    // Open windows are dropped without their questions.
    m_main.reset();
    QVERIFY(m_prompter->messages.isEmpty());

    const ProfileFile file(settingsPath());
    // Width stands for the whole FormState section. When nothing is written, ColorStyle is absent
    // from OnStart too.
    QCOMPARE(file.hasKey(QStringLiteral("FormState"), QStringLiteral("Width")), written);
    if (written) {
        QCOMPARE(file.readString(QStringLiteral("FormState"), QStringLiteral("Top")), QStringLiteral("60"));
        QCOMPARE(file.readString(QStringLiteral("FormState"), QStringLiteral("Left")), QStringLiteral("50"));
        QCOMPARE(file.readString(QStringLiteral("FormState"), QStringLiteral("Height")), QStringLiteral("500"));
        QCOMPARE(file.readString(QStringLiteral("FormState"), QStringLiteral("Width")), QStringLiteral("700"));
        QCOMPARE(file.readString(QStringLiteral("OnStart"), QStringLiteral("ColorStyle")), QStringLiteral("Black"));
        QCOMPARE(file.readString(QStringLiteral("OnStart"), QStringLiteral("SetSkins_Checked")), QStringLiteral("True"));
        QCOMPARE(file.readString(QStringLiteral("OnStart"), QStringLiteral("LoadStyle_Checked")), QStringLiteral("False"));
    } else {
        QVERIFY(!file.hasKey(QStringLiteral("OnStart"), QStringLiteral("ColorStyle")));
    }
}

// LoadStyle_Checked decides whether the saved look and geometry are applied when the window is
// shown.
void TestMainWindow::loadStyleAppliesSavedLook_data()
{
    QTest::addColumn<QByteArray>("loadStyle");
    QTest::addColumn<bool>("applied");
    QTest::newRow("True") << QByteArray("True") << true;
    QTest::newRow("False, as after a first run") << QByteArray("False") << false;
}

void TestMainWindow::loadStyleAppliesSavedLook()
{
    QFETCH(QByteArray, loadStyle);
    QFETCH(bool, applied);
    writeSettings(settingsPath(), "[FormState]\nTop=40\nLeft=30\nHeight=450\nWidth=700\n"
                                  "[OnStart]\nLoadStyle_Checked=" + loadStyle + "\nColorStyle=Black\nSetSkins_Checked=True\n");
    TFormMain &main = makeMain();
    // Before show, the scheme is Blue whatever the file says.
    QCOMPARE(main.shownColorScheme(), QStringLiteral("Blue")); // until shown
    const QRect designed = main.geometry();
    main.show();
    QCOMPARE(main.shownColorScheme(), applied ? QStringLiteral("Black") : QStringLiteral("Blue"));
    QCOMPARE(main.skinsShown(), applied);
    // Left=30, Top=40, Width=700 and Height=450 give QRect(30, 40, 700, 450). When the look is not
    // applied, only the designed size is kept and the system chooses the position.
    if (applied)
        QCOMPARE(main.geometry(), QRect(30, 40, 700, 450));
    else
        QCOMPARE(main.size(), designed.size()); // the system places it
    // The buttons do not follow the file: "Blue" pressed, skins released.
    QVERIFY(main.action(QStringLiteral("BlueStyle"))->isChecked());
    QVERIFY(!main.action(QStringLiteral("dxBarSetSkins"))->isChecked());
    QCOMPARE(main.ribbon()->currentTabTitle(), QStringLiteral("Εφαρμογή"));
}

// Each scheme paints the ribbon differently. One pixel near the right edge at mid-height is
// sampled per scheme, and three distinct colours are required. Silver, the last chosen, is the one
// kept in the settings.
void TestMainWindow::colourSchemesLookDifferent()
{
    TFormMain &main = makeMain();
    main.show();
    QSet<QRgb> ribbonColours;
    for (const char *name : {"BlueStyle", "BlackStyle", "SilverStyle"}) {
        main.action(QLatin1String(name))->trigger();
        QVERIFY(main.action(QLatin1String(name))->isChecked());
        const QImage image = main.ribbon()->grab().toImage();
        ribbonColours.insert(image.pixel(image.width() - 3, image.height() / 2));
    }
    QCOMPARE(ribbonColours.size(), 3);
    QCOMPARE(main.context().settings.ColorStyle, QStringLiteral("Silver"));

    // Toggling skins changes the application palette's window colour, and toggling again restores
    // exactly the earlier colour.
    const QColor before = QApplication::palette().color(QPalette::Window);
    main.action(QStringLiteral("dxBarSetSkins"))->trigger();
    QVERIFY(main.context().settings.SetSkins_Checked);
    QVERIFY(QApplication::palette().color(QPalette::Window) != before);
    main.action(QStringLiteral("dxBarSetSkins"))->trigger();
    QVERIFY(!main.context().settings.SetSkins_Checked);
    QCOMPARE(QApplication::palette().color(QPalette::Window), before);
}

// An empty DataSource_Text makes connect use the default database under Data in the folder, shown
// after "DB :". IsSuperUser_Checked=1 makes the mode letter S before connecting.
void TestMainWindow::connectCommandFillsStatusBar()
{
    writeSettings(settingsPath(), "[OLEDB]\nDataSource_Text=\n[Etc]\nIsSuperUser_Checked=1\n");
    bool installed = false;
    // The flag records that connecting runs the installer registered under "test", which cleanup
    // removes.
    InterfaceTexts::registerInstaller(QStringLiteral("test"), [&] { installed = true; });
    TFormMain &main = makeMain();
    main.show();
    QCOMPARE(main.statusText(TFormMain::StatusPanel::UserMode), QStringLiteral("S"));

    main.action(QStringLiteral("ActionConnect"))->trigger();
    QVERIFY(installed);
    // After connecting, Connect is off, the settings command is on and the Management tab is
    // current. The Company panel shows only its label until setCurrentCompany supplies a name.
    QVERIFY(!main.action(QStringLiteral("ActionConnect"))->isEnabled());
    QVERIFY(main.action(QStringLiteral("SetParams"))->isEnabled());
    QCOMPARE(main.statusText(TFormMain::StatusPanel::Database),
             QStringLiteral("DB :") + m_dir->path() + QStringLiteral("/Data/DomoraData.mdb"));
    QCOMPARE(main.statusText(TFormMain::StatusPanel::Date),
             QStringLiteral("Hμ.: ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    QVERIFY(main.statusText(TFormMain::StatusPanel::Date).startsWith(QLatin1Char('H'))); // Latin H
    QCOMPARE(main.statusText(TFormMain::StatusPanel::Company), QStringLiteral("Eταιρία : "));
    QVERIFY(main.isStatusPanelVisible(TFormMain::StatusPanel::UserMode));
    QCOMPARE(main.ribbon()->currentTabTitle(), QStringLiteral("Διαχείριση"));

    main.setCurrentCompany(3, QStringLiteral("Κατασκευές Α.Ε."));
    QCOMPARE(main.statusText(TFormMain::StatusPanel::Company), QStringLiteral("Eταιρία : Κατασκευές Α.Ε."));
}

// When the installer throws, connect shows the exception's text as one warning. Connect still
// turns off, and the settings and open commands stay enabled.
void TestMainWindow::connectCommandErrorIsShownAndCommandsStayEnabled()
{
    InterfaceTexts::registerInstaller(QStringLiteral("test"), [] { throw std::runtime_error("Η βάση δεν βρέθηκε"); });
    TFormMain &main = makeMain();
    main.H1_StartClick();
    QCOMPARE(m_prompter->messages.size(), 1);
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Warning);
    QCOMPARE(m_prompter->messages.first().text, QStringLiteral("Η βάση δεν βρέθηκε"));
    QVERIFY(!main.action(QStringLiteral("ActionConnect"))->isEnabled());
    QVERIFY(main.action(QStringLiteral("SetParams"))->isEnabled());
    QVERIFY(main.action(QStringLiteral("ActionCustomers"))->isEnabled());
}

// AutoConnect_Checked=TRUE connects after show, not at construction. Connect is still on before
// show, and QTRY waits for it to turn off.
void TestMainWindow::autoConnectRunsOnShow()
{
    writeSettings(settingsPath(), "[OLEDB]\nAutoConnect_Checked=TRUE\n");
    TFormMain &main = makeMain();
    QVERIFY(main.action(QStringLiteral("ActionConnect"))->isEnabled());
    main.show();
    QTRY_VERIFY(!main.action(QStringLiteral("ActionConnect"))->isEnabled());
}

// A known id gives that company, while 0 or a negative id gives the first row. An unknown id
// leaves the description empty, so the panel shows just its label.
void TestMainWindow::connectReadsCompanyFromDatabase_data()
{
    QTest::addColumn<int>("companyId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the current company") << 2 << QStringLiteral("Ανακαινίσεις Β.Ε.");
    QTest::newRow("0 means the first row") << 0 << QStringLiteral("Η εταιρεία μου");
    QTest::newRow("negative means the first row") << -3 << QStringLiteral("Η εταιρεία μου");
    QTest::newRow("no such company: nothing after the label") << 99 << QString();
}

// Builds a real database from the schema script and adds company 2, so connect reads the
// description from TAB_COMPANY. The engine lives in its own block, so it is gone before the
// program connects.
void TestMainWindow::connectReadsCompanyFromDatabase()
{
    QFETCH(int, companyId);
    QFETCH(QString, expected);
    const QString database = m_dir->filePath(QStringLiteral("Data/DomoraData.mdb"));
    QDir().mkpath(m_dir->filePath(QStringLiteral("Data")));
    SchemaScript::createDatabase(database);
    {
        SqliteEngine engine;
        ConnectionValues values;
        values.dataSource = database;
        engine.open(values);
        engine.execute(QStringLiteral("INSERT INTO TAB_COMPANY (ID, DESCRIPTION) VALUES (2, 'Ανακαινίσεις Β.Ε.')"));
    }
    writeSettings(settingsPath(), "[OLEDB]\nTimeOut_Text=45\nKeepConnectionOpen_Checked=True\n[Etc]\nCompanyID="
                                      + QByteArray::number(companyId) + "\n");
    // The data module reads TimeOut_Text and KeepConnectionOpen_Checked from the settings when it
    // is built, as the two checks that follow confirm.
    TFormMain &main = makeMain();
    TXDM dataModule(main.context().SettingsPath, main.context().DefaultDataSource);
    main.setDataModule(&dataModule);
    QCOMPARE(dataModule.timeoutSeconds(), 45);
    QVERIFY(dataModule.keepConnectionOpen());

    main.action(QStringLiteral("ActionConnect"))->trigger();
    // Any message fails the test and prints the joined texts, so a connect error shows in the
    // output.
    QVERIFY2(m_prompter->messages.isEmpty(), qPrintable(m_prompter->texts().join(QLatin1Char('\n'))));
    QCOMPARE(main.context().CompanyDescription, expected);
    QCOMPARE(main.statusText(TFormMain::StatusPanel::Company), QStringLiteral("Eταιρία : ") + expected);
    QVERIFY(dataModule.connectionString().endsWith(QStringLiteral("Data Source=") + database));

    // About's first line is the program title, a dash and the company description.
    main.action(QStringLiteral("About"))->trigger();
    QCOMPARE(m_prompter->messages.size(), 1);
    QVERIFY(m_prompter->messages.first().text.startsWith(QStringLiteral("Domora Διαχείριση έργων - ") + expected + QLatin1Char('\n')));
    // The data module is local to this test, so it is detached from the main window before it goes
    // out of scope.
    main.setDataModule(nullptr);
}

// With no database file, connect gives one non-empty warning and leaves the Company panel blank.
// The commands still change as after a connect, and no override cursor is left behind.
void TestMainWindow::connectToMissingDatabaseWarns()
{
    TFormMain &main = makeMain();
    TXDM dataModule(main.context().SettingsPath, main.context().DefaultDataSource);
    main.setDataModule(&dataModule);
    main.H1_StartClick();
    QCOMPARE(m_prompter->messages.size(), 1);
    QCOMPARE(m_prompter->messages.first().icon, Prompter::Icon::Warning);
    QVERIFY(!m_prompter->messages.first().text.isEmpty());
    QCOMPARE(main.statusText(TFormMain::StatusPanel::Company), QStringLiteral("Eταιρία : "));
    QVERIFY(!main.action(QStringLiteral("ActionConnect"))->isEnabled());
    QVERIFY(main.action(QStringLiteral("SetParams"))->isEnabled());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    main.setDataModule(nullptr);
}

void TestMainWindow::notificationPlacement_data()
{
    QTest::addColumn<QList<int>>("placements");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("expectedPlacement");
    QTest::addColumn<int>("expectedDuration");
    // Per the row names, 1 is centred, 2 is bottom-right and 3 is top-right. Bottom-right forces
    // 800 ms whatever duration is given. An unknown placement falls back to centred at start and
    // otherwise keeps the previous one, so {2, 9} ends bottom-right at 800 ms.
    QTest::newRow("centred") << QList<int>{1} << 1500 << 1 << 1500;
    QTest::newRow("bottom-right is always 800 ms") << QList<int>{2} << 5000 << 2 << 800;
    QTest::newRow("bottom-right, short") << QList<int>{2} << 10 << 2 << 800;
    QTest::newRow("top-right") << QList<int>{3} << 2000 << 3 << 2000;
    QTest::newRow("unknown at start: centred") << QList<int>{0} << 1200 << 1 << 1200;
    QTest::newRow("unknown keeps bottom-right") << QList<int>{2, 9} << 3000 << 2 << 800;
    QTest::newRow("unknown keeps top-right") << QList<int>{3, -1} << 3000 << 3 << 3000;
}

void TestMainWindow::notificationPlacement()
{
    QFETCH(QList<int>, placements);
    QFETCH(int, duration);
    QFETCH(int, expectedPlacement);
    QFETCH(int, expectedDuration);
    TFormMain &main = makeMain();
    main.show();
    // The placements are shown in turn, and only the state after the last call is checked.
    for (int placement : placements)
        main.ShowNotification(QStringLiteral("Αποθήκευση"), QStringLiteral("Οι αλλαγές καταχωρήθηκαν"), duration, placement);
    NotificationPopup *popup = main.notificationPopup();
    QCOMPARE(int(popup->placement()), expectedPlacement);
    QCOMPARE(popup->duration(), expectedDuration);
    QCOMPARE(popup->header(), QStringLiteral("Αποθήκευση"));
    QVERIFY(popup->isVisible());
    // Bottom-right is checked by position: the popup's right and bottom edges lie past the centre
    // of the available screen area.
    if (expectedPlacement == NotificationPopup::BottomRight) {
        const QRect screen = main.screen()->availableGeometry();
        QVERIFY(popup->geometry().right() > screen.center().x());
        QVERIFY(popup->geometry().bottom() > screen.center().y());
    }
}

// A challenge c appears in the input box as c times Multiplier. Typing c itself grants the mode,
// while typing the shown number is refused and a new challenge follows. With challenge 5, the box
// shows 5*m and the input "5" grants.
void TestMainWindow::superUser_data()
{
    QTest::addColumn<bool>("startSuper");
    QTest::addColumn<QList<int>>("challenges");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QStringList>("inputs");          // "!" cancels the box
    QTest::addColumn<QStringList>("expectedTitles");
    QTest::addColumn<QStringList>("expectedInitials");
    QTest::addColumn<QStringList>("expectedTexts");
    QTest::addColumn<QString>("expectedLetter");

    const QString title = QStringLiteral("Super User Password ");
    const QString granted = QStringLiteral("Ενεργοποιήθηκε ο Super User... ");
    const QString wrong = QStringLiteral("Δεν συμφωνεί ο κωδικός που δώσατε.");
    const QString stopped = QStringLiteral("Η διαδικασία ενεργοποίησης Super User διακόπηκε. - Παραμένετε ως χειριστής. ");
    // Shown first to someone who is already a super user. Ok leads to the password box, whose
    // title then carries the challenge; Cancel ends the command and keeps the mode.
    const QString already = QStringLiteral("Eχετε ήδη δικαιώματα Super User - Δεν χρειάζεται να εκτελέσετε την διαδικασία.\r\n\r\n")
        + QString(27, QLatin1Char(' ')) + QStringLiteral("Θέλετε να γίνετε απλός χειριστής ? ");
    const int m = SuperUserCommand::Multiplier;

    QTest::newRow("the challenge number itself grants")
        << false << QList<int>{5} << QList<QMessageBox::StandardButton>{} << QStringList{"5"}
        << QStringList{title} << QStringList{QString::number(5 * m)} << QStringList{granted} << "S";
    QTest::newRow("the code shown is wrong, a new challenge follows")
        << false << QList<int>{5, 9} << QList<QMessageBox::StandardButton>{} << QStringList{QString::number(5 * m), "9"}
        << QStringList{title, title} << QStringList{QString::number(5 * m), QString::number(9 * m)}
        << QStringList{wrong, granted} << "S";
    QTest::newRow("cancel stays a user")
        << false << QList<int>{5} << QList<QMessageBox::StandardButton>{} << QStringList{"!"}
        << QStringList{title} << QStringList{QString::number(5 * m)} << QStringList{stopped} << "U";
    // An input that is not an integer gets an error text quoting it, and the command ends with the
    // user mode.
    QTest::newRow("not a number ends as a user")
        << false << QList<int>{5} << QList<QMessageBox::StandardButton>{} << QStringList{"πέντε"}
        << QStringList{title} << QStringList{QString::number(5 * m)}
        << QStringList{QStringLiteral("Το «πέντε» δεν είναι έγκυρος ακέραιος αριθμός.")} << "U";
    QTest::newRow("super user steps down: OK then cancel")
        << true << QList<int>{12} << QList<QMessageBox::StandardButton>{QMessageBox::Ok} << QStringList{"!"}
        << QStringList{title + "12"} << QStringList{QString::number(12 * m)} << QStringList{already, stopped} << "U";
    QTest::newRow("super user keeps the mode on cancel")
        << true << QList<int>{12} << QList<QMessageBox::StandardButton>{QMessageBox::Cancel} << QStringList{}
        << QStringList{} << QStringList{} << QStringList{already} << "S";
}

void TestMainWindow::superUser()
{
    QFETCH(bool, startSuper);
    QFETCH(QList<int>, challenges);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, expectedTitles);
    QFETCH(QStringList, expectedInitials);
    QFETCH(QStringList, expectedTexts);
    QFETCH(QString, expectedLetter);

    TFormMain &main = makeMain();
    main.mutableContext().IsSuperUser = startSuper;
    // mutable lets the captured copy shrink on each call, so the challenges are handed out in list
    // order.
    main.setChallengeSource([challenges]() mutable { return challenges.takeFirst(); });
    m_prompter->answers = answers;
    for (const QString &input : inputs)
        m_prompter->inputAnswers << (input == QLatin1String("!") ? std::nullopt : std::optional<QString>(input));

    main.action(QStringLiteral("ActionSuperUser"))->trigger();

    QStringList titles, initials;
    for (const auto &input : m_prompter->inputs) {
        titles << input.title;
        initials << input.initial;
        // Every input box, whatever its title, carries the same prompt text.
        QCOMPARE(input.prompt, QStringLiteral(" \r\nΕισάγετε τον κωδικό ενεργοποίησης \r\nΓια να έχετε δικαιώματα Super User \r\n"));
    }
    QCOMPARE(titles, expectedTitles);
    QCOMPARE(initials, expectedInitials);
    QCOMPARE(m_prompter->texts(), expectedTexts);
    QCOMPARE(main.statusText(TFormMain::StatusPanel::UserMode), expectedLetter);
    QCOMPARE(main.isSuperUser(), expectedLetter == QLatin1String("S"));
    // The command never writes the file.
    QVERIFY(!ProfileFile(settingsPath()).hasKey(QStringLiteral("Etc"), QStringLiteral("IsSuperUser_Checked")));
}

// The runner takes the place of the modal run. Showing the dialog loads the fields from the file,
// then IsSuperUser is ticked and save-and-exit is pressed. The command then closes every window,
// takes up the new settings and connects.
void TestMainWindow::settingsCommandReloadsAndConnects()
{
    TFormMain &main = makeMain();
    main.show();
    main.action(QStringLiteral("ActionCustomers"))->trigger();
    QCOMPARE(main.statusText(TFormMain::StatusPanel::UserMode), QStringLiteral("U"));
    main.setDialogRunner([](QDialog &dialog) {
        dialog.show(); // loads the file into the fields
        dialog.findChild<QCheckBox *>(QStringLiteral("IsSuperUser"))->setChecked(true);
        static_cast<TFormApplicationSettings &>(dialog).BitBtnSaveAndExitClick();
        return dialog.result();
    });
    main.action(QStringLiteral("SetParams"))->trigger();

    QTRY_COMPARE(main.registry().count(), 0);
    QVERIFY(main.isSuperUser());
    QCOMPARE(main.statusText(TFormMain::StatusPanel::UserMode), QStringLiteral("S"));
    QVERIFY(!main.action(QStringLiteral("ActionConnect"))->isEnabled()); // the connect command ran
    // The dialog wrote its own proposals, so the program now uses them.
    QCOMPARE(main.context().settings.Default_ForosValue_Value, 2.8);
    QVERIFY(main.context().settings.AutoConnect_Checked);
}

// Save-only writes IsSuperUser_Checked to the file, but the rejected dialog leaves the program as
// it was. The customers window stays open, the user mode stays, and Connect is still enabled.
void TestMainWindow::settingsCommandCancelledChangesNothing()
{
    TFormMain &main = makeMain();
    main.show();
    main.action(QStringLiteral("ActionCustomers"))->trigger();
    main.setDialogRunner([](QDialog &dialog) {
        dialog.show();
        dialog.findChild<QCheckBox *>(QStringLiteral("IsSuperUser"))->setChecked(true);
        static_cast<TFormApplicationSettings &>(dialog).BitBtnSaveOnlyClick();
        dialog.reject();
        return dialog.result();
    });
    main.action(QStringLiteral("SetParams"))->trigger();
    QCOMPARE(main.registry().count(), 1);
    QVERIFY(!main.isSuperUser()); // saved to the file, not taken up by the program
    QVERIFY(ProfileFile(settingsPath()).readBool(QStringLiteral("Etc"), QStringLiteral("IsSuperUser_Checked"), false));
    QVERIFY(main.action(QStringLiteral("ActionConnect"))->isEnabled());
}

// QTEST_MAIN creates the application object that the widgets need and runs each private slot as a
// test, calling init and cleanup around every one.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
