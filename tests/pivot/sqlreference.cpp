/*
 * Provides a reference for the pivot engine. The constructor writes a TestTable into table t of a
 * new SQLite file in one transaction. query runs SQL with bound values and returns its rows as
 * QVariant lists. verify computes the pivot with PivotEngine and compares each data cell with a
 * GROUP BY over the same rows and filters. Errors are collected in m_error rather than thrown, and
 * verify returns either that text or the first difference it finds, so an empty string means the
 * two agree.
 */
#include "sqlreference.h"

#include "platform/pivot/engine/pivotvalue.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;

// Transposes the row-major rows into one PivotSource column per name, in name order. Every row
// must hold at least names.size() values.
PivotSource TestTable::source() const
{
    PivotSource s;
    for (int c = 0; c < names.size(); ++c) {
        QVariantList column;
        for (const QVariantList &row : rows)
            column.append(row.at(c));
        s.addColumn(names.at(c), column);
    }
    return s;
}

SqlReference::SqlReference(const QString &path, const TestTable &table)
    : m_names(table.names)
{
    // On failure the handle is closed and nulled, so ok() reports false and the destructor closes
    // a null handle, which SQLite treats as a no-op.
    if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // Names are double-quoted so they are read as identifiers. The columns have no declared type,
    // so SQLite keeps each bound value's own storage class.
    QStringList quoted, marks;
    for (const QString &n : table.names) {
        quoted.append(u"\"%1\""_s.arg(n));
        marks.append(u"?"_s);
    }
    query(u"CREATE TABLE t (%1)"_s.arg(quoted.join(u", "_s)));
    // A single transaction covers all inserts; randomTablesMatchSql loads 10 000 rows per table.
    query(u"BEGIN"_s);
    const QString insert = u"INSERT INTO t VALUES (%1)"_s.arg(marks.join(u", "_s));
    sqlite3_stmt *stmt = nullptr;
    // The insert is prepared once and reset after each row. Bindings survive a reset, and every
    // row rebinds each index it has.
    sqlite3_prepare_v2(m_db, insert.toUtf8().constData(), -1, &stmt, nullptr);
    for (const QVariantList &row : table.rows) {
        for (int i = 0; i < row.size(); ++i)
            bind(stmt, i + 1, row.at(i));
        // A failed insert is recorded but the loop goes on; only the last such error is kept.
        if (sqlite3_step(stmt) != SQLITE_DONE)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    query(u"COMMIT"_s);
}

SqlReference::~SqlReference()
{
    sqlite3_close(m_db);
}

// Maps a QVariant to a SQLite type. Invalid or null becomes NULL, a double becomes REAL, and other
// values that PivotValue::isNumber accepts become INTEGER through toLongLong, so an int 10 is
// stored as 10. Anything else is bound as UTF-8 text. SQLITE_TRANSIENT makes SQLite copy it, since
// the QByteArray is local.
void SqlReference::bind(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt, index);
    } else if (v.typeId() == QMetaType::Double) {
        sqlite3_bind_double(stmt, index, v.toDouble());
    } else if (PivotValue::isNumber(v)) {
        sqlite3_bind_int64(stmt, index, v.toLongLong());
    } else {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

QList<QVariantList> SqlReference::query(const QString &sql, const QVariantList &binds)
{
    QList<QVariantList> out;
    sqlite3_stmt *stmt = nullptr;
    // A statement that does not prepare yields no rows, and the message plus the SQL is stored in
    // m_error.
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db)) + u" in "_s + sql;
        return out;
    }
    for (int i = 0; i < binds.size(); ++i)
        bind(stmt, i + 1, binds.at(i));
    // The loop ends on SQLITE_DONE or on any other step result.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // INTEGER comes back as qlonglong, REAL as double and TEXT as QString. NULL and BLOB
            // become an invalid QVariant, matching the null convention in the header.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: row.append(QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: row.append(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT: row.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)))); break;
            default: row.append(QVariant()); break;
            }
        }
        out.append(row);
    }
    sqlite3_finalize(stmt);
    return out;
}

namespace {

// Over a group with only nulls, SUM, AVG, MIN and MAX return NULL while COUNT returns 0. The pivot
// must match that difference.
QString aggregate(PivotSummary s, const QString &field)
{
    const QString f = u"\"%1\""_s.arg(field);
    switch (s) {
    case PivotSummary::Sum: return u"SUM("_s + f + u")"_s;
    case PivotSummary::Count: return u"COUNT("_s + f + u")"_s;
    case PivotSummary::Average: return u"AVG("_s + f + u")"_s;
    case PivotSummary::Min: return u"MIN("_s + f + u")"_s;
    case PivotSummary::Max: return u"MAX("_s + f + u")"_s;
    }
    return QString();
}

// Keys of the values from the outermost level down to the node.
QStringList pathOf(const PivotResult &result, const PivotResult::Axis &axis, int node)
{
    QStringList path;
    // The walk stops at the root, whose level is negative and which adds no key, so a grand-total
    // line has an empty path.
    for (int n = node; axis.nodes[n].level >= 0; n = axis.nodes[n].parent)
        path.prepend(result.nodeKey(axis, n));
    return path;
}

bool sameNumber(double a, double b)
{
    // Uses relative tolerance scaled by the larger magnitude, or absolute 1e-9 below magnitude 1.
    // For example, 1e6 against 1e6 + 1e-4 differ by 1e-4, within 1e-9 × 1e6 = 1e-3, so they count
    // as the same.
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

} // namespace

QString SqlReference::verify(const PivotSource &source, const PivotLayout &layout)
{
    const PivotResult result = PivotEngine::compute(source, layout);
    QStringList rowNames, columnNames;
    // These are the row and column field names in the order the result nests them, outermost
    // first.
    for (int f : result.rows.fields) rowNames.append(layout.fields.at(f).name);
    for (int f : result.columns.fields) columnNames.append(layout.fields.at(f).name);

    // The filters of the shown fields, as SQL.
    QStringList conditions;
    QVariantList binds;
    for (const PivotFieldLayout &field : layout.fields) {
        // Hidden fields are skipped even if they carry a filter. Fields in the Filter, Row or
        // Column areas all restrict the rows.
        if (field.area == PivotArea::Hidden || !field.filter.isActive())
            continue;
        QStringList alternatives;
        for (const QString &key : field.filter.keys) {
            // IS rather than = lets a null key match NULL values. binds grows in the same order as
            // the placeholders in the final WHERE.
            alternatives.append(u"\"%1\" IS ?"_s.arg(field.name));
            binds.append(PivotValue::fromKey(key));
        }
        // An empty key list turns Include into (0), which matches no row, and Exclude into NOT
        // (0), which matches every row.
        const QString any = alternatives.isEmpty() ? u"0"_s : alternatives.join(u" OR "_s);
        conditions.append(field.filter.mode == PivotValueFilter::Include
                          ? u"("_s + any + u")"_s : u"NOT ("_s + any + u")"_s);
    }
    const QString where = conditions.isEmpty() ? QString() : u" WHERE "_s + conditions.join(u" AND "_s);

    QHash<QString, QHash<QString, QVariantList>> groups;   // "i,j" -> path key -> aggregates
    // Runs one GROUP BY per pair of prefix depths and caches it: i row fields and j column fields
    // as keys. For example, (0, 0) is the grand total and (1, 0) is the first row level.
    auto groupsFor = [&](int i, int j) -> const QHash<QString, QVariantList> & {
        const QString id = u"%1,%2"_s.arg(i).arg(j);
        auto it = groups.find(id);
        if (it != groups.end())
            return *it;
        QStringList keys = rowNames.mid(0, i) + columnNames.mid(0, j);
        QStringList select;
        for (const QString &k : keys) select.append(u"\"%1\""_s.arg(k));
        const QStringList groupBy = select;
        for (const PivotDataField &d : result.dataFields)
            select.append(aggregate(d.summary, d.name));
        select.append(u"COUNT(*)"_s);
        QString sql = u"SELECT "_s + select.join(u", "_s) + u" FROM t"_s + where;
        if (!groupBy.isEmpty())
            sql += u" GROUP BY "_s + groupBy.join(u", "_s);
        QHash<QString, QVariantList> map;
        for (const QVariantList &row : query(sql, binds)) {
            QStringList path;
            // Group values are turned into keys with PivotValue::key and joined with the 0x1f
            // separator, the same form the cell loop builds from nodeKey.
            for (int k = 0; k < keys.size(); ++k) path.append(PivotValue::key(row.at(k)));
            // Without GROUP BY, SQLite returns one row even when the filter leaves nothing. A
            // COUNT(*) of 0 drops that row, so the total is expected to be null.
            if (row.last().toLongLong() > 0)
                map.insert(path.join(u'\x1f'), row.mid(keys.size()));
        }
        return *groups.insert(id, map);
    };

    // Every fully expanded group must be there, no more and no fewer.
    int leafLines = 0;
    // Leaf lines are Value lines at the deepest row level. They are only counted against SQL when
    // every row field is expanded with no toggled values, because collapsed groups have no leaves.
    for (const PivotResult::Line &line : result.rows.lines)
        if (line.kind == PivotResult::LineKind::Value && result.rows.nodes[line.node].level == rowNames.size() - 1)
            ++leafLines;
    bool allExpanded = true;
    for (int f : result.rows.fields)
        allExpanded = allExpanded && layout.fields.at(f).expanded && layout.fields.at(f).toggledValues.isEmpty();
    // For example, "rows only, sum" over the ledger needs 4 project lines, one for each of the
    // null project, Άλσος, κατάστημα Λεωφόρου and Οικία Παπαδόπουλου, against 4 SQL groups.
    if (allExpanded && !rowNames.isEmpty() && leafLines != groupsFor(int(rowNames.size()), 0).size())
        return u"row groups: pivot %1, SQL %2"_s.arg(leafLines).arg(groupsFor(int(rowNames.size()), 0).size());

    // Load or query errors are reported before any cell is compared.
    if (!m_error.isEmpty())
        return m_error;
    for (int r = 0; r < int(result.rows.lines.size()); ++r) {
        const QStringList rowPath = pathOf(result, result.rows, result.rows.lines[r].node);
        for (int c = 0; c < int(result.columns.lines.size()); ++c) {
            const PivotResult::Line &cl = result.columns.lines[c];
            // Column lines with a negative dataField carry no value and are skipped.
            if (cl.dataField < 0)
                continue;
            const QStringList columnPath = pathOf(result, result.columns, cl.node);
            // The path depths choose the grouping, so subtotals and grand totals are checked
            // against coarser GROUP BYs. A grand-total row under one month uses (0, 1).
            const auto &map = groupsFor(int(rowPath.size()), int(columnPath.size()));
            const QString id = (rowPath + columnPath).join(u'\x1f');
            const QVariant ours = result.value(r, c);
            const auto it = map.constFind(id);
            const QVariant expected = it == map.constEnd() ? QVariant() : it->at(cl.dataField);
            const QString cell = u"cell %1 / %2 (%3)"_s.arg(rowPath.join(u'/'), columnPath.join(u'/'),
                                                           result.dataFields.at(cl.dataField).name);
            // A missing SQL group, or a NULL aggregate such as SUM of vat over only nulls,
            // requires the pivot cell to be null as well.
            if (it == map.constEnd() || !expected.isValid()) {
                if (ours.isValid())
                    return cell + u": pivot %1, SQL null"_s.arg(ours.toString());
                continue;
            }
            if (!ours.isValid())
                return cell + u": pivot null, SQL %1"_s.arg(expected.toString());
            if (!sameNumber(ours.toDouble(), expected.toDouble()))
                return cell + u": pivot %1, SQL %2"_s.arg(ours.toDouble(), 0, 'g', 17).arg(expected.toDouble(), 0, 'g', 17);
        }
    }
    // This may hold an error from a query run during the cell loop.
    return m_error;
}
