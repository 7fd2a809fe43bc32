/*
 * Saves and restores a grid view's layout in a ProfileFile. A [View] section holds view-wide
 * state: the group-by box, footers, expanded groups and filter conditions. A Column.<name> section
 * per column holds its position, visibility, width, alignment, sort and group level, and footer
 * summaries. write clears the file and writes everything from the view. read first checks all
 * numeric bounds, so a damaged file changes nothing, and then applies columns, order, sort,
 * grouping, filter, toggles and expanded groups. Sections for columns the model lacks are kept in
 * storedColumns() and written back verbatim. The file path comes from the active level name, with
 * the user folder preferred over the default one.
 */
#include "platform/grid/gridlayoutfile.h"

#include "platform/exportfmt/exportfile.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"
#include "platform/ini/profilefile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

const QString ViewSection = QStringLiteral("View");
const QString ColumnPrefix = QStringLiteral("Column.");

QString alignmentName(Qt::Alignment a)
{
    // When several bits are set, Right wins over Center, which wins over Left. An alignment with
    // no horizontal bit is written as empty text.
    if (a & Qt::AlignRight) return QStringLiteral("Right");
    if (a & Qt::AlignHCenter) return QStringLiteral("Center");
    if (a & Qt::AlignLeft) return QStringLiteral("Left");
    return QString();
}

Qt::Alignment alignmentFromName(const QString &name)
{
    // The comparison ignores case. Any other text, including empty, yields an empty alignment.
    if (name.compare(QLatin1String("Right"), Qt::CaseInsensitive) == 0) return Qt::AlignRight;
    if (name.compare(QLatin1String("Center"), Qt::CaseInsensitive) == 0) return Qt::AlignHCenter;
    if (name.compare(QLatin1String("Left"), Qt::CaseInsensitive) == 0) return Qt::AlignLeft;
    return {};
}

// A group path as one line: each value percent-encoded, joined by "/".
QString encodePath(const QStringList &path)
{
    QStringList parts;
    // Percent-encoding turns any "/" inside a value into %2F, so decodePath's split gets the same
    // parts back. For example, {"A/B","C"} is written as "A%2FB/C".
    for (const QString &p : path)
        parts.append(QString::fromLatin1(QUrl::toPercentEncoding(p)));
    return parts.join(QLatin1Char('/'));
}

QStringList decodePath(const QString &line)
{
    QStringList path;
    // An empty line gives a path of one empty value, not an empty path.
    for (const QString &p : line.split(QLatin1Char('/')))
        path.append(QUrl::fromPercentEncoding(p.toLatin1()));
    return path;
}

QString layoutPath(const QString &folder, const QString &levelName)
{
    // For example, a folder /x and level Orders give /x/S_Orders.ini.
    return QDir(folder).filePath(GridLayoutFile::fileName(levelName));
}

GridLayoutFile::Restored readFrom(DataGrid *grid, const QString &path, QString *error)
{
    // The file's existence is checked first, so a missing file reports NoFile rather than
    // Unreadable.
    if (!QFileInfo::exists(path))
        return GridLayoutFile::Restored::NoFile;
    ProfileFile file(path);
    QString why;
    // activeView() must be non-null here. Both public callers check it before calling.
    if (GridLayoutFile::read(*grid->activeView(), file, &why))
        return GridLayoutFile::Restored::Read;
    // The message depends on whether read gave a reason. An empty reason, as when the [View]
    // section is missing, says the file can't be read. A non-empty reason is appended to a message
    // saying the file is damaged.
    if (error) {
        *error = why.isEmpty()
            ? QStringLiteral("Το αρχείο εμφάνισης «%1» δεν διαβάζεται· η εμφάνιση μένει ως έχει.").arg(QFileInfo(path).fileName())
            : QStringLiteral("Το αρχείο εμφάνισης «%1» είναι κατεστραμμένο και δεν διαβάστηκε: %2. Η εμφάνιση μένει ως έχει.")
                  .arg(QFileInfo(path).fileName(), why);
    }
    return GridLayoutFile::Restored::Unreadable;
}

// Values outside these bounds come only from a damaged file.
constexpr int MaxPosition = 10000;   // column positions, sort and group levels
constexpr int MaxWidth = 10000;

// Checks every value that steers the work done (counts, positions, widths)
// before anything changes; the first one out of bounds names its line.
bool checkBounds(const ProfileFile &file, QString *error)
{
    // Only values that look like integers are range-checked. An absent or non-numeric key passes,
    // and read then falls back to its default. For example, Width=abc passes while Width=20000
    // fails.
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
    const auto check = [&](const QString &section, const QString &key, qlonglong low, qlonglong high) {
        const QString text = file.readString(section, key).trimmed();
        if (!integer.match(text).hasMatch())
            return true;   // missing or not a number: read as before, with its default
        bool ok = false;
        // toLongLong can still fail on a digit string too long for 64 bits. That ok=false case is
        // reported as out of bounds.
        const qlonglong v = text.toLongLong(&ok);
        if (ok && v >= low && v <= high)
            return true;
        *error = QStringLiteral("γραμμή %1 ([%2] %3): η τιμή %4 είναι εκτός ορίων (%5 έως %6)")
                     .arg(file.lineOf(section, key)).arg(section, key, text).arg(low).arg(high);
        return false;
    };
    // A count beyond the keys of its section cannot be right.
    const qlonglong viewKeys = file.keys(ViewSection).size();
    // The count's upper bound is the number of [View] keys, so a [View] section with 8 keys and
    // FilterCount=50 fails.
    if (!check(ViewSection, QStringLiteral("FilterCount"), 0, viewKeys)
        || !check(ViewSection, QStringLiteral("ExpandedCount"), 0, viewKeys))
        return false;
    // Every column section is checked before anything is applied, including sections for columns
    // the model lacks.
    for (const QString &section : file.sections()) {
        if (!section.startsWith(ColumnPrefix, Qt::CaseInsensitive))
            continue;
        if (!check(section, QStringLiteral("Index"), 0, MaxPosition)
            || !check(section, QStringLiteral("Width"), 0, MaxWidth)
            || !check(section, QStringLiteral("SortIndex"), -1, MaxPosition)
            || !check(section, QStringLiteral("GroupIndex"), -1, MaxPosition))
            return false;
    }
    return true;
}

} // namespace

QString GridLayoutFile::fileName(const QString &levelName)
{
    // The name is S_ followed by the level name and ".ini".
    return QStringLiteral("S_") + levelName + QStringLiteral(".ini");
}

void GridLayoutFile::write(const GridTableView &view, ProfileFile &file)
{
    // Clearing first means no keys from the file's earlier content remain alongside the new ones.
    file.clear();
    const GroupingProxyModel *proxy = view.proxy();
    file.writeString(ViewSection, QStringLiteral("Level"), view.levelName());
    file.writeInteger(ViewSection, QStringLiteral("Version"), 1);
    file.writeBool(ViewSection, QStringLiteral("GroupByBox"), view.isGroupByBoxVisible());
    file.writeBool(ViewSection, QStringLiteral("Footer"), view.isFooterVisible());
    file.writeBool(ViewSection, QStringLiteral("GroupFooters"), view.groupFootersVisible());
    const QList<QStringList> expanded = view.expandedGroups();
    file.writeInteger(ViewSection, QStringLiteral("ExpandedCount"), int(expanded.size()));
    // Expanded group paths are numbered from 1, matching the loop in read.
    for (int i = 0; i < expanded.size(); ++i)
        file.writeString(ViewSection, QStringLiteral("Expanded%1").arg(i + 1), encodePath(expanded.at(i)));
    const GridFilter filter = view.filter();
    file.writeInteger(ViewSection, QStringLiteral("FilterCount"), int(filter.size()));
    for (int i = 0; i < filter.size(); ++i) {
        const FilterCondition &f = filter.at(i);
        file.writeString(ViewSection, QStringLiteral("Filter%1Field").arg(i + 1), f.field);
        file.writeString(ViewSection, QStringLiteral("Filter%1Op").arg(i + 1), FilterCondition::opName(f.op));
        file.writeString(ViewSection, QStringLiteral("Filter%1Value").arg(i + 1), ExportFile::plainValue(f.value));
    }

    const QList<int> order = view.columnOrder();
    const QList<GroupingProxyModel::SortKey> sort = proxy->sortKeys();
    const QStringList grouped = view.groupedFields();
    // Columns are walked in visual order, so Index is the visual position. Hidden columns are
    // written too, with Visible set to false.
    for (int position = 0; position < order.size(); ++position) {
        const int c = order.at(position);
        const GridColumn &column = view.column(c);
        const QString section = ColumnPrefix + column.name;
        file.writeInteger(section, QStringLiteral("Index"), position);
        file.writeBool(section, QStringLiteral("Visible"), view.isColumnVisible(c));
        file.writeInteger(section, QStringLiteral("Width"), view.columnWidth(c));
        file.writeString(section, QStringLiteral("Alignment"), alignmentName(column.alignment));
        // This is the column's level among the sort keys, or -1 if it is not sorted. Sorting by
        // Date and then Amount gives Date 0 and Amount 1.
        int sortIndex = -1;
        for (int s = 0; s < sort.size(); ++s)
            if (sort.at(s).column == c)
                sortIndex = s;
        file.writeInteger(section, QStringLiteral("SortIndex"), sortIndex);
        file.writeString(section, QStringLiteral("SortOrder"),
                         sortIndex >= 0 && sort.at(sortIndex).order == Qt::DescendingOrder
                             ? QStringLiteral("Desc") : QStringLiteral("Asc"));
        // indexOf gives -1 for a column that is not grouped, which read skips.
        file.writeInteger(section, QStringLiteral("GroupIndex"), int(grouped.indexOf(column.name)));
        file.writeString(section, QStringLiteral("Footer"), Summary::kindName(column.footer.kind));
        file.writeString(section, QStringLiteral("FooterFormat"), column.footer.format);
        file.writeString(section, QStringLiteral("GroupFooter"), Summary::kindName(column.groupFooter.kind));
        file.writeString(section, QStringLiteral("GroupFooterFormat"), column.groupFooter.format);
    }
    // Columns of the layout that this model lacks, as they were read.
    for (auto it = view.storedColumns().cbegin(); it != view.storedColumns().cend(); ++it) {
        // A stored section whose column the model has again is skipped, since the loop above
        // already wrote that column.
        if (view.columnIndex(it.key()) >= 0)
            continue;
        for (auto kv = it.value().cbegin(); kv != it.value().cend(); ++kv)
            file.writeString(ColumnPrefix + it.key(), kv.key(), kv.value());
    }
}

bool GridLayoutFile::read(GridTableView &view, const ProfileFile &file, QString *error)
{
    // A missing [View] section returns false without setting *error. readFrom reports that as
    // unreadable with its generic message.
    if (!file.hasSection(ViewSection))
        return false;
    QString why;
    // The bounds check runs before any change, so a rejected file leaves the view exactly as it
    // was.
    if (!checkBounds(file, &why)) {
        if (error)
            *error = why;
        return false;
    }

    struct Placed { int index; int column; };
    QList<Placed> placed;
    QList<std::pair<int, GroupingProxyModel::SortKey>> sorts;
    QList<std::pair<int, QString>> groups;
    QSet<int> inFile;
    // storedColumns is rebuilt from this file alone.
    view.storedColumns().clear();

    for (const QString &section : file.sections()) {
        if (!section.startsWith(ColumnPrefix, Qt::CaseInsensitive))
            continue;
        const QString name = section.mid(ColumnPrefix.size());
        const int c = view.columnIndex(name);
        // A column the model doesn't have keeps every key of its section as text, to be written
        // back by write.
        if (c < 0) {
            QMap<QString, QString> values;
            for (const QString &key : file.keys(section))
                values.insert(key, file.readString(section, key));
            view.storedColumns().insert(name, values);
            continue;
        }
        inFile.insert(c);
        // A missing Index defaults to 1<<20, which places that column after all the indexed ones.
        placed.append({ file.readInteger(section, QStringLiteral("Index"), 1 << 20), c });
        view.setColumnVisible(c, file.readBool(section, QStringLiteral("Visible"), view.isColumnVisible(c)));
        const int width = file.readInteger(section, QStringLiteral("Width"), 0);
        // A width of zero, or a missing width, keeps the current width.
        if (width > 0 && width < 10000)
            view.setColumnWidth(c, width);
        const int sortIndex = file.readInteger(section, QStringLiteral("SortIndex"), -1);
        if (sortIndex >= 0) {
            const bool desc = file.readString(section, QStringLiteral("SortOrder")).compare(QLatin1String("Desc"), Qt::CaseInsensitive) == 0;
            sorts.append({ sortIndex, { c, desc ? Qt::DescendingOrder : Qt::AscendingOrder } });
        }
        const int groupIndex = file.readInteger(section, QStringLiteral("GroupIndex"), -1);
        // Grouping is recorded by column name, because setGroupedFields takes names.
        if (groupIndex >= 0)
            groups.append({ groupIndex, view.column(c).name });
        const SummaryRule footer{ Summary::kindFromName(file.readString(section, QStringLiteral("Footer"))),
                                  file.readString(section, QStringLiteral("FooterFormat")) };
        const SummaryRule groupFooter{ Summary::kindFromName(file.readString(section, QStringLiteral("GroupFooter"))),
                                       file.readString(section, QStringLiteral("GroupFooterFormat")) };
        const Qt::Alignment alignment = alignmentFromName(file.readString(section, QStringLiteral("Alignment")));
        // The alignment is always set, so a missing or unknown Alignment resets the column to an
        // empty alignment.
        view.configureColumn(view.column(c).name, [&](GridColumn &col) { col.alignment = alignment; });
        view.setFooterSummary(c, footer);
        view.setGroupSummary(c, groupFooter);
    }

    // Order: the file's columns by their index; the others stay where they are.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.index < b.index; });
    QList<int> order;
    for (const Placed &p : std::as_const(placed))
        order.append(p.column);
    const QList<int> current = view.columnOrder();
    // Columns that are not in the file go back to their current visual position, capped at the
    // list's end. For example, with order [A,B,C] and a file listing C then A, [C,A] gets B
    // inserted at 1, giving [C,B,A].
    for (int visual = 0; visual < current.size(); ++visual) {
        const int c = current.at(visual);
        if (!inFile.contains(c))
            order.insert(std::min<qsizetype>(visual, order.size()), c);
    }
    view.setColumnOrder(order);

    // The sort is stable, so keys with equal levels keep the order of their sections.
    std::stable_sort(sorts.begin(), sorts.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<GroupingProxyModel::SortKey> keys;
    for (const auto &s : std::as_const(sorts))
        keys.append(s.second);
    view.setSortKeys(keys);
    std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList grouped;
    for (const auto &g : std::as_const(groups))
        grouped.append(g.second);
    view.setGroupedFields(grouped);

    GridFilter filter;
    // The count is clamped to 0..1000, and checkBounds has already capped it at the number of
    // [View] keys.
    const int filterCount = std::clamp(file.readInteger(ViewSection, QStringLiteral("FilterCount"), 0), 0, 1000);
    for (int i = 1; i <= filterCount; ++i) {
        FilterCondition f;
        f.field = file.readString(ViewSection, QStringLiteral("Filter%1Field").arg(i));
        // A condition with no field or an unknown operator is skipped, and the conditions after it
        // still load.
        if (f.field.isEmpty()
            || !FilterCondition::opFromName(file.readString(ViewSection, QStringLiteral("Filter%1Op").arg(i)), &f.op))
            continue;
        const QString value = file.readString(ViewSection, QStringLiteral("Filter%1Value").arg(i));
        // Values come back as strings, with empty read as null. They are not converted to their
        // column's type here.
        f.value = value.isEmpty() ? QVariant() : QVariant(value);
        filter.append(f);
    }
    view.setFilter(filter);

    // Each toggle defaults to the view's current state, so a missing key changes nothing.
    view.setGroupByBoxVisible(file.readBool(ViewSection, QStringLiteral("GroupByBox"), view.isGroupByBoxVisible()));
    view.setFooterVisible(file.readBool(ViewSection, QStringLiteral("Footer"), view.isFooterVisible()));
    view.setGroupFootersVisible(file.readBool(ViewSection, QStringLiteral("GroupFooters"), view.groupFootersVisible()));

    QList<QStringList> expanded;
    // The count is clamped to 0..100000. Each path is decoded, and a missing line gives a path of
    // one empty value.
    const int expandedCount = std::clamp(file.readInteger(ViewSection, QStringLiteral("ExpandedCount"), 0), 0, 100000);
    for (int i = 1; i <= expandedCount; ++i)
        expanded.append(decodePath(file.readString(ViewSection, QStringLiteral("Expanded%1").arg(i))));
    view.setExpandedGroups(expanded);
    return true;
}

bool GridLayoutFile::SaveGridLayout(DataGrid *grid, const QString &userSettingsFolder, QString *error)
{
    // Without a grid or an active view, this returns false and leaves *error untouched.
    if (!grid || !grid->activeView())
        return false;
    ProfileFile target(layoutPath(userSettingsFolder, grid->activeLevelName()));
    write(*grid->activeView(), target);
    // write clears and fills the file object, and the result of save is returned.
    return target.save(error);
}

GridLayoutFile::Restored GridLayoutFile::RestoreGridLayout(DataGrid *grid, const QString &userSettingsFolder,
                                                           const QString &defaultSettingsFolder, QString *error)
{
    if (!grid || !grid->activeView())
        return Restored::NoFile;
    const QString user = layoutPath(userSettingsFolder, grid->activeLevelName());
    // The user file wins when it exists. Otherwise the default folder's file is read, and NoFile
    // means neither exists.
    return readFrom(grid, QFileInfo::exists(user) ? user : layoutPath(defaultSettingsFolder, grid->activeLevelName()),
                    error);
}

GridLayoutFile::Restored GridLayoutFile::RestoreDefaultGridLayout(DataGrid *grid, const QString &defaultSettingsFolder,
                                                                  QString *error)
{
    if (!grid || !grid->activeView())
        return Restored::NoFile;
    // The user folder is not consulted here, so the default layout is read even when a user file
    // exists.
    return readFrom(grid, layoutPath(defaultSettingsFolder, grid->activeLevelName()), error);
}
