/*
 * Writes a prepared report to a binary file, reads it back, and lists its pages as plain text.
 * save and load stream the same fields in the same order: header, page settings, each page with
 * its items, then the outline. A field added to one must be added to the other at the same place,
 * and the version constant marks the layout. Both fix the QDataStream version so that Qt types
 * such as QRectF, QColor and QImage keep a single encoding. load builds a local report and copies
 * it into the object only after every check has passed.
 */
#include "platform/report/reportpages.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

const char *const kPreparedExtension = "rpd";

namespace {
// Every file opens with this magic/version pair, and load rejects any file whose pair differs, so
// a changed layout needs a new version number.
const quint32 kMagic = 0x444d5250; // "DMRP"
const quint16 kVersion = 1;

// The font fields are written and read in the same order; changing one operator without the other
// shifts every later field in the file.
QDataStream &operator<<(QDataStream &s, const ReportFont &f)
{
    return s << f.family << f.pointSize << f.bold << f.italic << f.underline;
}
QDataStream &operator>>(QDataStream &s, ReportFont &f)
{
    return s >> f.family >> f.pointSize >> f.bold >> f.italic >> f.underline;
}

// Millimetres with one decimal, for example 25.46 gives "25.5", which keeps dump lines short and
// hides floating differences below the rounding.
QString mm(double v)
{
    return QString::number(v, 'f', 1);
}
}

bool PreparedReport::save(const QString &path, QString *error) const
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed save
    // leaves any earlier file at path as it was.
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        QDataStream s(&f);
        // This must match the version that load sets, or Qt types may be decoded differently.
        s.setVersion(QDataStream::Qt_6_4);
        // Enums are stored as int, and the page and item counts as qint32, so the reader knows how
        // many records follow.
        s << kMagic << kVersion << name << int(pageSettings.paper) << int(pageSettings.orientation)
          << pageSettings.margins << qint32(pages.size());
        for (const ReportPage &p : pages) {
            s << p.size << qint32(p.items.size());
            for (const PageItem &i : p.items)
                s << int(i.kind) << i.rect << i.text << i.font << int(i.alignment) << i.color << i.penWidth << i.image;
        }
        s << qint32(outline.size());
        for (const OutlineEntry &o : outline)
            s << o.text << o.level << o.page << o.y;
        // commit runs only when the stream reported no error. Otherwise the temporary file is
        // dropped without ever being committed, and the message uses the file's errorString.
        if (s.status() == QDataStream::Ok && f.commit())
            return true;
    }
    if (error)
        *error = QStringLiteral("Δεν ήταν δυνατή η αποθήκευση της αναφοράς «%1»: %2").arg(path, f.errorString());
    return false;
}

bool PreparedReport::load(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Δεν ήταν δυνατό να ανοίξει η αναφορά «%1»: %2").arg(path, f.errorString());
        return false;
    }
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_4);
    // These start at zero, so a file too short for its header fails the magic check.
    quint32 magic = 0;
    quint16 version = 0;
    s >> magic >> version;
    PreparedReport r;
    bool ok = magic == kMagic && version == kVersion;
    if (ok) {
        int paper = 0, orientation = 0;
        qint32 pageCount = 0;
        s >> r.name >> paper >> orientation >> r.pageSettings.margins >> pageCount;
        // A negative page count or a paper id outside QPageSize's range marks the file as broken.
        // The orientation is converted without a range check.
        ok = s.status() == QDataStream::Ok && pageCount >= 0 && paper >= 0 && paper <= QPageSize::LastPageSize;
        r.pageSettings.paper = QPageSize::PageSizeId(paper);
        r.pageSettings.orientation = QPageLayout::Orientation(orientation);
        // Each loop stops as soon as ok turns false. A partly read page or item is still appended
        // to r, but r is then thrown away.
        for (qint32 p = 0; ok && p < pageCount; ++p) {
            ReportPage page;
            qint32 n = 0;
            s >> page.size >> n;
            ok = s.status() == QDataStream::Ok && n >= 0;
            for (qint32 k = 0; ok && k < n; ++k) {
                PageItem i;
                int kind = 0, align = 0;
                s >> kind >> i.rect >> i.text >> i.font >> align >> i.color >> i.penWidth >> i.image;
                i.kind = PageItem::Kind(kind);
                i.alignment = Qt::Alignment(align);
                // Only kinds from Text to Image are accepted.
                ok = s.status() == QDataStream::Ok && kind >= 0 && kind <= int(PageItem::Kind::Image);
                page.items.append(i);
            }
            r.pages.append(page);
        }
        qint32 outlineCount = 0;
        s >> outlineCount;
        // The outline count is read even after a failure, but the loop body runs only while ok
        // holds.
        for (qint32 k = 0; ok && k < outlineCount; ++k) {
            OutlineEntry o;
            s >> o.text >> o.level >> o.page >> o.y;
            r.outline.append(o);
        }
        // This last status check catches a file that ends inside the outline.
        ok = ok && s.status() == QDataStream::Ok;
    }
    if (!ok) {
        if (error)
            *error = QStringLiteral("Το αρχείο «%1» δεν είναι αποθηκευμένη αναφορά ή είναι κατεστραμμένο.").arg(path);
        return false;
    }
    *this = r;
    return true;
}

// Writes "== page N" (numbered from 1) for each page, then one line per item: a kind letter and
// the top-left corner in mm. Text items add their text, lines add their end point, and rects and
// images add width x height. For example, right-aligned text at 150, 20 prints "T> 150.0 20.0"
// followed by the text.
QString PreparedReport::dump() const
{
    QString out;
    for (int p = 0; p < pages.size(); ++p) {
        const ReportPage &page = pages.at(p);
        out += QStringLiteral("== page %1\n").arg(p + 1);
        for (const PageItem &i : page.items) {
            const QRectF &r = i.rect;
            const QString at = QStringLiteral("%1 %2").arg(mm(r.x()), mm(r.y()));
            switch (i.kind) {
            case PageItem::Kind::Text:
                out += QStringLiteral("%1 %2 %3\n")
                           .arg(i.alignment & Qt::AlignRight         ? QStringLiteral("T>")
                                    : i.alignment & Qt::AlignHCenter ? QStringLiteral("T|")
                                                                     : QStringLiteral("T"),
                                at, i.text);
                break;
            case PageItem::Kind::Line:
                out += QStringLiteral("L %1 %2 %3\n").arg(at, mm(r.right()), mm(r.bottom()));
                break;
            case PageItem::Kind::Rect:
                out += QStringLiteral("R %1 %2x%3\n").arg(at, mm(r.width()), mm(r.height()));
                break;
            case PageItem::Kind::Image:
                out += QStringLiteral("I %1 %2x%3\n").arg(at, mm(r.width()), mm(r.height()));
                break;
            }
        }
    }
    return out;
}
