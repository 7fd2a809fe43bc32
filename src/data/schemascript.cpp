/*
 * Creates SQLite database files from the schema and first-row scripts built into the program, and
 * brings files made by earlier builds to the current schema. A new file gets both scripts in one
 * transaction and is deleted again if they fail. An upgrade first writes a copy of the file beside
 * it. Then, in one transaction, it moves every user table aside under a suffix, drops views and
 * indexes, and runs the schema script. It copies the rows of each table the script recreates and
 * gives the tables the script does not know their names back. Files found or made current are
 * remembered by canonical path for the rest of the run.
 */
#include "data/schemascript.h"

#include "platform/db/sqliteengine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace SchemaScriptText {
extern const char *const Tables;
extern const char *const FirstRows;
}

namespace SchemaScript {

QString tables()
{
    return QString::fromUtf8(SchemaScriptText::Tables);
}

QString firstRows()
{
    return QString::fromUtf8(SchemaScriptText::FirstRows);
}

void createDatabase(const QString &path)
{
    SqliteEngine engine;
    ConnectionValues values;
    values.provider = QStringLiteral("SQLite");
    values.dataSource = path;
    engine.create(values);
    try {
        // Wrapping both scripts in BEGIN and COMMIT means a failing statement leaves no half-built
        // tables behind.
        engine.executeNative(QStringLiteral("BEGIN;\n") + tables() + QLatin1Char('\n') + firstRows()
                             + QStringLiteral("\nCOMMIT;"));
    } catch (...) {
        // Closed before the removal so the engine no longer holds the file open.
        engine.close();
        QFile::remove(path);
        throw;
    }
}

} // namespace SchemaScript

namespace SchemaScript {

namespace {

constexpr int Version = 1;
const QString OldSuffix = QStringLiteral("__before_upgrade");

// Doubles embedded quotes: my"tab becomes "my""tab".
QString quotedName(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString quotedText(const QString &text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QStringList names(SqliteEngine &engine, const QString &sql)
{
    QStringList out;
    for (const auto &row : engine.queryNative(sql).rows)
        out << row.value(0).toString();
    return out;
}

// A free name beside the database for the copy kept before the upgrade.
QString backupPath(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = QStringLiteral("%1.before-upgrade-%2.bak").arg(path, stamp);
    // A second upgrade within the same second finds the first copy and tries "-2", then "-3", and
    // so on.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = QStringLiteral("%1.before-upgrade-%2-%3.bak").arg(path, stamp).arg(n);
    return candidate;
}

// Copies the rows of one table of the earlier file into its new table. Dates
// take their one stored form; rows that are whole duplicates in a table
// without a key (a branch listed twice) are kept once.
void copyRows(SqliteEngine &engine, const QString &table, const QString &old)
{
    struct Column { QString name; bool date; };
    QList<Column> columns;
    bool keyed = false;
    // Keyed by the case-folded name because SQLite compares column names without regard to case;
    // the value keeps the old table's own spelling for the SELECT.
    QHash<QString, QString> oldColumns;
    for (const auto &row : engine.queryNative(QStringLiteral("SELECT name FROM pragma_table_info(%1)").arg(quotedText(old))).rows)
        oldColumns.insert(row.value(0).toString().toCaseFolded(), row.value(0).toString());
    const ResultSet info = engine.queryNative(
        QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info(%1)").arg(quotedText(table)));
    for (const auto &row : info.rows) {
        keyed = keyed || row.value(2).toInt() > 0;
        // Only columns found in both tables are copied; a column new in the schema takes its
        // default, and one the schema no longer has is not carried over.
        if (oldColumns.contains(row.value(0).toString().toCaseFolded()))
            columns.append({row.value(0).toString(), row.value(1).toString().startsWith(QLatin1String("DATE"))});
    }
    // With no shared column nothing is inserted, and the caller still drops the old table.
    if (columns.isEmpty())
        return;
    QStringList targets, sources;
    for (const Column &c : columns) {
        const QString from = quotedName(oldColumns.value(c.name.toCaseFolded()));
        targets << quotedName(c.name);
        // Values that datetime() cannot read are copied as they are; a readable value at midnight
        // keeps only its date part, and any other becomes a full date and time.
        sources << (c.date ? QStringLiteral("CASE WHEN datetime(%1) IS NULL THEN %1 WHEN time(%1) = '00:00:00' "
                                             "THEN date(%1) ELSE datetime(%1) END").arg(from)
                           : from);
    }
    // DISTINCT is added only for tables without a key, so keyed tables keep every row.
    engine.executeNative(QStringLiteral("INSERT INTO %1 (%2) SELECT %3%4 FROM %5")
                             .arg(quotedName(table), targets.join(QStringLiteral(", ")),
                                  keyed ? QString() : QStringLiteral("DISTINCT "), sources.join(QStringLiteral(", ")),
                                  quotedName(old)));
    // The counter goes on from where the earlier file left it, deleted rows included.
    engine.executeNative(QStringLiteral(
        "UPDATE sqlite_sequence SET seq = max(seq, ifnull((SELECT seq FROM sqlite_sequence WHERE name = %2), 0)) "
        "WHERE name = %1; "
        "INSERT INTO sqlite_sequence (name, seq) SELECT %1, seq FROM sqlite_sequence WHERE name = %2 "
        "AND NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = %1);")
                             .arg(quotedText(table), quotedText(old)));
}

void upgradeInTransaction(SqliteEngine &engine)
{
    // Tables change names only for the move: the renames must not try to
    // rewrite the saved queries (3.40 fails on some of their joins).
    engine.executeNative(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    // The escaped underscore is taken literally, so only names that begin with "sqlite_" are
    // skipped.
    const QString userObjects = QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'");
    // Views and indexes share one namespace with tables and keep their names through a rename, so
    // they must go before the schema script creates its own under the same names.
    for (const QString &view : names(engine, userObjects.arg(QStringLiteral("view"))))
        engine.executeNative(QStringLiteral("DROP VIEW %1").arg(quotedName(view)));
    for (const QString &index : names(engine, userObjects.arg(QStringLiteral("index"))))
        engine.executeNative(QStringLiteral("DROP INDEX %1").arg(quotedName(index)));
    // Taken before the schema script runs, so it holds only the tables of the earlier file.
    const QStringList oldTables = names(engine, userObjects.arg(QStringLiteral("table")));
    for (const QString &table : oldTables)
        engine.executeNative(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedName(table), quotedName(table + OldSuffix)));

    engine.executeNative(tables());

    QSet<QString> created;
    // Read back after the script runs; the renamed tables carry the suffix, so none of them
    // matches an old name.
    for (const QString &table : names(engine, userObjects.arg(QStringLiteral("table"))))
        created.insert(table.toCaseFolded());
    for (const QString &table : oldTables) {
        const QString old = table + OldSuffix;
        // Compared case-folded because SQLite treats "Clients" and "clients" as one table.
        if (created.contains(table.toCaseFolded())) {
            copyRows(engine, table, old);
            engine.executeNative(QStringLiteral("DROP TABLE %1").arg(quotedName(old)));
        } else {
            // A table of the firm's own: kept as it was.
            engine.executeNative(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedName(old), quotedName(table)));
        }
    }
    engine.executeNative(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    const QString problems = engine.integrityCheck();
    // A failed check throws DbError, which upgradeDatabase answers with a rollback.
    if (problems != QLatin1String("ok"))
        throw DbError(DbError::Kind::NotADatabase, problems);
}

QSet<QString> &currentFiles()
{
    static QSet<QString> files;
    return files;
}

} // namespace

int currentVersion()
{
    return Version;
}

QString upgradeDatabase(const ConnectionValues &values)
{
    const QString canonical = QFileInfo(values.dataSource).canonicalFilePath();
    // A path that does not resolve gives an empty canonical path, so the check is skipped and the
    // file is opened.
    if (!canonical.isEmpty() && currentFiles().contains(canonical))
        return QString();
    SqliteEngine engine;
    engine.open(values);
    // A current file is only read: no copy is written and no transaction is started.
    if (engine.userVersion() >= Version) {
        currentFiles().insert(canonical);
        return QString();
    }
    const QString backup = backupPath(values.dataSource);
    // The copy is written before the transaction starts, so it holds the file exactly as the
    // earlier build left it.
    engine.backupTo(backup);
    try {
        engine.beginTransaction();
        upgradeInTransaction(engine);
        engine.commit();
    } catch (const DbError &e) {
        engine.rollback();
        try {
            engine.executeNative(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        } catch (const DbError &) {
        }
        engine.close();
        // The file is back as it was, so the copy is removed.
        QFile::remove(backup);
        // The kind and the statement of the original error are kept; the message gains the file's
        // native path in front.
        throw DbError(e.kind(),
                      QStringLiteral("Η βάση δεδομένων %1 είναι από παλαιότερη έκδοση του προγράμματος και δεν "
                                     "μπόρεσε να μετατραπεί στη νέα μορφή· το αρχείο έμεινε όπως ήταν.\n%2")
                          .arg(QDir::toNativeSeparators(values.dataSource), e.message()),
                      e.statement());
    }
    currentFiles().insert(canonical);
    return backup;
}

} // namespace SchemaScript
