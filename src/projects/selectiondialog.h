#pragma once
// What the selection dialogs share: a modal dialog over a dataset of the data
// module, confirmed by a double click or "Επιλογή" and cancelled by
// "Ακύρωση" or closing; loading errors are shown and keep it from opening.

#include <QDialog>

#include <functional>

class CachedDataset;
class Dataset;
class QDialogButtonBox;
class QPushButton;
class XdmDatasets;

class TSelectionDialog : public QDialog {
    Q_OBJECT
public:
    TSelectionDialog(XdmDatasets &datasets, const QString &title, QWidget *parent);

    // Runs a loading step; a database or dataset error is shown with its own
    // message. False when it failed.
    bool load(const std::function<void()> &action);
    // Shows the dialog modally; true when confirmed.
    bool run();

    QPushButton *selectButton() const { return m_select; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    XdmDatasets &datasets() const { return m_datasets; }
    Dataset *dataset(const QString &name) const;   // throws DatasetError when unknown
    // Gives a dataset a statement and reads it. Changes not yet saved (another
    // window's edits of a lookup table) are asked about first; when the user
    // keeps them, the rows stay as they are and the dialog offers those.
    static void requery(Dataset *dataset, const QString &statement);
    // The buttons "Επιλογή" and "Ακύρωση" at the bottom of the layout.
    QDialogButtonBox *makeButtons();

private:
    XdmDatasets &m_datasets;
    QPushButton *m_select = nullptr;
    QPushButton *m_cancel = nullptr;
};
