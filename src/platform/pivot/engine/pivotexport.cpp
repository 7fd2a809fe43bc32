/*
 * Turns a computed PivotResult into an ExportTable in three passes: the columns (one per row
 * header level, then one per column line), the caption rows built from the column axis's header
 * cells, then one row per row line. cellGrid maps each (level, line) slot of an axis to the header
 * cell covering it, so spans can be walked and a cell's text placed only where the cell begins.
 * expandedEverywhere gives the layout with every group of every field opened.
 */
#include "platform/pivot/engine/pivotexport.h"

#include <QList>

namespace PivotExport {

namespace {

// The header cell covering (line, level) of an axis, or null.
QVector<QVector<const PivotResult::HeaderCell *>> cellGrid(const PivotResult::Axis &axis)
{
    // Indexed grid[level][line]; slots no cell covers stay null, and where cells overlap the later
    // one in axis.cells wins. Levels at or past headerLevels are cut off by the inner bound.
    QVector<QVector<const PivotResult::HeaderCell *>> grid(
        axis.headerLevels, QVector<const PivotResult::HeaderCell *>(int(axis.lines.size()), nullptr));
    for (const PivotResult::HeaderCell &c : axis.cells)
        for (int level = c.level; level < c.level + c.levelSpan && level < axis.headerLevels; ++level)
            for (int line = c.line; line < c.line + c.lineSpan; ++line)
                grid[level][line] = &c;
    return grid;
}

// Group totals become group footers and the grand total the footer; value lines become plain data
// rows.
ExportRowKind kindOf(PivotResult::LineKind kind)
{
    switch (kind) {
    case PivotResult::LineKind::GroupTotal: return ExportRowKind::GroupFooter;
    case PivotResult::LineKind::GrandTotal: return ExportRowKind::Footer;
    case PivotResult::LineKind::Value: break;
    }
    return ExportRowKind::Data;
}

} // namespace

// Takes the layout by value and returns the changed copy. Clearing toggledValues matters: with
// expanded true, a value still listed there would stay collapsed, since isValueExpanded is
// expanded != listed.
PivotLayout expandedEverywhere(PivotLayout layout)
{
    for (PivotFieldLayout &f : layout.fields) {
        f.expanded = true;
        f.toggledValues.clear();
    }
    return layout;
}

ExportTable toTable(const PivotResult &result, const PivotLayout &layout, const QString &title)
{
    ExportTable table;
    table.title = title;
    const int rowLevels = result.rows.headerLevels;
    const int columnLines = int(result.columns.lines.size());

    // One leading column per row header level; a level past the row fields gets an empty name and
    // caption. The caption falls back to the field name.
    for (int level = 0; level < rowLevels; ++level) {
        ExportColumn column;
        if (level < result.rows.fields.size()) {
            const PivotFieldLayout &f = layout.fields.at(result.rows.fields.at(level));
            column.name = f.name;
            column.caption = f.caption.isEmpty() ? f.name : f.caption;
        }
        table.columns.append(column);
    }
    const auto columnGrid = cellGrid(result.columns);
    // A column's caption joins the header texts above it from the outer level down, skipping a
    // text equal to the one just added, so a cell spanning two levels is named once. Example:
    // "Sales" over "Sum" gives "Sales Sum".
    for (int c = 0; c < columnLines; ++c) {
        ExportColumn column;
        const PivotResult::Line &line = result.columns.lines[c];
        // A line with no data field (-1) leaves the column name empty.
        if (line.dataField >= 0)
            column.name = result.dataFields.at(line.dataField).name;
        QStringList parts;
        for (int level = 0; level < result.columns.headerLevels; ++level)
            if (const auto *cell = columnGrid[level][c]; cell && (parts.isEmpty() || parts.last() != cell->text))
                parts.append(cell->text);
        column.caption = parts.join(QLatin1Char(' '));
        column.alignment = Qt::AlignRight;
        table.columns.append(column);
    }

    // Caption rows: the column header, level by level; the row fields'
    // captions on the last of them.
    for (int level = 0; level < result.columns.headerLevels; ++level) {
        ExportRow row;
        row.kind = ExportRowKind::Caption;
        row.level = level;
        const bool last = level == result.columns.headerLevels - 1;
        for (int r = 0; r < rowLevels; ++r)
            row.cells.append(ExportCell(last ? table.columns.at(r).caption : QString()));
        // c advances by each cell's remaining span, and a spanning cell is followed by empty
        // fillers, so every caption row has exactly one cell per column.
        for (int c = 0; c < columnLines;) {
            const auto *cell = columnGrid[level][c];
            if (!cell) {
                row.cells.append(ExportCell());
                ++c;
                continue;
            }
            const int span = cell->line + cell->lineSpan - c;
            // A cell spanning several levels shows its text only on its first level; lower caption
            // rows get an empty cell with the same span.
            const bool first = cell->level == level;
            row.cells.append(ExportCell(first ? cell->text : QString(), QVariant(), Qt::AlignLeft, span));
            for (int s = 1; s < span; ++s)
                row.cells.append(ExportCell());
            c += span;
        }
        table.rows.append(row);
    }

    const auto rowGrid = cellGrid(result.rows);
    for (int r = 0; r < int(result.rows.lines.size()); ++r) {
        const PivotResult::Line &line = result.rows.lines[r];
        ExportRow row;
        row.kind = kindOf(line.kind);
        // The root node has level -1, clamped to 0 for the export row.
        row.level = qMax(0, result.rows.nodes[line.node].level);
        for (int level = 0; level < rowLevels; ++level) {
            const auto *cell = rowGrid[level][r];
            // Text goes only where the cell begins, so a group caption appears on its first line
            // and the lines it spans below stay blank.
            const bool shown = cell && cell->line == r && cell->level == level;
            row.cells.append(ExportCell(shown ? cell->text : QString()));
        }
        for (int c = 0; c < columnLines; ++c)
            row.cells.append(ExportCell(result.text(r, c), result.value(r, c), Qt::AlignRight));
        table.rows.append(row);
    }
    return table;
}

} // namespace PivotExport
