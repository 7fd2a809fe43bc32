#pragma once
// A ReportUi that answers every dialog from the test's script and records messages.
#include "platform/report/reportui.h"

#include <QPrinter>
#include <QStringList>

class ScriptedUi : public ReportUi
{
public:
    // Registration lasts for the object's lifetime; the destructor sets the current ReportUi to
    // nullptr instead of restoring an earlier one, so two ScriptedUi objects should not overlap.
    ScriptedUi() { ReportUi::setCurrent(this); }
    ~ScriptedUi() override { ReportUi::setCurrent(nullptr); }

    QStringList messages;
    QString saveAnswer;                 // empty = cancel
    QString openAnswer;
    QString printToPdf;                 // empty = cancel the printer dialog
    bool pageSetupAccept = false;
    ReportPageSettings pageSetupAnswer;
    QString lastSuggested;
    QList<QMessageBox::StandardButton> answers;   // to questions, in order; Cancel when none left
    QStringList questions;

    void message(QWidget *, const QString &, const QString &text) override { messages.append(text); }
    QMessageBox::StandardButton question(QWidget *, const QString &, const QString &text,
                                         QMessageBox::StandardButtons) override
    {
        questions.append(text);
        // Answers are used up in order: with {Cancel, No}, the first question gets Cancel, the
        // second gets No, and every later one gets Cancel.
        return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &, const QString &suggested, const QString &) override
    {
        lastSuggested = suggested;
        return saveAnswer;
    }
    QString openFileName(QWidget *, const QString &, const QString &) override { return openAnswer; }
    bool printDialog(QWidget *, QPrinter *printer, int) override
    {
        // An empty path stands for a cancelled printer dialog; otherwise the printer is redirected
        // to a PDF file at that path.
        if (printToPdf.isEmpty())
            return false;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printToPdf);
        return true;
    }
    bool pageSetup(QWidget *, ReportPageSettings *settings) override
    {
        // The caller's settings are overwritten only when the dialog is accepted.
        if (pageSetupAccept)
            *settings = pageSetupAnswer;
        return pageSetupAccept;
    }
};
