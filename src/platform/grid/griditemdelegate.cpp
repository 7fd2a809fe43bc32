/*
 * Paints and edits the cells of a GridTableView. paint chooses a look by row kind: group and
 * group-footer rows get a tinted fill, record cells in a column with buttonText become a push
 * button, cells whose editorKindOf is Check become a check box, and all others are drawn by the
 * base class. Every cell then gets grid lines. Editing goes through createEditor, then
 * setEditorData, then setModelData, and all three choose their path from editorKindOf. Clicks on
 * buttons and check boxes are handled in editorEvent, without opening an editor.
 */
#include "platform/grid/griditemdelegate.h"

#include "platform/exportfmt/exportfile.h"
#include "platform/format/displayformat.h"
#include "platform/grid/datefieldeditor.h"
#include "platform/grid/gridtableview.h"
#include "platform/grid/lookupcombobox.h"
#include "platform/grid/lookupresolver.h"
#include "platform/widgets/prompter.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

GridRowKind rowKind(const QModelIndex &index)
{
    // A cell that has no RowKind data converts to 0, so it is treated as whichever GridRowKind has
    // the value 0.
    return GridRowKind(index.data(GridRole::RowKind).toInt());
}

QRect buttonRect(const QRect &cell)
{
    // The button is inset by one pixel on each side. paint and editorEvent both use this
    // rectangle, so the clickable area is exactly the drawn one.
    return cell.adjusted(1, 1, -1, -1);
}

QRect checkRect(const QStyleOptionViewItem &option)
{
    // The style's check-box indicator size is centred in the cell, following the layout direction.
    // paint and editorEvent share this rectangle, so a toggle happens only over the drawn box.
    QStyleOptionButton box;
    const QRect r = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, r.size(), option.rect);
}

} // namespace

// The view is the delegate's QObject parent, so the delegate is deleted with it. The view is also
// where every column setting is read from.
GridItemDelegate::GridItemDelegate(GridTableView *view)
    : QStyledItemDelegate(view), m_view(view)
{
}

namespace {

// The value of a cell, or for a null the first value of its column that is
// not null, so that an empty cell still gets the editor of its kind.
QVariant typedValue(const QModelIndex &index, bool scanColumn)
{
    const QVariant raw = index.data(DatasetRole::RawValue);
    // Without scanColumn, a null value is returned as it is.
    if ((raw.isValid() && !raw.isNull()) || !scanColumn)
        return raw;
    // Only a GroupingProxyModel lets the scan reach the underlying rows. With any other model,
    // source stays null, the loop never runs and the null is returned.
    const QAbstractItemModel *source = nullptr;
    if (auto *proxy = qobject_cast<const GroupingProxyModel *>(index.model()))
        source = proxy->sourceModel();
    // The scan is linear in the number of source rows and stops at the first non-null value. For
    // example, an empty cell in a column whose third row holds a QDate yields that QDate, so the
    // cell gets a date editor.
    for (int r = 0; source && r < source->rowCount(); ++r) {
        const QVariant v = source->index(r, index.column()).data(DatasetRole::RawValue);
        if (v.isValid() && !v.isNull())
            return v;
    }
    return raw;
}

} // namespace

int GridItemDelegate::editorKindOf(const QModelIndex &index, bool scanColumn) const
{
    // The checks run in priority order: an out-of-range column gives Text, then a lookup, then an
    // explicit editor kind, and last the type of the value.
    const int c = index.column();
    if (c < 0 || c >= m_view->columnCount())
        return int(EditorKind::Text);
    const GridColumn &column = m_view->column(c);
    if (column.lookup.isValid())
        return int(EditorKind::Lookup);
    if (column.editor != EditorKind::Auto)
        return int(column.editor);
    // Without scanColumn, a null cell falls through to Text. paint and editorEvent call it this
    // way, while createEditor, setEditorData and setModelData pass true.
    const QVariant raw = typedValue(index, scanColumn);
    switch (raw.typeId()) {
    case QMetaType::Bool: return int(EditorKind::Check);
    case QMetaType::QDate: case QMetaType::QDateTime: return int(EditorKind::Date);
    // Bool gives Check, QDate and QDateTime give Date, a value that ExportFile::isNumeric accepts
    // gives Number, and anything else gives Text.
    default: return ExportFile::isNumeric(raw) ? int(EditorKind::Number) : int(EditorKind::Text);
    }
}

void GridItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int c = index.column();
    // Group rows are made bold and left-aligned, and the function returns before the column's own
    // alignment is applied.
    if (rowKind(index) == GridRowKind::Group) {
        option->font.setBold(true);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        return;
    }
    // Record and footer cells take their alignment from the view, based on the column and the raw
    // value. Footers are additionally bold.
    if (c >= 0 && c < m_view->columnCount())
        option->displayAlignment = m_view->cellAlignment(c, index.data(DatasetRole::RawValue)) | Qt::AlignVCenter;
    if (rowKind(index) == GridRowKind::GroupFooter)
        option->font.setBold(true);
    option->textElideMode = Qt::ElideRight;
}

void GridItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const GridRowKind kind = rowKind(index);
    const QColor lines = option.palette.color(QPalette::Mid).lighter(130);
    // Group rows are darkened by factor 104. Footers use 100, which leaves the Window colour
    // unchanged.
    if (kind == GridRowKind::Group || kind == GridRowKind::GroupFooter) {
        painter->fillRect(option.rect, option.palette.color(QPalette::Window)
                                           .darker(kind == GridRowKind::Group ? 104 : 100));
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // When the row is not selected, the model's background brush is dropped so the fill
        // painted above shows through.
        if (!(opt.state & QStyle::State_Selected))
            opt.backgroundBrush = Qt::NoBrush;
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    } else {
        const int c = index.column();
        // A null buttonText means the column has no button. An empty but non-null buttonText means
        // a button labelled with the cell's display text.
        const bool isButton = c >= 0 && c < m_view->columnCount() && !m_view->column(c).buttonText.isNull();
        if (isButton) {
            QStyleOptionButton button;
            button.rect = buttonRect(option.rect);
            button.text = m_view->column(c).buttonText.isEmpty() ? index.data().toString() : m_view->column(c).buttonText;
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            button.palette = option.palette;
            QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
        } else if (editorKindOf(index) == int(EditorKind::Check)) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            // The text is cleared so that only the background and the selection are drawn. The
            // indicator is then painted on top, set from the raw value's toBool.
            opt.text.clear();
            QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
            QStyleOptionButton box;
            box.rect = checkRect(option);
            box.state = QStyle::State_Enabled
                      | (index.data(DatasetRole::RawValue).toBool() ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
        } else {
            QStyledItemDelegate::paint(painter, option, index);
        }
    }
    // Every row kind gets a bottom line in Mid lightened by 130. The right edge is skipped on
    // group rows, so the group row shows no column dividers.
    painter->save();
    painter->setPen(lines);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    if (kind != GridRowKind::Group)
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
}

QSize GridItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The height is at least the font height plus 6, so a 16-pixel font gives rows of 22 pixels or
    // more.
    s.setHeight(std::max(s.height(), option.fontMetrics.height() + 6));
    return s;
}

QWidget *GridItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // Only record rows in editable columns get an editor. Returning null leaves the cell without
    // one.
    if (rowKind(index) != GridRowKind::Record || !m_view->isColumnEditable(index.column()))
        return nullptr;
    switch (EditorKind(editorKindOf(index, true))) {
    case EditorKind::Check:
    case EditorKind::Button:
        // A null return means no editor opens. Check cells are toggled in editorEvent, and button
        // cells emit buttonClicked there instead.
        return nullptr;   // changed by a click on the cell
    case EditorKind::Date: {
        // For an empty cell the time part is decided by the column scan, so in a column of
        // QDateTime values even a blank cell gets time entry.
        const bool withTime = typedValue(index, true).typeId() == QMetaType::QDateTime;
        auto *editor = new DateFieldEditor(parent, withTime);
        editor->setAutoFillBackground(true);
        return editor;
    }
    case EditorKind::Memo:
        return new QPlainTextEdit(parent);
    case EditorKind::Lookup: {
        auto *combo = new LookupComboBox(m_view->resolver(index.column()), parent);
        // With immediatePost, choosing an item commits the value at once instead of waiting for
        // the editor to close. The const_cast is needed because createEditor is const while
        // commitData is a non-const signal.
        if (m_view->column(index.column()).lookup.immediatePost) {
            connect(combo, &QComboBox::activated, this, [this, combo] {
                Q_EMIT const_cast<GridItemDelegate *>(this)->commitData(combo);
            });
        }
        return combo;
    }
    default:
        // Text and Number both use a plain line edit. Parsing a Number happens in setModelData.
        return new QLineEdit(parent);
    }
}

void GridItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The raw value, not the display text, seeds every editor, so formatting shown in the grid is
    // not typed back in.
    const QVariant raw = index.data(DatasetRole::RawValue);
    if (auto *date = qobject_cast<DateFieldEditor *>(editor)) {
        date->setValue(raw);
    } else if (auto *combo = qobject_cast<LookupComboBox *>(editor)) {
        combo->setKey(raw);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        memo->setPlainText(raw.toString());
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (EditorKind(editorKindOf(index, true)) == EditorKind::Number && raw.isValid() && !raw.isNull()) {
            // Numbers are shown without group separators so that setModelData can parse the text
            // back. For example, 12345 appears as "12345", not with a thousands mark.
            QLocale plain;
            plain.setNumberOptions(QLocale::OmitGroupSeparator);
            // Any type other than Double or Float is shown as a whole number. Doubles use the
            // shortest form that round-trips, so 0.1 shows as "0.1".
            const bool whole = raw.typeId() != QMetaType::Double && raw.typeId() != QMetaType::Float;
            line->setText(whole ? plain.toString(raw.toLongLong())
                                : plain.toString(raw.toDouble(), 'g', QLocale::FloatingPointShortest));
        } else {
            line->setText(raw.toString());
        }
    }
}

void GridItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *date = qobject_cast<DateFieldEditor *>(editor)) {
        // When commitText returns false, setData is skipped and the model keeps its value.
        if (date->commitText())
            model->setData(index, date->value(), Qt::EditRole);
    } else if (auto *combo = qobject_cast<LookupComboBox *>(editor)) {
        model->setData(index, combo->key(), Qt::EditRole);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        const QString text = memo->toPlainText();
        // Empty text is stored as a null QVariant, not as an empty string.
        model->setData(index, text.isEmpty() ? QVariant() : QVariant(text), Qt::EditRole);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        const QString text = line->text();
        if (EditorKind(editorKindOf(index, true)) == EditorKind::Number) {
            // Whether the number is whole depends on the cell's current value, or on the column's
            // first non-null value if the cell is empty. In an integer column, "12" parses as
            // LongLong; in a double column it parses as Double, using the default QLocale.
            const QVariant raw = typedValue(index, true);
            const bool whole = ExportFile::isNumeric(raw) && raw.typeId() != QMetaType::Double
                            && raw.typeId() != QMetaType::Float;
            bool ok = false;
            const QVariant value = parseValue(text, whole ? QMetaType::LongLong : QMetaType::Double, QLocale(), &ok);
            // A parse failure shows a warning naming the typed text and skips setData.
            if (!ok) {
                Prompter::warn(editor, QString(), QStringLiteral("Μη έγκυρος αριθμός: \"%1\"").arg(text));
                return; // the earlier value stays
            }
            model->setData(index, value, Qt::EditRole);
        } else {
            model->setData(index, text.isEmpty() ? QVariant() : QVariant(text), Qt::EditRole);
        }
    }
}

bool GridItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    // Only the mouse release on record rows is handled here. Group and footer rows go straight to
    // the base class.
    if (event->type() == QEvent::MouseButtonRelease && rowKind(index) == GridRowKind::Record) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int c = index.column();
        if (mouse->button() == Qt::LeftButton && c >= 0 && c < m_view->columnCount()) {
            // A button column consumes every left-button release in the cell, so the base class
            // never starts an edit there. Only a release inside the button rectangle emits
            // buttonClicked.
            if (!m_view->column(c).buttonText.isNull()) {
                if (buttonRect(option.rect).contains(mouse->position().toPoint()))
                    Q_EMIT buttonClicked(index);
                return true;
            }
            if (EditorKind(editorKindOf(index)) == EditorKind::Check && m_view->isColumnEditable(c)
                && checkRect(option).contains(mouse->position().toPoint())) {
                // The cell is toggled by writing the negated raw value, so a null reads as false
                // and becomes true.
                model->setData(index, !index.data(DatasetRole::RawValue).toBool(), Qt::EditRole);
                return true;
            }
        }
    }
    // Other events, and releases outside the check box, go to QStyledItemDelegate.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
