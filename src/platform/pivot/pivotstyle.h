#pragma once
// How a pivot table looks. classic() is the look every pivot of the program
// uses: Tahoma 9 (or a font with Greek glyphs), white text on selected cells,
// bold black totals.

#include <QColor>
#include <QFont>
#include <QString>

struct PivotStyle {
    QString caption;
    QFont font;
    QFont totalFont;
    QColor text = Qt::black;
    QColor background = Qt::white;
    QColor headerBackground;
    QColor headerText = Qt::black;
    QColor totalBackground;
    QColor totalText = Qt::black;
    QColor selectedBackground;
    QColor selectedText = Qt::white;
    QColor gridLine;

    static PivotStyle classic();
};
