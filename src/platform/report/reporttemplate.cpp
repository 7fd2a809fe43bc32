#include "platform/report/reporttemplate.h"

#include <QCoreApplication>

const char *const kTemplateExtension = "fr3";

QSizeF ReportPageSettings::paperSize() const
{
    QSizeF s = QPageSize(paper).size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        s.transpose();
    return s;
}

QRectF ReportPageSettings::printableRect() const
{
    const QSizeF s = paperSize();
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
    page.geometry = QRectF(150, 1, 40, 5);
    page.text = QStringLiteral("Σελίδα [Page] από [TotalPages]");
    page.alignment = Qt::AlignRight | Qt::AlignTop;
    footer.objects.append(page);
    t.bands = {header, data, footer};
    return t;
}

namespace {
struct KindInfo {
    BandKind kind;
    const char *xml;
    const char *caption;
};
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
