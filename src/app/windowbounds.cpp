/*
 * Fits a saved window rectangle into the available screen area: the size is clamped first, then
 * the position.
 */
#include "app/windowbounds.h"

#include <algorithm>

QRect fitOnScreen(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &available)
{
    if (available.isEmpty())
        return QRect(int(std::clamp<qint64>(left, -100000, 100000)), int(std::clamp<qint64>(top, -100000, 100000)),
                     int(std::clamp<qint64>(width, 1, 100000)), int(std::clamp<qint64>(height, 1, 100000)));
    width = std::clamp<qint64>(width, 1, available.width());
    height = std::clamp<qint64>(height, 1, available.height());
    // Width is clamped before this line, so the upper bound never falls below the lower one. For
    // example, with an area from 0 to 1920 and a width of 400, a left edge of 1800 moves to 1520.
    left = std::clamp<qint64>(left, available.left(), available.left() + available.width() - width);
    top = std::clamp<qint64>(top, available.top(), available.top() + available.height() - height);
    return QRect(int(left), int(top), int(width), int(height));
}
