#pragma once
// The ten grid levels of the project workspace: the dataset each shows, its
// visible columns in order, its footer summaries and the lookups of its
// columns. The window builds its grids from these tables.

#include "platform/grid/summary.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace WorkspaceGrids {

struct Footer {
    QString field;
    SummaryKind kind;
};

// A column that shows a row of a lookup dataset instead of its key.
struct Lookup {
    QString field;
    QString dataset;
    QString keyField;
    QString displayField;
    QStringList listFields;     // empty: the display field only
    bool appliedAtOnce = false;
};

struct Level {
    QString name;               // the layout file is "S_" + name + ".ini"
    QString caption;            // the level's tab; empty on a grid of one level
    QString dataset;
    QStringList visible;        // in order; every other field is hidden
    QList<Footer> footers;
    QString footerFormat;       // empty: each column's own format
    bool readOnly = false;
    bool deletable = true;
    bool structureColumn = false;   // CtgDescr with the button that picks the branch
};

// The levels of each tab's grid, in order (the level's tag is its place + 1).
QList<Level> worksLevels();
QList<Level> materialsLevels();
Level staffLevel();
Level expensesLevel();
Level invoicesLevel();
Level paymentsLevel();

// The lookups of every level's columns; a column present on several levels
// shows the same list on each.
QList<Lookup> lookups();

} // namespace WorkspaceGrids
