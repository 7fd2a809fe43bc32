#pragma once
#include "platform/dataset/field.h"
#include "platform/dataset/pendingchanges.h"
#include "platform/dataset/record.h"
#include "platform/db/engine.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>
#include <vector>

// The rows of one statement, read whole when the dataset opens, with a current
// row and an ordered list of fields (data, calculated, lookup). This class only
// reads; CachedDataset adds editing and saving. Values are QVariants and a
// null is an invalid QVariant.
//
// Views never read a dataset directly but through a DatasetModel, which follows
// the signals below; all views of one dataset therefore show the same rows.
class Dataset : public QObject {
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(const QString &name, QObject *parent = nullptr);
    ~Dataset() override;

    QString name() const { return objectName(); }

    void setEngine(Engine *engine) { m_engine = engine; }
    Engine *engine() const { return m_engine; }

    // The statement in the program's dialect; it takes effect at the next open
    // or re-read. Parameters such as ":ID" are bound from setParameter.
    void setStatement(const QString &statement) { m_statement = statement; }
    QString statement() const { return m_statement; }
    void setParameter(const QString &name, const QVariant &value) { m_parameters.insert(name, value); }

    // The declared fields in order. Without any, every column of the statement
    // becomes a data field when the dataset opens.
    void setFields(const QList<Field> &fields);
    void addField(const Field &field);
    QList<Field> declaredFields() const { return m_declared; }

    void open();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // The three operations that replace or drop the rows. Each passes the
    // pending-changes guard first (see pendingchanges.h): with changes not yet
    // saved it asks to save, discard or stop, unless the caller passes
    // PendingChanges::Discard. False when stopped (or a save left changes
    // pending): then rows, changes and statement are as they were.
    //
    // Closes the dataset.
    bool close(PendingChanges pending = PendingChanges::Ask);
    // Runs the statement again, keeping the current row where it can.
    bool reread(PendingChanges pending = PendingChanges::Ask);
    // Replaces the statement and reads the rows anew (the fields may change
    // with it): a closed dataset opens. Use this rather than close,
    // setStatement and open, which would change the statement of rows that
    // the guard kept.
    bool requery(const QString &statement, PendingChanges pending = PendingChanges::Ask);
    // Runs the statement as a command (INSERT, UPDATE, DELETE) without opening.
    int execute();

    // Fields of the open dataset.
    int fieldCount() const { return int(m_fields.size()); }
    const Field &field(int index) const { return m_fields.at(index); }
    int fieldIndex(const QString &name) const;          // ignores case; -1 if none
    void setDisplayFormat(int field, const QString &pattern);
    void setLabel(int field, const QString &label);

    // Rows.
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    QVariant value(int row, int field) const;          // lookups resolved
    QVariant value(int row, const QString &field) const;
    QVariant value(const QString &field) const;        // of the current row
    // Row whose field equals value (numbers compared as numbers), or -1.
    int locate(const QString &field, const QVariant &value) const;

    // Position.
    int currentRow() const { return m_current; }
    bool moveTo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool bof() const { return m_bof; }   // a move ran before the first row
    bool eof() const { return m_eof; }   // a move ran past the last row
    quint64 bookmark() const;            // 0 when there is no current row
    bool gotoBookmark(quint64 bookmark);
    int rowOfBookmark(quint64 bookmark) const;

    // Events.
    void setAfterOpen(std::function<void(Dataset &)> handler) { m_afterOpen = std::move(handler); }
    void setOnCalcFields(std::function<void(Record &)> handler) { m_calcFields = std::move(handler); }

    // Sets every row's calculated fields again, e.g. after the settings they
    // read changed.
    void recalculateAll();

Q_SIGNALS:
    void aboutToReset();
    void resetDone();
    void rowAboutToBeInserted(int row);
    void rowInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void fieldsChanged();
    void lookupValuesChanged();       // a dataset that lookups read from changed
    void currentRowChanged(int row);
    void stateChanged();
    void contentChanged();            // after any change of rows or values

protected:
    enum class RowStatus : quint8 { Unchanged, Inserted, Modified };
    struct Row {
        quint64 id = 0;
        RowStatus status = RowStatus::Unchanged;
        quint64 changeOrder = 0;       // order of the first change, for saving
        QVector<QVariant> values;      // one per field; lookups stay null
        QVector<QVariant> original;    // as read, for modified rows
    };

    Row makeRow();
    void calculate(Row &row) const;
    virtual void beforeLeavingRow() {}   // CachedDataset posts an edit here
    // The guard: whether the rows may go now (CachedDataset asks about its
    // pending changes). A dataset without changes always lets them go.
    virtual bool releaseRows(PendingChangesPrompter::Reason, PendingChanges) { return true; }
    virtual void rowsReplaced() {}       // all rows were read anew or dropped
    void setState(State state);
    void touch();                        // rows or values changed
    ResultSet runStatement() const;
    void loadRows(ResultSet &result);   // takes the values out of result
    int keyField() const;                // the Counter field, or -1
    void moveCurrent(int row);

    std::vector<Row> m_rows;
    QList<Field> m_fields;
    int m_current = -1;
    bool m_bof = false;
    bool m_eof = false;
    Engine *m_engine = nullptr;

private:
    struct Binding {
        QList<Field> fields;
        QVector<int> columnOfField;
    };
    // The fields for a result, checked before anything is replaced, so that a
    // statement lacking a field leaves the dataset as it was.
    Binding bindFields(const ResultSet &result) const;
    void applyBinding(Binding &&binding);
    // Runs the statement and puts its rows and fields in place of the present
    // ones; open() and reread() then set the position and tell the views.
    void replaceRows();
    void connectLookupSources();
    QVariant lookupValue(int row, const Field &field) const;
    static QString locateKey(const QVariant &value);

    QString m_statement;
    SqlParams m_parameters;
    QList<Field> m_declared;
    QVector<int> m_columnOfField;        // result column per field, -1 if not data
    QHash<QString, int> m_fieldByName;         // as declared: the common, cheap case
    QHash<QString, int> m_fieldByFoldedName;
    // Calculated-field handlers ask for the same few names on every row, as
    // literals whose text never moves: a small table keyed by the text's
    // address answers them without hashing the name. A slot counts only when
    // its field is named exactly so, so an address that now holds other text
    // can never give a wrong field.
    struct NameSlot {
        const QChar *text = nullptr;
        int field = -1;
    };
    mutable std::array<NameSlot, 64> m_nameSlots{};
    State m_state = State::Inactive;
    quint64 m_nextRowId = 1;
    quint64 m_version = 0;
    mutable QHash<int, QHash<QString, int>> m_locateIndex;
    mutable quint64 m_locateVersion = 0;
    QList<QMetaObject::Connection> m_lookupConnections;
    std::function<void(Dataset &)> m_afterOpen;
    std::function<void(Record &)> m_calcFields;

};

// A read-only dataset for analyses and reports: its window sets the statement
// and opens it.
class DirectQuery : public Dataset {
    Q_OBJECT
public:
    using Dataset::Dataset;
};
