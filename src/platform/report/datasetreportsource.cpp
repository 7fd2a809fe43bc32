/*
 * Reads a Dataset for report templates through ReportDataSource. A closed dataset still lists its
 * declared fields, but has no rows, no current row (-1) and no values or formats.
 */
#include "platform/report/datasetreportsource.h"

#include "platform/dataset/dataset.h"

DatasetReportSource::DatasetReportSource(const QString &name, const Dataset *dataset, bool currentRowOnly)
    : m_name(name)
    , m_dataset(dataset)
    , m_currentOnly(currentRowOnly)
{
}

QStringList DatasetReportSource::fieldNames() const
{
    QStringList names;
    if (!m_dataset->isOpen()) {
        for (const Field &f : m_dataset->declaredFields())
            names.append(f.name);
        return names;
    }
    for (int i = 0; i < m_dataset->fieldCount(); ++i)
        names.append(m_dataset->field(i).name);
    return names;
}

int DatasetReportSource::rowCount() const
{
    return m_dataset->isOpen() ? m_dataset->rowCount() : 0;
}

int DatasetReportSource::currentRow() const
{
    return m_dataset->isOpen() ? m_dataset->currentRow() : -1;
}

QVariant DatasetReportSource::value(int row, const QString &field) const
{
    const int i = m_dataset->isOpen() ? m_dataset->fieldIndex(field) : -1;
    // An unknown field or a row out of range reads as a null QVariant.
    if (i < 0 || row < 0 || row >= m_dataset->rowCount())
        return {};
    return m_dataset->value(row, i);
}

QString DatasetReportSource::displayFormat(const QString &field) const
{
    const int i = m_dataset->isOpen() ? m_dataset->fieldIndex(field) : -1;
    return i >= 0 ? m_dataset->field(i).displayFormat : QString();
}
