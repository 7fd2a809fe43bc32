/*
 * Writes the table as UTF-8 XML with a <table> root and an optional title. A <columns> element
 * lists the columns, and a <rows> element holds one <row> per ExportRow with a <cell> for each
 * cell not covered by a span. Every string passes through xmlSafe before QXmlStreamWriter escapes
 * it, and the finished buffer is saved whole.
 */
#include "platform/exportfmt/exportfile.h"
#include "platform/exportfmt/exportwriters.h"
#include "platform/exportfmt/markup.h"

#include <QXmlStreamWriter>

bool ExportWriters::writeXml(const ExportTable &table, const QString &path, QString *error)
{
    using Markup::xmlSafe;
    QByteArray data;
    QXmlStreamWriter xml(&data);
    // Nested elements are indented by one space per level.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("table"));
    if (!table.title.isEmpty())
        xml.writeAttribute(QStringLiteral("title"), xmlSafe(table.title));

    xml.writeStartElement(QStringLiteral("columns"));
    for (const ExportColumn &c : table.columns) {
        xml.writeEmptyElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("name"), xmlSafe(c.name));
        xml.writeAttribute(QStringLiteral("caption"), xmlSafe(c.caption));
        if (c.width > 0)
            xml.writeAttribute(QStringLiteral("width"), QString::number(c.width));
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("rows"));
    for (const ExportRow &row : table.rows) {
        xml.writeStartElement(QStringLiteral("row"));
        // kind is always present. level is written only above 0, so a missing level means the
        // outermost level.
        xml.writeAttribute(QStringLiteral("kind"), Markup::kindName(row.kind));
        if (row.level > 0)
            xml.writeAttribute(QStringLiteral("level"), QString::number(row.level));
        for (int col = 0; col < row.cells.size();) {
            const ExportCell &cell = row.cells.at(col);
            const int span = std::max(1, cell.span);
            xml.writeStartElement(QStringLiteral("cell"));
            // Names the column the cell starts in. The attribute is omitted for cells past the
            // declared columns and for columns without a name.
            if (col < table.columnCount() && !table.columns.at(col).name.isEmpty())
                xml.writeAttribute(QStringLiteral("column"), xmlSafe(table.columns.at(col).name));
            if (span > 1)
                xml.writeAttribute(QStringLiteral("span"), QString::number(span));
            // The raw value in locale-free form. It is omitted when empty, so a missing value and
            // an empty string both leave no attribute.
            const QString raw = ExportFile::plainValue(cell.value);
            if (!raw.isEmpty())
                xml.writeAttribute(QStringLiteral("value"), xmlSafe(raw));
            xml.writeCharacters(xmlSafe(cell.text));
            xml.writeEndElement();
            // Cells under a span are skipped, so a row can hold fewer cell elements than there are
            // columns.
            col += span;
        }
        xml.writeEndElement();
    }
    // Closes rows, then the table root.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return ExportFile::save(path, data, error);
}
