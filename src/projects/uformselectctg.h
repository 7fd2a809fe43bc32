#pragma once
// The template selection dialog: the nodes of the template tree whose parent
// is one of two values, as a read-only tree.

#include "projects/selectiondialog.h"

class DatasetTreeView;

class TFormSelectCtg : public TSelectionDialog {
    Q_OBJECT
public:
    TFormSelectCtg(XdmDatasets &datasets, QWidget *parent = nullptr);

    // Sets the title, loads SelectCtg and expands the tree; false (with the
    // database's message shown) when loading failed.
    bool prepare(int parentValue, int otherParent);
    static QString statementFor(int parentValue, int otherParent);

    DatasetTreeView *tree() const { return m_tree; }

private:
    DatasetTreeView *m_tree;
};
