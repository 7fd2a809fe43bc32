#pragma once
// The parts around a grid view's rows: the header (whose columns can be
// dragged out into the group-by box), the group-by box, the footer and the
// column chooser.

#include <QDialog>
#include <QHeaderView>
#include <QStringList>
#include <QWidget>

class GridTableView;
class QListWidget;

namespace GridMime {
// Mime type of a column being dragged: the data is the field name (UTF-8).
inline const QString Column = QStringLiteral("application/x-domora-grid-column");
}

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget *parent = nullptr);

    // Tall enough for every shown caption wrapped to its column's width.
    QSize sizeHint() const override;

Q_SIGNALS:
    void columnDraggedOut(int logicalIndex);    // dropped elsewhere (into the group-by box)
    void ungroupDropped(const QString &field);  // a grouped column dropped back on the header

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int m_pressed = -1;
};

class GroupByBox : public QWidget {
    Q_OBJECT
public:
    explicit GroupByBox(GridTableView *view);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Where a column dropped at x goes among the grouped columns.
    int positionAt(int x) const;
    QRect chipRect(int position) const;

Q_SIGNALS:
    void groupRequested(const QString &field, int position);
    void ungroupRequested(const QString &field);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QStringList captions() const;
    GridTableView *m_view;
    int m_pressed = -1;
    QPoint m_pressPos;
};

class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(GridTableView *view);

    QSize sizeHint() const override;
    int columnAt(int x) const;                  // source column under x, -1 for none
    QRect cellRect(int sourceColumn) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    GridTableView *m_view;
};

// The hidden columns the user can bring back (double-click or Enter).
class ColumnChooser : public QDialog {
    Q_OBJECT
public:
    explicit ColumnChooser(GridTableView *view);
    void refresh();
    QStringList offeredFields() const;
    void bringBack(const QString &field);

private:
    GridTableView *m_view;
    QListWidget *m_list;
};
