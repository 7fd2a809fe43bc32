/*
 * Uses the system locale unless it names no language (C or any), in which case it uses Greek as
 * written in Greece.
 */
#include "platform/format/clock.h"

QLocale programLocale(const QLocale &system)
{
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::Greek, QLocale::Greece);
    return system;
}
