/*
 * Draws prepared pages on any QPainter and measures text for the layout engine. All measuring runs
 * on one static 1×1 image set to 1200 dpi. ReportPainter::font builds unhinted, unkerned fonts, so
 * widths and line heights do not depend on the screen or printer used later. paintPage converts
 * millimetre rectangles to device pixels and scales font sizes so that a point keeps its size at
 * any zoom. TextMeasure::lineHeight caches heights per font, and breakLines splits text into
 * paragraphs and wraps the long ones with QTextLayout.
 */
#include "platform/report/reportpainter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

namespace {

// Fonts are measured at 1200 dpi: fine enough that rounding never decides
// where a line breaks.
constexpr double kMeasureDpi = 1200.0;
// 1200 / 25.4 ≈ 47.24 pixels per millimetre; dividing measured pixels by this gives millimetres.
constexpr double kPxPerMm = kMeasureDpi / 25.4;

QPaintDevice *measureDevice()
{
    // Built once, on first use, as a function-local static. 1200 dpi rounds to 47244 dots per
    // metre, which QFontMetricsF and QTextLayout read as the device resolution.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(kMeasureDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}

} // namespace

namespace ReportPainter {

QFont font(const ReportFont &f, double pointScale)
{
    QFont q(f.family);
    q.setPointSizeF(f.pointSize * pointScale);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    // With no hinting, outline glyphs and no kerning, each glyph keeps the same advance on every
    // device. A line measured at 1200 dpi therefore fits the same width when painted.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::PreferOutline);
    q.setKerning(false);
    return q;
}

void paintPage(const ReportPage &page, QPainter &p, double pxPerMm)
{
    // save and restore hand the painter back unchanged, which the preview relies on when it paints
    // several pages with one painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Font sizes are in points of the device; scale them so that a point on
    // the page stays a point at any zoom and on any resolution.
    const double deviceDpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    // For example, at 100% on a 96-dpi screen pxPerMm is 96 / 25.4 ≈ 3.78 and pointScale is 1.0;
    // at 200% it is 2.0. A device painted at its own dots per millimetre also gets 1.0.
    const double pointScale = pxPerMm * 25.4 / deviceDpi;
    auto r = [pxPerMm](const QRectF &mm) {
        return QRectF(mm.x() * pxPerMm, mm.y() * pxPerMm, mm.width() * pxPerMm, mm.height() * pxPerMm);
    };
    for (const PageItem &item : page.items) {
        QPen pen(item.color);
        // The width in mm is converted to pixels with a floor of half a pixel. A 0.2 mm line at
        // 25% zoom on 96 dpi would be about 0.19 px and is drawn at 0.5.
        pen.setWidthF(qMax(item.penWidth * pxPerMm, 0.5));
        switch (item.kind) {
        case PageItem::Kind::Text:
            p.setPen(item.color);
            p.setFont(font(item.font, pointScale));
            // The text is already broken into single lines. It hangs from the top of its box,
            // takes only the item's horizontal alignment, and is neither wrapped nor clipped to
            // the box.
            p.drawText(r(item.rect), int(item.alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                       item.text);
            break;
        case PageItem::Kind::Line:
            p.setPen(pen);
            p.drawLine(r(item.rect).topLeft(), r(item.rect).bottomRight());
            break;
        case PageItem::Kind::Rect:
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r(item.rect));
            break;
        case PageItem::Kind::Image:
            // The image is scaled to fill its rectangle, whatever its own aspect ratio.
            p.drawImage(r(item.rect), item.image);
            break;
        }
    }
    p.restore();
}

} // namespace ReportPainter

namespace TextMeasure {

double lineHeight(const ReportFont &font)
{
    // Heights are kept for the life of the process, keyed by family, size, bold and italic.
    // Underline is not in the key, so fonts that differ only in underline share one entry.
    static QHash<QString, double> cache;
    const QString key =
        QStringLiteral("%1|%2|%3|%4").arg(font.family).arg(font.pointSize).arg(font.bold).arg(font.italic);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QFontMetricsF fm(ReportPainter::font(font), measureDevice());
    // The height in 1200-dpi pixels divided by kPxPerMm gives millimetres: 472.4 px is 10 mm.
    const double h = fm.height() / kPxPerMm;
    cache.insert(key, h);
    return h;
}

Lines breakLines(const QString &text, const ReportFont &font, double widthMm, bool wordWrap)
{
    Lines out;
    out.lineHeight = lineHeight(font);
    const QFont qf = ReportPainter::font(font);
    const QFontMetricsF fm(qf, measureDevice());
    const double width = widthMm * kPxPerMm;
    // CRLF is turned into LF first so that no '\r' is left at the end of a line. Each '\n' starts
    // a paragraph, and an empty paragraph yields an empty line, which keeps blank lines.
    const QStringList paragraphs =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (const QString &para : paragraphs) {
        // A paragraph that fits, or any paragraph when wrapping is off, stays one line even if it
        // is wider than widthMm.
        if (!wordWrap || fm.horizontalAdvance(para) <= width) {
            out.lines.append(para);
            continue;
        }
        QTextLayout layout(para, qf, measureDevice());
        QTextOption option;
        // Breaks at word boundaries, and inside a word only where that word alone is wider than
        // the line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // trimmed drops the blanks at each break, and also any leading spaces on the
            // paragraph's first line.
            out.lines.append(para.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return out;
}

} // namespace TextMeasure
