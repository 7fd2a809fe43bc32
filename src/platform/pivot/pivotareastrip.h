#pragma once
// One area of a pivot grid (filter, data, column or row) as a strip of field
// buttons. Fields are dragged in and out and within it; a click on a button
// turns its order round, a click on its filter mark opens the filter pop-up,
// and its menu hides the field or moves it.

#include "platform/pivot/engine/pivotlayout.h"

#include <QPointer>
#include <QWidget>

class PivotTable;
class QAction;
class QMenu;

class PivotAreaStrip : public QWidget {
    Q_OBJECT
public:
    PivotAreaStrip(PivotTable *table, PivotArea area, QWidget *parent = nullptr);

    PivotArea area() const { return m_area; }
    QStringList fieldNames() const;                  // in area order
    QRect buttonRect(const QString &field) const;    // where the field's button is
    QRect filterMarkRect(const QString &field) const;
    // Where a field dropped at x would go among the others.
    int dropPosition(int x, const QString &field) const;

    QMenu *fieldMenu(const QString &field, QWidget *parent);
    void setFieldListAction(QAction *action) { m_fieldListAction = action; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void filterRequested(const QString &field, const QRect &globalButtonRect);
    void menuAboutToShow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The buttons laid out in lines no wider than width.
    QList<QPair<QString, QRect>> buttons(int width) const;
    QList<QPair<QString, QRect>> buttons() const { return buttons(width()); }
    QString fieldAt(QPoint pos) const;
    QString hintText() const;

    PivotTable *m_table;
    PivotArea m_area;
    QString m_pressedField;
    QPoint m_pressPos;
    QPointer<QAction> m_fieldListAction;
};
