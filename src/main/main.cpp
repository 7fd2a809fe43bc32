// The domora executable: sets up the application, lets one copy run, creates
// the main window and the data modules, and runs the event loop.

#include "app/appearance.h"
#include "app/frmmain.h"
#include "app/singleinstance.h"
#include "app/systemidentity.h"
#include "data/xdm.h"
#include "framework/documentwindowclasses.h"
#include "framework/greekinterface.h"
#include "ledgers/ledgerwindows.h"
#include "masterdata/masterdatawindows.h"
#include "projects/projectswindows.h"
#include "reports/uformtotalreports.h"
#include "reports/ufrmrpt.h"
#include "workspace/workspacewindows.h"

#include <QApplication>
#include <QLocale>

#include <memory>

namespace {
// The document window classes the main window's open commands create. A
// command stays disabled until its class is registered here, e.g.
//     registerDocumentWindowClass<TFormCustomers>(QStringLiteral("TFormCustomers"));
void registerDocumentWindows()
{
    registerMasterDataWindows();
    registerProjectsWindows();
    registerWorkspaceWindows();
    registerLedgerWindows();
    registerDocumentWindowClass<TFormTotalReports>(QStringLiteral("TFormTotalReports"));
}

// Greek when the system names no locale of its own (C/POSIX).
void chooseLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(DOMORA_VERSION));
    chooseLocale();
    QApplication::setWindowIcon(Appearance::applicationIcon());

    const QString programFolder = QApplication::applicationDirPath();
    const QString computer = systemComputerName();
    const QString user = systemUserName();

    registerDocumentWindows();
    GreekInterface::install(&app);

    SingleInstanceGuard guard(SingleInstanceGuard::keyFor(programFolder, user));
    if (!guard.claim())
        return 0; // the running copy has been brought to the front

    // The data module outlives the main window: the document windows freed
    // with the frame still refer to its datasets.
    std::unique_ptr<TXDM> dataModule;
    std::unique_ptr<TRPT> reportModule;
    TFormMain mainForm(programFolder, computer, user);
    dataModule = std::make_unique<TXDM>(mainForm.context().SettingsPath, mainForm.context().DefaultDataSource);
    reportModule = std::make_unique<TRPT>(dataModule->datasets(), mainForm.context().ReportFolder);
    mainForm.setDataModule(dataModule.get());
    mainForm.setReportModule(reportModule.get());
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &mainForm, [&mainForm] {
        if (mainForm.isMinimized())
            mainForm.showNormal();
        mainForm.raise();
        mainForm.activateWindow();
    });
    mainForm.show();
    return app.exec();
}
