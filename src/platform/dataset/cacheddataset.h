#pragma once
#include "platform/dataset/dataset.h"
#include "platform/dataset/updateerror.h"

// A dataset that is edited in memory and saved on demand. Every edit goes to
// the cached rows and a log of pending changes (rows inserted, modified with
// their original values, deleted); saveChanges() writes them, in the order they
// were made, to the table that the statement "select * from <table>" reads.
//
// An UPDATE or DELETE finds its row by the original values of the fields used
// to find it (data fields except memo, blob and those marked otherwise); when
// another connection changed or deleted the row meanwhile, it touches no row
// and the change fails into the update-error handler and stays pending, so no
// one's change is ever overwritten unseen.
class CachedDataset : public Dataset {
    Q_OBJECT

public:
    enum class SaveMode {
        Plain,      // at most one failed change is committed; re-read when none failed
        NewRecord,  // commits whatever succeeded; keeps the added record current
    };
    struct SaveResult {
        int sent = 0;          // changes sent to the database
        int failed = 0;        // of which failed
        bool committed = false;
    };

    using Dataset::Dataset;

    // A dataset that is never saved refuses every edit.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // The table saves go to; empty when the statement reads more than one.
    QString saveTable() const;

    // Editing the current row.
    void edit();
    void insert();        // a new row before the current one
    void append();        // a new row after the last
    void setValue(int field, const QVariant &value);
    void setValue(const QString &field, const QVariant &value);
    void post();
    void cancel();
    // The value converted to the field's type; throws DatasetError with a
    // message for the user when it does not fit (text for a number, too long).
    QVariant fitValue(int field, const QVariant &value) const;
    void remove();        // deletes the current row
    bool isEditing() const { return state() == State::Edit || state() == State::Insert; }

    // Pending changes.
    SaveResult saveChanges(SaveMode mode = SaveMode::Plain);
    void cancelChanges();
    // Undoes the current record's pending change only: an edit in progress is
    // cancelled, an inserted record leaves, a modified one gets back its values
    // as read. The other records' changes stay pending.
    void revertCurrentRecord();
    // The current record was added and is not yet saved.
    bool isCurrentRecordInserted() const;
    int pendingChangeCount();
    bool hasPendingChanges() const;

    void setUpdateErrorHandler(UpdateErrorHandler *handler) { m_errorHandler = handler; }

    // The pending-changes guard on its own (pendingchanges.h), for a caller that
    // drops the rows later, such as the program ending after every dataset was
    // asked about. Posts an edit in progress; with nothing pending it asks
    // nothing and returns true. Otherwise Save saves in the plain mode (true
    // when nothing is left pending), Discard returns true and drops nothing
    // yet, Stop returns false. A record that cannot be posted, or a save that
    // fails, throws and leaves everything as it was.
    bool askAboutPendingChanges(PendingChangesPrompter::Reason reason);

    // Events.
    void setOnNewRecord(std::function<void(CachedDataset &)> handler) { m_newRecord = std::move(handler); }
    void setBeforePost(std::function<void(CachedDataset &)> handler) { m_beforePost = std::move(handler); }
    void setAfterApplyUpdates(std::function<void(CachedDataset &)> handler) { m_afterApplyUpdates = std::move(handler); }

protected:
    void beforeLeavingRow() override;
    void rowsReplaced() override;   // the change log goes with the rows
    bool releaseRows(PendingChangesPrompter::Reason reason, PendingChanges pending) override;

private:
    struct Change;
    struct Outcome;
    struct Statement;
    struct StatementText;

    void requireEditable() const;
    void startInsert(int row);
    QVariant coerce(const Field &field, const QVariant &value) const;
    void markChanged(Row &row);
    void postIfEditing();
    std::vector<Change> pendingChanges() const;
    QList<Outcome> applyChanges(const std::vector<Change> &changes, int allowedFailures, bool *committed);
    Statement statementOf(const Change &change) const;
    StatementText textOf(const QByteArray &shape, const QString &table) const;
    bool applyOne(const Change &change, const QString &table, QHash<QByteArray, StatementText> &texts,
                  Outcome *outcome);
    void acceptSaved(const std::vector<Change> &changes, const QList<Outcome> &outcomes);
    UpdateError describeFailure(const Change &change, const QString &message) const;
    void resolveFailures(const QList<Outcome> &failures, const std::vector<Change> &changes);
    Row takeRow(int index);   // removes a row from the view of the rows
    void revertChange(const Change &change);
    void refreshChange(const Change &change, const UpdateError &error);
    void correctChange(const Change &change, const UpdateError &error, const QVariantMap &corrected);
    Row *rowById(quint64 id, int *index = nullptr);
    Row *deletedById(quint64 id);
    bool usedToFindRow(const Field &field) const;

    bool m_readOnly = false;
    QVector<QVariant> m_editBackup;
    std::vector<Row> m_deleted;
    QVector<int> m_deletedAt;     // former position of each deleted row among the rows not inserted
    quint64 m_nextChangeOrder = 1;
    UpdateErrorHandler *m_errorHandler = nullptr;
    std::function<void(CachedDataset &)> m_newRecord;
    std::function<void(CachedDataset &)> m_beforePost;
    std::function<void(CachedDataset &)> m_afterApplyUpdates;
};
