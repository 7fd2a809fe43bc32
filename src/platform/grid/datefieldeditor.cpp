/*
 * Edits a date or date-time value through a line edit, with a calendar popup beside it. The stored
 * value is kept apart from the text. setValue rewrites the text, and commitText parses the text
 * back and emits valueChanged only on a real change. Each popup button routes through
 * chooseFromPopup, which stores the value, emits the signal and closes the popup.
 */
#include "platform/grid/datefieldeditor.h"

#include "platform/format/displayformat.h"
#include "platform/grid/gridtexts.h"
#include "platform/widgets/prompter.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

DateFieldEditor::DateFieldEditor(QWidget *parent, bool withTime)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this)), m_withTime(withTime)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    m_button->setArrowType(Qt::DownArrow);
    // The arrow button never takes focus, so focus stays on the line edit while the calendar is
    // used.
    m_button->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &DateFieldEditor::showCalendar);
}

QString DateFieldEditor::textOf(const QVariant &value) const
{
    // The plain locale form matches the first format parseValue tries, so shown text reads back
    // into the same value.
    return formatValue(value, QString(), QLocale());
}

void DateFieldEditor::setValue(const QVariant &value)
{
    m_value = value;
    m_edit->setText(textOf(value));
}

bool DateFieldEditor::commitText()
{
    const QString text = m_edit->text().trimmed();
    // Unchanged text passes without parsing and without a signal.
    if (text == textOf(m_value))
        return true;
    bool ok = false;
    // Empty text parses to a null with ok set to true, which clears the field.
    const QVariant parsed = parseValue(text, m_withTime ? QMetaType::QDateTime : QMetaType::QDate, QLocale(), &ok);
    if (!ok) {
        Prompter::warn(this, QString(), GridTexts::text(GridTexts::DateError));
        // A refused text is replaced by the previous value.
        m_edit->setText(textOf(m_value));
        return false;
    }
    m_value = parsed;
    Q_EMIT valueChanged(m_value);
    return true;
}

void DateFieldEditor::chooseFromPopup(const QVariant &value)
{
    setValue(value);
    // The signal is emitted even when the chosen value equals the old one.
    Q_EMIT valueChanged(m_value);
    m_popup->hide();
}

void DateFieldEditor::showCalendar()
{
    // The popup is built each time so that it shows the texts set now.
    delete m_popup;
    m_popup = new QWidget(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("datePopup"));
    auto *layout = new QVBoxLayout(m_popup);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setLocale(QLocale());
    m_calendar->setGridVisible(true);
    // A date-time value is reduced to its date. A null value leaves the calendar on its own
    // default date.
    const QDate shown = m_value.typeId() == QMetaType::QDateTime ? m_value.toDateTime().date() : m_value.toDate();
    if (shown.isValid())
        m_calendar->setSelectedDate(shown);
    layout->addWidget(m_calendar);
    auto *buttons = new QHBoxLayout;
    // Each button takes its caption from GridTexts and has its id as its object name.
    auto addButton = [&](const char *id, auto handler) {
        auto *b = new QPushButton(GridTexts::text(id), m_popup);
        b->setObjectName(QString::fromLatin1(id));
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    };
    addButton(GridTexts::DatePopupToday, [this] {
        // In date-time mode, Today gives today at midnight.
        chooseFromPopup(m_withTime ? QVariant(QDateTime(QDate::currentDate(), QTime(0, 0))) : QVariant(QDate::currentDate()));
    });
    if (m_withTime)
        addButton(GridTexts::DatePopupNow, [this] { chooseFromPopup(QDateTime::currentDateTime()); });
    addButton(GridTexts::DatePopupClear, [this] { chooseFromPopup(QVariant()); });
    addButton(GridTexts::DatePopupOK, [this] {
        const QDate d = m_calendar->selectedDate();
        chooseFromPopup(m_withTime ? QVariant(QDateTime(d, m_value.toDateTime().time())) : QVariant(d));
    });
    layout->addLayout(buttons);
    // Activating a day works like OK.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate &d) {
        chooseFromPopup(m_withTime ? QVariant(QDateTime(d, m_value.toDateTime().time())) : QVariant(d));
    });
    m_popup->adjustSize();
    // The popup opens just below the editor's bottom edge.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}
