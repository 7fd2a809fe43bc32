/*
 * Holds the process-wide prompter through which message and input boxes go, plus the default
 * implementation that shows real QMessageBox and QInputDialog windows. current() returns the
 * prompter installed by setCurrent(), or a static MessageBoxPrompter when none is installed.
 * inform() and warn() route through it with a single OK button. MessageBoxPrompter turns Windows
 * line ends into plain ones, renames the standard buttons in Greek, and shows the arrow cursor
 * while the box is open.
 */
#include "platform/widgets/prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>

#include <utility>

namespace {
// Not owned: setCurrent() only stores the pointer. The caller must keep its prompter alive while
// installed and reset to nullptr before destroying it.
Prompter *g_current = nullptr;

// A question asked in the middle of a long operation shows the normal pointer,
// and the hourglass comes back once it is answered.
struct NormalCursor {
    // Qt stacks override cursors, so the destructor pops exactly this arrow and brings back
    // whatever cursor was in force before.
    NormalCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~NormalCursor() { QApplication::restoreOverrideCursor(); }
};

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information: return QMessageBox::Information;
    case Prompter::Icon::Question: return QMessageBox::Question;
    case Prompter::Icon::Warning: return QMessageBox::Warning;
    case Prompter::Icon::Critical: return QMessageBox::Critical;
    case Prompter::Icon::None: break;
    }
    // Icon::None, and any value outside the enum, gives a box without an icon.
    return QMessageBox::NoIcon;
}
} // namespace

Prompter &Prompter::current()
{
    // This is a function-local static, so it is created on first use, only when no other prompter
    // has been set.
    static MessageBoxPrompter fallback;
    return g_current ? *g_current : fallback;
}

void Prompter::setCurrent(Prompter *prompter)
{
    g_current = prompter;
}

void Prompter::inform(QWidget *parent, const QString &caption, const QString &text, Icon icon)
{
    current().message(parent, icon, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void Prompter::warn(QWidget *parent, const QString &caption, const QString &text)
{
    current().message(parent, Icon::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton MessageBoxPrompter::message(QWidget *parent, Icon icon, const QString &caption,
                                                        const QString &text,
                                                        QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton)
{
    // Texts come with Windows line ends; a label wants plain ones.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(boxIcon(icon), caption, shown, buttons, parent);
    box.setWindowModality(Qt::ApplicationModal);
    // NoButton leaves the choice of default button to QMessageBox itself.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // The whole interface speaks Greek, the standard buttons included.
    static const std::pair<QMessageBox::StandardButton, const char *> greek[] = {
        {QMessageBox::Yes, "Ναι"},           {QMessageBox::No, "Όχι"},
        {QMessageBox::Cancel, "Άκυρο"},      {QMessageBox::Save, "Αποθήκευση"},
        {QMessageBox::Discard, "Απόρριψη"},  {QMessageBox::Abort, "Διακοπή"},
        {QMessageBox::Retry, "Επανάληψη"},   {QMessageBox::Ignore, "Παράβλεψη"},
        {QMessageBox::Close, "Κλείσιμο"},
    };
    for (const auto &[button, greekText] : greek) {
        // box.button() returns null for buttons this box does not have, so only the buttons asked
        // for are renamed.
        if (QAbstractButton *b = box.button(button))
            b->setText(QString::fromUtf8(greekText));
    }
    // The cursor object is declared just before exec(), so the arrow shows only while the modal
    // box is open and the previous cursor returns when the function exits.
    const NormalCursor cursor;
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool MessageBoxPrompter::inputText(QWidget *parent, const QString &title, const QString &prompt, QString *value)
{
    bool ok = false;
    const NormalCursor cursor;
    QString shown = prompt;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString answer = QInputDialog::getText(parent, title, shown, QLineEdit::Normal, *value, &ok);
    // On cancel, *value keeps its starting text untouched.
    if (ok)
        *value = answer;
    return ok;
}
