#pragma once
// The main window's saved place, brought onto the screen: the settings file
// may hold any numbers (another monitor, a hand edit, a damaged file).

#include <QRect>

// A size larger than the available area shrinks to it (one below 1 grows to
// 1); a window lying partly or wholly off that area moves back onto it.
// Bounds that fit stay as saved.
QRect fitOnScreen(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &available);
