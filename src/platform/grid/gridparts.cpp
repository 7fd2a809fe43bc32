/*
 * Builds the widgets around a grid view's rows: the header, the group-by box, the footer and the
 * column chooser. Each one reads column state from the GridTableView it is given and reports user
 * actions back to that view through signals or direct calls. A column drag carries its field name
 * under GridMime::Column. The header starts such a drag when the pointer leaves it upwards, the
 * box takes the drop and emits groupRequested, and a chip dragged out of the box emits
 * ungroupRequested, or ungroupDropped when it lands on the header. The footer aligns its cells
 * with the tree header's sections, and the chooser lists hidden columns and reloads whenever the
 * view emits columnsChanged.
 */
#include "platform/grid/gridparts.h"

#include "platform/grid/gridtableview.h"
#include "platform/grid/gridtexts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

namespace {

// Reads the field name that a column drag carries. When the format is absent, QMimeData::data
// returns an empty array, so the result is an empty name.
QString draggedField(const QMimeData *mime)
{
    return QString::fromUtf8(mime->data(GridMime::Column));
}

} // namespace

// ---- GridHeader -------------------------------------------------------------

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(true);
    setAcceptDrops(true);
    // An item view receives drag events through its viewport, so the viewport must accept drops as
    // well as the header widget.
    viewport()->setAcceptDrops(true);
    setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap)); // captions wrap to fit
}

QSize GridHeader::sizeHint() const
{
    // The height starts from Qt's own hint and grows to fit the tallest wrapped caption. For
    // example, a 100 px section with a 4 px margin and a 12 px sort mark leaves 80 px for text; a
    // caption that wraps to two 15 px lines then needs 15*2 + 8 + 2 = 40 px.
    QSize hint = QHeaderView::sizeHint();
    if (!model() || orientation() != Qt::Horizontal)
        return hint;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, this);
    const int indicator = isSortIndicatorShown() ? style()->pixelMetric(QStyle::PM_HeaderMarkSize, &opt, this) : 0;
    int height = hint.height();
    for (int i = 0; i < count(); ++i) {
        if (isSectionHidden(i))
            continue;
        // The text width is the section minus the margins on both sides and the space the sort
        // indicator takes. Sections too narrow to hold any text do not count.
        const int width = sectionSize(i) - 2 * margin - indicator;
        if (width <= 0)
            continue;
        const QString caption = model()->headerData(i, Qt::Horizontal).toString();
        // The very tall bounding box means only the width limits the wrapping, so the returned
        // height is the full height of the wrapped text.
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, caption);
        height = std::max(height, text.height() + 2 * margin + 2);
    }
    return QSize(hint.width(), height);
}

void GridHeader::mousePressEvent(QMouseEvent *event)
{
    // The section is remembered only for a left-button press. A value of -1 turns off the drag-out
    // path in mouseMoveEvent.
    m_pressed = event->button() == Qt::LeftButton ? logicalIndexAt(event->position().toPoint()) : -1;
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The drag-out starts only while the left button is held and the pointer is more than the
    // start-drag distance above the header's top edge. With a distance of 10 this means y < -10;
    // smaller upward moves stay ordinary section moves.
    if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton) && pos.y() < -QApplication::startDragDistance()) {
        // Leaving the header upwards: end the header's own move (away from any
        // section, so that it counts as no click) and drag the column instead.
        const int section = m_pressed;
        m_pressed = -1;
        // The release is sent far from any section, so QHeaderView ends its press or move state
        // without treating it as a click on a section, which would sort the column.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-10000, -10000), event->globalPosition(),
                            Qt::LeftButton, Qt::NoButton, event->modifiers());
        QHeaderView::mouseReleaseEvent(&release);
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        // The column's name as the view keys it: the field name, else the caption.
        QString field;
        if (model()) {
            field = model()->headerData(section, Qt::Horizontal, DatasetRole::FieldName).toString();
            if (field.isEmpty())
                field = model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        }
        mime->setData(GridMime::Column, field.toUtf8());
        drag->setMimeData(mime);
        // exec blocks until the drag ends. GroupByBox::dropEvent reports MoveAction for drops that
        // come from elsewhere, so a drop in the box signals columnDraggedOut. This header refuses
        // its own drags, so a drop back on it reports nothing.
        if (drag->exec(Qt::MoveAction) == Qt::MoveAction)
            Q_EMIT columnDraggedOut(section);
        return;
    }
    QHeaderView::mouseMoveEvent(event);
}

void GridHeader::dragEnterEvent(QDragEnterEvent *event)
{
    // Drags that this header started are refused, so a column dragged away and back does nothing.
    // Chips dragged from the group-by box are accepted.
    if (event->mimeData()->hasFormat(GridMime::Column) && event->source() != this)
        event->acceptProposedAction();
}

void GridHeader::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(GridMime::Column) && event->source() != this)
        event->acceptProposedAction();
}

void GridHeader::dropEvent(QDropEvent *event)
{
    // This is reached only for drags that the enter and move handlers accepted. The view ungroups
    // by the field name, and an unknown name does nothing.
    event->acceptProposedAction();
    Q_EMIT ungroupDropped(draggedField(event->mimeData()));
}

// ---- GroupByBox ---------------------------------------------------------------

GroupByBox::GroupByBox(GridTableView *view) : QWidget(view), m_view(view)
{
    setAcceptDrops(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Returns the captions of the grouped fields in nesting order, each looked up through the view by
// its field name.
QStringList GroupByBox::captions() const
{
    QStringList out;
    for (const QString &field : m_view->groupedFields())
        out.append(m_view->columnCaption(m_view->columnIndex(field)));
    return out;
}

QSize GroupByBox::sizeHint() const
{
    // A line is the font height plus 10. Each chip sits half a line below the one before, so the
    // height grows by half a line per grouped field. With a 14 px font the line is 24: three chips
    // give max(36, 12 + 36 + 12) = 60, and no chips give 36.
    const int line = fontMetrics().height() + 10;
    return QSize(200, std::max(line + 12, 12 + line / 2 * int(captions().size()) + line / 2));
}

QRect GroupByBox::chipRect(int position) const
{
    // Chips run left to right as a staircase. Each chip starts after the earlier chips' widths
    // plus 24 (16 px padding and an 8 px gap), and each sits half a line lower than the one
    // before. With text widths 40 and 60 and a 24 px line, chip 0 is at (8, 6) and 56 wide; chip 1
    // is at (72, 18) and 76 wide. A position past the last chip gives a zero-width rectangle.
    const QStringList texts = captions();
    const int line = fontMetrics().height() + 10;
    int x = 8;
    for (int i = 0; i < position && i < texts.size(); ++i)
        x += fontMetrics().horizontalAdvance(texts.at(i)) + 24;
    const int width = position < texts.size() ? fontMetrics().horizontalAdvance(texts.at(position)) + 16 : 0;
    return QRect(x, 6 + position * line / 2, width, line);
}

int GroupByBox::positionAt(int x) const
{
    const int count = int(captions().size());
    for (int i = 0; i < count; ++i)
        if (x < chipRect(i).center().x())
            return i;
    return count;
}

void GroupByBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QStringList texts = captions();
    // When nothing is grouped, the box shows only its caption text, which invites a drop.
    if (texts.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   GridTexts::text(GridTexts::GroupByBoxCaption));
        return;
    }
    for (int i = 0; i < texts.size(); ++i) {
        const QRect r = chipRect(i);
        p.fillRect(r, palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (i > 0) {   // the link from the column this one nests in
            const QRect prev = chipRect(i - 1);
            p.drawLine(prev.left() + 8, prev.bottom(), prev.left() + 8, r.center().y());
            p.drawLine(prev.left() + 8, r.center().y(), r.left(), r.center().y());
        }
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter, texts.at(i));
    }
}

void GroupByBox::mousePressEvent(QMouseEvent *event)
{
    // The chip under the pointer is recorded, or -1 when the press missed every chip. The press
    // position is kept to measure the drag threshold.
    m_pressed = -1;
    for (int i = 0; i < captions().size(); ++i)
        if (chipRect(i).contains(event->position().toPoint()))
            m_pressed = i;
    m_pressPos = event->position().toPoint();
}

void GroupByBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed < 0 || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // value() gives an empty name if the grouping shrank since the press. The reset means one
    // press starts at most one drag.
    const QString field = m_view->groupedFields().value(m_pressed);
    m_pressed = -1;
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setData(GridMime::Column, field.toUtf8());
    drag->setMimeData(mime);
    // Dropped back in the box moves it (handled by dropEvent); dropped
    // anywhere else takes the grouping away.
    const Qt::DropAction action = drag->exec(Qt::MoveAction);
    // A drop inside the box reports Copy (see dropEvent) and a drop on the header reports Move,
    // which the header handles itself. Only a drag that no target took ends as Ignore. The cursor
    // test keeps a release over the box itself from ungrouping.
    if (action == Qt::IgnoreAction && !rect().contains(mapFromGlobal(QCursor::pos())))
        Q_EMIT ungroupRequested(field);
}

void GroupByBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(GridMime::Column))
        event->acceptProposedAction();
}

void GroupByBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(GridMime::Column))
        event->acceptProposedAction();
}

void GroupByBox::dropEvent(QDropEvent *event)
{
    const QString field = draggedField(event->mimeData());
    // A chip moved within the box reports Copy, so its own drag does not read the move as leaving.
    // A header column reports Move, which the header reads as dragged out. In both cases the
    // view's groupBy places the field at the drop position.
    event->setDropAction(event->source() == this ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
    Q_EMIT groupRequested(field, positionAt(event->position().toPoint().x()));
}

// ---- GridFooter ---------------------------------------------------------------

GridFooter::GridFooter(GridTableView *view) : QWidget(view), m_view(view)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

QSize GridFooter::sizeHint() const
{
    // One text line plus 10 px, matching the box's line height.
    return QSize(100, fontMetrics().height() + 10);
}

QRect GridFooter::cellRect(int sourceColumn) const
{
    // Maps a source column to footer coordinates. The section's viewport position already includes
    // horizontal scrolling, and the viewport's left edge inside the tree adds the frame and the
    // row-indicator margin. Hidden or negative columns give a null rectangle, which paintEvent
    // skips.
    const QHeaderView *header = m_view->treeView()->header();
    if (sourceColumn < 0 || header->isSectionHidden(sourceColumn))
        return QRect();
    const int x = m_view->treeView()->viewport()->geometry().x() + header->sectionViewportPosition(sourceColumn);
    return QRect(x, 1, header->sectionSize(sourceColumn), height() - 2);
}

int GridFooter::columnAt(int x) const
{
    const QTreeView *tree = m_view->treeView();
    // The inverse of cellRect: logicalIndexAt gives -1 beyond the last section or in the margin
    // left of the columns.
    return tree->header()->logicalIndexAt(x - tree->viewport()->geometry().x());
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    // Columns are visited by logical index. A column whose summary text is empty draws nothing,
    // not even its frame.
    for (int c = 0; c < m_view->columnCount(); ++c) {
        const QRect r = cellRect(c);
        if (!r.isValid())
            continue;
        const QString text = m_view->footerText(c);
        if (text.isEmpty())
            continue;
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.setPen(palette().color(QPalette::WindowText));
        // Elided to the cell width minus 8, the 4 px padding on each side that the drawing
        // rectangle below leaves.
        const QString shown = fontMetrics().elidedText(text, Qt::ElideRight, r.width() - 8);
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight, shown);
    }
}

void GridFooter::contextMenuEvent(QContextMenuEvent *event)
{
    const int column = columnAt(event->pos().x());
    if (column < 0)
        return;
    // exec blocks until the menu closes, so the menu is deleted right after. Its actions set the
    // column's footer summary on the view.
    QMenu *menu = m_view->createFooterMenu(column, this);
    menu->exec(event->globalPos());
    delete menu;
}

// ---- ColumnChooser --------------------------------------------------------------

ColumnChooser::ColumnChooser(GridTableView *view)
    : QDialog(view, Qt::Tool), m_view(view), m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    resize(220, 300);
    // Each item stores the field name under Qt::UserRole, not its caption, so bringing a column
    // back works by name.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        bringBack(item->data(Qt::UserRole).toString());
    });
    // Any hide, show, move or regroup in the view rebuilds the list, so a column shown again drops
    // out of it.
    connect(view, &GridTableView::columnsChanged, this, &ColumnChooser::refresh);
    refresh();
}

QStringList ColumnChooser::offeredFields() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out.append(m_list->item(i)->data(Qt::UserRole).toString());
    return out;
}

void ColumnChooser::refresh()
{
    setWindowTitle(GridTexts::text(GridTexts::FieldChooser));
    m_list->clear();
    // Hidden columns are listed in their visual order, and only those marked offeredInChooser.
    for (int c : m_view->columnOrder()) {
        const GridColumn &column = m_view->column(c);
        if (m_view->isColumnVisible(c) || !column.offeredInChooser)
            continue;
        auto *item = new QListWidgetItem(m_view->columnCaption(c), m_list);
        item->setData(Qt::UserRole, column.name);
    }
}

void ColumnChooser::bringBack(const QString &field)
{
    // The column is looked up again by name and offeredInChooser is checked again, so a stale or
    // unknown name does nothing. Showing the column emits columnsChanged, and that refreshes this
    // list.
    const int c = m_view->columnIndex(field);
    if (c >= 0 && m_view->column(c).offeredInChooser)
        m_view->setColumnVisible(c, true);
}
