#pragma once
// "Αρχείο Έργων": the register of projects (list and form, as the address
// books) with each project's work structure beside its fields. The structure
// is a tree of branches in prjCTG built from the template (one main branch
// with its sub-folders) and from the rooms table; its commands act on the
// project whose structure is loaded (StructurePrjID), which is the one the
// tree shows: it is set when a project is opened from the list and after a
// save that succeeded, and the structure commands stay disabled while no
// saved project's structure is loaded. A branch that entries use is never
// deleted. The toolbar also previews or designs the project sheet.

#include "masterdata/addressbookwindow.h"

class DatasetTreeView;
class QGroupBox;
class ProjectStructure;

class TFormProjects : public TAddressBookWindow {
    Q_OBJECT
public:
    explicit TFormProjects(DocumentHost &host);

    int StructurePrjID() const { return m_structurePrjID; }
    DatasetTreeView *structureTree() const { return m_tree; }
    QGroupBox *structureGroup() const { return m_structureGroup; }
    CachedDataset *MyPrjStructure() const { return m_structure; }

    QAction *BarButtonPrintPreview = nullptr;   // tag 0
    QAction *dxBarButton_Designer = nullptr;    // tag 1, super-user only
    QAction *Mnu_NewMainCtg = nullptr;
    QAction *Mnu_InsertNewRoom = nullptr;        // tag 0: under the top branch
    QAction *Mnu_InsertNewChildRoom = nullptr;   // tag 1: under the focused branch
    QAction *Mnu_DeleteChild = nullptr;

    void BtnInsertNewClick() override;
    void PostClick() override;
    void CancelClick() override;
    void ListDblClick() override;

    void LoadStructure(int projectId);
    void Mnu_NewMainCtgClick();
    void Mnu_InsertNewRoomClick(int tag);
    void Mnu_DeleteChildClick();
    void BarButtonPrintPreviewClick(int tag);

protected:
    void FormCreate() override;
    void FormClose(QCloseEvent *event) override;
    void OpenLookups() override;
    void BuildForm(QWidget *page) override;
    void ConfigureList(GridTableView *view) override;

private:
    ProjectStructure structure() const;
    void updateStructureCommands();
    QVariant focusedBranchValue(const QString &field) const;
    void focusBranch(int branchId);   // the branch just added, so the user sees it
    QString projectDescription(int projectId) const;

    CachedDataset *m_structure = nullptr;
    DatasetTreeView *m_tree = nullptr;
    QGroupBox *m_structureGroup = nullptr;
    int m_structurePrjID = -1;
    int m_loadedPrjID = -1;   // the project whose branches the tree holds
};
