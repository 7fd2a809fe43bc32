/*
 * Prepares what the program needs on disk as it starts. makeProgramFolders creates the folders,
 * writeFirstRunSettings writes a fresh Connect.ini, and copyDefaultLayoutFiles fills the user
 * settings folder from the shipped defaults. The functions share no state. Each takes its paths
 * from the caller.
 */
#include "app/startupfiles.h"

#include "data/settingkeys.h"
#include "framework/appcontext.h"
#include "platform/ini/profilefile.h"

#include <QDir>
#include <QFile>
#include <QSet>

void makeProgramFolders(const AppContext &context)
{
    QDir dir;
    dir.mkpath(context.ProgramFolder + QStringLiteral("/Set"));
    dir.mkpath(context.UserSettingsFolder);
    dir.mkpath(context.LogFolder);
    dir.mkpath(context.UserFilesFolder);
}

bool writeFirstRunSettings(const QString &settingsPath, QString *error)
{
    ProfileFile file(settingsPath);
    // Clears the object first, so the saved file holds only the keys written below and in that
    // order.
    file.clear();
    using namespace SettingKeys;
    file.writeString(Provider_Text.sectionName(), Provider_Text.key(), QString::fromUtf8(Provider_Text.byDefault));
    // The password is written empty. It does not take a default the way the provider and user ID
    // do.
    file.writeString(Password_Text.sectionName(), Password_Text.key(), QString());
    file.writeString(UserID_Text.sectionName(), UserID_Text.key(), QString::fromUtf8(UserID_Text.byDefault));
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Top"), FirstRunTop);
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Left"), FirstRunLeft);
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Height"), FirstRunHeight);
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Width"), FirstRunWidth);
    // A first run does not apply a saved look: there is none yet.
    file.writeBool(LoadStyle_Checked.sectionName(), LoadStyle_Checked.key(), false);
    file.writeString(ColorStyle.sectionName(), ColorStyle.key(), QString());
    file.writeBool(SetSkins_Checked.sectionName(), SetSkins_Checked.key(), false);
    return file.save(error);
}

// When the source folder is missing, the result has no copied names and only the error.
DefaultFilesCopy copyDefaultLayoutFiles(const QString &defaultSettingsFolder, const QString &userSettingsFolder)
{
    DefaultFilesCopy result;
    const QDir source(defaultSettingsFolder);
    if (!source.exists()) {
        result.error = QStringLiteral("Ο φάκελος των προεπιλεγμένων ρυθμίσεων δεν βρέθηκε:\n%1")
                           .arg(QDir::toNativeSeparators(defaultSettingsFolder));
        return result;
    }
    const QDir target(userSettingsFolder);
    // File names match without regard to case, as on the shared folders the
    // program comes from: a user's "s_grid.ini" is the layout "S_Grid.ini".
    QSet<QString> present;
    for (const QString &name : target.entryList(QDir::Files))
        present.insert(name.toCaseFolded());
    // Files are copied in name order. A failed copy does not stop the loop. Each failure replaces
    // the previous message, so only the last one is kept.
    for (const QString &name : source.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name)) {
        if (present.contains(name.toCaseFolded()))
            continue;
        QFile file(source.filePath(name));
        // QFile::copy does not overwrite an existing target, and a case-folded match has already
        // been skipped above.
        if (file.copy(target.filePath(name)))
            result.copied << name;
        else
            result.error = QStringLiteral("%1: %2").arg(name, file.errorString());
    }
    return result;
}
