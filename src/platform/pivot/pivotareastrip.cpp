/*
 * Draws one pivot area as lines of field buttons and turns mouse, menu and drag input into layout
 * changes on the shared PivotTable. Button geometry comes from buttons(), which every hit test,
 * paint and size hint lays out again from the current layout, so no positions are cached. A left
 * press remembers the field under it. Moving past the drag distance starts a drag carrying the
 * field name. A release on the same button either asks for the filter pop-up or flips the order.
 * Drops end in setFieldArea, and the table's changed() then relays out and repaints the strip.
 */
#include "platform/pivot/pivotareastrip.h"

#include "platform/pivot/engine/pivottable.h"
#include "platform/pivot/engine/pivottexts.h"
#include "platform/pivot/pivotfieldmime.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {
// Margin is the border around the buttons, Gap the space between buttons and between lines,
// MarkWidth the filter mark at each button's right end.
constexpr int Margin = 3;
constexpr int Gap = 4;
constexpr int MarkWidth = 14;
}

PivotAreaStrip::PivotAreaStrip(PivotTable *table, PivotArea area, QWidget *parent)
    : QWidget(parent), m_table(table), m_area(area)
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A change can add or remove buttons and so change the height needed for a width;
    // updateGeometry makes the parent layout ask again.
    connect(m_table, &PivotTable::changed, this, [this] { updateGeometry(); update(); });
}

QStringList PivotAreaStrip::fieldNames() const
{
    QStringList names;
    const PivotLayout &layout = m_table->layout();
    // Layout fields in area order. Fields whose name the source has no column for get no button.
    for (int f : layout.fieldsIn(m_area))
        if (m_table->source().indexOf(layout.fields.at(f).name) >= 0)
            names.append(layout.fields.at(f).name);
    return names;
}

QList<QPair<QString, QRect>> PivotAreaStrip::buttons(int width) const
{
    QList<QPair<QString, QRect>> list;
    const QFontMetrics fm(font());
    const int h = fm.height() + 8;
    int x = Margin, y = Margin;
    for (const QString &name : fieldNames()) {
        const PivotFieldLayout *f = m_table->layout().field(name);
        // The width is the caption plus 16 px of padding plus the filter mark, plus 10 px for the
        // order arrow in every area but Data.
        const int w = fm.horizontalAdvance(f->caption) + 16 + MarkWidth + (m_area == PivotArea::Data ? 0 : 10);
        // Wraps only when the line already holds a button, so a button wider than the strip still
        // gets its own line. With width 200 and buttons 120 wide, the first button sits at x 3.
        // The second would end at 247, past 197, so it starts a new line at x 3, y 3 + h + 4.
        if (x > Margin && x + w > width - Margin) {   // a full line: go on below
            x = Margin;
            y += h + Gap;
        }
        list.append({name, QRect(x, y, w, h)});
        x += w + Gap;
    }
    return list;
}

int PivotAreaStrip::heightForWidth(int width) const
{
    const QFontMetrics fm(font());
    // Starts at one button's height, so an empty strip keeps room for its hint line.
    int bottom = fm.height() + 8 + Margin;
    for (const auto &[name, rect] : buttons(width))
        bottom = std::max(bottom, rect.bottom() + 1);
    return bottom + Margin;
}

QSize PivotAreaStrip::minimumSizeHint() const
{
    // Before the widget has a width, it uses the one-line width from sizeHint.
    return QSize(60, heightForWidth(width() > 0 ? width() : sizeHint().width()));
}

QRect PivotAreaStrip::buttonRect(const QString &field) const
{
    // The match ignores case. A field with no button here gives an empty rect.
    for (const auto &[name, rect] : buttons())
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return rect;
    return QRect();
}

QRect PivotAreaStrip::filterMarkRect(const QString &field) const
{
    const QRect r = buttonRect(field);
    // The rightmost MarkWidth pixels of the button. An empty rect stays empty, so contains() on it
    // is always false.
    return r.isEmpty() ? r : QRect(r.right() - MarkWidth, r.top(), MarkWidth, r.height());
}

QString PivotAreaStrip::fieldAt(QPoint pos) const
{
    for (const auto &[name, rect] : buttons())
        if (rect.contains(pos))
            return name;
    return QString();
}

int PivotAreaStrip::dropPosition(int x, const QString &field) const
{
    int position = 0;
    // Counts the buttons whose centres lie left of x, skipping the dragged field's own button.
    // With A, B and C centred at 20, 60 and 100, dropping A at x 80 counts only B and gives
    // position 1. Only x is used, so on a wrapped strip buttons on other lines count too.
    for (const auto &[name, rect] : buttons()) {
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            continue;
        if (rect.center().x() < x)
            ++position;
    }
    return position;
}

QString PivotAreaStrip::hintText() const
{
    switch (m_area) {
    case PivotArea::Filter: return PivotTexts::text(u"scxDropFilterFields"_s);
    case PivotArea::Data: return PivotTexts::text(u"scxDropDataItems"_s);
    case PivotArea::Row: return PivotTexts::text(u"scxDropRowFields"_s);
    case PivotArea::Column: return PivotTexts::text(u"scxDropColumnFields"_s);
    // The hidden area has no strip hint, so it gives an empty text.
    case PivotArea::Hidden: break;
    }
    return QString();
}

QSize PivotAreaStrip::sizeHint() const
{
    const QFontMetrics fm(font());
    int width = 2 * Margin;
    // Lays out at unlimited width, so all buttons share one line; the width ends at the last
    // button's right edge plus Margin.
    for (const auto &[name, rect] : buttons(QWIDGETSIZE_MAX))
        width = rect.right() + Margin;
    // An empty strip is sized to fit its hint text instead.
    if (fieldNames().isEmpty())
        width = fm.horizontalAdvance(hintText()) + 4 * Margin;
    return QSize(width, heightForWidth(width));
}

void PivotAreaStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const auto list = buttons();
    // With no buttons, shows the area's hint in the disabled text colour, cut off with an ellipsis
    // to fit.
    if (list.isEmpty()) {
        p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        p.drawText(rect().adjusted(2 * Margin, 0, -Margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(hintText(), Qt::ElideRight, width() - 3 * Margin));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto &[name, r] : list) {
        const PivotFieldLayout *f = m_table->layout().field(name);
        p.setPen(palette().color(QPalette::Mid));
        p.setBrush(palette().button());
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.setPen(palette().color(QPalette::ButtonText));
        // Text keeps 8 px of padding on the left and stops where the filter mark begins.
        QRect text = r.adjusted(8, 0, -MarkWidth, 0);
        if (m_area != PivotArea::Data) {
            // The order mark: a small triangle pointing the way values run.
            const int cx = text.right() - 4, cy = r.center().y();
            QPainterPath arrow;
            // For descending order the tip points down; for ascending it points up.
            if (f->descending) {
                arrow.moveTo(cx - 3, cy - 2); arrow.lineTo(cx + 3, cy - 2); arrow.lineTo(cx, cy + 2);
            } else {
                arrow.moveTo(cx - 3, cy + 2); arrow.lineTo(cx + 3, cy + 2); arrow.lineTo(cx, cy - 2);
            }
            p.fillPath(arrow, palette().color(QPalette::ButtonText));
            // Gives up the same 10 px that buttons() added for the arrow.
            text.setRight(text.right() - 10);
        }
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, f->caption);
        // The filter mark, darker when the field filters.
        const QRect mark = filterMarkRect(name);
        QPainterPath funnel;
        const int mx = mark.center().x(), my = mark.center().y();
        funnel.moveTo(mx - 4, my - 3); funnel.lineTo(mx + 4, my - 3); funnel.lineTo(mx + 1, my + 1);
        funnel.lineTo(mx + 1, my + 4); funnel.lineTo(mx - 1, my + 4); funnel.lineTo(mx - 1, my + 1);
        funnel.closeSubpath();
        // Filled blue only while the field's filter is active.
        p.fillPath(funnel, f->filter.isActive() ? QColor(Qt::blue) : palette().color(QPalette::Mid));
    }
}

void PivotAreaStrip::mousePressEvent(QMouseEvent *event)
{
    // Only a left press can start a drag or a click. The position is kept to measure the drag
    // distance.
    m_pressedField = event->button() == Qt::LeftButton ? fieldAt(event->position().toPoint()) : QString();
    m_pressPos = event->position().toPoint();
}

void PivotAreaStrip::mouseMoveEvent(QMouseEvent *event)
{
    // Smaller movements still count as a click.
    if (m_pressedField.isEmpty()
        || (event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    const QString field = m_pressedField;
    // Cleared before the drag, so the release that follows a drag is not taken as a click.
    m_pressedField.clear();
    auto *drag = new QDrag(this);
    drag->setMimeData(PivotFieldMime::create(field));
    // QDrag::exec runs until the drop or cancel; the drop target applies the move.
    drag->exec(Qt::MoveAction);
}

void PivotAreaStrip::mouseReleaseEvent(QMouseEvent *event)
{
    const QString field = m_pressedField;
    m_pressedField.clear();
    // A click counts only when the release lands on the button the press started on.
    if (field.isEmpty() || fieldAt(event->position().toPoint()) != field)
        return;
    if (filterMarkRect(field).contains(event->position().toPoint())) {
        const QRect r = buttonRect(field);
        // The button rect is mapped to global coordinates, so the pop-up can be placed beside the
        // button.
        Q_EMIT filterRequested(field, QRect(mapToGlobal(r.topLeft()), r.size()));
    } else if (m_area != PivotArea::Data) {
        // Data fields have no order to flip.
        m_table->setDescending(field, !m_table->layout().field(field)->descending);
    }
}

QMenu *PivotAreaStrip::fieldMenu(const QString &field, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    // The menu deletes itself once closed, so the caller never frees it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList names = fieldNames();
    // The field's index among the strip's shown fields, or -1 if it is not among them.
    const int at = int(names.indexOf(field));
    menu->addAction(PivotTexts::text(u"scxHide"_s), this, [this, field] {
        m_table->setFieldArea(field, PivotArea::Hidden);
    });
    QMenu *order = menu->addMenu(PivotTexts::text(u"scxOrder"_s));
    // Each entry moves the field to a position within the same area and is disabled when the field
    // is already there. With four fields and the field at index 1, Beginning gives 0, End 3, Left
    // 0 and Right 2, all enabled.
    auto move = [&](const QString &textId, int position, bool enabled) {
        order->addAction(PivotTexts::text(textId), this, [this, field, position] {
            m_table->setFieldArea(field, m_area, position);
        })->setEnabled(enabled);
    };
    move(u"scxMoveToBeginning"_s, 0, at > 0);
    move(u"scxMoveToEnd"_s, int(names.size()) - 1, at < names.size() - 1);
    move(u"scxMoveToLeft"_s, std::max(0, at - 1), at > 0);
    move(u"scxMoveToRight"_s, at + 1, at < names.size() - 1);
    // The shared field-list action is added only while it is set; being held by a QPointer, a
    // deleted action reads as null here.
    if (m_fieldListAction) {
        menu->addSeparator();
        menu->addAction(m_fieldListAction);
    }
    return menu;
}

void PivotAreaStrip::contextMenuEvent(QContextMenuEvent *event)
{
    const QString field = fieldAt(event->pos());
    // Emitted before any menu, even when none is then shown.
    Q_EMIT menuAboutToShow();
    if (!field.isEmpty()) {
        fieldMenu(field, this)->popup(event->globalPos());
    } else if (m_fieldListAction) {
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(m_fieldListAction);
        menu->popup(event->globalPos());
    }
}

void PivotAreaStrip::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepts only drags that carry a field name, whether from another strip, this one or the
    // field list.
    if (!PivotFieldMime::fieldOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void PivotAreaStrip::dragMoveEvent(QDragMoveEvent *event)
{
    if (!PivotFieldMime::fieldOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void PivotAreaStrip::dropEvent(QDropEvent *event)
{
    const QString field = PivotFieldMime::fieldOf(event->mimeData());
    if (field.isEmpty())
        return;
    event->acceptProposedAction();
    // The field leaves whatever area it was in and takes the computed position in this one.
    m_table->setFieldArea(field, m_area, dropPosition(event->position().toPoint().x(), field));
}
