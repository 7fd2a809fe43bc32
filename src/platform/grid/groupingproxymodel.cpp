/*
 * Turns a flat source model into a tree of Node objects. rebuild keeps the rows that pass the
 * filter, reads their sort keys once, stable-sorts them, then splits runs of equal group keys into
 * group nodes, with records at the deepest level and an optional footer as each group's last
 * child. Every setting change and every structural source signal ends in rebuild inside a model
 * reset. A value change that touches no group, sort or filter column is passed on as dataChanged
 * for the matching records and their groups' footers. Indexes carry Node pointers, so they all go
 * stale on rebuild; summaries are computed on demand and cached per node, column and kind until
 * the tree or values change.
 */
#include "platform/grid/groupingproxymodel.h"

#include <QLocale>

#include <algorithm>

// kind decides which fields matter: sourceRow for records, groupColumn, key, keyText and
// recordCount for groups. row is the position among the parent's children, used by createIndex and
// parent().
struct GroupingProxyModel::Node {
    GridRowKind kind = GridRowKind::Group;
    Node *parent = nullptr;
    int row = 0;
    int level = -1;                  // -1 for the root
    int sourceRow = -1;              // records
    int groupColumn = -1;            // groups
    QVariant key;
    QString keyText;
    int recordCount = 0;
    std::vector<std::unique_ptr<Node>> children;

    // Takes ownership and sets parent and row before storing. The returned pointer stays valid
    // while the tree lives, because the vector moves only the unique_ptrs, not the nodes.
    Node *add(std::unique_ptr<Node> child)
    {
        child->parent = this;
        child->row = int(children.size());
        children.push_back(std::move(child));
        return children.back().get();
    }
};

// The root exists from the start, so nodeOf never returns null even before a source is set.
GroupingProxyModel::GroupingProxyModel(QObject *parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<Node>())
{
}

GroupingProxyModel::~GroupingProxyModel() = default;

// The whole switch happens inside one reset. Old connections go first, so the previous source's
// signals stop arriving. Each structural "about to" signal opens a source change and its partner
// closes it; destroyed rebuilds so no node built from the dead model remains.
void GroupingProxyModel::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        auto begin = [this] { beginSourceChange(); };
        auto end = [this] { endSourceChange(); };
        m_connections = {
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this, begin),
            connect(source, &QAbstractItemModel::modelReset, this, end),
            connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, begin),
            connect(source, &QAbstractItemModel::rowsInserted, this, end),
            connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin),
            connect(source, &QAbstractItemModel::rowsRemoved, this, end),
            connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, begin),
            connect(source, &QAbstractItemModel::rowsMoved, this, end),
            connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this, begin),
            connect(source, &QAbstractItemModel::columnsInserted, this, end),
            connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this, begin),
            connect(source, &QAbstractItemModel::columnsRemoved, this, end),
            connect(source, &QAbstractItemModel::columnsAboutToBeMoved, this, begin),
            connect(source, &QAbstractItemModel::columnsMoved, this, end),
            connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, begin),
            connect(source, &QAbstractItemModel::layoutChanged, this, end),
            connect(source, &QAbstractItemModel::dataChanged, this, &GroupingProxyModel::onDataChanged),
            connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged),
            connect(source, &QObject::destroyed, this, [this] { resetWith([] {}); }),
        };
    }
    // Rebuilt before endResetModel so views read the new tree when they requery.
    rebuild();
    endResetModel();
    Q_EMIT summariesChanged();
}

// Equal settings skip the reset; the same holds for the setters below.
void GroupingProxyModel::setGroupColumns(const QList<int> &columns)
{
    if (columns != m_groupColumns)
        resetWith([&] { m_groupColumns = columns; });
}

void GroupingProxyModel::setSortKeys(const QList<SortKey> &keys)
{
    if (keys != m_sortKeys)
        resetWith([&] { m_sortKeys = keys; });
}

void GroupingProxyModel::setFilter(const GridFilter &filter)
{
    if (filter != m_filter)
        resetWith([&] { m_filter = filter; });
}

// Removing a resolver that is not set does nothing. Setting one always resets, because
// std::function values cannot be compared.
void GroupingProxyModel::setTextResolver(int column, TextResolver resolver)
{
    if (!resolver && !m_resolvers.contains(column))
        return;
    resetWith([&] {
        if (resolver)
            m_resolvers.insert(column, std::move(resolver));
        else
            m_resolvers.remove(column);
    });
}

void GroupingProxyModel::setGroupFootersVisible(bool visible)
{
    if (visible != m_groupFooters)
        resetWith([&] { m_groupFooters = visible; });
}

// No reset, since rules do not shape the tree. The cache is cleared and only footer cells of this
// column are reported, recursing through groups; with footers off no footer nodes exist, so
// nothing is emitted.
void GroupingProxyModel::setGroupSummary(int column, const SummaryRule &rule)
{
    m_groupSummaries.insert(column, rule);
    m_summaryCache.clear();
    // Only the group-footer rows show it: tell the views they changed.
    std::function<void(Node *)> touch = [&](Node *node) {
        for (const auto &child : node->children) {
            if (child->kind == GridRowKind::GroupFooter)
                Q_EMIT dataChanged(indexOf(child.get(), column), indexOf(child.get(), column));
            else if (child->kind == GridRowKind::Group)
                touch(child.get());
        }
    };
    touch(m_root.get());
}

// During a source change a reset is already open and endSourceChange will rebuild, so only the
// setting is applied. Otherwise the setting is applied and rebuilt within a fresh reset bracket.
void GroupingProxyModel::resetWith(const std::function<void()> &change)
{
    if (m_inSourceChange) {
        change();
        return;
    }
    beginResetModel();
    change();
    rebuild();
    endResetModel();
    Q_EMIT summariesChanged();
}

// Only the first "about to" signal opens a reset, so nested source signals give one begin and one
// end.
void GroupingProxyModel::beginSourceChange()
{
    if (m_inSourceChange)
        return;
    m_inSourceChange = true;
    beginResetModel();
}

// An end with no open change is ignored.
void GroupingProxyModel::endSourceChange()
{
    if (!m_inSourceChange)
        return;
    rebuild();
    // Cleared before endResetModel, so a setting changed by a view reacting to the reset gets its
    // own rebuild instead of being absorbed.
    m_inSourceChange = false;
    endResetModel();
    Q_EMIT summariesChanged();
}

// The RawValue role is the value that sorting, grouping, filtering and summaries work on; callers
// reach it only with a source set.
QVariant GroupingProxyModel::rawValue(int sourceRow, int column) const
{
    return m_source->data(m_source->index(sourceRow, column), DatasetRole::RawValue);
}

// A lookup column's text comes from its resolver applied to the raw value; otherwise from the
// source's DisplayRole.
QString GroupingProxyModel::shownText(int sourceRow, int column) const
{
    if (!m_source)
        return QString();
    auto resolver = m_resolvers.constFind(column);
    if (resolver != m_resolvers.cend())
        return (*resolver)(rawValue(sourceRow, column));
    return m_source->data(m_source->index(sourceRow, column), Qt::DisplayRole).toString();
}

// A lookup column groups and sorts by its resolved text rather than by the raw key.
QVariant GroupingProxyModel::groupKey(int sourceRow, int column) const
{
    auto resolver = m_resolvers.constFind(column);
    if (resolver != m_resolvers.cend())
        return (*resolver)(rawValue(sourceRow, column));
    return rawValue(sourceRow, column);
}

// Compares against the FieldName header role without regard to case; the first match wins.
int GroupingProxyModel::sourceColumn(const QString &fieldName) const
{
    if (!m_source)
        return -1;
    for (int c = 0; c < m_source->columnCount(); ++c) {
        const QString name = m_source->headerData(c, Qt::Horizontal, DatasetRole::FieldName).toString();
        if (name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// Conditions are joined by AND. m_filterColumns lines up with the conditions by position, and
// value(i, -1) covers a list shorter than the filter.
bool GroupingProxyModel::accepts(int sourceRow) const
{
    for (qsizetype i = 0; i < m_filter.size(); ++i) {
        const int column = m_filterColumns.value(i, -1);
        if (column < 0)
            continue; // a condition on a column the source no longer has is ignored
        if (!m_filter.at(i).matches(rawValue(sourceRow, column), shownText(sourceRow, column)))
            return false;
    }
    return true;
}

// Throws away the whole tree and cache first, so with no source the result is an empty root.
void GroupingProxyModel::rebuild()
{
    m_root = std::make_unique<Node>();
    m_summaryCache.clear();
    m_recordNodes.clear();
    if (!m_source)
        return;
    const int rows = m_source->rowCount();
    const int columns = m_source->columnCount();
    // Every row starts as null; rows that fail the filter stay null.
    m_recordNodes.assign(size_t(rows), nullptr);
    m_filterColumns.clear();
    // Field names are resolved once here rather than once per record.
    for (const FilterCondition &condition : std::as_const(m_filter))
        m_filterColumns.append(sourceColumn(condition.field));

    // Out-of-range and repeated group columns are dropped: [2, 2, 9] with 5 columns gives [2].
    QList<int> groups;
    for (int c : std::as_const(m_groupColumns))
        if (c >= 0 && c < columns && !groups.contains(c))
            groups.append(c);
    struct Key { int column; Qt::SortOrder order; };
    QList<Key> keys;
    // Group columns come first, taking their order from a sort key on the same column, else
    // ascending; the remaining sort keys follow. Groups [1] with sort keys [{3, desc}, {1, desc}]
    // give keys [{1, desc}, {3, desc}].
    for (int c : groups) {
        Qt::SortOrder order = Qt::AscendingOrder;
        for (const SortKey &s : std::as_const(m_sortKeys))
            if (s.column == c)
                order = s.order;
        keys.append({ c, order });
    }
    for (const SortKey &s : std::as_const(m_sortKeys))
        if (s.column >= 0 && s.column < columns && !groups.contains(s.column))
            keys.append({ s.column, s.order });

    // Sort keys read once per record, then a stable sort on them.
    struct Item { int row; QList<QVariant> keys; };
    std::vector<Item> items;
    items.reserve(size_t(rows));
    // Only accepted rows become items, so filtered rows never reach the tree.
    for (int r = 0; r < rows; ++r) {
        if (!accepts(r))
            continue;
        Item item{ r, {} };
        for (const Key &k : std::as_const(keys))
            item.keys.append(groupKey(r, k.column));
        items.push_back(std::move(item));
    }
    // Keys are compared in turn with Summary::compareValues; descending flips the result. The
    // stable sort leaves rows with equal keys in source order.
    std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) {
        for (int i = 0; i < keys.size(); ++i) {
            const int c = Summary::compareValues(a.keys.at(i), b.keys.at(i));
            if (c != 0)
                return keys.at(i).order == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        return false;
    });

    // Because group keys lead the sort, equal keys at each depth are contiguous, so each group is
    // one run. At depth 0, keys A, A, B give group A with 2 records and group B with 1. Once depth
    // reaches the number of groups, the range becomes record nodes.
    std::function<void(Node *, size_t, size_t, int)> build = [&](Node *parent, size_t from, size_t to, int depth) {
        if (depth == groups.size()) {
            for (size_t i = from; i < to; ++i) {
                auto record = std::make_unique<Node>();
                record->kind = GridRowKind::Record;
                record->level = depth;
                record->sourceRow = items[i].row;
                m_recordNodes[size_t(items[i].row)] = parent->add(std::move(record));
            }
            return;
        }
        size_t start = from;
        while (start < to) {
            size_t end = start + 1;
            // Equality uses the same comparison as the sort, so runs match the sorted order.
            while (end < to && Summary::compareValues(items[end].keys.at(depth), items[start].keys.at(depth)) == 0)
                ++end;
            auto group = std::make_unique<Node>();
            group->kind = GridRowKind::Group;
            group->level = depth;
            group->groupColumn = groups.at(depth);
            group->key = items[start].keys.at(depth);
            // The shown text of the run's first record labels the group.
            group->keyText = shownText(items[start].row, group->groupColumn);
            group->recordCount = int(end - start);
            Node *node = parent->add(std::move(group));
            build(node, start, end, depth + 1);
            // Added after the group's children, so the footer is always its last child.
            if (m_groupFooters) {
                auto footer = std::make_unique<Node>();
                footer->kind = GridRowKind::GroupFooter;
                footer->level = depth;
                node->add(std::move(footer));
            }
            start = end;
        }
    };
    build(m_root.get(), 0, items.size(), 0);
    // The root's count is every record that passed the filter.
    m_root->recordCount = int(items.size());
}

// Ignored during a source change, since the rebuild follows anyway.
void GroupingProxyModel::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                       const QList<int> &roles)
{
    if (m_inSourceChange || !topLeft.isValid())
        return;
    bool moves = false;
    // Stops at the first changed column that groups, sorts or filters, since the row may then move
    // or leave and only a rebuild places it.
    for (int c = topLeft.column(); c <= bottomRight.column() && !moves; ++c) {
        moves = m_groupColumns.contains(c);
        for (const SortKey &s : std::as_const(m_sortKeys))
            moves = moves || s.column == c;
        moves = moves || m_filterColumns.contains(c);
    }
    if (moves) {
        resetWith([] {});
        return;
    }
    m_summaryCache.clear();
    QSet<Node *> footers;
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        // Rows past the map or filtered out have no node and are skipped.
        Node *node = r < int(m_recordNodes.size()) ? m_recordNodes[size_t(r)] : nullptr;
        if (!node)
            continue;
        Q_EMIT dataChanged(indexOf(node, topLeft.column()), indexOf(node, bottomRight.column()), roles);
        // The footers of all enclosing groups go into a set, so each is reported once even when
        // many of its records changed.
        for (Node *g = node->parent; g && g != m_root.get(); g = g->parent)
            if (!g->children.empty() && g->children.back()->kind == GridRowKind::GroupFooter)
                footers.insert(g->children.back().get());
    }
    for (Node *f : std::as_const(footers))
        Q_EMIT dataChanged(indexOf(f, topLeft.column()), indexOf(f, bottomRight.column()));
    Q_EMIT summariesChanged();
}

// An invalid index stands for the root, as Qt uses it for the top level.
GroupingProxyModel::Node *GroupingProxyModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

// The root maps back to an invalid index, so top-level rows report no parent.
QModelIndex GroupingProxyModel::indexOf(Node *node, int column) const
{
    if (!node || node == m_root.get())
        return QModelIndex();
    return createIndex(node->row, column, node);
}

// hasIndex checks row and column against rowCount and columnCount of the parent first, so the
// children access stays in range.
QModelIndex GroupingProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    Node *p = nodeOf(parent);
    return createIndex(row, column, p->children[size_t(row)].get());
}

QModelIndex GroupingProxyModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    return indexOf(nodeOf(child)->parent);
}

// Only column 0 has children, so views expand a row through its first column.
int GroupingProxyModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

// Every level has the source's columns.
int GroupingProxyModel::columnCount(const QModelIndex &) const
{
    return m_source ? m_source->columnCount() : 0;
}

bool GroupingProxyModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

// Header "City", key text "Paris" and 12 records give "City : Paris (12)", the count formatted by
// the current locale.
QString GroupingProxyModel::groupText(const Node *node) const
{
    const QString caption = m_source->headerData(node->groupColumn, Qt::Horizontal).toString();
    return caption + QStringLiteral(" : ") + node->keyText
         + QStringLiteral(" (") + QLocale().toString(node->recordCount) + QLatin1Char(')');
}

QVariant GroupingProxyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_source)
        return {};
    const Node *node = nodeOf(index);
    // Kind and level are answered for every row before the per-kind roles.
    if (role == GridRole::RowKind)
        return int(node->kind);
    if (role == GridRole::GroupLevel)
        return node->level;
    switch (node->kind) {
    case GridRowKind::Record:
        if (role == GridRole::SourceRow)
            return node->sourceRow;
        // A resolver replaces only the display text; other roles come from the source.
        if (role == Qt::DisplayRole && m_resolvers.contains(index.column()))
            return shownText(node->sourceRow, index.column());
        return m_source->data(m_source->index(node->sourceRow, index.column()), role);
    case GridRowKind::Group:
        switch (role) {
        case Qt::DisplayRole:
            // In the first column only, so that fitting a column's width to
            // its contents is not ruled by the group rows.
            return index.column() == 0 ? QVariant(groupText(node)) : QVariant();
        case GridRole::GroupKey: return node->key;
        case GridRole::RecordCount: return node->recordCount;
        default: return {};
        }
    // A footer summarises its parent group under the rule set for its column.
    case GridRowKind::GroupFooter: {
        const SummaryRule rule = m_groupSummaries.value(index.column());
        const QModelIndex group = indexOf(node->parent);
        switch (role) {
        case Qt::DisplayRole: return summaryText(group, index.column(), rule);
        case DatasetRole::RawValue: return summary(group, index.column(), rule.kind);
        case Qt::TextAlignmentRole:
            return m_source->headerData(index.column(), Qt::Horizontal, Qt::TextAlignmentRole);
        default: return {};
        }
    }
    }
    return {};
}

// Only record cells map to a source index; group and footer cells return false.
bool GroupingProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() && m_source->setData(source, value, role);
}

QVariant GroupingProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source ? m_source->headerData(section, orientation, role) : QVariant();
}

// Records keep the source's flags, so editability follows the source; group and footer rows are
// never editable.
Qt::ItemFlags GroupingProxyModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Node *node = nodeOf(index);
    switch (node->kind) {
    case GridRowKind::Record:
        return m_source->flags(mapToSource(index)) | Qt::ItemNeverHasChildren;
    case GridRowKind::Group:
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    case GridRowKind::GroupFooter:
        return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }
    return Qt::NoItemFlags;
}

// A negative column clears the sorting; otherwise this one key replaces all sort keys.
void GroupingProxyModel::sort(int column, Qt::SortOrder order)
{
    setSortKeys(column < 0 ? QList<SortKey>() : QList<SortKey>{ { column, order } });
}

// Group and footer rows have no source cell.
QModelIndex GroupingProxyModel::mapToSource(const QModelIndex &index) const
{
    if (!index.isValid() || !m_source)
        return QModelIndex();
    const Node *node = nodeOf(index);
    if (node->kind != GridRowKind::Record)
        return QModelIndex();
    return m_source->index(node->sourceRow, index.column());
}

// Filtered-out rows hold a null node, which indexOf turns into an invalid index.
QModelIndex GroupingProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.row() >= int(m_recordNodes.size()))
        return QModelIndex();
    return indexOf(m_recordNodes[size_t(sourceIndex.row())], sourceIndex.column());
}

// Depth first, so rows come in display order; footers add nothing.
void GroupingProxyModel::collectRows(const Node *node, QList<int> &rows) const
{
    for (const auto &child : node->children) {
        if (child->kind == GridRowKind::Record)
            rows.append(child->sourceRow);
        else if (child->kind == GridRowKind::Group)
            collectRows(child.get(), rows);
    }
}

// A record gives itself, a footer its group, and an invalid index the root, so every record shown.
QList<int> GroupingProxyModel::sourceRows(const QModelIndex &group) const
{
    QList<int> rows;
    const Node *node = nodeOf(group);
    if (node->kind == GridRowKind::Record)
        return { node->sourceRow };
    if (node->kind == GridRowKind::GroupFooter)
        node = node->parent;
    collectRows(node, rows);
    return rows;
}

int GroupingProxyModel::recordCount() const
{
    return m_root->recordCount;
}

// A footer is treated as its group. The cache key folds column and kind together: column 2 with a
// kind whose value is 3 gives 19. Empty results are cached too.
QVariant GroupingProxyModel::summary(const QModelIndex &group, int column, SummaryKind kind) const
{
    if (!m_source || kind == SummaryKind::None || column < 0 || column >= columnCount())
        return {};
    const Node *node = nodeOf(group);
    if (node->kind == GridRowKind::GroupFooter)
        node = node->parent;
    const QPair<const Node *, int> cacheKey(node, column * 8 + int(kind));
    auto cached = m_summaryCache.constFind(cacheKey);
    if (cached != m_summaryCache.cend())
        return *cached;
    QList<int> rows;
    collectRows(node, rows);
    QList<QVariant> values;
    values.reserve(rows.size());
    for (int r : std::as_const(rows))
        values.append(rawValue(r, column));
    const QVariant result = Summary::compute(kind, values);
    m_summaryCache.insert(cacheKey, result);
    return result;
}

QString GroupingProxyModel::summaryText(const QModelIndex &group, int column, const SummaryRule &rule) const
{
    if (rule.kind == SummaryKind::None || !m_source)
        return QString();
    // The column's DisplayFormat header role is passed to Summary::format along with the rule's
    // own format.
    const QString columnFormat = m_source->headerData(column, Qt::Horizontal, DatasetRole::DisplayFormat).toString();
    return Summary::format(rule.kind, summary(group, column, rule.kind), rule.format, columnFormat);
}

// Walks up from the row and prepends, so the outermost group comes first; a record or footer adds
// only its groups' texts.
QStringList GroupingProxyModel::groupPath(const QModelIndex &group) const
{
    QStringList path;
    for (const Node *n = nodeOf(group); n && n != m_root.get(); n = n->parent)
        if (n->kind == GridRowKind::Group)
            path.prepend(n->keyText);
    return path;
}

// Matches shown key texts level by level, taking the first match, so a path saved before a reset
// finds its group in the rebuilt tree. An empty path ends at the root and gives an invalid index.
QModelIndex GroupingProxyModel::findGroup(const QStringList &path) const
{
    Node *node = m_root.get();
    for (const QString &text : path) {
        Node *next = nullptr;
        for (const auto &child : node->children) {
            if (child->kind == GridRowKind::Group && child->keyText == text) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return QModelIndex();
        node = next;
    }
    return indexOf(node);
}
