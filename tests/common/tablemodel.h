/*
 * Keeps a list of field descriptions and a list of rows of variants in memory, and answers the
 * roles the dataset models use. The raw and edit roles give the stored value, and the display role
 * formats it with the field's format under the default locale. The horizontal header gives the
 * name or caption, the field name, the format and the read-only flag. Every change goes through
 * setData or a helper that wraps it in the begin/end calls or changed signals views need. A cell
 * past the end of a short row reads as an invalid variant, which stands for null.
 */
#pragma once
// A small table model speaking the roles of the dataset models: raw values
// (invalid = null), field names, display formats, read-only flags. The grid
// and the pivot table are tested against it so that their tests need no
// database.

#include "platform/dataset/datasetroles.h"
#include "platform/format/displayformat.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QStringList>
#include <QVariant>

class TableModel : public QAbstractTableModel {
public:
    // One column: the name the field-name role reports, an optional header caption, a display
    // format, and whether cells may be edited.
    struct Field {
        QString name;
        QString caption = {}; // empty: the header shows the name
        QString format = {};
        bool readOnly = false;
    };

    TableModel(QList<Field> fields, QList<QVariantList> rows, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_fields(std::move(fields))
        , m_rows(std::move(rows))
    {
    }
    // Names and captions side by side.
    TableModel(const QStringList &names, const QStringList &captions, QList<QVariantList> rows,
               QObject *parent = nullptr)
        : TableModel(fieldsOf(names, captions), std::move(rows), parent)
    {
    }

    // captions.value(i) gives an empty caption when fewer captions than names are passed, so the
    // header falls back to the name. Format stays empty and readOnly false.
    static QList<Field> fieldsOf(const QStringList &names, const QStringList &captions)
    {
        QList<Field> fields;
        for (int i = 0; i < names.size(); ++i)
            fields.append({names.at(i), captions.value(i), {}});
        return fields;
    }

    // The table is flat: any valid parent has no rows and no columns.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_fields.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // QList::value gives an invalid variant for a column beyond the row's length, so the cell
        // reads as null instead of failing.
        const QVariant raw = m_rows.at(index.row()).value(index.column());
        switch (role) {
        case DatasetRole::RawValue:
        case Qt::EditRole:
            return raw;
        case Qt::DisplayRole:
            // Display text comes from formatValue with the column's format and QLocale(), which is
            // the default locale the tests set.
            return formatValue(raw, m_fields.at(index.column()).format, QLocale());
        default:
            return {};
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Only the edit and raw roles are accepted; any other role returns false and leaves the
        // cell as it was.
        if (!index.isValid() || (role != Qt::EditRole && role != DatasetRole::RawValue))
            return false;
        m_rows[index.row()][index.column()] = value;
        Q_EMIT dataChanged(index, index);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // Every valid cell is editable unless its field is marked read-only.
        if (index.isValid() && !m_fields.at(index.column()).readOnly)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Vertical headers and sections outside the field list give an invalid variant.
        if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size())
            return {};
        const Field &f = m_fields.at(section);
        switch (role) {
        case Qt::DisplayRole:
            return f.caption.isEmpty() ? f.name : f.caption;
        case DatasetRole::FieldName:
            return f.name;
        case DatasetRole::DisplayFormat:
            return f.format;
        case DatasetRole::ReadOnly:
            return f.readOnly;
        default:
            return {};
        }
    }

    // headerDataChanged lets views re-read the DisplayFormat role for that one column.
    void setFormat(int column, const QString &format)
    {
        m_fields[column].format = format;
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    }
    // Goes through setData with the edit role, so dataChanged fires as it would for an edit made
    // in a view.
    void setValue(int row, int column, const QVariant &value) { setData(index(row, column), value, Qt::EditRole); }
    void appendRow(const QVariantList &row)
    {
        // First and last are both the current size, so exactly one row is announced at the end.
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
        m_rows.append(row);
        endInsertRows();
    }
    void removeRowAt(int row)
    {
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
    void appendField(const Field &field)
    {
        // Every existing row gets an invalid value, so the new column reads as null in all of
        // them.
        beginInsertColumns({}, int(m_fields.size()), int(m_fields.size()));
        m_fields.append(field);
        for (auto &r : m_rows)
            r.append(QVariant());
        endInsertColumns();
    }
    // Replaces the rows and keeps the fields; resetColumns replaces both under one reset.
    void resetRows(QList<QVariantList> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void resetColumns(QList<Field> fields, QList<QVariantList> rows)
    {
        beginResetModel();
        m_fields = std::move(fields);
        m_rows = std::move(rows);
        endResetModel();
    }
    bool insertRows(int row, int count, const QModelIndex &parent) override
    {
        if (parent.isValid())
            return false;
        // Each inserted row holds as many invalid values as there are fields, so it reads as all
        // nulls.
        beginInsertRows({}, row, row + count - 1);
        for (int i = 0; i < count; ++i)
            m_rows.insert(row, QVariantList(m_fields.size()));
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex &parent) override
    {
        // Rejects ranges that run past the end. With 3 rows, removeRows(2, 2) gives 2 + 2 = 4 > 3
        // and returns false.
        if (parent.isValid() || row < 0 || row + count > m_rows.size())
            return false;
        beginRemoveRows({}, row, row + count - 1);
        m_rows.remove(row, count);
        endRemoveRows();
        return true;
    }

private:
    QList<Field> m_fields;
    QList<QVariantList> m_rows;
};
