// The workspace's overview tab over the demo firm: a project open, the works
// charge shown in the embedded pane; and the work card in its preview window.

#include "tools/domora-screenshots/shots.h"

#include "app/frmmain.h"
#include "data/xdm.h"
#include "platform/report/reportpreview.h"
#include "reports/chargereports.h"
#include "reports/ufrmrpt.h"
#include "workspace/overviewreports.h"
#include "workspace/uformmanagement.h"
#include "workspace/workspacewindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>

DOMORA_SHOT(charging)
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    const QDir folder(shot.programFolder);
    // Every QLocale built afterwards with no arguments takes Greek (Greece), so the numbers and
    // dates in the windows and the work card follow Greek conventions.
    folder.mkpath(QStringLiteral("Data"));
    folder.mkpath(QStringLiteral("Rpt"));
    // This shot runs domora-dbinit every time, while the ledger and master data shots skip it when
    // the database file already exists.
    const QString database = folder.filePath(QStringLiteral("Data/DomoraData.mdb"));
    const QString tool = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("domora-dbinit"));
    // QProcess::execute returns the tool's exit code, or a negative value when the tool cannot be
    // started or crashes. Any nonzero result ends the shot before a window is built, so no picture
    // is saved.
    if (QProcess::execute(tool, {database, QStringLiteral("--demo")}) != 0) {
        QTextStream(stderr) << "domora-dbinit failed\n";
        return;
    }
    // Copies every .fr3 template shipped beside the executable into the program folder's Rpt.
    // QFile::copy does not overwrite an existing file, so templates already there from an earlier
    // run stay as they are.
    const QDir shipped(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("Rpt")));
    for (const QString &file : shipped.entryList({QStringLiteral("*.fr3")}, QDir::Files))
        QFile::copy(shipped.filePath(file), folder.filePath(QStringLiteral("Rpt/") + file));

    registerWorkspaceWindows();
    TFormMain main(shot.programFolder, QStringLiteral("PC"), QStringLiteral("user"));
    // The data and report modules are locals owned here and main only receives pointers to them.
    // main is declared first, so it is destroyed last.
    TXDM dataModule(main.context().SettingsPath, main.context().DefaultDataSource);
    TRPT rpt(dataModule.datasets(), main.context().ReportFolder);
    main.setDataModule(&dataModule);
    main.setReportModule(&rpt);
    main.setGeometry(0, 0, 1280, 900);
    main.show();
    main.openDocumentWindow(QStringLiteral("ActionProjectManagement"));
    // Runs the pending events so the opened window exists and is laid out before it is looked up
    // by its command.
    QApplication::processEvents();
    // qobject_cast yields null when no window is registered under the command or the window is of
    // another type. In that case the shot ends quietly.
    auto *window = qobject_cast<TFormManagement *>(main.registry().windowOfCommand(QStringLiteral("ActionProjectManagement")));
    if (!window)
        return;
    if (QWidget *sub = window->parentWidget())
        sub->showMaximized();
    Dataset *selection = dataModule.datasets().dataset(QStringLiteral("SelectProject"));
    selection->open();
    // Puts the selection dataset on the row whose prjID is 1 before ProjectChosen is told that a
    // project was picked.
    selection->moveTo(selection->locate(QStringLiteral("prjID"), 1));
    window->ProjectChosen(true);
    window->Pg->setCurrentIndex(TFormManagement::Overview);
    auto *reports = window->findChild<OverviewReports *>();
    if (!reports)
        return;
    // The report is chosen first. The zoom is then set on the pane that shows it, and the events
    // are run so the page is drawn before the grab.
    reports->SelectReportClick(ChargeReports::WorksCharge);
    reports->MyPreview->setZoomPercent(75);
    QApplication::processEvents();
    shot.save(&main, QStringLiteral("workspace-overview-debitworks"));

    // The work card as the crew gets it.
    ReportPreviewWindow preview;
    preview.resize(1000, 1220);
    reports->reports()->prepareWorkCard(1, 1, nullptr);
    Report &card = reports->reports()->workCardReport();
    // Only when both the template load and the prepare step succeed is the second picture taken.
    // The cleanup below runs either way.
    if (card.loadFromFile(rpt.templatePath(ChargeReports::WorkCardTemplate)) && card.prepare(static_cast<QString *>(nullptr))) {
        card.setName(ChargeReports::WorkCardTitle);
        preview.preview()->setReport(card.prepared());
        preview.setWindowTitle(ChargeReports::WorkCardTitle);
        preview.show();
        QApplication::processEvents();
        shot.save(&preview, QStringLiteral("workspace-workcard-preview"));
    }
    main.CloseAllDocumentWindows();
    // Windows closed with deleteLater are freed here, while the data module is still attached.
    // Only after that is the pointer cleared, ahead of the locals' destruction.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.setDataModule(nullptr);
}
