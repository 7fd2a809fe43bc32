#pragma once
// A small table model speaking the dataset roles, standing for a dataset's model.

#include "platform/dataset/datasetroles.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

class TableModel : public QAbstractTableModel {
public:
    TableModel(QStringList names, QStringList captions, QList<QVariantList> rows)
        : m_names(std::move(names)), m_captions(std::move(captions)), m_rows(std::move(rows)) {}

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_names.size()); }
    // Roles other than RawValue and DisplayRole give an invalid QVariant. The display text is a
    // plain toString, ignoring the column's format.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant v = m_rows.at(index.row()).at(index.column());
        if (role == DatasetRole::RawValue)
            return v;
        if (role == Qt::DisplayRole)
            return v.toString();
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal)
            return QVariant();
        if (role == DatasetRole::FieldName)
            return m_names.at(section);
        if (role == Qt::DisplayRole)
            return m_captions.at(section);
        // A column without a set format gives an empty string.
        if (role == DatasetRole::DisplayFormat)
            return m_formats.value(section);
        return QVariant();
    }
    void setFormat(int column, const QString &format) { m_formats.insert(column, format); }
    // Emits dataChanged for just that one cell, not a reset.
    void setValue(int row, int column, const QVariant &v)
    {
        m_rows[row][column] = v;
        Q_EMIT dataChanged(index(row, column), index(row, column));
    }
    void appendRow(const QVariantList &row)
    {
        beginInsertRows({}, rowCount(), rowCount());
        m_rows.append(row);
        endInsertRows();
    }
    void removeFirstRow()
    {
        beginRemoveRows({}, 0, 0);
        m_rows.removeFirst();
        endRemoveRows();
    }
    // A full reset is used because the column set itself changes, which row insert and remove
    // signals cannot describe.
    void resetColumns(QStringList names, QStringList captions, QList<QVariantList> rows)
    {
        beginResetModel();
        m_names = std::move(names);
        m_captions = std::move(captions);
        m_rows = std::move(rows);
        endResetModel();
    }

private:
    QStringList m_names, m_captions;
    QList<QVariantList> m_rows;
    QHash<int, QString> m_formats;
};
