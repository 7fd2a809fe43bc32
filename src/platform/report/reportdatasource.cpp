/*
 * Holds the shared row and field lookup for report data sources, an in-memory source over lists of
 * values, and the named collection of sources. Field names and source names are both matched
 * without regard to case. visibleRows decides which rows a report goes through: only the current
 * row, or every row.
 */
#include "platform/report/reportdatasource.h"

QList<int> ReportDataSource::visibleRows() const
{
    QList<int> rows;
    // In current-row mode the result is one row, or none when the current row is out of range,
    // such as -1 or any row of an empty source.
    if (currentRowOnly()) {
        const int cur = currentRow();
        if (cur >= 0 && cur < rowCount())
            rows.append(cur);
        return rows;
    }
    const int n = rowCount();
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append(i);
    return rows;
}

int ReportDataSource::fieldIndex(const QString &field) const
{
    const QStringList names = fieldNames();
    // The scan returns the first name that matches and -1 when none does; the names are fetched
    // again on every call.
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

MemoryDataSource::MemoryDataSource(const QString &name, const QStringList &fields, const QList<QVariantList> &rows,
                                   bool currentRowOnly, int currentRow)
    : m_name(name)
    , m_fields(fields)
    , m_rows(rows)
    , m_currentOnly(currentRowOnly)
    , m_current(currentRow)
{
}

QVariant MemoryDataSource::value(int row, const QString &field) const
{
    const int col = fieldIndex(field);
    // An unknown row or field gives an invalid QVariant, and so does a column past the end of a
    // row that is shorter than the field list.
    if (row < 0 || row >= m_rows.size() || col < 0)
        return {};
    const QVariantList &r = m_rows.at(row);
    return col < r.size() ? r.at(col) : QVariant();
}

void ReportDataSources::add(const ReportDataSource *source)
{
    // Adding replaces any source of the same name in any case, and the new one goes to the end of
    // the list.
    remove(source->name());
    m_list.append(source);
}

void ReportDataSources::remove(const QString &name)
{
    for (int i = 0; i < m_list.size(); ++i)
        if (m_list.at(i)->name().compare(name, Qt::CaseInsensitive) == 0) {
            m_list.removeAt(i);
            return;
        }
}

const ReportDataSource *ReportDataSources::find(const QString &name) const
{
    for (const ReportDataSource *s : m_list)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}
