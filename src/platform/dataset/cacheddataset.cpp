/*
 * Keeps a table's rows in memory, edits them there, and later writes the edits back. Each row has
 * a status: Unchanged, Modified (with the values as first read kept in original) or Inserted. A
 * removed row moves to m_deleted, and m_deletedAt keeps its place among the rows that were read.
 * Every change takes a number from m_nextChangeOrder, so pendingChanges lists them in the order
 * they were made. saveChanges posts any open edit, and applyChanges then sends each change in one
 * transaction as an INSERT, UPDATE or DELETE whose text is cached by shape. After that,
 * acceptSaved clears the saved statuses and resolveFailures gives each failed change to the error
 * handler.
 */
#include "platform/dataset/cacheddataset.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/savetable.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>

// One pending change as it is sent: a copy of its row taken when saving starts.
struct CachedDataset::Change {
    UpdateError::Change kind;
    quint64 rowId;
    // The row's changeOrder; pendingChanges sorts by it.
    quint64 order;
    // Empty for a delete, just as original is empty for an insert; otherwise both are indexed by
    // field.
    QVector<QVariant> values;
    QVector<QVariant> original;
};

// What a statement writes and compares: its kind, then one byte per field
// for the written fields, then one per field for those that find the row. The
// text follows from the shape alone.
namespace Shape {
namespace {
constexpr char Unused = '-';
constexpr char Written = 'w';
constexpr char Compared = '=';
// A field whose original was NULL is matched with IS NULL and takes no parameter.
constexpr char ComparedNull = '0';
} // namespace
} // namespace Shape

struct CachedDataset::Statement {
    // Also the key under which applyChanges caches the statement text, so changes with equal
    // shapes share one text.
    QByteArray shape;
    QVariantList values;   // one per parameter, in the order of the shape
};

struct CachedDataset::StatementText {
    QString sql;
    QStringList parameters;   // names of its parameters, in order
};

struct CachedDataset::Outcome {
    // Index of the change in the vector passed to applyChanges.
    int change = 0;
    bool ok = false;
    bool touchedOtherRows = false;   // the statement found more rows than its own
    // Set only for a successful insert; acceptSaved writes it into a key field left empty.
    qint64 insertedKey = 0;
    QString message;
};

namespace {

// Two invalid values count as equal, and an invalid value never equals a valid one; valid values
// compare with QVariant's ==.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a == b;
}

QString bracketed(const QString &name) { return u'[' + name + u']'; }

// One condition of the row check. It must see every change made elsewhere:
// texts compare exactly (a change of letter case is a change, although the
// column's own collation ignores case); dates compare by value, so that a
// date stored as '2010-03-05 00:00:00' or with a 'T' still finds its row.
QString rowCheck(const Field &field, const QString &column, const QString &parameter)
{
    // SQLite's datetime() yields NULL for text it cannot read as a date, so coalesce falls back to
    // the raw value and such text still matches itself.
    if (field.type == ColumnType::DateTime)
        return QStringLiteral("coalesce(datetime(%1), %1) = coalesce(datetime(%2), %2)").arg(column, parameter);
    return column + QStringLiteral(" = ") + parameter + QStringLiteral(" COLLATE BINARY");
}

QString badValue(const QVariant &value, const Field &field)
{
    return QStringLiteral("Η τιμή «%1» δεν είναι έγκυρη για το πεδίο «%2».").arg(value.toString(), field.caption());
}

} // namespace

// An empty result means the statement names no single table, and saveChanges refuses to save in
// that case.
QString CachedDataset::saveTable() const
{
    return saveTableOf(statement());
}

// Called first by every editing entry point, so a closed or read-only set throws before any row or
// state changes.
void CachedDataset::requireEditable() const
{
    if (!isOpen())
        throw DatasetError(QStringLiteral("Το σύνολο «%1» δεν είναι ανοιχτό.").arg(name()));
    if (m_readOnly)
        throw DatasetError(QStringLiteral("Το σύνολο «%1» είναι μόνο για ανάγνωση.").arg(name()));
}

// --- Editing ------------------------------------------------------------------

void CachedDataset::edit()
{
    // Already editing returns early, so the backup taken at the first edit() is kept until post or
    // cancel.
    requireEditable();
    if (isEditing())
        return;
    if (m_current < 0)
        throw DatasetError(QStringLiteral("Το σύνολο «%1» δεν έχει τρέχουσα εγγραφή.").arg(name()));
    m_editBackup = m_rows[m_current].values;
    setState(State::Edit);
}

// Inserts before the current row, or at 0 when there is none (-1 clamps to 0). Any open edit is
// posted first, so it is not lost.
void CachedDataset::insert()
{
    requireEditable();
    postIfEditing();
    startInsert(std::max(m_current, 0));
}

void CachedDataset::append()
{
    requireEditable();
    postIfEditing();
    startInsert(rowCount());
}

void CachedDataset::startInsert(int index)
{
    // The order is taken when the row is created. An insert is therefore sent before any change
    // made after it, even though it is posted later.
    Row row = makeRow();
    row.status = RowStatus::Inserted;
    row.changeOrder = m_nextChangeOrder++;
    // Computed fields are filled before any view sees the row.
    calculate(row);
    Q_EMIT rowAboutToBeInserted(index);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    touch();
    Q_EMIT rowInserted(index);
    m_bof = m_eof = false;
    m_current = -1;   // the new row is always a new current row
    moveCurrent(index);
    setState(State::Insert);
    // Runs once the set is in Insert state with the new row current, so the hook can fill defaults
    // through setValue.
    if (m_newRecord)
        m_newRecord(*this);
}

// Returns NULL (an invalid QVariant) for a missing value and otherwise a value of the field's
// type, or throws DatasetError. For an Integer field, " 12 " gives 12, while "12.5" or 3000000000
// throws.
QVariant CachedDataset::coerce(const Field &field, const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.metaType().id() == QMetaType::QString;
    // Blank text clears a non-text field: "   " in a Float field becomes NULL, but in a Text field
    // it stays as typed.
    if (isText && value.toString().trimmed().isEmpty() && field.type != ColumnType::Text && field.type != ColumnType::Memo)
        return QVariant();

    bool ok = true;
    switch (field.type) {
    case ColumnType::Counter:
    case ColumnType::Integer: {
        const double number = isText ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
        if (!ok || !std::isfinite(number) || number != std::floor(number) || number < INT_MIN || number > INT_MAX)
            throw DatasetError(badValue(value, field));
        return QVariant(qint64(number));
    }
    case ColumnType::Float: {
        const double number = isText ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            throw DatasetError(badValue(value, field));
        return QVariant(number);
    }
    case ColumnType::DateTime: {
        const int type = value.metaType().id();
        // Dates pass unchanged. Text is tried first as an ISO date ("2010-03-05") and then as an
        // ISO date-time ("2010-03-05T10:00:00"); anything else, including numbers, throws.
        if (type == QMetaType::QDate || type == QMetaType::QDateTime)
            return value;
        if (isText) {
            const QString text = value.toString().trimmed();
            const QDate date = QDate::fromString(text, Qt::ISODate);
            if (date.isValid())
                return QVariant(date);
            const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
            if (dateTime.isValid())
                return QVariant(dateTime);
        }
        throw DatasetError(badValue(value, field));
    }
    case ColumnType::Text: {
        const QString text = value.toString();
        // A size of 0 or less means no limit. With size 10, an 11-character text throws.
        if (field.size > 0 && text.size() > field.size) {
            throw DatasetError(QStringLiteral("Το κείμενο του πεδίου «%1» ξεπερνά τους %2 χαρακτήρες.")
                                   .arg(field.caption())
                                   .arg(field.size));
        }
        return QVariant(text);
    }
    case ColumnType::Memo:
        return QVariant(value.toString());
    case ColumnType::Blob:
        return QVariant(value.toByteArray());
    // Fields of unknown type keep the value as given.
    case ColumnType::Unknown:
        break;
    }
    return value;
}

// Coerces a value for a field without writing it: the same result, or the same exception, that
// setValue would meet.
QVariant CachedDataset::fitValue(int field, const QVariant &value) const
{
    return coerce(m_fields.at(field), value);
}

void CachedDataset::setValue(int field, const QVariant &value)
{
    requireEditable();
    const Field &f = m_fields.at(field);
    if (f.kind != FieldKind::Data)
        throw DatasetError(QStringLiteral("Το πεδίο «%1» υπολογίζεται και δεν αλλάζει.").arg(f.caption()));
    // Coercion happens before edit(), so a value that does not fit throws without starting an
    // edit.
    const QVariant coerced = coerce(f, value);
    if (!isEditing())
        edit();
    Row &row = m_rows[m_current];
    // The database assigns a counter once; a saved row keeps it, since an
    // UPDATE never writes it.
    if (f.type == ColumnType::Counter && row.status != RowStatus::Inserted && !sameValue(coerced, row.values.at(field)))
        throw DatasetError(QStringLiteral("Το «%1» είναι το κλειδί της εγγραφής και δεν αλλάζει σε αποθηκευμένη εγγραφή.")
                               .arg(f.caption()));
    row.values[field] = coerced;
    calculate(row);
    touch();
    Q_EMIT rowChanged(m_current);
}

void CachedDataset::setValue(const QString &field, const QVariant &value)
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DatasetError(QStringLiteral("Το σύνολο «%1» δεν έχει πεδίο «%2».").arg(name(), field));
    setValue(i, value);
}

// Only the first change to an unchanged row records its original and order. Further edits keep
// both, and inserted rows stay Inserted. A row edited twice thus sends one UPDATE, compared
// against the values read.
void CachedDataset::markChanged(Row &row)
{
    if (row.status != RowStatus::Unchanged)
        return;
    row.original = m_editBackup;
    row.status = RowStatus::Modified;
    row.changeOrder = m_nextChangeOrder++;
}

void CachedDataset::post()
{
    if (!isEditing())
        return;
    // The hook runs before the comparison below, so whatever it sets counts as part of the edit.
    if (m_beforePost)
        m_beforePost(*this);
    Row &row = m_rows[m_current];
    if (state() == State::Edit) {
        // Only data fields are compared. If name goes from "A" to "B" and back to "A" before
        // posting, the row stays Unchanged.
        bool changed = false;
        for (int i = 0; i < m_fields.size() && !changed; ++i)
            changed = m_fields.at(i).kind == FieldKind::Data && !sameValue(row.values.at(i), m_editBackup.at(i));
        if (changed)
            markChanged(row);
    }
    m_editBackup.clear();
    calculate(row);
    setState(State::Browse);
    touch();
    Q_EMIT rowChanged(m_current);
}

// In Browse state it does nothing. Edit restores the backup, and Insert removes the new row
// altogether.
void CachedDataset::cancel()
{
    if (state() == State::Edit) {
        Row &row = m_rows[m_current];
        row.values = m_editBackup;
        m_editBackup.clear();
        calculate(row);
        setState(State::Browse);
        touch();
        Q_EMIT rowChanged(m_current);
    } else if (state() == State::Insert) {
        // The state leaves Insert before takeRow moves the cursor, so the removed row is no longer
        // being edited when that happens.
        setState(State::Browse);
        takeRow(m_current);
    }
}

// An open insert is cancelled. Otherwise an open edit is undone first, and the row goes to
// m_deleted holding the values as read, which the DELETE will compare.
void CachedDataset::remove()
{
    requireEditable();
    if (state() == State::Insert) {
        cancel();
        return;
    }
    if (state() == State::Edit)
        cancel();
    if (m_current < 0)
        return;
    const int index = m_current;
    // Its place among the rows read from the database: inserted rows go away
    // when changes are cancelled, so they must not count.
    const int place = int(std::count_if(m_rows.begin(), m_rows.begin() + index,
                                        [](const Row &r) { return r.status != RowStatus::Inserted; }));
    Row row = takeRow(index);
    // A posted but unsaved insert never reached the database, so it simply disappears.
    if (row.status == RowStatus::Inserted)
        return;
    if (row.status == RowStatus::Unchanged)
        row.original = row.values;
    row.values = row.original;
    row.changeOrder = m_nextChangeOrder++;
    m_deleted.push_back(std::move(row));
    // m_deletedAt stays parallel to m_deleted, entry for entry.
    m_deletedAt.append(place);
}

bool CachedDataset::isCurrentRecordInserted() const
{
    // True while inserting, and also for a posted row not yet saved.
    return state() == State::Insert
        || (m_current >= 0 && m_current < rowCount() && m_rows[m_current].status == RowStatus::Inserted);
}

// Undoes the pending change of the current row only; rows already in m_deleted are not touched.
void CachedDataset::revertCurrentRecord()
{
    if (!isOpen() || m_current < 0)
        return;
    if (state() == State::Insert) {
        cancel();   // the record was never posted: it leaves with the edit
        return;
    }
    if (state() == State::Edit)
        cancel();
    Row &row = m_rows[m_current];
    if (row.status == RowStatus::Inserted) {
        takeRow(m_current);
    } else if (row.status == RowStatus::Modified) {
        row.values = row.original;
        row.original.clear();
        row.status = RowStatus::Unchanged;
        calculate(row);
        touch();
        Q_EMIT rowChanged(m_current);
    }
}

// The cursor keeps pointing at the same record where it can. With 5 rows and current 4, removing 4
// leaves current 3; removing 4 while current is 2 leaves 2. When the current row itself goes, the
// next row takes its index, and an emptied set gets -1.
CachedDataset::Row CachedDataset::takeRow(int index)
{
    Q_EMIT rowAboutToBeRemoved(index);
    Row row = std::move(m_rows[index]);
    m_rows.erase(m_rows.begin() + index);
    touch();
    Q_EMIT rowRemoved(index);
    int current = m_current;
    if (current > index || current >= rowCount())
        current = current - 1;
    m_current = -2;   // force the signal: the row under the cursor changed
    moveCurrent(current);
    return row;
}

void CachedDataset::beforeLeavingRow()
{
    // Posts an open edit, so moving off a row keeps what was typed in it.
    postIfEditing();
}

// Deletions and the edit backup refer to rows that are no longer there, so they are dropped.
void CachedDataset::rowsReplaced()
{
    m_deleted.clear();
    m_deletedAt.clear();
    m_editBackup.clear();
}

bool CachedDataset::releaseRows(PendingChangesPrompter::Reason reason, PendingChanges pending)
{
    if (pending == PendingChanges::Discard)
        return true;
    return askAboutPendingChanges(reason);
}

// Returns true when the rows may be let go: the set is closed, nothing is pending, a save left
// nothing pending, or the user chose Discard. Discard cancels nothing here. With no prompter the
// answer is Stop, which returns false.
bool CachedDataset::askAboutPendingChanges(PendingChangesPrompter::Reason reason)
{
    if (!isOpen())
        return true;
    postIfEditing();
    const int count = pendingChangeCount();
    if (count == 0)
        return true;
    PendingChangesPrompter *prompter = PendingChangesPrompter::current();
    const auto answer = prompter ? prompter->ask({name(), count, reason}) : PendingChangesPrompter::Answer::Stop;
    switch (answer) {
    case PendingChangesPrompter::Answer::Save:
        saveChanges(SaveMode::Plain);
        // A failed or rolled-back change stays pending, and the result is then false.
        return !hasPendingChanges();
    case PendingChangesPrompter::Answer::Discard:
        return true;
    case PendingChangesPrompter::Answer::Stop:
        break;
    }
    return false;
}

void CachedDataset::postIfEditing()
{
    if (isEditing())
        post();
}

// --- Pending changes ------------------------------------------------------------

bool CachedDataset::hasPendingChanges() const
{
    if (!m_deleted.empty())
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(), [](const Row &r) { return r.status != RowStatus::Unchanged; });
}

// Posts first, so an open edit is counted. Two modified rows, one inserted row and three deletions
// give 6.
int CachedDataset::pendingChangeCount()
{
    if (!isOpen())
        return 0;
    postIfEditing();
    const auto changed = std::count_if(m_rows.begin(), m_rows.end(),
                                       [](const Row &r) { return r.status != RowStatus::Unchanged; });
    return int(changed + m_deleted.size());
}

// Rebuilds the row list. Inserted rows are dropped, modified rows get their original values back,
// and deleted rows return to their places.
void CachedDataset::cancelChanges()
{
    if (!isOpen())
        return;
    if (isEditing())
        cancel();
    if (!hasPendingChanges())
        return;

    Q_EMIT aboutToReset();
    std::vector<Row> kept;
    kept.reserve(m_rows.size());
    for (Row &row : m_rows) {
        if (row.status == RowStatus::Inserted)
            continue;
        if (row.status == RowStatus::Modified) {
            row.values = row.original;
            row.original.clear();
            row.status = RowStatus::Unchanged;
            calculate(row);
        }
        kept.push_back(std::move(row));
    }
    // Deletions are undone in reverse order, because each recorded place counts rows left after
    // the earlier deletions. Read rows A B C, delete B (place 1), then A (place 0): kept is [C]; A
    // goes to 0 giving [A, C], then B to 1 giving [A, B, C].
    for (int i = int(m_deleted.size()) - 1; i >= 0; --i) {
        Row &row = m_deleted[i];
        row.original.clear();
        row.status = RowStatus::Unchanged;
        calculate(row);
        const int at = std::clamp(m_deletedAt.at(i), 0, int(kept.size()));
        kept.insert(kept.begin() + at, std::move(row));
    }
    m_deleted.clear();
    m_deletedAt.clear();
    m_rows = std::move(kept);
    // The current index is clamped to the rebuilt list, and views get a full reset because rows
    // may have come back anywhere.
    m_current = m_rows.empty() ? -1 : std::clamp(m_current, 0, rowCount() - 1);
    touch();
    Q_EMIT resetDone();
    Q_EMIT currentRowChanged(m_current);
}

// One change per pending row, sorted by the order in which the changes were made. Deleting R and
// then inserting N sends the DELETE first, and a modified row sorts by its first edit.
std::vector<CachedDataset::Change> CachedDataset::pendingChanges() const
{
    std::vector<Change> changes;
    for (const Row &row : m_rows) {
        if (row.status == RowStatus::Inserted)
            changes.push_back({UpdateError::Change::Insert, row.id, row.changeOrder, row.values, {}});
        else if (row.status == RowStatus::Modified)
            changes.push_back({UpdateError::Change::Modify, row.id, row.changeOrder, row.values, row.original});
    }
    for (const Row &row : m_deleted)
        changes.push_back({UpdateError::Change::Delete, row.id, row.changeOrder, {}, row.original});
    std::sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) { return a.order < b.order; });
    return changes;
}

bool CachedDataset::usedToFindRow(const Field &field) const
{
    // Only data fields can match the row. Memo and blob fields are never compared.
    return field.kind == FieldKind::Data && field.usedToFindRow && field.type != ColumnType::Memo
        && field.type != ColumnType::Blob;
}

// Builds the shape and the parameter values, written values first and compared originals after.
// Take fields id (Counter), name (Text) and notes (Memo), with a modify that changes name from "A"
// to "B": n is 3, the shape is the kind followed by "-w-" and "==-", and the values are ["B", id's
// original, "A"].
CachedDataset::Statement CachedDataset::statementOf(const Change &change) const
{
    const int n = fieldCount();
    Statement statement;
    statement.shape = QByteArray(1 + 2 * n, Shape::Unused);
    statement.shape[0] = char(change.kind);
    statement.values.reserve(2 * n);
    if (change.kind != UpdateError::Change::Delete) {
        for (int i = 0; i < n; ++i) {
            const Field &f = m_fields.at(i);
            const QVariant &value = change.values.at(i);
            // An insert writes every data field with a valid value, so NULL fields get the table's
            // defaults. An update writes only fields that differ from the original and never
            // writes a counter.
            const bool written = change.kind == UpdateError::Change::Insert
                ? f.kind == FieldKind::Data && value.isValid()
                : f.kind == FieldKind::Data && f.type != ColumnType::Counter && !sameValue(value, change.original.at(i));
            if (written) {
                statement.shape[1 + i] = Shape::Written;
                statement.values.append(value);
            }
        }
    }
    if (change.kind != UpdateError::Change::Insert) {
        for (int i = 0; i < n; ++i) {
            if (!usedToFindRow(m_fields.at(i)))
                continue;
            const QVariant &original = change.original.at(i);
            // An original that was NULL adds no value, which keeps values in step with the
            // parameters textOf creates.
            statement.shape[1 + n + i] = original.isValid() ? Shape::Compared : Shape::ComparedNull;
            if (original.isValid())
                statement.values.append(original);
        }
    }
    return statement;
}

// Parameters are named p0, p1 and so on in the order created: written columns first, then compared
// ones, which is the order of Statement::values. The example shape becomes UPDATE [t] SET [name] =
// :p0 WHERE [id] = :p1 COLLATE BINARY AND [name] = :p2 COLLATE BINARY.
CachedDataset::StatementText CachedDataset::textOf(const QByteArray &shape, const QString &table) const
{
    const int n = fieldCount();
    StatementText text;
    auto parameter = [&text]() -> QString {
        text.parameters.append(u'p' + QString::number(text.parameters.size()));
        return u':' + text.parameters.constLast();
    };
    QStringList columns, values, conditions;
    for (int i = 0; i < n; ++i) {
        if (shape.at(1 + i) == Shape::Written) {
            columns.append(bracketed(m_fields.at(i).name));
            values.append(parameter());
        }
    }
    for (int i = 0; i < n; ++i) {
        const QString column = bracketed(m_fields.at(i).name);
        if (shape.at(1 + n + i) == Shape::Compared)
            conditions.append(rowCheck(m_fields.at(i), column, parameter()));
        else if (shape.at(1 + n + i) == Shape::ComparedNull)
            conditions.append(column + QStringLiteral(" IS NULL"));
    }
    const QString where = conditions.join(QStringLiteral(" AND "));

    switch (UpdateError::Change(shape.at(0))) {
    case UpdateError::Change::Insert:
        // An insert with nothing written falls back to DEFAULT VALUES.
        text.sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(bracketed(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(bracketed(table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        break;
    case UpdateError::Change::Modify: {
        QStringList assignments;
        for (int i = 0; i < columns.size(); ++i)
            assignments.append(columns.at(i) + QStringLiteral(" = ") + values.at(i));
        text.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(bracketed(table), assignments.join(QStringLiteral(", ")), where);
        break;
    }
    case UpdateError::Change::Delete:
        text.sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(bracketed(table), where);
        break;
    }
    return text;
}

// Sends one change and returns whether it took effect. On failure, outcome->message says why.
bool CachedDataset::applyOne(const Change &change, const QString &table, QHash<QByteArray, StatementText> &texts,
                             Outcome *outcome)
{
    const Statement statement = statementOf(change);
    const int n = fieldCount();
    const bool writes = statement.shape.indexOf(Shape::Written, 1) >= 0;
    const bool findsRow = statement.shape.indexOf(Shape::Compared, 1 + n) >= 0
        || statement.shape.indexOf(Shape::ComparedNull, 1 + n) >= 0;
    if (change.kind == UpdateError::Change::Modify && !writes)
        return true;   // edited back to what was read: nothing to write
    // A change that compares no field would have an empty WHERE, so it is refused before anything
    // is sent.
    if (change.kind != UpdateError::Change::Insert && !findsRow) {
        outcome->message = QStringLiteral("Η εγγραφή δεν μπορεί να εντοπιστεί στη βάση δεδομένων.");
        return false;
    }

    auto text = texts.constFind(statement.shape);
    if (text == texts.constEnd())
        text = texts.insert(statement.shape, textOf(statement.shape, table));
    // Named without the colon: the engine then matches them as they are.
    SqlParams params;
    for (int i = 0; i < statement.values.size(); ++i)
        params.insert(text->parameters.at(i), statement.values.at(i));

    // The engine returns the number of rows the statement touched.
    const int touched = m_engine->execute(text->sql, params);
    // Zero means the insert added nothing, or that no row still holds the compared original
    // values.
    if (touched == 0) {
        outcome->message = change.kind == UpdateError::Change::Insert
            ? QStringLiteral("Η νέα εγγραφή δεν καταχωρήθηκε.")
            : QStringLiteral("Η εγγραφή άλλαξε ή διαγράφηκε από άλλο χρήστη μετά την ανάγνωσή της.");
        return false;
    }
    if (touched > 1 && change.kind != UpdateError::Change::Insert) {
        // Rows that agree in every compared field: the statement also changed
        // rows that are not this one, so the save must not be committed.
        outcome->message = QStringLiteral("Η αλλαγή αφορά %1 εγγραφές αντί για μία· δεν αποθηκεύτηκε.").arg(touched);
        outcome->touchedOtherRows = true;
        return false;
    }
    if (change.kind == UpdateError::Change::Insert)
        outcome->insertedKey = m_engine->lastInsertedKey();
    return true;
}

// Runs every change inside one transaction. It stops and rolls back once failures exceed
// allowedFailures or a change touched other rows, and commits otherwise.
QList<CachedDataset::Outcome> CachedDataset::applyChanges(const std::vector<Change> &changes, int allowedFailures,
                                                          bool *committed)
{
    const QString table = saveTable();
    // Rows of one save mostly share a few shapes: build each text once, and
    // the engine reuses its prepared statement for every row of that shape.
    QHash<QByteArray, StatementText> texts;
    QList<Outcome> outcomes;
    int failures = 0;
    bool mustRollBack = false;
    m_engine->beginTransaction();
    try {
        for (int i = 0; i < int(changes.size()); ++i) {
            Outcome outcome;
            outcome.change = i;
            try {
                outcome.ok = applyOne(changes[i], table, texts, &outcome);
            } catch (const DbError &error) {
                // A statement the database refuses (a constraint, a value that
                // does not fit) is a failed change, and the save goes on. Any
                // other failure (a full disk, an I/O error, a lost, locked or
                // damaged file) may have ended the transaction already: the
                // whole save ends, with nothing written.
                if (error.kind() != DbError::Kind::Statement || !m_engine->inTransaction())
                    throw;
                outcome.ok = false;
                outcome.message = error.message();
            }
            outcomes.append(outcome);
            if (!outcome.ok)
                ++failures;
            // Whatever the mode allows, a statement that changed other rows
            // too is never committed.
            mustRollBack = outcome.touchedOtherRows || failures > allowedFailures;
            if (mustRollBack)
                break;
        }
        *committed = !mustRollBack;
        if (*committed)
            m_engine->commit();
        else
            m_engine->rollback();
    } catch (const DbError &error) {
        if (m_engine->inTransaction())
            m_engine->rollback();
        // A Statement error arriving here was raised with no transaction open, so it is reported
        // as Storage, like every error that ends the whole save.
        throw DbError(error.kind() == DbError::Kind::Statement ? DbError::Kind::Storage : error.kind(),
                      error.message() + QStringLiteral("\nΗ αποθήκευση ακυρώθηκε ολόκληρη: τίποτα δεν γράφτηκε "
                                                       "και όλες οι αλλαγές παραμένουν για νέα αποθήκευση."),
                      error.statement());
    } catch (...) {
        // Any other exception rolls back too and passes on unchanged.
        if (m_engine->inTransaction())
            m_engine->rollback();
        throw;
    }
    return outcomes;
}

CachedDataset::Row *CachedDataset::rowById(quint64 id, int *index)
{
    for (int r = 0; r < rowCount(); ++r) {
        if (m_rows[r].id == id) {
            if (index)
                *index = r;
            return &m_rows[r];
        }
    }
    return nullptr;
}

CachedDataset::Row *CachedDataset::deletedById(quint64 id)
{
    for (Row &row : m_deleted) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

// Called only after a commit. Rows saved by a successful change become Unchanged, and their
// deletions leave m_deleted together with their places.
void CachedDataset::acceptSaved(const std::vector<Change> &changes, const QList<Outcome> &outcomes)
{
    // Rows do not move while saved changes are accepted: find them by id once.
    QHash<quint64, int> rowOfId;
    rowOfId.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        rowOfId.insert(m_rows[r].id, r);

    QSet<quint64> deletedIds;
    const int key = keyField();
    for (const Outcome &outcome : outcomes) {
        if (!outcome.ok)
            continue;
        const Change &change = changes[outcome.change];
        if (change.kind == UpdateError::Change::Delete) {
            deletedIds.insert(change.rowId);
            continue;
        }
        const int index = rowOfId.value(change.rowId, -1);
        if (index < 0)
            continue;
        Row &row = m_rows[index];
        row.status = RowStatus::Unchanged;
        row.original.clear();
        // Fills a key left empty on insert: a counter left blank whose insert returned 57 now
        // holds 57. An insertedKey of 0 counts as none.
        if (change.kind == UpdateError::Change::Insert && key >= 0 && !row.values.at(key).isValid()
            && outcome.insertedKey != 0) {
            row.values[key] = QVariant(outcome.insertedKey);
            calculate(row);
            Q_EMIT rowChanged(index);
        }
    }
    touch();

    if (deletedIds.isEmpty())
        return;
    std::vector<Row> stillDeleted;
    QVector<int> stillDeletedAt;
    for (int i = 0; i < int(m_deleted.size()); ++i) {
        if (!deletedIds.contains(m_deleted[i].id)) {
            stillDeleted.push_back(std::move(m_deleted[i]));
            stillDeletedAt.append(m_deletedAt.at(i));
        }
    }
    m_deleted = std::move(stillDeleted);
    m_deletedAt = stillDeletedAt;
}

// Builds the report for the error handler: for each data field, the value sent, the value as read,
// and the value the database holds now.
UpdateError CachedDataset::describeFailure(const Change &change, const QString &message) const
{
    UpdateError error;
    error.datasetName = name();
    error.message = message;
    error.change = change.kind;

    // The row as the database holds it now, found by its key where it has one.
    QVector<QVariant> current(m_fields.size());
    const int key = keyField();
    // The current row can be looked up only by a key that was read. Inserts and rows without a key
    // leave currentKnown false and all current values invalid.
    if (change.kind != UpdateError::Change::Insert && key >= 0 && change.original.at(key).isValid()) {
        try {
            SqlParams params{{QStringLiteral(":k"), change.original.at(key)}};
            const ResultSet now = m_engine->query(QStringLiteral("SELECT * FROM %1 WHERE %2 = :k")
                                                      .arg(bracketed(saveTable()), bracketed(m_fields.at(key).name)),
                                                  params);
            error.currentKnown = true;
            error.rowExists = !now.rows.isEmpty();
            if (error.rowExists) {
                for (int i = 0; i < m_fields.size(); ++i) {
                    const int column = now.columnIndex(m_fields.at(i).name);
                    if (column >= 0)
                        current[i] = now.rows.first().at(column);
                }
            }
        } catch (const DbError &) {
            error.currentKnown = false;
        }
    }

    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields.at(i);
        if (f.kind != FieldKind::Data)
            continue;
        UpdateError::FieldValues values;
        values.name = f.name;
        values.caption = f.caption();
        if (change.kind != UpdateError::Change::Delete)
            values.newValue = change.values.at(i);
        if (change.kind != UpdateError::Change::Insert)
            values.originalValue = change.original.at(i);
        values.currentValue = current.at(i);
        // Deletes offer nothing to edit, and counter fields are never editable.
        values.editable = change.kind != UpdateError::Change::Delete && f.type != ColumnType::Counter;
        error.fields.append(values);
    }
    return error;
}

// Undoes one change in memory: an insert's row is removed, a modify gets its original back, and a
// deletion returns to its place.
void CachedDataset::revertChange(const Change &change)
{
    int index = -1;
    switch (change.kind) {
    case UpdateError::Change::Insert:
        if (rowById(change.rowId, &index)) {
            if (index == m_current && isEditing())
                setState(State::Browse);
            takeRow(index);
        }
        break;
    case UpdateError::Change::Modify:
        if (Row *row = rowById(change.rowId, &index)) {
            row->values = row->original;
            row->original.clear();
            row->status = RowStatus::Unchanged;
            calculate(*row);
            touch();
            Q_EMIT rowChanged(index);
        }
        break;
    case UpdateError::Change::Delete:
        for (int i = 0; i < int(m_deleted.size()); ++i) {
            if (m_deleted[i].id != change.rowId)
                continue;
            Row row = std::move(m_deleted[i]);
            // Back before the row that now holds its place among the rows read.
            int at = 0;
            // Walks the rows counting the read ones and stops at the one holding the recorded
            // place. With [A read, N inserted, C read] and place 1, at becomes 2, before C. A
            // place past the end puts the row last.
            for (int read = 0; at < rowCount(); ++at) {
                if (m_rows[at].status != RowStatus::Inserted && read++ == m_deletedAt.at(i))
                    break;
            }
            m_deleted.erase(m_deleted.begin() + i);
            m_deletedAt.remove(i);
            row.original.clear();
            row.status = RowStatus::Unchanged;
            calculate(row);
            Q_EMIT rowAboutToBeInserted(at);
            m_rows.insert(m_rows.begin() + at, std::move(row));
            // A current row at or after the insertion point shifts down one, and -1 becomes 0.
            const int current = m_current < 0 ? 0 : (m_current >= at ? m_current + 1 : m_current);
            touch();
            Q_EMIT rowInserted(at);
            m_current = -2;   // same record or a new one: tell the views either way
            moveCurrent(current);
            break;
        }
        break;
    }
}

// Reverts the change, then puts the database's current row in its place, or drops the row if the
// database no longer has it. Inserts stop after the revert, which has already removed the row.
void CachedDataset::refreshChange(const Change &change, const UpdateError &error)
{
    revertChange(change);
    if (!error.currentKnown || change.kind == UpdateError::Change::Insert)
        return;
    int index = -1;
    Row *row = rowById(change.rowId, &index);
    if (!row)
        return;
    if (!error.rowExists) {   // gone from the database: gone from the view
        takeRow(index);
        return;
    }
    for (const UpdateError::FieldValues &field : error.fields)
        row->values[fieldIndex(field.name)] = field.currentValue;
    calculate(*row);
    touch();
    Q_EMIT rowChanged(index);
}

// For a delete, the database's current values become the originals to compare, when they are
// known, and the deletion stays pending. Otherwise the corrected values are coerced into the row;
// a value that does not fit throws, and resolveFailures catches that.
void CachedDataset::correctChange(const Change &change, const UpdateError &error, const QVariantMap &corrected)
{
    const bool takeCurrent = error.currentKnown && error.rowExists;
    if (change.kind == UpdateError::Change::Delete) {
        if (Row *row = deletedById(change.rowId); row && takeCurrent) {
            for (int i = 0; i < error.fields.size(); ++i)
                row->original[fieldIndex(error.fields.at(i).name)] = error.fields.at(i).currentValue;
        }
        return;
    }
    int index = -1;
    Row *row = rowById(change.rowId, &index);
    if (!row)
        return;
    QVector<QVariant> values = row->values;
    for (auto it = corrected.begin(); it != corrected.end(); ++it) {
        const int i = fieldIndex(it.key());
        if (i >= 0 && m_fields.at(i).kind == FieldKind::Data)
            values[i] = coerce(m_fields.at(i), it.value());
    }
    // Take original name "A" and qty 1, where this user set name to "B" and another workstation
    // set qty to 2. The row ends as name "B", qty 2 with original {"A", 2}, so the next save
    // writes only name.
    if (change.kind == UpdateError::Change::Modify && takeCurrent) {
        // The row as it is now becomes the original; fields this user left
        // alone take the other workstation's values, so that saving the
        // correction writes only what this user changed.
        for (const UpdateError::FieldValues &field : error.fields) {
            const int i = fieldIndex(field.name);
            const bool userChanged = !sameValue(values.at(i), row->original.at(i));
            if (!userChanged)
                values[i] = field.currentValue;
            row->original[i] = field.currentValue;
        }
    }
    row->values = values;
    calculate(*row);
    touch();
    Q_EMIT rowChanged(index);
}

// Skip leaves the change pending, and Abort stops, leaving the rest of the failures pending as
// well.
void CachedDataset::resolveFailures(const QList<Outcome> &failures, const std::vector<Change> &changes)
{
    if (!m_errorHandler)
        return;   // every failed change simply stays pending
    for (const Outcome &failure : failures) {
        const Change &change = changes[failure.change];
        const UpdateError error = describeFailure(change, failure.message);
        const UpdateResolution resolution = m_errorHandler->resolve(error);
        switch (resolution.action) {
        case UpdateResolution::Action::Skip:
            break;
        case UpdateResolution::Action::Cancel:
            revertChange(change);
            break;
        case UpdateResolution::Action::Refresh:
            refreshChange(change, error);
            break;
        case UpdateResolution::Action::Correct:
            try {
                correctChange(change, error, resolution.corrected);
            } catch (const DatasetError &) {
                // A correction that does not fit its field leaves the change as it was.
            }
            break;
        case UpdateResolution::Action::Abort:
            return;
        }
    }
}

// Posts any open edit, sends every pending change, and reports how many changes were sent and how
// many failed. In NewRecord mode it remembers the bookmark and first moves to the prior row when
// inside the data; after a save with no failures it returns to the bookmark.
CachedDataset::SaveResult CachedDataset::saveChanges(SaveMode mode)
{
    SaveResult result;
    if (!isOpen())
        return result;

    quint64 remembered = 0;
    if (mode == SaveMode::NewRecord) {
        remembered = bookmark();
        if (!bof() && !eof() && currentRow() >= 0)
            prior();
    }
    postIfEditing();

    const std::vector<Change> changes = pendingChanges();
    if (changes.empty()) {
        // With nothing to save, Plain mode still rereads the rows, while other modes return at
        // once.
        if (mode == SaveMode::Plain)
            reread();
        return result;
    }
    if (saveTable().isEmpty()) {
        throw DatasetError(QStringLiteral("Οι αλλαγές του συνόλου «%1» δεν αποθηκεύονται: το ερώτημά του δεν διαβάζει έναν πίνακα.")
                               .arg(name()));
    }
    if (!m_engine)
        throw DatasetError(QStringLiteral("Το σύνολο «%1» δεν έχει σύνδεση με τη βάση δεδομένων.").arg(name()));

    const QList<Outcome> outcomes =
        applyChanges(changes, mode == SaveMode::Plain ? 1 : INT_MAX, &result.committed);
    QList<Outcome> failures;
    for (const Outcome &outcome : outcomes) {
        if (!outcome.ok)
            failures.append(outcome);
    }
    // After a rollback no status is cleared, so every change stays pending. Failures are still
    // offered to the handler below.
    if (result.committed)
        acceptSaved(changes, outcomes);
    result.sent = int(outcomes.size());
    result.failed = int(failures.size());

    // The hook runs after accepted rows are marked, before failures are resolved.
    if (m_afterApplyUpdates)
        m_afterApplyUpdates(*this);
    resolveFailures(failures, changes);

    // A reread happens only when nothing failed; after failures, the rows stay as the handler left
    // them.
    if (failures.isEmpty()) {
        if (mode == SaveMode::NewRecord)
            gotoBookmark(remembered);
        reread();
    }
    // sent can be lower than the number of changes when the save stopped early.
    return result;
}
