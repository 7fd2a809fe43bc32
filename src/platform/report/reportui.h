#pragma once
#include "platform/report/reporttemplate.h"

#include <QMessageBox>
#include <QString>

class QPrinter;
class QWidget;

// Every message and dialog of the report engine (the not-found message,
// errors, file choosers, the printer dialog, page setup) goes through the
// ReportUi in use, so that tests can answer them without a user.
class ReportUi {
public:
    virtual ~ReportUi() = default;

    // A plain modal message box with an OK button.
    virtual void message(QWidget *parent, const QString &caption, const QString &text) = 0;
    // A question with the given buttons; returns the one pressed.
    virtual QMessageBox::StandardButton question(QWidget *parent, const QString &caption, const QString &text,
                                                 QMessageBox::StandardButtons buttons) = 0;
    // An empty string when the user cancels.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                 const QString &filter) = 0;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &filter) = 0;
    // The desktop's printer dialog, starting on the default printer; false when cancelled.
    virtual bool printDialog(QWidget *parent, QPrinter *printer, int pageCount) = 0;
    virtual bool pageSetup(QWidget *parent, ReportPageSettings *settings) = 0;

    static ReportUi &current();
    static void setCurrent(ReportUi *ui); // nullptr restores the dialogs
};

// The real dialogs.
class DialogReportUi : public ReportUi {
public:
    void message(QWidget *parent, const QString &caption, const QString &text) override;
    QMessageBox::StandardButton question(QWidget *parent, const QString &caption, const QString &text,
                                         QMessageBox::StandardButtons buttons) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filter) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &filter) override;
    bool printDialog(QWidget *parent, QPrinter *printer, int pageCount) override;
    bool pageSetup(QWidget *parent, ReportPageSettings *settings) override;
};
