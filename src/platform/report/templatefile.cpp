/*
 * Turns a ReportTemplate into XML and back, and loads or saves it as a file. toXml writes a root
 * with version and name, then one Page, the default Font and one Band per band, with each band's
 * objects as child elements. The anonymous Reader walks the same shape with QXmlStreamReader,
 * checks every number and name strictly, and keeps the first error together with its position.
 * After a full read it runs checkTemplateBounds and maps any problem back to the line of the band
 * or object involved. load and save add the file access and the user messages.
 */
#include "platform/report/templatefile.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// Any other root element is refused as not a template. kVersion is written on save, and a file
// with a higher version is refused on load.
const char *const kRoot = "DomoraReport";
const int kVersion = 1;

// Uses up to 10 significant digits, so 12.7 is written as "12.7" and 1234567.891234 as
// "1234567.891"; any further digits are lost on a save and load round trip.
QString num(double v) { return QString::number(v, 'g', 10); }

// Checks centre, then right, then justify, so Qt::AlignCenter gives "center" here and "middle" in
// alignV. Any other value, AlignLeft included, is written as "left".
QString alignH(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter) return QStringLiteral("center");
    if (a & Qt::AlignRight) return QStringLiteral("right");
    if (a & Qt::AlignJustify) return QStringLiteral("justify");
    return QStringLiteral("left");
}

QString alignV(Qt::Alignment a)
{
    if (a & Qt::AlignVCenter) return QStringLiteral("middle");
    if (a & Qt::AlignBottom) return QStringLiteral("bottom");
    return QStringLiteral("top");
}

// readBand maps these same four tags back to kinds. A value outside the enumerators falls through
// the switch to "Text".
const char *kindTag(ReportObject::Kind k)
{
    switch (k) {
    case ReportObject::Kind::Text: return "Text";
    case ReportObject::Kind::Picture: return "Picture";
    case ReportObject::Kind::Line: return "Line";
    case ReportObject::Kind::Rect: return "Rect";
    }
    return "Text";
}

// Style flags are written only when set, and readFont reads a missing flag as off.
void writeFont(QXmlStreamWriter &w, const ReportFont &f)
{
    w.writeEmptyElement(QStringLiteral("Font"));
    w.writeAttribute(QStringLiteral("family"), f.family);
    w.writeAttribute(QStringLiteral("size"), num(f.pointSize));
    if (f.bold) w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
    if (f.italic) w.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
    if (f.underline) w.writeAttribute(QStringLiteral("underline"), QStringLiteral("1"));
}

void writeObject(QXmlStreamWriter &w, const ReportObject &o)
{
    w.writeStartElement(QString::fromLatin1(kindTag(o.kind)));
    w.writeAttribute(QStringLiteral("name"), o.name);
    const QRectF &g = o.geometry;
    // Writes x, y, width and height as one space-separated attribute, which readObject needs back
    // as exactly four finite numbers.
    w.writeAttribute(QStringLiteral("geometry"),
                     QStringLiteral("%1 %2 %3 %4").arg(num(g.x()), num(g.y()), num(g.width()), num(g.height())));
    // Black is left out; on reading, a missing color leaves the object's default color in place.
    if (o.color != Qt::black) w.writeAttribute(QStringLiteral("color"), o.color.name());
    w.writeAttribute(QStringLiteral("penWidth"), num(o.penWidth));
    if (!o.printWhen.isEmpty()) w.writeAttribute(QStringLiteral("printWhen"), o.printWhen);
    // Only Text objects carry alignment, wrapping, format, a Font child and a Content child;
    // Picture objects add file, field and keepAspect; Line and Rect keep only the common
    // attributes.
    if (o.kind == ReportObject::Kind::Text) {
        w.writeAttribute(QStringLiteral("halign"), alignH(o.alignment));
        w.writeAttribute(QStringLiteral("valign"), alignV(o.alignment));
        // wordWrap and keepAspect are always written out because the reader takes a missing value
        // as on, whereas canGrow and frame count as on only for "1".
        w.writeAttribute(QStringLiteral("wordWrap"), o.wordWrap ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("canGrow"), o.canGrow ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("frame"), o.frame ? QStringLiteral("1") : QStringLiteral("0"));
        if (!o.displayFormat.isEmpty()) w.writeAttribute(QStringLiteral("format"), o.displayFormat);
        writeFont(w, o.font);
        w.writeTextElement(QStringLiteral("Content"), o.text);
    } else if (o.kind == ReportObject::Kind::Picture) {
        if (!o.pictureFile.isEmpty()) w.writeAttribute(QStringLiteral("file"), o.pictureFile);
        if (!o.pictureField.isEmpty()) w.writeAttribute(QStringLiteral("field"), o.pictureField);
        w.writeAttribute(QStringLiteral("keepAspect"), o.keepAspect ? QStringLiteral("1") : QStringLiteral("0"));
    }
    w.writeEndElement();
}

// Optional texts and flags are written only when set; readBand reads a missing one as empty or
// off, so both forms load the same.
void writeBand(QXmlStreamWriter &w, const ReportBand &b)
{
    w.writeStartElement(QStringLiteral("Band"));
    w.writeAttribute(QStringLiteral("kind"), bandKindName(b.kind));
    w.writeAttribute(QStringLiteral("name"), b.name);
    w.writeAttribute(QStringLiteral("height"), num(b.height));
    if (!b.dataset.isEmpty()) w.writeAttribute(QStringLiteral("dataset"), b.dataset);
    if (!b.condition.isEmpty()) w.writeAttribute(QStringLiteral("condition"), b.condition);
    if (!b.masterField.isEmpty()) w.writeAttribute(QStringLiteral("masterField"), b.masterField);
    if (!b.detailField.isEmpty()) w.writeAttribute(QStringLiteral("detailField"), b.detailField);
    if (b.keepTogether) w.writeAttribute(QStringLiteral("keepTogether"), QStringLiteral("1"));
    if (b.startNewPage) w.writeAttribute(QStringLiteral("startNewPage"), QStringLiteral("1"));
    if (b.printOnEveryPage) w.writeAttribute(QStringLiteral("printOnEveryPage"), QStringLiteral("1"));
    for (const ReportObject &o : b.objects)
        writeObject(w, o);
    w.writeEndElement();
}

// Reads attributes strictly: a number that is not one makes the template damaged.
class Reader
{
public:
    // The error text and the line lists are never cleared, so each Reader serves a single read()
    // call.
    explicit Reader(const QByteArray &xml) : r(xml) {}

    bool read(ReportTemplate *out);
    QString error() const { return m_error; }

private:
    // Keeps only the first message, prefixed with the stream's current line and column, and
    // returns false so callers can write return fail(...). A later call, such as read() passing
    // r.errorString() after readBand has failed, leaves that first message in place.
    bool fail(const QString &what)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("γραμμή %1, στήλη %2: %3")
                          .arg(r.lineNumber()).arg(r.columnNumber()).arg(what);
        return false;
    }
    QString attr(const char *name) const { return r.attributes().value(QLatin1String(name)).toString(); }
    // Only the exact text "1" is true; "true" or a missing attribute read as false.
    bool flag(const char *name) const { return attr(name) == QLatin1String("1"); }
    bool number(const char *name, double *v, double fallback);
    bool readFont(ReportFont *f);
    bool readObject(ReportObject::Kind kind, ReportObject *o);
    bool readBand(ReportBand *b);
    bool skipToEnd() { r.skipCurrentElement(); return !r.hasError(); }

    QXmlStreamReader r;
    QString m_error;
    // Where each band and object began, to name the line of one that does
    // not fit the page (known only once the whole file is read).
    QList<qint64> m_bandLines;
    // Holds one list per band, parallel to the template's bands; each list has one start line per
    // object, in the order of ReportBand::objects.
    QList<QList<qint64>> m_objectLines;
    QList<qint64> m_currentObjectLines;
    // Stays 1 when there is no Page element; it is used when a bounds problem names neither a band
    // nor an object.
    qint64 m_pageLine = 1;
};

// A missing or empty attribute stores fallback and succeeds. Any other text must parse as a finite
// double, so "abc", "inf" or "nan" fail. Callers pass the field's current value as fallback, which
// leaves the field unchanged when the attribute is absent.
bool Reader::number(const char *name, double *v, double fallback)
{
    const QString s = attr(name);
    if (s.isEmpty()) {
        *v = fallback;
        return true;
    }
    bool ok = false;
    *v = s.toDouble(&ok);
    if (!ok || !std::isfinite(*v))
        return fail(QStringLiteral("η τιμή «%1» του %2 δεν είναι αριθμός").arg(s, QLatin1String(name)));
    return true;
}

bool Reader::readFont(ReportFont *f)
{
    // A missing family keeps whatever the font held before the call.
    f->family = attr("family").isEmpty() ? f->family : attr("family");
    if (!number("size", &f->pointSize, f->pointSize))
        return false;
    // The range check runs after the fallback, so it also covers a size that was kept because the
    // attribute was missing.
    if (f->pointSize <= 0 || f->pointSize > 500)
        return fail(QStringLiteral("μη αποδεκτό μέγεθος γραμματοσειράς"));
    f->bold = flag("bold");
    f->italic = flag("italic");
    f->underline = flag("underline");
    // Consumes the rest of the Font element, children included, so the caller's
    // readNextStartElement loop continues after it.
    return skipToEnd();
}

bool Reader::readObject(ReportObject::Kind kind, ReportObject *o)
{
    o->kind = kind;
    o->name = attr("name");
    // Needs exactly four values: "0 0 50", "0 0 50 20 1" and a missing geometry all fail.
    const QStringList g = attr("geometry").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (g.size() != 4)
        return fail(QStringLiteral("λείπουν οι διαστάσεις του αντικειμένου «%1»").arg(o->name));
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = g.at(i).toDouble(&ok);
        if (!ok || !std::isfinite(v[i]))
            return fail(QStringLiteral("μη αποδεκτές διαστάσεις του αντικειμένου «%1»").arg(o->name));
    }
    o->geometry = QRectF(v[0], v[1], v[2], v[3]);
    if (!attr("color").isEmpty()) {
        o->color = QColor(attr("color"));
        if (!o->color.isValid())
            return fail(QStringLiteral("μη αποδεκτό χρώμα «%1»").arg(attr("color")));
    }
    if (!number("penWidth", &o->penWidth, o->penWidth))
        return false;
    o->printWhen = attr("printWhen");
    // Picture, Line and Rect end here, and any child elements are skipped. keepAspect is on unless
    // the attribute is exactly "0".
    if (kind == ReportObject::Kind::Picture) {
        o->pictureFile = attr("file");
        o->pictureField = attr("field");
        o->keepAspect = attr("keepAspect") != QLatin1String("0");
        return skipToEnd();
    }
    if (kind != ReportObject::Kind::Text)
        return skipToEnd();
    // Unknown alignment words fall back to left and top, so a misspelled "centre" reads as left.
    const QString h = attr("halign"), va = attr("valign");
    Qt::Alignment a = h == QLatin1String("center") ? Qt::AlignHCenter
                    : h == QLatin1String("right") ? Qt::AlignRight
                    : h == QLatin1String("justify") ? Qt::AlignJustify : Qt::AlignLeft;
    a |= va == QLatin1String("middle") ? Qt::AlignVCenter
       : va == QLatin1String("bottom") ? Qt::AlignBottom : Qt::AlignTop;
    o->alignment = a;
    o->wordWrap = attr("wordWrap") != QLatin1String("0");
    o->canGrow = flag("canGrow");
    o->frame = flag("frame");
    o->displayFormat = attr("format");
    // Children may come in any order: Font updates the font, Content replaces the text, and any
    // other element is skipped whole. When Content repeats, the last one wins.
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("Font")) {
            if (!readFont(&o->font))
                return false;
        } else if (r.name() == QLatin1String("Content")) {
            o->text = r.readElementText();
        } else if (!skipToEnd()) {
            return false;
        }
    }
    return !r.hasError();
}

bool Reader::readBand(ReportBand *b)
{
    // An unknown or missing kind fails instead of taking a default.
    if (!bandKindFromName(attr("kind"), &b->kind))
        return fail(QStringLiteral("άγνωστο είδος ζώνης «%1»").arg(attr("kind")));
    b->name = attr("name");
    if (!number("height", &b->height, b->height))
        return false;
    // Zero height passes. Whether bands and objects fit the page is checked later, in read().
    if (b->height < 0)
        return fail(QStringLiteral("αρνητικό ύψος ζώνης «%1»").arg(b->name));
    b->dataset = attr("dataset");
    b->condition = attr("condition");
    b->masterField = attr("masterField");
    b->detailField = attr("detailField");
    b->keepTogether = flag("keepTogether");
    b->startNewPage = flag("startNewPage");
    b->printOnEveryPage = flag("printOnEveryPage");
    // Unknown child tags are skipped without recording a line, so m_currentObjectLines and
    // b->objects grow together and keep the same indices.
    while (r.readNextStartElement()) {
        const auto n = r.name();
        ReportObject o;
        bool known = true;
        if (n == QLatin1String("Text")) o.kind = ReportObject::Kind::Text;
        else if (n == QLatin1String("Picture")) o.kind = ReportObject::Kind::Picture;
        else if (n == QLatin1String("Line")) o.kind = ReportObject::Kind::Line;
        else if (n == QLatin1String("Rect")) o.kind = ReportObject::Kind::Rect;
        else known = false;
        if (!known) {
            if (!skipToEnd())
                return false;
            continue;
        }
        m_currentObjectLines.append(r.lineNumber());
        if (!readObject(o.kind, &o))
            return false;
        b->objects.append(o);
    }
    return !r.hasError();
}

bool Reader::read(ReportTemplate *out)
{
    ReportTemplate t;
    // Starts with no bands, so the result holds only the bands found in the file.
    t.bands.clear();
    // Empty or non-XML input fails with the stream's own error; well-formed XML with another root
    // fails as not a template.
    if (!r.readNextStartElement() || r.name() != QLatin1String(kRoot))
        return r.hasError() ? fail(r.errorString())
                            : fail(QStringLiteral("δεν είναι πρότυπο εκτύπωσης του προγράμματος"));
    double version = 0;
    // A missing version reads as 0 and is accepted; "1.5" is refused along with any other value
    // above kVersion.
    if (!number("version", &version, 0))
        return false;
    if (version > kVersion)
        return fail(QStringLiteral("γράφτηκε από νεότερη έκδοση του προγράμματος"));
    t.name = attr("name");
    while (r.readNextStartElement()) {
        const auto n = r.name();
        if (n == QLatin1String("Page")) {
            m_pageLine = r.lineNumber();
            const QString paper = attr("paper");
            // An empty paper keeps the default size. Otherwise the text must equal the
            // QPageSize::key of some size id, found by trying every id, so "A4" matches while "a4"
            // fails.
            bool found = paper.isEmpty();
            for (int id = 0; id <= QPageSize::LastPageSize && !found; ++id)
                if (QPageSize::key(QPageSize::PageSizeId(id)) == paper) {
                    t.page.paper = QPageSize::PageSizeId(id);
                    found = true;
                }
            if (!found)
                return fail(QStringLiteral("άγνωστο μέγεθος χαρτιού «%1»").arg(paper));
            // Any text other than exactly "Landscape" gives Portrait.
            t.page.orientation = attr("orientation") == QLatin1String("Landscape")
                                     ? QPageLayout::Landscape : QPageLayout::Portrait;
            double m[4];
            const char *names[4] = {"marginLeft", "marginTop", "marginRight", "marginBottom"};
            // A missing margin becomes 10, while a non-numeric one fails the whole read.
            for (int i = 0; i < 4; ++i)
                if (!number(names[i], &m[i], 10))
                    return false;
            t.page.margins = QMarginsF(m[0], m[1], m[2], m[3]);
            if (!skipToEnd())
                return fail(r.errorString());
        } else if (n == QLatin1String("Font")) {
            if (!readFont(&t.defaultFont))
                return false;
        } else if (n == QLatin1String("Band")) {
            ReportBand b;
            // The start line is taken before readBand moves the stream, and the line lists are
            // appended only after it succeeds, so index i of m_bandLines and m_objectLines belongs
            // to t.bands[i].
            const qint64 line = r.lineNumber();
            m_currentObjectLines.clear();
            if (!readBand(&b))
                return r.hasError() ? fail(r.errorString()) : false;
            t.bands.append(b);
            m_bandLines.append(line);
            m_objectLines.append(m_currentObjectLines);
        } else if (!skipToEnd()) {
            return fail(r.errorString());
        }
    }
    if (r.hasError())
        return fail(r.errorString());
    // Bounds are checked on the finished template, and the band and object indices of a problem
    // are turned back into file lines.
    const TemplateBoundsProblem problem = checkTemplateBounds(t);
    if (!problem.what.isEmpty()) {
        // Prefers the object's start line, which falls back to 1 if that index was never recorded,
        // then the band's line, then the Page line. For example, band 2 and object 0 give
        // m_objectLines[2][0]. No column is given because the stream has already passed the
        // element.
        qint64 line = m_pageLine;
        if (problem.object >= 0)
            line = m_objectLines.at(problem.band).value(problem.object, 1);
        else if (problem.band >= 0)
            line = m_bandLines.at(problem.band);
        m_error = QStringLiteral("γραμμή %1: %2").arg(line).arg(problem.what);
        return false;
    }
    *out = t;
    return true;
}

} // namespace

namespace TemplateFile {

QByteArray toXml(const ReportTemplate &t)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    // Each nesting level is indented by one space. Page comes before Font and the bands, although
    // the reader accepts any order.
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QLatin1String(kRoot));
    w.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    w.writeAttribute(QStringLiteral("name"), t.name);
    w.writeEmptyElement(QStringLiteral("Page"));
    w.writeAttribute(QStringLiteral("paper"), QPageSize::key(t.page.paper));
    w.writeAttribute(QStringLiteral("orientation"), t.page.orientation == QPageLayout::Landscape
                                                        ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
    w.writeAttribute(QStringLiteral("marginLeft"), num(t.page.margins.left()));
    w.writeAttribute(QStringLiteral("marginTop"), num(t.page.margins.top()));
    w.writeAttribute(QStringLiteral("marginRight"), num(t.page.margins.right()));
    w.writeAttribute(QStringLiteral("marginBottom"), num(t.page.margins.bottom()));
    writeFont(w, t.defaultFont);
    for (const ReportBand &b : t.bands)
        writeBand(w, b);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool fromXml(const QByteArray &xml, ReportTemplate *out, QString *error)
{
    Reader reader(xml);
    if (reader.read(out))
        return true;
    // On failure out is left unchanged, and error is written only when it is non-null.
    if (error)
        *error = reader.error();
    return false;
}

bool load(const QString &path, ReportTemplate *out, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Δεν ήταν δυνατό να ανοίξει το πρότυπο εκτύπωσης «%1»: %2")
                         .arg(path, f.errorString());
        return false;
    }
    QString why;
    // Wraps the Reader's message, which already carries a line, with the path; an unreadable file
    // gets its own message with the system's reason instead.
    if (!fromXml(f.readAll(), out, &why)) {
        if (error)
            *error = QStringLiteral("Το πρότυπο εκτύπωσης «%1» είναι κατεστραμμένο και δεν φορτώθηκε (%2).")
                         .arg(path, why);
        return false;
    }
    return true;
}

bool save(const QString &path, const ReportTemplate &tmpl, QString *error)
{
    QSaveFile f(path);
    // The chain stops at the first failing step. QSaveFile replaces the file at path only on
    // commit() and drops the temporary file otherwise, so the old template survives any failure.
    if (!f.open(QIODevice::WriteOnly) || f.write(toXml(tmpl)) < 0 || !f.commit()) {
        if (error)
            *error = QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του προτύπου «%1»: %2")
                         .arg(path, f.errorString());
        return false;
    }
    return true;
}

} // namespace TemplateFile
