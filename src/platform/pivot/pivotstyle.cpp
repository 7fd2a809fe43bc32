/*
 * Builds the classic look: a 9-point font asked for by the name Tahoma, its bold copy for totals,
 * and fixed header, total, selection and grid colours.
 */
#include "platform/pivot/pivotstyle.h"

#include "platform/widgets/uifont.h"

PivotStyle PivotStyle::classic()
{
    PivotStyle s;
    s.caption = QStringLiteral("Classic");
    s.font = uiFont(QStringLiteral("Tahoma"), 9);
    s.totalFont = s.font;
    s.totalFont.setBold(true);
    s.headerBackground = QColor(0xd4, 0xd0, 0xc8);
    s.totalBackground = QColor(0xec, 0xe9, 0xd8);
    s.selectedBackground = QColor(0x0a, 0x24, 0x6a);
    s.gridLine = QColor(0x80, 0x80, 0x80);
    return s;
}
