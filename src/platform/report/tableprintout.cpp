/*
 * Lays an ExportTable out as a prepared report of A4 landscape pages and shows it in the modal
 * preview window. layout measures the columns and cuts them into chunks that fit the printable
 * width, and cuts the body rows into chunks that fit the height. It then emits one page for each
 * pair of column chunk and row chunk, with column chunks as the outer loop, so every row page of
 * the first columns comes before the next columns. Every page repeats the title and the caption
 * rows. Page numbers are added last, once the total is known.
 */
#include "platform/report/tableprintout.h"

#include "platform/report/reportpainter.h"
#include "platform/report/reportpreview.h"

#include <QFontMetricsF>
#include <QImage>

namespace {
constexpr double MarginMm = 12.7;
constexpr double HeaderMm = 6.35;
constexpr double CellPaddingMm = 0.8;
constexpr double MinColumnMm = 6.0;
// 96 px per inch over 25.4 mm per inch is about 3.78 px per mm; a 378 px screen column becomes 100
// mm.
constexpr double ScreenPxPerMm = 96.0 / 25.4;

ReportFont bodyFont()
{
    ReportFont f;
    f.pointSize = 8;
    return f;
}

ReportFont boldFont(double pointSize)
{
    ReportFont f;
    f.pointSize = pointSize;
    f.bold = true;
    return f;
}

// Text widths measured on one fixed high-resolution device, as the report
// engine measures, so that the cut does not depend on the screen.
double textWidthMm(const QString &text, const ReportFont &font)
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 1200 dpi expressed as dots per metre, about 47244.
        const int dpm = qRound(1200.0 / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    const QFontMetricsF metrics(ReportPainter::font(font), &device);
    // The advance is in 1200 dpi device pixels, so 1200 px becomes 25.4 mm.
    return metrics.horizontalAdvance(text) * 25.4 / 1200.0;
}

QString fitText(const QString &text, const ReportFont &font, double widthMm)
{
    if (textWidthMm(text, font) <= widthMm)
        return text;
    QString cut = text;
    // Drops one trailing character per measurement until the text plus an ellipsis fits. If even
    // the ellipsis alone is too wide, the result is empty, and drawRow then adds no item.
    while (!cut.isEmpty() && textWidthMm(cut + QStringLiteral("…"), font) > widthMm)
        cut.chop(1);
    return cut.isEmpty() ? QString() : cut + QStringLiteral("…");
}

PageItem textItem(const QRectF &rect, const QString &text, const ReportFont &font, Qt::Alignment alignment)
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = rect;
    item.text = text;
    item.font = font;
    // Only the horizontal part is kept; the vertical part of a cell's alignment is dropped.
    item.alignment = alignment & Qt::AlignHorizontal_Mask;
    return item;
}

PageItem lineItem(QPointF from, QPointF to, double width = 0.2)
{
    PageItem item;
    item.kind = PageItem::Kind::Line;
    // The two points become the rectangle's top-left and bottom-right, which is how a line's ends
    // are stored.
    item.rect = QRectF(from, to);
    item.penWidth = width;
    return item;
}

struct Chunk {
    int first = 0;
    int count = 0;
};

// Width of each column in mm: as shown on screen, or as wide as its texts.
QList<double> columnWidths(const ExportTable &table, const ReportFont &font, double maxWidth)
{
    QList<double> widths;
    for (int c = 0; c < table.columnCount(); ++c) {
        double w = table.columns.at(c).width / ScreenPxPerMm;
        // A column with no screen width is sized from its bold caption and the first 200 rows,
        // skipping spanning cells, plus padding on both sides.
        if (w <= 0) {
            w = textWidthMm(table.columns.at(c).caption, boldFont(font.pointSize));
            for (int r = 0; r < std::min<int>(table.rows.size(), 200); ++r) {
                const ExportRow &row = table.rows.at(r);
                if (c < row.cells.size() && row.cells.at(c).span == 1)
                    w = std::max(w, textWidthMm(row.cells.at(c).text, font));
            }
            w += 2 * CellPaddingMm;
        }
        // The clamp keeps every column at least 6 mm and never wider than the printable width, so
        // each column fits on one page.
        widths.append(std::clamp(w, MinColumnMm, maxWidth));
    }
    return widths;
}

} // namespace

namespace TablePrintout {

ReportPageSettings pageSettings()
{
    ReportPageSettings page;
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Landscape;
    page.margins = QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm);
    return page;
}

PreparedReport layout(const ExportTable &table, const QString &title)
{
    PreparedReport report;
    // Only the first title line names the report; every line is printed on the pages.
    report.name = title.section(QLatin1Char('\n'), 0, 0);
    report.pageSettings = pageSettings();
    const QSizeF paper = report.pageSettings.paperSize();
    const ReportFont font = bodyFont();
    const ReportFont bold = boldFont(font.pointSize);
    const ReportFont titleFont = boldFont(10);
    const double rowHeight = TextMeasure::lineHeight(font) + 2 * CellPaddingMm;
    const double titleLine = TextMeasure::lineHeight(titleFont);
    const QStringList titleLines = title.split(QLatin1Char('\n'));

    const double left = MarginMm, right = paper.width() - MarginMm;
    // The table starts below the title block or at the margin, whichever is lower. If a title line
    // is 5 mm, two lines give 6.35 + 10 + 2 = 18.35 mm.
    const double top = std::max(MarginMm, HeaderMm + titleLines.size() * titleLine + 2);
    const double bottom = paper.height() - MarginMm;
    const double width = right - left;

    const QList<double> widths = columnWidths(table, font, width);
    QList<Chunk> columnChunks;
    for (int first = 0; first < widths.size();) {
        Chunk chunk{first, 0};
        double used = 0;
        // Columns are packed greedily, and a chunk always takes its first column, so the loop
        // always advances. With a width of 297 - 2 x 12.7 = 271.6 mm, three 100 mm columns give
        // the chunks {0,2} and {2,1}.
        while (first + chunk.count < widths.size()
               && (chunk.count == 0 || used + widths.at(first + chunk.count) <= width))
            used += widths.at(first + chunk.count++);
        columnChunks.append(chunk);
        first += chunk.count;
    }
    // A table without columns still gets one empty chunk, so at least one page is produced.
    if (columnChunks.isEmpty())
        columnChunks.append({0, 0});

    // Captions sit over their column as its values do (numbers right).
    QList<Qt::Alignment> alignments;
    for (int c = 0; c < table.columnCount(); ++c) {
        Qt::Alignment alignment = table.columns.at(c).alignment;
        // A column's alignment comes from its first data row, or from the column itself when no
        // data row has that cell.
        for (const ExportRow &row : table.rows)
            if (row.kind == ExportRowKind::Data && c < row.cells.size()) {
                alignment = row.cells.at(c).alignment;
                break;
            }
        alignments.append(alignment);
    }

    QList<int> captionRows, bodyRows;
    for (int r = 0; r < table.rows.size(); ++r)
        (table.rows.at(r).kind == ExportRowKind::Caption ? captionRows : bodyRows).append(r);
    // If the table starts at 18.35 mm, the height is 197.3 - 18.35 = 178.95 mm. With 5 mm rows
    // that fits 35 rows, which one caption row cuts to 34. At least one body row always goes on a
    // page.
    const int perPage = std::max(1, int((bottom - top) / rowHeight) - int(captionRows.size()));
    QList<Chunk> rowChunks;
    for (int first = 0; first < bodyRows.size(); first += perPage)
        rowChunks.append({first, std::min<int>(perPage, bodyRows.size() - first)});
    // An empty body still yields one page per column chunk, holding only the captions.
    if (rowChunks.isEmpty())
        rowChunks.append({0, 0});

    auto drawRow = [&](ReportPage &page, const ExportRow &row, const Chunk &columns, double y) {
        const bool strong = row.kind != ExportRowKind::Data;
        const ReportFont &f = strong ? bold : font;
        double x = left;
        QList<double> starts;
        for (int c = columns.first; c < columns.first + columns.count; ++c) {
            starts.append(x);
            x += widths.at(c);
        }
        const double rowRight = x;
        // Each cell covers `span` columns; the one that begins before this
        // page's first column is drawn from that column on.
        for (int c = 0; c < row.cells.size() && c < widths.size();) {
            const ExportCell &cell = row.cells.at(c);
            const int span = std::max(1, cell.span);
            const int from = std::max(c, columns.first);
            const int to = std::min(c + span, columns.first + columns.count);
            if (from < to) {
                const double x0 = starts.at(from - columns.first);
                // The right edge is the next column's start; when the cell reaches the chunk's
                // end, starts has no such entry and the row's right end is used.
                const double x1 = to - columns.first < starts.size() ? starts.at(to - columns.first) : rowRight;
                const QRectF box(x0 + CellPaddingMm, y + CellPaddingMm, x1 - x0 - 2 * CellPaddingMm,
                                 rowHeight - 2 * CellPaddingMm);
                const QString text = fitText(cell.text, f, box.width());
                const Qt::Alignment alignment =
                    row.kind == ExportRowKind::Caption && span == 1 ? alignments.value(c) : cell.alignment;
                if (!text.isEmpty())
                    page.items.append(textItem(box, text, f, alignment));
            }
            c += span;
        }
        // Captions get rules above and below. The footer gets a 0.4 mm rule above it, a group
        // footer a 0.1 mm rule above, and a group row a 0.1 mm rule below.
        if (row.kind == ExportRowKind::Caption) {
            page.items.append(lineItem({left, y}, {rowRight, y}));
            page.items.append(lineItem({left, y + rowHeight}, {rowRight, y + rowHeight}));
        } else if (row.kind == ExportRowKind::Footer || row.kind == ExportRowKind::GroupFooter) {
            page.items.append(lineItem({left, y}, {rowRight, y}, row.kind == ExportRowKind::Footer ? 0.4 : 0.1));
        } else if (row.kind == ExportRowKind::Group) {
            page.items.append(lineItem({left, y + rowHeight}, {rowRight, y + rowHeight}, 0.1));
        }
    };

    for (const Chunk &columns : columnChunks) {
        for (const Chunk &rows : rowChunks) {
            ReportPage page;
            page.size = paper;
            // Positions are measured from the paper's edge, which is why left equals MarginMm. The
            // title starts 6.35 mm from the top.
            double y = HeaderMm;
            for (const QString &line : titleLines) {
                page.items.append(textItem(QRectF(left, y, width, titleLine), line, titleFont, Qt::AlignLeft));
                y += titleLine;
            }
            // Rows start at top, which already lies below the whole title block.
            y = top;
            for (int r : captionRows) {
                drawRow(page, table.rows.at(r), columns, y);
                y += rowHeight;
            }
            for (int i = rows.first; i < rows.first + rows.count; ++i) {
                drawRow(page, table.rows.at(bodyRows.at(i)), columns, y);
                y += rowHeight;
            }
            report.pages.append(page);
        }
    }
    // Page numbers sit inside the bottom margin, 6.35 mm plus one line above the paper's lower
    // edge. They read "3 / 8" and are added only now, when the page count is final.
    const double footerTop = paper.height() - HeaderMm - TextMeasure::lineHeight(font);
    for (int i = 0; i < report.pages.size(); ++i)
        report.pages[i].items.append(textItem(QRectF(left, footerTop, width, TextMeasure::lineHeight(font)),
                                              QStringLiteral("%1 / %2").arg(i + 1).arg(report.pages.size()), font,
                                              Qt::AlignRight));
    return report;
}

void preview(const ExportTable &table, const QString &caption, const QString &title, QWidget *parent)
{
    ReportPreviewWindow window(parent);
    window.setWindowTitle(caption);
    window.preview()->setReport(layout(table, title));
    // exec blocks until the window closes, so the window and its preview can live on the stack for
    // the whole preview.
    window.exec();
}

} // namespace TablePrintout
