/*
 * Holds the delete permission shared by every control of a record list, and adapts a Dataset to
 * RecordNavigation. Each dataset signal that can change the records, the current row or the state
 * is forwarded as changed(). Moving and refreshing work on any Dataset, but editing needs the
 * dataset to be a CachedDataset.
 */
#include "platform/grid/recordnavigation.h"

#include "platform/dataset/cacheddataset.h"

void RecordNavigation::setDeletingAllowed(bool allowed)
{
    // Emitting only on a real change spares listeners needless refreshes.
    if (m_deletingAllowed == allowed)
        return;
    m_deletingAllowed = allowed;
    Q_EMIT changed();
}

DatasetNavigation::DatasetNavigation(Dataset *dataset, QObject *parent)
    : RecordNavigation(parent), m_dataset(dataset)
{
    connect(dataset, &Dataset::contentChanged, this, &RecordNavigation::changed);
    connect(dataset, &Dataset::currentRowChanged, this, &RecordNavigation::changed);
    connect(dataset, &Dataset::stateChanged, this, &RecordNavigation::changed);
    connect(dataset, &Dataset::resetDone, this, &RecordNavigation::changed);
}

CachedDataset *DatasetNavigation::cached() const
{
    return qobject_cast<CachedDataset *>(m_dataset);
}

int DatasetNavigation::recordCount() const { return m_dataset->rowCount(); }
int DatasetNavigation::currentRecord() const { return m_dataset->currentRow(); }
void DatasetNavigation::moveTo(int record) { m_dataset->moveTo(record); }

bool DatasetNavigation::canModify() const
{
    // For a plain Dataset cached() is null, so canModify() is false and insert, remove and edit do
    // nothing.
    return cached() && !cached()->isReadOnly() && m_dataset->isOpen();
}

bool DatasetNavigation::isEditing() const
{
    return m_dataset->state() == Dataset::State::Edit || m_dataset->state() == Dataset::State::Insert;
}

bool DatasetNavigation::isInserting() const
{
    return m_dataset->state() == Dataset::State::Insert;
}

void DatasetNavigation::insert() { if (canModify()) cached()->insert(); }
void DatasetNavigation::remove() { if (canModify()) cached()->remove(); }
void DatasetNavigation::edit() { if (canModify()) cached()->edit(); }
// Post and cancel check only for a CachedDataset and not canModify(), so an edit under way can
// still be finished or dropped after the dataset becomes read-only or closed.
void DatasetNavigation::post() { if (cached()) cached()->post(); }
void DatasetNavigation::cancel() { if (cached()) cached()->cancel(); }
void DatasetNavigation::refresh() { m_dataset->reread(); }
quint64 DatasetNavigation::bookmark() const { return m_dataset->bookmark(); }
bool DatasetNavigation::gotoBookmark(quint64 bookmark) { return m_dataset->gotoBookmark(bookmark); }
