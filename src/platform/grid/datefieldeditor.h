#pragma once
// A date field: the date typed in the locale's notation, or chosen from a
// calendar that drops down with Today, Clear and OK buttons (and Now when the
// field holds a time too). A text that is no date is refused with the
// "invalid date" message and the earlier value is kept.

#include <QDateTime>
#include <QVariant>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

class DateFieldEditor : public QWidget {
    Q_OBJECT
public:
    explicit DateFieldEditor(QWidget *parent = nullptr, bool withTime = false);

    QVariant value() const { return m_value; }   // QDate / QDateTime, invalid = null
    void setValue(const QVariant &value);
    // Reads the typed text into the value; false (after the warning) when it is no date.
    bool commitText();
    QLineEdit *lineEdit() const { return m_edit; }
    void showCalendar();
    QWidget *calendarPopup() const { return m_popup; }

Q_SIGNALS:
    void valueChanged(const QVariant &value);

private:
    void chooseFromPopup(const QVariant &value);
    QString textOf(const QVariant &value) const;

    QLineEdit *m_edit;
    QToolButton *m_button;
    QWidget *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QVariant m_value;
    bool m_withTime;
};
