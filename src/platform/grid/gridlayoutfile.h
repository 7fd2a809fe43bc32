#pragma once
// Grid layouts in files: one file per level, "S_" + level name + ".ini", in
// the user settings folder, with shipped defaults in the default settings
// folder. Columns are stored by field name, so a layout fits a view whose
// model gained, lost or reordered fields: a column the file names and the
// model lacks is remembered and written back; a column the model has and the
// file lacks keeps its place and settings.

#include <QString>

class DataGrid;
class GridTableView;
class ProfileFile;

namespace GridLayoutFile {

QString fileName(const QString &levelName);

// Writes the view's whole layout into file (which is cleared first).
void write(const GridTableView &view, ProfileFile &file);
// Reads a layout into the view; false, with the view unchanged, when the
// file holds none, or when a count, position or width in it is out of bounds
// (then *error names the line).
bool read(GridTableView &view, const ProfileFile &file, QString *error = nullptr);

enum class Restored { Read, NoFile, Unreadable };

// Writes the user copy of the active level's layout, replacing the file.
bool SaveGridLayout(DataGrid *grid, const QString &userSettingsFolder, QString *error = nullptr);
// Reads the user copy when it exists, else the default copy. Unreadable puts
// a Greek message for the user, naming the file (and line), in *error.
Restored RestoreGridLayout(DataGrid *grid, const QString &userSettingsFolder, const QString &defaultSettingsFolder,
                           QString *error = nullptr);
// Reads the default copy only; does nothing when there is none.
Restored RestoreDefaultGridLayout(DataGrid *grid, const QString &defaultSettingsFolder, QString *error = nullptr);

} // namespace GridLayoutFile
