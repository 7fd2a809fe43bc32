/*
 * Renders an ExportTable as one HTML page. A fixed style sheet is keyed on row classes, then each
 * ExportRow becomes one tr, with th cells for caption rows and td cells for the rest. Cell text
 * passes through Markup::escape, and the page is saved as UTF-8 to match its meta charset.
 */
#include "platform/exportfmt/exportfile.h"
#include "platform/exportfmt/exportwriters.h"
#include "platform/exportfmt/markup.h"

namespace {

// Right is tested before centre, so a value carrying both flags gives right. Left, justify or no
// flag give an empty string, and then no text-align is written.
QString alignName(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QString();
}

} // namespace

bool ExportWriters::writeHtml(const ExportTable &table, const QString &path, QString *error)
{
    using Markup::escape;
    QString html;
    // The class selectors here are the words Markup::kindName returns, which each tr gets as its
    // class below.
    html += QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>")
         + escape(table.title) + QLatin1String("</title>\n<style>\n"
            "table { border-collapse: collapse; font-family: Tahoma, 'DejaVu Sans', sans-serif; font-size: 9pt; }\n"
            "th, td { border: 1px solid #c0c0c0; padding: 2px 4px; }\n"
            "tr.caption th { background: #e8e8e8; }\n"
            "tr.group td { background: #f0f0f0; font-weight: bold; }\n"
            "tr.groupfooter td, tr.footer td { background: #f8f8f8; font-weight: bold; }\n"
            "</style>\n</head>\n<body>\n<table>\n");
    for (const ExportRow &row : table.rows) {
        const bool caption = row.kind == ExportRowKind::Caption;
        const QString cellTag = caption ? QStringLiteral("th") : QStringLiteral("td");
        html += QLatin1String("<tr class=\"") + Markup::kindName(row.kind) + QLatin1String("\">");
        // Steps over the span-1 cells that a spanning cell covers. std::max keeps a span of 0 or
        // less from stalling the loop.
        for (int i = 0; i < row.cells.size(); i += std::max(1, row.cells.at(i).span)) {
            const ExportCell &cell = row.cells.at(i);
            html += QLatin1Char('<') + cellTag;
            if (cell.span > 1)
                html += QLatin1String(" colspan=\"") + QString::number(cell.span) + QLatin1Char('"');
            QString style;
            const QString align = alignName(cell.alignment);
            if (!align.isEmpty())
                style += QLatin1String("text-align: ") + align + QLatin1Char(';');
            // Nested group captions are indented 16 px per level on top of the default 4 px, e.g.
            // level 2 gives 36 px. Level 0 keeps the style sheet's padding.
            if (row.kind == ExportRowKind::Group && i == 0 && row.level > 0)
                style += QLatin1String("padding-left: ") + QString::number(4 + 16 * row.level)
                       + QLatin1String("px;");
            if (!style.isEmpty())
                html += QLatin1String(" style=\"") + style + QLatin1Char('"');
            html += QLatin1Char('>');
            // An empty cell gets a non-breaking space so it is still drawn. Newlines become <br/>
            // after escaping, so the tag itself is not escaped.
            html += cell.text.isEmpty() ? QStringLiteral("&#160;")
                                        : escape(cell.text).replace(QLatin1Char('\n'), QLatin1String("<br/>"));
            html += QLatin1String("</") + cellTag + QLatin1Char('>');
        }
        html += QLatin1String("</tr>\n");
    }
    html += QLatin1String("</table>\n</body>\n</html>\n");
    return ExportFile::save(path, html.toUtf8(), error);
}
