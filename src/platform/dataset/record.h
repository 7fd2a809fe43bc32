#pragma once
#include <QString>
#include <QVariant>
#include <QVector>

class Dataset;

// The values of one row as the calculated-fields event sees them: data fields
// to read, calculated fields to set. Fields are named as in the dataset.
class Record {
public:
    Record(const Dataset &dataset, QVector<QVariant> &values) : m_dataset(dataset), m_values(values) {}

    QVariant value(const QString &field) const;
    void setValue(const QString &field, const QVariant &value);
    bool isNull(const QString &field) const { return !value(field).isValid(); }

private:
    int indexOf(const QString &field) const;

    const Dataset &m_dataset;
    QVector<QVariant> &m_values;
};
