#pragma once
// The files and folders the program sets up as it starts: its folders, the
// first-run Connect.ini, and the user's copies of the shipped layout files.

#include <QString>
#include <QStringList>

struct AppContext;

// The settings root, the user settings folder, Log and Usr, with any missing
// parents. A folder that cannot be made is not reported here.
void makeProgramFolders(const AppContext &context);

// The first-run bounds of the main window.
inline constexpr int FirstRunTop = 120;
inline constexpr int FirstRunLeft = 394;
inline constexpr int FirstRunHeight = 482;
inline constexpr int FirstRunWidth = 829;

// Writes the first-run Connect.ini: exactly its nine keys, in their order.
bool writeFirstRunSettings(const QString &settingsPath, QString *error = nullptr);

struct DefaultFilesCopy {
    QStringList copied;   // file names copied into the user settings folder
    QString error;        // empty when all went well
};

// Copies each "*.ini" of the default settings folder that the user settings
// folder lacks; a file the user already has is never overwritten.
DefaultFilesCopy copyDefaultLayoutFiles(const QString &defaultSettingsFolder,
                                        const QString &userSettingsFolder);
