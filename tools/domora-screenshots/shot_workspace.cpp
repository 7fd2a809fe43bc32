// The project workspace over the demo firm: a project open on each tab and
// level, the structure column shown, and one branch clicked.

#include "tools/domora-screenshots/shots.h"

#include "app/frmmain.h"
#include "data/xdm.h"
#include "data/xdmdatasets.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtexts.h"
#include "workspace/uformmanagement.h"
#include "workspace/workspacewindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QTabWidget>
#include <QTextStream>

namespace {

// Builds the demo database only when its file is missing, keeping any existing file as it is.
// Otherwise the domora-dbinit tool beside this executable is run with the path and --demo, and the
// result is true only on exit code 0.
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

} // namespace

// Opens the workspace window and pictures it before any project is chosen. It then chooses a
// project and shows the structure column. Next it pictures each tab at each listed grid level, and
// last the works tab after a tree branch is clicked.
DOMORA_SHOT(workspace)
{
    if (!makeDemoDatabase(shot.programFolder))
        return;
    // Greek grid texts are installed before any grid is built.
    GridTexts::installGreek();
    TFormMain main(shot.programFolder, QStringLiteral("PC"), QStringLiteral("user"));
    TXDM dataModule(main.context().SettingsPath, main.context().DefaultDataSource);
    registerWorkspaceWindows();
    main.setDataModule(&dataModule);
    main.setGeometry(0, 0, 1400, 800);
    main.show();
    main.H1_StartClick();
    main.openDocumentWindow(QStringLiteral("ActionProjectManagement"));
    QApplication::processEvents();
    auto *window = qobject_cast<TFormManagement *>(main.registry().windowOfCommand(QStringLiteral("ActionProjectManagement")));
    // Without the workspace window there is nothing to picture, so the shot stops.
    if (!window)
        return;
    shot.save(&main, QStringLiteral("workspace-no-project"));

    // The project dialog's answer: the demo project with the most payments.
    Dataset *projects = dataModule.datasets().dataset(QStringLiteral("SelectProject"));
    projects->open();
    // Keeps the last row whose pstaID is 2, since later matches overwrite best. When no row
    // matches, the first row is used.
    int best = -1;
    for (int r = 0; r < projects->rowCount(); ++r)
        if (projects->value(r, QStringLiteral("pstaID")).toInt() == 2)
            best = r;
    projects->moveTo(best < 0 ? 0 : best);
    window->ProjectChosen(true);
    // click() toggles the box and emits the same signals as a user's click.
    window->CheckBox_ShowStructure->click();
    QApplication::processEvents();
    shot.save(&main, QStringLiteral("workspace-overview"));

    const struct { TFormManagement::Tab tab; int level; const char *file; } pages[] = {
        {TFormManagement::Works, 0, "workspace-works"},
        {TFormManagement::Works, 1, "workspace-work-charges"},
        {TFormManagement::Works, 2, "workspace-pending-works"},
        {TFormManagement::Materials, 0, "workspace-material-invoices"},
        {TFormManagement::Materials, 1, "workspace-material-entries"},
        {TFormManagement::Materials, 2, "workspace-material-charges"},
        {TFormManagement::Staff, 0, "workspace-staff"},
        {TFormManagement::Expenses, 0, "workspace-expenses"},
        {TFormManagement::Invoices, 0, "workspace-invoices"},
        {TFormManagement::Payments, 0, "workspace-payments"},
    };
    for (const auto &page : pages) {
        // For each entry the grid level is set, the tab is made current, and the events run before
        // the picture is taken.
        window->grid(page.tab)->setActiveLevel(page.level);
        window->Pg->setCurrentIndex(page.tab);
        QApplication::processEvents();
        shot.save(&main, QLatin1String(page.file));
    }

    // A sub-branch clicked on the works tab: its own works only.
    window->Pg->setCurrentIndex(TFormManagement::Works);
    window->grid(TFormManagement::Works)->setActiveLevel(0);
    // Looks for the first structure row that has a non-zero CTGIDROOT and a non-empty description,
    // and whose CTGID appears on at least two WcardDetail rows. That row is made current and the
    // tree's click handler runs. When no row qualifies, the picture shows works level 0 with no
    // branch clicked.
    CachedDataset *structure = dataModule.datasets().cached(QStringLiteral("SelProjectCtg"));
    for (int r = 0; r < structure->rowCount(); ++r) {
        if (structure->value(r, QStringLiteral("CTGIDROOT")).toInt() != 0
            && !structure->value(r, QStringLiteral("CTGDESCR")).toString().isEmpty()) {
            const int ctg = structure->value(r, QStringLiteral("CTGID")).toInt();
            const int works = [&] {
                Dataset *all = dataModule.datasets().dataset(QStringLiteral("WcardDetail"));
                int n = 0;
                for (int w = 0; w < all->rowCount(); ++w)
                    n += all->value(w, QStringLiteral("CTGID")).toInt() == ctg;
                return n;
            }();
            if (works < 2)
                continue;
            structure->moveTo(r);
            window->Ctg_DBTreeClick();
            break;
        }
    }
    QApplication::processEvents();
    shot.save(&main, QStringLiteral("workspace-works-branch"));
    // The windows are closed and their deferred deletes flushed before the data module is detached
    // and destroyed.
    main.CloseAllDocumentWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.setDataModule(nullptr);
}
