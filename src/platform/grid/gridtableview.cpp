/*
 * Stacks a group-by box, a tree of rows, a footer and a filter bar into one widget over a
 * GroupingProxyModel that sits between the source model and the tree. Columns are kept as
 * GridColumn records in source order and matched to fields by name. syncColumns rebuilds them
 * whenever the model's columns change, taking earlier settings from m_settingsByName, and
 * applyColumn pushes each column's lookup resolver and group summary into the proxy. Sorting,
 * grouping, filtering and summaries are left to the proxy. A proxy reset is bracketed by
 * rememberState and restoreState so that expanded groups and the current record survive it.
 * bindNavigation keeps the tree's current row and a RecordNavigation's current record in step.
 */
#include "platform/grid/gridtableview.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/exportfmt/exportfile.h"
#include "platform/grid/griditemdelegate.h"
#include "platform/grid/gridparts.h"
#include "platform/grid/gridtexts.h"
#include "platform/widgets/prompter.h"
#include "platform/grid/lookupresolver.h"
#include "platform/grid/recordnavigation.h"
#include "platform/grid/recordnavigator.h"

#include "platform/grid/gridfilterdialog.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

// ---- the row indicator ----------------------------------------------------------

namespace {

// The strip at the left of the rows: a blank header corner above it, a cell
// beside each row, and beside the current record a mark drawn as a shape
// (no text, so it reads the same in every language and font).
class RowIndicator : public QWidget {
public:
    // The strip is a child of the tree and is placed by placeRowIndicator, never by a layout.
    explicit RowIndicator(GridTreeView *tree) : QWidget(tree), m_tree(tree) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QWidget *viewport = m_tree->viewport();
        // The strip's top is level with the header's top, so this difference is the header's
        // height, or 0 when the header is hidden.
        const int top = viewport->geometry().top() - geometry().top();   // the header's height, if shown
        p.fillRect(rect(), palette().color(QPalette::Base));
        if (top > 0) {
            QStyleOptionHeader corner;
            corner.initFrom(this);
            corner.rect = QRect(0, 0, width(), top);
            style()->drawControl(QStyle::CE_HeaderSection, &corner, &p, this);
        }
        // Clipping to the rows' band keeps a row that is partly scrolled under the header from
        // painting over the corner.
        p.setClipRect(0, top, width(), viewport->height());
        const QColor lines = palette().color(QPalette::Mid).lighter(130);
        // Walks the shown rows from the one at the viewport's top, stopping at the first row below
        // its bottom. With no rows the first index is invalid and nothing is drawn.
        for (QModelIndex index = m_tree->indexAt(QPoint(0, 0)); index.isValid(); index = m_tree->indexBelow(index)) {
            const QRect row = m_tree->visualRect(index);
            if (row.top() >= viewport->height())
                break;
            // A row's viewport top is shifted down by the header height into strip coordinates.
            const QRect cell(0, top + row.top(), width(), row.height());
            const auto kind = GridRowKind(index.data(GridRole::RowKind).toInt());
            if (kind == GridRowKind::Group) {
                // Group rows run across the strip as across the columns.
                const bool current = m_tree->currentIndex().row() == index.row()
                                  && m_tree->currentIndex().parent() == index.parent();
                p.fillRect(cell, current ? palette().color(QPalette::Highlight)
                                         : palette().color(QPalette::Window).darker(104));
            } else {
                p.fillRect(cell, palette().color(QPalette::Button));
                // Record and group-footer rows get a button-coloured cell. rowMark returns None
                // for anything that is not the current record, so only that cell gets a shape.
                drawMark(p, cell, m_tree->rowMark(index));
            }
            p.setPen(lines);
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
        }
        p.setClipping(false);
        p.setPen(lines);
        // A border between the strip and the rows, over the full height including the corner.
        p.drawLine(width() - 1, top, width() - 1, height());
    }

private:
    void drawMark(QPainter &p, const QRect &cell, GridTreeView::RowMark mark) const
    {
        if (mark == GridTreeView::RowMark::None)
            return;
        // The shape's size follows the smaller side of the cell: an 18x20 cell gives s ≈ 5.1.
        // Every shape is then drawn around the cell's centre after the translate.
        const qreal s = std::min(cell.width(), cell.height()) / 3.5;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(QRectF(cell).center());
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::WindowText));
        switch (mark) {
        case GridTreeView::RowMark::Current:
            // A triangle pointing right, slightly to the right of centre.
            p.drawPolygon(QPolygonF({ QPointF(-s * 0.6, -s), QPointF(s * 0.8, 0), QPointF(-s * 0.6, s) }));
            break;
        case GridTreeView::RowMark::Editing:
            // A pencil, writing down to the left: body, then tip.
            p.rotate(-45);
            p.drawRect(QRectF(-s * 0.4, -s * 0.35, s * 1.8, s * 0.7));
            p.drawPolygon(QPolygonF({ QPointF(-s * 0.55, -s * 0.35), QPointF(-s * 1.3, 0), QPointF(-s * 0.55, s * 0.35) }));
            break;
        case GridTreeView::RowMark::Inserting:
            // A star of three strokes: a record that is not stored yet.
            p.setPen(QPen(palette().color(QPalette::WindowText), std::max(1.5, s / 3), Qt::SolidLine, Qt::RoundCap));
            for (int angle : { 90, 30, -30 }) {
                const QLineF stroke = QLineF::fromPolar(s * 1.1, angle);
                // Each stroke runs through the centre from -p2 to p2. Three strokes 60° apart give
                // six points.
                p.drawLine(-stroke.p2(), stroke.p2());
            }
            break;
        case GridTreeView::RowMark::None:
            break;
        }
        p.restore();
    }

    GridTreeView *m_tree;
};

} // namespace

// ---- GridTreeView ---------------------------------------------------------------

GridTreeView::GridTreeView(QWidget *parent) : QTreeView(parent), m_rowIndicator(new RowIndicator(this))
{
}

// A mark is shown only on the current row, whatever its column, and only for a record. Inserting
// takes precedence over editing. Editing covers both an open cell editor and a navigation in edit
// mode.
GridTreeView::RowMark GridTreeView::rowMark(const QModelIndex &index) const
{
    const QModelIndex current = currentIndex();
    if (!index.isValid() || !current.isValid() || index.row() != current.row() || index.parent() != current.parent()
        || index.data(GridRole::RowKind).toInt() != int(GridRowKind::Record))
        return RowMark::None;
    if (m_navigation && m_navigation->isInserting())
        return RowMark::Inserting;
    if (state() == EditingState || (m_navigation && m_navigation->isEditing()))
        return RowMark::Editing;
    return RowMark::Current;
}

void GridTreeView::setRowIndicatorVisible(bool visible)
{
    if (m_rowIndicatorVisible == visible)
        return;
    m_rowIndicatorVisible = visible;
    // The strip's width is applied as a viewport margin when the geometries are laid out again.
    updateGeometries();
}

void GridTreeView::setNavigation(RecordNavigation *navigation)
{
    // Only the old navigation's connections to the strip are cut; other listeners keep theirs.
    if (m_navigation)
        disconnect(m_navigation, nullptr, m_rowIndicator, nullptr);
    m_navigation = navigation;
    // Any change of navigation state repaints the marks.
    if (navigation)
        connect(navigation, &RecordNavigation::changed, m_rowIndicator, qOverload<>(&QWidget::update));
    m_rowIndicator->update();
}

void GridTreeView::updateGeometries()
{
    QTreeView::updateGeometries();
    placeRowIndicator();
}

// The tree lays its header and viewport out with no room at the left; the
// indicator takes its strip there, and the header moves along with the
// viewport so that the columns stay above their cells.
void GridTreeView::placeRowIndicator()
{
    // The strip is the font height plus 4, but at least 14 px: a 16 px font gives 20. A width of 0
    // removes the margin when the strip is hidden.
    const int width = m_rowIndicatorVisible ? std::max(14, fontMetrics().height() + 4) : 0;
    QMargins margins = viewportMargins();
    // Setting margins lays the area out again, so it is done only when the width actually changes.
    if (margins.left() != width) {
        margins.setLeft(width);
        setViewportMargins(margins);
    }
    const QRect area = viewport()->geometry();
    const int headerHeight = header()->isHidden() ? 0 : header()->height();
    if (!header()->isHidden())
        header()->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    m_rowIndicator->setVisible(width > 0);
    // The strip spans the header's height plus the viewport's height, just left of the viewport.
    m_rowIndicator->setGeometry(area.left() - width, area.top() - headerHeight, width, area.height() + headerHeight);
}

bool GridTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The mark turns into a pencil only when an editor actually opened. closeEditor repaints it
    // back.
    const bool started = QTreeView::edit(index, trigger, event);
    if (started)
        m_rowIndicator->update();
    return started;
}

void GridTreeView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    m_rowIndicator->update();
}

bool GridTreeView::viewportEvent(QEvent *event)
{
    // Whatever repaints the rows (scrolling, expanding, a new current row)
    // repaints their marks.
    if (event->type() == QEvent::Paint)
        m_rowIndicator->update();
    return QTreeView::viewportEvent(event);
}

void GridTreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
    // When the proxy has no top-level rows, for example an empty model or every record filtered
    // out, a note is drawn at the top of the viewport.
    if (model() && model()->rowCount() == 0) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   GridTexts::text(GridTexts::NoDataInfoText));
    }
}

QRect GridTreeView::groupMarkRect(const QModelIndex &index) const
{
    // The row's place from a column that is shown (the model's first may be hidden).
    const QRect row = visualRect(index.siblingAtColumn(std::max(0, treePosition())));
    const int level = index.data(GridRole::GroupLevel).toInt();
    // The mark is one indentation wide, stepped right by the group's level and shifted by the
    // horizontal scroll. With an indentation of 20, level 1 and no scroll, it spans x 20..40.
    return QRect(level * indentation() - horizontalOffset(), row.top(), indentation(), row.height());
}

void GridTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.data(GridRole::RowKind).toInt() != int(GridRowKind::Group)) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    // A group row is painted as one band instead of cells. The band is as wide as the larger of
    // the viewport and the scrolled length of the columns.
    const int width = std::max(viewport()->width(), header()->length() - horizontalOffset());
    const QRect row(0, option.rect.top(), width, option.rect.height());
    // Current is matched by row and parent, as in the indicator strip, so the whole group band
    // highlights.
    const bool current = selectionModel() && selectionModel()->currentIndex().row() == index.row()
                      && selectionModel()->currentIndex().parent() == index.parent();
    painter->fillRect(row, current ? palette().color(QPalette::Highlight) : palette().color(QPalette::Window).darker(104));
    // The expand mark: a small triangle, pointing down when open.
    const QRect mark = groupMarkRect(index);
    const QPointF c = QRectF(mark).center();
    const qreal s = 4;
    // The triangle points down when the group is open and right when it is closed, centred in the
    // mark rectangle.
    const QPolygonF triangle = isExpanded(index)
        ? QPolygonF({ QPointF(c.x() - s, c.y() - s / 2), QPointF(c.x() + s, c.y() - s / 2), QPointF(c.x(), c.y() + s / 2 + 1) })
        : QPolygonF({ QPointF(c.x() - s / 2, c.y() - s), QPointF(c.x() + s / 2 + 1, c.y()), QPointF(c.x() - s / 2, c.y() + s) });
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(current ? QPalette::HighlightedText : QPalette::WindowText));
    painter->drawPolygon(triangle);
    painter->restore();
    painter->save();
    QFont bold = font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(palette().color(current ? QPalette::HighlightedText : QPalette::WindowText));
    // The caption starts 4 px after the mark, so it indents with the group's level.
    const QRect text = row.adjusted(mark.right() + 4, 0, -4, 0);
    // The caption is read from column 0 of the group row, whichever column is shown first.
    const QString caption = index.siblingAtColumn(0).data().toString();
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(bold).elidedText(caption, Qt::ElideRight, text.width()));
    painter->setPen(palette().color(QPalette::Mid).lighter(130));
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    painter->restore();
}

bool GridTreeView::toggleGroupAt(const QMouseEvent *event)
{
    // The tree keeps expansion by the row's first column.
    const QModelIndex index = indexAt(event->position().toPoint()).siblingAtColumn(0);
    // Only a left press on a group's mark toggles the group. Any other press falls through to the
    // tree's own handling.
    if (event->button() != Qt::LeftButton || index.data(GridRole::RowKind).toInt() != int(GridRowKind::Group)
        || !groupMarkRect(index).contains(event->position().toPoint()))
        return false;
    setExpanded(index, !isExpanded(index));
    return true;
}

void GridTreeView::mousePressEvent(QMouseEvent *event)
{
    // A toggle consumes the press, so clicking a mark does not also move the current row.
    if (!toggleGroupAt(event))
        QTreeView::mousePressEvent(event);
}

void GridTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click's second press has toggled the group already: the
    // double click itself must not toggle it back.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.data(GridRole::RowKind).toInt() == int(GridRowKind::Group)
        && groupMarkRect(index).contains(event->position().toPoint()))
        return;
    QTreeView::mouseDoubleClickEvent(event);
}

void GridTreeView::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Delete asks for the current record to be deleted (connected to deleteCurrentRecord).
    // Every other key goes to the tree.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        Q_EMIT deleteRequested();
        return;
    }
    QTreeView::keyPressEvent(event);
}

// ---- GridTableView ----------------------------------------------------------------

GridTableView::GridTableView(const QString &levelName, QWidget *parent)
    : QWidget(parent),
      m_levelName(levelName),
      m_proxy(new GroupingProxyModel(this)),
      m_groupBox(new GroupByBox(this)),
      m_tree(new GridTreeView(this)),
      m_footer(new GridFooter(this)),
      m_filterBar(new QWidget(this)),
      m_filterText(new QLabel(m_filterBar)),
      m_delegate(new GridItemDelegate(this))
{
    setObjectName(levelName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_tree);
    layout->addWidget(m_footer);
    layout->addWidget(m_filterBar);
    // Shown while a filter hides records: what it keeps, and a way to drop it.
    auto *filterLayout = new QHBoxLayout(m_filterBar);
    filterLayout->setContentsMargins(4, 2, 4, 2);
    auto *clearFilter = new QToolButton(m_filterBar);
    clearFilter->setText(QStringLiteral("✗"));
    clearFilter->setToolTip(QStringLiteral("Κατάργηση φίλτρου"));
    clearFilter->setAutoRaise(true);
    auto *changeFilter = new QToolButton(m_filterBar);
    changeFilter->setText(QStringLiteral("Αλλαγή..."));
    changeFilter->setAutoRaise(true);
    filterLayout->addWidget(clearFilter);
    filterLayout->addWidget(m_filterText, 1);
    filterLayout->addWidget(changeFilter);
    m_filterBar->setVisible(false);
    // Clearing sets an empty filter, and setFilter then hides this bar.
    connect(clearFilter, &QToolButton::clicked, this, [this] { setFilter({}); });
    connect(changeFilter, &QToolButton::clicked, this, &GridTableView::editFilter);

    // The header is installed before the tree gets its model, so QTreeView::setModel hands the
    // proxy to this header.
    auto *header = new GridHeader(m_tree);
    m_tree->setHeader(header);
    m_tree->setModel(m_proxy);
    m_tree->setItemDelegate(m_delegate);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setAllColumnsShowFocus(true);
    // Root decoration stays off until grouping exists; setGroupedFields switches it on and off.
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(true);
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    // The last section is not stretched, so the column widths stay as set or restored.
    header->setStretchLastSection(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    m_footer->setVisible(false);

    connect(header, &QHeaderView::sectionClicked, this, &GridTableView::onHeaderClicked);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &pos) {
        const int section = header->logicalIndexAt(pos);
        if (section < 0)
            return;
        // The menu is built for each request and deleted after the blocking exec.
        QMenu *menu = createHeaderMenu(section, this);
        menu->exec(header->mapToGlobal(pos));
        delete menu;
    });
    // Ungrouping goes by name. An unknown name gives -1, which ungroup ignores.
    connect(header, &GridHeader::ungroupDropped, this, [this](const QString &field) { ungroup(columnIndex(field)); });
    // A moved section can change which column is shown first, so the expand marks move with it.
    // The footer cells follow, and the chooser refreshes through columnsChanged.
    connect(header, &QHeaderView::sectionMoved, this, [this] { updateTreePosition(); m_footer->update(); Q_EMIT columnsChanged(); });
    connect(header, &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionResized, m_tree, &GridTreeView::relayout);
    // Horizontal scrolling shifts the footer cells along with the columns.
    connect(m_tree->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_groupBox, &GroupByBox::groupRequested, this, [this](const QString &field, int position) {
        groupBy(columnIndex(field), position);
    });
    connect(m_groupBox, &GroupByBox::ungroupRequested, this, [this](const QString &field) { ungroup(columnIndex(field)); });
    connect(m_tree, &GridTreeView::deleteRequested, this, &GridTableView::deleteCurrentRecord);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A group footer's cell offers its summaries; other rows have no menu of the grid's own.
        const QModelIndex index = m_tree->indexAt(pos);
        if (index.data(GridRole::RowKind).toInt() != int(GridRowKind::GroupFooter))
            return;
        // The true argument makes the chosen summary the column's group-footer summary rather than
        // the grand footer's.
        QMenu *menu = createFooterMenu(index.column(), this, true);
        menu->exec(m_tree->viewport()->mapToGlobal(pos));
        delete menu;
    });
    // Only cells that map to a source record raise buttonClicked. Group and group-footer rows map
    // to nothing and are ignored.
    connect(m_delegate, &GridItemDelegate::buttonClicked, this, [this](const QModelIndex &index) {
        const QModelIndex source = m_proxy->mapToSource(index);
        if (source.isValid())
            Q_EMIT buttonClicked(m_columns.value(source.column()).name, source.row());
    });

    // Proxy indexes do not survive a reset, so expansion and the current record are saved as group
    // paths and source rows before it and restored after it.
    connect(m_proxy, &QAbstractItemModel::modelAboutToBeReset, this, &GridTableView::rememberState);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &GridTableView::restoreState);
    connect(m_proxy, &GroupingProxyModel::summariesChanged, m_footer, qOverload<>(&QWidget::update));
    // Group rows map to source row -1. That value still reaches listeners, and bindNavigation
    // ignores it.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        Q_EMIT currentSourceRowChanged(currentSourceRow());
    });
}

GridTableView::~GridTableView() = default;

void GridTableView::setModel(QAbstractItemModel *model)
{
    // Every connection from the old model to this view is cut, including the editRejected handler.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    // The proxy takes the model before any column sync, so captions and summaries read through it
    // are current.
    m_proxy->setSourceModel(model);
    // A value the dataset refuses (text where a number belongs, a text too
    // long) is told to the user; the earlier value stays.
    if (auto *datasetModel = qobject_cast<DatasetModel *>(model)) {
        connect(datasetModel, &DatasetModel::editRejected, this, [this](const QString &message) {
            Prompter::warn(this, QString(), message);
        });
    }
    // Connected after the proxy, so that the proxy has taken the change first.
    if (model) {
        connect(model, &QAbstractItemModel::columnsInserted, this, &GridTableView::syncColumns);
        connect(model, &QAbstractItemModel::columnsRemoved, this, &GridTableView::syncColumns);
        connect(model, &QAbstractItemModel::columnsMoved, this, &GridTableView::syncColumns);
        connect(model, &QAbstractItemModel::modelReset, this, &GridTableView::syncColumns);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &GridTableView::syncColumns);
    }
    // Builds the columns for the new model right away, including when the model is null (no
    // columns).
    syncColumns();
}

// Columns follow the model's fields by name: settings of a field that moves
// or comes back are kept.
void GridTableView::syncColumns()
{
    // Current settings are saved by lowercase name before the list is cleared. For example, if the
    // model's fields [Id, Name] become [Name, Id], "name" is found and its settings land on
    // position 0. Fields that disappear stay in the map and apply again if they come back.
    for (const GridColumn &c : std::as_const(m_columns))
        m_settingsByName.insert(c.name.toLower(), c);
    m_columns.clear();
    const int count = m_source ? m_source->columnCount() : 0;
    for (int c = 0; c < count; ++c) {
        QString name = m_source->headerData(c, Qt::Horizontal, DatasetRole::FieldName).toString();
        // A column without a field name is keyed by its caption, the same rule the header uses for
        // a drag.
        if (name.isEmpty())
            name = m_source->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A name never seen before gets a default-constructed column.
        GridColumn column = m_settingsByName.value(name.toLower());
        column.name = name;
        m_columns.append(column);
    }
    // Resolvers, summaries and grouping keyed by position must follow.
    qDeleteAll(m_resolvers);
    m_resolvers.clear();
    for (int c = 0; c < count; ++c)
        applyColumn(c);
    updateTreePosition();
    Q_EMIT columnsChanged();
}

void GridTableView::applyColumn(int c)
{
    const GridColumn &column = m_columns.at(c);
    // take removes the old resolver for this position, and deleting a null pointer does nothing.
    delete m_resolvers.take(c);
    if (column.lookup.isValid()) {
        auto *resolver = new LookupResolver(column.lookup, this);
        m_resolvers.insert(c, resolver);
        // The function holds a QPointer, so once the resolver is deleted it yields an empty text.
        m_proxy->setTextResolver(c, [resolver = QPointer<LookupResolver>(resolver)](const QVariant &key) {
            return resolver ? resolver->textOf(key) : QString();
        });
        // When the resolver reports a change, the rows repaint to show the new texts.
        connect(resolver, &LookupResolver::changed, m_tree->viewport(), qOverload<>(&QWidget::update));
    } else {
        m_proxy->setTextResolver(c, nullptr);
    }
    m_proxy->setGroupSummary(c, column.groupFooter);
    m_footer->update();
}

int GridTableView::columnIndex(const QString &name) const
{
    // Names match case-insensitively. -1 when absent, and every caller checks for it.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString GridTableView::columnCaption(int c) const
{
    if (c < 0 || c >= m_columns.size())
        return QString();
    // The caption comes from the proxy's header data, which can differ from the field name.
    return m_proxy->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
}

void GridTableView::configureColumn(const QString &name, const std::function<void(GridColumn &)> &change)
{
    const int c = columnIndex(name);
    if (c < 0)
        return;
    // The change is stored by name so it survives the next syncColumns, then pushed into the proxy
    // and the footer.
    change(m_columns[c]);
    m_settingsByName.insert(m_columns[c].name.toLower(), m_columns[c]);
    applyColumn(c);
    m_tree->viewport()->update();
}

void GridTableView::setLookup(const QString &name, const GridLookup &lookup)
{
    configureColumn(name, [&](GridColumn &c) { c.lookup = lookup; });
}

void GridTableView::setButtonColumn(const QString &name, const QString &buttonText)
{
    configureColumn(name, [&](GridColumn &c) {
        c.buttonText = buttonText.isNull() ? QStringLiteral("") : buttonText;
        c.editor = EditorKind::Button;
    });
}

Qt::Alignment GridTableView::cellAlignment(int c, const QVariant &rawValue) const
{
    if (c < 0 || c >= m_columns.size())
        return Qt::AlignLeft;
    const GridColumn &column = m_columns.at(c);
    // An explicit horizontal alignment wins. Otherwise lookup columns sit left, because they show
    // text, and numeric raw values sit right: a value of 12.5 with no lookup aligns right, and a
    // numeric key with a lookup aligns left.
    if (column.alignment & Qt::AlignHorizontal_Mask)
        return column.alignment & Qt::AlignHorizontal_Mask;
    if (column.lookup.isValid())
        return Qt::AlignLeft;
    return ExportFile::isNumeric(rawValue) ? Qt::AlignRight : Qt::AlignLeft;
}

bool GridTableView::isColumnVisible(int c) const
{
    // Visibility is read from the header's hidden state; GridColumn holds no flag for it.
    return c >= 0 && c < m_columns.size() && !m_tree->header()->isSectionHidden(c);
}

void GridTableView::setColumnVisible(int c, bool visible)
{
    if (c < 0 || c >= m_columns.size() || isColumnVisible(c) == visible)
        return;
    m_tree->header()->setSectionHidden(c, !visible);
    // A column shown again with a width under 8 px gets the default width, so it cannot come back
    // invisible.
    if (visible && m_tree->header()->sectionSize(c) < 8)
        m_tree->header()->resizeSection(c, m_tree->header()->defaultSectionSize());
    updateTreePosition();
    m_footer->update();
    Q_EMIT columnsChanged();
}

int GridTableView::columnWidth(int c) const
{
    return m_tree->header()->sectionSize(c);
}

void GridTableView::setColumnWidth(int c, int width)
{
    if (c >= 0 && c < m_columns.size() && width > 0)
        m_tree->header()->resizeSection(c, width);
}

QList<int> GridTableView::columnOrder() const
{
    QList<int> order;
    const QHeaderView *header = m_tree->header();
    // Logical column indexes in visual order, hidden ones included.
    for (int v = 0; v < header->count(); ++v)
        order.append(header->logicalIndex(v));
    return order;
}

// Each listed column is moved in turn to the next visual slot. Invalid entries take no slot, and
// unlisted columns end up after the listed ones. For example, with [0,1,2] and order [2,0], column
// 2 moves first to give [2,0,1], and column 0 is already in slot 1.
void GridTableView::setColumnOrder(const QList<int> &order)
{
    QHeaderView *header = m_tree->header();
    int visual = 0;
    for (int c : order) {
        if (c < 0 || c >= header->count())
            continue;
        header->moveSection(header->visualIndex(c), visual++);
    }
    updateTreePosition();
    Q_EMIT columnsChanged();
}

void GridTableView::bestFit(int c)
{
    if (c < 0 || c >= m_columns.size())
        return;
    // The width becomes the largest of the contents, the caption plus 24 and the footer text plus
    // 16.
    m_tree->resizeColumnToContents(c);
    const int captionWidth = m_tree->header()->fontMetrics().horizontalAdvance(columnCaption(c)) + 24;
    const int footerWidth = m_footer->fontMetrics().horizontalAdvance(footerText(c)) + 16;
    m_tree->header()->resizeSection(c, std::max({ m_tree->header()->sectionSize(c), captionWidth, footerWidth }));
}

void GridTableView::bestFitAll()
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (isColumnVisible(c))
            bestFit(c);
}

void GridTableView::updateTreePosition()
{
    // The expand marks of group rows go in the first column shown.
    const QHeaderView *header = m_tree->header();
    // The first shown column in visual order holds the tree decoration. If every column is hidden,
    // the position is left as it was.
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical)) {
            m_tree->setTreePosition(logical);
            return;
        }
    }
}

void GridTableView::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

bool GridTableView::isColumnEditable(int c) const
{
    // A cell is editable only when the view, the column and the model's header data all allow it.
    if (m_readOnly || c < 0 || c >= m_columns.size() || m_columns.at(c).readOnly)
        return false;
    return !m_proxy->headerData(c, Qt::Horizontal, DatasetRole::ReadOnly).toBool();
}

void GridTableView::setSortKeys(const QList<GroupingProxyModel::SortKey> &keys)
{
    m_proxy->setSortKeys(keys);
    // The header's sort indicator follows the first key; -1 clears it.
    if (keys.isEmpty())
        m_tree->header()->setSortIndicator(-1, Qt::AscendingOrder);
    else
        m_tree->header()->setSortIndicator(keys.first().column, keys.first().order);
}

void GridTableView::sortBy(int c, Qt::SortOrder order)
{
    if (c >= 0 && c < m_columns.size())
        setSortKeys({ { c, order } });
}

void GridTableView::clearSorting()
{
    setSortKeys({});
}

void GridTableView::onHeaderClicked(int c)
{
    const auto keys = m_proxy->sortKeys();
    // Clicking the column already sorted ascending flips it to descending; any other click sorts
    // ascending. With keys [(2, Asc)], clicking 2 gives Desc, clicking 2 again gives Asc, and
    // clicking 3 gives Asc.
    const bool ascending = !keys.isEmpty() && keys.first().column == c && keys.first().order == Qt::AscendingOrder;
    sortBy(c, ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QStringList GridTableView::groupedFields() const
{
    QStringList fields;
    // The proxy's column positions are turned into names; positions out of range are skipped.
    for (int c : m_proxy->groupColumns())
        if (c >= 0 && c < m_columns.size())
            fields.append(m_columns.at(c).name);
    return fields;
}

void GridTableView::setGroupedFields(const QStringList &fields)
{
    // Names are resolved to positions; unknown names and repeats are dropped.
    QList<int> columns;
    for (const QString &f : fields) {
        const int c = columnIndex(f);
        if (c >= 0 && !columns.contains(c))
            columns.append(c);
    }
    m_proxy->setGroupColumns(columns);
    m_tree->setRootIsDecorated(!columns.isEmpty());
    // The box's height depends on the chip count, so its layout is asked again.
    m_groupBox->updateGeometry();
    m_groupBox->update();
    Q_EMIT columnsChanged();
}

void GridTableView::groupBy(int c, int position)
{
    if (c < 0 || c >= m_columns.size())
        return;
    QStringList fields = groupedFields();
    const QString name = m_columns.at(c).name;
    // A field already grouped is removed first. A target after its old place then shifts one left:
    // [A,B,C] with A dropped at position 3 becomes [B,C] and position 2, giving [B,C,A].
    const int existing = int(fields.indexOf(name));
    if (existing >= 0) {
        fields.removeAt(existing);
        if (position > existing)
            --position;
    }
    // A negative or too-large position appends the field at the innermost level.
    if (position < 0 || position > fields.size())
        position = int(fields.size());
    fields.insert(position, name);
    setGroupedFields(fields);
}

void GridTableView::ungroup(int c)
{
    if (c < 0 || c >= m_columns.size())
        return;
    QStringList fields = groupedFields();
    // Removal is by name, so a field that is not grouped leaves the grouping as it was.
    fields.removeAll(m_columns.at(c).name);
    setGroupedFields(fields);
}

void GridTableView::setFilter(const GridFilter &filter)
{
    m_proxy->setFilter(filter);
    // The bar shows only while a filter exists. Its text is updated either way.
    m_filterBar->setVisible(!filter.isEmpty());
    m_filterText->setText(QStringLiteral("Φίλτρο: ") + GridFilterDialog::describe(*this, filter));
}

bool GridTableView::editFilter()
{
    GridFilterDialog dialog(this, this);
    dialog.setFilter(filter());
    // With no filter, the dialog starts with one Equal condition on the current column's field, or
    // on column 0 when nothing is current.
    if (filter().isEmpty())
        dialog.addCondition({ m_columns.value(std::max(0, m_tree->currentIndex().column())).name,
                              FilterCondition::Equal, QVariant() });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    GridFilter chosen;
    dialog.filter(&chosen, nullptr);
    setFilter(chosen);
    return true;
}

void GridTableView::setGroupByBoxVisible(bool visible)
{
    m_groupBox->setVisible(visible);
}

bool GridTableView::isGroupByBoxVisible() const
{
    // isHidden, not isVisible, so the answer holds before the view itself is shown.
    return !m_groupBox->isHidden();
}

void GridTableView::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

bool GridTableView::isFooterVisible() const
{
    return !m_footer->isHidden();
}

void GridTableView::setGroupFootersVisible(bool visible)
{
    m_proxy->setGroupFootersVisible(visible);
}

void GridTableView::setFooterSummary(int c, const SummaryRule &rule)
{
    if (c < 0 || c >= m_columns.size())
        return;
    m_columns[c].footer = rule;
    // Stored by name so it survives syncColumns; footerText reads the rule when the footer
    // repaints.
    m_settingsByName.insert(m_columns[c].name.toLower(), m_columns[c]);
    m_footer->update();
}

void GridTableView::setGroupSummary(int c, const SummaryRule &rule)
{
    if (c < 0 || c >= m_columns.size())
        return;
    m_columns[c].groupFooter = rule;
    m_settingsByName.insert(m_columns[c].name.toLower(), m_columns[c]);
    // Group footer rows are computed in the proxy, so the rule also goes there.
    m_proxy->setGroupSummary(c, rule);
}

QString GridTableView::footerText(int c) const
{
    if (c < 0 || c >= m_columns.size())
        return QString();
    // The root index asks the proxy for the summary over the whole table.
    return m_proxy->summaryText(QModelIndex(), c, m_columns.at(c).footer);
}

void GridTableView::setExpandedRecursive(const QModelIndex &parent, bool expanded)
{
    for (int r = 0; r < m_proxy->rowCount(parent); ++r) {
        const QModelIndex i = m_proxy->index(r, 0, parent);
        if (i.data(GridRole::RowKind).toInt() != int(GridRowKind::Group))
            continue;
        // Inner groups are set before their parent group.
        setExpandedRecursive(i, expanded);
        m_tree->setExpanded(i, expanded);
    }
}

void GridTableView::expandAll()
{
    setExpandedRecursive(QModelIndex(), true);
}

void GridTableView::collapseAll()
{
    setExpandedRecursive(QModelIndex(), false);
}

void GridTableView::collectExpanded(const QModelIndex &parent, QList<QStringList> &out) const
{
    for (int r = 0; r < m_proxy->rowCount(parent); ++r) {
        const QModelIndex i = m_proxy->index(r, 0, parent);
        if (i.data(GridRole::RowKind).toInt() != int(GridRowKind::Group) || !m_tree->isExpanded(i))
            continue;
        // Groups are saved as paths of keys, not as indexes, so they can be found again after a
        // reset. Children are visited only under expanded groups.
        out.append(m_proxy->groupPath(i));
        collectExpanded(i, out);
    }
}

QList<QStringList> GridTableView::expandedGroups() const
{
    QList<QStringList> out;
    collectExpanded(QModelIndex(), out);
    return out;
}

void GridTableView::setExpandedGroups(const QList<QStringList> &groups)
{
    // Everything is collapsed first. Saved paths the proxy no longer has are skipped.
    collapseAll();
    for (const QStringList &path : groups) {
        const QModelIndex i = m_proxy->findGroup(path);
        if (i.isValid())
            m_tree->setExpanded(i, true);
    }
}

void GridTableView::rememberState()
{
    m_savedExpanded = expandedGroups();
    const QModelIndex current = m_tree->currentIndex();
    // The source row is saved because proxy indexes are invalid after a reset. The column is saved
    // because the new current index starts out empty.
    m_savedCurrentRow = currentSourceRow();
    m_savedCurrentColumn = current.isValid() ? current.column() : 0;
}

void GridTableView::restoreState()
{
    setExpandedGroups(m_savedExpanded);
    // The row is restored only while it still exists in the source.
    if (m_savedCurrentRow >= 0 && m_source && m_savedCurrentRow < m_source->rowCount())
        setCurrentSourceRow(m_savedCurrentRow);
    m_footer->update();
}

int GridTableView::currentSourceRow() const
{
    const QModelIndex source = m_proxy->mapToSource(m_tree->currentIndex());
    return source.isValid() ? source.row() : -1;
}

void GridTableView::setCurrentSourceRow(int row)
{
    if (!m_source || row < 0 || row >= m_source->rowCount())
        return;
    const QModelIndex current = m_tree->currentIndex();
    // The current column is kept, or the saved column is used when nothing is current, as after a
    // reset.
    const int column = current.isValid() ? current.column() : m_savedCurrentColumn;
    const QModelIndex index = m_proxy->mapFromSource(m_source->index(row, std::max(0, column)));
    // The existing comment covers a filtered record; it also leaves the current row unchanged.
    if (!index.isValid())
        return; // filtered out
    // Collapsed ancestor groups are opened so the record can be shown.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        m_tree->expand(p);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
}

void GridTableView::bindNavigation(RecordNavigation *navigation)
{
    if (m_navigation)
        disconnect(m_navigation, nullptr, this, nullptr);
    m_navigation = navigation;
    m_tree->setNavigation(navigation);
    if (!navigation)
        return;
    // A ban set earlier is passed on. When deleting is allowed, the navigation keeps its own
    // setting, which isDeletingAllowed then reports.
    if (!m_deletingAllowed)
        navigation->setDeletingAllowed(false);
    // Follows the navigation into the view. The m_followingNavigation flag stops the two
    // connections from echoing each other: setCurrentSourceRow emits currentSourceRowChanged,
    // which would otherwise call moveTo again.
    auto follow = [this] {
        if (!m_navigation || m_followingNavigation)
            return;
        const int row = m_navigation->currentRecord();
        if (row >= 0 && row != currentSourceRow()) {
            m_followingNavigation = true;
            setCurrentSourceRow(row);
            m_followingNavigation = false;
        }
    };
    connect(navigation, &RecordNavigation::changed, this, follow);
    // Moves the navigation to the view's current row. Group rows give -1 and leave the navigation
    // where it is.
    connect(this, &GridTableView::currentSourceRowChanged, navigation, [this](int row) {
        if (m_navigation && !m_followingNavigation && row >= 0 && row != m_navigation->currentRecord()) {
            m_followingNavigation = true;
            m_navigation->moveTo(row);
            m_followingNavigation = false;
        }
    });
    // Brings the view to the navigation's current record right away.
    follow();
}

void GridTableView::bindNavigator(RecordNavigator *navigator, RecordNavigation *navigation)
{
    bindNavigation(navigation);
    navigator->setNavigation(navigation);
    // UniqueConnection keeps a second binding of the same navigator from opening the filter dialog
    // twice.
    connect(navigator, &RecordNavigator::filterRequested, this, &GridTableView::editFilter, Qt::UniqueConnection);
}

void GridTableView::setDeletingAllowed(bool allowed)
{
    m_deletingAllowed = allowed;
    if (m_navigation)
        m_navigation->setDeletingAllowed(allowed);
}

bool GridTableView::isDeletingAllowed() const
{
    return m_navigation ? m_navigation->isDeletingAllowed() : m_deletingAllowed;
}

bool GridTableView::deleteCurrentRecord()
{
    const int row = currentSourceRow();
    // Nothing happens with no current record (a group row included), a read-only view, no model,
    // or deleting not allowed.
    if (row < 0 || m_readOnly || !m_source || !isDeletingAllowed())
        return false;
    // Records the navigation may not change (a read-only dataset) are not
    // offered for deleting: no question that could only end in nothing.
    if (m_navigation && !m_navigation->canDelete())
        return false;
    // No is the default button, so a stray Enter keeps the record.
    if (Prompter::current().message(this, Prompter::Icon::Question, QStringLiteral("Επιβεβαίωση"),
                                    GridTexts::text(GridTexts::DeletingFocusedConfirmationText),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    // A grid bound to a dataset deletes through it (the change stays pending
    // until saved); any other model removes the row itself.
    if (m_navigation) {
        try {
            // The navigation is moved to the row first, so remove deletes this record and not its
            // previous one.
            m_navigation->moveTo(row);
            m_navigation->remove();
        } catch (const std::exception &e) {
            Prompter::current().message(this, Prompter::Icon::Critical, QStringLiteral("Σφάλμα"),
                                        QString::fromUtf8(e.what()));
            return false;
        }
        return true;
    }
    // Without a navigation the row is removed from the source model directly, and its result is
    // returned.
    return m_source->removeRows(row, 1);
}

// ---- export -------------------------------------------------------------------------

void GridTableView::exportRows(const QModelIndex &parent, const QList<int> &columns, ExportTable &table) const
{
    for (int r = 0; r < m_proxy->rowCount(parent); ++r) {
        // Walks the proxy in display order, going into every group whether or not it is expanded
        // in the tree.
        const QModelIndex first = m_proxy->index(r, 0, parent);
        const GridRowKind kind = GridRowKind(first.data(GridRole::RowKind).toInt());
        ExportRow row;
        row.level = first.data(GridRole::GroupLevel).toInt();
        switch (kind) {
        case GridRowKind::Group:
            row.kind = ExportRowKind::Group;
            // A group row becomes one cell spanning all exported columns, indented 4 spaces per
            // level (level 2 gives 8 spaces). Its children follow it, and the record loop is
            // skipped.
            row.cells.append(ExportCell(QString(row.level * 4, QLatin1Char(' ')) + first.data().toString(),
                                        QVariant(), Qt::AlignLeft, int(columns.size())));
            table.rows.append(row);
            exportRows(first, columns, table);
            continue;
        case GridRowKind::GroupFooter:
            row.kind = ExportRowKind::GroupFooter;
            break;
        case GridRowKind::Record:
            row.kind = ExportRowKind::Data;
            break;
        }
        for (int c : columns) {
            const QModelIndex i = m_proxy->index(r, c, parent);
            const QString text = i.data(Qt::DisplayRole).toString();
            // A lookup column's value is what it shows, not its key.
            const QVariant raw = m_resolvers.contains(c) ? QVariant() : i.data(DatasetRole::RawValue);
            row.cells.append(ExportCell(text, raw, cellAlignment(c, i.data(DatasetRole::RawValue))));
        }
        table.rows.append(row);
    }
}

ExportTable GridTableView::exportTable() const
{
    ExportTable table;
    table.title = m_levelName;
    QList<int> columns;
    // Only shown columns are exported, in their visual order.
    for (int c : columnOrder()) {
        if (!isColumnVisible(c))
            continue;
        columns.append(c);
        const GridColumn &col = m_columns.at(c);
        table.columns.append({ col.name, columnCaption(c), columnWidth(c),
                               col.alignment ? col.alignment : Qt::AlignLeft });
    }
    // The caption row comes before every data row.
    table.addCaptionRow();
    exportRows(QModelIndex(), columns, table);
    if (isFooterVisible()) {
        ExportRow footer;
        footer.kind = ExportRowKind::Footer;
        for (int c : columns) {
            const SummaryRule &rule = m_columns.at(c).footer;
            // The grand footer row carries both the shown text and the raw summary value,
            // right-aligned.
            footer.cells.append(ExportCell(footerText(c), m_proxy->summary(QModelIndex(), c, rule.kind), Qt::AlignRight));
        }
        table.rows.append(footer);
    }
    return table;
}

// ---- menus ---------------------------------------------------------------------------

QMenu *GridTableView::createHeaderMenu(int c, QWidget *parent)
{
    using namespace GridTexts;
    auto *menu = new QMenu(parent);
    const auto keys = m_proxy->sortKeys();
    const bool sortedHere = !keys.isEmpty() && keys.first().column == c;
    // Each action is named after its text id and can be made checkable and pre-checked from the
    // current state.
    auto add = [menu](const char *id, auto handler, bool checked = false, bool checkable = false) {
        QAction *a = menu->addAction(text(id), handler);
        a->setObjectName(QString::fromLatin1(id));
        a->setCheckable(checkable);
        a->setChecked(checked);
        return a;
    };
    add(SortColumnAsc, [this, c] { sortBy(c, Qt::AscendingOrder); },
        sortedHere && keys.first().order == Qt::AscendingOrder, true);
    add(SortColumnDesc, [this, c] { sortBy(c, Qt::DescendingOrder); },
        sortedHere && keys.first().order == Qt::DescendingOrder, true);
    add(ClearSorting, [this] { clearSorting(); })->setEnabled(!keys.isEmpty());
    menu->addSeparator();
    const bool grouped = m_proxy->groupColumns().contains(c);
    // The grouped state is taken when the menu is built, so the action ungroups a grouped column
    // and groups it otherwise.
    add(GroupByThisField, [this, c, grouped] { grouped ? ungroup(c) : groupBy(c); }, grouped, true);
    add(GridTexts::GroupByBox, [this] { setGroupByBoxVisible(!isGroupByBoxVisible()); }, isGroupByBoxVisible(), true);
    add(ShowFooter, [this] { setFooterVisible(!isFooterVisible()); }, isFooterVisible(), true);
    add(ShowGroupFooter, [this] { setGroupFootersVisible(!groupFootersVisible()); }, groupFootersVisible(), true);
    menu->addSeparator();
    // Enabled only when the column is shown and the header holds more than one section.
    add(RemoveColumn, [this, c] { setColumnVisible(c, false); })
        ->setEnabled(isColumnVisible(c) && columnOrder().size() > 1);
    add(FieldChooser, [this] { showColumnChooser(); });
    menu->addSeparator();
    QMenu *alignMenu = menu->addMenu(text(AlignmentSubMenu));
    alignMenu->menuAction()->setObjectName(QString::fromLatin1(AlignmentSubMenu));
    // value() gives a default column, which has no alignment, for a position out of range.
    const Qt::Alignment current = m_columns.value(c).alignment;
    for (auto [id, align] : { std::pair{ AlignLeft, Qt::AlignLeft }, std::pair{ AlignRight, Qt::AlignRight },
                              std::pair{ AlignCenter, Qt::AlignHCenter } }) {
        QAction *a = alignMenu->addAction(text(id), [this, c, align = align] {
            // The name is looked up when the action fires, and the alignment is changed through
            // configureColumn so it is stored by name.
            configureColumn(m_columns.at(c).name, [align](GridColumn &col) { col.alignment = align; });
        });
        a->setObjectName(QString::fromLatin1(id));
        a->setCheckable(true);
        // Checked when the column's alignment includes this flag. Centre is tested as
        // AlignHCenter.
        a->setChecked(current & align);
    }
    add(BestFit, [this, c] { bestFit(c); });
    add(BestFitAllColumns, [this] { bestFitAll(); });
    return menu;
}

QMenu *GridTableView::createFooterMenu(int c, QWidget *parent, bool groupFooter)
{
    using namespace GridTexts;
    auto *menu = new QMenu(parent);
    // An exclusive group, so exactly one summary kind shows as chosen.
    auto *group = new QActionGroup(menu);
    const GridColumn column = m_columns.value(c);
    const SummaryKind current = groupFooter ? column.groupFooter.kind : column.footer.kind;
    for (auto [id, kind] : { std::pair{ SumMenuItem, SummaryKind::Sum }, std::pair{ MinMenuItem, SummaryKind::Min },
                             std::pair{ MaxMenuItem, SummaryKind::Max }, std::pair{ CountMenuItem, SummaryKind::Count },
                             std::pair{ AvgMenuItem, SummaryKind::Average }, std::pair{ NoneMenuItem, SummaryKind::None } }) {
        QAction *a = menu->addAction(text(id), [this, c, kind = kind, groupFooter] {
            // The rule is read when the action fires, and only its kind changes, so its other
            // settings stay.
            SummaryRule rule = groupFooter ? m_columns.value(c).groupFooter : m_columns.value(c).footer;
            rule.kind = kind;
            groupFooter ? setGroupSummary(c, rule) : setFooterSummary(c, rule);
        });
        a->setObjectName(QString::fromLatin1(id));
        a->setCheckable(true);
        a->setChecked(kind == current);
        group->addAction(a);
    }
    return menu;
}

void GridTableView::showColumnChooser()
{
    // The chooser is created once, parented to the view, and reused; each showing refreshes its
    // list first.
    if (!m_chooser)
        m_chooser = new ColumnChooser(this);
    m_chooser->refresh();
    m_chooser->show();
    m_chooser->raise();
}
