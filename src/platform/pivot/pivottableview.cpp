/*
 * Shows a PivotTable's result as a scroll area whose scroll bars count lines and columns, not
 * pixels. Each change of the table runs relayout, which measures a PivotGeometry, drops a current
 * cell that no longer exists and resets the scroll ranges. visibleBlock turns the scroll values
 * into the block of lines on screen; painting, hit testing and resizing all go through it and
 * PivotPainter. Mouse presses either drag a field's width, toggle a group or select a cell, and
 * keys move the current cell and scroll to keep it in view.
 */
#include "platform/pivot/pivottableview.h"

#include "platform/pivot/engine/pivottable.h"
#include "platform/pivot/engine/pivottexts.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

using namespace Qt::StringLiterals;

PivotTableView::PivotTableView(PivotTable *table, QWidget *parent)
    : QAbstractScrollArea(parent), m_table(table), m_style(PivotStyle::classic())
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);   // the sizing cursor over column borders
    viewport()->setBackgroundRole(QPalette::Base);
    // Any change of the table's layout or data remeasures the view.
    connect(m_table, &PivotTable::changed, this, &PivotTableView::relayout);
    relayout();
}

void PivotTableView::setPivotStyle(const PivotStyle &style)
{
    m_style = style;
    relayout();
}

void PivotTableView::relayout()
{
    m_geometry = PivotGeometry::measure(m_table->result(), m_table->layout(), m_style);
    const PivotResult &r = m_table->result();
    // After a collapse or a filter the selected cell may lie beyond the new result, so it is
    // dropped.
    if (m_current.y() >= int(r.rows.lines.size()) || m_current.x() >= int(r.columns.lines.size()))
        m_current = {-1, -1};
    updateScrollBars();
    viewport()->update();
}

void PivotTableView::updateScrollBars()
{
    const PivotResult &r = m_table->result();
    const int rows = int(r.rows.lines.size());
    // Example: viewport 500 px high, column header 40, line height 20 gives 23 whole rows; with
    // 100 rows the bar runs 0 to 77.
    const int visibleRows = std::max(1, (viewport()->height() - m_geometry.columnHeaderHeight()) / std::max(1, m_geometry.lineHeight));
    verticalScrollBar()->setRange(0, std::max(0, rows - visibleRows));
    verticalScrollBar()->setPageStep(visibleRows);

    // The last first column from which the remaining columns all fit.
    const int room = viewport()->width() - m_geometry.rowHeaderWidth();
    int first = int(m_geometry.columnWidths.size()), used = 0;
    // Walks back from the last column while the columns fit. Example: room 250 and four columns of
    // 100 stop at first = 2 (200 used), so the bar ends at column 2. When every column fits the
    // range is 0; with no columns it is 0 too.
    while (first > 0 && used + m_geometry.columnWidths[first - 1] <= room)
        used += m_geometry.columnWidths[--first];
    horizontalScrollBar()->setRange(0, std::min(first, std::max(0, int(m_geometry.columnWidths.size()) - 1)));
    horizontalScrollBar()->setPageStep(1);
}

PivotBlock PivotTableView::visibleBlock() const
{
    const PivotResult &r = m_table->result();
    PivotBlock b;
    b.firstRow = verticalScrollBar()->value();
    b.firstColumn = horizontalScrollBar()->value();
    const int height = viewport()->height() - m_geometry.columnHeaderHeight();
    // The + 1 counts the partly shown last line; the count is cut to the lines left below
    // firstRow.
    b.rowCount = std::min(int(r.rows.lines.size()) - b.firstRow,
                          height / std::max(1, m_geometry.lineHeight) + 1);
    int width = viewport()->width() - m_geometry.rowHeaderWidth();
    b.columnCount = 0;
    // Counts columns until the width is used up, so a partly shown last column is included.
    for (int c = b.firstColumn; c < m_geometry.columnWidths.size() && width > 0; ++c) {
        width -= m_geometry.columnWidths[c];
        ++b.columnCount;
    }
    // firstRow can lie past the last line after the result shrinks, which would give a negative
    // count.
    b.rowCount = std::max(0, b.rowCount);
    return b;
}

void PivotTableView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), m_style.background);
    const PivotResult &r = m_table->result();
    // An empty result shows only the no-data text, with no headers.
    if (r.isEmpty()) {
        p.setFont(m_style.font);
        p.setPen(m_style.text);
        p.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop,
                   PivotTexts::text(u"scxNoDataToDisplay"_s));
        return;
    }
    QStringList corner;
    for (int f : r.rows.fields)
        corner.append(m_table->layout().fields.at(f).caption);
    PivotPainter(r, m_geometry, m_style).paint(p, visibleBlock(), QPoint(), m_current, corner);
}

void PivotTableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

QRect PivotTableView::headerCellRect(const PivotResult::Axis &axis, const PivotResult::HeaderCell &cell) const
{
    const PivotPainter painter(m_table->result(), m_geometry, m_style);
    // Picks the axis by address, so axis must be one of the two axes of the current result, not a
    // copy.
    return &axis == &m_table->result().rows ? painter.rowHeaderRect(cell, visibleBlock())
                                            : painter.columnHeaderRect(cell, visibleBlock());
}

PivotTableView::Hit PivotTableView::hitTest(QPoint pos) const
{
    Hit hit;
    const PivotResult &r = m_table->result();
    if (r.isEmpty())
        return hit;
    // Header cells are tested before value cells; the first header rectangle holding the point
    // wins.
    for (const PivotResult::Axis *axis : {&r.rows, &r.columns}) {
        for (const PivotResult::HeaderCell &cell : axis->cells) {
            const QRect rect = headerCellRect(*axis, cell);
            if (!rect.contains(pos))
                continue;
            hit.axis = axis;
            hit.cell = &cell;
            hit.onExpander = cell.expandable
                && PivotPainter::expanderRect(rect, m_geometry.lineHeight).adjusted(-2, -2, 2, 2).contains(pos);
            return hit;
        }
    }
    const PivotBlock b = visibleBlock();
    if (pos.x() < m_geometry.rowHeaderWidth() || pos.y() < m_geometry.columnHeaderHeight())
        return hit;
    const int row = b.firstRow + (pos.y() - m_geometry.columnHeaderHeight()) / std::max(1, m_geometry.lineHeight);
    int x = m_geometry.rowHeaderWidth();
    for (int c = b.firstColumn; c < b.firstColumn + b.columnCount; ++c) {
        x += m_geometry.columnWidths[c];
        if (pos.x() < x) {
            // A click below the last line, or right of the last column, hits no value cell.
            if (row < int(r.rows.lines.size()))
                hit.dataCell = QPoint(c, row);
            break;
        }
    }
    return hit;
}

void PivotTableView::setCurrentCell(QPoint cell)
{
    m_current = cell;
    viewport()->update();
}

QString PivotTableView::fieldNameOf(const PivotResult::Axis &axis, int node) const
{
    const int field = m_table->result().nodeField(axis, node);
    return field < 0 ? QString() : m_table->layout().fields.at(field).name;
}

void PivotTableView::toggle(const PivotResult::Axis &axis, const PivotResult::HeaderCell &cell)
{
    if (!cell.expandable)
        return;
    // The result is recomputed by the call: take what it needs first.
    const QString field = fieldNameOf(axis, cell.node);
    const QString key = m_table->result().nodeKey(axis, cell.node);
    m_table->setValueExpanded(field, key, !cell.expanded);
}

QMenu *PivotTableView::valueMenu(const PivotResult::Axis &axis, const PivotResult::HeaderCell &cell, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString field = fieldNameOf(axis, cell.node);
    const QString key = m_table->result().nodeKey(axis, cell.node);
    const bool valueCell = cell.kind == PivotResult::LineKind::Value && !field.isEmpty();
    // field and key are captured by value: the actions may fire after the result, and the cell
    // with it, has been rebuilt.
    QAction *expand = menu->addAction(PivotTexts::text(u"scxExpand"_s), this, [this, field, key] {
        m_table->setValueExpanded(field, key, true);
    });
    // Every expand or collapse action needs a value line with a field; expand needs it collapsed
    // and collapse needs it expanded.
    expand->setEnabled(valueCell && cell.expandable && !cell.expanded);
    QAction *collapse = menu->addAction(PivotTexts::text(u"scxCollapse"_s), this, [this, field, key] {
        m_table->setValueExpanded(field, key, false);
    });
    collapse->setEnabled(valueCell && cell.expandable && cell.expanded);
    menu->addSeparator();
    menu->addAction(PivotTexts::text(u"scxExpandAll"_s), this, [this, field] { m_table->expandAll(field); })
        ->setEnabled(valueCell && cell.expandable);
    menu->addAction(PivotTexts::text(u"scxCollapseAll"_s), this, [this, field] { m_table->collapseAll(field); })
        ->setEnabled(valueCell && cell.expandable);
    if (m_fieldListAction) {
        menu->addSeparator();
        menu->addAction(m_fieldListAction);
    }
    return menu;
}

QString PivotTableView::resizableFieldAt(QPoint pos, int *edge) const
{
    // A border is hit within 3 px on either side, and only inside the column header strip.
    constexpr int Grip = 3;
    const PivotResult &r = m_table->result();
    if (r.isEmpty() || pos.y() >= m_geometry.columnHeaderHeight())
        return QString();
    int x = 0;
    for (int level = 0; level < r.rows.fields.size(); ++level) {
        // Row level borders lie at the running sum of level widths; with widths 80 and 60, x = 82
        // hits level 0 (edge 0) and x = 139 hits level 1 (edge 80).
        const int right = x + m_geometry.rowLevelWidths.value(level);
        if (std::abs(pos.x() - right) <= Grip) {
            if (edge) *edge = x;
            return m_table->layout().fields.at(r.rows.fields.at(level)).name;
        }
        x = right;
    }
    x = m_geometry.rowHeaderWidth();
    const PivotBlock b = visibleBlock();
    for (int c = b.firstColumn; c < b.firstColumn + b.columnCount; ++c) {
        const int right = x + m_geometry.columnWidths[c];
        const int d = r.columns.lines[c].dataField;
        // Only columns of a data field can be sized; the width belongs to the field, so every
        // column of that field follows.
        if (std::abs(pos.x() - right) <= Grip && d >= 0) {
            if (edge) *edge = x;
            return r.dataFields.at(d).name;
        }
        x = right;
    }
    return QString();
}

void PivotTableView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!m_resizing.isEmpty()) {
        // Shown at once; kept in the layout on release.
        const int width = std::max(16, pos.x() - m_resizeStart);
        const PivotResult &r = m_table->result();
        for (int level = 0; level < r.rows.fields.size(); ++level)
            if (m_table->layout().fields.at(r.rows.fields.at(level)).name == m_resizing)
                m_geometry.rowLevelWidths[level] = width;
        for (int c = 0; c < int(r.columns.lines.size()); ++c) {
            const int d = r.columns.lines[c].dataField;
            if (d >= 0 && r.dataFields.at(d).name == m_resizing)
                m_geometry.columnWidths[c] = width;
        }
        viewport()->update();
        return;
    }
    // Out of a drag, the cursor shows whether a press here would start one.
    viewport()->setCursor(resizableFieldAt(pos).isEmpty() ? Qt::ArrowCursor : Qt::SplitHCursor);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void PivotTableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_resizing.isEmpty()) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const QString field = m_resizing;
    m_resizing.clear();
    // Commits the same width the drag showed, from the left edge to the release point and at least
    // 16 px.
    m_table->setFieldWidth(field, std::max(16, event->position().toPoint().x() - m_resizeStart));
}

void PivotTableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        int edge = 0;
        const QString field = resizableFieldAt(event->position().toPoint(), &edge);
        // A press on a sizing border wins over any header or cell below it.
        if (!field.isEmpty()) {
            m_resizing = field;
            m_resizeStart = edge;
            return;
        }
    }
    const Hit hit = hitTest(event->position().toPoint());
    if (event->button() == Qt::LeftButton && hit.cell && hit.onExpander) {
        toggle(*hit.axis, *hit.cell);
        return;
    }
    if (hit.dataCell.x() >= 0)
        setCurrentCell(hit.dataCell);
    QAbstractScrollArea::mousePressEvent(event);
}

void PivotTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const Hit hit = hitTest(event->position().toPoint());
    // A double click on the expander box is ignored: its first press has already toggled the
    // group.
    if (hit.cell && hit.cell->expandable && !hit.onExpander)
        toggle(*hit.axis, *hit.cell);
}

void PivotTableView::contextMenuEvent(QContextMenuEvent *event)
{
    const Hit hit = hitTest(event->pos());
    // Emitted before any menu shows, even when no menu follows.
    Q_EMIT menuAboutToShow();
    if (hit.cell) {
        valueMenu(*hit.axis, *hit.cell, this)->popup(event->globalPos());
        return;
    }
    if (hit.dataCell.x() >= 0)
        setCurrentCell(hit.dataCell);
    if (m_cellMenu)
        m_cellMenu->popup(event->globalPos());
}

void PivotTableView::keyPressEvent(QKeyEvent *event)
{
    const PivotResult &r = m_table->result();
    // With no current cell, moves start from the top-left cell, so a first Right selects column 1
    // of row 0.
    QPoint c = m_current.x() < 0 ? QPoint(0, 0) : m_current;
    switch (event->key()) {
    case Qt::Key_Left: c.rx() -= 1; break;
    case Qt::Key_Right: c.rx() += 1; break;
    case Qt::Key_Up: c.ry() -= 1; break;
    case Qt::Key_Down: c.ry() += 1; break;
    case Qt::Key_PageUp: c.ry() -= verticalScrollBar()->pageStep(); break;
    case Qt::Key_PageDown: c.ry() += verticalScrollBar()->pageStep(); break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    c.setX(std::clamp(c.x(), 0, std::max(0, int(r.columns.lines.size()) - 1)));
    c.setY(std::clamp(c.y(), 0, std::max(0, int(r.rows.lines.size()) - 1)));
    setCurrentCell(c);
    const PivotBlock b = visibleBlock();
    if (c.y() < b.firstRow)
        verticalScrollBar()->setValue(c.y());
    else if (c.y() >= b.firstRow + b.rowCount - 1)
        verticalScrollBar()->setValue(c.y() - b.rowCount + 2);
    if (c.x() < b.firstColumn)
        horizontalScrollBar()->setValue(c.x());
    else if (c.x() >= b.firstColumn + b.columnCount - 1)
        horizontalScrollBar()->setValue(std::min(c.x(), horizontalScrollBar()->maximum()));
}
