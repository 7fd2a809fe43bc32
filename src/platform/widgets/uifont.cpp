#include "platform/widgets/uifont.h"

#include <QFontDatabase>

QFont uiFont(const QString &family, int pointSize)
{
    static const QString fallback = QStringLiteral("DejaVu Sans");
    if (QFontDatabase::hasFamily(family)) {
        QFont font(family, pointSize);
        font.setStyleHint(QFont::SansSerif);
        return font;
    }
    // DejaVu Sans runs about a tenth wider than the fonts the windows were
    // laid out for; narrowing it keeps captions inside their fixed-size dialogs.
    QFont font(fallback, pointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(90);
    return font;
}
