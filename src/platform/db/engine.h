#pragma once
// The database engine contract. Everything above platform/db talks to the
// database only through this interface, in the program's own SQL dialect;
// each engine translates that dialect into what it runs.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <memory>
#include <stdexcept>

// Column types of the schema.
enum class ColumnType { Counter, Integer, Float, DateTime, Text, Memo, Blob, Unknown };

// One column of a result: its name as the statement returns it, its type, and
// where known the table and column it was read from.
struct ResultColumn {
    QString name;
    ColumnType type = ColumnType::Unknown;
    int size = 0;          // Text(N): N; otherwise 0
    QString table;         // base table of the column, empty for expressions
    QString origin;        // base column name, empty for expressions
};

// The rows of one statement. A null is an invalid QVariant; Integer and Counter
// come back as qint64 (int for Counter/Integer is also acceptable to readers),
// Float as double, DateTime as QDateTime (QDate when the stored text has no
// time), Text and Memo as QString, Blob as QByteArray.
struct ResultSet {
    QList<ResultColumn> columns;
    QList<QVector<QVariant>> rows;
    int columnIndex(const QString &name) const; // case-insensitive, -1 if absent
};

// Named parameters such as ":ID" -> value (key written with or without ':').
using SqlParams = QVariantMap;

// Every failed statement raises this, with the engine's own message.
class DbError : public std::runtime_error {
public:
    // Statement: the statement was refused and the transaction around it, if
    // any, is still open (a constraint, a type, a syntax error). Every other
    // kind means the engine may have ended the transaction itself.
    enum class Kind { Statement, Missing, NotADatabase, ReadOnly, Locked, Busy, Connection, Storage };
    DbError(Kind kind, const QString &message, const QString &statement = QString());
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }

private:
    Kind m_kind;
    QString m_message;
    QString m_statement;
};

// The values a connection is opened with (from Connect.ini, section OLEDB).
struct ConnectionValues {
    QString provider;     // "Microsoft.Jet.OLEDB.4.0" or "SQLite": the embedded engine
    QString dataSource;   // database file path
    QString userId;
    QString password;
    int timeoutSeconds = 120;
};

class Engine {
public:
    virtual ~Engine() = default;

    virtual void open(const ConnectionValues &values) = 0;   // throws DbError
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Statements in the program's dialect.
    virtual ResultSet query(const QString &sql, const SqlParams &params = {}) = 0;
    virtual int execute(const QString &sql, const SqlParams &params = {}) = 0; // rows touched
    virtual qint64 lastInsertedKey() const = 0;                               // Counter of last INSERT

    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
};

// The engine the provider names; throws DbError(Connection) for an unknown one.
std::unique_ptr<Engine> createEngine(const QString &provider);

// True for the provider names that open the embedded engine.
bool isEmbeddedProvider(const QString &provider);
