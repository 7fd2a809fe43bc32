#pragma once
// Draws the grid's cells (records, group rows, group footers, buttons, check
// boxes, grid lines) and edits them with the editor of the column's kind.

#include <QStyledItemDelegate>

class GridTableView;

class GridItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridItemDelegate(GridTableView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The editor a cell gets (Auto resolved from the column and the value;
    // a null takes the kind of the column's other values when scanColumn).
    int editorKindOf(const QModelIndex &index, bool scanColumn = false) const;

Q_SIGNALS:
    void buttonClicked(const QModelIndex &index);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    GridTableView *m_view;
};
