#pragma once
#include "platform/report/reportpages.h"

#include <QString>

#include <functional>

class QPrinter;

// Writing a prepared report out. Every export replaces an existing file
// without asking and writes through a temporary file, so a failure leaves
// the old file as it was. progress(done, total) is called after each page;
// returning false from it cancels.
namespace ReportExport {

using Progress = std::function<bool(int done, int total)>;

enum class Format { Pdf, Html, Rtf, Xls };

QString fileFilter(Format format); // "Αρχεία PDF (*.pdf)" ...
QString extension(Format format);  // "pdf" ...

bool write(Format format, const PreparedReport &report, const QString &path, QString *error,
           const Progress &progress = {});

bool toPdf(const PreparedReport &report, const QString &path, QString *error, const Progress &progress = {});
bool toHtml(const PreparedReport &report, const QString &path, QString *error, const Progress &progress = {});
bool toRtf(const PreparedReport &report, const QString &path, QString *error, const Progress &progress = {});
bool toXls(const PreparedReport &report, const QString &path, QString *error, const Progress &progress = {});

// Prints on a printer already set up (by the printer dialog), page range included.
bool print(const PreparedReport &report, QPrinter &printer, QString *error, const Progress &progress = {});

} // namespace ReportExport
