// Changes not yet saved in the shared datasets survive every way of dropping
// rows the program has: another window's refresh or re-query, ending the
// program, and reconnecting after the settings dialog. Each asks first, and
// "Άκυρο" loses nothing.

#include "app/frmmain.h"
#include "app/uformappsettings.h"
#include "data/schemascript.h"
#include "data/xdm.h"
#include "framework/documentwindowclasses.h"
#include "framework/uformdefaultchild.h"
#include "platform/db/sqliteengine.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"
#include "platform/widgets/scriptedprompter.h"

#include <QCloseEvent>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// A window whose changes the database refused: it stays open when closed.
class KeptWindow : public TFormDefaultChild {
public:
    using TFormDefaultChild::TFormDefaultChild;

protected:
    // Ignoring the close request makes every attempt to close this window fail. The settings test
    // uses that to get its row where a document window stays open and reconnection must not
    // happen.
    void FormClose(QCloseEvent *event) override { event->ignore(); }
};
} // namespace

// Each test gets a new temporary folder with a freshly built database, a scripted prompter, a main
// window and a data module. The tests load the prompter's answers before they act and read its
// messages afterwards.
class TestUnsavedChanges : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<TFormMain> m_main;
    std::unique_ptr<TXDM> m_xdm;

    // init builds the schema at this path, and stored() opens the same file on its own.
    QString database() const { return m_dir->filePath(QStringLiteral("Data/DomoraData.mdb")); }

    // Counts rows through a second engine of its own, so it sees only what reached the file and
    // never a row still pending in a cached dataset. The value is pasted between single quotes, so
    // the tests pass only values without a quote.
    int stored(const QString &table, const QString &column, const QString &value) const
    {
        SqliteEngine engine;
        ConnectionValues values;
        values.dataSource = database();
        engine.open(values);
        return engine.query(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = '%3'").arg(table, column, value))
            .rows.first().value(0).toInt();
    }

    // A row added to a lookup table and posted, not saved.
    CachedDataset &addRow(const QString &dataset, const QString &field, const QString &value)
    {
        // Dereferenced without a check, so the data module must know the dataset name.
        CachedDataset &set = *m_xdm->datasets().cached(dataset);
        // A dataset that is already open is used as it stands. Because of this, adding a row to
        // Banks after Zones keeps the pending Zones row.
        if (!set.isOpen())
            set.open();
        set.append();
        set.setValue(field, value);
        // Posting puts the row among the dataset's pending changes without saving it.
        // pendingChangeCount() then reads 1 while stored() still reads 0.
        set.post();
        return set;
    }
    CachedDataset &dirtyZones() { return addRow(QStringLiteral("Zones"), QStringLiteral("zDESCR"), QStringLiteral("Κέντρο")); }

    // The save question is recognised by its Save|Discard|Cancel buttons, not by its text. Returns
    // the first such message, or null if none was asked.
    const ScriptedPrompter::Message *pendingQuestion() const
    {
        for (const ScriptedPrompter::Message &m : m_prompter->messages) {
            if (m.buttons == (QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel))
                return &m;
        }
        return nullptr;
    }

    void confirmSettingsDialog()
    {
        // The runner shows the dialog and presses its save-and-exit button directly, so no modal
        // loop waits for a user. It returns whatever result that button left on the dialog.
        m_main->setDialogRunner([](QDialog &dialog) {
            dialog.show();
            // Assumes SetParamsExecute hands this runner a TFormApplicationSettings.
            static_cast<TFormApplicationSettings &>(dialog).BitBtnSaveAndExitClick();
            return dialog.result();
        });
        m_main->SetParamsExecute();
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    // Order matters: the folders come before the database, and the database before the main
    // window. The data module is built from the main window's context, so it comes after m_main.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QDir().mkpath(m_dir->filePath(QStringLiteral("Set/Default")));
        QDir().mkpath(m_dir->filePath(QStringLiteral("Data")));
        SchemaScript::createDatabase(database());
        m_prompter = std::make_unique<ScriptedPrompter>();
        m_main = std::make_unique<TFormMain>(m_dir->path(), QStringLiteral("PC"), QStringLiteral("anna"));
        m_xdm = std::make_unique<TXDM>(m_main->context().SettingsPath, m_main->context().DefaultDataSource);
        m_main->setDataModule(m_xdm.get());
        m_main->show();
    }

    // The data module is detached before the main window is destroyed, and the window goes before
    // the module, so neither is left pointing at the other. Registered document window classes are
    // removed so that one test's registration does not carry into the next. The folder goes last,
    // after everything that uses its files.
    void cleanup()
    {
        if (m_main)
            m_main->setDataModule(nullptr);
        m_main.reset();
        m_xdm.reset();
        m_prompter.reset();
        for (const QString &name : DocumentWindowClasses::names())
            DocumentWindowClasses::remove(name);
        m_dir.reset();
    }

    // Another window's "Ανανέωση" on the navigator of a shared dataset.
    void refreshByAnotherWindowAsks()
    {
        CachedDataset &zones = dirtyZones();
        DatasetNavigation navigation(&zones);
        RecordNavigator navigator;
        navigator.setNavigation(&navigation);
        // The first refresh is answered with Cancel. The row must still be pending and findable,
        // and the question must name «Zones».
        m_prompter->answers = {QMessageBox::Cancel};
        navigator.trigger(RecordNavigator::Refresh);

        const ScriptedPrompter::Message *question = pendingQuestion();
        QVERIFY(question);
        QCOMPARE(question->caption, QStringLiteral("Επιβεβαίωση"));
        QVERIFY2(question->text.contains(QStringLiteral("«Zones»")), qPrintable(question->text));
        QCOMPARE(zones.pendingChangeCount(), 1);
        QCOMPARE(zones.locate(QStringLiteral("zDESCR"), QStringLiteral("Κέντρο")) >= 0, true);

        // A second refresh answered with Save writes the row. Nothing is left pending and
        // TAB_Zones holds it once.
        m_prompter->answers = {QMessageBox::Save};
        navigator.trigger(RecordNavigator::Refresh);
        QCOMPARE(zones.pendingChangeCount(), 0);
        QCOMPARE(stored(QStringLiteral("TAB_Zones"), QStringLiteral("zDESCR"), QStringLiteral("Κέντρο")), 1);
    }

    // Each row gives the scripted answer, whether close() succeeds, and how many Κέντρο rows end
    // up on disk. Discard ends the program without writing; Cancel keeps it running with its row
    // pending.
    void exit_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<int>("stored");
        QTest::newRow("save") << QMessageBox::Save << true << 1;
        QTest::newRow("discard") << QMessageBox::Discard << true << 0;
        QTest::newRow("cancel keeps running") << QMessageBox::Cancel << false << 0;
    }
    void exit()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, ends);
        QFETCH(int, stored);
        CachedDataset &zones = dirtyZones();
        m_prompter->answers = {answer};

        QCOMPARE(m_main->close(), ends);
        // The question is asked in every row, whatever the answer turns out to be.
        QVERIFY(pendingQuestion());
        QCOMPARE(m_main->isVisible(), !ends);
        QCOMPARE(this->stored(QStringLiteral("TAB_Zones"), QStringLiteral("zDESCR"), QStringLiteral("Κέντρο")), stored);
        QCOMPARE(zones.pendingChangeCount(), ends ? 0 : 1);
    }

    // "Άκυρο" at the second dataset keeps the first one's changes too.
    void exitDropsNothingUntilAllAreAsked()
    {
        CachedDataset &zones = dirtyZones();
        CachedDataset &banks = addRow(QStringLiteral("Banks"), QStringLiteral("bankDESCR"), QStringLiteral("Τράπεζα"));
        // Discard for Zones, then Cancel for Banks. Two questions are asked, yet both datasets
        // still hold their row, so the earlier Discard was not carried out once Cancel came.
        m_prompter->answers = {QMessageBox::Discard, QMessageBox::Cancel};
        QVERIFY(!m_main->close());
        QCOMPARE(m_prompter->messages.size(), 2);
        QCOMPARE(zones.pendingChangeCount(), 1);
        QCOMPARE(banks.pendingChangeCount(), 1);
    }

    void exitWithoutChangesAsksNothing()
    {
        // The dataset is open but unchanged, so close succeeds without showing any message.
        m_xdm->datasets().cached(QStringLiteral("Zones"))->open();
        QVERIFY(m_main->close());
        QVERIFY(m_prompter->messages.isEmpty());
    }

    // Confirming the settings dialog reconnects, which closes every dataset:
    // not while a window kept itself open, nor while the user keeps changes.
    void settingsDialogReconnectsOnlyWithoutPendingChanges_data()
    {
        QTest::addColumn<bool>("windowStaysOpen");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("reconnects");
        // NoButton marks the one row with no scripted answer. There the kept window alone must
        // block the reconnection.
        QTest::newRow("a window keeps its refused changes") << true << QMessageBox::NoButton << false;
        QTest::newRow("changes kept at the question") << false << QMessageBox::Cancel << false;
        QTest::newRow("changes given up") << false << QMessageBox::Discard << true;
        QTest::newRow("changes saved") << false << QMessageBox::Save << true;
    }
    void settingsDialogReconnectsOnlyWithoutPendingChanges()
    {
        QFETCH(bool, windowStaysOpen);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, reconnects);
        // The window class is registered first and the commands refreshed next. openDocumentWindow
        // then reaches it through ActionCustomers.
        DocumentWindowClasses::add(QStringLiteral("TFormCustomers"), [](DocumentHost &host) -> QWidget * {
            auto *window = new KeptWindow(host, QStringLiteral("Αρχείο πελατών"));
            window->createAndShow();
            return window;
        });
        m_main->refreshOpenCommands();
        if (windowStaysOpen)
            m_main->openDocumentWindow(QStringLiteral("ActionCustomers"));
        CachedDataset &zones = dirtyZones();
        if (answer != QMessageBox::NoButton)
            m_prompter->answers = {answer};

        confirmSettingsDialog();

        // The connect command disables itself when it runs.
        QCOMPARE(!m_main->action(QStringLiteral("ActionConnect"))->isEnabled(), reconnects);
        // Zones closes exactly when reconnection happens, and its pending row goes with it whether
        // it was saved or dropped.
        QCOMPARE(zones.isOpen(), !reconnects);
        QCOMPARE(zones.pendingChangeCount(), reconnects ? 0 : 1);
        // Only Save writes the row; Discard reconnects with nothing stored.
        QCOMPARE(stored(QStringLiteral("TAB_Zones"), QStringLiteral("zDESCR"), QStringLiteral("Κέντρο")),
                 answer == QMessageBox::Save ? 1 : 0);
        // Both refused cases end with the same warning, whether the refusal came from the kept
        // window or from Cancel.
        if (!reconnects) {
            QCOMPARE(m_prompter->messages.last().icon, Prompter::Icon::Warning);
            QVERIFY(m_prompter->messages.last().text.contains(QStringLiteral("δεν εφαρμόστηκαν")));
        }
    }
};

// The GUI form of the test main is used because these tests show real windows.
QTEST_MAIN(TestUnsavedChanges)
#include "tst_unsavedchanges.moc"
