/*
 * Binds editor widgets to the fields of a Dataset's current record through a QDataWidgetMapper
 * using AutoSubmit, and provides LookupField, a combo box listing key and display pairs from
 * another dataset. FieldEditDelegate moves values between the editors and the model, writing only
 * values that changed. It shares RecordForm's m_writing flag, so a rowChanged raised by its own
 * write does not revert the other editors. follow keeps the mapper on the dataset's current row
 * and maps editors whose fields were unknown when they were bound; fieldsChanged binds every
 * editor again.
 */
#include "masterdata/recordform.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"

#include <QDataWidgetMapper>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

namespace {

// Numbers are edited in the locale's own notation at full precision (the
// display pattern would round them), and an editor writes back only what the
// user changed, so merely leaving a field never puts a record into edit.
class FieldEditDelegate : public QStyledItemDelegate {
public:
    // writing points at RecordForm::m_writing. The delegate is owned by the mapper, which the form
    // owns, so the flag outlives the delegate.
    FieldEditDelegate(bool *writing, QObject *parent) : QStyledItemDelegate(parent), m_writing(writing) {}

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QVariant value = index.data(Qt::EditRole);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setText(editText(value));
            // Placing the cursor at the start shows the beginning of a long text.
            line->setCursorPosition(0);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
            // The memo is replaced only when it differs, so its cursor and scroll position survive
            // a reload of the same text.
            if (memo->toPlainText() != value.toString())
                memo->setPlainText(value.toString());
        } else if (auto *lookup = qobject_cast<LookupField *>(editor)) {
            lookup->setKey(value);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QVariant current = index.data(Qt::EditRole);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // The editor's text is compared with the value in edit notation: with 1234.5 stored, a
            // locale with a decimal comma shows "1234,5". If that text is unchanged, nothing is
            // written and the record does not go into edit.
            if (line->isReadOnly() || line->text() == editText(current))
                return;
            write(editor, model, index, line->text());
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
            const QString text = memo->toPlainText();
            if (memo->isReadOnly() || text == current.toString())
                return;
            // An emptied memo is written as null rather than as an empty string.
            write(editor, model, index, text.isEmpty() ? QVariant() : QVariant(text));
        } else if (auto *lookup = qobject_cast<LookupField *>(editor)) {
            const QVariant key = lookup->key();
            // Keys are equal when both are invalid, or when both are valid and read the same as
            // text.
            if (key.isValid() == current.isValid() && (!key.isValid() || key.toString() == current.toString()))
                return;
            write(editor, model, index, key);
        }
    }

    // While one editor writes, the record's change must not reload the others,
    // which may still hold text of their own.
    // A value the record refuses (the views tell the user why) is replaced
    // by the record's own again.
    void write(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index, const QVariant &value) const
    {
        *m_writing = true;
        // When the model refuses the value, the editor shows the record's value again.
        const bool taken = model->setData(index, value);
        *m_writing = false;
        if (!taken)
            setEditorData(editor, index);
    }

    static QString editText(const QVariant &value)
    {
        if (!value.isValid() || value.isNull())
            return QString();
        switch (value.typeId()) {
        case QMetaType::Double:
            // The shortest notation that reads back as the same double keeps full precision, where
            // the display pattern would round.
            return QLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        case QMetaType::Int:
        case QMetaType::LongLong:
            // The group separator is removed, so a stored 12345 is edited as plain digits.
            return QLocale().toString(value.toLongLong()).remove(QLocale().groupSeparator());
        case QMetaType::QDate:
            return QLocale().toString(value.toDate(), QLocale::ShortFormat);
        default:
            return value.toString();
        }
    }

private:
    bool *m_writing;
};

} // namespace

// ---- LookupField --------------------------------------------------------------

LookupField::LookupField(Dataset *source, const QString &keyField, const QString &displayField, QWidget *parent)
    : QComboBox(parent), m_source(source), m_keyField(keyField), m_displayField(displayField)
{
    // refill runs at once, and again on resetDone and contentChanged, so the list follows the
    // source dataset.
    setMaxVisibleItems(12);
    refill();
    if (source) {
        connect(source, &Dataset::resetDone, this, &LookupField::refill);
        connect(source, &Dataset::contentChanged, this, &LookupField::refill);
    }
}

// An index of -1 means no entry is chosen, which gives an invalid key.
QVariant LookupField::key() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

// The key is matched as text, so an int 5 matches an item holding "5". The first match wins; an
// invalid, null or unknown key leaves nothing chosen.
void LookupField::setKey(const QVariant &key)
{
    int index = -1;
    if (key.isValid() && !key.isNull()) {
        for (int i = 0; i < count() && index < 0; ++i)
            if (itemData(i).toString() == key.toString())
                index = i;
    }
    setCurrentIndex(index);
}

void LookupField::refill()
{
    // The chosen key is kept across the refill. Signals stay blocked until setKey has run, so a
    // refill never reports a change.
    const QVariant kept = key();
    const QSignalBlocker blocker(this);
    clear();
    if (m_source && m_source->isOpen()) {
        const int keyIndex = m_source->fieldIndex(m_keyField);
        const int textIndex = m_source->fieldIndex(m_displayField);
        // When either field is missing, the list stays empty.
        if (keyIndex >= 0 && textIndex >= 0) {
            for (int row = 0; row < m_source->rowCount(); ++row)
                addItem(m_source->value(row, textIndex).toString(), m_source->value(row, keyIndex));
        }
    }
    setKey(kept);
}

// ---- RecordForm ---------------------------------------------------------------

RecordForm::RecordForm(Dataset *dataset, QObject *parent)
    : QObject(parent), m_dataset(dataset), m_mapper(new QDataWidgetMapper(this))
{
    m_mapper->setModel(DatasetModel::of(dataset));
    m_mapper->setItemDelegate(new FieldEditDelegate(&m_writing, m_mapper));
    // With AutoSubmit, an editor writes when it loses focus, through the delegate's change check.
    m_mapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    connect(dataset, &Dataset::currentRowChanged, this, &RecordForm::follow);
    connect(dataset, &Dataset::resetDone, this, &RecordForm::follow);
    // Any other change to the current row reloads the editors, except while the delegate is
    // writing.
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (!m_writing && row == m_dataset->currentRow())
            m_mapper->revert();
    });
    // The loop runs over a copy because bindWidget inserts into m_editors.
    connect(dataset, &Dataset::fieldsChanged, this, [this] {
        const auto editors = m_editors;
        for (auto it = editors.cbegin(); it != editors.cend(); ++it)
            bindWidget(it.value(), it.key());
    });
}

QLineEdit *RecordForm::textEditor(const QString &field)
{
    // No length limit here: it would cut a longer stored text short on the
    // next submit; the record refuses a new text that does not fit.
    auto *editor = new QLineEdit;
    editor->setObjectName(field);
    bind(editor, field);
    return editor;
}

QPlainTextEdit *RecordForm::memoEditor(const QString &field)
{
    auto *editor = new QPlainTextEdit;
    editor->setObjectName(field);
    // Tab moves the focus on instead of typing a tab character.
    editor->setTabChangesFocus(true);
    bind(editor, field);
    return editor;
}

LookupField *RecordForm::lookupEditor(const QString &field, Dataset *source, const QString &keyField,
                                      const QString &displayField)
{
    auto *editor = new LookupField(source, keyField, displayField);
    editor->setObjectName(field);
    bind(editor, field);
    return editor;
}

void RecordForm::bind(QLineEdit *editor, const QString &field) { bindWidget(editor, field); }
void RecordForm::bind(QPlainTextEdit *editor, const QString &field) { bindWidget(editor, field); }
void RecordForm::bind(LookupField *editor, const QString &field) { bindWidget(editor, field); }

// Any old mapping is removed first, so binding again moves the editor to the field's present
// column. With the dataset closed or the field unknown, the editor stays unmapped until follow
// finds the field.
void RecordForm::bindWidget(QWidget *editor, const QString &field)
{
    m_editors.insert(field, editor);
    m_mapper->removeMapping(editor);
    const int column = m_dataset->isOpen() ? m_dataset->fieldIndex(field) : -1;
    if (column >= 0)
        m_mapper->addMapping(editor, column);
    follow();
}

QWidget *RecordForm::editorOf(const QString &field) const { return m_editors.value(field); }

void RecordForm::submit() { m_mapper->submit(); }
void RecordForm::revert() { m_mapper->revert(); }

void RecordForm::follow()
{
    // Editors map to columns by position: bind again once the fields are known.
    if (m_dataset->isOpen()) {
        for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
            if (m_mapper->mappedSection(it.value()) < 0) {
                const int column = m_dataset->fieldIndex(it.key());
                if (column >= 0)
                    m_mapper->addMapping(it.value(), column);
            }
        }
    }
    // The row is -1 when the dataset is closed or has no current row.
    const int row = m_dataset->isOpen() ? m_dataset->currentRow() : -1;
    m_mapper->setCurrentIndex(row);
    // With no row, every editor is cleared explicitly, so none keeps showing the previous record.
    if (row < 0) {
        for (QWidget *editor : std::as_const(m_editors)) {
            if (auto *line = qobject_cast<QLineEdit *>(editor))
                line->clear();
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
                memo->clear();
            else if (auto *lookup = qobject_cast<LookupField *>(editor))
                lookup->setKey(QVariant());
        }
    }
}
