#pragma once
// Every question, notice and input box of the program goes through a Prompter,
// so that tests can answer them without a user (and without timers), and so
// that the message boxes look the same everywhere.

#include <QMessageBox>
#include <QString>

class QWidget;

class Prompter {
public:
    enum class Icon { None, Information, Question, Warning, Critical };

    virtual ~Prompter() = default;

    // A modal message box; returns the button pressed (or the escape button).
    virtual QMessageBox::StandardButton message(QWidget *parent, Icon icon, const QString &caption,
                                                const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;

    // A one-line input box starting with *value; false when cancelled.
    virtual bool inputText(QWidget *parent, const QString &title, const QString &prompt, QString *value) = 0;

    // The prompter in use: the message-box one unless a test has set another.
    static Prompter &current();
    static void setCurrent(Prompter *prompter); // nullptr restores the default

    // Shorthands on current().
    static void inform(QWidget *parent, const QString &caption, const QString &text,
                       Icon icon = Icon::Information);
    static void warn(QWidget *parent, const QString &caption, const QString &text);
};

// The default: real, application-modal message boxes.
class MessageBoxPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(QWidget *parent, Icon icon, const QString &caption,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    bool inputText(QWidget *parent, const QString &title, const QString &prompt, QString *value) override;
};
