#pragma once
// The titles of the main window's ribbon tabs, which its commands bring forward.

#include <QString>

namespace MainTabs {
inline const QString Application = QStringLiteral("Εφαρμογή");
inline const QString Files = QStringLiteral("Αρχεία");
inline const QString Management = QStringLiteral("Διαχείριση");
}
