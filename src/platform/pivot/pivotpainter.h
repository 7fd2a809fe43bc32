#pragma once
// Draws a block of a computed pivot table: the corner, the column headers of
// a range of column lines, the row headers of a range of row lines and their
// cells. The same drawing serves the screen and the printed pages; a header
// cell that starts before the block is drawn again with its text, so every
// page repeats the captions of the rows and columns it shows.

#include "platform/pivot/engine/pivotresult.h"
#include "platform/pivot/pivotstyle.h"

#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QVector>

class QPainter;

// Sizes of a pivot table's parts in pixels for one font.
struct PivotGeometry {
    int lineHeight = 0;
    QVector<int> rowLevelWidths;      // one per row header level
    QVector<int> columnWidths;        // one per column line
    int columnHeaderLevels = 1;

    int rowHeaderWidth() const;
    int columnHeaderHeight() const { return columnHeaderLevels * lineHeight; }

    // Measures captions and values; a field's saved width wins where set (a
    // row field's for its level, a data field's for the columns showing it).
    static PivotGeometry measure(const PivotResult &result, const PivotLayout &layout, const PivotStyle &style);
};

struct PivotBlock {
    int firstRow = 0, rowCount = 0;         // row lines
    int firstColumn = 0, columnCount = 0;   // column lines
};

class PivotPainter {
public:
    PivotPainter(const PivotResult &result, const PivotGeometry &geometry, const PivotStyle &style)
        : m_result(result), m_geometry(geometry), m_style(style) {}

    // Draws the block with the corner at origin. current: the selected cell
    // (row line, column line), or (-1, -1).
    void paint(QPainter &painter, const PivotBlock &block, QPoint origin = {},
               QPoint current = {-1, -1}, const QStringList &cornerCaptions = {}) const;

    // The size the block takes.
    QSize blockSize(const PivotBlock &block) const;

    // The indicator box of an expandable header cell, inside its rect.
    static QRect expanderRect(const QRect &cellRect, int lineHeight);

    // Where a header cell of the block is drawn (origin at the corner); empty
    // when it is not in the block.
    QRect rowHeaderRect(const PivotResult::HeaderCell &cell, const PivotBlock &block) const;
    QRect columnHeaderRect(const PivotResult::HeaderCell &cell, const PivotBlock &block) const;

private:
    void paintHeaderCell(QPainter &p, const QRect &rect, const PivotResult::HeaderCell &cell) const;

    const PivotResult &m_result;
    const PivotGeometry &m_geometry;
    const PivotStyle &m_style;
};
