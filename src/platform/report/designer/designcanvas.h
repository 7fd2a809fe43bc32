#pragma once
#include "platform/report/reporttemplate.h"

#include <QWidget>

class DesignDocument;

// The design surface: the template's bands one under the other at their
// printed size, objects placed, moved and resized with the mouse on a
// millimetre grid, fields dropped in from the data tree.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    enum class Tool { Select, Text, Line, Rect, Picture };

    // What is selected: an object, a band (object -1) or the page (band -1).
    struct Selection {
        int band = -1;
        int object = -1;
        bool operator==(const Selection &) const = default;
    };

    static const char *const kFieldMimeType; // "Dataset.Field" dragged from the data tree

    explicit DesignCanvas(DesignDocument *doc, QWidget *parent = nullptr);

    Selection selection() const { return m_selection; }
    void select(const Selection &s);
    void setTool(Tool tool) { m_tool = tool; }
    Tool tool() const { return m_tool; }
    void setZoom(double zoom);
    double pxPerMm() const;

    QSize sizeHint() const override;
    // Where things are, in widget pixels (for tests and drops).
    QRectF bandBodyRect(int band) const;
    QRectF objectRect(int band, int object) const;
    QPointF toMm(int band, const QPointF &widgetPos) const;
    void deleteSelection();
    // Places a text showing the field ("Dataset.Field") where it was dropped.
    bool dropField(const QString &field, const QPointF &widgetPos);

Q_SIGNALS:
    void selectionChanged();
    void editTextRequested(int band, int object);
    void toolFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };

    double bandTop(int band) const;       // pixel y of the band's title strip
    int bandAt(const QPointF &pos) const; // the band whose title or body is under pos
    int objectAt(int band, const QPointF &pos) const;
    static double snap(double mm) { return std::round(mm); }
    void documentChanged();
    void insertObject(int band, const QPointF &mm);
    void drawObject(QPainter &p, const ReportObject &o, const QRectF &r) const;

    DesignDocument *m_doc;
    Selection m_selection;
    Tool m_tool = Tool::Select;
    double m_zoom = 1.0;

    Drag m_drag = Drag::None;
    QPointF m_pressPos;
    QRectF m_pressGeometry;   // mm
    double m_pressHeight = 0; // mm
    QRectF m_dragGeometry;    // mm, shown while dragging
    double m_dragHeight = 0;
};
