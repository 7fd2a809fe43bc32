#include "platform/widgets/uifont.h"

#include <QFontDatabase>

QFont uiFont(const QString &family, int pointSize)
{
    static const QString fallback = QStringLiteral("DejaVu Sans");
    QFont font(QFontDatabase::hasFamily(family) ? family : fallback, pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
