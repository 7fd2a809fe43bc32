/*
 * Adapts a Dataset to Qt's table model. The counts of rows and columns are cached here and change
 * only in the handlers of the dataset's signals. Each value, caption and flag is read from the
 * dataset when a view asks for it. The dataset's "about to" and "done" signals drive the begin/end
 * pairs that Qt's model protocol requires. Edits typed as text are parsed by field type in the
 * model's locale, then checked, positioned and written through CachedDataset. A DatasetError
 * raised on the way comes back as editRejected rather than as an exception.
 */
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/cacheddataset.h"
#include "platform/dataset/dataseterror.h"
#include "platform/format/displayformat.h"

namespace {

// Counter, Integer and Float count as numbers; data() right-aligns their cells.
bool isNumeric(ColumnType type)
{
    return type == ColumnType::Counter || type == ColumnType::Integer || type == ColumnType::Float;
}

// The type a typed string is parsed into before it is stored. Both integer kinds become LongLong,
// and DateTime is edited as a date only. Any other type, Unknown included, stays text.
QMetaType::Type editType(ColumnType type)
{
    switch (type) {
    case ColumnType::Counter:
    case ColumnType::Integer:
        return QMetaType::LongLong;
    case ColumnType::Float:
        return QMetaType::Double;
    case ColumnType::DateTime:
        return QMetaType::QDate;
    default:
        return QMetaType::QString;
    }
}

} // namespace

// True only for a top-level index of this model that lies within the cached counts. Negative rows
// and columns are already excluded by isValid.
bool DatasetModel::isCell(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && !index.parent().isValid() && index.row() < m_rows
        && index.column() < m_columns;
}

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
{
    // Counts are kept here so that the model answers consistently between a
    // dataset's "about to" and "done" signals.
    auto resync = [this] {
        // A closed or deleted dataset shows as an empty table; m_dataset is a QPointer, so a
        // deleted dataset reads as null here.
        m_rows = m_dataset && m_dataset->isOpen() ? m_dataset->rowCount() : 0;
        m_columns = m_dataset && m_dataset->isOpen() ? m_dataset->fieldCount() : 0;
    };
    resync();

    connect(dataset, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
    // The counts are read again only once the dataset holds its new rows, just before
    // endResetModel.
    connect(dataset, &Dataset::resetDone, this, [this, resync] {
        resync();
        endResetModel();
    });
    connect(dataset, &Dataset::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    // The count grows by one only in the "done" handler, so views see the old count until
    // endInsertRows.
    connect(dataset, &Dataset::rowInserted, this, [this] {
        ++m_rows;
        endInsertRows();
    });
    connect(dataset, &Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset, &Dataset::rowRemoved, this, [this] {
        --m_rows;
        endRemoveRows();
    });
    // Rows outside the cached count, and a table with no columns, are ignored because index()
    // would give invalid indexes for them.
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows && m_columns > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, m_columns - 1));
    });
    // The column count is not read again here; only a reset changes it. Headers and every cell of
    // the present columns are refreshed.
    connect(dataset, &Dataset::fieldsChanged, this, [this] {
        if (m_columns > 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
        allDataChanged(false);
    });
    // Only lookup columns read other datasets, so only they are refreshed.
    connect(dataset, &Dataset::lookupValuesChanged, this, [this] { allDataChanged(true); });
}

DatasetModel *DatasetModel::of(Dataset *dataset)
{
    if (!dataset)
        return nullptr;
    // The shared model is kept as a dynamic property of the dataset and parented to it. It is
    // therefore made once per dataset and deleted with it, and later calls return the same model.
    static const char *const property = "domoraSharedModel";
    if (auto *model = qvariant_cast<DatasetModel *>(dataset->property(property)))
        return model;
    auto *model = new DatasetModel(dataset, dataset);
    dataset->setProperty(property, QVariant::fromValue(model));
    return model;
}

// The locale affects display text and typed-text parsing, so every cell is refreshed.
void DatasetModel::setLocale(const QLocale &locale)
{
    m_locale = locale;
    allDataChanged(false);
}

// Sends one dataChanged per column, spanning all rows; with lookupsOnly, non-lookup columns are
// skipped. Nothing is sent for an empty table, where index(m_rows - 1, c) would be invalid.
void DatasetModel::allDataChanged(bool lookupsOnly)
{
    if (m_rows == 0 || m_columns == 0)
        return;
    for (int c = 0; c < m_columns; ++c) {
        if (!lookupsOnly || m_dataset->field(c).kind == FieldKind::Lookup)
            Q_EMIT dataChanged(index(0, c), index(m_rows - 1, c));
    }
}

// A flat table: no index has children.
int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

int DatasetModel::columnOf(const QString &fieldName) const
{
    return m_dataset && m_dataset->isOpen() ? m_dataset->fieldIndex(fieldName) : -1;
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!isCell(index) || !m_dataset)
        return QVariant();
    const Field &field = m_dataset->field(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Display text goes through the field's display format in the model's locale. EditRole and
        // RawValue give the same unformatted value.
        return formatValue(m_dataset->value(index.row(), index.column()), field.displayFormat, m_locale);
    case Qt::EditRole:
    case DatasetRole::RawValue:
        return m_dataset->value(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        // Columns of expressions have no declared type: go by the value.
        bool numeric = isNumeric(field.type);
        if (field.type == ColumnType::Unknown) {
            // For example, an Unknown column holding a double right-aligns. A null cell has no
            // type and is left unaligned.
            const int type = m_dataset->value(index.row(), index.column()).metaType().id();
            numeric = type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
        }
        return numeric ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (!m_dataset || section < 0 || section >= m_columns)
        return QVariant();
    const Field &field = m_dataset->field(section);
    switch (role) {
    case Qt::DisplayRole:
        return field.caption();
    case DatasetRole::FieldName:
        return field.name;
    case DatasetRole::DisplayFormat:
        return field.displayFormat;
    case DatasetRole::FieldKind:
        return int(field.kind);
    case DatasetRole::ReadOnly:
        return !isEditable(section);
    default:
        return QVariant();
    }
}

// Only a CachedDataset that is not read-only can be edited, and only in its data fields other than
// Counter; the ReadOnly header role is the inverse of this.
bool DatasetModel::isEditable(int column) const
{
    auto *cached = qobject_cast<CachedDataset *>(m_dataset.data());
    if (!cached || cached->isReadOnly())
        return false;
    const Field &field = cached->field(column);
    return field.kind == FieldKind::Data && field.type != ColumnType::Counter;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (isEditable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !isCell(index)
        || !isEditable(index.column()))
        return false;
    auto *cached = qobject_cast<CachedDataset *>(m_dataset.data());
    const Field &field = cached->field(index.column());

    QVariant typed = value;
    // Only strings are parsed, and not for Text or Memo fields; a value that already has a type
    // goes on as it is. For example, "abc" for an Integer field fails to parse, and the message
    // names the field's caption.
    if (value.metaType().id() == QMetaType::QString && field.type != ColumnType::Text && field.type != ColumnType::Memo) {
        bool ok = false;
        typed = parseValue(value.toString(), editType(field.type), m_locale, &ok);
        if (!ok) {
            Q_EMIT editRejected(QStringLiteral("Η τιμή «%1» δεν είναι έγκυρη για το πεδίο «%2».")
                                    .arg(value.toString(), field.caption()));
            return false;
        }
    }
    try {
        // Refusing a value before moveTo leaves the current row where it was. A DatasetError from
        // any of the three steps turns into editRejected, and setData returns false.
        cached->fitValue(index.column(), typed);   // refuse before leaving the current row
        cached->moveTo(index.row());
        cached->setValue(index.column(), typed);
    } catch (const DatasetError &error) {
        Q_EMIT editRejected(error.message());
        return false;
    }
    return true;
}
