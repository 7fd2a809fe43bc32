#pragma once
// Small builders for templates and datasets shared by the report tests.
#include "platform/report/reportdatasource.h"
#include "platform/report/reporttemplate.h"

#include <QLocale>

namespace Fixture {

inline ReportObject text(const QString &name, double x, double y, double w, double h, const QString &content,
                         Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop, const QString &format = QString())
{
    ReportObject o;
    o.kind = ReportObject::Kind::Text;
    o.name = name;
    o.geometry = QRectF(x, y, w, h);
    o.text = content;
    o.alignment = align;
    o.displayFormat = format;
    return o;
}

inline ReportBand band(BandKind kind, const QString &name, double height, const QList<ReportObject> &objects = {},
                       const QString &dataset = QString())
{
    ReportBand b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.objects = objects;
    b.dataset = dataset;
    return b;
}

// A4 portrait, 10 mm margins: the printable area runs from y 10 to y 287.
inline ReportTemplate blank(const QString &name = QStringLiteral("Δοκιμή"))
{
    ReportTemplate t;
    t.name = name;
    t.bands.clear();
    return t;
}

// Items(Group, Descr, Amount): groups of the given sizes, named Α, Β, Γ..., amounts 1, 2, 3...
inline MemoryDataSource *items(const QList<int> &groupSizes)
{
    auto *ds = new MemoryDataSource(QStringLiteral("Items"), {QStringLiteral("Group"), QStringLiteral("Descr"),
                                                              QStringLiteral("Amount")});
    const QString letters = QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜ");
    int n = 0;
    for (int g = 0; g < groupSizes.size(); ++g)
        for (int i = 0; i < groupSizes.at(g); ++i) {
            ++n;
            ds->appendRow({QString(letters.at(g)), QStringLiteral("Εργασία %1").arg(n), double(n)});
        }
    return ds;
}

} // namespace Fixture
