/*
 * Saves a PivotLayout as a profile file and reads it back. save writes one table section with the
 * four total flags and one section per field, named FieldPrefix plus the field name; area and
 * summary names go through the Named tables and free text through escape. restore reads into a
 * copy and assigns it only at the end, so a rejected file leaves the caller's layout unchanged;
 * Reader checks the integers that steer the work (positions, widths, list counts) and builds an
 * error naming the file's line. restoreFrom prefers the user copy over the default copy.
 */
#include "platform/pivot/engine/pivotlayoutfile.h"

#include "platform/ini/profilefile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString TableSection = u"PivotGrid"_s;
const QString FieldPrefix = u"Field."_s;

struct Named { const char *name; int value; };
// Enum values paired with the names written in the file.
const Named Areas[] = {{"Hidden", int(PivotArea::Hidden)}, {"Filter", int(PivotArea::Filter)},
                       {"Row", int(PivotArea::Row)}, {"Column", int(PivotArea::Column)},
                       {"Data", int(PivotArea::Data)}};
const Named Summaries[] = {{"Sum", int(PivotSummary::Sum)}, {"Count", int(PivotSummary::Count)},
                           {"Average", int(PivotSummary::Average)}, {"Min", int(PivotSummary::Min)},
                           {"Max", int(PivotSummary::Max)}};

template <std::size_t N>
QString nameOf(const Named (&table)[N], int value)
{
    for (const Named &n : table)
        if (n.value == value)
            return QString::fromLatin1(n.name);
    return QString();
}

// Matches without regard to case; an unknown or missing name gives def, so the current value is
// kept.
template <std::size_t N>
int valueOf(const Named (&table)[N], const QString &name, int def)
{
    for (const Named &n : table)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    return def;
}

// Values in a profile file stand on one line and lose blanks at their ends.
QString escape(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Control characters would break the one-line value and blanks at either end would be
        // dropped, so both are escaped; '%' is escaped so literal text cannot read as a code. Each
        // becomes '%' and four hex digits, e.g. a leading space becomes %0020.
        const bool edge = (i == 0 || i == text.size() - 1) && c.isSpace();
        if (c == u'%' || c.unicode() < 0x20 || edge)
            out += u"%%1"_s.arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

QString unescape(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        bool ok = false;
        // Only a '%' followed by four characters that parse as hex is decoded; anything else, such
        // as a '%' near the end, is copied as is.
        const uint code = text.mid(i + 1, 4).toUInt(&ok, 16);
        if (text.at(i) == u'%' && i + 4 < text.size() && ok) {
            out += QChar(char16_t(code));
            i += 4;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

void writeList(ProfileFile &file, const QString &section, const QString &key, const QSet<QString> &values)
{
    // Sorted so the same set always writes the same keys in the same order.
    QStringList sorted(values.begin(), values.end());
    sorted.sort();
    // Written as key+"Count" then key0..keyN-1, the shape Reader::list reads back.
    file.writeInteger(section, key + u"Count"_s, int(sorted.size()));
    for (int i = 0; i < sorted.size(); ++i)
        file.writeString(section, key + QString::number(i), escape(sorted.at(i)));
}

// Values outside these bounds come only from a damaged file.
constexpr int MaxWidth = 10000;
constexpr int MaxAreaIndex = 10000;

// Reads strictly where a value steers the work done: a count, a width or a
// position out of bounds rejects the file, naming its line.
class Reader {
public:
    explicit Reader(const ProfileFile &file) : m_file(file) {}
    QString error() const { return m_error; }

    // An integer within [low, high], or def when the key is missing or not a
    // number (older files); false, with the error set, when out of bounds.
    bool bounded(const QString &section, const QString &key, int low, int high, int def, int *value)
    {
        *value = def;
        // A missing key leaves def, so files lacking newer keys still load.
        if (!m_file.hasKey(section, key))
            return true;
        const QString text = m_file.readString(section, key).trimmed();
        static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
        if (!integer.match(text).hasMatch())
            return true;   // not a number: the value stays as it was
        bool ok = false;
        const qlonglong v = text.toLongLong(&ok);   // fails only on overflow
        // Compared as qlonglong before the int cast, so a huge number cannot wrap into range.
        if (!ok || v < low || v > high)
            return fail(section, key, QStringLiteral("η τιμή %1 είναι εκτός ορίων (%2 έως %3)").arg(text).arg(low).arg(high));
        *value = int(v);
        return true;
    }

    // The list, or false in *present when the file holds no readable count for
    // it. A count beyond the keys of its section cannot be right.
    bool list(const QString &section, const QString &key, QSet<QString> *values, bool *present)
    {
        *present = false;
        // The count may not exceed the number of keys in the section, as each listed value needs
        // its own key; a larger one rejects the file before any loop runs on it.
        int count = -1;
        const int keys = int(m_file.keys(section).size());
        if (!bounded(section, key + u"Count"_s, -1, keys, -1, &count))
            return false;
        // No count key, a non-numeric one or an explicit -1 all leave the list absent.
        if (count < 0)
            return true;
        *present = true;
        values->clear();
        // A missing item key is skipped rather than failing, so the set may hold fewer values than
        // count.
        for (int i = 0; i < count; ++i) {
            const QString k = key + QString::number(i);
            if (m_file.hasKey(section, k))
                values->insert(unescape(m_file.readString(section, k)));
        }
        return true;
    }

private:
    bool fail(const QString &section, const QString &key, const QString &what)
    {
        // The line comes from the file, so the message points at the key that failed.
        m_error = QStringLiteral("γραμμή %1 ([%2] %3): %4").arg(m_file.lineOf(section, key)).arg(section, key, what);
        return false;
    }

    const ProfileFile &m_file;
    QString m_error;
};

} // namespace

namespace PivotLayoutFile {

QString fileName(const QString &pivotName)
{
    // Example: "Sales" gives "P_Sales.ini".
    return u"P_"_s + pivotName + u".ini"_s;
}

bool save(const PivotLayout &layout, const QString &path, QString *error)
{
    ProfileFile out(path);
    // Cleared first so sections of fields no longer in the layout do not survive from an earlier
    // file.
    out.clear();
    out.writeBool(TableSection, u"ShowRowGrandTotals"_s, layout.showRowGrandTotals);
    out.writeBool(TableSection, u"ShowColumnGrandTotals"_s, layout.showColumnGrandTotals);
    out.writeBool(TableSection, u"ShowRowTotals"_s, layout.showRowTotals);
    out.writeBool(TableSection, u"ShowColumnTotals"_s, layout.showColumnTotals);
    for (const PivotFieldLayout &f : layout.fields) {
        const QString s = FieldPrefix + f.name;
        // nameOf gives an empty string for a value not in its table.
        out.writeString(s, u"Area"_s, nameOf(Areas, int(f.area)));
        out.writeInteger(s, u"AreaIndex"_s, f.areaIndex);
        out.writeString(s, u"Summary"_s, nameOf(Summaries, int(f.summary)));
        out.writeString(s, u"DisplayFormat"_s, escape(f.displayFormat));
        out.writeString(s, u"SortOrder"_s, f.descending ? u"Descending"_s : u"Ascending"_s);
        out.writeBool(s, u"Expanded"_s, f.expanded);
        writeList(out, s, u"Toggled"_s, f.toggledValues);
        out.writeString(s, u"FilterType"_s, f.filter.mode == PivotValueFilter::Include ? u"Included"_s : u"Excluded"_s);
        writeList(out, s, u"Filter"_s, f.filter.keys);
        out.writeInteger(s, u"Width"_s, f.width);
    }
    return out.save(error);
}

bool restore(PivotLayout &layout, const QString &path, QString *error)
{
    const ProfileFile file(path);
    if (!file.exists())
        return false;
    // Every field is read into this copy; layout is assigned only after all have passed, so each
    // damaged() return leaves it as it was.
    PivotLayout read = layout;
    Reader reader(file);
    const auto damaged = [&] {
        if (error)
            *error = QStringLiteral("Το αρχείο διάταξης «%1» είναι κατεστραμμένο και δεν διαβάστηκε: %2.")
                         .arg(QFileInfo(path).fileName(), reader.error());
        return false;
    };
    // Each flag passes its current value as the default.
    read.showRowGrandTotals = file.readBool(TableSection, u"ShowRowGrandTotals"_s, read.showRowGrandTotals);
    read.showColumnGrandTotals = file.readBool(TableSection, u"ShowColumnGrandTotals"_s, read.showColumnGrandTotals);
    read.showRowTotals = file.readBool(TableSection, u"ShowRowTotals"_s, read.showRowTotals);
    read.showColumnTotals = file.readBool(TableSection, u"ShowColumnTotals"_s, read.showColumnTotals);
    // Only fields already in the layout are read: sections for other fields are ignored, and a
    // field without a section keeps its values.
    for (PivotFieldLayout &f : read.fields) {
        const QString s = FieldPrefix + f.name;
        if (!file.hasSection(s))
            continue;
        f.area = PivotArea(valueOf(Areas, file.readString(s, u"Area"_s), int(f.area)));
        // An AreaIndex outside 0..MaxAreaIndex rejects the file; accepted ones are renumbered by
        // normalize below.
        if (!reader.bounded(s, u"AreaIndex"_s, 0, MaxAreaIndex, f.areaIndex, &f.areaIndex))
            return damaged();
        f.summary = PivotSummary(valueOf(Summaries, file.readString(s, u"Summary"_s), int(f.summary)));
        if (file.hasKey(s, u"DisplayFormat"_s))
            f.displayFormat = unescape(file.readString(s, u"DisplayFormat"_s));
        // Any other SortOrder text, an empty one included, keeps the current order.
        const QString order = file.readString(s, u"SortOrder"_s);
        if (order.compare(u"Descending"_s, Qt::CaseInsensitive) == 0)
            f.descending = true;
        else if (order.compare(u"Ascending"_s, Qt::CaseInsensitive) == 0)
            f.descending = false;
        f.expanded = file.readBool(s, u"Expanded"_s, f.expanded);
        bool present = false;
        QSet<QString> toggled;
        if (!reader.list(s, u"Toggled"_s, &toggled, &present))
            return damaged();
        // The toggled set is replaced only when the file holds a count for it.
        if (present)
            f.toggledValues = toggled;
        const QString type = file.readString(s, u"FilterType"_s);
        QSet<QString> keys;
        if (!reader.list(s, u"Filter"_s, &keys, &present))
            return damaged();
        // The filter changes only when a count and a known type are both present; an unknown
        // FilterType keeps the old filter even though its keys were read.
        if (present) {
            if (type.compare(u"Included"_s, Qt::CaseInsensitive) == 0)
                f.filter = {PivotValueFilter::Include, keys};
            else if (type.compare(u"Excluded"_s, Qt::CaseInsensitive) == 0)
                f.filter = {PivotValueFilter::Exclude, keys};
        }
        if (!reader.bounded(s, u"Width"_s, 0, MaxWidth, f.width, &f.width))
            return damaged();
    }
    // Gaps or duplicates among the read area indexes become 0..n-1 per area, ties keeping field
    // order.
    read.normalize();
    layout = read;
    return true;
}

bool restoreFrom(PivotLayout &layout, const QString &userFolder, const QString &defaultFolder,
                 const QString &pivotName, QString *error)
{
    const QString name = fileName(pivotName);
    const QString user = QDir(userFolder).filePath(name);
    // An empty folder is skipped rather than resolved to a bare file name. A damaged user copy
    // returns false without trying the default copy.
    if (!userFolder.isEmpty() && QFileInfo::exists(user))
        return restore(layout, user, error);
    const QString def = QDir(defaultFolder).filePath(name);
    if (!defaultFolder.isEmpty() && QFileInfo::exists(def))
        return restore(layout, def, error);
    return false;
}

} // namespace PivotLayoutFile
