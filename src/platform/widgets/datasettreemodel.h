#pragma once
#include <QAbstractItemModel>
#include <QPointer>

#include <vector>

class Dataset;
class DatasetModel;

// A one-column tree over the rows of a dataset, read through the dataset's
// shared DatasetModel: each row is one node, placed under the row whose key
// field equals its parent field. The shown column is the display field.
//
// The shape never depends on the data being well formed:
//   - a row whose parent value matches no other row's key (0, null, a deleted
//     parent) is a top-level node;
//   - with duplicate keys, children hang under the first row holding the key;
//     the other rows with that key are shown as childless nodes;
//   - a row that is its own parent, or a ring of rows that are each other's
//     parents, is shown once: the ring is cut at its first row, which becomes a
//     top-level node.
// Children keep the dataset's row order; a sort proxy orders them for display.
//
// Edits typed into a node go to the dataset and are posted at once.
class DatasetTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    DatasetTreeModel(Dataset *dataset, const QString &keyField, const QString &parentField,
                     const QString &displayField, QObject *parent = nullptr);

    Dataset *dataset() const;
    DatasetModel *sourceModel() const { return m_source; }
    QString keyField() const { return m_keyField; }
    QString parentField() const { return m_parentField; }
    QString displayField() const { return m_displayField; }

    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // Dataset row of a node, and the node of a dataset row.
    int rowOf(const QModelIndex &index) const;
    QModelIndex indexOfRow(int datasetRow) const;
    // Dataset row of the node's parent, -1 at the top level.
    int parentRowOf(int datasetRow) const;
    // The key of a row as the tree compares it; null when the row has none.
    QString keyOfRow(int datasetRow) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // An in-place edit reached the dataset and was posted.
    void editPosted(int datasetRow);
    // An edit was refused; the message is Greek and meant for the user.
    void editRejected(const QString &message);

private:
    struct Node {
        int parent = -1;            // dataset row of the parent node, -1 at the top
        int position = 0;           // place among the parent's children
        std::vector<int> children;  // dataset rows
        QString key;                // as read when the shape was built
        QString parentKey;
    };

    void rebuild();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    QString keyAt(int row, int column) const;
    const std::vector<int> &childrenOf(int datasetRow) const;

    DatasetModel *m_source = nullptr;
    QString m_keyField;
    QString m_parentField;
    QString m_displayField;
    bool m_readOnly = false;
    bool m_resetting = false;

    std::vector<Node> m_nodes;   // one per dataset row
    std::vector<int> m_roots;
    int m_keyColumn = -1;
    int m_parentColumn = -1;
    int m_displayColumn = -1;
};
