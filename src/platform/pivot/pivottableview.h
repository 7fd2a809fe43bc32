#pragma once
// The body of a pivot grid: column headers, row headers and cells of the
// table's result, scrolled by lines. A click on a group's box expands or
// collapses it; the header menu works on the value under the mouse.

#include "platform/pivot/pivotpainter.h"

#include <QAbstractScrollArea>
#include <QPointer>

class PivotTable;
class QAction;
class QMenu;

class PivotTableView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PivotTableView(PivotTable *table, QWidget *parent = nullptr);

    void setPivotStyle(const PivotStyle &style);
    const PivotGeometry &geometryOfTable() const { return m_geometry; }
    PivotBlock visibleBlock() const;

    // (column line, row line) of the selected cell, (-1, -1) when none.
    QPoint currentCell() const { return m_current; }
    void setCurrentCell(QPoint cell);

    struct Hit {
        const PivotResult::Axis *axis = nullptr;    // the header hit, or none
        const PivotResult::HeaderCell *cell = nullptr;
        bool onExpander = false;
        QPoint dataCell{-1, -1};                    // (column line, row line) of a value cell
    };
    Hit hitTest(QPoint viewportPos) const;
    // Where a header cell is on the viewport (tests click there).
    QRect headerCellRect(const PivotResult::Axis &axis, const PivotResult::HeaderCell &cell) const;

    // Expands or collapses the group a header cell stands for.
    void toggle(const PivotResult::Axis &axis, const PivotResult::HeaderCell &cell);
    // The value menu of a header cell: expand, collapse, expand all, collapse all.
    QMenu *valueMenu(const PivotResult::Axis &axis, const PivotResult::HeaderCell &cell, QWidget *parent);

    void setCellMenu(QMenu *menu) { m_cellMenu = menu; }

    // The field whose width a drag at pos would change (the border of a row
    // level in the corner, or of a value column in the header), or none.
    QString resizableFieldAt(QPoint pos, int *edge = nullptr) const;
    // "Show Field List" / "Hide Field List", added to the value menu.
    void setFieldListAction(QAction *action) { m_fieldListAction = action; }

Q_SIGNALS:
    void menuAboutToShow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void relayout();
    void updateScrollBars();
    QString fieldNameOf(const PivotResult::Axis &axis, int node) const;

    PivotTable *m_table;
    PivotStyle m_style;
    PivotGeometry m_geometry;
    QPoint m_current{-1, -1};
    QString m_resizing;     // the field whose width is being dragged
    int m_resizeStart = 0;  // left edge of the column being sized
    QPointer<QMenu> m_cellMenu;
    QPointer<QAction> m_fieldListAction;
};
