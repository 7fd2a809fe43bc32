/*
 * Shared base for the selection dialogs. Subclasses look up datasets by name, fill them inside
 * load(), put makeButtons() in their layout, and then call run().
 */
#include "projects/selectiondialog.h"

#include "data/xdmdatasets.h"
#include "platform/dataset/cacheddataset.h"
#include "platform/dataset/dataseterror.h"
#include "platform/db/engine.h"
#include "platform/widgets/prompter.h"

#include <QDialogButtonBox>
#include <QPushButton>

TSelectionDialog::TSelectionDialog(XdmDatasets &datasets, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_datasets(datasets)
{
    setWindowTitle(title);
}

Dataset *TSelectionDialog::dataset(const QString &name) const
{
    Dataset *ds = m_datasets.dataset(name);
    if (!ds)
        throw DatasetError(QStringLiteral("Το σύνολο δεδομένων «%1» δεν υπάρχει.").arg(name));
    return ds;
}

// No question is asked here; the dataset's own requery() handles unsaved changes.
void TSelectionDialog::requery(Dataset *dataset, const QString &statement)
{
    // Kept changes keep their rows: the dialog then offers those rows.
    dataset->requery(statement);
}

// Catches only DbError and DatasetError; any other exception passes on to the caller. The message
// is shown over the parent widget, because the dialog itself is not showing yet.
bool TSelectionDialog::load(const std::function<void()> &action)
{
    QString message;
    try {
        action();
        return true;
    } catch (const DbError &error) {
        message = error.message();
    } catch (const DatasetError &error) {
        message = error.message();
    }
    // Goes through the current prompter, so a ScriptedPrompter in tests records the message
    // instead of showing it.
    Prompter::current().message(parentWidget(), Prompter::Icon::Critical, QStringLiteral("Σφάλμα"), message);
    return false;
}

bool TSelectionDialog::run()
{
    return exec() == QDialog::Accepted;
}

QDialogButtonBox *TSelectionDialog::makeButtons()
{
    auto *box = new QDialogButtonBox(this);
    m_select = box->addButton(QStringLiteral("Επιλογή"), QDialogButtonBox::AcceptRole);
    m_cancel = box->addButton(QStringLiteral("Ακύρωση"), QDialogButtonBox::RejectRole);
    // The buttons close the dialog through their roles: Επιλογή accepts and Ακύρωση rejects.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return box;
}
