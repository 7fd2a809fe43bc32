// The document window base: registration, the "Actions" toolbar, freeing on
// close, creation errors, and the interface texts registry.

#include "app/frmmain.h"
#include "framework/documentwindowclasses.h"
#include "framework/interfacetexts.h"
#include "framework/uformdefaultchild.h"
#include "platform/dataset/datasetroles.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/maingridpopup.h"
#include "platform/pivot/pivotgrid.h"
#include "platform/pivot/pivotpopupmenu.h"
#include "platform/widgets/scriptedprompter.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {
// FormCreate throws a std::runtime_error; the test expects its text to reach the prompter as a
// single message while the window stays registered.
class FailingWindow : public TFormDefaultChild {
public:
    explicit FailingWindow(DocumentHost &host) : TFormDefaultChild(host, QStringLiteral("Αρχείο πελατών")) {}

protected:
    void FormCreate() override { throw std::runtime_error("Ο πίνακας dataCLIENTS δεν βρέθηκε"); }
};

class KeepOpenWindow : public TFormDefaultChild {
public:
    explicit KeepOpenWindow(DocumentHost &host) : TFormDefaultChild(host, QStringLiteral("Πίνακες")) {}
    // Starts true, so the first close request is ignored; set false to let the base FormClose run.
    bool refuse = true;

protected:
    void FormClose(QCloseEvent *event) override
    {
        // Ignoring the QCloseEvent is what keeps the window and its registry entry alive.
        if (refuse)
            event->ignore();
        else
            TFormDefaultChild::FormClose(event);
    }
};
// A window with one grid and one pivot table over the same small list.
class GridAndPivotWindow : public TFormDefaultChild {
public:
    explicit GridAndPivotWindow(DocumentHost &host) : TFormDefaultChild(host, QStringLiteral("Ανάλυση"))
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Πελάτης"), QStringLiteral("Ποσό")});
        // The header FieldName roles and each cell's RawValue hold the field names and typed
        // values beside the display text.
        model.setHeaderData(0, Qt::Horizontal, QStringLiteral("clientNAME"), DatasetRole::FieldName);
        model.setHeaderData(1, Qt::Horizontal, QStringLiteral("payVALUE"), DatasetRole::FieldName);
        const QList<QPair<QString, double>> rows = {{QStringLiteral("Άλφα"), 100.0}, {QStringLiteral("Βήτα"), 50.5}};
        for (const auto &[name, value] : rows) {
            auto *n = new QStandardItem(name);
            n->setData(name, DatasetRole::RawValue);
            auto *v = new QStandardItem(QString::number(value));
            v->setData(value, DatasetRole::RawValue);
            model.appendRow({n, v});
        }
        grid = new DataGrid(this);
        // The level name "ProjectPays" is what the saved layout file S_ProjectPays.ini is named
        // after in menusActOnMainGridAndPivot.
        grid->addLevel(QStringLiteral("ProjectPays"), QStringLiteral("Πληρωμές"), &model);
        pivot = new PivotGrid(this);
        // The name "PivotPays" gives the pivot layout file P_PivotPays.ini.
        pivot->setName(QStringLiteral("PivotPays"));
        pivot->setModel(&model);
        contentLayout()->addWidget(grid);
        contentLayout()->addWidget(pivot);
        // These attachments are what mainGridPopup() and pivotPopupMenu() later return for the
        // test to drive.
        attachGridPopup(grid);
        attachPivotPopup(pivot);
    }
    // The base versions return nullptr, as registersAndHasActionsBar checks; these overrides make
    // the menus act on this grid and pivot.
    DataGrid *GetMainGrid() override { return grid; }
    PivotGrid *GetMainPivot() override { return pivot; }

    QStandardItemModel model;
    DataGrid *grid = nullptr;
    PivotGrid *pivot = nullptr;
};
} // namespace

class TestDefaultChild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    void init();
    void cleanup();

    void registersAndHasActionsBar();
    void freedOnCloseAndUnregistered();
    void closeHandlerCanKeepWindowOpen();
    void creationErrorIsShownAndWindowStays();
    void interfaceTextsRunInOrder();
    void menusActOnMainGridAndPivot();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<TFormMain> m_main;
};

// Each test gets a fresh temporary folder, with Set/Default made before TFormMain is built on that
// path.
void TestDefaultChild::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(m_dir->filePath(QStringLiteral("Set/Default")));
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_main = std::make_unique<TFormMain>(m_dir->path(), QStringLiteral("PC"), QStringLiteral("anna"));
    m_main->show();
}

void TestDefaultChild::cleanup()
{
    // The main window goes first, while the prompter and the temporary folder it may use still
    // exist; the folder is removed last.
    m_main.reset();
    m_prompter.reset();
    m_dir.reset();
    // Clearing the class registry keeps registrations such as FailingWindow from leaking into
    // later tests.
    for (const QString &name : DocumentWindowClasses::names())
        DocumentWindowClasses::remove(name);
}

void TestDefaultChild::registersAndHasActionsBar()
{
    // With no caption given, the registry lists the window as "Αρχείο ?".
    auto *window = new TFormDefaultChild(*m_main);
    QCOMPARE(m_main->registry().count(), 1);
    QCOMPARE(m_main->registry().windows().first().caption, QStringLiteral("Αρχείο ?"));
    QCOMPARE(m_main->registry().windows().first().window, window);
    QCOMPARE(window->subWindow()->mdiArea(), m_main->documentArea());
    QCOMPARE(window->PendingChangesQuestion, QStringLiteral(" Να καταχωρίσω τις αλλαγές που που εκκρεμούν στον πίνακα"));
    QCOMPARE(window->PendingChangesCaption, QStringLiteral("Επιβεβαίωση"));
    QVERIFY(window->GetMainGrid() == nullptr);
    QVERIFY(window->GetMainPivot() == nullptr);

    QToolBar *bar = window->actionsBar();
    QCOMPARE(bar->objectName(), QStringLiteral("Actions"));
    QVERIFY(!bar->isMovable());
    QStringList captions;
    for (QAction *action : bar->actions())
        captions << action->objectName() + QLatin1Char(':') + action->text();
    // The Actions bar holds exactly Post, Cancel and BtnInsertNew in that order, each listed as
    // objectName:text.
    QCOMPARE(captions, QStringList({QStringLiteral("Post:Αποθήκευση"), QStringLiteral("Cancel:Ακύρωση"),
                                    QStringLiteral("BtnInsertNew:Νέα εγγραφή")}));

    // createAndShow maximises the MDI frame and makes it the active subwindow.
    window->createAndShow();
    QVERIFY(window->subWindow()->isMaximized());
    QCOMPARE(m_main->documentArea()->activeSubWindow(), window->subWindow());
}

void TestDefaultChild::freedOnCloseAndUnregistered()
{
    QPointer<TFormDefaultChild> first = new TFormDefaultChild(*m_main, QStringLiteral("Α"));
    QPointer<TFormDefaultChild> second = new TFormDefaultChild(*m_main, QStringLiteral("Β"));
    first->createAndShow();
    second->createAndShow();
    QPointer<QMdiSubWindow> frame = first->subWindow();
    frame->close();
    // Deletion can happen later in the event loop, so QTRY_VERIFY polls until both the window and
    // its frame are gone; only the closed window leaves the registry.
    QTRY_VERIFY(first.isNull());
    QVERIFY(frame.isNull());
    QCOMPARE(m_main->registry().count(), 1);
    QCOMPARE(m_main->registry().windows().first().window, second.data());
}

void TestDefaultChild::closeHandlerCanKeepWindowOpen()
{
    auto *window = new KeepOpenWindow(*m_main);
    window->createAndShow();
    window->subWindow()->close();
    // Events are processed so that any deferred deletion would have run; the count of 1 then
    // proves the window stayed.
    QCoreApplication::processEvents();
    QCOMPARE(m_main->registry().count(), 1);
    window->refuse = false;
    QPointer<KeepOpenWindow> guard = window;
    m_main->closeActiveDocumentWindow();
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(m_main->registry().count(), 0);
}

void TestDefaultChild::creationErrorIsShownAndWindowStays()
{
    // Registering under "TFormCustomers" and refreshing the commands produces the
    // "ActionCustomers" command that the test triggers.
    registerDocumentWindowClass<FailingWindow>(QStringLiteral("TFormCustomers"));
    m_main->refreshOpenCommands();
    m_main->action(QStringLiteral("ActionCustomers"))->trigger();
    QCOMPARE(m_prompter->messages.size(), 1);
    QCOMPARE(m_prompter->messages.first().text, QStringLiteral("Ο πίνακας dataCLIENTS δεν βρέθηκε"));
    QCOMPARE(m_main->registry().count(), 1);
    QCOMPARE(m_main->registry().commandNames(), QStringList{QStringLiteral("ActionCustomers")});
    QVERIFY(m_main->documentArea()->activeSubWindow()->isVisible());
    // No override cursor is left behind even though FormCreate threw.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestDefaultChild::interfaceTextsRunInOrder()
{
    QStringList calls;
    InterfaceTexts::registerInstaller(QStringLiteral("grid"), [&] { calls << QStringLiteral("grid"); });
    InterfaceTexts::registerInstaller(QStringLiteral("pivot"), [&] { calls << QStringLiteral("pivot"); });
    // The second installer under "grid" replaces the first, so "grid" runs once, as "grid2", and
    // before "pivot".
    InterfaceTexts::registerInstaller(QStringLiteral("grid"), [&] { calls << QStringLiteral("grid2"); });
    InstallInterfaceTexts();
    QCOMPARE(calls, QStringList({QStringLiteral("grid2"), QStringLiteral("pivot")}));
    InterfaceTexts::unregisterInstaller(QStringLiteral("grid"));
    InterfaceTexts::unregisterInstaller(QStringLiteral("pivot"));
    calls.clear();
    // Once both keys are unregistered, InstallInterfaceTexts calls nothing.
    InstallInterfaceTexts();
    QVERIFY(calls.isEmpty());
}

void TestDefaultChild::menusActOnMainGridAndPivot()
{
    auto *window = new GridAndPivotWindow(*m_main);
    window->createAndShow();
    // UserSettingsFolder is joined with a leading "/" below, while DefaultSettingsFolder at the
    // copy is joined directly, so only the latter ends with a separator.
    const QString user = m_main->context().UserSettingsFolder;

    window->mainGridPopup()->saveLayout();
    QVERIFY(QFileInfo::exists(user + QStringLiteral("/S_ProjectPays.ini")));
    window->pivotPopupMenu()->Mnu_PivotSaveClick();
    QVERIFY(QFileInfo::exists(user + QStringLiteral("/P_PivotPays.ini")));

    // A layout shipped as default is what "Προεπιλεγμένη εμφάνιση" brings back,
    // and the user copy stays as it was.
    const QByteArray userCopy = [&] {
        QFile f(user + QStringLiteral("/S_ProjectPays.ini"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QVERIFY(QFile::copy(user + QStringLiteral("/S_ProjectPays.ini"),
                        m_main->context().DefaultSettingsFolder + QStringLiteral("S_ProjectPays.ini")));
    window->RestoreDefaultGridLayout(window->grid);
    QFile f(user + QStringLiteral("/S_ProjectPays.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), userCopy);
    // The window is closed here so that it goes through its close path before cleanup destroys the
    // main window.
    window->subWindow()->close();
}

QTEST_MAIN(TestDefaultChild)
#include "tst_defaultchild.moc"
