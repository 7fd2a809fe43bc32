/*
 * Maps lookup keys to rows of the lookup model through a lazily built hash of normalized key
 * strings, and reads key and display values back by field name. index() builds the hash on the
 * first rowOfKey() call. A reset, layout change, row insertion or removal, or data change on the
 * model clears the hash through invalidate() and emits changed(), so the next lookup rebuilds it.
 */
#include "platform/grid/lookupresolver.h"

#include "platform/dataset/datasetroles.h"
#include "platform/exportfmt/exportfile.h"

namespace {

// Keys compare as numbers when they are numbers (a 2 and a 2.0 are the same key).
QString keyString(const QVariant &key)
{
    if (!key.isValid() || key.isNull())
        return QString();
    if (ExportFile::isNumeric(key))
        return QString::number(key.toDouble(), 'g', 17);
    return key.toString();
}

} // namespace

LookupResolver::LookupResolver(const GridLookup &lookup, QObject *parent)
    : QObject(parent), m_lookup(lookup)
{
    if (QAbstractItemModel *m = m_lookup.model) {
        connect(m, &QAbstractItemModel::modelReset, this, &LookupResolver::invalidate);
        connect(m, &QAbstractItemModel::layoutChanged, this, &LookupResolver::invalidate);
        connect(m, &QAbstractItemModel::rowsInserted, this, &LookupResolver::invalidate);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &LookupResolver::invalidate);
        connect(m, &QAbstractItemModel::dataChanged, this, &LookupResolver::invalidate);
    }
}

void LookupResolver::invalidate()
{
    m_indexed = false;
    m_rows.clear();
    Q_EMIT changed();
}

int LookupResolver::column(const QString &field) const
{
    QAbstractItemModel *m = m_lookup.model;
    if (!m)
        return -1;
    // Field names come from the FieldName header data and match without regard to case; the first
    // matching column wins.
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal, DatasetRole::FieldName).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void LookupResolver::index() const
{
    if (m_indexed)
        return;
    // The index is marked built before the checks, so a model without the key field is not
    // rescanned on every call until invalidate() runs.
    m_indexed = true;
    QAbstractItemModel *m = m_lookup.model;
    const int keyColumn = column(m_lookup.keyField);
    if (!m || keyColumn < 0)
        return;
    // QHash::insert replaces existing entries, so walking upward leaves the lowest row for each
    // key; rows 3 and 7 with key 5 map 5 to 3.
    for (int r = m->rowCount() - 1; r >= 0; --r) // the first of equal keys wins
        m_rows.insert(keyString(m->index(r, keyColumn).data(DatasetRole::RawValue)), r);
}

int LookupResolver::rowOfKey(const QVariant &key) const
{
    // Null keys are refused before the hash is consulted, so they never match a record.
    if (!key.isValid() || key.isNull())
        return -1;
    index();
    return m_rows.value(keyString(key), -1);
}

QString LookupResolver::textOf(const QVariant &key) const
{
    const int row = rowOfKey(key);
    const int displayColumn = column(m_lookup.displayField);
    if (row < 0 || displayColumn < 0)
        return QString();
    return m_lookup.model->index(row, displayColumn).data(Qt::DisplayRole).toString();
}

QVariant LookupResolver::keyAt(int row) const
{
    const int keyColumn = column(m_lookup.keyField);
    // Row -1, from a combo box with no current item, yields an invalid QVariant.
    if (!m_lookup.model || keyColumn < 0 || row < 0)
        return {};
    return m_lookup.model->index(row, keyColumn).data(DatasetRole::RawValue);
}
