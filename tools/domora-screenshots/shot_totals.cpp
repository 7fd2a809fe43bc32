// The totals window over the demo firm: every tab, the help text shipped
// with the program, and the accounts grouped by customer.

#include "tools/domora-screenshots/shots.h"

#include "app/frmmain.h"
#include "data/xdm.h"
#include "framework/documentwindowclasses.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtexts.h"
#include "platform/grid/gridtableview.h"
#include "platform/pivot/engine/pivottexts.h"
#include "reports/uformtotalreports.h"
#include "reports/ufrmrpt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTextStream>

// Builds the demo firm, copies the shipped totals help text, and opens the totals window in the
// main window. It pictures each tab, then the accounts grid grouped by customer and fully
// expanded.
DOMORA_SHOT(totals)
{
    // The texts the connect command gives the grids and pivot tables.
    GridTexts::installGreek();
    PivotTexts::installGreek();
    const QDir folder(shot.programFolder);
    folder.mkpath(QStringLiteral("Data"));
    folder.mkpath(QStringLiteral("Help"));
    const QString tool = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("domora-dbinit"));
    // Any non-zero exit status from the tool, including one where it could not start, stops the
    // shot.
    if (QProcess::execute(tool, {folder.filePath(QStringLiteral("Data/DomoraData.mdb")), QStringLiteral("--demo")}) != 0) {
        QTextStream(stderr) << "domora-dbinit failed\n";
        return;
    }
    // The copy's result is not checked; the shot goes on whether or not the help file is copied.
    QFile::copy(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("Help/AboutTotals.rtf")),
                folder.filePath(QStringLiteral("Help/AboutTotals.rtf")));

    TFormMain main(shot.programFolder, QStringLiteral("PC"), QStringLiteral("user"));
    TXDM data(main.context().SettingsPath, main.context().DefaultDataSource);
    TRPT reports(data.datasets(), main.context().ReportFolder);
    // The window class is registered under its name before its command is opened below.
    registerDocumentWindowClass<TFormTotalReports>(QStringLiteral("TFormTotalReports"));
    main.setDataModule(&data);
    // Both modules are declared after main and are detached at the end before they are destroyed.
    main.setReportModule(&reports);
    main.setGeometry(0, 0, 1200, 720);
    main.show();
    main.H1_StartClick();

    main.openDocumentWindow(QStringLiteral("ActionTotalsReports"));
    QApplication::processEvents();
    auto *window = qobject_cast<TFormTotalReports *>(main.registry().windowOfCommand(QStringLiteral("ActionTotalsReports")));
    if (!window)
        return;
    // One file name per tab, in tab order.
    const char *const names[] = {"totals-about", "totals-cheques", "totals-staff", "totals-materials",
                                 "totals-staff-cost", "totals-result", "totals-accounts"};
    for (int tab = 0; tab < TFormTotalReports::TabCount; ++tab) {
        window->pages()->setCurrentIndex(tab);
        shot.save(&main, QLatin1String(names[tab]));
    }
    // Grouping works on the grid's first level. The column is looked up by its field name,
    // CLIENTNAME.
    GridTableView *accounts = window->grid(TFormTotalReports::AccountsTab)->level(0);
    accounts->groupBy(accounts->columnIndex(QStringLiteral("CLIENTNAME")));
    accounts->expandAll();
    shot.save(&main, QStringLiteral("totals-accounts-grouped"));

    // The windows are closed and their deferred deletes flushed while the modules are still
    // attached.
    main.CloseAllDocumentWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.setDataModule(nullptr);
    main.setReportModule(nullptr);
}
