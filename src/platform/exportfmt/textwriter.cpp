/*
 * Writes the table as tab-separated UTF-8 text, one CR LF line per row. Only the shown text of
 * each cell is used.
 */
#include "platform/exportfmt/exportfile.h"
#include "platform/exportfmt/exportwriters.h"

bool ExportWriters::writeText(const ExportTable &table, const QString &path, QString *error)
{
    QString text;
    for (const ExportRow &row : table.rows) {
        QStringList cells;
        for (int i = 0; i < row.cells.size(); i += std::max(1, row.cells.at(i).span)) {
            const ExportCell &cell = row.cells.at(i);
            QString t = cell.text;
            // CR LF is replaced before the single characters, so it becomes one space, not two.
            // Tabs and line breaks left in a cell would split its column or line.
            t.replace(QLatin1Char('\t'), QLatin1Char(' '))
             .replace(QLatin1String("\r\n"), QLatin1String(" "))
             .replace(QLatin1Char('\n'), QLatin1Char(' '))
             .replace(QLatin1Char('\r'), QLatin1Char(' '));
            cells.append(t);
            // A spanning cell is followed by span-1 empty fields so later cells stay under their
            // columns, e.g. "Total" with span 3 is followed by two extra tabs.
            for (int k = 1; k < cell.span; ++k)
                cells.append(QString());
        }
        // Group captions are indented by two spaces per level, inside the first field.
        if (row.kind == ExportRowKind::Group && !cells.isEmpty())
            cells.first().prepend(QString(row.level * 2, QLatin1Char(' ')));
        text += cells.join(QLatin1Char('\t')) + QLatin1String("\r\n");
    }
    return ExportFile::save(path, text.toUtf8(), error);
}
