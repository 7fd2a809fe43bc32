#pragma once
// What the record navigator drives: a list of records with a current one that
// can be edited. A dataset is adapted to it (DatasetNavigation); so can any
// other list.

#include <QObject>

class CachedDataset;
class Dataset;

class RecordNavigation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int recordCount() const = 0;
    virtual int currentRecord() const = 0;      // -1 for none
    virtual void moveTo(int record) = 0;
    virtual bool canModify() const = 0;
    virtual bool isEditing() const = 0;
    // Editing a record that is not yet stored (a part of isEditing()).
    virtual bool isInserting() const { return false; }
    virtual void insert() = 0;
    virtual void remove() = 0;                  // the current record, without asking
    virtual void edit() = 0;
    virtual void post() = 0;
    virtual void cancel() = 0;
    virtual void refresh() = 0;
    virtual quint64 bookmark() const = 0;       // 0 = none
    virtual bool gotoBookmark(quint64 bookmark) = 0;

    // Whether the user may delete these records. Every control that deletes
    // them (the navigator's button, the grid's Ctrl+Del) follows this one
    // rule, so a window forbids deleting once for all of them.
    bool isDeletingAllowed() const { return m_deletingAllowed; }
    void setDeletingAllowed(bool allowed);
    bool canDelete() const { return m_deletingAllowed && canModify(); }

Q_SIGNALS:
    // The records, the current record or the editing state changed.
    void changed();

private:
    bool m_deletingAllowed = true;
};

// The navigation of a dataset; editing operations need a CachedDataset and are
// refused (canModify() false) on a read-only one.
class DatasetNavigation : public RecordNavigation {
    Q_OBJECT
public:
    explicit DatasetNavigation(Dataset *dataset, QObject *parent = nullptr);

    int recordCount() const override;
    int currentRecord() const override;
    void moveTo(int record) override;
    bool canModify() const override;
    bool isEditing() const override;
    bool isInserting() const override;
    void insert() override;
    void remove() override;
    void edit() override;
    void post() override;
    void cancel() override;
    void refresh() override;
    quint64 bookmark() const override;
    bool gotoBookmark(quint64 bookmark) override;

private:
    CachedDataset *cached() const;
    Dataset *m_dataset;
};
