#pragma once
// A pivot table's layout in its own profile file, "P_" + the pivot's name +
// ".ini": one section per field (area, position, summary, format, order,
// filter, collapsed groups) and one for the table's totals.

#include "platform/pivot/engine/pivotlayout.h"

#include <QString>

namespace PivotLayoutFile {

QString fileName(const QString &pivotName);   // "P_" + name + ".ini"

// Writes the whole layout, replacing any earlier file.
bool save(const PivotLayout &layout, const QString &path, QString *error = nullptr);

// Reads the file into layout. Only fields that both the file and the layout
// hold change, and of those only the keys the file holds in a readable form.
// False when there is no file, and when a count, position or width is out of
// bounds: then the layout is as it was and *error names the file and line.
bool restore(PivotLayout &layout, const QString &path, QString *error = nullptr);

// The user copy when it exists, else the default copy; false (layout as it
// was) when neither exists or the one read is damaged (*error says why).
bool restoreFrom(PivotLayout &layout, const QString &userFolder, const QString &defaultFolder,
                 const QString &pivotName, QString *error = nullptr);

} // namespace PivotLayoutFile
