/*
 * Measures and draws a computed pivot result. PivotGeometry::measure turns the result, layout and
 * style into a line height, one width per row header level and one per column line; PivotPainter
 * uses those numbers to clip header cells to a block of row and column lines and to draw the
 * corner, headers and value cells. Every rect is relative to the block's corner, with column
 * headers across the top, row headers down the left and values below and right of both. The
 * painter keeps references to the result, geometry and style, so all three must outlive it.
 */
#include "platform/pivot/pivotpainter.h"

#include <QPainter>

#include <algorithm>
#include <numeric>

namespace {

// Padding is the inner margin on each side of a cell's text; MaxColumnWidth caps every measured
// width, though a saved width can still exceed it.
constexpr int Padding = 4;
// Room for text drawn wider than measured (printers use unhinted metrics).
constexpr int Slack = 6;
constexpr int MaxColumnWidth = 260;

// Every kind but Value counts as a total, so all total lines share the total font and colours.
bool isTotal(PivotResult::LineKind kind)
{
    return kind != PivotResult::LineKind::Value;
}

} // namespace

int PivotGeometry::rowHeaderWidth() const
{
    return std::accumulate(rowLevelWidths.begin(), rowLevelWidths.end(), 0);
}

PivotGeometry PivotGeometry::measure(const PivotResult &result, const PivotLayout &layout, const PivotStyle &style)
{
    PivotGeometry g;
    const QFontMetrics normal(style.font), bold(style.totalFont);
    // One line height fits the taller of both fonts plus 6 pixels, e.g. heights 14 and 15 give 21;
    // the expander box is given that same width.
    g.lineHeight = std::max(normal.height(), bold.height()) + 6;
    g.columnHeaderLevels = result.columns.headerLevels;
    const int expander = g.lineHeight;

    // Each row level starts at 40 pixels and is widened to fit its field's caption.
    g.rowLevelWidths.fill(40, result.rows.headerLevels);
    for (int level = 0; level < result.rows.fields.size(); ++level) {
        const PivotFieldLayout &f = layout.fields.at(result.rows.fields.at(level));
        g.rowLevelWidths[level] = std::max(g.rowLevelWidths[level], normal.horizontalAdvance(f.caption) + 2 * Padding);
    }
    // Only cells spanning a single level widen that level; a cell spanning several levels leaves
    // the widths as they are.
    for (const PivotResult::HeaderCell &c : result.rows.cells) {
        const QFontMetrics &m = isTotal(c.kind) ? bold : normal;
        // For text 50 pixels wide in an expandable cell with line height 21 this gives 50 + 8 + 6
        // + 21 = 85.
        const int w = std::min(MaxColumnWidth, m.horizontalAdvance(c.text) + 2 * Padding + Slack + (c.expandable ? expander : 0));
        if (c.levelSpan == 1)
            g.rowLevelWidths[c.level] = std::max(g.rowLevelWidths[c.level], w);
    }
    // A positive saved width of a row field replaces the measured one, even when narrower.
    for (int level = 0; level < result.rows.fields.size(); ++level)
        if (const int saved = layout.fields.at(result.rows.fields.at(level)).width; saved > 0)
            g.rowLevelWidths[level] = saved;

    const int lines = int(result.columns.lines.size());
    // Column lines start at 60 pixels; only header cells spanning one line widen them.
    g.columnWidths.fill(60, lines);
    for (const PivotResult::HeaderCell &c : result.columns.cells) {
        if (c.lineSpan != 1)
            continue;
        const QFontMetrics &m = isTotal(c.kind) ? bold : normal;
        g.columnWidths[c.line] = std::max(g.columnWidths[c.line],
            std::min(MaxColumnWidth, m.horizontalAdvance(c.text) + 2 * Padding + Slack + (c.expandable ? expander : 0)));
    }
    // Values: a sample of rows is enough to size a column.
    const int rows = int(result.rows.lines.size());
    // Every step-th row is sampled: 1000 rows give step 20 and 50 samples, while under 100 rows
    // the step is 1 and every row is read. Values are measured in the bold font, so a total fits
    // in any cell.
    const int step = std::max(1, rows / 50);
    for (int r = 0; r < rows; r += step)
        for (int c = 0; c < lines; ++c)
            g.columnWidths[c] = std::max(g.columnWidths[c],
                std::min(MaxColumnWidth, bold.horizontalAdvance(result.text(r, c)) + 2 * Padding + Slack));
    // The last row is measured as well because sampling can skip it: with 1000 rows and step 20
    // the last sample is row 980.
    if (rows > 0)
        for (int c = 0; c < lines; ++c)
            g.columnWidths[c] = std::max(g.columnWidths[c],
                std::min(MaxColumnWidth, bold.horizontalAdvance(result.text(rows - 1, c)) + 2 * Padding + Slack));
    // A column line showing a data field takes that field's saved width when positive; lines with
    // no data field (index below 0) keep the measured width.
    for (int c = 0; c < lines; ++c) {
        const int d = result.columns.lines[c].dataField;
        if (d < 0)
            continue;
        const PivotFieldLayout *f = layout.field(result.dataFields.at(d).name);
        if (f && f->width > 0)
            g.columnWidths[c] = f->width;
    }
    return g;
}

QRect PivotPainter::expanderRect(const QRect &cellRect, int lineHeight)
{
    // The side is at least 7 and made odd by OR 1 so the strokes have an exact middle pixel: line
    // height 21 gives max(7, 9) = 9, height 30 gives 14 | 1 = 15.
    const int side = std::max(7, lineHeight / 2 - 1) | 1;
    return QRect(cellRect.left() + Padding, cellRect.top() + (lineHeight - side) / 2, side, side);
}

QSize PivotPainter::blockSize(const PivotBlock &block) const
{
    // Adds the row header width and the block's column widths; value() yields 0 for a column
    // beyond the geometry, so such columns add nothing.
    int width = m_geometry.rowHeaderWidth();
    for (int c = block.firstColumn; c < block.firstColumn + block.columnCount; ++c)
        width += m_geometry.columnWidths.value(c);
    return QSize(width, m_geometry.columnHeaderHeight() + block.rowCount * m_geometry.lineHeight);
}

QRect PivotPainter::rowHeaderRect(const PivotResult::HeaderCell &cell, const PivotBlock &block) const
{
    const int first = std::max(cell.line, block.firstRow);
    const int last = std::min(cell.line + cell.lineSpan, block.firstRow + block.rowCount);
    if (first >= last)
        return QRect();
    // x is the sum of the levels before the cell's level, and w the sum of the levels it spans.
    int x = 0;
    for (int l = 0; l < cell.level; ++l)
        x += m_geometry.rowLevelWidths.value(l);
    int w = 0;
    for (int l = cell.level; l < cell.level + cell.levelSpan; ++l)
        w += m_geometry.rowLevelWidths.value(l);
    const int y = m_geometry.columnHeaderHeight() + (first - block.firstRow) * m_geometry.lineHeight;
    return QRect(x, y, w, (last - first) * m_geometry.lineHeight);
}

QRect PivotPainter::columnHeaderRect(const PivotResult::HeaderCell &cell, const PivotBlock &block) const
{
    // Clips the same way across columns; x starts after the row headers and adds the block's
    // columns before the first visible one, while y comes from the cell's level alone.
    const int first = std::max(cell.line, block.firstColumn);
    const int last = std::min(cell.line + cell.lineSpan, block.firstColumn + block.columnCount);
    if (first >= last)
        return QRect();
    int x = m_geometry.rowHeaderWidth();
    for (int c = block.firstColumn; c < first; ++c)
        x += m_geometry.columnWidths.value(c);
    int w = 0;
    for (int c = first; c < last; ++c)
        w += m_geometry.columnWidths.value(c);
    return QRect(x, cell.level * m_geometry.lineHeight, w, cell.levelSpan * m_geometry.lineHeight);
}

void PivotPainter::paintHeaderCell(QPainter &p, const QRect &rect, const PivotResult::HeaderCell &cell) const
{
    p.fillRect(rect, m_style.headerBackground);
    p.setPen(m_style.gridLine);
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.setFont(isTotal(cell.kind) ? m_style.totalFont : m_style.font);
    QRect textRect = rect.adjusted(Padding, 0, -Padding, 0);
    // The text is kept to one line's height, so a cell spanning several lines shows its caption on
    // its first line.
    textRect.setHeight(std::min(rect.height(), m_geometry.lineHeight));
    // The box gets a horizontal stroke, plus a vertical one when collapsed, and the text then
    // starts Padding past the box.
    if (cell.expandable) {
        const QRect box = expanderRect(rect, m_geometry.lineHeight);
        p.setPen(m_style.headerText);
        p.fillRect(box, Qt::white);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        const int mid = box.top() + box.height() / 2;
        p.drawLine(box.left() + 2, mid, box.right() - 2, mid);
        if (!cell.expanded) {
            const int centre = box.left() + box.width() / 2;
            p.drawLine(centre, box.top() + 2, centre, box.bottom() - 2);
        }
        textRect.setLeft(box.right() + Padding);
    }
    p.setPen(isTotal(cell.kind) ? m_style.totalText : m_style.headerText);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(cell.text, Qt::ElideRight, textRect.width()));
}

void PivotPainter::paint(QPainter &p, const PivotBlock &block, QPoint origin, QPoint current,
                         const QStringList &cornerCaptions) const
{
    // The save and restore keep the translation, pen and font changes from reaching the caller's
    // painter.
    p.save();
    p.translate(origin);
    const int lineHeight = m_geometry.lineHeight;
    const int headerHeight = m_geometry.columnHeaderHeight();
    const int rowHeaderWidth = m_geometry.rowHeaderWidth();

    // The corner: the row fields' captions on its last line.
    p.fillRect(QRect(0, 0, rowHeaderWidth, headerHeight), m_style.headerBackground);
    p.setPen(m_style.gridLine);
    p.drawRect(QRect(0, 0, rowHeaderWidth, headerHeight).adjusted(0, 0, -1, -1));
    p.setFont(m_style.font);
    // The corner's last header line holds one caption per row level, elided to that level's width;
    // a missing caption draws as empty.
    int x = 0;
    for (int level = 0; level < m_geometry.rowLevelWidths.size(); ++level) {
        const QRect r(x + Padding, headerHeight - lineHeight, m_geometry.rowLevelWidths[level] - 2 * Padding, lineHeight);
        p.setPen(m_style.headerText);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(cornerCaptions.value(level), Qt::ElideRight, r.width()));
        x += m_geometry.rowLevelWidths[level];
    }

    for (const PivotResult::HeaderCell &cell : m_result.columns.cells)
        if (const QRect r = columnHeaderRect(cell, block); !r.isEmpty())
            paintHeaderCell(p, r, cell);
    for (const PivotResult::HeaderCell &cell : m_result.rows.cells)
        if (const QRect r = rowHeaderRect(cell, block); !r.isEmpty())
            paintHeaderCell(p, r, cell);

    // The block is clipped to the result's real line counts, so a block reaching past them draws
    // only existing cells.
    const int lastRow = std::min(block.firstRow + block.rowCount, int(m_result.rows.lines.size()));
    const int lastColumn = std::min(block.firstColumn + block.columnCount, int(m_result.columns.lines.size()));
    int y = headerHeight;
    for (int r = block.firstRow; r < lastRow; ++r, y += lineHeight) {
        const bool totalRow = isTotal(m_result.rows.lines[r].kind);
        int cx = rowHeaderWidth;
        for (int c = block.firstColumn; c < lastColumn; ++c) {
            const int w = m_geometry.columnWidths[c];
            const QRect cellRect(cx, y, w, lineHeight);
            // A cell is a total when its row line or its column line is, and the selected cell's
            // colours win over both.
            const bool total = totalRow || isTotal(m_result.columns.lines[c].kind);
            const bool selected = current == QPoint(c, r);
            p.fillRect(cellRect, selected ? m_style.selectedBackground
                                          : (total ? m_style.totalBackground : m_style.background));
            p.setPen(m_style.gridLine);
            p.drawRect(cellRect.adjusted(0, 0, -1, -1));
            p.setFont(total ? m_style.totalFont : m_style.font);
            p.setPen(selected ? m_style.selectedText : (total ? m_style.totalText : m_style.text));
            // Values are right-aligned inside the padding and, unlike header text, not elided.
            p.drawText(cellRect.adjusted(Padding, 0, -Padding, 0), Qt::AlignRight | Qt::AlignVCenter,
                       m_result.text(r, c));
            cx += w;
        }
    }
    p.restore();
}
