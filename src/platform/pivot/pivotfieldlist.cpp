/*
 * Shows the pivot table's hidden fields in a tool window. From there they are dragged onto an area
 * strip, or added to the area picked in the combo box with the button or a double-click. The list
 * rebuilds on each changed() from the table, so a field leaves the list once placed and comes back
 * once hidden. Dropping a field here hides it. Texts come from PivotTexts and are fetched again
 * each time the window is shown.
 */
#include "platform/pivot/pivotfieldlist.h"

#include "platform/pivot/engine/pivottable.h"
#include "platform/pivot/engine/pivottexts.h"
#include "platform/pivot/pivotfieldmime.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The list drags its fields out as pivot fields.
class FieldListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Offers only the pivot field type, so only targets that read that type accept these drags.
    QStringList mimeTypes() const override { return {PivotFieldMime::Type}; }
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        // Carries the field name stored under Qt::UserRole, not the caption. With single
        // selection, the first item is the one being dragged. An empty selection gives no data.
        return items.isEmpty() ? nullptr : PivotFieldMime::create(items.first()->data(Qt::UserRole).toString());
    }
};

} // namespace

PivotFieldList::PivotFieldList(PivotTable *table, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_table(table)
{
    setAcceptDrops(true);
    m_hint = new QLabel(this);
    m_list = new FieldListWidget(this);
    m_list->setDragEnabled(true);
    // The list only drags out; drops are handled by the window itself.
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_add = new QPushButton(this);
    m_area = new QComboBox(this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_add);
    bottom->addWidget(m_area, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_hint);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(240, 320);

    connect(m_add, &QPushButton::clicked, this, &PivotFieldList::addSelected);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &PivotFieldList::addSelected);
    // Rebuilds after each table change, so the list follows the hidden area.
    connect(m_table, &PivotTable::changed, this, &PivotFieldList::reload);
    retranslate();
    reload();
}

void PivotFieldList::retranslate()
{
    setWindowTitle(PivotTexts::text(u"scxFieldListCaption"_s));
    m_hint->setText(PivotTexts::text(u"scxDragItems"_s));
    m_add->setText(PivotTexts::text(u"scxAddTo"_s));
    // Clearing the combo loses its selection, so the index is kept. The -1 of the first call
    // becomes 0, the row area.
    const int current = m_area->currentIndex();
    m_area->clear();
    // Each item's data holds its area as an int, which addSelected reads back.
    m_area->addItem(PivotTexts::text(u"scxRowArea"_s), int(PivotArea::Row));
    m_area->addItem(PivotTexts::text(u"scxColumnArea"_s), int(PivotArea::Column));
    m_area->addItem(PivotTexts::text(u"scxFilterArea"_s), int(PivotArea::Filter));
    m_area->addItem(PivotTexts::text(u"scxDataArea"_s), int(PivotArea::Data));
    m_area->setCurrentIndex(std::max(0, current));
}

void PivotFieldList::reload()
{
    // clear() deletes the items, so the selection is remembered by field name and restored below.
    const QString selected = m_list->currentItem() ? m_list->currentItem()->data(Qt::UserRole).toString() : QString();
    m_list->clear();
    const PivotLayout &layout = m_table->layout();
    for (int f : layout.fieldsIn(PivotArea::Hidden)) {
        const PivotFieldLayout &field = layout.fields.at(f);
        // Hidden layout entries without a source column are not listed.
        if (m_table->source().indexOf(field.name) < 0)
            continue;
        auto *item = new QListWidgetItem(field.caption, m_list);
        item->setData(Qt::UserRole, field.name);
        if (field.name == selected)
            m_list->setCurrentItem(item);
    }
    // With no hidden fields there is nothing to add.
    m_add->setEnabled(m_list->count() > 0);
}

QStringList PivotFieldList::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < m_list->count(); ++i)
        names.append(m_list->item(i)->data(Qt::UserRole).toString());
    return names;
}

void PivotFieldList::addSelected()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    // Moves the field to the chosen area at setFieldArea's default position.
    m_table->setFieldArea(item->data(Qt::UserRole).toString(), PivotArea(m_area->currentData().toInt()));
}

void PivotFieldList::showEvent(QShowEvent *event)
{
    retranslate();   // texts installed since the list was built show now
    QWidget::showEvent(event);
}

void PivotFieldList::dragEnterEvent(QDragEnterEvent *event)
{
    // Refuses drags that start in this list, so dropping a hidden field back on the list does
    // nothing.
    if (!PivotFieldMime::fieldOf(event->mimeData()).isEmpty() && event->source() != m_list)
        event->acceptProposedAction();
}

void PivotFieldList::dropEvent(QDropEvent *event)
{
    const QString field = PivotFieldMime::fieldOf(event->mimeData());
    if (field.isEmpty())
        return;
    event->acceptProposedAction();
    // Hides the field, whichever area it was dragged from.
    m_table->setFieldArea(field, PivotArea::Hidden);
}
