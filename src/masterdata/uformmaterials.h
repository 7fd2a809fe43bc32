#pragma once
// The materials catalogue: the material groups on the left and, on the right,
// the materials of the group last clicked, edited in place.

#include "masterdata/masterdatawindow.h"

class GridTableView;
class QLabel;
class QSplitter;
class RecordNavigator;

class TFormMaterials : public TMasterDataWindow {
    Q_OBJECT
public:
    explicit TFormMaterials(DocumentHost &host);

    QAction *MatInsert = nullptr;   // "Εισαγωγή νέου υλικού"

    bool InsertPending() const { return m_insertPending; }
    CachedDataset *xdmMaterials() const { return m_materialsSet; }
    DataGrid *groupsGrid() const { return m_groups; }
    DataGrid *materialsGrid() const { return m_materials; }
    GridTableView *groupsView() const;
    GridTableView *materialsView() const;
    RecordNavigator *navigator() const { return m_navigator; }
    QSplitter *splitter() const { return m_splitter; }

    // A click on a group: its materials replace the grid's, once the
    // unsaved changes of the grid are resolved.
    void GroupClick();
    void MatInsertClick();
    void PostClick();
    void CancelClick();

    static QString GroupStatement(const QString &groupKey);

protected:
    void FormCreate() override;
    void FormClose(QCloseEvent *event) override;

private:
    void fitMaterialColumns();

    CachedDataset *m_materialsSet = nullptr;
    CachedDataset *m_groupsSet = nullptr;
    bool m_insertPending = false;
    QSplitter *m_splitter;
    DataGrid *m_groups;
    DataGrid *m_materials;
    RecordNavigator *m_navigator;
};
