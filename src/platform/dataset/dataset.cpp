/*
 * Runs a statement through an engine, binds the result's columns to declared or derived fields,
 * and keeps the rows in memory with a current row, bof/eof flags and a state. open, requery and
 * reread read through replaceRows, which runs the query and binds before resetting anything.
 * close, requery and reread first pass releaseRows, a hook a derived dataset uses to guard pending
 * changes. Every change to the rows goes through touch, whose version bump drops the per-field
 * index that locate builds. Lookup fields read another dataset through locate, and that dataset's
 * contentChanged is forwarded as lookupValuesChanged.
 */
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataseterror.h"

#include <algorithm>

namespace {
// Case folding lets a field be found whatever the case of its name.
QString folded(const QString &name) { return name.toCaseFolded(); }
}

// --- Record -----------------------------------------------------------------

int Record::indexOf(const QString &field) const
{
    // fieldIndex tries the exact name first, then the case-folded one, and gives -1 when neither
    // matches.
    const int i = m_dataset.fieldIndex(field);
    if (i < 0)
        throw DatasetError(QStringLiteral("Το σύνολο «%1» δεν έχει πεδίο «%2».").arg(m_dataset.name(), field));
    return i;
}

QVariant Record::value(const QString &field) const { return m_values.at(indexOf(field)); }

void Record::setValue(const QString &field, const QVariant &value) { m_values[indexOf(field)] = value; }

// --- Dataset ----------------------------------------------------------------

Dataset::Dataset(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

Dataset::~Dataset() = default;

void Dataset::setFields(const QList<Field> &fields)
{
    m_declared = fields;
}

void Dataset::addField(const Field &field)
{
    m_declared.append(field);
}

int Dataset::fieldIndex(const QString &name) const
{
    // Fibonacci hashing of the address: its top six bits pick one of 64 slots.
    NameSlot &slot = m_nameSlots[(quintptr(name.constData()) * 0x9E3779B97F4A7C15ull) >> 58];
    // A slot is keyed only by the string's data address, so a hit is trusted only when its index
    // is still in range and that field's name equals the name asked for; a stale slot or another
    // string at a reused address falls through to the hashes.
    if (slot.text == name.constData() && slot.field >= 0 && slot.field < fieldCount()
        && m_fields.at(slot.field).name == name)
        return slot.field;
    const auto exact = m_fieldByName.constFind(name);
    if (exact != m_fieldByName.constEnd()) {
        // Only exact matches are cached; a name found by folding is looked up again on every call.
        slot = {name.constData(), *exact};
        return *exact;
    }
    return m_fieldByFoldedName.value(folded(name), -1);
}

void Dataset::setDisplayFormat(int field, const QString &pattern)
{
    if (field < 0 || field >= fieldCount())
        return;
    m_fields[field].displayFormat = pattern;
    Q_EMIT fieldsChanged();
}

void Dataset::setLabel(int field, const QString &label)
{
    if (field < 0 || field >= fieldCount())
        return;
    m_fields[field].label = label;
    Q_EMIT fieldsChanged();
}

ResultSet Dataset::runStatement() const
{
    if (!m_engine)
        throw DatasetError(QStringLiteral("Το σύνολο «%1» δεν έχει σύνδεση με τη βάση δεδομένων.").arg(name()));
    return m_engine->query(m_statement, m_parameters);
}

Dataset::Binding Dataset::bindFields(const ResultSet &result) const
{
    // Declared fields win; when none are declared, each result column becomes a data field, in
    // column order.
    QList<Field> fields = m_declared;
    if (fields.isEmpty()) {
        for (const ResultColumn &column : result.columns)
            fields.append(Field::data(column.name));
    }

    // Non-data fields keep column -1 and get no value from the result.
    QVector<int> columnOfField(fields.size(), -1);
    for (int i = 0; i < fields.size(); ++i) {
        Field &f = fields[i];
        if (f.kind != FieldKind::Data)
            continue;
        const int column = result.columnIndex(f.name);
        if (column < 0) {
            throw DatasetError(QStringLiteral("Το ερώτημα του συνόλου «%1» δεν επιστρέφει το πεδίο «%2».")
                                   .arg(name(), f.name));
        }
        columnOfField[i] = column;
        // A field with an unknown type takes the column's type, and also its size when no size was
        // declared.
        if (f.type == ColumnType::Unknown) {
            f.type = result.columns.at(column).type;
            if (f.size == 0)
                f.size = result.columns.at(column).size;
        }
    }

    return {fields, columnOfField};
}

void Dataset::applyBinding(Binding &&binding)
{
    m_fields = std::move(binding.fields);
    m_columnOfField = std::move(binding.columnOfField);
    m_fieldByName.clear();
    m_fieldByFoldedName.clear();
    // Indexes may have changed, so every cached slot is emptied.
    m_nameSlots.fill({});
    // For fields "a" then "A", the exact map holds a→0 and A→1, while the folded map ends with
    // "a"→0, because index 0 is inserted last.
    for (int i = int(m_fields.size()) - 1; i >= 0; --i) {   // the first of equal names wins
        m_fieldByName.insert(m_fields.at(i).name, i);
        m_fieldByFoldedName.insert(folded(m_fields.at(i).name), i);
    }
}

Dataset::Row Dataset::makeRow()
{
    Row row;
    // Each row takes the next value of a counter that rereads do not reset, so a bookmark taken
    // before a reread finds no new row.
    row.id = m_nextRowId++;
    row.values = QVector<QVariant>(m_fields.size());
    return row;
}

void Dataset::calculate(Row &row) const
{
    if (!m_calcFields)
        return;
    Record record(*this, row.values);
    m_calcFields(record);
}

void Dataset::loadRows(ResultSet &result)
{
    m_rows.clear();
    m_rows.reserve(result.rows.size());
    const int n = int(m_fields.size());
    for (QVector<QVariant> &source : result.rows) {
        Row row = makeRow();
        for (int i = 0; i < n; ++i) {
            const int column = m_columnOfField.at(i);
            if (column >= 0)
                row.values[i] = std::move(source[column]);
        }
        source = QVector<QVariant>();   // give the memory back as we go
        calculate(row);
        m_rows.push_back(std::move(row));
    }
}

void Dataset::replaceRows()
{
    // The query and the binding both run before aboutToReset, so a failed query or a missing field
    // throws while the old fields and rows are untouched. rowsReplaced then lets a derived dataset
    // drop what it kept about the old rows.
    ResultSet result = runStatement();   // a failure leaves the dataset as it was
    Binding binding = bindFields(result);
    Q_EMIT aboutToReset();
    applyBinding(std::move(binding));
    rowsReplaced();
    try {
        loadRows(result);
    } catch (...) {
        // Whether the dataset was already open tells a failed reread apart from a failed open.
        m_rows.clear();
        if (isOpen()) {   // a re-read: the dataset stays open, without rows
            m_current = -1;
            touch();
        } else {          // an open: the dataset stays closed
            m_fields.clear();
        }
        Q_EMIT resetDone();
        throw;
    }
}

void Dataset::open()
{
    if (isOpen())
        return;
    replaceRows();
    // The first row becomes current with bof set; eof is set only when there are no rows.
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    m_state = State::Browse;
    connectLookupSources();
    touch();
    Q_EMIT resetDone();
    if (m_afterOpen)
        m_afterOpen(*this);
    Q_EMIT stateChanged();
    Q_EMIT currentRowChanged(m_current);
}

bool Dataset::close(PendingChanges pending)
{
    if (!isOpen())
        return true;
    // A false answer from the guard leaves the dataset open with everything as it was.
    if (!releaseRows(PendingChangesPrompter::Reason::Close, pending))
        return false;
    Q_EMIT aboutToReset();
    for (const auto &c : std::as_const(m_lookupConnections))
        disconnect(c);
    m_lookupConnections.clear();
    m_rows.clear();
    m_rows.shrink_to_fit();
    rowsReplaced();
    m_current = -1;
    m_bof = m_eof = false;
    m_state = State::Inactive;
    touch();
    Q_EMIT resetDone();
    Q_EMIT stateChanged();
    Q_EMIT currentRowChanged(m_current);
    return true;
}

int Dataset::keyField() const
{
    // The key is the first data field of type Counter; -1 when there is none.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).kind == FieldKind::Data && m_fields.at(i).type == ColumnType::Counter)
            return i;
    }
    return -1;
}

bool Dataset::requery(const QString &statement, PendingChanges pending)
{
    if (isOpen() && !releaseRows(PendingChangesPrompter::Reason::Requery, pending))
        return false;
    // Whatever is pending now was saved, or may go: the guard has been passed.
    close(PendingChanges::Discard);
    m_statement = statement;
    open();
    return true;
}

bool Dataset::reread(PendingChanges pending)
{
    if (!isOpen()) {
        open();
        return true;
    }
    if (!releaseRows(PendingChangesPrompter::Reason::Refresh, pending))
        return false;
    beforeLeavingRow();
    // Keep the current row: by its key when the rows have one, else by position.
    const int key = keyField();
    // The key is read before replaceRows drops the old rows.
    const QVariant currentKey = (key >= 0 && m_current >= 0) ? m_rows[m_current].values.at(key) : QVariant();
    const int oldRow = m_current;

    replaceRows();
    int row = currentKey.isValid() ? locate(m_fields.at(key).name, currentKey) : -1;
    // When the key is not found again, the position is clamped. Row 7 with 5 rows left gives
    // min(7, 4) = 4. With no current row (-1), max(-1, 0) makes the first row current.
    if (row < 0)
        row = std::min(oldRow, rowCount() - 1);
    m_current = m_rows.empty() ? -1 : std::max(row, 0);
    // bof and eof are both true only when the reread found no rows, and both false otherwise.
    m_bof = m_eof = m_rows.empty();
    setState(State::Browse);
    touch();
    Q_EMIT resetDone();
    Q_EMIT currentRowChanged(m_current);
    return true;
}

int Dataset::execute()
{
    if (!m_engine)
        throw DatasetError(QStringLiteral("Το σύνολο «%1» δεν έχει σύνδεση με τη βάση δεδομένων.").arg(name()));
    // Runs the statement without reading rows and returns the engine's result as it is.
    return m_engine->execute(m_statement, m_parameters);
}

QVariant Dataset::value(int row, int field) const
{
    const Field &f = m_fields.at(field);
    // Lookup fields store nothing in the row and are resolved from their source on every read.
    if (f.kind == FieldKind::Lookup)
        return lookupValue(row, f);
    return m_rows.at(row).values.at(field);
}

QVariant Dataset::value(int row, const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DatasetError(QStringLiteral("Το σύνολο «%1» δεν έχει πεδίο «%2».").arg(name(), field));
    return value(row, i);
}

QVariant Dataset::value(const QString &field) const
{
    if (m_current < 0)
        return QVariant();
    return value(m_current, field);
}

QVariant Dataset::lookupValue(int row, const Field &field) const
{
    // Views read lookups while painting: a source that is closed, or lacks a
    // field, shows nothing rather than failing.
    const Dataset *source = field.lookup.source;
    if (!source || !source->isOpen())
        return QVariant();
    const int key = fieldIndex(field.lookup.keyField);
    const int result = source->fieldIndex(field.lookup.resultField);
    // The key must be a stored field of this dataset; a lookup key would need another lookup.
    if (key < 0 || result < 0 || m_fields.at(key).kind == FieldKind::Lookup)
        return QVariant();
    const QVariant keyValue = m_rows.at(row).values.at(key);
    if (!keyValue.isValid())
        return QVariant();
    const int found = source->locate(field.lookup.matchField, keyValue);
    return found < 0 ? QVariant() : source->value(found, result);
}

QString Dataset::locateKey(const QVariant &value)
{
    if (!value.isValid())
        return QString();
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    const int type = value.metaType().id();
    // Numbers that are not strings compare by value: the integer 5 and the double 5.0 both give
    // "#5". The string "5" gives "$5", so it does not match the number.
    if (isNumber && type != QMetaType::QString)
        return u'#' + QString::number(number, 'g', 17);
    return u'$' + value.toString();
}

int Dataset::locate(const QString &field, const QVariant &value) const
{
    const int f = fieldIndex(field);
    if (f < 0 || !value.isValid())
        return -1;
    // Lookups ask for the same few fields of a dataset over and over: keep an
    // index per field until the rows change.
    if (m_locateVersion != m_version) {
        m_locateIndex.clear();
        m_locateVersion = m_version;
    }
    auto it = m_locateIndex.find(f);
    if (it == m_locateIndex.end()) {
        QHash<QString, int> index;
        index.reserve(rowCount());
        // Filling from the last row backwards leaves the first row with a given value in the
        // index.
        for (int r = rowCount() - 1; r >= 0; --r)
            index.insert(locateKey(this->value(r, f)), r);   // the first row wins
        it = m_locateIndex.insert(f, index);
    }
    return it->value(locateKey(value), -1);
}

bool Dataset::moveTo(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // Staying on the same row does not count as leaving it, yet bof and eof are still cleared.
    if (row != m_current)
        beforeLeavingRow();
    m_bof = m_eof = false;
    moveCurrent(row);
    return true;
}

void Dataset::moveCurrent(int row)
{
    // currentRowChanged is emitted only when the row actually changes.
    if (row == m_current)
        return;
    m_current = row;
    Q_EMIT currentRowChanged(m_current);
}

void Dataset::first()
{
    beforeLeavingRow();
    moveCurrent(m_rows.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_rows.empty();
}

void Dataset::last()
{
    beforeLeavingRow();
    // With no rows this sets the current row to -1, and bof and eof both become true.
    moveCurrent(rowCount() - 1);
    m_eof = true;
    m_bof = m_rows.empty();
}

void Dataset::next()
{
    beforeLeavingRow();
    m_bof = false;
    // On the last row, next moves nothing and only sets eof.
    if (m_current + 1 < rowCount()) {
        m_eof = false;
        moveCurrent(m_current + 1);
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    beforeLeavingRow();
    m_eof = false;
    // On the first row, prior moves nothing and only sets bof.
    if (m_current > 0) {
        m_bof = false;
        moveCurrent(m_current - 1);
    } else {
        m_bof = true;
    }
}

quint64 Dataset::bookmark() const
{
    // 0 stands for no current row.
    return m_current < 0 ? 0 : m_rows.at(m_current).id;
}

int Dataset::rowOfBookmark(quint64 bookmark) const
{
    // A linear search over row ids; -1 when the row has gone, as after a reread.
    for (int r = 0; r < rowCount(); ++r) {
        if (m_rows.at(r).id == bookmark)
            return r;
    }
    return -1;
}

bool Dataset::gotoBookmark(quint64 bookmark)
{
    const int row = rowOfBookmark(bookmark);
    return row >= 0 && moveTo(row);
}

void Dataset::recalculateAll()
{
    if (!isOpen())
        return;
    Q_EMIT aboutToReset();
    // touch afterwards discards the locate index, since lookups may read calculated values.
    for (Row &row : m_rows)
        calculate(row);
    touch();
    Q_EMIT resetDone();
}

void Dataset::setState(State state)
{
    // stateChanged is emitted only on a real change.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

void Dataset::touch()
{
    // The version lets locate discard its index lazily, on its next call.
    ++m_version;
    Q_EMIT contentChanged();
}

void Dataset::connectLookupSources()
{
    // Old connections are dropped first so a reopen does not connect a source twice.
    for (const auto &c : std::as_const(m_lookupConnections))
        disconnect(c);
    m_lookupConnections.clear();
    QList<const Dataset *> sources;
    for (const Field &f : std::as_const(m_fields)) {
        // A source used by several lookup fields is connected only once.
        if (f.kind == FieldKind::Lookup && f.lookup.source && !sources.contains(f.lookup.source))
            sources.append(f.lookup.source);
    }
    for (const Dataset *source : sources)
        m_lookupConnections.append(connect(source, &Dataset::contentChanged, this, &Dataset::lookupValuesChanged));
}
