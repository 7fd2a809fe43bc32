/*
 * Turns an already laid-out PreparedReport into a PDF, printed pages, HTML, RTF or an XLS table,
 * all read from the same positioned page items measured in millimetres. PDF and printing share one
 * painting loop that hands each page to ReportPainter. HTML rebuilds every item as an absolutely
 * positioned element, RTF approximates each page with tabbed paragraphs, and XLS folds text items
 * into a grid. The file exports open a QSaveFile first and commit it only after the last page; the
 * progress callback is asked after each page, and a false answer ends the export with the shared
 * cancellation message.
 */
#include "platform/report/reportexport.h"

#include "platform/report/reportpainter.h"

#include "platform/exportfmt/exportwriters.h"

#include <QBuffer>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <cmath>

namespace {

// Every exporter uses this on cancellation, so a cancelled export always reports the same Greek
// message.
QString cancelled()
{
    return QStringLiteral("Η εξαγωγή διακόπηκε.");
}

// Returns true to keep going. With no callback set the export always continues; otherwise the
// callback's answer decides.
bool step(const ReportExport::Progress &progress, int done, int total)
{
    return !progress || progress(done, total);
}

// Zero margins because page item coordinates are measured from the paper's corner and already
// include the margins (toRtf subtracts them). Paper and orientation come from the report's page
// settings.
QPageLayout pageLayout(const PreparedReport &r)
{
    return QPageLayout(QPageSize(r.pageSettings.paper), r.pageSettings.orientation, QMarginsF(0, 0, 0, 0));
}

// Paints the listed indices into report.pages, in list order, as consecutive device pages. Each
// index must be valid.
bool paintAll(const PreparedReport &report, QPagedPaintDevice &device, const QList<int> &pages, QString *error,
              const ReportExport::Progress &progress)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("Δεν ήταν δυνατή η έναρξη της εκτύπωσης.");
        return false;
    }
    // Page items are in millimetres. For example, the 1200 dpi PDF writer gives 1200 / 25.4 ≈
    // 47.24 device pixels per millimetre.
    const double pxPerMm = device.logicalDpiX() / 25.4;
    for (int n = 0; n < pages.size(); ++n) {
        // The device already starts on a fresh page, so a new page is opened only between pages;
        // opening one first would leave a blank leading page.
        if (n > 0)
            device.newPage();
        ReportPainter::paintPage(report.pages.at(pages.at(n)), painter, pxPerMm);
        // Progress counts the pages painted out of those requested, not out of the whole report,
        // so a printed range of 3 pages reports 1/3, 2/3 and 3/3.
        if (!step(progress, n + 1, int(pages.size()))) {
            // The painter is ended before returning so the device is not left mid-page.
            painter.end();
            if (error)
                *error = cancelled();
            return false;
        }
    }
    // A failed end returns false but leaves *error untouched.
    return painter.end();
}

// Moves the temporary file over the target; only here is an existing file replaced.
bool commit(QSaveFile &f, QString *error)
{
    if (f.commit())
        return true;
    if (error)
        *error = QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου «%1»: %2").arg(f.fileName(), f.errorString());
    return false;
}

bool openFor(QSaveFile &f, QString *error)
{
    if (f.open(QIODevice::WriteOnly))
        return true;
    if (error)
        *error = QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου «%1»: %2").arg(f.fileName(), f.errorString());
    return false;
}

// A CSS length with two decimals, e.g. 210 becomes "210.00mm".
QString cssMm(double v)
{
    return QString::number(v, 'f', 2) + QLatin1String("mm");
}

// Horizontal centre is checked before right; any other alignment, justified included, maps to
// left.
QString cssAlign(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

// RTF: twips, Unicode escapes for everything beyond ASCII.
int twips(double mm)
{
    // 1440 twips per inch and 25.4 mm per inch, rounded to the nearest twip: 10 mm gives 566.93,
    // so 567.
    return int(std::lround(mm * 1440.0 / 25.4));
}

QByteArray rtfText(const QString &s)
{
    QByteArray out;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t')
            out += "\\tab ";
        else if (u < 128)
            out += char(u);
        else
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}

} // namespace

namespace ReportExport {

// An enum value outside the four cases yields an empty string.
QString fileFilter(Format format)
{
    switch (format) {
    case Format::Pdf:
        return QStringLiteral("Αρχεία PDF (*.pdf)");
    case Format::Html:
        return QStringLiteral("Αρχεία HTML (*.html *.htm)");
    case Format::Rtf:
        return QStringLiteral("Αρχεία RTF (*.rtf)");
    case Format::Xls:
        return QStringLiteral("Αρχεία Excel (*.xls)");
    }
    return {};
}

// The extension is returned without the leading dot.
QString extension(Format format)
{
    switch (format) {
    case Format::Pdf:
        return QStringLiteral("pdf");
    case Format::Html:
        return QStringLiteral("html");
    case Format::Rtf:
        return QStringLiteral("rtf");
    case Format::Xls:
        return QStringLiteral("xls");
    }
    return {};
}

// Dispatches to the matching exporter. A value outside the enum returns false without setting
// *error.
bool write(Format format, const PreparedReport &report, const QString &path, QString *error, const Progress &progress)
{
    switch (format) {
    case Format::Pdf:
        return toPdf(report, path, error, progress);
    case Format::Html:
        return toHtml(report, path, error, progress);
    case Format::Rtf:
        return toRtf(report, path, error, progress);
    case Format::Xls:
        return toXls(report, path, error, progress);
    }
    return false;
}

bool toPdf(const PreparedReport &report, const QString &path, QString *error, const Progress &progress)
{
    QSaveFile f(path);
    if (!openFor(f, error))
        return false;
    {
        // Kept in an inner scope so the writer is gone before commit runs.
        QPdfWriter pdf(&f);
        pdf.setTitle(report.name);
        pdf.setCreator(QStringLiteral("Domora"));
        // At 1200 dpi a millimetre is about 47 device pixels, so positions given in millimetres
        // keep their precision when rounded to pixels.
        pdf.setResolution(1200);
        pdf.setPageLayout(pageLayout(report));
        QList<int> pages;
        for (int i = 0; i < report.pages.size(); ++i)
            pages.append(i);
        if (!paintAll(report, pdf, pages, error, progress)) {
            // Discards the temporary file; an existing file at path is left as it was.
            f.cancelWriting();
            return false;
        }
    }
    return commit(f, error);
}

bool print(const PreparedReport &report, QPrinter &printer, QString *error, const Progress &progress)
{
    // Only the name, full-page mode and layout of the caller's printer are overridden. setFullPage
    // makes the painter's origin the paper corner, which matches the zero-margin layout.
    printer.setDocName(report.name);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report));
    QList<int> pages;
    // Printer page numbers are 1-based; by default every page is printed.
    int from = 1, to = int(report.pages.size());
    // A range is used only when one was asked for with a positive start. A toPage of 0 means up to
    // the last page, and the end is clamped to the report, e.g. 3..99 on a 5-page report prints
    // pages 3..5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = qMin(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    // Converted to 0-based indices. An inverted range, or one starting past the last page, leaves
    // the list empty.
    for (int i = from; i <= to; ++i)
        pages.append(i - 1);
    // Having nothing to print counts as success, and the printer is never begun.
    if (pages.isEmpty())
        return true;
    return paintAll(report, printer, pages, error, progress);
}

bool toHtml(const PreparedReport &report, const QString &path, QString *error, const Progress &progress)
{
    QSaveFile f(path);
    if (!openFor(f, error))
        return false;
    // The whole document is built in memory and written in one go at the end.
    QString h;
    // Each page is a relatively positioned white div, and every item inside it is absolutely
    // positioned in mm; white-space: pre keeps the spacing of report text.
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"el\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>%1</title>\n"
                        "<style>\nbody { background: #808080; margin: 0; }\n"
                        ".page { position: relative; background: white; margin: 5mm auto; overflow: hidden; }\n"
                        ".page * { position: absolute; margin: 0; white-space: pre; }\n"
                        "</style>\n</head>\n<body>\n")
             .arg(report.name.toHtmlEscaped());
    for (int p = 0; p < report.pages.size(); ++p) {
        const ReportPage &page = report.pages.at(p);
        // Page ids are 1-based: page1, page2 and so on.
        h += QStringLiteral("<div class=\"page\" id=\"page%1\" style=\"width:%2;height:%3\">\n")
                 .arg(p + 1)
                 .arg(cssMm(page.size.width()), cssMm(page.size.height()));
        for (const PageItem &i : page.items) {
            const QRectF &r = i.rect;
            // Shared placement for text, frames and images, taken straight from the item rectangle
            // in millimetres.
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                    .arg(cssMm(r.x()), cssMm(r.y()), cssMm(r.width()), cssMm(r.height()));
            switch (i.kind) {
            case PageItem::Kind::Text:
                // The font size keeps its point unit. Bold and italic are added only when set,
                // each carrying its own trailing semicolon.
                h += QStringLiteral(
                         "<p style=\"%1;font-family:'%2';font-size:%3pt;%4%5text-align:%6;color:%7\">%8</p>\n")
                         .arg(box, i.font.family.toHtmlEscaped(), QString::number(i.font.pointSize),
                              i.font.bold ? QStringLiteral("font-weight:bold;") : QString(),
                              i.font.italic ? QStringLiteral("font-style:italic;") : QString(), cssAlign(i.alignment),
                              i.color.name(), i.text.toHtmlEscaped());
                break;
            case PageItem::Kind::Rect:
                // border-box keeps the border inside the item rectangle instead of growing the box
                // by the pen width.
                h += QStringLiteral("<div style=\"%1;box-sizing:border-box;border:%2 solid %3\"></div>\n")
                         .arg(box, cssMm(i.penWidth), i.color.name());
                break;
            case PageItem::Kind::Line: {
                // Lines in reports are horizontal or vertical: a thin box of their length.
                const QRectF n = r.normalized();
                const QString lbox = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                         .arg(cssMm(n.x()), cssMm(n.y()), cssMm(qMax(n.width(), i.penWidth)),
                                              cssMm(qMax(n.height(), i.penWidth)));
                h += QStringLiteral("<div style=\"%1;background:%2\"></div>\n").arg(lbox, i.color.name());
                break;
            }
            case PageItem::Kind::Image: {
                // Images are embedded as base64 PNG data URIs, so the HTML needs no side files.
                QByteArray png;
                QBuffer buf(&png);
                buf.open(QIODevice::WriteOnly);
                i.image.save(&buf, "PNG");
                h += QStringLiteral("<img style=\"%1\" alt=\"\" src=\"data:image/png;base64,%2\"/>\n")
                         .arg(box, QString::fromLatin1(png.toBase64()));
                break;
            }
            }
        }
        h += QStringLiteral("</div>\n");
        // Cancellation discards everything built so far; nothing has been written to the file yet.
        if (!step(progress, p + 1, int(report.pages.size()))) {
            f.cancelWriting();
            if (error)
                *error = cancelled();
            return false;
        }
    }
    h += QStringLiteral("</body>\n</html>\n");
    f.write(h.toUtf8());
    return commit(f, error);
}

bool toRtf(const PreparedReport &report, const QString &path, QString *error, const Progress &progress)
{
    QSaveFile f(path);
    if (!openFor(f, error))
        return false;
    // Fonts used anywhere, numbered in order of appearance.
    QStringList fonts;
    // The index in this list is the RTF font number that each text run refers to.
    for (const ReportPage &p : report.pages)
        for (const PageItem &i : p.items)
            if (i.kind == PageItem::Kind::Text && !fonts.contains(i.font.family))
                fonts.append(i.font.family);
    // The font table needs at least one entry for \deff0 to point at.
    if (fonts.isEmpty())
        fonts.append(QStringLiteral("Tahoma"));
    const ReportPageSettings &ps = report.pageSettings;
    const QSizeF paper = ps.paperSize();
    const bool landscape = ps.orientation == QPageLayout::Landscape;
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1253\\deff0\\uc1\n{\\fonttbl";
    for (int k = 0; k < fonts.size(); ++k)
        r += "{\\f" + QByteArray::number(k) + "\\fswiss\\fcharset161 " + rtfText(fonts.at(k)) + ";}";
    r += "}\n{\\colortbl;\\red0\\green0\\blue0;}\n";
    r += "{\\info{\\title " + rtfText(report.name) + "}}\n";
    // Paper and margins are set both for the document and, after \sectd, for its single section.
    r += "\\paperw" + QByteArray::number(twips(paper.width())) + "\\paperh" + QByteArray::number(twips(paper.height()));
    r += "\\margl" + QByteArray::number(twips(ps.margins.left())) + "\\margr"
        + QByteArray::number(twips(ps.margins.right()));
    r += "\\margt" + QByteArray::number(twips(ps.margins.top())) + "\\margb"
        + QByteArray::number(twips(ps.margins.bottom()));
    if (landscape)
        r += "\\landscape";
    r += "\n\\sectd";
    if (landscape)
        r += "\\lndscpsxn";
    r += "\\pgwsxn" + QByteArray::number(twips(paper.width())) + "\\pghsxn" + QByteArray::number(twips(paper.height()));
    r += "\\marglsxn" + QByteArray::number(twips(ps.margins.left())) + "\\margrsxn"
        + QByteArray::number(twips(ps.margins.right()));
    r += "\\margtsxn" + QByteArray::number(twips(ps.margins.top())) + "\\margbsxn"
        + QByteArray::number(twips(ps.margins.bottom()));
    r += "\n";
    // Each page flows as paragraphs, one per line of text on the page, with a
    // tab stop at every item's position and exact spacing so the page stays a page.
    for (int p = 0; p < report.pages.size(); ++p) {
        // Text items are grouped by their top edge rounded to 0.1 mm, so items a few hundredths
        // apart share a line: tops 19.96 and 20.04 both key to 200. QMap keeps the lines in
        // top-to-bottom order.
        QMap<qint64, QList<const PageItem *>> rows;
        for (const PageItem &i : report.pages.at(p).items)
            if (i.kind == PageItem::Kind::Text)
                rows[qint64(std::lround(i.rect.top() * 10))].append(&i);
        // y is where the previous line ended; the first line measures its gap from the top margin.
        double y = ps.margins.top();
        bool first = true;
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            QList<const PageItem *> items = it.value();
            // Sorted left to right so the tabs are reached in order along the line.
            std::sort(items.begin(), items.end(), [](auto a, auto b) { return a->rect.left() < b->rect.left(); });
            const double top = it.key() / 10.0;
            // The line height is that of the leftmost item after sorting.
            const double lineH = items.first()->rect.height();
            // The space before the paragraph covers the vertical gap, e.g. a previous line ending
            // at 30 mm and this one starting at 35 mm gives \sb283; overlapping lines get 0.
            const double gap = qMax(0.0, top - y);
            r += "\\pard\\plain";
            // The first paragraph of each page after the first starts a new page.
            if (first && p > 0)
                r += "\\pagebb";
            // A negative \sl sets the line spacing to exactly the item height, not a minimum.
            r +=
                "\\sb" + QByteArray::number(twips(gap)) + "\\sa0\\sl-" + QByteArray::number(twips(lineH)) + "\\slmult0";
            QByteArray text;
            for (const PageItem *i : items) {
                // Tab positions are measured from the left margin.
                const double left = i->rect.left() - ps.margins.left();
                int stop = twips(left);
                QByteArray kind = "\\tx";
                // Right-aligned items get a right tab at their right edge and centred ones a
                // centre tab at their middle, so the text lands inside the item's box; other items
                // get a left tab at their left edge.
                if (i->alignment & Qt::AlignRight) {
                    stop = twips(left + i->rect.width());
                    kind = "\\tqr\\tx";
                } else if (i->alignment & Qt::AlignHCenter) {
                    stop = twips(left + i->rect.width() / 2);
                    kind = "\\tqc\\tx";
                }
                // An item at or left of the margin gets no tab, so its text starts the line.
                if (stop > 0) {
                    r += kind + QByteArray::number(stop);
                    text += "\\tab ";
                }
                // The font number comes from the table built above; \fs is in half-points, so 9 pt
                // becomes 18.
                text += "{\\f" + QByteArray::number(fonts.indexOf(i->font.family)) + "\\fs"
                    + QByteArray::number(int(std::lround(i->font.pointSize * 2)));
                if (i->font.bold)
                    text += "\\b";
                if (i->font.italic)
                    text += "\\i";
                text += ' ' + rtfText(i->text) + '}';
            }
            r += ' ' + text + "\\par\n";
            y = top + lineH;
            first = false;
        }
        // first is still set only when the page had no text line.
        if (first && p > 0)
            r += "\\pard\\plain\\pagebb\\par\n"; // an empty page stays a page
        if (!step(progress, p + 1, int(report.pages.size()))) {
            f.cancelWriting();
            if (error)
                *error = cancelled();
            return false;
        }
    }
    r += "}\n";
    f.write(r);
    return commit(f, error);
}

// Builds an ExportTable in memory and leaves the file to ExportWriters::writeXls, so a cancelled
// export writes nothing.
bool toXls(const PreparedReport &report, const QString &path, QString *error, const Progress &progress)
{
    // Lines of text become rows, and every distinct left edge a column.
    QList<double> lefts;
    // Distinct left edges are rounded to whole millimetres across every page, so a column stands
    // for the same position on all pages; e.g. 19.8 and 20.3 both become column 20.
    for (const ReportPage &p : report.pages)
        for (const PageItem &i : p.items)
            if (i.kind == PageItem::Kind::Text) {
                const double x = std::round(i.rect.left());
                if (!lefts.contains(x))
                    lefts.append(x);
            }
    std::sort(lefts.begin(), lefts.end());
    ExportTable table;
    table.title = report.name;
    for (int c = 0; c < lefts.size(); ++c)
        table.columns.append(ExportColumn{QStringLiteral("C%1").arg(c + 1), QString(), 0, Qt::AlignLeft});
    // The default locale, so numbers are recognised in its format.
    const QLocale loc;
    for (int p = 0; p < report.pages.size(); ++p) {
        // The same 0.1 mm line grouping as the RTF export. The lines of successive pages follow
        // one another with no separating row.
        QMap<qint64, QList<const PageItem *>> rows;
        for (const PageItem &i : report.pages.at(p).items)
            if (i.kind == PageItem::Kind::Text)
                rows[qint64(std::lround(i.rect.top() * 10))].append(&i);
        for (const auto &items : rows) {
            ExportRow row;
            // Every row has one cell per column, empty until filled.
            for (int c = 0; c < lefts.size(); ++c)
                row.cells.append(ExportCell());
            for (const PageItem *i : items) {
                // Looked up with the same rounding used to build lefts, so the column always
                // exists.
                const int c = int(lefts.indexOf(std::round(i->rect.left())));
                bool ok = false;
                const double v = loc.toDouble(i->text, &ok);
                ExportCell &cell = row.cells[c];
                // Items sharing a column on one line are joined with a space.
                if (!cell.text.isEmpty())
                    cell.text += QLatin1Char(' ');
                cell.text += i->text;
                // A cell keeps a numeric value only while it holds a single item's text and that
                // text parses as a number; joined text clears the value.
                cell.value = ok && cell.text == i->text ? QVariant(v) : QVariant();
                // The last item placed in a cell decides its alignment.
                cell.alignment = i->alignment;
            }
            table.rows.append(row);
        }
        if (!step(progress, p + 1, int(report.pages.size()))) {
            if (error)
                *error = cancelled();
            return false;
        }
    }
    return ExportWriters::writeXls(table, path, error);
}

} // namespace ReportExport
