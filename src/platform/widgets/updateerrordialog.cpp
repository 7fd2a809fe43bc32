/*
 * Builds a modal dialog for one failed change: labels for the kind of change, the database message
 * and the row's state, a four-column table of field values, and five action buttons. A button
 * click goes to choose(). For Correct, collectCorrections() first reads the edited new-value cells
 * back through typed(); a cell left as shown() rendered it is not treated as a correction. The
 * result waits in m_resolution until UpdateErrorDialogHandler::resolve() runs the dialog, and
 * resolve() turns any close that is not an accept into Abort.
 */
#include "platform/widgets/updateerrordialog.h"
#include "platform/widgets/prompter.h"

#include <QDate>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// An enumerator outside these three cases falls through to an empty string, which leaves the bold
// caption label blank.
QString changeText(UpdateError::Change change)
{
    switch (change) {
    case UpdateError::Change::Insert:
        return QStringLiteral("Προσθήκη νέας εγγραφής");
    case UpdateError::Change::Modify:
        return QStringLiteral("Μεταβολή εγγραφής");
    case UpdateError::Change::Delete:
        return QStringLiteral("Διαγραφή εγγραφής");
    }
    return QString();
}

// An insert has no database row to compare, so it gets no state line. The checks run in this
// order: unknown current value, then a missing row, then a changed row. An empty result means the
// constructor adds no label.
QString rowStateText(const UpdateError &error)
{
    if (error.change == UpdateError::Change::Insert)
        return QString();
    if (!error.currentKnown)
        return QStringLiteral("Η τρέχουσα μορφή της εγγραφής στη βάση δεδομένων δεν είναι γνωστή.");
    if (!error.rowExists)
        return QStringLiteral("Η εγγραφή δεν υπάρχει πλέον στη βάση δεδομένων.");
    return QStringLiteral("Η εγγραφή έχει αλλάξει στη βάση δεδομένων μετά την ανάγνωσή της.");
}

// Two invalid values count as equal, and an invalid value never equals a valid one. For example,
// an invalid value against QVariant(0) gives false, without comparing their contents.
bool same(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a == b;
}

} // namespace

UpdateErrorDialog::UpdateErrorDialog(const UpdateError &error, QWidget *parent)
    : QDialog(parent)
    , m_error(error)
{
    setWindowTitle(QStringLiteral("Update Error - %1").arg(error.datasetName));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    // The caption is HTML-escaped because it is placed inside <b> markup, which the label renders
    // as rich text.
    auto *change = new QLabel(QStringLiteral("<b>%1</b>").arg(changeText(error.change).toHtmlEscaped()), this);
    auto *message = new QLabel(error.message, this);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    // Selectable so the user can copy the database's message.
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(change);
    layout->addWidget(message);
    const QString state = rowStateText(error);
    if (!state.isEmpty())
        layout->addWidget(new QLabel(state, this));

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("fields"));
    layout->addWidget(m_table);
    // fillTable() uses m_table, so it can only run after the table is created.
    fillTable();

    auto *buttons = new QDialogButtonBox(this);
    struct Choice { const char16_t *text; UpdateResolution::Action action; const char *name; };
    // Array order sets button order. The object names let code and tests find each button without
    // relying on its Greek caption.
    const Choice choices[] = {
        {u"Παράλειψη", UpdateResolution::Action::Skip, "skip"},
        {u"Διόρθωση", UpdateResolution::Action::Correct, "correct"},
        {u"Ακύρωση αλλαγής", UpdateResolution::Action::Cancel, "cancel"},
        {u"Ανανέωση", UpdateResolution::Action::Refresh, "refresh"},
        {u"Διακοπή", UpdateResolution::Action::Abort, "abort"},
    };
    for (const Choice &c : choices) {
        QPushButton *button = buttons->addButton(QString::fromUtf16(c.text), QDialogButtonBox::ActionRole);
        button->setObjectName(QString::fromLatin1(c.name));
        // With auto-default off, a focused button does not take over Enter, so Enter always
        // presses Skip.
        button->setAutoDefault(false);
        // The action is captured by value, so each button keeps its own choice after the loop
        // moves on.
        connect(button, &QPushButton::clicked, this, [this, action = c.action] { choose(action); });
        if (c.action == UpdateResolution::Action::Skip)
            button->setDefault(true);
        // A delete writes no new values, so there is nothing to correct.
        if (c.action == UpdateResolution::Action::Correct)
            button->setEnabled(error.change != UpdateError::Change::Delete);
    }
    layout->addWidget(buttons);
    resize(640, 420);
}

// Turns a value into cell text. Doubles use up to 15 significant digits in the locale's notation,
// a date-time at midnight shows as a date only, blobs show a placeholder and an invalid value
// shows empty. collectCorrections() compares cell text against this same output to spot edits, so
// both must stay in step.
QString UpdateErrorDialog::shown(const QVariant &value) const
{
    if (!value.isValid())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
        return m_locale.toString(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return m_locale.toString(value.toDate(), QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return m_locale.toString(dt, dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QStringLiteral("(Blob)");
    default:
        return value.toString();
    }
}

void UpdateErrorDialog::fillTable()
{
    m_table->setColumnCount(4);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Πεδίο"), QStringLiteral("Νέα τιμή"),
                                        QStringLiteral("Αρχική τιμή"), QStringLiteral("Τρέχουσα τιμή")});
    m_table->setRowCount(int(m_error.fields.size()));
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);

    for (int r = 0; r < m_error.fields.size(); ++r) {
        const UpdateError::FieldValues &f = m_error.fields.at(r);
        // Index 0 is a placeholder: the field column shows the caption instead.
        const QVariant values[] = {QVariant(), f.newValue, f.originalValue, f.currentValue};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(c == FieldColumn ? f.caption : shown(values[c]));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Only the new-value column of an editable field can be edited.
            if (c == NewColumn && f.editable)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            m_table->setItem(r, c, item);
        }
        // Bold where this change and the database disagree, so the user sees
        // at a glance what someone else changed and what this change writes.
        const bool changedHere = m_error.change == UpdateError::Change::Modify && !same(f.newValue, f.originalValue);
        // The current value means something only when it was read and the row still exists.
        const bool changedThere = m_error.currentKnown && m_error.rowExists && !same(f.currentValue, f.originalValue);
        if (changedHere || changedThere) {
            for (int c = 0; c < 4; ++c) {
                QFont font = m_table->item(r, c)->font();
                font.setBold(true);
                m_table->item(r, c)->setFont(font);
            }
        }
    }
    // Column widths are sized after every cell and its bold font are set, so the widths fit the
    // final text.
    m_table->resizeColumnsToContents();
}

// Parses edited text as the kind of value the field holds. The kind comes from the first valid
// value among new, original and current, and is text when none is valid. Blank text gives the raw
// text for text fields and a null value otherwise, with ok true. Doubles try the user's locale
// first and then the C locale, so "1.5" still parses where the locale expects "1,5". Dates try
// dd/MM/yyyy, then d/M/yyyy, then ISO, and a date-time field gets a plain QDate back.
QVariant UpdateErrorDialog::typed(const QString &text, const UpdateError::FieldValues &field, bool *ok) const
{
    *ok = true;
    // The kind of value the field holds, from whichever of its values is known.
    QVariant sample = field.newValue.isValid() ? field.newValue
        : field.originalValue.isValid()        ? field.originalValue
                                               : field.currentValue;
    const QString trimmed = text.trimmed();
    const int type = sample.isValid() ? sample.metaType().id() : QMetaType::QString;
    if (trimmed.isEmpty())
        return type == QMetaType::QString ? QVariant(text) : QVariant();
    switch (type) {
    case QMetaType::Double: {
        double v = m_locale.toDouble(trimmed, ok);
        if (!*ok)
            v = QLocale::c().toDouble(trimmed, ok);
        return QVariant(v);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
        // An Int field gets a long long here.
        return QVariant(m_locale.toLongLong(trimmed, ok));
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        QDate d = m_locale.toDate(trimmed, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            d = m_locale.toDate(trimmed, QStringLiteral("d/M/yyyy"));
        if (!d.isValid())
            d = QDate::fromString(trimmed, Qt::ISODate);
        *ok = d.isValid();
        return QVariant(d);
    }
    default:
        return QVariant(text);
    }
}

bool UpdateErrorDialog::collectCorrections()
{
    // Cleared first so that a second attempt after a rejected value starts fresh.
    m_resolution.corrected.clear();
    for (int r = 0; r < m_error.fields.size(); ++r) {
        const UpdateError::FieldValues &f = m_error.fields.at(r);
        const QString text = m_table->item(r, NewColumn)->text();
        // A cell whose text still matches the original rendering is taken as untouched and is not
        // written back.
        if (!f.editable || text == shown(f.newValue))
            continue;
        bool ok = false;
        const QVariant value = typed(text, f, &ok);
        // Stops at the first bad cell, warns, and moves the cursor to that cell. The caller then
        // leaves the dialog open.
        if (!ok) {
            Prompter::warn(this, windowTitle(),
                           QStringLiteral("Η τιμή «%1» δεν είναι έγκυρη για το πεδίο «%2».").arg(text, f.caption));
            m_table->setCurrentCell(r, NewColumn);
            return false;
        }
        m_resolution.corrected.insert(f.name, value);
    }
    return true;
}

// Correct closes the dialog only when every edited cell parsed. Abort rejects and every other
// action accepts.
void UpdateErrorDialog::choose(UpdateResolution::Action action)
{
    if (action == UpdateResolution::Action::Correct && !collectCorrections())
        return;
    m_resolution.action = action;
    if (action == UpdateResolution::Action::Abort)
        reject();
    else
        accept();
}

// The dialog lives on the stack for one modal run. Rejecting through Abort, Escape or the close
// box all come back as Abort with no corrections.
UpdateResolution UpdateErrorDialogHandler::resolve(const UpdateError &error)
{
    UpdateErrorDialog dialog(error, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return UpdateResolution{UpdateResolution::Action::Abort, {}};
    return dialog.resolution();
}
