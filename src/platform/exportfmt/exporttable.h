#pragma once
// A table ready to be written to a file: what a grid or a pivot table shows,
// flattened into rows of cells. Views build one (every group expanded, every
// record) and hand it to a writer; the writers know nothing of views.
//
// Each cell carries the text the view shows and, where the view has one, the
// raw value behind it: spreadsheet writers store numbers as numbers, text
// writers use the shown text. A null raw value (invalid QVariant) is written
// as the shown text, or as an empty cell when that is empty too.

#include <QList>
#include <QString>
#include <QVariant>
#include <Qt>

struct ExportCell {
    QString text;                 // as shown
    QVariant value;               // raw value; invalid = none (text is used)
    Qt::Alignment alignment = Qt::AlignLeft;
    int span = 1;                 // columns this cell covers (pivot headers); the row's cells for the
                                  // span-1 columns after it, where present, are skipped

    ExportCell() = default;
    ExportCell(const QString &shown, const QVariant &raw = QVariant(),
               Qt::Alignment align = Qt::AlignLeft, int columns = 1)
        : text(shown), value(raw), alignment(align), span(columns) {}
};

enum class ExportRowKind {
    Caption,      // a header line (column captions; a pivot may have several)
    Data,         // a record, or a pivot data line
    Group,        // a group row: its text is in the first cell at the row's level
    GroupFooter,  // summaries of the group just closed
    Footer,       // summaries of all records (a grid's footer, a pivot's grand total)
};

struct ExportRow {
    ExportRowKind kind = ExportRowKind::Data;
    int level = 0;                // nesting depth of groups (0 = outermost)
    QList<ExportCell> cells;      // one per column (short rows are padded with empty cells)
};

struct ExportColumn {
    QString name;                 // field name (used for XML element names)
    QString caption;              // shown caption
    int width = 0;                // width in pixels as shown, 0 = unknown
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct ExportTable {
    QString title;                // sheet name / document title
    QList<ExportColumn> columns;
    QList<ExportRow> rows;        // Caption rows first, then the body in display order

    int columnCount() const { return int(columns.size()); }

    // Adds one Caption row made of the columns' captions.
    void addCaptionRow()
    {
        ExportRow row;
        row.kind = ExportRowKind::Caption;
        for (const ExportColumn &c : columns)
            row.cells.append(ExportCell(c.caption, QVariant(), c.alignment));
        rows.append(row);
    }
};
