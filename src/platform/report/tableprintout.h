#pragma once
// The printout of a table as a grid or a pivot table shows it (the export
// table: captions, records, group rows, group footers and footers): A4
// landscape, 12.7 mm margins, a title of one or more lines in the page header
// 6.35 mm from the top and the page number in the footer 6.35 mm from the
// bottom. The caption rows head every page; a table too wide for a page
// goes on across further pages, down the rows first and then across.
//
// The pages are a prepared report, so the report preview window shows,
// prints and exports them like any report.

#include "platform/exportfmt/exporttable.h"
#include "platform/report/reportpages.h"

class QWidget;

namespace TablePrintout {

// A4 landscape with the margins above.
ReportPageSettings pageSettings();

// The pages of the table under the title ("\n" breaks its lines).
PreparedReport layout(const ExportTable &table, const QString &title);

// The modal report preview window over the pages, captioned caption.
void preview(const ExportTable &table, const QString &caption, const QString &title, QWidget *parent);

} // namespace TablePrintout
