#pragma once
// The rows a pivot table summarises, held by column: each column keeps its
// distinct values once and, per row, the index of the row's value among them.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <vector>

class QAbstractItemModel;

struct PivotColumn {
    QString name;
    QString caption;
    QString displayFormat;
    QVector<QVariant> values;   // distinct values, a null (invalid QVariant) among them
    std::vector<int> codes;     // per row, an index into values
    QVector<QString> labels;    // when set, shown for each value instead of its formatted text
};

class PivotSource {
public:
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return int(m_columns.size()); }
    const PivotColumn &column(int i) const { return m_columns.at(i); }
    int indexOf(const QString &name) const;   // without regard to case; -1 when missing

    // One value per row; equal values (by PivotValue::key) share one entry.
    void addColumn(const QString &name, const QVariantList &rowValues,
                   const QString &caption = QString(), const QString &displayFormat = QString());
    // A column already split into distinct values and per-row indexes.
    void addCodedColumn(const QString &name, QVector<QVariant> values, std::vector<int> codes,
                        const QString &caption = QString(), const QString &displayFormat = QString());
    // Texts to show for a column's values (a project's name for its number).
    void setLabels(int column, QVector<QString> labels);
    void clear();

    // Reads every row of a model: raw values through DatasetRole::RawValue,
    // field names, captions and display formats from its horizontal header.
    static PivotSource fromModel(const QAbstractItemModel &model);

private:
    QList<PivotColumn> m_columns;
    int m_rowCount = 0;
};
