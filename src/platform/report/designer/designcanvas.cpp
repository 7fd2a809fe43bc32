/*
 * Edits a report template on screen: bands are stacked top to bottom, each a title strip and a
 * white body of its height in millimetres times pxPerMm, with objects placed in millimetres from
 * the body's top-left corner. Presses start one of three drags (move, resize, band height) whose
 * state bandTop, bandBodyRect and objectRect read, so the canvas shows the drag live while the
 * document is untouched. Release, arrow keys, Delete and field drops each change the document
 * through one labelled DesignDocument call. Any document change ends the drag, trims the selection
 * and resizes the canvas.
 */
#include "platform/report/designer/designcanvas.h"

#include "platform/report/designer/designdocument.h"
#include "platform/report/reportpainter.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

#include <cmath>

namespace {
constexpr int kLeft = 12;  // pixels left of the bands
constexpr int kTitle = 18; // height of a band's title strip
constexpr int kGap = 6;    // between bands
constexpr int kHandle = 7; // resize handle
constexpr int kEdge = 4;   // how near a band's lower edge counts as on it
}

// The MIME type a field drag must carry; its data is the field name in UTF-8.
const char *const DesignCanvas::kFieldMimeType = "application/x-domora-report-field";

DesignCanvas::DesignCanvas(DesignDocument *doc, QWidget *parent)
    : QWidget(parent)
    , m_doc(doc)
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    connect(doc, &DesignDocument::changed, this, &DesignCanvas::documentChanged);
}

double DesignCanvas::pxPerMm() const
{
    // Example: zoom 1 on a 96-dpi screen gives about 3.78 px per mm.
    return m_zoom * logicalDpiX() / 25.4;
}

void DesignCanvas::setZoom(double zoom)
{
    // Zoom is kept between a quarter and four times.
    m_zoom = qBound(0.25, zoom, 4.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize DesignCanvas::sizeHint() const
{
    const ReportTemplate &t = m_doc->reportTemplate();
    const int n = int(t.bands.size());
    const double width = t.page.printableRect().width() * pxPerMm();
    // Width is the printable width plus a left margin on both sides; bandTop(n) is the top of a
    // band after the last, so the height ends one gap below it.
    return QSize(int(width) + 2 * kLeft, int(bandTop(n)) + kGap);
}

double DesignCanvas::bandTop(int band) const
{
    const ReportTemplate &t = m_doc->reportTemplate();
    double y = kGap;
    for (int i = 0; i < band && i < t.bands.size(); ++i) {
        // During a band height drag the dragged band uses the live height, moving every band below
        // it. Example at 3.78 px/mm with heights 20 and 30 mm: band 2 starts at 6 + (18 + 75.6 +
        // 6) + (18 + 113.4 + 6) = 243 px.
        const double h = (m_drag == Drag::BandHeight && i == m_selection.band) ? m_dragHeight : t.bands.at(i).height;
        y += kTitle + h * pxPerMm() + kGap;
    }
    return y;
}

QRectF DesignCanvas::bandBodyRect(int band) const
{
    const ReportTemplate &t = m_doc->reportTemplate();
    const double h = (m_drag == Drag::BandHeight && band == m_selection.band) ? m_dragHeight : t.bands.at(band).height;
    return QRectF(kLeft, bandTop(band) + kTitle, t.page.printableRect().width() * pxPerMm(), h * pxPerMm());
}

QRectF DesignCanvas::objectRect(int band, int object) const
{
    const ReportObject &o = m_doc->reportTemplate().bands.at(band).objects.at(object);
    QRectF g = o.geometry;
    // The dragged object is drawn at its live geometry; a band height drag changes no object.
    if (m_drag != Drag::None && m_drag != Drag::BandHeight && m_selection == Selection{band, object})
        g = m_dragGeometry;
    const QRectF body = bandBodyRect(band);
    const double s = pxPerMm();
    return QRectF(body.left() + g.x() * s, body.top() + g.y() * s, g.width() * s, g.height() * s);
}

QPointF DesignCanvas::toMm(int band, const QPointF &pos) const
{
    const QRectF body = bandBodyRect(band);
    return (pos - body.topLeft()) / pxPerMm();
}

int DesignCanvas::bandAt(const QPointF &pos) const
{
    const int n = int(m_doc->reportTemplate().bands.size());
    for (int i = 0; i < n; ++i) {
        const QRectF body = bandBodyRect(i);
        // A band owns its title, its body and 4 px below the body so its lower edge can be
        // grabbed; the rest of each gap belongs to no band.
        if (pos.y() >= bandTop(i) && pos.y() <= body.bottom() + kEdge)
            return i;
    }
    return -1;
}

int DesignCanvas::objectAt(int band, const QPointF &pos) const
{
    const auto &objects = m_doc->reportTemplate().bands.at(band).objects;
    // Searches from the last object, the one drawn on top, so the visible one is picked where
    // objects overlap.
    for (int i = int(objects.size()) - 1; i >= 0; --i) {
        QRectF r = objectRect(band, i).normalized();
        r.adjust(-3, -3, 3, 3); // lines have no thickness to hit
        if (r.contains(pos))
            return i;
    }
    return -1;
}

void DesignCanvas::select(const Selection &s)
{
    if (s == m_selection)
        return;
    m_selection = s;
    update();
    // Emitted only when the selection really changes.
    Q_EMIT selectionChanged();
}

void DesignCanvas::documentChanged()
{
    // Undo may take away what was selected.
    const ReportTemplate &t = m_doc->reportTemplate();
    Selection s = m_selection;
    if (s.band >= t.bands.size())
        s = Selection();
    else if (s.band >= 0 && s.object >= t.bands.at(s.band).objects.size())
        s.object = -1;
    // A drag in progress is dropped, since the geometry it started from may be gone.
    m_drag = Drag::None;
    updateGeometry();
    resize(sizeHint());
    select(s);
    update();
    Q_EMIT selectionChanged();
}

void DesignCanvas::insertObject(int band, const QPointF &mm)
{
    ReportObject o;
    const QPointF at(snap(qMax(0.0, mm.x())), snap(qMax(0.0, mm.y())));
    o.font = m_doc->reportTemplate().defaultFont;
    switch (m_tool) {
    case Tool::Text:
        o.kind = ReportObject::Kind::Text;
        o.name = m_doc->freeName(QStringLiteral("Memo"));
        // Default sizes are in millimetres: text 40 × 6, a 40 mm horizontal line, a 40 × 20
        // rectangle and a 30 × 20 picture.
        o.geometry = QRectF(at, QSizeF(40, 6));
        o.text = QStringLiteral("Κείμενο");
        break;
    case Tool::Line:
        o.kind = ReportObject::Kind::Line;
        o.name = m_doc->freeName(QStringLiteral("Line"));
        o.geometry = QRectF(at, QSizeF(40, 0));
        break;
    case Tool::Rect:
        o.kind = ReportObject::Kind::Rect;
        o.name = m_doc->freeName(QStringLiteral("Shape"));
        o.geometry = QRectF(at, QSizeF(40, 20));
        break;
    case Tool::Picture:
        o.kind = ReportObject::Kind::Picture;
        o.name = m_doc->freeName(QStringLiteral("Picture"));
        o.geometry = QRectF(at, QSizeF(30, 20));
        break;
    case Tool::Select:
        // With the select tool nothing is inserted.
        return;
    }
    const int index = m_doc->addObject(band, o);
    // One insertion per tool pick: the tool falls back to Select and toolFinished tells the owner.
    m_tool = Tool::Select;
    select({band, index});
    Q_EMIT toolFinished();
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    const int band = bandAt(pos);
    m_pressPos = pos;
    // The selected object's handle wins, even where the object overhangs its band.
    if (m_tool == Tool::Select && m_selection.band >= 0 && m_selection.object >= 0) {
        const QRectF r = objectRect(m_selection.band, m_selection.object);
        // The grab square is 14 px wide, centred on the bottom-right corner, wider than the 7 px
        // handle that is drawn.
        if (QRectF(r.bottomRight() - QPointF(kHandle, kHandle), QSizeF(2 * kHandle, 2 * kHandle)).contains(pos)) {
            m_drag = Drag::Resize;
            m_pressGeometry = m_dragGeometry =
                m_doc->reportTemplate().bands.at(m_selection.band).objects.at(m_selection.object).geometry;
            return;
        }
    }
    if (band < 0) {
        select({});
        return;
    }
    const QRectF body = bandBodyRect(band);
    // Insertion happens only inside a band body; a press on its title or lower-edge zone is
    // handled as with the select tool.
    if (m_tool != Tool::Select && body.contains(pos)) {
        insertObject(band, toMm(band, pos));
        return;
    }
    const int object = objectAt(band, pos);
    if (object >= 0) {
        select({band, object});
        m_drag = Drag::Move;
        m_pressGeometry = m_dragGeometry = m_doc->reportTemplate().bands.at(band).objects.at(object).geometry;
        return;
    }
    // A press on the title or on empty body selects the band itself; near its lower edge it also
    // starts a height drag.
    select({band, -1});
    if (std::abs(pos.y() - body.bottom()) <= kEdge) {
        m_drag = Drag::BandHeight;
        m_pressHeight = m_dragHeight = m_doc->reportTemplate().bands.at(band).height;
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (m_drag == Drag::None) {
        const int band = bandAt(pos);
        const bool onEdge = band >= 0 && std::abs(pos.y() - bandBodyRect(band).bottom()) <= kEdge;
        setCursor(onEdge ? Qt::SizeVerCursor : (m_tool != Tool::Select ? Qt::CrossCursor : Qt::ArrowCursor));
        return;
    }
    // The mouse offset from the press, in millimetres.
    const QPointF d = (pos - m_pressPos) / pxPerMm();
    switch (m_drag) {
    case Drag::Move:
        m_dragGeometry = m_pressGeometry.translated(snap(d.x()), snap(d.y()));
        // The object's left and top are kept at or beyond the band's top-left corner.
        m_dragGeometry.moveTo(qMax(0.0, m_dragGeometry.x()), qMax(0.0, m_dragGeometry.y()));
        break;
    case Drag::Resize: {
        const ReportObject &o = m_doc->reportTemplate().bands.at(m_selection.band).objects.at(m_selection.object);
        // Lines may shrink to zero in width or height so they can be horizontal or vertical; other
        // objects keep at least 1 mm.
        const double minimum = o.kind == ReportObject::Kind::Line ? 0 : 1;
        m_dragGeometry.setWidth(qMax(minimum, snap(m_pressGeometry.width() + d.x())));
        m_dragGeometry.setHeight(qMax(minimum, snap(m_pressGeometry.height() + d.y())));
        break;
    }
    case Drag::BandHeight:
        m_dragHeight = qMax(0.0, snap(m_pressHeight + d.y()));
        updateGeometry();
        // The canvas grows or shrinks with the dragged band.
        resize(sizeHint());
        break;
    case Drag::None:
        break;
    }
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *)
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    const Selection s = m_selection;
    if (drag == Drag::Move || drag == Drag::Resize) {
        ReportObject o = m_doc->reportTemplate().bands.at(s.band).objects.at(s.object);
        // Only a real change is sent to the document, so a click without movement adds no undo
        // step.
        if (o.geometry != m_dragGeometry) {
            o.geometry = m_dragGeometry;
            m_doc->setObject(s.band, s.object, o,
                             drag == Drag::Move ? QStringLiteral("Μετακίνηση") : QStringLiteral("Αλλαγή μεγέθους"));
        }
    } else if (drag == Drag::BandHeight) {
        ReportBand b = m_doc->reportTemplate().bands.at(s.band);
        if (b.height != m_dragHeight) {
            b.height = m_dragHeight;
            m_doc->setBand(s.band, b, QStringLiteral("Ύψος ζώνης"));
        }
    }
    update();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int band = bandAt(event->position());
    const int object = band >= 0 ? objectAt(band, event->position()) : -1;
    if (object >= 0 && m_doc->reportTemplate().bands.at(band).objects.at(object).kind == ReportObject::Kind::Text)
        Q_EMIT editTextRequested(band, object);
}

void DesignCanvas::deleteSelection()
{
    const Selection s = m_selection;
    if (s.band < 0 || s.object < 0)
        return;
    // The selection is cut back to the band before removal, so it points at no object when the
    // document reports the change.
    select({s.band, -1});
    m_doc->removeObject(s.band, s.object);
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    const Selection s = m_selection;
    if (event->key() == Qt::Key_Delete) {
        deleteSelection();
        return;
    }
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Up:
        step = {0, -1};
        break;
    case Qt::Key_Down:
        step = {0, 1};
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (s.band < 0 || s.object < 0)
        return;
    ReportObject o = m_doc->reportTemplate().bands.at(s.band).objects.at(s.object);
    // Arrow keys move the object by 1 mm unsnapped, kept at or beyond the band's corner, one undo
    // step per press.
    o.geometry.translate(step);
    o.geometry.moveTo(qMax(0.0, o.geometry.x()), qMax(0.0, o.geometry.y()));
    m_doc->setObject(s.band, s.object, o, QStringLiteral("Μετακίνηση"));
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kFieldMimeType)))
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    const int band = bandAt(event->position());
    // Dropping is offered only over a band.
    if (band >= 0 && event->mimeData()->hasFormat(QLatin1String(kFieldMimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignCanvas::dropEvent(QDropEvent *event)
{
    const QString field = QString::fromUtf8(event->mimeData()->data(QLatin1String(kFieldMimeType)));
    if (dropField(field, event->position()))
        event->acceptProposedAction();
}

bool DesignCanvas::dropField(const QString &field, const QPointF &pos)
{
    const int band = bandAt(pos);
    if (band < 0 || field.isEmpty())
        return false;
    const QPointF mm = toMm(band, pos);
    // The whole template is copied and edited so the new memo and a possible dataset change go in
    // as one undoable step.
    ReportTemplate t = m_doc->reportTemplate();
    ReportBand &b = t.bands[band];
    ReportObject o;
    o.name = m_doc->freeName(QStringLiteral("Memo"));
    o.font = t.defaultFont;
    // The 6 mm memo is kept inside the band's height: in a 20 mm band its top lies between 0 and
    // 14 mm.
    o.geometry = QRectF(snap(qMax(0.0, mm.x())), snap(qBound(0.0, mm.y(), qMax(0.0, b.height - 6))), 40, 6);
    o.text = QLatin1Char('[') + field + QLatin1Char(']');
    b.objects.append(o);
    // A data band without a dataset takes that of the first field dropped on it.
    if (isDataBand(b.kind) && b.dataset.isEmpty())
        b.dataset = field.section(QLatin1Char('.'), 0, 0);
    m_doc->apply(t, QStringLiteral("Νέο πεδίο"));
    // The new memo is the last object of the band in the template just applied.
    select({band, int(b.objects.size()) - 1});
    return true;
}

void DesignCanvas::drawObject(QPainter &p, const ReportObject &o, const QRectF &r) const
{
    QPen pen(o.color);
    // Pens are at least 1 px wide whatever the zoom.
    pen.setWidthF(qMax(1.0, o.penWidth * pxPerMm()));
    switch (o.kind) {
    case ReportObject::Kind::Text: {
        // Scales the object's point size with the zoom: pxPerMm × 25.4 / logicalDpiY equals the
        // zoom when horizontal and vertical DPI agree.
        const double pointScale = pxPerMm() * 25.4 / logicalDpiY();
        p.setFont(ReportPainter::font(o.font, pointScale));
        p.setPen(o.color);
        // The alignment goes to drawText without the justify bit.
        int flags = int(o.alignment & ~Qt::AlignJustify);
        if (o.wordWrap)
            flags |= Qt::TextWordWrap;
        p.save();
        p.setClipRect(r.adjusted(-1, -1, 1, 1));
        p.drawText(r, flags, o.text);
        p.restore();
        // A framed memo shows its frame solid in its own colour; an unframed one gets a grey
        // dotted outline so it stays visible while designing.
        QPen dotted(o.frame ? o.color : QColor(150, 150, 150));
        dotted.setStyle(o.frame ? Qt::SolidLine : Qt::DotLine);
        p.setPen(dotted);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        break;
    }
    case ReportObject::Kind::Line:
        p.setPen(pen);
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
    case ReportObject::Kind::Rect:
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        break;
    case ReportObject::Kind::Picture:
        p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(r);
        p.setPen(QColor(90, 90, 90));
        p.setFont(font());
        // The placeholder names the picture field, else the picture file, else a default label.
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                   o.pictureField.isEmpty() ? (o.pictureFile.isEmpty() ? QStringLiteral("Εικόνα") : o.pictureFile)
                                            : o.pictureField);
        break;
    }
}

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ReportTemplate &t = m_doc->reportTemplate();
    const double s = pxPerMm();
    for (int i = 0; i < t.bands.size(); ++i) {
        const ReportBand &b = t.bands.at(i);
        const QRectF body = bandBodyRect(i);
        const QRectF title(body.left(), bandTop(i), body.width(), kTitle);
        // The title strip is highlighted only when the band itself is selected, not one of its
        // objects.
        const bool selectedBand = m_selection.band == i && m_selection.object < 0;
        p.fillRect(title, selectedBand ? QColor(120, 160, 220) : QColor(200, 210, 225));
        p.setPen(Qt::black);
        p.setFont(font());
        QString caption = bandKindCaption(b.kind) + QStringLiteral(": ") + b.name;
        if (!b.dataset.isEmpty())
            caption += QStringLiteral(" (") + b.dataset + QLatin1Char(')');
        if (!b.condition.isEmpty())
            caption += QStringLiteral(" [") + b.condition + QLatin1Char(']');
        p.drawText(title.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
        p.fillRect(body, Qt::white);
        // Grid lines every 5 mm; objects snap to every millimetre.
        p.setPen(QColor(232, 236, 242));
        for (double x = 5; x < body.width() / s; x += 5)
            p.drawLine(QPointF(body.left() + x * s, body.top()), QPointF(body.left() + x * s, body.bottom()));
        for (double y = 5; y < body.height() / s; y += 5)
            p.drawLine(QPointF(body.left(), body.top() + y * s), QPointF(body.right(), body.top() + y * s));
        p.save();
        // Objects are clipped to their band body, one pixel extra on the right and bottom.
        p.setClipRect(body.adjusted(0, 0, 1, 1));
        for (int k = 0; k < b.objects.size(); ++k)
            drawObject(p, b.objects.at(k), objectRect(i, k));
        p.restore();
        p.setPen(QColor(160, 160, 160));
        p.setBrush(Qt::NoBrush);
        p.drawRect(body);
    }
    // The selection is drawn after every band, unclipped, so outline and handle show even where
    // the object overhangs its band; the index checks guard a selection not yet trimmed to the
    // template.
    if (m_selection.band >= 0 && m_selection.object >= 0 && m_selection.band < t.bands.size()
        && m_selection.object < t.bands.at(m_selection.band).objects.size()) {
        const QRectF r = objectRect(m_selection.band, m_selection.object);
        p.setPen(QPen(QColor(30, 90, 200), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.normalized());
        p.fillRect(QRectF(r.bottomRight() - QPointF(kHandle / 2.0, kHandle / 2.0), QSizeF(kHandle, kHandle)),
                   QColor(30, 90, 200));
    }
}
