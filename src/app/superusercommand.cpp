/*
 * Runs the Super User command through a Prompter, so tests can answer the dialogs. A challenge
 * number is drawn, and its code (the number times Multiplier) is placed in the input box. Only
 * typing the challenge number itself ends in super-user mode. A wrong number asks again with a
 * fresh challenge.
 */
#include "app/superusercommand.h"

#include "framework/appcontext.h"
#include "platform/widgets/prompter.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace {
const QString InfoCaption = QStringLiteral("Ενημέρωση");
}

SuperUserCommand::SuperUserCommand(Prompter &prompter, QWidget *parent, ChallengeSource source)
    : m_prompter(prompter), m_parent(parent), m_source(std::move(source))
{
    if (!m_source) {
        // Seeded from the clock each time the command runs.
        m_source = [generator = QRandomGenerator(quint32(QDateTime::currentMSecsSinceEpoch()))]() mutable {
            return int(generator.bounded(1, 999));
        };
    }
}

bool SuperUserCommand::run(bool isSuperUser)
{
    bool stepDown = false;
    if (isSuperUser) {
        // The "E" that opens the question is a Latin capital.
        const QString question =
            QStringLiteral("Eχετε ήδη δικαιώματα Super User - Δεν χρειάζεται να εκτελέσετε την διαδικασία.\r\n\r\n")
            + QString(27, QLatin1Char(' ')) + QStringLiteral("Θέλετε να γίνετε απλός χειριστής ? ");
        const auto answer = m_prompter.message(m_parent, Prompter::Icon::Question, InfoCaption, question,
                                               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        // Declining the step-down keeps super-user mode, so the command returns true.
        if (answer != QMessageBox::Ok)
            return true;
        stepDown = true;
    }

    const QString prompt = QStringLiteral(" \r\nΕισάγετε τον κωδικό ενεργοποίησης \r\nΓια να έχετε δικαιώματα Super User \r\n");
    for (;;) {
        const int challenge = m_source();
        // Example: challenge 12 puts 444 in the box. Typing 12 returns true, while leaving 444
        // counts as a wrong code.
        QString answer = QString::number(challengeCode(challenge));
        QString title = QStringLiteral("Super User Password ");
        // Only when stepping down does the title also show the challenge number.
        if (stepDown)
            title += QString::number(challenge);
        if (!m_prompter.inputText(m_parent, title, prompt, &answer)) {
            m_prompter.message(m_parent, Prompter::Icon::None, applicationTitle(),
                               QStringLiteral("Η διαδικασία ενεργοποίησης Super User διακόπηκε. - Παραμένετε ως χειριστής. "),
                               QMessageBox::Ok, QMessageBox::Ok);
            // Cancelling the input leaves plain user mode even when the command started as super
            // user.
            return false;
        }
        bool isNumber = false;
        const int number = answer.trimmed().toInt(&isNumber);
        if (!isNumber) {
            m_prompter.message(m_parent, Prompter::Icon::Critical, applicationTitle(),
                               QStringLiteral("Το «%1» δεν είναι έγκυρος ακέραιος αριθμός.").arg(answer),
                               QMessageBox::Ok, QMessageBox::Ok);
            return false;
        }
        if (number == challenge) {
            m_prompter.message(m_parent, Prompter::Icon::Question, InfoCaption,
                               QStringLiteral("Ενεργοποιήθηκε ο Super User... "), QMessageBox::Ok, QMessageBox::Ok);
            return true;
        }
        // A wrong number warns and loops. The next pass draws a new challenge.
        m_prompter.message(m_parent, Prompter::Icon::Warning, InfoCaption,
                           QStringLiteral("Δεν συμφωνεί ο κωδικός που δώσατε."), QMessageBox::Ok, QMessageBox::Ok);
    }
}
