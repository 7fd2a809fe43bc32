#pragma once
// Fonts named by the program's windows ("Tahoma", "Segoe UI") where installed;
// otherwise a font with Greek glyphs, so that no caption renders as boxes.

#include <QFont>

QFont uiFont(const QString &family, int pointSize);
