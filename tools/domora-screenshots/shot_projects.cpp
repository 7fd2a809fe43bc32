// The projects windows over the demo firm: the template tree, the projects
// list, a project's card with its structure, and the four selection dialogs.

#include "tools/domora-screenshots/shots.h"

#include "app/frmmain.h"
#include "data/xdm.h"
#include "platform/dataset/dataset.h"
#include "platform/widgets/datasettreeview.h"
#include "projects/projectswindows.h"
#include "projects/uformprojectctg.h"
#include "projects/uformprojects.h"
#include "projects/uformselectctg.h"
#include "projects/uformselectproject.h"
#include "projects/uformselectprojectctg.h"
#include "projects/uformselectroom.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTabWidget>
#include <QTextStream>

namespace {

// Builds the demo database only when its file is missing. An existing file is kept as it is,
// without any check of its content. Otherwise the domora-dbinit tool, found beside this
// executable, is run with the database path and --demo. The result is true only when the tool
// exits with 0.
bool makeDemoDatabase(const QString &programFolder)
{
    const QString database = QDir(programFolder).filePath(QStringLiteral("Data/DomoraData.mdb"));
    if (QFile::exists(database))
        return true;
    const QString tool = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("domora-dbinit"));
    // QProcess::execute waits for the tool to finish. It returns -2 when the tool cannot start and
    // -1 when it crashes, so every such case counts as a failure here.
    const int code = QProcess::execute(tool, {database, QStringLiteral("--demo")});
    if (code != 0)
        QTextStream(stderr) << "domora-dbinit failed (" << code << ")\n";
    return code == 0;
}

// Shows a dialog without blocking, pictures it and closes it.
template <class Dialog>
void picture(const ShotContext &shot, Dialog &dialog, const QString &file)
{
    dialog.show();
    // Lets the show and layout events run before the picture is taken.
    QApplication::processEvents();
    shot.save(&dialog, file);
    // Closing leaves the dialog object alive; the caller's block destroys it.
    dialog.close();
}

} // namespace

// Opens the main window over the demo database, pictures the template tree, the projects list and
// a project's card, then the four dialogs. When the database cannot be made, the shot stops with
// only the tool's message on stderr.
DOMORA_SHOT(projects)
{
    if (!makeDemoDatabase(shot.programFolder))
        return;
    TFormMain main(shot.programFolder, QStringLiteral("PC"), QStringLiteral("user"));
    TXDM dataModule(main.context().SettingsPath, main.context().DefaultDataSource);
    registerProjectsWindows();
    main.setDataModule(&dataModule);
    main.setGeometry(0, 0, 1200, 720);
    main.show();
    main.H1_StartClick();
    // Closes the document windows and flushes the objects queued for deleteLater, so the next
    // window opens in a main window where nothing of the previous one is left.
    auto closeAll = [&main] {
        main.CloseAllDocumentWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Returns whatever window the registry holds for the command. The qobject_cast at each call
    // gives null when there is none or it is of another class, and that picture is then skipped.
    auto open = [&main](const char *command) {
        main.openDocumentWindow(QLatin1String(command));
        QApplication::processEvents();
        return main.registry().windowOfCommand(QLatin1String(command));
    };

    if (qobject_cast<TFormProjectCtg *>(open("ActionProjectCtg"))) {
        shot.save(&main, QStringLiteral("projects-template-tree"));
        closeAll();
    }

    if (auto *projects = qobject_cast<TFormProjects *>(open("ActionProjects"))) {
        shot.save(&main, QStringLiteral("projects-list"));
        // Makes the first row current, so the double-click handler opens that project's card.
        projects->dataset()->moveTo(0);
        projects->ListDblClick();
        QApplication::processEvents();
        shot.save(&main, QStringLiteral("projects-card"));
        closeAll();
    }

    // Each dialog lives in a block of its own, so it is destroyed before the next one is built. A
    // dialog is pictured only when its prepare call returns true.
    XdmDatasets &datasets = dataModule.datasets();
    {
        TFormSelectProject dialog(datasets, &main);
        if (dialog.prepare(2))
            picture(shot, dialog, QStringLiteral("projects-select-project"));
    }
    {
        TFormSelectCtg dialog(datasets, &main);
        if (dialog.prepare(0, 0))
            picture(shot, dialog, QStringLiteral("projects-select-template"));
    }
    {
        TFormSelectRoom dialog(datasets, &main);
        if (dialog.prepare())
            picture(shot, dialog, QStringLiteral("projects-select-room"));
    }
    {
        TFormSelectProjectCtg dialog(datasets, &main);
        if (dialog.prepare(1))
            picture(shot, dialog, QStringLiteral("projects-select-branch"));
    }
    // dataModule is declared after main, so it is destroyed first. Detaching it here keeps main
    // from holding a pointer to it past that point.
    main.setDataModule(nullptr);
}
