#pragma once
// A computed pivot table as a plain table of cells for the export writers:
// the column captions on as many caption rows as the column header has
// levels, then one row per row line with its row captions, formatted values
// and raw values; group totals and the grand total marked as such.

#include "platform/exportfmt/exporttable.h"
#include "platform/pivot/engine/pivotresult.h"

namespace PivotExport {

ExportTable toTable(const PivotResult &result, const PivotLayout &layout, const QString &title);

// The layout with every group of every field expanded (what an export shows).
PivotLayout expandedEverywhere(PivotLayout layout);

} // namespace PivotExport
