// The main window in each colour scheme, and with skins on.

#include "tools/screenshots/shots.h"

#include "app/frmmain.h"
#include "platform/widgets/ribbon.h"

#include <QAction>

namespace {
// Each call builds a fresh main window, so no scheme or skin from an earlier shot carries over;
// the action name is the scheme plus "Style", e.g. "Black" triggers "BlackStyle".
void mainWindowShot(ShotContext &shot, const char *scheme, bool skins, const QString &file)
{
    TFormMain main(shot.programFolder, QStringLiteral("PC"), QStringLiteral("user"));
    main.setGeometry(0, 0, 1000, 600);
    main.show();
    main.H1_StartClick(); // fills the status bar
    main.setCurrentCompany(1, QStringLiteral("Κατασκευές Παπαδόπουλος Ο.Ε."));
    main.action(QLatin1String(scheme) + QStringLiteral("Style"))->trigger();
    if (skins)
        main.action(QStringLiteral("dxBarSetSkins"))->trigger();
    // Tab 0 is selected before saving so every scheme variant shows the same ribbon tab.
    main.ribbon()->setCurrentTab(0);
    shot.save(&main, file);
    // Triggering the skins action a second time undoes the first trigger.
    if (skins)
        main.action(QStringLiteral("dxBarSetSkins"))->trigger(); // leave the application palette as found
}
} // namespace

// Three plain scheme shots come first, then skins on Blue and Black only; each file name encodes
// its scheme and skin choice.
DOMORA_SHOT(main_window)
{
    mainWindowShot(shot, "Blue", false, QStringLiteral("main-window"));
    mainWindowShot(shot, "Black", false, QStringLiteral("main-window-black"));
    mainWindowShot(shot, "Silver", false, QStringLiteral("main-window-silver"));
    mainWindowShot(shot, "Blue", true, QStringLiteral("main-window-blue-skins"));
    mainWindowShot(shot, "Black", true, QStringLiteral("main-window-black-skins"));
}

// Unlike mainWindowShot, no company is set and H1_StartClick is not called, so these show the
// window as first opened.
DOMORA_SHOT(main_window_tabs)
{
    TFormMain main(shot.programFolder, QStringLiteral("PC"), QStringLiteral("user"));
    main.setGeometry(0, 0, 1000, 600);
    main.show();
    main.ribbon()->setCurrentTab(1);
    shot.save(&main, QStringLiteral("main-window-files-tab"));
    main.ribbon()->setCurrentTab(2);
    shot.save(&main, QStringLiteral("main-window-management-tab"));
}
