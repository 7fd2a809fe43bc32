/*
 * Implements the page geometry of the settings, the template the designer starts from, the
 * band-kind lookups and the bounds check for banded report templates. One table pairs each band
 * kind with its XML name and its Greek caption, and the three lookup functions scan it linearly.
 * checkTemplateBounds reads the page through paperSize and printableRect, then walks the bands and
 * their objects in order and stops at the first problem.
 */
#include "platform/report/reporttemplate.h"

#include <cmath>

#include <QCoreApplication>

const char *const kTemplateExtension = "fr3";

QSizeF ReportPageSettings::paperSize() const
{
    // QPageSize gives the portrait size for the id, and landscape swaps the two sides: A4 is 210 x
    // 297 mm, so landscape gives 297 x 210 mm.
    QSizeF s = QPageSize(paper).size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        s.transpose();
    return s;
}

QRectF ReportPageSettings::printableRect() const
{
    const QSizeF s = paperSize();
    // With A4 portrait and 10 mm margins this is (10, 10, 190, 277). Margins wider than the paper
    // give a zero or negative width or height, which checkTemplateBounds refuses.
    return QRectF(margins.left(), margins.top(), s.width() - margins.left() - margins.right(),
                  s.height() - margins.top() - margins.bottom());
}

ReportTemplate ReportTemplate::newTemplate()
{
    ReportTemplate t;
    ReportBand header;
    header.kind = BandKind::PageHeader;
    header.name = QStringLiteral("PageHeader1");
    header.height = 15;
    ReportBand data;
    data.kind = BandKind::MasterData;
    data.name = QStringLiteral("MasterData1");
    data.height = 6;
    ReportBand footer;
    footer.kind = BandKind::PageFooter;
    footer.name = QStringLiteral("PageFooter1");
    footer.height = 8;
    ReportObject page;
    page.name = QStringLiteral("Memo1");
    // With the default A4 portrait page and 10 mm margins the printable width is 190 mm, so x 150
    // plus width 40 puts this memo flush with the right edge.
    page.geometry = QRectF(150, 1, 40, 5);
    page.text = QStringLiteral("Σελίδα [Page] από [TotalPages]");
    page.alignment = Qt::AlignRight | Qt::AlignTop;
    footer.objects.append(page);
    t.bands = {header, data, footer};
    return t;
}

namespace {
struct KindInfo { BandKind kind; const char *xml; const char *caption; };
// Lookups compare by value, so the row order does not matter. A kind without a row gets an empty
// name and caption and cannot be read back from XML.
const KindInfo kKinds[] = {
    {BandKind::ReportTitle, "ReportTitle", "Τίτλος αναφοράς"},
    {BandKind::PageHeader, "PageHeader", "Κεφαλίδα σελίδας"},
    {BandKind::ColumnHeader, "ColumnHeader", "Κεφαλίδα στηλών"},
    {BandKind::GroupHeader, "GroupHeader", "Κεφαλίδα ομάδας"},
    {BandKind::MasterData, "MasterData", "Κύρια δεδομένα"},
    {BandKind::DetailData, "DetailData", "Δεδομένα ανάλυσης"},
    {BandKind::GroupFooter, "GroupFooter", "Υποσέλιδο ομάδας"},
    {BandKind::ReportSummary, "ReportSummary", "Σύνολα αναφοράς"},
    {BandKind::PageFooter, "PageFooter", "Υποσέλιδο σελίδας"},
};
}

QString bandKindName(BandKind kind)
{
    for (const KindInfo &k : kKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.xml);
    return {};
}

bool bandKindFromName(const QString &name, BandKind *kind)
{
    // The match is exact and case-sensitive. When nothing matches, *kind is left as it was and
    // false is returned, so callers must supply their own default.
    for (const KindInfo &k : kKinds)
        if (name == QLatin1String(k.xml)) {
            *kind = k.kind;
            return true;
        }
    return false;
}

QString bandKindCaption(BandKind kind)
{
    for (const KindInfo &k : kKinds)
        if (k.kind == kind)
            return QString::fromUtf8(k.caption);
    return {};
}

bool isDataBand(BandKind kind)
{
    return kind == BandKind::MasterData || kind == BandKind::DetailData;
}

TemplateBoundsProblem checkTemplateBounds(const ReportTemplate &tmpl)
{
    const QMarginsF &m = tmpl.page.margins;
    // Page-level problems come first, and each of them reports band and object as -1.
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return {-1, -1, QStringLiteral("αρνητικό περιθώριο σελίδας")};
    const QRectF area = tmpl.page.printableRect();
    if (area.width() <= 0 || area.height() <= 0)
        return {-1, -1, QStringLiteral("τα περιθώρια δεν αφήνουν χώρο στη σελίδα")};
    const QSizeF paper = tmpl.page.paperSize();
    // Any pen wider than this counts as out of bounds, as does a negative one.
    constexpr double MaxPen = 20;   // mm
    for (int b = 0; b < tmpl.bands.size(); ++b) {
        const ReportBand &band = tmpl.bands.at(b);
        // The test is written negated so that a NaN height fails along with a negative one or one
        // taller than the printable area. On the default page a 300 mm band fails against 277 mm.
        if (!(band.height >= 0 && band.height <= area.height()))
            return {b, -1,
                    QStringLiteral("το ύψος %1 mm της ζώνης «%2» ξεπερνά το ύψος της σελίδας (%3 mm)")
                        .arg(band.height).arg(band.name).arg(area.height())};
        for (int o = 0; o < band.objects.size(); ++o) {
            const ReportObject &object = band.objects.at(o);
            const QRectF &g = object.geometry;
            // A line runs from its top-left to its bottom-right corner, so its
            // width and height may be negative.
            const bool fits = std::abs(g.x()) <= paper.width() && std::abs(g.y()) <= area.height()
                && std::abs(g.width()) <= paper.width() && std::abs(g.height()) <= area.height()
                && object.penWidth >= 0 && object.penWidth <= MaxPen;
            if (!fits)
                return {b, o,
                        QStringLiteral("το αντικείμενο «%1» της ζώνης «%2» βγαίνει έξω από τη σελίδα")
                            .arg(object.name, band.name)};
        }
    }
    // An empty `what` with band and object at -1 means everything fits.
    return {};
}
