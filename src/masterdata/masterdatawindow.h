#pragma once
// What the master data windows share beyond the document window base: their
// datasets in the data module, questions through the prompter, saving so that
// a database error is shown and nothing is lost, the grid pop-up menu on the
// main grid, and the main grid's saved layout restored when first shown.

#include "framework/uformdefaultchild.h"
#include "platform/dataset/cacheddataset.h"
#include "platform/widgets/prompter.h"

#include <functional>

class GridTableView;
class XdmDatasets;

class TMasterDataWindow : public TFormDefaultChild {
    Q_OBJECT
public:
    TMasterDataWindow(DocumentHost &host, const QString &caption, QWidget *parent = nullptr);

    DataGrid *GetMainGrid() override;
    MainGridPopup *gridPopup() const { return mainGridPopup(); }

protected:
    XdmDatasets &datasets() const;                    // throws DatasetError without a data module
    CachedDataset *cachedDataset(const QString &name) const;   // throws DatasetError when unknown

    // Opens a dataset with the statement it holds, unless it is open already
    // (another window's rows and position are kept).
    static void openIfClosed(CachedDataset *dataset);
    // Gives the dataset a new statement and reads it; changes another window
    // left pending are asked about first, and false means they were kept
    // (with the rows and statement as they were).
    static bool reopen(CachedDataset *dataset, const QString &statement);

    // Runs an action; an error of the database or of a dataset is shown with
    // its own message under the caption. False when it failed.
    bool guarded(const std::function<void()> &action, const QString &caption = QStringLiteral("Σφάλμα"));

    // Saves the dataset's changes; true when none is left pending (a change
    // the database refuses goes to the update-error dialog and may stay).
    bool saveChanges(CachedDataset *dataset, CachedDataset::SaveMode mode);
    // Posts a pending edit and tells whether changes wait to be saved.
    bool hasUnsavedChanges(CachedDataset *dataset);

    // What became of a dataset's pending changes at a question.
    enum class Outcome { NothingPending, Saved, Dropped, Failed };
    // Asks, when the dataset holds unsaved changes, whether to save them: Yes
    // saves in the given mode, No drops them.
    Outcome resolvePendingChanges(CachedDataset *dataset, const QString &caption, const QString &question,
                                  CachedDataset::SaveMode mode);

    QMessageBox::StandardButton ask(const QString &caption, const QString &question,
                                    Prompter::Icon icon = Prompter::Icon::Question,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::Yes);

    // The grid the pop-up menu and the saved layout act on.
    void setMainGrid(DataGrid *grid);

    void showEvent(QShowEvent *event) override;

    // Shows just the named columns (matched without regard to case), in that
    // order, ahead of the hidden ones.
    static void showColumns(GridTableView *view, const QStringList &columns);

    // A column holding the key of a lookup dataset's row, shown as that row's
    // text (and so aligned as text).
    static void setLookupColumn(GridTableView *view, const QString &field, Dataset *source, const QString &keyField,
                                const QString &displayField);

private:
    DataGrid *m_mainGrid = nullptr;
    bool m_layoutRestored = false;
};
