#pragma once
// A Prompter for tests: records every message and input box, and answers them
// from queues set up in advance. While it lives it is the current prompter.

#include "platform/widgets/prompter.h"

#include <QList>
#include <QStringList>

#include <optional>

class ScriptedPrompter : public Prompter {
public:
    struct Message {
        Icon icon;
        QString caption;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    struct Input {
        QString title;
        QString prompt;
        QString initial;
    };

    ScriptedPrompter() { setCurrent(this); }
    ~ScriptedPrompter() override { setCurrent(nullptr); }

    // Answers in order; when none is left a message gets its default button
    // (else OK, else its first button) and an input box is cancelled.
    QList<QMessageBox::StandardButton> answers;
    QList<std::optional<QString>> inputAnswers;

    QList<Message> messages;
    QList<Input> inputs;

    QMessageBox::StandardButton message(QWidget *, Icon icon, const QString &caption, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        messages.append({icon, caption, text, buttons});
        if (!answers.isEmpty())
            return answers.takeFirst();
        if (defaultButton != QMessageBox::NoButton)
            return defaultButton;
        if (buttons.testFlag(QMessageBox::Ok))
            return QMessageBox::Ok;
        for (int bit = 0; bit < 32; ++bit) {
            if (buttons.testFlag(QMessageBox::StandardButton(1u << bit)))
                return QMessageBox::StandardButton(1u << bit);
        }
        return QMessageBox::NoButton;
    }

    bool inputText(QWidget *, const QString &title, const QString &prompt, QString *value) override
    {
        inputs.append({title, prompt, *value});
        if (inputAnswers.isEmpty())
            return false;
        const std::optional<QString> answer = inputAnswers.takeFirst();
        if (!answer)
            return false;
        *value = *answer;
        return true;
    }

    QStringList texts() const
    {
        QStringList list;
        for (const Message &m : messages)
            list << m.text;
        return list;
    }
};
