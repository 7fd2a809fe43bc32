/*
 * Sets up the Greek interface in three steps: load and install the toolkit's compiled Greek
 * translation, register the grid and pivot text installers, then run every registered installer at
 * once. install chains the three, so the component texts are in place before any window exists.
 */
#include "framework/greekinterface.h"

#include "framework/interfacetexts.h"
#include "platform/grid/gridtexts.h"
#include "platform/pivot/engine/pivottexts.h"

#include <QCoreApplication>
#include <QTranslator>

bool GreekInterface::installToolkitTranslator(QCoreApplication *application)
{
    // One translator for the program's lifetime, whichever application
    // object asks (tests create several in turn).
    static QTranslator *translator = nullptr;
    // Loaded only on the first successful call. A failed load leaves the static null, so a later
    // call tries to load it again.
    if (!translator) {
        auto *loaded = new QTranslator;
        if (!loaded->load(QStringLiteral(":/translations/qtbase_el.qm"))) {
            delete loaded;
            return false;
        }
        translator = loaded;
    }
    // Installed on every call, even when an earlier call loaded it, so each new application object
    // gets the same translator.
    return application->installTranslator(translator);
}

void GreekInterface::registerComponentTexts()
{
    InterfaceTexts::registerInstaller(QStringLiteral("grid"), &GridTexts::installGreek);
    InterfaceTexts::registerInstaller(QStringLiteral("pivot"), &PivotTexts::installGreek);
}

void GreekInterface::install(QCoreApplication *application)
{
    // The result is ignored: without the translation the toolkit stays English and setup carries
    // on.
    installToolkitTranslator(application);
    registerComponentTexts();
    InstallInterfaceTexts();
}
