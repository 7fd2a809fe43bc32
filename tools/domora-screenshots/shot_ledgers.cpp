// The ledger windows over the demo firm: each list and analysis tab, the
// calendar with a run of days chosen, the payment editor and a page of the
// print preview.

#include "tools/domora-screenshots/shots.h"

#include "app/frmmain.h"
#include "data/xdm.h"
#include "ledgers/ledgerwindows.h"
#include "ledgers/uformlabordata.h"
#include "ledgers/uformprojectpays.h"
#include "ledgers/uformprojectpaysedit.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/gridtexts.h"
#include "platform/pivot/engine/pivottexts.h"
#include "platform/report/reportpreview.h"
#include "platform/report/tableprintout.h"
#include "platform/widgets/datenavigator.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QTabWidget>
#include <QTextStream>

namespace {

// Returns true without running the tool when the database file already exists. Otherwise it
// returns whether domora-dbinit exited with 0, and prints the exit code to stderr when it did not.
bool makeDemoDatabase(const QString &programFolder)
{
    const QString database = QDir(programFolder).filePath(QStringLiteral("Data/DomoraData.mdb"));
    if (QFile::exists(database))
        return true;
    const QString tool = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("domora-dbinit"));
    const int code = QProcess::execute(tool, {database, QStringLiteral("--demo")});
    if (code != 0)
        QTextStream(stderr) << "domora-dbinit failed (" << code << ")\n";
    return code == 0;
}

// The members are declared main first, because dataModule's constructor reads main.context(). They
// are destroyed in reverse order, but the destructor body runs first, so windows are closed and
// the pointer cleared while both members are alive.
struct LedgerProgram {
    explicit LedgerProgram(const ShotContext &shot)
        : main(shot.programFolder, QStringLiteral("PC"), QStringLiteral("user")),
          dataModule(main.context().SettingsPath, main.context().DefaultDataSource)
    {
        // Registration comes before any command is opened by this program.
        registerLedgerWindows();
        main.setDataModule(&dataModule);
        main.setGeometry(0, 0, 1200, 720);
        main.show();
        main.H1_StartClick();
    }
    ~LedgerProgram()
    {
        closeAll();
        main.setDataModule(nullptr);
    }

    // Returns null when no window is registered under the command or the window is not a
    // TLedgerWindow. The events are run first so the opened window is in the registry.
    TLedgerWindow *open(const char *command)
    {
        main.openDocumentWindow(QLatin1String(command));
        QApplication::processEvents();
        return qobject_cast<TLedgerWindow *>(main.registry().windowOfCommand(QLatin1String(command)));
    }

    void closeAll()
    {
        main.CloseAllDocumentWindows();
        // Flushes deleteLater calls so the closed windows are freed before the next one opens.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TFormMain main;
    TXDM dataModule;
};

// Runs three passes, so events posted while one pass is being handled are handled by a later pass
// before a grab.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

DOMORA_SHOT(ledgers)
{
    if (!makeDemoDatabase(shot.programFolder))
        return;
    // The Greek texts of the grid and pivot components, as the connect command installs them.
    GridTexts::installGreek();
    PivotTexts::installGreek();
    LedgerProgram program(shot);

    const struct {
        const char *command;
        const char *file;
    } ledgers[] = {
        {"ActionLaborData", "ledgers-labour"},
        {"ActionProjectExpens", "ledgers-expenses"},
        {"ActionMaterialInvoices", "ledgers-material-invoices"},
        {"ActionProjectPays", "ledgers-payments"},
        {"ActionProjectINVOICES", "ledgers-project-invoices"},
    };
    for (const auto &ledger : ledgers) {
        TLedgerWindow *window = program.open(ledger.command);
        if (!window)
            continue;
        window->allCheck()->setChecked(true);
        settle();
        shot.save(&program.main, QLatin1String(ledger.file) + QStringLiteral("-list"));
        // Page 0 is the list. Every later page is saved with its index, so a window with 3 pages
        // yields -analysis-1 and -analysis-2.
        for (int tab = 1; tab < window->pages()->count(); ++tab) {
            window->pages()->setCurrentIndex(tab);
            settle();
            shot.save(&program.main, QLatin1String(ledger.file) + QStringLiteral("-analysis-%1").arg(tab));
        }
        // Returns to the list page before the extra pictures and the close.
        window->pages()->setCurrentIndex(0);
        if (QLatin1String(ledger.command) == QLatin1String("ActionProjectExpens")) {
            // A page of the list's printout, in the report preview window.
            ReportPreviewWindow preview(&program.main);
            preview.setWindowTitle(window->previewCaption());
            preview.preview()->setReport(TablePrintout::layout(window->printedTable(), window->previewTitle()));
            preview.resize(1100, 780);
            preview.show();
            settle();
            shot.save(&preview, QStringLiteral("ledgers-print-preview"));
        }
        if (QLatin1String(ledger.command) == QLatin1String("ActionProjectPays")) {
            // Source row 2 is made current before the editor is built over the same datasets.
            window->listView()->setCurrentSourceRow(2);
            TFormProjectPaysEdit editor(program.dataModule.datasets(), true, &program.main);
            editor.show();
            settle();
            shot.save(&editor, QStringLiteral("ledgers-payment-editor"));
            // reject closes the editor without accepting it.
            editor.reject();
        }
        // Each ledger window is closed and freed before the next one opens.
        program.closeAll();
    }

    // The labour window with two weeks of the calendar chosen.
    if (TLedgerWindow *labour = program.open("ActionLaborData")) {
        // The ten days up to today: entries of the demo firm lie in the last months.
        const QDate today = QDate::currentDate();
        // addDays(-9) through today covers ten calendar days, so a today on the 20th selects the
        // 11th to the 20th.
        labour->dateNav()->dragRange(today.addDays(-9), today);
        settle();
        shot.save(&program.main, QStringLiteral("ledgers-labour-calendar-range"));
        // A second picture shows the date navigator alone.
        shot.save(labour->dateNav(), QStringLiteral("datenavigator-range"));
        program.closeAll();
    }
}
