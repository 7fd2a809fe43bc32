#pragma once
// The Greek interface texts of the grid, pivot and date components. Each
// component registers an installer that puts its texts in place; the connect
// command runs them all (InstallInterfaceTexts), in the order they registered.

#include <QString>

#include <functional>

namespace InterfaceTexts {
using Installer = std::function<void()>;

// Registering the same name again replaces that installer.
void registerInstaller(const QString &name, Installer installer);
void unregisterInstaller(const QString &name);
} // namespace InterfaceTexts

void InstallInterfaceTexts();
