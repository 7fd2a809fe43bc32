#include "app/startupfiles.h"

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
    file.clear();
    file.writeString(QStringLiteral("OLEDB"), QStringLiteral("Provider_Text"), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    file.writeString(QStringLiteral("OLEDB"), QStringLiteral("Password_Text"), QString());
    file.writeString(QStringLiteral("OLEDB"), QStringLiteral("UserID_Text"), QStringLiteral("Admin"));
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Top"), FirstRunTop);
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Left"), FirstRunLeft);
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Height"), FirstRunHeight);
    file.writeInteger(QStringLiteral("FormState"), QStringLiteral("Width"), FirstRunWidth);
    file.writeBool(QStringLiteral("OnStart"), QStringLiteral("LoadStyle_Checked"), false);
    file.writeString(QStringLiteral("OnStart"), QStringLiteral("ColorStyle"), QString());
    file.writeBool(QStringLiteral("OnStart"), QStringLiteral("SetSkins_Checked"), false);
    return file.save(error);
}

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
    for (const QString &name : source.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name)) {
        if (present.contains(name.toCaseFolded()))
            continue;
        QFile file(source.filePath(name));
        if (file.copy(target.filePath(name)))
            result.copied << name;
        else
            result.error = QStringLiteral("%1: %2").arg(name, file.errorString());
    }
    return result;
}
