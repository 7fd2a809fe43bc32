/*
 * Builds a check list of one field's values in a pop-up frame and turns the checks back into the
 * field's value filter. The constructor fills the list from the engine's value counts, with a
 * show-all item at row 0 that every loop skips by starting at 1. That item's check mirrors the
 * shown value items through syncAllItem, and checking it sets every shown item through
 * setAllChecked. m_updating keeps these check changes made in code from re-entering the
 * itemChanged handler. apply reads every value item, hidden or not, hands the table a filter and
 * closes.
 */
#include "platform/pivot/pivotfilterpopup.h"

#include "platform/pivot/engine/pivottable.h"
#include "platform/pivot/engine/pivottexts.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Each value item keeps its filter key under KeyRole and its raw text, empty for a blank, under
// TextRole, so the label with its row count never has to be parsed back.
constexpr int KeyRole = Qt::UserRole;
constexpr int TextRole = Qt::UserRole + 1;
}

PivotFilterPopup::PivotFilterPopup(PivotTable *table, const QString &field, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_table(table), m_field(field)
{
    // The pop-up deletes itself on close, so the pointer openFilterPopup returns is only good
    // until OK or Cancel.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(PivotTexts::text(u"scxFilterSearch"_s));
    m_search->setClearButtonEnabled(true);
    m_list = new QListWidget(this);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(PivotTexts::text(u"scxFilterOK"_s), QDialogButtonBox::AcceptRole);
    buttons->addButton(PivotTexts::text(u"scxFilterCancel"_s), QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(260, 320);

    // The format is the field's own display format when set, else the source column's, else empty;
    // a field with no layout entry (f null) still lists its values.
    const PivotFieldLayout *f = m_table->layout().field(field);
    const int column = m_table->source().indexOf(field);
    const QString format = f && !f->displayFormat.isEmpty() ? f->displayFormat
                         : column >= 0 ? m_table->source().column(column).displayFormat : QString();
    m_all = new QListWidgetItem(PivotTexts::text(u"scxFilterShowAll"_s), m_list);
    m_all->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // Values come in the order the field sorts, descending when its layout says so.
    for (const PivotValueCount &v : PivotEngine::valueCounts(m_table->source(), column, format,
                                                             f && f->descending)) {
        // A blank value shows the blank caption while its key and TextRole keep the empty text; a
        // value held in 3 rows is labelled with its text, two spaces and "(3)".
        const QString text = v.text.isEmpty() ? PivotTexts::text(u"scxFilterBlank"_s) : v.text;
        auto *item = new QListWidgetItem(u"%1  (%2)"_s.arg(text).arg(v.rows), m_list);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setData(KeyRole, v.key);
        item->setData(TextRole, v.text);
        // With no layout entry every value starts checked; otherwise the field's current filter
        // decides each check.
        item->setCheckState(!f || f->filter.accepts(v.key) ? Qt::Checked : Qt::Unchecked);
    }
    syncAllItem();

    connect(m_search, &QLineEdit::textChanged, this, &PivotFilterPopup::search);
    // Changes to the show-all item set all shown values; changes to any value item recompute the
    // show-all state.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_updating)
            return;
        if (item == m_all)
            setAllChecked(item->checkState() == Qt::Checked);
        else
            syncAllItem();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &PivotFilterPopup::apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
}

// The search starts at row 1, so the show-all item is never returned; null comes back when no
// value item has this key.
QListWidgetItem *PivotFilterPopup::itemForKey(const QString &key) const
{
    for (int i = 1; i < m_list->count(); ++i)
        if (m_list->item(i)->data(KeyRole).toString() == key)
            return m_list->item(i);
    return nullptr;
}

void PivotFilterPopup::setChecked(const QString &key, bool checked)
{
    if (QListWidgetItem *item = itemForKey(key))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Only items the search left visible change; hidden items keep their checks, and apply still reads
// them.
void PivotFilterPopup::setAllChecked(bool checked)
{
    m_updating = true;
    for (int i = 1; i < m_list->count(); ++i)
        if (!m_list->item(i)->isHidden())
            m_list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_updating = false;
    syncAllItem();
}

// With 5 shown items of which 2 are checked the show-all item turns partial; 0 checked gives
// unchecked and all 5 gives checked. With nothing shown both counts are 0, so it reads unchecked.
void PivotFilterPopup::syncAllItem()
{
    int checked = 0, shown = 0;
    for (int i = 1; i < m_list->count(); ++i) {
        if (m_list->item(i)->isHidden())
            continue;
        ++shown;
        checked += m_list->item(i)->checkState() == Qt::Checked;
    }
    m_updating = true;
    m_all->setCheckState(checked == 0 ? Qt::Unchecked : checked == shown ? Qt::Checked : Qt::PartiallyChecked);
    m_updating = false;
}

// Matches the raw value text case-insensitively, not the label with its count; an empty search
// shows every item again.
void PivotFilterPopup::search(const QString &text)
{
    for (int i = 1; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        item->setHidden(!text.isEmpty() && !item->data(TextRole).toString().contains(text, Qt::CaseInsensitive));
    }
    syncAllItem();
}

// The new filter keeps Include only when the field already had an include list, otherwise it is an
// exclude list. An item whose check matches the mode adds its key: checked keys under Include,
// unchecked keys under Exclude.
void PivotFilterPopup::apply()
{
    const PivotFieldLayout *f = m_table->layout().field(m_field);
    PivotValueFilter filter;
    filter.mode = f && f->filter.mode == PivotValueFilter::Include ? PivotValueFilter::Include
                                                                   : PivotValueFilter::Exclude;
    for (int i = 1; i < m_list->count(); ++i) {
        const QListWidgetItem *item = m_list->item(i);
        const bool checked = item->checkState() == Qt::Checked;
        if (checked == (filter.mode == PivotValueFilter::Include))
            filter.keys.insert(item->data(KeyRole).toString());
    }
    m_table->setFilter(m_field, filter);
    close();
}
