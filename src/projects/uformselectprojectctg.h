#pragma once
// The branch selection dialog: the structure of the project open in the
// workspace, as a read-only tree over the workspace's own list of branches.

#include "projects/selectiondialog.h"

class DatasetTreeView;

class TFormSelectProjectCtg : public TSelectionDialog {
    Q_OBJECT
public:
    TFormSelectProjectCtg(XdmDatasets &datasets, QWidget *parent = nullptr);

    // Uses SelProjectCtg as it is when it is open, else reads the project's
    // branches; expands the tree. False when reading failed (message shown).
    bool prepare(int projectId);
    // The project's own branches, with their own descriptions.
    static QString statementFor(int projectId);

    DatasetTreeView *tree() const { return m_tree; }

private:
    DatasetTreeView *m_tree;
};
