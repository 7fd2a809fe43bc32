/*
 * Turns a report template and its named datasets into prepared pages. Builder first compiles every
 * band: it parses print conditions, text templates, group conditions and picture fields, and
 * checks each field against the datasets. It then groups the bands into sections, each led by one
 * master data band. run() walks the sections in order and places bands top to bottom on the
 * printable area, breaking pages, repeating headers and splitting bands that are too tall. Builder
 * is also the expression context, answering fields, variables and aggregates from the current rows
 * and scope. ReportEngine::build checks the template's bounds, compiles and runs once, then, when
 * TotalPages is used, reruns at most twice with the previous pass's page count.
 */
#include "platform/report/reportengine.h"

#include "platform/report/reportexpression.h"
#include "platform/format/displayformat.h"
#include "platform/report/reportpainter.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QTime>

#include <optional>

namespace {

// Tolerance in layout units for height comparisons, so a band that fills the space exactly, give
// or take rounding, still counts as fitting.
constexpr double kEps = 0.001;

// One report object with its texts and conditions parsed at compile time, so rendering each row
// never parses them again.
struct CompiledObject
{
    const ReportObject *object = nullptr;
    TextTemplate text;
    // Dataset and field that a picture is read from for each row; both stay empty when the picture
    // comes from a file or there is none.
    QString pictureDataset, pictureField;
    QImage picture;                       // a picture from a file, loaded once
    ExprPtr printWhen;                    // null: always printed
};

// A template band with its dataset resolved; it points into the template, which must outlive it.
struct CompiledBand
{
    const ReportBand *band = nullptr;
    const ReportDataSource *source = nullptr;   // data bands
    // Parsed only for group headers; its value for each row is that row's group key at this level.
    ExprPtr condition;                          // group headers
    QList<CompiledObject> objects;
};

// The bands that print around one master data band: the column header and group headers before it,
// and the details and group footers after it.
struct Section
{
    const CompiledBand *columnHeader = nullptr;
    QList<const CompiledBand *> groupHeaders;   // outermost first
    QList<const CompiledBand *> groupFooters;   // parallel to groupHeaders; nullptr when none
    const CompiledBand *master = nullptr;
    // Printed under every master row, in template order.
    QList<const CompiledBand *> details;
};

// A band as it comes out for one row: items relative to its top.
struct BandInstance
{
    QList<PageItem> items;
    // Starts at the band's own height and grows when a text box grows below it.
    double height = 0;
};

// Which rows an aggregate covers while a band renders: every visible row, the current group's
// rows, or the rows already placed on this page.
enum class Scope { Report, Group, Page };

// One Builder serves one pass: compile fills m_bands and m_sections, and run keeps layout state
// and aggregate caches that the next pass must not inherit.
class Builder : public ExprContext
{
public:
    Builder(const ReportTemplate &t, const ReportDataSources &s, const QString &folder)
        : m_t(t), m_sources(s), m_folder(folder) {}

    // Must succeed before run; m_sections and the page-level pointers point into m_bands, so
    // m_bands must not change after compiling.
    bool compile(QString *error);
    // totalPages is what the TotalPages variable yields; build passes 0 on the first pass.
    void run(PreparedReport *out, int totalPages);
    bool usesTotalPages() const { return m_usesTotalPages; }

    // ExprContext
    QVariant field(const QString &dataset, const QString &field) const override;
    QVariant variable(const QString &name) const override;
    QVariant aggregate(const ExprNode &node) const override;

private:
    bool compileBand(const ReportBand &band, CompiledBand *out, QString *error);
    bool checkFields(const ExprNode &node, const QString &where, QString *error);

    // Evaluates the band against the current rows and scope without placing it, so it is also used
    // just to measure a band's height.
    BandInstance render(const CompiledBand &band);
    QString textOf(const CompiledObject &o);

    void ensurePage();
    void finishPage();
    void emitInstance(const BandInstance &inst, double y);
    void placeFixed(const CompiledBand *band);          // page furniture, never breaks
    void place(const CompiledBand *band, bool body = true);
    double bottomLimit() const;

    void runSection(const Section &s);
    void printRow(const Section &s, int row, int line);

    const ReportTemplate &m_t;
    const ReportDataSources &m_sources;
    QString m_folder;

    QList<CompiledBand> m_bands;
    const CompiledBand *m_title = nullptr, *m_pageHeader = nullptr, *m_pageFooter = nullptr,
                       *m_summary = nullptr;
    QList<Section> m_sections;
    bool m_usesTotalPages = false;

    // Layout state.
    PreparedReport *m_out = nullptr;
    // The page being filled; empty from finishPage until the next ensurePage.
    std::optional<ReportPage> m_page;
    // Printable rectangle of the paper: items are shifted by its left edge, and m_y runs from its
    // top towards bottomLimit().
    QRectF m_area;
    double m_y = 0;
    // Set once a body band lands on the page; headers placed with body=false leave it unset, so a
    // page holding only headers is not broken again.
    bool m_pageHasBody = false;
    int m_totalPages = 0;
    // Section now running, so that a new page can repeat its column header and open group headers.
    const Section *m_section = nullptr;
    const ReportDataSource *m_lastMaster = nullptr;   // what COUNT() counts outside a section
    double m_bodyTop = 0;                             // where this page's body begins
    // Group headers printed and not yet closed, outermost first; a new page repeats those marked
    // printOnEveryPage.
    QList<const CompiledBand *> m_openGroupHeaders;
    // Value of Line: the master row's 1-based position, or while details print, the detail row's
    // count within the current master row.
    int m_line = 0;

    // Evaluation state.
    mutable QHash<const ReportDataSource *, int> m_rowOf;
    Scope m_scope = Scope::Report;
    const ReportDataSource *m_scopeSource = nullptr;
    // Rows of the group whose header or footer is rendering.
    QList<int> m_scopeRows;
    // Rows placed on the current page for each dataset; cleared whenever a page opens.
    QHash<const ReportDataSource *, QList<int>> m_pageRows;
    QHash<const ReportDataSource *, QList<int>> m_printedRows;   // every page so far, for running totals
    mutable QHash<const ExprNode *, QVariant> m_reportAggregates;
    // Group results keyed by node and m_scopeKey, so each group's value is computed once and
    // reused by header and footer.
    mutable QHash<QPair<const ExprNode *, int>, QVariant> m_groupAggregates;
    // Packs a group's first row index and level as (start << 6) | level; for example start 3,
    // level 1 gives 192 | 1 = 193.
    int m_scopeKey = 0;
};

// What a print condition means: anything but null, zero, false or an empty text.
bool isTrue(const QVariant &v)
{
    // Invalid or null values count as false.
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: return !v.toString().isEmpty();
    // Every numeric type is compared as a double, so 0, 0u and 0.0 are all false.
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toDouble() != 0;
    // Any other type, such as a date, counts as true once it is valid and not null.
    default: return true;
    }
}

// The field whose display pattern a computed value borrows: the first field
// of the expression, left to right, outside counts.
const ExprNode *patternField(const ExprNode &n)
{
    // Fields come first, left before right: for 1 + Items.Price the result borrows Price's
    // pattern.
    switch (n.kind) {
    case ExprNode::Kind::Field: return &n;
    case ExprNode::Kind::Aggregate:
        // A count yields no field, whatever its argument; other aggregates borrow the pattern of
        // their argument.
        return n.aggregate == ExprNode::Aggregate::Count || !n.left ? nullptr : patternField(*n.left);
    case ExprNode::Kind::Unary: return n.left ? patternField(*n.left) : nullptr;
    case ExprNode::Kind::Binary: {
        const ExprNode *f = n.left ? patternField(*n.left) : nullptr;
        return f ? f : (n.right ? patternField(*n.right) : nullptr);
    }
    default: return nullptr;
    }
}

QString bandLabel(const ReportBand &b)
{
    // An unnamed band is labelled by its kind's caption.
    return b.name.isEmpty() ? bandKindCaption(b.kind) : b.name;
}

// Walks the expression tree and checks that each field node names a known dataset holding that
// field; the first failure writes the error, prefixed with where, and returns false.
bool Builder::checkFields(const ExprNode &n, const QString &where, QString *error)
{
    if (n.kind == ExprNode::Kind::Field) {
        const ReportDataSource *src = m_sources.find(n.dataset);
        if (!src) {
            *error = QStringLiteral("%1: το σύνολο δεδομένων «%2» δεν υπάρχει.").arg(where, n.dataset);
            return false;
        }
        // A closed dataset may know no fields yet; it simply reads as empty.
        if (!src->fieldNames().isEmpty() && src->fieldIndex(n.name) < 0) {
            *error = QStringLiteral("%1: το πεδίο «%2» δεν υπάρχει στο σύνολο δεδομένων «%3».")
                         .arg(where, n.name, n.dataset);
            return false;
        }
    }
    // Short-circuits, so the right subtree is skipped once the left fails and only the first error
    // is reported.
    return (!n.left || checkFields(*n.left, where, error)) && (!n.right || checkFields(*n.right, where, error));
}

bool Builder::compileBand(const ReportBand &band, CompiledBand *out, QString *error)
{
    out->band = &band;
    const QString where = QStringLiteral("Ζώνη «%1»").arg(bandLabel(band));
    // A data band without a dataset name gets no source; runSection then prints its master once,
    // with row -1.
    if (isDataBand(band.kind) && !band.dataset.isEmpty()) {
        out->source = m_sources.find(band.dataset);
        if (!out->source) {
            *error = QStringLiteral("%1: το σύνολο δεδομένων «%2» δεν υπάρχει.").arg(where, band.dataset);
            return false;
        }
    }
    if (band.kind == BandKind::GroupHeader) {
        QString why;
        // A group header must carry a condition that parses; an empty or broken one stops the
        // compile.
        out->condition = ReportExpr::parse(band.condition, &why);
        if (!out->condition) {
            *error = QStringLiteral("%1: η συνθήκη ομαδοποίησης «%2» δεν είναι σωστή (%3).")
                         .arg(where, band.condition, why);
            return false;
        }
        if (!checkFields(*out->condition, where, error))
            return false;
    }
    for (const ReportObject &o : band.objects) {
        CompiledObject c;
        c.object = &o;
        const QString at = QStringLiteral("%1, αντικείμενο «%2»").arg(where, o.name);
        if (!o.printWhen.trimmed().isEmpty()) {
            QString why;
            c.printWhen = ReportExpr::parse(o.printWhen, &why);
            if (!c.printWhen) {
                *error = QStringLiteral("%1: η συνθήκη εκτύπωσης «%2» δεν είναι σωστή (%3).").arg(at, o.printWhen, why);
                return false;
            }
            if (!checkFields(*c.printWhen, at, error))
                return false;
            // Tracks use of TotalPages so that build knows further passes are needed.
            m_usesTotalPages = m_usesTotalPages || ReportExpr::usesVariable(*c.printWhen, QStringLiteral("TotalPages"));
        }
        if (o.kind == ReportObject::Kind::Text) {
            QString why;
            if (!TextTemplate::parse(o.text, &c.text, &why)) {
                *error = QStringLiteral("%1: %2").arg(at, why);
                return false;
            }
            // Only the expression pieces of a text are checked; literal pieces carry no fields.
            for (const auto &p : c.text.pieces)
                if (p.expr && !checkFields(*p.expr, at, error))
                    return false;
            m_usesTotalPages = m_usesTotalPages || c.text.uses(QStringLiteral("TotalPages"));
        } else if (o.kind == ReportObject::Kind::Picture) {
            if (!o.pictureField.isEmpty()) {
                QString why;
                ExprPtr e = ReportExpr::parse(o.pictureField, &why);
                // The picture field must parse to a lone field node; an expression or a constant
                // is rejected.
                if (!e || e->kind != ExprNode::Kind::Field) {
                    *error = QStringLiteral("%1: το πεδίο εικόνας «%2» δεν είναι της μορφής Σύνολο.Πεδίο.")
                                 .arg(at, o.pictureField);
                    return false;
                }
                if (!checkFields(*e, at, error))
                    return false;
                // Only the names are kept; render reads the bytes from the current row each time.
                c.pictureDataset = e->dataset;
                c.pictureField = e->name;
            } else if (!o.pictureFile.isEmpty()) {
                // A missing picture file leaves the space empty rather than stopping the report.
                c.picture.load(QDir(m_folder).absoluteFilePath(o.pictureFile));
            }
        }
        // Objects keep template order, which is also their drawing order within the band.
        out->objects.append(c);
    }
    return true;
}

bool Builder::compile(QString *error)
{
    // Reserved up front because the bands are later referenced by pointer.
    m_bands.reserve(m_t.bands.size());
    for (const ReportBand &b : m_t.bands) {
        CompiledBand c;
        if (!compileBand(b, &c, error))
            return false;
        m_bands.append(c);
    }
    Section pending;
    // Keeps the pending section only when it has a master, then starts a new one.
    auto flush = [this, &pending]() {
        if (pending.master)
            m_sections.append(pending);
        pending = Section();
    };
    for (const CompiledBand &c : m_bands) {
        switch (c.band->kind) {
        // Only the first band of each page-level kind is used; later ones are compiled but never
        // placed.
        case BandKind::ReportTitle: if (!m_title) m_title = &c; break;
        case BandKind::PageHeader: if (!m_pageHeader) m_pageHeader = &c; break;
        case BandKind::PageFooter: if (!m_pageFooter) m_pageFooter = &c; break;
        case BandKind::ReportSummary: if (!m_summary) m_summary = &c; break;
        case BandKind::ColumnHeader:
            // A column header, group header or master arriving after a master closes the current
            // section and begins the next.
            if (pending.master) flush();
            pending.columnHeader = &c;
            break;
        case BandKind::GroupHeader:
            if (pending.master) flush();
            pending.groupHeaders.append(&c);
            // Each group header reserves a footer slot, empty until a footer claims it.
            pending.groupFooters.append(nullptr);
            break;
        case BandKind::MasterData:
            if (pending.master) flush();
            pending.master = &c;
            break;
        case BandKind::DetailData:
        case BandKind::GroupFooter: {
            if (!pending.master) {
                *error = QStringLiteral("Ζώνη «%1»: δεν υπάρχει πριν από αυτήν ζώνη κύριων δεδομένων.")
                             .arg(bandLabel(*c.band));
                return false;
            }
            if (c.band->kind == BandKind::DetailData) {
                pending.details.append(&c);
                break;
            }
            // The first footer closes the innermost group that has none yet.
            int slot = -1;
            // Searches from the innermost header outwards: with headers A, B, the first footer
            // goes to B, the second to A, and a third finds no slot and fails.
            for (int i = int(pending.groupHeaders.size()) - 1; i >= 0 && slot < 0; --i)
                if (!pending.groupFooters.at(i))
                    slot = i;
            if (slot < 0) {
                *error = QStringLiteral("Ζώνη «%1»: υποσέλιδο ομάδας χωρίς κεφαλίδα ομάδας.")
                             .arg(bandLabel(*c.band));
                return false;
            }
            pending.groupFooters[slot] = &c;
            break;
        }
        }
    }
    // Headers left at the end with no master after them are an error; an empty pending section is
    // simply dropped by flush.
    if (!pending.master && (pending.columnHeader || !pending.groupHeaders.isEmpty())) {
        const CompiledBand *b = pending.groupHeaders.isEmpty() ? pending.columnHeader : pending.groupHeaders.first();
        *error = QStringLiteral("Ζώνη «%1»: δεν ακολουθείται από ζώνη κύριων δεδομένων.").arg(bandLabel(*b->band));
        return false;
    }
    flush();
    return true;
}

// Reads the dataset's row from m_rowOf, else its own current row; an unknown dataset or an
// out-of-range row yields null.
QVariant Builder::field(const QString &dataset, const QString &fieldName) const
{
    const ReportDataSource *src = m_sources.find(dataset);
    if (!src)
        return {};
    auto it = m_rowOf.constFind(src);
    const int row = it != m_rowOf.constEnd() ? *it : src->currentRow();
    if (row < 0 || row >= src->rowCount())
        return {};
    return src->value(row, fieldName);
}

// Page is the number of finished pages plus one, which is the page being filled; Date and Time
// read the clock at each evaluation; unknown names yield null.
QVariant Builder::variable(const QString &name) const
{
    if (name == QLatin1String("Page"))
        return int(m_out->pages.size()) + 1;
    if (name == QLatin1String("TotalPages"))
        return m_totalPages;
    if (name == QLatin1String("Date"))
        return QDate::currentDate();
    if (name == QLatin1String("Time"))
        return QTime::currentTime();
    if (name == QLatin1String("Line"))
        return m_line;
    return {};
}

// Picks the dataset from the first dataset named in the argument, falling back to the group's
// dataset, then to the last master run. It then chooses rows: all rows printed so far for running
// sums, this page's rows in page scope, the group's rows when the dataset is the group's, and
// otherwise every visible row.
QVariant Builder::aggregate(const ExprNode &node) const
{
    QStringList names;
    if (node.left)
        ReportExpr::collectDatasets(*node.left, &names);
    const ReportDataSource *src = names.isEmpty() ? nullptr : m_sources.find(names.first());
    if (!src)
        src = m_scopeSource ? m_scopeSource : m_lastMaster;
    if (!src)
        return ReportExpr::applyAggregate(node.aggregate, {}, node.left ? -1 : 0);

    QList<int> rows;
    bool cacheable = false;
    QPair<const ExprNode *, int> groupKey(&node, m_scopeKey);
    if (node.aggregate == ExprNode::Aggregate::RunningSum) {
        rows = m_printedRows.value(src);
    } else if (m_scope == Scope::Page) {
        rows = m_pageRows.value(src);
    } else if (m_scope == Scope::Group && src == m_scopeSource) {
        auto it = m_groupAggregates.constFind(groupKey);
        if (it != m_groupAggregates.constEnd())
            return *it;
        rows = m_scopeRows;
        cacheable = true;
    } else {
        auto it = m_reportAggregates.constFind(&node);
        if (it != m_reportAggregates.constEnd())
            return *it;
        rows = src->visibleRows();
    }
    QVariant result;
    // Without an argument only the number of rows matters, so nothing is evaluated.
    if (!node.left) {
        result = ReportExpr::applyAggregate(node.aggregate, {}, int(rows.size()));
    } else {
        QList<QVariant> values;
        values.reserve(rows.size());
        // The argument is evaluated once per row by moving the dataset's row; the previous row, or
        // its absence, is restored afterwards so field() reads as before.
        const bool had = m_rowOf.contains(src);
        const int saved = m_rowOf.value(src);
        for (int r : rows) {
            m_rowOf[src] = r;
            values.append(ReportExpr::evaluate(*node.left, *this));
        }
        if (had) m_rowOf[src] = saved; else m_rowOf.remove(src);
        result = ReportExpr::applyAggregate(node.aggregate, values, -1);
    }
    // Running sums are never cached, since they grow with every printed row.
    if (node.aggregate == ExprNode::Aggregate::RunningSum)
        return result;
    if (cacheable)
        m_groupAggregates.insert(groupKey, result);
    else if (m_scope == Scope::Report || (m_scope == Scope::Group && src != m_scopeSource))
        m_reportAggregates.insert(&node, result);
    return result;
}

// Joins literal pieces with formatted expression values, in order.
QString Builder::textOf(const CompiledObject &o)
{
    QString s;
    for (const auto &p : o.text.pieces) {
        if (!p.expr) {
            s += p.literal;
            continue;
        }
        QString pattern = o.object->displayFormat;
        // Without a pattern of its own, a value shows in the pattern of the
        // first field it is computed from (a count shows as a plain number).
        if (pattern.isEmpty())
            if (const ExprNode *f = patternField(*p.expr))
                if (const ReportDataSource *src = m_sources.find(f->dataset))
                    pattern = src->displayFormat(f->name);
        // Formatting uses the default QLocale.
        s += formatValue(ReportExpr::evaluate(*p.expr, *this), pattern, QLocale());
    }
    return s;
}

BandInstance Builder::render(const CompiledBand &cb)
{
    switch (cb.band->kind) {
    // The band's kind sets the scope for every aggregate evaluated while it renders.
    case BandKind::PageHeader: case BandKind::PageFooter: m_scope = Scope::Page; break;
    case BandKind::GroupHeader: case BandKind::GroupFooter: m_scope = Scope::Group; break;
    default: m_scope = Scope::Report; break;
    }
    BandInstance inst;
    inst.height = cb.band->height;
    for (const CompiledObject &c : cb.objects) {
        const ReportObject &o = *c.object;
        // An object whose condition is false is skipped, but the band keeps its height.
        if (c.printWhen && !isTrue(ReportExpr::evaluate(*c.printWhen, *this)))
            continue;
        const QRectF g = o.geometry;
        switch (o.kind) {
        case ReportObject::Kind::Text: {
            const TextMeasure::Lines lines = TextMeasure::breakLines(textOf(c), o.font, g.width(), o.wordWrap);
            const double textHeight = lines.lineHeight * lines.lines.size();
            double height = g.height();
            int shown = int(lines.lines.size());
            // A growing box stretches to its full text height. A fixed box clips instead: height
            // 10, line height 4 and five lines give shown = int(10.001 / 4) = 2.
            if (o.canGrow && textHeight > height) {
                height = textHeight;
            } else if (textHeight > height + kEps) {
                // A fixed box shows the lines that fit, at least the first.
                shown = qMax(1, int((height + kEps) / lines.lineHeight));
            }
            double top = g.y();
            const double used = lines.lineHeight * shown;
            // Vertical alignment places the shown lines within the box height.
            if (o.alignment & Qt::AlignVCenter) top += (height - used) / 2;
            else if (o.alignment & Qt::AlignBottom) top += height - used;
            if (o.frame) {
                PageItem f;
                f.kind = PageItem::Kind::Rect;
                f.rect = QRectF(g.x(), g.y(), g.width(), height);
                f.color = o.color;
                f.penWidth = o.penWidth;
                inst.items.append(f);
            }
            for (int i = 0; i < shown; ++i) {
                // Blank lines emit no item but keep their place, since later lines are positioned
                // by index.
                if (lines.lines.at(i).isEmpty())
                    continue;
                PageItem t;
                t.kind = PageItem::Kind::Text;
                t.rect = QRectF(g.x(), top + i * lines.lineHeight, g.width(), lines.lineHeight);
                t.text = lines.lines.at(i);
                t.font = o.font;
                // Only horizontal alignment passes to the item, without justify, falling back to
                // left.
                t.alignment = o.alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignJustify;
                if (!t.alignment) t.alignment = Qt::AlignLeft;
                t.color = o.color;
                inst.items.append(t);
            }
            // The band grows to the bottom of its lowest box.
            inst.height = qMax(inst.height, g.y() + height);
            break;
        }
        case ReportObject::Kind::Picture: {
            QImage img = c.picture;
            if (!c.pictureField.isEmpty())
                img = QImage::fromData(field(c.pictureDataset, c.pictureField).toByteArray());
            if (img.isNull())
                break;
            PageItem p;
            p.kind = PageItem::Kind::Image;
            p.image = img;
            p.rect = g;
            // Scales to fit and centres in the box: a 200x100 image in a 50x50 box becomes 50x25,
            // placed 12.5 down.
            if (o.keepAspect && img.width() > 0 && img.height() > 0) {
                QSizeF s = QSizeF(img.size()).scaled(g.size(), Qt::KeepAspectRatio);
                p.rect = QRectF(g.x() + (g.width() - s.width()) / 2, g.y() + (g.height() - s.height()) / 2,
                                s.width(), s.height());
            }
            inst.items.append(p);
            break;
        }
        case ReportObject::Kind::Line:
        case ReportObject::Kind::Rect: {
            PageItem p;
            p.kind = o.kind == ReportObject::Kind::Line ? PageItem::Kind::Line : PageItem::Kind::Rect;
            p.rect = g;
            p.color = o.color;
            p.penWidth = o.penWidth;
            inst.items.append(p);
            break;
        }
        }
    }
    return inst;
}

// The body must end above the page footer, which finishPage puts at the bottom of the printable
// area.
double Builder::bottomLimit() const
{
    return m_area.bottom() - (m_pageFooter ? m_pageFooter->band->height : 0);
}

void Builder::emitInstance(const BandInstance &inst, double y)
{
    // Each item is copied and moved into page coordinates, so the instance can be placed again.
    for (PageItem item : inst.items) {
        item.rect.translate(m_area.left(), y);
        m_page->items.append(item);
    }
}

// Places a band at m_y with no check against the bottom, so page furniture never triggers a break.
void Builder::placeFixed(const CompiledBand *band)
{
    const BandInstance inst = render(*band);
    emitInstance(inst, m_y);
    m_y += inst.height;
}

void Builder::ensurePage()
{
    // A page that is already open is left as it is, so callers may call this freely.
    if (m_page)
        return;
    m_page = ReportPage();
    m_page->size = m_t.page.paperSize();
    m_y = m_area.top();
    m_pageHasBody = false;
    // Page aggregates start empty on every page.
    m_pageRows.clear();
    // The title prints only while no page has been finished, which makes it first-page only.
    if (m_out->pages.isEmpty() && m_title)
        placeFixed(m_title);
    if (m_pageHeader)
        placeFixed(m_pageHeader);
    if (m_section) {
        if (m_section->columnHeader && m_section->columnHeader->band->printOnEveryPage)
            placeFixed(m_section->columnHeader);
        for (const CompiledBand *g : m_openGroupHeaders)
            if (g->band->printOnEveryPage)
                placeFixed(g);
    }
    // Marks where the body begins, below any repeated headers; place() measures what fits on a
    // fresh page from here.
    m_bodyTop = m_y;
}

void Builder::finishPage()
{
    if (!m_page)
        return;
    if (m_pageFooter) {
        // The footer goes at the page bottom whatever the body height.
        m_y = bottomLimit();
        placeFixed(m_pageFooter);
    }
    m_out->pages.append(*m_page);
    m_page.reset();
}

void Builder::place(const CompiledBand *band, bool body)
{
    // startNewPage breaks only when the page already has body, so it never leaves an empty page
    // behind.
    if (band->band->startNewPage && m_page && m_pageHasBody)
        finishPage();
    ensurePage();
    BandInstance inst = render(*band);
    // A band that fits on a fresh page goes there; one taller than that is split from here on.
    const bool fitsFreshPage = inst.height <= bottomLimit() - m_bodyTop + kEps;
    if (m_y + inst.height > bottomLimit() + kEps && m_pageHasBody && fitsFreshPage) {
        finishPage();
        ensurePage();
        // Rendered again because Page, page aggregates and totals now belong to the new page.
        inst = render(*band);   // its page aggregates and page number are the new page's
    }
    // Taller than a whole page: the lines that fit stay, the rest go on to the
    // next page; frames and lines are cut where the page ends.
    while (m_y + inst.height > bottomLimit() + kEps) {
        // Space left on the page, in the instance's own coordinates.
        const double cut = bottomLimit() - m_y;
        double shift = cut;
        for (const PageItem &i : inst.items)
            if (i.rect.bottom() > cut + kEps && (i.kind == PageItem::Kind::Text || i.kind == PageItem::Kind::Image))
                shift = qMin(shift, qMax(0.0, i.rect.top()));
        if (shift <= kEps) {
            if (!m_pageHasBody)
                break;   // not even one line fits on an empty page: print it over the space left
            finishPage();
            ensurePage();
            continue;
        }
        BandInstance top, rest;
        for (const PageItem &i : inst.items) {
            if (i.rect.bottom() <= cut + kEps) {
                top.items.append(i);
            } else if (i.kind == PageItem::Kind::Text || i.kind == PageItem::Kind::Image) {
                rest.items.append(i);
            } else {
                // Frames and lines crossing the cut are split at shift, the upper part staying on
                // this page.
                if (i.rect.top() < shift) {
                    PageItem upper = i;
                    upper.rect.setBottom(shift);
                    top.items.append(upper);
                }
                PageItem lower = i;
                lower.rect.setTop(qMax(i.rect.top(), shift));
                rest.items.append(lower);
            }
        }
        emitInstance(top, m_y);
        m_pageHasBody = true;
        finishPage();
        ensurePage();
        // The rest moves up by shift so that it starts at the new page's body top.
        for (PageItem &i : rest.items)
            i.rect.translate(0, -shift);
        rest.height = inst.height - shift;
        inst = rest;
    }
    emitInstance(inst, m_y);
    m_y += inst.height;
    // Header placements pass body=false and leave the flag as it was.
    m_pageHasBody = m_pageHasBody || body;
}

// Places one master row and then its details. Rows are recorded for page and running totals only
// after they are placed, so an aggregate inside a band sees the rows before its own.
void Builder::printRow(const Section &s, int row, int line)
{
    const ReportDataSource *src = s.master->source;
    if (src)
        m_rowOf[src] = row;
    m_line = line;
    ensurePage();
    place(s.master);
    if (src) {
        m_pageRows[src].append(row);
        m_printedRows[src].append(row);
    }
    for (const CompiledBand *d : s.details) {
        const ReportDataSource *ds = d->source;
        if (!ds) {
            place(d);
            continue;
        }
        const QString mf = d->band->masterField, df = d->band->detailField;
        // Details print only the rows whose detailField equals the master's masterField; when
        // either name is empty, every visible row prints.
        const QVariant key = (src && !mf.isEmpty()) ? src->value(row, mf) : QVariant();
        int n = 0;
        for (int r : ds->visibleRows()) {
            if (!mf.isEmpty() && !df.isEmpty() && ds->value(r, df) != key)
                continue;
            m_rowOf[ds] = r;
            m_line = ++n;
            place(d);
            m_pageRows[ds].append(r);
            m_printedRows[ds].append(r);
        }
        // Dropping the detail row lets later field reads fall back to the dataset's own current
        // row.
        m_rowOf.remove(ds);
    }
}

// Runs one section: the column header, then each row with its group headers, details and closing
// group footers, then clears the section state.
void Builder::runSection(const Section &s)
{
    m_section = &s;
    m_openGroupHeaders.clear();
    const ReportDataSource *src = s.master->source;
    if (src)
        m_lastMaster = src;
    // A master with no dataset prints once, with row -1.
    const QList<int> rows = src ? src->visibleRows() : QList<int>{-1};

    if (s.columnHeader) {
        // Never leave a column header alone at the foot of a page: it goes
        // with the first row, on the next page when the two do not fit here.
        bool breakFirst = false;
        // On a page without body the header is placed directly, because breaking would only leave
        // an empty page.
        if (m_page && m_pageHasBody) {
            double need = render(*s.columnHeader).height;
            if (!rows.isEmpty()) {
                // The first row is made current so that the master is measured as it will print.
                if (src) m_rowOf[src] = rows.first();
                need += render(*s.master).height;
            }
            breakFirst = m_y + need > bottomLimit() + kEps;
        }
        if (breakFirst)
            finishPage();
        // After a break, a repeating header is placed by ensurePage; otherwise it is placed here
        // as a non-body band.
        if (breakFirst && s.columnHeader->band->printOnEveryPage)
            ensurePage();   // the new page repeats the header itself
        else
            place(s.columnHeader, false);
    }

    const int levels = int(s.groupHeaders.size());
    // Group keys of every row, and where each group (level, first row) ends.
    QList<QVariantList> keys;
    keys.reserve(rows.size());
    // Group keys are evaluated for every row up front, so group boundaries are known before
    // anything prints.
    for (int r : rows) {
        if (src) m_rowOf[src] = r;
        QVariantList k;
        for (const CompiledBand *g : s.groupHeaders)
            k.append(ReportExpr::evaluate(*g->condition, *this));
        keys.append(k);
    }
    // Returns the index just past the group at this level that begins at start; a row stays in it
    // while every key up to that level matches. Keys A, A, B at level 0 from row 0 give 2.
    auto groupEnd = [&](int level, int start) {
        int j = start + 1;
        for (; j < rows.size(); ++j) {
            bool same = true;
            for (int l = 0; l <= level && same; ++l)
                same = keys.at(j).at(l) == keys.at(start).at(l);
            if (!same) break;
        }
        return j;
    };
    QList<int> groupStart(levels, 0);
    auto setGroupScope = [&](int level, int start, int end) {
        m_scopeSource = src;
        m_scopeRows = rows.mid(start, end - start);
        m_scopeKey = (start << 6) | level;
    };
    for (int i = 0; i < rows.size(); ++i) {
        // The outermost level whose key differs from the previous row; the first row opens every
        // level, and with no change no header opens.
        int changed = levels;
        for (int l = 0; l < levels; ++l)
            if (i == 0 || keys.at(i).at(l) != keys.at(i - 1).at(l)) { changed = l; break; }
        for (int l = changed; l < levels; ++l) {
            const int end = groupEnd(l, i);
            groupStart[l] = i;
            setGroupScope(l, i, end);
            if (src) m_rowOf[src] = rows.at(i);
            const CompiledBand *h = s.groupHeaders.at(l);
            if (m_page && m_pageHasBody) {
                // Never leave a group header alone at the foot of a page; keep a
                // whole group together when asked and when it fits on a page.
                double need = render(*h).height;
                if (h->band->keepTogether) {
                    for (int k = i; k < end; ++k) {
                        if (src) m_rowOf[src] = rows.at(k);
                        need += render(*s.master).height;
                    }
                    if (s.groupFooters.at(l)) need += render(*s.groupFooters.at(l)).height;
                    // A group too tall for a whole page only keeps its header with its first row.
                    if (need > bottomLimit() - m_area.top())
                        need = render(*h).height + render(*s.master).height;
                } else {
                    if (src) m_rowOf[src] = rows.at(i);
                    need += render(*s.master).height;
                }
                if (m_y + need > bottomLimit() + kEps)
                    finishPage();
                // Measuring moved the row and scope, so both are restored before placing.
                if (src) m_rowOf[src] = rows.at(i);
                setGroupScope(l, i, end);
            }
            place(h, false);
            // The header stays open, repeating on new pages, until its group closes.
            m_openGroupHeaders.append(h);
            // The outline leads to the group's header on the page being filled.
            m_out->outline.append({formatValue(keys.at(i).at(l), QString(), QLocale()), l,
                                   int(m_out->pages.size()), qMax(0.0, m_y - h->band->height)});
        }
        // Line counts master rows within the section from 1.
        printRow(s, rows.at(i), i + 1);
        // Groups close from the innermost out, down to the outermost level that changes next.
        int changesNext = 0;
        // The outermost level whose key changes at the next row; on the last row it stays 0,
        // closing every group.
        if (i + 1 < rows.size())
            for (changesNext = 0; changesNext < levels; ++changesNext)
                if (keys.at(i + 1).at(changesNext) != keys.at(i).at(changesNext))
                    break;
        for (int l = levels - 1; l >= changesNext; --l) {
            if (s.groupFooters.at(l)) {
                // The footer's scope is the group's rows from its first row through this one.
                setGroupScope(l, groupStart[l], i + 1);
                if (src) m_rowOf[src] = rows.at(i);
                place(s.groupFooters.at(l));
            }
            m_openGroupHeaders.removeAll(s.groupHeaders.at(l));
        }
    }
    // Clears the group scope so later aggregates fall back to report scope over the last master.
    m_scopeSource = nullptr;
    m_openGroupHeaders.clear();
    if (src) m_rowOf.remove(src);
    m_section = nullptr;
}

void Builder::run(PreparedReport *out, int totalPages)
{
    m_out = out;
    m_totalPages = totalPages;
    m_area = m_t.page.printableRect();
    // Caches hold values from this pass only.
    m_reportAggregates.clear();
    m_groupAggregates.clear();
    m_page.reset();
    // The first page opens before any section, so a title and headers print even without sections.
    ensurePage();
    for (const Section &s : m_sections)
        runSection(s);
    if (m_summary)
        place(m_summary);
    finishPage();
}

} // namespace

ReportEngine::ReportEngine(const ReportTemplate &tmpl, const ReportDataSources &sources,
                           const QString &templateFolder)
    : m_template(tmpl), m_sources(sources), m_folder(templateFolder)
{
}

bool ReportEngine::build(PreparedReport *out, QString *error)
{
    Builder builder(m_template, m_sources, m_folder);
    QString why;
    // A band taller than the page would be cut into pages without end.
    const TemplateBoundsProblem problem = checkTemplateBounds(m_template);
    if (!problem.what.isEmpty()) {
        why = problem.what;
        // The problem text gets a capital first letter and a closing full stop.
        why[0] = why[0].toUpper();
        why += QLatin1Char('.');
    }
    // A bounds problem stops the build before compiling.
    if (!why.isEmpty() || !builder.compile(&why)) {
        if (error)
            *error = QStringLiteral("Η αναφορά «%1» δεν μπορεί να δημιουργηθεί.\n%2").arg(m_template.name, why);
        return false;
    }
    PreparedReport result;
    result.name = m_template.name;
    result.pageSettings = m_template.page;
    builder.run(&result, 0);
    // The total page count is known only after a first pass; a second pass
    // prints it, and a third settles the rare case where its width moved a break.
    for (int pass = 0; pass < 2 && builder.usesTotalPages(); ++pass) {
        const int total = int(result.pages.size());
        PreparedReport again;
        again.name = result.name;
        again.pageSettings = result.pageSettings;
        Builder b(m_template, m_sources, m_folder);
        // The result is not checked because this same template already compiled above.
        b.compile(&why);
        b.run(&again, total);
        result = again;
        if (int(result.pages.size()) == total)
            break;
    }
    *out = result;
    return true;
}
