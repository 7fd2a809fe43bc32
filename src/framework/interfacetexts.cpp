/*
 * Holds named text installers in a list that keeps registration order. A repeated name replaces
 * its installer in the slot it already holds, and InstallInterfaceTexts runs them all from first
 * to last.
 */
#include "framework/interfacetexts.h"

#include <QList>
#include <QPair>

namespace {
QList<QPair<QString, InterfaceTexts::Installer>> &installers()
{
    static QList<QPair<QString, InterfaceTexts::Installer>> list;
    return list;
}
} // namespace

void InterfaceTexts::registerInstaller(const QString &name, Installer installer)
{
    for (auto &entry : installers()) {
        if (entry.first == name) {
            entry.second = std::move(installer);
            return;
        }
    }
    // A new name goes at the end, so it runs after every installer already registered.
    installers().append({name, std::move(installer)});
}

void InterfaceTexts::unregisterInstaller(const QString &name)
{
    installers().removeIf([&](const auto &entry) { return entry.first == name; });
}

void InstallInterfaceTexts()
{
    for (const auto &entry : installers())
        entry.second();
}
