#pragma once
// The embedded engine: an SQLite database file, shared by workstations over a
// network folder (rollback journal, busy time-out), with the program's dialect
// translated by JetSql before each statement runs.

#include "platform/db/engine.h"
#include "platform/db/jetsql.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

class SqliteEngine : public Engine {
public:
    SqliteEngine() = default;
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine &) = delete;
    SqliteEngine &operator=(const SqliteEngine &) = delete;

    void open(const ConnectionValues &values) override;
    // Creates a new, empty database file and opens it; refuses an existing file.
    void create(const ConnectionValues &values);
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }

    ResultSet query(const QString &sql, const SqlParams &params = {}) override;
    int execute(const QString &sql, const SqlParams &params = {}) override;
    qint64 lastInsertedKey() const override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    // The statement as it reaches SQLite (for diagnostics and the sql tool).
    QString translate(const QString &sql) const;
    // Statements in SQLite's own dialect, not translated: for creating a
    // database from the schema file. Several statements may follow each other.
    void executeNative(const QString &script);
    // A query in SQLite's own dialect, not translated (for schema work).
    ResultSet queryNative(const QString &sql);
    // SQLite's own check of the file: "ok", or the problems it found.
    QString integrityCheck();
    // The schema version the file records (PRAGMA user_version).
    int userVersion();
    // A consistent copy of the open database into a new file, taken while
    // other connections may go on reading and writing.
    void backupTo(const QString &path);
    // The database rewritten without free pages into a new file.
    void compactInto(const QString &path);
    // Re-reads the names of tables, views and columns (after a schema change).
    void reloadCatalogue();

    QString dataSource() const { return m_values.dataSource; }

private:
    sqlite3_stmt *prepare(const QString &jetSql, const SqlParams &params);
    void clearStatementCache();
    void bind(sqlite3_stmt *stmt, const SqlParams &params, const QString &jetSql);
    void openFile(const ConnectionValues &values, bool createNew);
    [[noreturn]] void fail(int code, const QString &statement, const QString &detail = QString()) const;
    void requireOpen(const QString &statement) const;
    void startClock();

    sqlite3 *m_db = nullptr;
    ConnectionValues m_values;
    SchemaCatalogue m_catalogue;
    QHash<QString, sqlite3_stmt *> m_statements; // by the statement as the program wrote it
    qint64 m_deadlineMs = 0;
    bool m_timedOut = false;
    friend int sqliteProgress(void *);
};
