// How the cached dataset compares with the SQLite library it reads through:
//   open:  a dataset of 200 000 work entries with its calculated fields, against
//          stepping through the same rows with sqlite3 itself;
//   save:  10 000 inserted rows saved, against plain prepared inserts in one
//          transaction;
//   and the memory that 100 000 cached rows hold.
// Every figure is measured in this run; the best of a few rounds is kept.

#include "platform/dataset/cacheddataset.h"
#include "platform/db/engine.h"

#include "../common/measure.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <limits>

namespace {

// OpenRows is used twice: insertRows fills worksDETAIL with this many rows, and main checks the
// opened dataset's rowCount against it. MemoryRows takes effect only through the filter `wID <=
// 100000`. On a new table with AUTOINCREMENT, wID starts at 1, so that filter keeps the first 100
// 000 rows.
constexpr int OpenRows = 200000;
constexpr int SavedRows = 10000;
constexpr int MemoryRows = 100000;
constexpr int Rounds = 3;

// The %s is swapped for a table name with QByteArray::replace. The same column layout creates all
// three tables.
const char *TableSql =
    "CREATE TABLE %s (wID INTEGER PRIMARY KEY AUTOINCREMENT, wcardID INTEGER, wPLACE VARCHAR(50),"
    " wDESCR VARCHAR(255), wDATE DATETIME, wstatID INTEGER, wPRICE DOUBLE, wPCS DOUBLE, wDISCp DOUBLE,"
    " unitID INTEGER, CTGID INTEGER, PRJID INTEGER, DEBITTO_ID INTEGER)";
// There are twelve parameters; wID is omitted so AUTOINCREMENT numbers each row.
const char *InsertSql =
    "INSERT INTO %s (wcardID, wPLACE, wDESCR, wDATE, wstatID, wPRICE, wPCS, wDISCp, unitID, CTGID, PRJID, DEBITTO_ID)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";

// SQLITE_OK, SQLITE_DONE and SQLITE_ROW count as success. Any other code prints sqlite's message
// with the step's label and ends the process with status 1, so no figure is printed from a broken
// setup.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void exec(sqlite3 *db, const QByteArray &sql) { check(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, sql.constData()); }

// Inserts n work entries with prepared statements in one transaction.
void insertRows(sqlite3 *db, const char *table, int n)
{
    sqlite3_stmt *stmt = nullptr;
    // The statement is prepared once and stepped n times, with a reset between steps.
    check(sqlite3_prepare_v2(db, QByteArray(InsertSql).replace("%s", table).constData(), -1, &stmt, nullptr), db, "prepare");
    // BEGIN and COMMIT put all n inserts into a single transaction. Without them, each step would
    // be committed on its own.
    exec(db, "BEGIN");
    for (int i = 0; i < n; ++i) {
        // The description changes on every row. The date cycles over 700 days: for i = 705, 705 %
        // 700 = 5, giving 2010-01-06.
        const QByteArray descr = "Εργασία αριθμός " + QByteArray::number(i);
        const QByteArray date = QDate(2010, 1, 1).addDays(i % 700).toString(Qt::ISODate).toUtf8();
        // Integer division gives each block of 20 consecutive rows the same wcardID: rows 0–19 get
        // 0, rows 20–39 get 1.
        sqlite3_bind_int(stmt, 1, i / 20);
        // The literal lives as long as the program, so SQLITE_STATIC lets sqlite keep the pointer.
        // The loop-local descr and date below are passed with SQLITE_TRANSIENT, so sqlite copies
        // them before they go out of scope.
        sqlite3_bind_text(stmt, 2, "Κουζίνα", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, descr.constData(), int(descr.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 4, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 5, 1);
        sqlite3_bind_double(stmt, 6, 10.0 + i % 90);
        sqlite3_bind_double(stmt, 7, 1.5 + i % 7);
        // Rows with i % 3 == 0 get a NULL discount. For example, i = 3 is NULL while i = 4 gets
        // 4.0. The dataset fill in main mirrors this by leaving field 8 unset.
        if (i % 3)
            sqlite3_bind_double(stmt, 8, double(i % 15));
        else
            sqlite3_bind_null(stmt, 8);
        sqlite3_bind_int(stmt, 9, 1);
        sqlite3_bind_int(stmt, 10, 1 + i % 12);
        // PRJID changes every 5000 rows: rows 0–4999 get 1, rows 5000–9999 get 2.
        sqlite3_bind_int(stmt, 11, 1 + i / 5000);
        sqlite3_bind_int(stmt, 12, 1);
        check(sqlite3_step(stmt), db, "insert");
        // reset lets the statement run again. All twelve parameters are rebound on every row, so
        // no value carries over from the previous row.
        sqlite3_reset(stmt);
    }
    exec(db, "COMMIT");
    sqlite3_finalize(stmt);
}

// Steps through every row of the table, reading each column as what it holds.
void stepThrough(sqlite3 *db, const char *table)
{
    sqlite3_stmt *stmt = nullptr;
    check(sqlite3_prepare_v2(db, QByteArray("SELECT * FROM ").append(table).constData(), -1, &stmt, nullptr), db, "prepare");
    // Every value read is added into sink. The branch for a negative sink gives the sum a use, so
    // the column reads cannot be dropped as unused.
    double sink = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: sink += double(sqlite3_column_int64(stmt, c)); break;
            case SQLITE_FLOAT: sink += sqlite3_column_double(stmt, c); break;
            // For text, both the byte count and the text pointer are fetched, so the cost of
            // producing the text is part of the reference.
            case SQLITE_TEXT: sink += sqlite3_column_bytes(stmt, c); sqlite3_column_text(stmt, c); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    if (sink < 0)
        std::puts("");
}

// This fixes the number of rounds at Rounds (3) for every measurement in the file.
double bestOf(const std::function<void()> &prepare, const std::function<void()> &measured)
{
    return Measure::bestOf(Rounds, prepare, measured);
}

using Measure::report;

// This reads /proc/self/statm, whose first two numbers are total pages and resident pages. The
// result is resident × page size / 2²⁰; for example, 25 600 pages of 4096 bytes give 100 MB. If
// the file can't be opened or parsed, the result is 0.
double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes the heap has handed out and not had back.
double heldMegabytes()
{
    // uordblks is the number of bytes the allocator currently has in use.
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The works dataset as the workspace uses it: its fields in order and the
// three calculated amounts.
void defineWorks(CachedDataset &works, Engine *engine, const QString &statement)
{
    works.setEngine(engine);
    works.setStatement(statement);
    QList<Field> fields;
    // The ten data fields come first (indexes 0–9), then the three calculated ones (10–12), then
    // CTGID, PRJID and DEBITTO_ID (13–15). The fill in main depends on this order when it calls
    // setValue by index.
    for (const char *name : {"wID", "wcardID", "wPLACE", "wDESCR", "wDATE", "wstatID", "wPRICE", "wPCS", "wDISCp", "unitID"})
        fields.append(Field::data(QString::fromLatin1(name)));
    fields.append(Field::calculated(QStringLiteral("MyAmount"), ColumnType::Float, QStringLiteral("Συν. Αξία")));
    fields.append(Field::calculated(QStringLiteral("MyDebit"), ColumnType::Float, QStringLiteral("Τελική Χρέωση")));
    fields.append(Field::calculated(QStringLiteral("MyDiscount"), ColumnType::Float, QStringLiteral("Εκπτωση")));
    for (const char *name : {"CTGID", "PRJID", "DEBITTO_ID"})
        fields.append(Field::data(QString::fromLatin1(name)));
    // Index 4 is wDATE and index 5 is wstatID. Both have usedToFindRow turned off.
    fields[4].usedToFindRow = false;
    fields[5].usedToFindRow = false;
    works.setFields(fields);
    // MyAmount is price × pieces and is set only when both are valid. The discount and debit are
    // set only when wDISCp is also valid. Example: price 10, pieces 1.5, discount 4 → amount 15,
    // discount 0.6, debit 14.4.
    works.setOnCalcFields([](Record &r) {
        const QVariant price = r.value(QStringLiteral("wPRICE")), pieces = r.value(QStringLiteral("wPCS"));
        const QVariant disc = r.value(QStringLiteral("wDISCp"));
        if (!price.isValid() || !pieces.isValid())
            return;
        const double amount = price.toDouble() * pieces.toDouble();
        r.setValue(QStringLiteral("MyAmount"), amount);
        if (!disc.isValid())
            return;
        const double discount = amount * disc.toDouble() / 100;
        r.setValue(QStringLiteral("MyDiscount"), discount);
        r.setValue(QStringLiteral("MyDebit"), amount - discount);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));

    sqlite3 *db = nullptr;
    check(sqlite3_open(QFile::encodeName(path).constData(), &db), db, "open");
    // All three tables share the schema. worksDETAIL is read, worksSAVED receives the dataset's
    // saves, and worksSAVEDREF receives the reference inserts, so neither save sees the other's
    // rows.
    exec(db, QByteArray(TableSql).replace("%s", "worksDETAIL"));
    exec(db, QByteArray(TableSql).replace("%s", "worksSAVED"));
    exec(db, QByteArray(TableSql).replace("%s", "worksSAVEDREF"));
    // The rows to be opened are inserted with raw sqlite before any timing starts.
    insertRows(db, "worksDETAIL", OpenRows);

    ConnectionValues values;
    values.provider = QStringLiteral("SQLite");
    values.dataSource = path;
    // The engine opens the same file through its own connection, after the raw connection has
    // committed the rows.
    std::unique_ptr<Engine> engine = createEngine(values.provider);
    engine->open(values);

    // Memory first, while the heap is fresh.
    {
        // This block's dataset is destroyed at the closing brace, before the timed measurements
        // begin.
        CachedDataset works(QStringLiteral("WcardDetail"));
        defineWorks(works, engine.get(), QStringLiteral("select  * from worksDETAIL where wID <= %1").arg(MemoryRows));
        // Trimming before each reading hands free heap back to the system, so the resident
        // difference reflects what open() kept.
        malloc_trim(0);
        const double residentBefore = residentMegabytes();
        const double heldBefore = heldMegabytes();
        works.open();
        malloc_trim(0);
        std::printf("memory: %.1f MB held per %d cached rows, resident grew %.1f MB (%d fields, 3 of them calculated)\n",
                    heldMegabytes() - heldBefore, works.rowCount(), residentMegabytes() - residentBefore,
                    works.fieldCount());
        std::fflush(stdout);
    }

    CachedDataset works(QStringLiteral("WcardDetail"));
    defineWorks(works, engine.get(), QStringLiteral("select  * from worksDETAIL"));
    // Each round first closes the dataset, outside the time, so every timed open starts from an
    // empty cache. After the last round it stays open, and its row count is checked against
    // OpenRows.
    const double openOurs = bestOf([&] { works.close(); }, [&] { works.open(); });
    if (works.rowCount() != OpenRows) {
        std::fprintf(stderr, "opened %d rows, expected %d\n", works.rowCount(), OpenRows);
        return 1;
    }
    // The dataset is closed before the reference rounds so its cached rows are not held while the
    // reference runs.
    works.close();
    const double openReference = bestOf({}, [&] { stepThrough(db, "worksDETAIL"); });
    report("open 200000 work entries", openOurs, openReference);
    // How much of that the engine's own reading takes, for whoever tunes which.
    const double engineOnly = bestOf({}, [&] { engine->query(QStringLiteral("select  * from worksDETAIL")); });
    report("engine query of the same rows", engineOnly, openReference);

    CachedDataset saved(QStringLiteral("WcardDetail"));
    // The condition 0=1 matches no row, so open() yields the field layout with an empty cache to
    // append into.
    defineWorks(saved, engine.get(), QStringLiteral("select  * from worksSAVED where 0=1"));
    auto fill = [&] {
        // All of this runs as the untimed preparation of each round: the table is emptied, the
        // dataset reopened and the 10 000 rows appended and posted. Only saveChanges falls inside
        // the time.
        engine->execute(QStringLiteral("DELETE FROM worksSAVED"));
        saved.close();
        saved.open();
        for (int i = 0; i < SavedRows; ++i) {
            saved.append();
            saved.setValue(1, i / 20);
            saved.setValue(2, QStringLiteral("Κουζίνα"));
            saved.setValue(3, QStringLiteral("Εργασία αριθμός %1").arg(i));
            saved.setValue(4, QDate(2010, 1, 1).addDays(i % 700));
            saved.setValue(5, 1);
            saved.setValue(6, 10.0 + i % 90);
            saved.setValue(7, 1.5 + i % 7);
            if (i % 3)
                saved.setValue(8, double(i % 15));
            saved.setValue(9, 1);
            // These are indexes 13–15, because the three calculated fields occupy 10–12.
            saved.setValue(13, 1 + i % 12);
            saved.setValue(14, 1 + i / 5000);
            saved.setValue(15, 1);
        }
        saved.post();
    };
    const double saveOurs = bestOf(fill, [&] {
        const auto result = saved.saveChanges(CachedDataset::SaveMode::Plain);
        // A short or failed save is only reported on stderr; the round's time is still counted.
        if (result.failed != 0 || result.sent != SavedRows)
            std::fprintf(stderr, "save sent %d, failed %d\n", result.sent, result.failed);
    });
    // worksSAVEDREF is emptied before each reference round, outside the time, just as worksSAVED
    // is before each of ours.
    const double saveReference = bestOf([&] { exec(db, "DELETE FROM worksSAVEDREF"); },
                                        [&] { insertRows(db, "worksSAVEDREF", SavedRows); });
    report("save 10000 inserted rows", saveOurs, saveReference);

    engine->close();
    sqlite3_close(db);
    return 0;
}
