/*
 * Reads the trimmed host name, and the effective user's account name, falling back to the USER
 * variable.
 */
#include "app/systemidentity.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

QString systemComputerName()
{
    return QSysInfo::machineHostName().trimmed();
}

QString systemUserName()
{
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}
