/*
 * Builds the Greek pending-changes question from a Question's dataset name, change count and
 * reason. It asks the question through Prompter::current() with Save, Discard and Cancel buttons,
 * Save being the default. The button pressed is mapped back to an Answer.
 */
#include "platform/widgets/pendingchangesmessage.h"

#include "platform/widgets/prompter.h"

QString PendingChangesMessage::caption() { return QStringLiteral("Επιβεβαίωση"); }

QString PendingChangesMessage::text(const Question &question)
{
    // Only a count of exactly 1 takes the singular wording; every other count, zero included, is
    // written as a number with the plural wording.
    const QString changes = question.changeCount == 1
        ? QStringLiteral("μία αλλαγή που δεν έχει αποθηκευτεί")
        : QStringLiteral("%1 αλλαγές που δεν έχουν αποθηκευτεί").arg(question.changeCount);
    QString why;
    switch (question.reason) {
    case Reason::Refresh: why = QStringLiteral("Οι εγγραφές του πρόκειται να διαβαστούν ξανά από τη βάση δεδομένων."); break;
    case Reason::Requery: why = QStringLiteral("Ένα παράθυρο πρόκειται να φορτώσει άλλες εγγραφές στη θέση τους."); break;
    case Reason::Close: why = QStringLiteral("Ο πίνακας πρόκειται να κλείσει."); break;
    }
    return QStringLiteral("Ο πίνακας «%1» έχει %2.\n%3\n\nΝα αποθηκευτούν πρώτα οι αλλαγές;")
        .arg(question.datasetName, changes, why);
}

PendingChangesPrompter::Answer PendingChangesMessage::ask(const Question &question)
{
    const QMessageBox::StandardButton button = Prompter::current().message(
        m_parent, Prompter::Icon::Question, caption(), text(question),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    switch (button) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    // Cancel becomes Stop, and so does any button other than Save or Discard that the prompter
    // returns.
    default: return Answer::Stop;
    }
}
