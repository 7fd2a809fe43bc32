#pragma once
// "Δομές έργων": the template tree of work categories (TAB_CTG through the
// data module's dataset Ctg). Top-level structures and their sub-folders are
// added from the tree's pop-up menu, numbered from the window's own counter
// (the largest number in the table when the window opened, then growing);
// descriptions are typed in place; the tree's delete command removes the
// focused node and leaves its sub-folders at the top level. Changes reach the
// database when saved.

#include "masterdata/masterdatawindow.h"

class DatasetTreeView;

class TFormProjectCtg : public TMasterDataWindow {
    Q_OBJECT
public:
    explicit TFormProjectCtg(DocumentHost &host);

    DatasetTreeView *Ctg_DBTree() const { return m_tree; }
    QAction *Mnu_NewCtg = nullptr;        // tag 1: a new top-level structure
    QAction *Mnu_NewChildCtg = nullptr;   // tag 2: a sub-folder under the focused node
    int counter() const { return m_counter; }

    void Mnu_NewCtgClick(int tag);
    void PostClick();
    void CancelClick();

protected:
    void FormCreate() override;
    void FormClose(QCloseEvent *event) override;

private:
    CachedDataset *m_ctg = nullptr;
    DatasetTreeView *m_tree;
    int m_counter = 1;
};
