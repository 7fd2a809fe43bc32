#pragma once
// The room selection dialog: the rooms table in a read-only grid.

#include "projects/selectiondialog.h"

class DataGrid;

class TFormSelectRoom : public TSelectionDialog {
    Q_OBJECT
public:
    TFormSelectRoom(XdmDatasets &datasets, QWidget *parent = nullptr);

    // Loads Rooms; false when that failed (message shown).
    bool prepare();

    DataGrid *grid() const { return m_grid; }

private:
    DataGrid *m_grid;
};
