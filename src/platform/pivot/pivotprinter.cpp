/*
 * Lays a pivot table out on A4 landscape pages and draws it with the same PivotGeometry and
 * PivotPainter the screen uses. pagePlan cuts the measured table into column chunks and row chunks
 * and pairs them into one block per page. print measures with fonts fixed in screen pixels, works
 * in 96-dpi units scaled to the device, and paints each block under the title and above the page
 * number. preview gives print to a Qt preview dialog as its source of pages.
 */
#include "platform/pivot/pivotprinter.h"

#include "platform/pivot/engine/pivottable.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {
constexpr double MarginMm = 12.7;
constexpr double HeaderMm = 6.35;
// Every length is measured and painted in pixels of a 96-dpi screen; only the painter scale
// depends on the device.
constexpr double ScreenDpi = 96.0;
}

PivotPrinter::PivotPrinter(const PivotTable &table, const PivotStyle &style)
    : m_table(table), m_style(style)
{
}

QList<PivotBlock> PivotPrinter::pagePlan(const PivotGeometry &g, int rowLines, QSize area)
{
    QList<QPair<int, int>> columnChunks;
    const int columns = int(g.columnWidths.size());
    for (int first = 0; first < columns;) {
        int width = g.rowHeaderWidth(), count = 0;
        // The count == 0 test puts at least one column on each page even when that column is wider
        // than the area, so the loop always advances. Example: row header 80, widths 100, 200 and
        // 150, area width 350 give chunks {0,1}, {1,1} and {2,1}, because 80 + 100 + 200 = 380 is
        // too wide.
        while (first + count < columns && (count == 0 || width + g.columnWidths[first + count] <= area.width()))
            width += g.columnWidths[first + count++];
        columnChunks.append({first, count});
        first += count;
    }
    // An axis with no lines still yields one empty chunk, so an empty table prints one page.
    if (columnChunks.isEmpty())
        columnChunks.append({0, 0});
    // Example: area height 600, column header 40 and line height 20 give 28 rows a page, so 60
    // lines become {0,28}, {28,28} and {56,4}.
    const int rowsPerPage = std::max(1, (area.height() - g.columnHeaderHeight()) / std::max(1, g.lineHeight));
    QList<QPair<int, int>> rowChunks;
    for (int first = 0; first < rowLines; first += rowsPerPage)
        rowChunks.append({first, std::min(rowsPerPage, rowLines - first)});
    if (rowChunks.isEmpty())
        rowChunks.append({0, 0});

    QList<PivotBlock> pages;
    for (const auto &[firstColumn, columnCount] : columnChunks)
        for (const auto &[firstRow, rowCount] : rowChunks)
            pages.append({firstRow, rowCount, firstColumn, columnCount});
    return pages;
}

void PivotPrinter::setUpPage(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter));
}

PivotStyle PivotPrinter::printStyle() const
{
    // Sizes in screen pixels, so that measuring and drawing agree on paper.
    PivotStyle s = m_style;
    for (QFont *f : {&s.font, &s.totalFont})
        if (f->pointSizeF() > 0)
            f->setPixelSize(qRound(f->pointSizeF() * ScreenDpi / 72.0));
    return s;
}

int PivotPrinter::print(QPagedPaintDevice &device, const QString &title) const
{
    const PivotStyle style = printStyle();
    const PivotResult &result = m_table.result();
    const PivotGeometry geometry = PivotGeometry::measure(result, m_table.layout(), style);

    // Work in screen pixels on the paper: scale from them to the device.
    const double scale = device.logicalDpiX() / ScreenDpi;
    const QSizeF paperMm = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const double pxPerMm = ScreenDpi / 25.4;
    // At 96 / 25.4 ≈ 3.78 px per mm, A4 landscape (297 × 210 mm) gives a 48 px margin and an area
    // of about 1026 × 698 px.
    const QRectF content(MarginMm * pxPerMm, MarginMm * pxPerMm, (paperMm.width() - 2 * MarginMm) * pxPerMm,
                         (paperMm.height() - 2 * MarginMm) * pxPerMm);
    const QList<PivotBlock> pages = pagePlan(geometry, int(result.rows.lines.size()), content.size().toSize());

    QStringList corner;
    for (int f : result.rows.fields)
        corner.append(m_table.layout().fields.at(f).caption);
    QPainter painter(&device);
    painter.scale(scale, scale);
    const PivotPainter pivotPainter(result, geometry, style);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        painter.setFont(style.font);
        painter.setPen(Qt::black);
        const double header = HeaderMm * pxPerMm;
        // The title fills the strip from the header line down to the content top; the page number
        // fills the strip from the content bottom to the same distance above the paper's lower
        // edge.
        painter.drawText(QRectF(content.left(), header, content.width(), content.top() - header),
                         Qt::AlignLeft | Qt::AlignTop, title);
        painter.drawText(QRectF(content.left(), content.bottom(), content.width(),
                                paperMm.height() * pxPerMm - header - content.bottom()),
                         Qt::AlignRight | Qt::AlignBottom, QStringLiteral("%1 / %2").arg(i + 1).arg(pages.size()));
        painter.save();
        painter.setClipRect(content);
        // The current cell is passed as (-1, -1), so no cell prints as selected.
        pivotPainter.paint(painter, pages.at(i), content.topLeft().toPoint(), {-1, -1}, corner);
        painter.restore();
    }
    return int(pages.size());
}

void PivotPrinter::preview(const QString &title, QWidget *parent, const QString &documentName) const
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    printer.setFullPage(true);
    printer.setDocName(documentName.isEmpty() ? title : documentName);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this, &title](QPrinter *p) { print(*p, title); });
    dialog.exec();
}
