#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A named dataset as a report template sees it. The report never opens,
// closes or moves the data: whoever owns the dataset prepares it first, and
// an adapter presents it through this interface (a closed dataset reports
// no rows). A null value is an invalid QVariant.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual QString name() const = 0;
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    // True when the template must see just the row that is current in the
    // program (a project sheet, the company letterhead), whatever the rest.
    virtual bool currentRowOnly() const { return false; }
    virtual int currentRow() const { return rowCount() > 0 ? 0 : -1; }
    virtual QVariant value(int row, const QString &field) const = 0;
    // The field's own display pattern, used where a text shows the field
    // alone and sets no pattern of its own.
    virtual QString displayFormat(const QString &field) const
    {
        Q_UNUSED(field)
        return {};
    }

    // Rows the report walks: all of them, or only the current one.
    QList<int> visibleRows() const;
    int fieldIndex(const QString &field) const;
};

// Plain rows in memory: for tests, benchmarks and small fixed lists.
class MemoryDataSource : public ReportDataSource {
public:
    MemoryDataSource(const QString &name, const QStringList &fields, const QList<QVariantList> &rows = {},
                     bool currentRowOnly = false, int currentRow = 0);

    QString name() const override { return m_name; }
    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    bool currentRowOnly() const override { return m_currentOnly; }
    int currentRow() const override { return m_rows.isEmpty() ? -1 : m_current; }
    QVariant value(int row, const QString &field) const override;

    void appendRow(const QVariantList &row) { m_rows.append(row); }
    void setCurrentRow(int row) { m_current = row; }

private:
    QString m_name;
    QStringList m_fields;
    QList<QVariantList> m_rows;
    bool m_currentOnly;
    int m_current;
};

// The named datasets a report may read, looked up without regard to case.
// The report does not own them.
class ReportDataSources {
public:
    void add(const ReportDataSource *source);
    void remove(const QString &name);
    const ReportDataSource *find(const QString &name) const;
    QList<const ReportDataSource *> all() const { return m_list; }
    bool isEmpty() const { return m_list.isEmpty(); }

private:
    QList<const ReportDataSource *> m_list;
};
