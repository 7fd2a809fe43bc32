// The main window in each colour scheme, and with skins on.

#include "tools/domora-screenshots/shots.h"

#include "app/frmmain.h"
#include "data/schemascript.h"
#include "data/xdm.h"
#include "platform/widgets/ribbon.h"

#include <QAction>
#include <QDir>

namespace {
// Each call builds a fresh main window and data module. When the database is missing, an empty one
// is made from SchemaScript, not the demo firm, after the Data folder is created.
void mainWindowShot(ShotContext &shot, const char *scheme, bool skins, const QString &file)
{
    const QString database = QDir(shot.programFolder).filePath(QStringLiteral("Data/DomoraData.mdb"));
    if (!QFile::exists(database)) {
        QDir(shot.programFolder).mkpath(QStringLiteral("Data"));
        SchemaScript::createDatabase(database);
    }
    TFormMain main(shot.programFolder, QStringLiteral("PC"), QStringLiteral("user"));
    TXDM dataModule(main.context().SettingsPath, main.context().DefaultDataSource);
    main.setDataModule(&dataModule);
    main.setGeometry(0, 0, 1000, 600);
    main.show();
    main.H1_StartClick(); // connects: the status bar shows the company and the database
    // The action name is the scheme plus "Style", so "Blue" gives "BlueStyle".
    main.action(QLatin1String(scheme) + QStringLiteral("Style"))->trigger();
    if (skins)
        main.action(QStringLiteral("dxBarSetSkins"))->trigger();
    // Tab 0 is chosen, so every scheme is pictured on the same ribbon tab.
    main.ribbon()->setCurrentTab(0);
    shot.save(&main, file);
    if (skins)
        main.action(QStringLiteral("dxBarSetSkins"))->trigger(); // leave the application palette as found
    // The data module is detached while both locals are still alive. dataModule, declared after
    // main, is destroyed first.
    main.setDataModule(nullptr);
}
} // namespace

DOMORA_SHOT(main_window)
{
    // Three schemes are pictured without skins, and two of them again with skins on.
    mainWindowShot(shot, "Blue", false, QStringLiteral("main-window"));
    mainWindowShot(shot, "Black", false, QStringLiteral("main-window-black"));
    mainWindowShot(shot, "Silver", false, QStringLiteral("main-window-silver"));
    mainWindowShot(shot, "Blue", true, QStringLiteral("main-window-blue-skins"));
    mainWindowShot(shot, "Black", true, QStringLiteral("main-window-black-skins"));
}

DOMORA_SHOT(main_window_tabs)
{
    // No data module is set and no start click is made. Only the ribbon's tabs 1 and 2 are
    // pictured.
    TFormMain main(shot.programFolder, QStringLiteral("PC"), QStringLiteral("user"));
    main.setGeometry(0, 0, 1000, 600);
    main.show();
    main.ribbon()->setCurrentTab(1);
    shot.save(&main, QStringLiteral("main-window-files-tab"));
    main.ribbon()->setCurrentTab(2);
    shot.save(&main, QStringLiteral("main-window-management-tab"));
}
