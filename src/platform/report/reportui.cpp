/*
 * Sends report-engine messages and dialogs through a replaceable ReportUi and supplies the real Qt
 * dialogs behind it. current returns the object installed by setCurrent, or else a function-local
 * DialogReportUi. setCurrent stores the raw pointer without taking ownership, so an installed
 * handler must stay alive until it is removed with nullptr.
 */
#include "platform/report/reportui.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {
ReportUi *g_ui = nullptr;
}

ReportUi &ReportUi::current()
{
    // Built on the first call to current, so the real dialogs need no setup.
    static DialogReportUi dialogs;
    return g_ui ? *g_ui : dialogs;
}

void ReportUi::setCurrent(ReportUi *ui)
{
    g_ui = ui;
}

void DialogReportUi::message(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

QMessageBox::StandardButton DialogReportUi::question(QWidget *parent, const QString &caption, const QString &text,
                                                     QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Question, caption, text, buttons, parent);
    const struct {
        QMessageBox::StandardButton button;
        const char *text;
    } names[] = {{QMessageBox::Yes, "Ναι"}, {QMessageBox::No, "Όχι"}, {QMessageBox::Cancel, "Άκυρο"}};
    for (const auto &n : names)
        if (QAbstractButton *b = box.button(n.button))
            b->setText(QString::fromUtf8(n.text));
    // For a box built from standard buttons, exec returns the value of the pressed button, which
    // is converted back to the enum here.
    return QMessageBox::StandardButton(box.exec());
}

QString DialogReportUi::saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                     const QString &filter)
{
    // Exports replace an existing file without asking.
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString DialogReportUi::openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

bool DialogReportUi::printDialog(QWidget *parent, QPrinter *printer, int pageCount)
{
    QPrintDialog dialog(printer, parent);
    // qMax keeps the range valid for an empty report: zero pages still gives 1 to 1.
    dialog.setMinMax(1, qMax(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

bool DialogReportUi::pageSetup(QWidget *parent, ReportPageSettings *settings)
{
    QPrinter printer;
    // The dialog opens on the current settings in millimetres. When it is cancelled, *settings is
    // left untouched.
    printer.setPageLayout(
        QPageLayout(QPageSize(settings->paper), settings->orientation, settings->margins, QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QPageLayout layout = printer.pageLayout();
    settings->paper = layout.pageSize().id();
    settings->orientation = layout.orientation();
    settings->margins = layout.margins(QPageLayout::Millimeter);
    return true;
}
