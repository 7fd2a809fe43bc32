/*
 * Presents the rows of a dataset as a one-column tree, reading cells through its shared
 * DatasetModel. rebuild turns the key and parent columns into one Node per dataset row, settling
 * missing parents, duplicate keys and rings, and lists each node's children. Every index carries
 * its dataset row as the internal id, and its row is the node's place among its siblings. Row
 * insertions, removals and resets in the source cause a full reset and rebuild. A cell change
 * either rebuilds or is passed on, and edits to the display column are posted at once.
 */
#include "platform/widgets/datasettreemodel.h"
#include "platform/dataset/cacheddataset.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/datasetmodel.h"

#include <QHash>

#include <cmath>

namespace {

// Keys compare as numbers when they are numbers (5, 5.0 and 5LL are one key),
// as text otherwise; a null is no key at all.
QString keyText(const QVariant &value)
{
    // Integers give their decimal text. A double with no fraction and a magnitude below 9e15 gives
    // integer text, so 5.0 gives "5"; other doubles keep 17 digits, so 0.1 gives
    // "0.10000000000000001". Other types use toString, so the text "5" also equals the int 5. Null
    // or invalid values give a null QString, which rebuild treats as no key.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    default:
        return value.toString();
    }
}

} // namespace

DatasetTreeModel::DatasetTreeModel(Dataset *dataset, const QString &keyField, const QString &parentField,
                                   const QString &displayField, QObject *parent)
    : QAbstractItemModel(parent)
    , m_source(DatasetModel::of(dataset))
    , m_keyField(keyField)
    , m_parentField(parentField)
    , m_displayField(displayField)
{
    // Any change of the rows reshapes the tree from scratch: trees here hold a
    // few hundred nodes at most, and a rebuild cannot get out of step.
    auto begin = [this] {
        // m_resetting makes repeated about-to signals open just one reset, and sourceDataChanged
        // ignores changes while it is set.
        if (!m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
    };
    auto end = [this] {
        // rebuild always runs, but endResetModel is called only to close a reset that begin
        // opened.
        rebuild();
        if (m_resetting) {
            m_resetting = false;
            endResetModel();
        }
    };
    connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(m_source, &QAbstractItemModel::modelReset, this, end);
    connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(m_source, &QAbstractItemModel::rowsInserted, this, end);
    connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(m_source, &QAbstractItemModel::rowsRemoved, this, end);
    // An immediate reset lets rebuild look up the key, parent and display columns again by field
    // name.
    connect(m_source, &QAbstractItemModel::headerDataChanged, this, [begin, end] {
        begin();
        end();
    });
    connect(m_source, &QAbstractItemModel::dataChanged, this, &DatasetTreeModel::sourceDataChanged);
    connect(m_source, &DatasetModel::editRejected, this, &DatasetTreeModel::editRejected);
    // Builds the first shape directly, outside any reset, because no view can be attached during
    // construction.
    rebuild();
}

Dataset *DatasetTreeModel::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

QString DatasetTreeModel::keyAt(int row, int column) const
{
    // A field that columnOf did not find gives -1 and so a null key; with no key column no row
    // owns a key and every row is top-level.
    if (column < 0)
        return QString();
    return keyText(m_source->data(m_source->index(row, column), Qt::EditRole));
}

void DatasetTreeModel::rebuild()
{
    m_nodes.clear();
    m_roots.clear();
    // Columns are found by name on every rebuild, so they follow any reordering of the source's
    // columns.
    m_keyColumn = m_source->columnOf(m_keyField);
    m_parentColumn = m_source->columnOf(m_parentField);
    m_displayColumn = m_source->columnOf(m_displayField);
    const int rows = m_source->rowCount();
    m_nodes.resize(size_t(rows));

    // The first row holding a key owns it.
    QHash<QString, int> owner;
    owner.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        Node &node = m_nodes[size_t(r)];
        node.key = keyAt(r, m_keyColumn);
        node.parentKey = keyAt(r, m_parentColumn);
        // Null keys are skipped, so a row without a key never becomes a parent.
        if (!node.key.isNull() && !owner.contains(node.key))
            owner.insert(node.key, r);
    }
    for (int r = 0; r < rows; ++r) {
        Node &node = m_nodes[size_t(r)];
        // A parent key that no row owns makes the row top-level, and so does a row that owns its
        // own parent key.
        const int p = node.parentKey.isNull() ? -1 : owner.value(node.parentKey, -1);
        node.parent = p == r ? -1 : p;
    }

    // Rows that lead up to no top-level node sit in (or under) a ring of
    // parents. Walk up from the first such row until a row repeats: that row
    // is on the ring, and cutting the ring there makes it a top-level node.
    std::vector<char> placed(size_t(rows), 0);
    // walkMark stores the number of the walk that last visited a row, so raising walk starts a
    // fresh walk without clearing the vector.
    std::vector<int> walkMark(size_t(rows), -1);
    int walk = 0;
    auto leadsToTop = [&](int start) {
        // Marks the chain from start as placed when it ends at the top.
        std::vector<int> chain;
        int r = start;
        ++walk;
        // A walk stops at the top, at a row already placed, or at a row seen earlier in the same
        // walk; only the last case means a ring that is not yet cut.
        while (r >= 0 && !placed[size_t(r)] && walkMark[size_t(r)] != walk) {
            walkMark[size_t(r)] = walk;
            chain.push_back(r);
            r = m_nodes[size_t(r)].parent;
        }
        if (r >= 0 && !placed[size_t(r)])
            return r;   // repeated: on a ring
        for (int c : chain)
            placed[size_t(c)] = 1;
        return -1;
    };
    // Example with parents 0→1, 1→2, 2→1: from row 0 the walk visits 0, 1 and 2 and meets 1 again,
    // so row 1 becomes top-level. The second walk places 0 and 1, and row 2 later stops at the
    // placed row 1. The result is row 1 at the top, with children 0 and 2.
    for (int r = 0; r < rows; ++r) {
        if (placed[size_t(r)])
            continue;
        const int ring = leadsToTop(r);
        if (ring >= 0) {
            m_nodes[size_t(ring)].parent = -1;
            leadsToTop(r);
        }
    }

    // Rows are visited in ascending order, so each sibling list is in dataset row order and
    // position is the node's row in the view.
    for (int r = 0; r < rows; ++r) {
        Node &node = m_nodes[size_t(r)];
        std::vector<int> &siblings = node.parent < 0 ? m_roots : m_nodes[size_t(node.parent)].children;
        node.position = int(siblings.size());
        siblings.push_back(r);
    }
}

void DatasetTreeModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Changes are ignored during an open reset because the rebuild that closes it reads every row.
    if (m_resetting || !topLeft.isValid())
        return;
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        if (r < 0 || r >= int(m_nodes.size()))
            continue;
        const Node &node = m_nodes[size_t(r)];
        // A changed key or parent key can move nodes, so it reshapes the whole tree; otherwise
        // only the display needs refreshing.
        if (node.key != keyAt(r, m_keyColumn) || node.parentKey != keyAt(r, m_parentColumn)) {
            beginResetModel();
            rebuild();
            endResetModel();
            return;
        }
    }
    // Each node is announced on its own because neighbouring dataset rows may sit under different
    // parents.
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        const QModelIndex i = indexOfRow(r);
        if (i.isValid())
            Q_EMIT dataChanged(i, i);
    }
}

const std::vector<int> &DatasetTreeModel::childrenOf(int datasetRow) const
{
    // -1 stands for the invisible root; any other value must be a valid dataset row.
    return datasetRow < 0 ? m_roots : m_nodes[size_t(datasetRow)].children;
}

int DatasetTreeModel::rowOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    return int(index.internalId());
}

QModelIndex DatasetTreeModel::indexOfRow(int datasetRow) const
{
    if (datasetRow < 0 || datasetRow >= int(m_nodes.size()))
        return QModelIndex();
    // The view row is the node's position among its siblings, and the dataset row travels in the
    // internal id.
    return createIndex(m_nodes[size_t(datasetRow)].position, 0, quintptr(datasetRow));
}

int DatasetTreeModel::parentRowOf(int datasetRow) const
{
    if (datasetRow < 0 || datasetRow >= int(m_nodes.size()))
        return -1;
    return m_nodes[size_t(datasetRow)].parent;
}

QString DatasetTreeModel::keyOfRow(int datasetRow) const
{
    if (datasetRow < 0 || datasetRow >= int(m_nodes.size()))
        return QString();
    return m_nodes[size_t(datasetRow)].key;
}

QModelIndex DatasetTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || (parent.isValid() && parent.model() != this))
        return QModelIndex();
    const std::vector<int> &children = childrenOf(parent.isValid() ? rowOf(parent) : -1);
    if (row >= int(children.size()))
        return QModelIndex();
    return createIndex(row, 0, quintptr(children[size_t(row)]));
}

QModelIndex DatasetTreeModel::parent(const QModelIndex &child) const
{
    const int r = rowOf(child);
    if (r < 0 || r >= int(m_nodes.size()))
        return QModelIndex();
    // A top-level node's parent is -1, which indexOfRow turns into the invalid root index.
    return indexOfRow(m_nodes[size_t(r)].parent);
}

int DatasetTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && (parent.model() != this || parent.column() != 0))
        return 0;
    return int(childrenOf(parent.isValid() ? rowOf(parent) : -1).size());
}

int DatasetTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant DatasetTreeModel::data(const QModelIndex &index, int role) const
{
    const int r = rowOf(index);
    if (r < 0 || r >= int(m_nodes.size()) || m_displayColumn < 0)
        return QVariant();
    // Forwards every role to the display-field cell of the same dataset row.
    return m_source->data(m_source->index(r, m_displayColumn), role);
}

QVariant DatasetTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section != 0 || m_displayColumn < 0)
        return QVariant();
    return m_source->headerData(m_displayColumn, orientation, role);
}

Qt::ItemFlags DatasetTreeModel::flags(const QModelIndex &index) const
{
    const int r = rowOf(index);
    if (r < 0 || r >= int(m_nodes.size()))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_nodes[size_t(r)].children.empty())
        f |= Qt::ItemNeverHasChildren;
    // Editing needs both the model to be writable and the source cell to be editable.
    if (!m_readOnly && m_displayColumn >= 0
        && m_source->flags(m_source->index(r, m_displayColumn)).testFlag(Qt::ItemIsEditable))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int r = rowOf(index);
    // flags() already refuses invalid indexes, read-only mode and cells that cannot be edited, so
    // r is a valid row from here on.
    if (role != Qt::EditRole || !flags(index).testFlag(Qt::ItemIsEditable))
        return false;
    if (!m_source->setData(m_source->index(r, m_displayColumn), value, role))
        return false;
    auto *cached = qobject_cast<CachedDataset *>(dataset());
    // A DatasetError from post() cancels the pending change, and its message goes out through
    // editRejected, with setData reporting false.
    try {
        cached->post();
    } catch (const DatasetError &error) {
        cached->cancel();
        Q_EMIT editRejected(error.message());
        return false;
    }
    Q_EMIT editPosted(r);
    return true;
}
