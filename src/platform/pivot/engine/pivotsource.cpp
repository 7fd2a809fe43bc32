/*
 * Builds a PivotSource column by column. addColumn codes each column: values equal by
 * PivotValue::key share one entry in values, in order of first appearance, and each row stores
 * that entry's index in codes. The first column sets the row count and every later column must
 * match it. fromModel feeds addColumn one model column at a time.
 */
#include "platform/pivot/engine/pivotsource.h"

#include "platform/dataset/datasetroles.h"
#include "platform/pivot/engine/pivotvalue.h"

#include <QAbstractItemModel>
#include <QHash>

int PivotSource::indexOf(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void PivotSource::addColumn(const QString &name, const QVariantList &rowValues,
                            const QString &caption, const QString &displayFormat)
{
    QVector<QVariant> values;
    std::vector<int> codes;
    codes.reserve(rowValues.size());
    // Keyed by PivotValue::key rather than the QVariant itself. Example: rows x, y, x give values
    // [x, y] and codes [0, 1, 0]; a null is stored as an invalid QVariant.
    QHash<QString, int> seen;
    for (const QVariant &v : rowValues) {
        const QString k = PivotValue::key(v);
        auto it = seen.constFind(k);
        if (it == seen.constEnd()) {
            it = seen.insert(k, int(values.size()));
            values.append(v.isNull() ? QVariant() : v);
        }
        codes.push_back(*it);
    }
    addCodedColumn(name, std::move(values), std::move(codes), caption, displayFormat);
}

void PivotSource::addCodedColumn(const QString &name, QVector<QVariant> values, std::vector<int> codes,
                                 const QString &caption, const QString &displayFormat)
{
    // Later columns must match the first column's row count; the check runs only in debug builds.
    Q_ASSERT(m_columns.isEmpty() || int(codes.size()) == m_rowCount);
    m_rowCount = int(codes.size());
    m_columns.append({name, caption.isEmpty() ? name : caption, displayFormat,
                      std::move(values), std::move(codes), {}});
}

void PivotSource::setLabels(int column, QVector<QString> labels)
{
    // Labels are either empty or one per distinct value, in the order of values.
    Q_ASSERT(labels.isEmpty() || labels.size() == m_columns.at(column).values.size());
    m_columns[column].labels = std::move(labels);
}

void PivotSource::clear()
{
    m_columns.clear();
    m_rowCount = 0;
}

PivotSource PivotSource::fromModel(const QAbstractItemModel &model)
{
    PivotSource source;
    const int rows = model.rowCount();
    for (int c = 0; c < model.columnCount(); ++c) {
        QString name = model.headerData(c, Qt::Horizontal, DatasetRole::FieldName).toString();
        const QString caption = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The name falls back to the caption when the model gives no field name.
        if (name.isEmpty())
            name = caption;
        const QString format = model.headerData(c, Qt::Horizontal, DatasetRole::DisplayFormat).toString();
        QVariantList values;
        values.reserve(rows);
        // Reads the raw value role, not the display text.
        for (int r = 0; r < rows; ++r)
            values.append(model.data(model.index(r, c), DatasetRole::RawValue));
        source.addColumn(name, values, caption, format);
    }
    if (model.columnCount() == 0)
        source.m_rowCount = 0;
    return source;
}
