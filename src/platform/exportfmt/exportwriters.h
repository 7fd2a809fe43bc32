#pragma once
// Writers of an ExportTable to the file formats the program offers. Each writes
// the whole file or nothing (through a temporary file and a rename) and returns
// false with a message in *error when the file cannot be written.

#include "platform/exportfmt/exporttable.h"

#include <QString>

namespace ExportWriters {

// Binary spreadsheet file (BIFF8 workbook in a compound file), one sheet.
bool writeXls(const ExportTable &table, const QString &path, QString *error = nullptr);
// XML (UTF-8): <table><columns>..</columns><row kind=".." level=".."><cell ..>text</cell>..</row>..</table>
bool writeXml(const ExportTable &table, const QString &path, QString *error = nullptr);
// HTML (UTF-8, well-formed XHTML-compatible markup), one <table>.
bool writeHtml(const ExportTable &table, const QString &path, QString *error = nullptr);
// Plain text (UTF-8), cells separated by tabs, lines by CR LF.
bool writeText(const ExportTable &table, const QString &path, QString *error = nullptr);

} // namespace ExportWriters
