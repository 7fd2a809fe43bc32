#pragma once
// One row of a dataset as the data module's handlers see it: values read and
// written by field name. A null is an invalid QVariant.
//
// The handlers (new-record defaults, derived staff rates, calculated fields)
// are written against this small interface so that they run the same over a
// dataset's current record and over a plain map in a test.

#include <QHash>
#include <QString>
#include <QVariant>

class FieldRow {
public:
    virtual ~FieldRow() = default;
    virtual QVariant value(const QString &field) const = 0;
    virtual void setValue(const QString &field, const QVariant &value) = 0;
};

// A row held in a hash: field names are matched exactly.
class MapRow : public FieldRow {
public:
    MapRow() = default;
    MapRow(std::initializer_list<std::pair<QString, QVariant>> values)
    {
        for (const auto &[field, v] : values)
            m_values.insert(field, v);
    }

    QVariant value(const QString &field) const override { return m_values.value(field); }
    void setValue(const QString &field, const QVariant &value) override { m_values.insert(field, value); }
    bool contains(const QString &field) const { return m_values.contains(field); }
    const QHash<QString, QVariant> &values() const { return m_values; }

private:
    QHash<QString, QVariant> m_values;
};
