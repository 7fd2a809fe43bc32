/*
 * Gives the master data windows their datasets through the host's data module and turns dataset
 * and database errors into message boxes. It also ties saving, pending-change checks and the close
 * question together. resolvePendingChanges builds on hasUnsavedChanges, ask and saveChanges, and
 * every dataset call among them goes through guarded. The main grid's saved layout is restored
 * once, on the first show after setMainGrid.
 */
#include "masterdata/masterdatawindow.h"

#include "data/xdm.h"
#include "framework/appcontext.h"
#include "framework/documenthost.h"
#include "platform/dataset/dataseterror.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/db/engine.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/gridtableview.h"

#include <QApplication>
#include <QShowEvent>

TMasterDataWindow::TMasterDataWindow(DocumentHost &host, const QString &caption, QWidget *parent)
    : TFormDefaultChild(host, caption, parent)
{
}

DataGrid *TMasterDataWindow::GetMainGrid() { return m_mainGrid; }

// It throws rather than returning null, so a caller running inside guarded shows the message
// instead of crashing.
XdmDatasets &TMasterDataWindow::datasets() const
{
    TXDM *module = host().dataModule();
    if (!module)
        throw DatasetError(QStringLiteral("Δεν υπάρχει σύνδεση με τη βάση δεδομένων."));
    return module->datasets();
}

CachedDataset *TMasterDataWindow::cachedDataset(const QString &name) const
{
    CachedDataset *dataset = datasets().cached(name);
    if (!dataset)
        throw DatasetError(QStringLiteral("Το σύνολο δεδομένων «%1» δεν υπάρχει.").arg(name));
    return dataset;
}

void TMasterDataWindow::openIfClosed(CachedDataset *dataset)
{
    if (!dataset->isOpen())
        dataset->open();
}

bool TMasterDataWindow::reopen(CachedDataset *dataset, const QString &statement)
{
    return dataset->requery(statement);
}

// Only DbError, DatasetError and std::exception are caught; any other exception propagates. The
// message box is parented to the host widget.
bool TMasterDataWindow::guarded(const std::function<void()> &action, const QString &caption)
{
    QString message;
    try {
        action();
        return true;
    } catch (const DbError &error) {
        message = error.message();
    } catch (const DatasetError &error) {
        message = error.message();
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    }
    Prompter::current().message(host().hostWidget(), Prompter::Icon::Critical, caption, message);
    return false;
}

bool TMasterDataWindow::saveChanges(CachedDataset *dataset, CachedDataset::SaveMode mode)
{
    CachedDataset::SaveResult result;
    if (!guarded([&] { result = datasets().saveChanges(dataset, mode); }))
        return false;
    // A change the database refused was shown in the update-error dialog; if
    // the user left it pending, the save did not succeed.
    return result.failed == 0 || !dataset->hasPendingChanges();
}

bool TMasterDataWindow::hasUnsavedChanges(CachedDataset *dataset)
{
    int pending = 0;
    // A record that cannot be posted (a value that does not fit) counts as unsaved.
    if (!guarded([&] { pending = datasets().pendingChangeCount(dataset); }))
        return true;
    return pending > 0;
}

TMasterDataWindow::Outcome TMasterDataWindow::resolvePendingChanges(CachedDataset *dataset, const QString &caption,
                                                                  const QString &question,
                                                                  CachedDataset::SaveMode mode)
{
    // A null, closed or unchanged dataset returns NothingPending without asking.
    if (!dataset || !dataset->isOpen() || !hasUnsavedChanges(dataset))
        return Outcome::NothingPending;
    // Any answer other than Yes drops the changes.
    if (ask(caption, question) == QMessageBox::Yes)
        return saveChanges(dataset, mode) ? Outcome::Saved : Outcome::Failed;
    // Dropped is returned even when the cancel itself failed and its error was shown.
    guarded([&] { datasets().cancelChanges(dataset); });
    return Outcome::Dropped;
}

QMessageBox::StandardButton TMasterDataWindow::ask(const QString &caption, const QString &question, Prompter::Icon icon,
                                                   QMessageBox::StandardButton defaultButton)
{
    return Prompter::current().message(host().hostWidget(), icon, caption, question,
                                       QMessageBox::Yes | QMessageBox::No, defaultButton);
}

void TMasterDataWindow::setMainGrid(DataGrid *grid)
{
    m_mainGrid = grid;
    attachGridPopup(grid);
}

void TMasterDataWindow::showColumns(GridTableView *view, const QStringList &columns)
{
    // A column stays visible only when its name is in the list, compared without regard to case.
    // For example, with the columns Code, Name and Phone at positions 0, 1 and 2 and the list
    // {"Name", "Code"}, Phone is hidden and the order becomes 1, 0, 2.
    for (int c = 0; c < view->columnCount(); ++c)
        view->setColumnVisible(c, columns.contains(view->column(c).name, Qt::CaseInsensitive));
    QList<int> order;
    for (const QString &name : columns)
        if (view->columnIndex(name) >= 0)
            order << view->columnIndex(name);
    for (int c = 0; c < view->columnCount(); ++c)
        if (!order.contains(c))
            order << c;
    view->setColumnOrder(order);
}

void TMasterDataWindow::setLookupColumn(GridTableView *view, const QString &field, Dataset *source,
                                        const QString &keyField, const QString &displayField)
{
    GridLookup lookup;
    lookup.model = DatasetModel::of(source);
    lookup.keyField = keyField;
    lookup.displayField = displayField;
    view->setLookup(field, lookup);
    // The column shows the lookup's text, so it is aligned left like text.
    view->configureColumn(field, [](GridColumn &c) { c.alignment = Qt::AlignLeft | Qt::AlignVCenter; });
}

void TMasterDataWindow::showEvent(QShowEvent *event)
{
    TFormDefaultChild::showEvent(event);
    // The flag is set only once a main grid exists, so a show that happens before setMainGrid does
    // not use up the one restore.
    if (m_layoutRestored || !GetMainGrid())
        return;
    m_layoutRestored = true;
    RestoreGridLayout(GetMainGrid());
}
