#pragma once
#include "platform/dataset/datasetroles.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QPointer>

class Dataset;

// The item model of one dataset, one column per field in order. Every view of
// a dataset shares its model, and the model follows the dataset: opening,
// re-reading, inserting, deleting, editing and cancelling show at once.
//   DisplayRole           the value under the field's display format
//   EditRole              the value to edit (null: invalid QVariant)
//   DatasetRole::RawValue the value as stored, for sorting, grouping, summaries
// Horizontal header data: the field's caption, and the DatasetRole roles.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    // The model every view of the dataset shares, made on first use and owned
    // by the dataset.
    static DatasetModel *of(Dataset *dataset);

    Dataset *dataset() const { return m_dataset; }
    void setLocale(const QLocale &locale);
    QLocale locale() const { return m_locale; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Typed text is read in the model's locale; the dataset's current row moves
    // to the edited row, which stays in edit until it is posted or cancelled.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    int columnOf(const QString &fieldName) const;

Q_SIGNALS:
    // An edit was refused (text where a number belongs, a text too long);
    // the message is Greek and meant for the user.
    void editRejected(const QString &message);

private:
    bool isCell(const QModelIndex &index) const;
    bool isEditable(int column) const;
    void allDataChanged(bool lookupsOnly);

    QPointer<Dataset> m_dataset;
    QLocale m_locale;
    int m_rows = 0;
    int m_columns = 0;
};
