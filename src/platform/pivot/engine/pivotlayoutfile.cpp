#include "platform/pivot/engine/pivotlayoutfile.h"

#include "platform/ini/profilefile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString TableSection = u"PivotGrid"_s;
const QString FieldPrefix = u"Field."_s;

struct Named { const char *name; int value; };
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
    QStringList sorted(values.begin(), values.end());
    sorted.sort();
    file.writeInteger(section, key + u"Count"_s, int(sorted.size()));
    for (int i = 0; i < sorted.size(); ++i)
        file.writeString(section, key + QString::number(i), escape(sorted.at(i)));
}

// The list, or false when the file holds no readable count for it.
bool readList(const ProfileFile &file, const QString &section, const QString &key, QSet<QString> *values)
{
    const int count = file.readInteger(section, key + u"Count"_s, -1);
    if (count < 0)
        return false;
    values->clear();
    for (int i = 0; i < count; ++i) {
        const QString k = key + QString::number(i);
        if (file.hasKey(section, k))
            values->insert(unescape(file.readString(section, k)));
    }
    return true;
}

} // namespace

namespace PivotLayoutFile {

QString fileName(const QString &pivotName)
{
    return u"P_"_s + pivotName + u".ini"_s;
}

bool save(const PivotLayout &layout, const QString &path, QString *error)
{
    ProfileFile out(path);
    out.clear();
    out.writeBool(TableSection, u"ShowRowGrandTotals"_s, layout.showRowGrandTotals);
    out.writeBool(TableSection, u"ShowColumnGrandTotals"_s, layout.showColumnGrandTotals);
    out.writeBool(TableSection, u"ShowRowTotals"_s, layout.showRowTotals);
    out.writeBool(TableSection, u"ShowColumnTotals"_s, layout.showColumnTotals);
    for (const PivotFieldLayout &f : layout.fields) {
        const QString s = FieldPrefix + f.name;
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

bool restore(PivotLayout &layout, const QString &path)
{
    const ProfileFile file(path);
    if (!file.exists())
        return false;
    layout.showRowGrandTotals = file.readBool(TableSection, u"ShowRowGrandTotals"_s, layout.showRowGrandTotals);
    layout.showColumnGrandTotals = file.readBool(TableSection, u"ShowColumnGrandTotals"_s, layout.showColumnGrandTotals);
    layout.showRowTotals = file.readBool(TableSection, u"ShowRowTotals"_s, layout.showRowTotals);
    layout.showColumnTotals = file.readBool(TableSection, u"ShowColumnTotals"_s, layout.showColumnTotals);
    for (PivotFieldLayout &f : layout.fields) {
        const QString s = FieldPrefix + f.name;
        if (!file.hasSection(s))
            continue;
        f.area = PivotArea(valueOf(Areas, file.readString(s, u"Area"_s), int(f.area)));
        f.areaIndex = file.readInteger(s, u"AreaIndex"_s, f.areaIndex);
        f.summary = PivotSummary(valueOf(Summaries, file.readString(s, u"Summary"_s), int(f.summary)));
        if (file.hasKey(s, u"DisplayFormat"_s))
            f.displayFormat = unescape(file.readString(s, u"DisplayFormat"_s));
        const QString order = file.readString(s, u"SortOrder"_s);
        if (order.compare(u"Descending"_s, Qt::CaseInsensitive) == 0)
            f.descending = true;
        else if (order.compare(u"Ascending"_s, Qt::CaseInsensitive) == 0)
            f.descending = false;
        f.expanded = file.readBool(s, u"Expanded"_s, f.expanded);
        readList(file, s, u"Toggled"_s, &f.toggledValues);
        const QString type = file.readString(s, u"FilterType"_s);
        QSet<QString> keys;
        if (readList(file, s, u"Filter"_s, &keys)) {
            if (type.compare(u"Included"_s, Qt::CaseInsensitive) == 0)
                f.filter = {PivotValueFilter::Include, keys};
            else if (type.compare(u"Excluded"_s, Qt::CaseInsensitive) == 0)
                f.filter = {PivotValueFilter::Exclude, keys};
        }
        f.width = qMax(0, file.readInteger(s, u"Width"_s, f.width));
    }
    layout.normalize();
    return true;
}

bool restoreFrom(PivotLayout &layout, const QString &userFolder, const QString &defaultFolder,
                 const QString &pivotName)
{
    const QString name = fileName(pivotName);
    const QString user = QDir(userFolder).filePath(name);
    if (!userFolder.isEmpty() && QFileInfo::exists(user))
        return restore(layout, user);
    const QString def = QDir(defaultFolder).filePath(name);
    if (!defaultFolder.isEmpty() && QFileInfo::exists(def))
        return restore(layout, def);
    return false;
}

} // namespace PivotLayoutFile
