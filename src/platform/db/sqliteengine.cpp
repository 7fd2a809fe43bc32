/*
 * Opens a SQLite file as the program's database, runs statements written in the program's dialect
 * and turns every SQLite failure into a DbError with a Greek message. A statement goes from
 * prepare (JetSql translation using the catalogue of schema names, then a cache keyed by the
 * dialect text), through bind (named parameters matched without regard to case), to stepping under
 * a deadline that the progress handler enforces. query then types each result column, from its
 * declared type or else from its values, and converts every value to match. open or create must
 * succeed first; every other entry point checks m_db through requireOpen or returns early.
 * reloadCatalogue must follow any schema change, because the cached translations depend on the
 * names it loads.
 */
#include "platform/db/sqliteengine.h"

#include "platform/db/sqlitefunctions.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <climits>

namespace {

// Counting tables and views makes SQLite read the file's header, so a file that is not a database
// fails here rather than at open. A count of zero means the file holds none of the program's
// tables.
const char *const OpenCheckSql = "SELECT count(*) FROM sqlite_master WHERE type IN ('table','view')";

// RAII for one prepared statement.
struct Statement {
    // Finalizing a null statement does nothing, so a failed prepare still leaves a valid object to
    // destroy.
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// A statement borrowed from the engine's cache: reset when done, so that it
// holds no lock between uses.
struct CachedStatement {
    // The statement stays owned by m_statements, so it is only reset, never finalized. Resetting
    // ends the read, and clearing the bindings leaves no values behind for the next borrower.
    sqlite3_stmt *stmt = nullptr;
    ~CachedStatement()
    {
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

// Statements and translations kept for reuse; a save writes the same INSERT
// or UPDATE for row after row.
constexpr int CacheLimit = 64;

// SQLite returns null for names it cannot give, such as the table of an expression column; these
// become null QStrings, which test as empty.
QString utf8(const char *s) { return s ? QString::fromUtf8(s) : QString(); }

// Whether the current user may write the path. QFileInfo alone answers "yes"
// for the super-user even on a file marked read-only; the write bits say
// what the owner of the file meant.
bool writable(const QFileInfo &fi)
{
    // Both must hold: QFileInfo's answer, and at least one write bit among owner, group and other.
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return fi.isWritable() && (fi.permissions() & writeBits);
}

// Column type from a declared type of the schema: INTEGER, DOUBLE, DATETIME,
// VARCHAR(n) / TEXT(n), LONGTEXT (Memo), BLOB.
ColumnType typeFromDeclared(const QString &declared, int *size)
{
    // Example: "varchar(50)" gives base "VARCHAR" and size 50, so Text; "TEXT" with no size gives
    // Memo, while "TEXT(255)" gives Text. The order of tests matters: COUNTER is tested before
    // INT, and bare TEXT is claimed as Memo before the general CHAR/TEXT test.
    const QString d = declared.trimmed().toUpper();
    *size = 0;
    const qsizetype paren = d.indexOf(QLatin1Char('('));
    const QString base = (paren < 0 ? d : d.left(paren)).trimmed();
    // A size is read only when something precedes the parenthesis; otherwise *size stays 0.
    if (paren > 0) {
        const qsizetype close = d.indexOf(QLatin1Char(')'), paren);
        *size = d.mid(paren + 1, close - paren - 1).trimmed().toInt();
    }
    if (base == QLatin1String("COUNTER") || base == QLatin1String("AUTOINCREMENT"))
        return ColumnType::Counter;
    if (base.contains(QLatin1String("INT")))
        return ColumnType::Integer;
    if (base.contains(QLatin1String("DOUB")) || base.contains(QLatin1String("FLOA"))
        || base.contains(QLatin1String("REAL")) || base == QLatin1String("NUMERIC"))
        return ColumnType::Float;
    // Covers DATE, DATETIME and anything else that starts with DATE.
    if (base.startsWith(QLatin1String("DATE")) || base == QLatin1String("TIMESTAMP"))
        return ColumnType::DateTime;
    if (base == QLatin1String("LONGTEXT") || base == QLatin1String("MEMO")
        || base == QLatin1String("CLOB") || (base == QLatin1String("TEXT") && *size == 0))
        return ColumnType::Memo;
    if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("TEXT")))
        return ColumnType::Text;
    if (base.contains(QLatin1String("BLOB")) || base == QLatin1String("IMAGE")
        || base == QLatin1String("LONGBINARY"))
        return ColumnType::Blob;
    return ColumnType::Unknown;
}

// 'YYYY-MM-DD' gives a QDate, 'YYYY-MM-DD HH:MM:SS' a QDateTime; anything
// else is left as the text it is.
QVariant dateFromText(const QString &s)
{
    // Exactly "YYYY-MM-DD"; ten characters that do not form a valid date stay text.
    if (s.size() == 10) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            return d;
    } else if (s.size() >= 16 && s.size() <= 23) {
        QString t = s;
        t[10] = QLatin1Char('T');
        const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (dt.isValid())
            return dt;
    }
    return s;
}

bool looksLikeDate(const QString &s)
{
    // True only when the text parses as a QDate or QDateTime.
    return dateFromText(s).typeId() != QMetaType::QString;
}

QString dateText(const QVariant &v)
{
    // The inverse of dateFromText. A QDateTime at exactly midnight is written as the date alone,
    // and reads back as a QDate; any other time is written to the second, and milliseconds are
    // dropped.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    const QDateTime dt = v.toDateTime();
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(Qt::ISODate);
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant rawValue(sqlite3_stmt *stmt, int i)
{
    // Follows the storage class of this row's value, not the declared type, so one column can hold
    // different kinds across rows. NULL gives an invalid QVariant.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                 sqlite3_column_bytes(stmt, i));
    case SQLITE_BLOB: {
        const int n = sqlite3_column_bytes(stmt, i);
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)), n);
    }
    default:
        return QVariant();
    }
}

// An expression has no declared type: its type follows from its values.
ColumnType inferType(const QList<QVector<QVariant>> &rows, int col)
{
    // Example: strings that are all dates, with NULLs among them, give DateTime. 1 and 2.5 give
    // Float. An integer next to any string gives Text. A column of only NULLs gives Unknown.
    // allDates counts only when some text was seen.
    bool anyReal = false, anyInt = false, anyText = false, anyBlob = false, allDates = true;
    for (const auto &row : rows) {
        const QVariant &v = row.at(col);
        switch (v.typeId()) {
        case QMetaType::Double: anyReal = true; break;
        case QMetaType::LongLong: anyInt = true; break;
        case QMetaType::QString:
            anyText = true;
            allDates = allDates && looksLikeDate(v.toString());
            break;
        case QMetaType::QByteArray: anyBlob = true; break;
        default: break;
        }
    }
    if (anyText)
        return (allDates && !anyReal && !anyInt && !anyBlob) ? ColumnType::DateTime : ColumnType::Text;
    if (anyBlob)
        return ColumnType::Blob;
    if (anyReal)
        return ColumnType::Float;
    if (anyInt)
        return ColumnType::Integer;
    return ColumnType::Unknown;
}

QVariant convert(const QVariant &v, ColumnType type)
{
    // NULL stays NULL whatever the column type.
    if (!v.isValid())
        return v;
    switch (type) {
    case ColumnType::Float:
        // An integral value in a REAL column, such as 3, is returned as the double 3.0.
        return v.typeId() == QMetaType::LongLong ? QVariant(v.toDouble()) : v;
    case ColumnType::DateTime:
        return v.typeId() == QMetaType::QString ? dateFromText(v.toString()) : v;
    case ColumnType::Text:
    case ColumnType::Memo:
        // Numbers in a text column become their string form; blobs are kept as bytes.
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString());
    default:
        return v;
    }
}

// SQLite runs a parenthesised join as a sub-select, and names the second of
// two equal column names inside it "PRJID:1"; the column keeps its own name.
void restoreJoinedNames(QList<ResultColumn> &columns)
{
    // Example: origin "PRJID" and name "PRJID:1" leave the suffix "1", which is all digits, so the
    // name becomes "PRJID"; "PRJID:x" is kept as it is.
    for (auto &c : columns) {
        if (c.origin.isEmpty() || !c.name.startsWith(c.origin + QLatin1Char(':')))
            continue;
        bool digits = false;
        c.name.mid(c.origin.size() + 1).toInt(&digits);
        if (digits)
            c.name = c.origin;
    }
}

// Where two result columns share a name (SELECT * over a join), each of them is
// named after its table, "worksDETAIL.PRJID", as the program's dialect does.
void qualifyDuplicateNames(QList<ResultColumn> &columns)
{
    // Names are counted case-folded, so "prjid" and "PRJID" clash. Only columns that come from a
    // table get the prefix; a duplicated expression name stays as it is.
    QHash<QString, int> counts;
    for (const auto &c : columns)
        ++counts[c.name.toCaseFolded()];
    for (auto &c : columns) {
        if (counts.value(c.name.toCaseFolded()) > 1 && !c.table.isEmpty())
            c.name = c.table + QLatin1Char('.') + c.name;
    }
}

// A CHECK that the schema names "<table>.<column> <type>" refused a value.
QString typeCheckMessage(const QString &name)
{
    // The greedy first group lets a table name contain dots. Example: "works.NAME Text(50)"
    // captures "works", "NAME", "Text(50)" and "50". A name of any other form gets the general
    // message, quoting the constraint's name.
    static const QRegularExpression form(QStringLiteral("^(.+)\\.([^. ]+) (Integer|Float|DateTime|Memo|Blob|Text\\((\\d+)\\))$"));
    const auto m = form.match(name);
    if (!m.hasMatch())
        return QStringLiteral("Η τιμή δεν επιτρέπεται από τον κανόνα «%1» της βάσης δεδομένων.").arg(name);
    const QString type = m.captured(3);
    QString accepts;
    // Text captures as "Text(n)", so it matches none of these and falls to the last branch, which
    // quotes n.
    if (type == QLatin1String("Integer"))
        accepts = QStringLiteral("δέχεται μόνο ακέραιο αριθμό");
    else if (type == QLatin1String("Float"))
        accepts = QStringLiteral("δέχεται μόνο αριθμό");
    else if (type == QLatin1String("DateTime"))
        accepts = QStringLiteral("δέχεται μόνο ημερομηνία (ΕΕΕΕ-ΜΜ-ΗΗ ή ΕΕΕΕ-ΜΜ-ΗΗ ΩΩ:ΛΛ:ΔΔ)");
    else if (type == QLatin1String("Memo"))
        accepts = QStringLiteral("δέχεται μόνο κείμενο");
    else if (type == QLatin1String("Blob"))
        accepts = QStringLiteral("δέχεται μόνο δυαδικά δεδομένα (εικόνα)");
    else
        accepts = QStringLiteral("δέχεται κείμενο έως %1 χαρακτήρες").arg(m.captured(4));
    return QStringLiteral("Η τιμή δεν χωρά στο πεδίο «%1» του πίνακα «%2»: το πεδίο %3.")
        .arg(m.captured(2), m.captured(1), accepts);
}

// "UNIQUE constraint failed: prjCTG.PRJID, prjCTG.CTGID"
QString uniqueMessage(const QString &columns)
{
    QString table;
    QStringList names;
    // Example: "prjCTG.PRJID, prjCTG.CTGID" gives the table "prjCTG" and the fields PRJID and
    // CTGID, so the plural wording is used. The table is taken from the last entry. An entry
    // without a dot has dot -1, which gives an empty table and the whole entry as the field.
    for (const QString &c : columns.split(QStringLiteral(", "))) {
        const qsizetype dot = c.indexOf(QLatin1Char('.'));
        table = c.left(qMax<qsizetype>(dot, 0));
        names << c.mid(dot + 1);
    }
    return QStringLiteral("Υπάρχει ήδη εγγραφή με τις ίδιες τιμές στ%1 «%2» του πίνακα «%3»· "
                          "η ίδια τιμή δεν επιτρέπεται δεύτερη φορά.")
        .arg(names.size() > 1 ? QStringLiteral("α πεδία") : QStringLiteral("ο πεδίο"),
             names.join(QStringLiteral(", ")), table);
}

QString translatedMessage(const QString &raw)
{
    // The program's own functions (the dialect's operators) speak Greek already.
    for (QChar c : raw) {
        // A single Greek character is enough to pass the message through unchanged.
        if (c.script() == QChar::Script_Greek)
            return raw;
    }
    static const QString checkPrefix = QStringLiteral("CHECK constraint failed: ");
    if (raw.startsWith(checkPrefix))
        return typeCheckMessage(raw.mid(checkPrefix.size()));
    static const QString uniquePrefix = QStringLiteral("UNIQUE constraint failed: ");
    if (raw.startsWith(uniquePrefix))
        return uniqueMessage(raw.mid(uniquePrefix.size()));
    // SQLite reports this when a value that is not an integer goes into an INTEGER PRIMARY KEY
    // column, hence the wording about the record's key.
    if (raw == QLatin1String("datatype mismatch"))
        return QStringLiteral("Το κλειδί της εγγραφής δέχεται μόνο ακέραιο αριθμό.");
    if (raw == QLatin1String("integer overflow"))
        return QStringLiteral("Ο αριθμός είναι πολύ μεγάλος για το αποτέλεσμα της πράξης.");

    struct Known { const char *prefix; const char *greek; };
    static const Known known[] = {
        {"no such table: ", "Δεν υπάρχει πίνακας ή ερώτημα με το όνομα «%1»."},
        {"no such column: ", "Άγνωστο πεδίο «%1»."},
        {"no such function: ", "Άγνωστη συνάρτηση «%1»."},
        {"ambiguous column name: ", "Το πεδίο «%1» υπάρχει σε περισσότερους από έναν πίνακες· γράψτε και τον πίνακα."},
    };
    // The text after the matched prefix, such as the table or column name, is put into the Greek
    // message.
    for (const auto &k : known) {
        const QString prefix = QString::fromLatin1(k.prefix);
        if (raw.startsWith(prefix))
            return QString::fromUtf8(k.greek).arg(raw.mid(prefix.size()));
    }
    static const QRegularExpression syntax(QStringLiteral("^near \"(.*)\": syntax error$"));
    const auto m = syntax.match(raw);
    // The captured group is the token SQLite stopped at, which is shown to the user.
    if (m.hasMatch())
        return QStringLiteral("Συντακτικό λάθος στην εντολή SQL κοντά στο «%1».").arg(m.captured(1));
    if (raw == QLatin1String("incomplete input"))
        return QStringLiteral("Η εντολή SQL είναι ημιτελής.");
    // Anything unrecognised keeps SQLite's own English text behind a Greek prefix.
    return QStringLiteral("Σφάλμα της βάσης δεδομένων: %1").arg(raw);
}

} // namespace

int sqliteProgress(void *p)
{
    // SQLite calls this every 1000 virtual-machine steps (registered in openFile). A non-zero
    // return interrupts the running statement, which then fails with SQLITE_INTERRUPT, and fail()
    // reports that as the time limit. A deadline of 0 means no limit, so work outside a startClock
    // window is never stopped.
    auto *engine = static_cast<SqliteEngine *>(p);
    if (engine->m_deadlineMs > 0 && QDateTime::currentMSecsSinceEpoch() > engine->m_deadlineMs) {
        engine->m_timedOut = true;
        return 1;
    }
    return 0;
}

SqliteEngine::~SqliteEngine()
{
    close();
}

void SqliteEngine::open(const ConnectionValues &values)
{
    openFile(values, false);
}

void SqliteEngine::create(const ConnectionValues &values)
{
    openFile(values, true);
}

void SqliteEngine::openFile(const ConnectionValues &values, bool createNew)
{
    // Closing first finalizes the earlier connection's cached statements, so reopening does not
    // keep them alive.
    close();
    m_values = values;
    // The embedded engine keeps no accounts of its own: like a database without
    // a workgroup file it knows one user, Admin, with no password, and refuses
    // any other rather than let a login in unchecked.
    const bool defaultAccount = values.userId.isEmpty()
        || values.userId.compare(QLatin1String("Admin"), Qt::CaseInsensitive) == 0;
    // Only an empty user or "Admin" in any case, with an empty password, gets through.
    if (!defaultAccount || !values.password.isEmpty())
        throw DbError(DbError::Kind::Connection,
                      QStringLiteral("Μη έγκυρο όνομα χρήστη ή κωδικός πρόσβασης για τη βάση δεδομένων "
                                     "(χρήστης «%1»).").arg(values.userId));
    const QString path = values.dataSource;
    if (path.trimmed().isEmpty())
        throw DbError(DbError::Kind::Connection,
                      QStringLiteral("Δεν ορίστηκε αρχείο βάσης δεδομένων στις ρυθμίσεις σύνδεσης."));
    const QFileInfo fi(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (createNew) {
        if (fi.exists())
            throw DbError(DbError::Kind::Connection,
                          QStringLiteral("Το αρχείο υπάρχει ήδη: %1").arg(shown));
    } else {
        if (!fi.exists())
            throw DbError(DbError::Kind::Missing,
                          QStringLiteral("Το αρχείο της βάσης δεδομένων δεν βρέθηκε: %1").arg(shown));
        if (fi.isDir())
            throw DbError(DbError::Kind::NotADatabase,
                          QStringLiteral("Η διαδρομή της βάσης δεδομένων είναι φάκελος, όχι αρχείο: %1").arg(shown));
        // Checked here, before SQLite opens the file, so a read-only file gets the ReadOnly kind
        // and its own message.
        if (!writable(fi))
            throw DbError(DbError::Kind::ReadOnly,
                          QStringLiteral("Το αρχείο της βάσης δεδομένων είναι μόνο για ανάγνωση: %1\n"
                                         "Η εφαρμογή χρειάζεται δικαίωμα εγγραφής σε αυτό.").arg(shown));
    }
    // The rollback journal is written beside the file.
    const QFileInfo folder(fi.absolutePath());
    // Applies to create as well: the new file and its journal both go in this folder.
    if (!writable(folder))
        throw DbError(DbError::Kind::ReadOnly,
                      QStringLiteral("Ο φάκελος της βάσης δεδομένων δεν επιτρέπει εγγραφή: %1\n"
                                     "Η εφαρμογή χρειάζεται δικαίωμα εγγραφής σε αυτόν.")
                          .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));

    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (createNew ? SQLITE_OPEN_CREATE : 0);
    // Without SQLITE_OPEN_CREATE a missing file cannot be created by mistake, although its
    // existence was checked above.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed
        // before the throw.
        sqlite3_close(db);
        throw DbError(DbError::Kind::Connection,
                      QStringLiteral("Δεν ήταν δυνατό να ανοίξει το αρχείο της βάσης δεδομένων: %1").arg(shown));
    }
    // Extended codes carry the primary code in their low byte; this is why every check masks with
    // 0xff.
    sqlite3_extended_result_codes(db, 1);
    const int timeout = values.timeoutSeconds > 0 ? values.timeoutSeconds : 0;
    // Example: 30 seconds waits up to 30000 ms for a lock. Any value from INT_MAX/1000 up is
    // capped at INT_MAX ms, and 0 or less also waits INT_MAX ms.
    sqlite3_busy_timeout(db, timeout > 0 ? (timeout >= INT_MAX / 1000 ? INT_MAX : timeout * 1000) : INT_MAX);
    // SQLite keeps this pointer, so the connection must close before the engine is destroyed; the
    // destructor's close() sees to that.
    sqlite3_progress_handler(db, 1000, sqliteProgress, this);
    SqliteFunctions::registerAll(db);
    // Set before the open check so that close() on a failed check also releases this handle.
    m_db = db;

    if (!createNew) {
        sqlite3_stmt *stmt = nullptr;
        rc = sqlite3_prepare_v2(db, OpenCheckSql, -1, &stmt, nullptr);
        int tables = 0;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW)
                tables = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
        // The last step's code decides the outcome: prepare's code if it failed, otherwise step's
        // (SQLITE_ROW on success).
        const int primary = rc & 0xff;
        QString error;
        DbError::Kind kind = DbError::Kind::Connection;
        // The order matters: a corrupt or foreign file and a held lock are named first, then any
        // other read failure, then a file SQLite opened read-only despite the flags, and last a
        // readable database with no tables or views.
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
            kind = DbError::Kind::NotADatabase;
            error = QStringLiteral("Το αρχείο δεν είναι βάση δεδομένων της εφαρμογής ή είναι κατεστραμμένο: %1").arg(shown);
        } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            kind = DbError::Kind::Locked;
            error = QStringLiteral("Η βάση δεδομένων είναι κλειδωμένη από άλλο πρόγραμμα ή σταθμό εργασίας "
                                   "και δεν ελευθερώθηκε μέσα σε %1 δευτερόλεπτα: %2")
                        .arg(timeout).arg(shown);
        } else if (rc != SQLITE_ROW) {
            error = QStringLiteral("Δεν ήταν δυνατό να διαβαστεί το αρχείο της βάσης δεδομένων: %1 (%2)")
                        .arg(shown, utf8(sqlite3_errmsg(db)));
        } else if (sqlite3_db_readonly(db, "main") == 1) {
            kind = DbError::Kind::ReadOnly;
            error = QStringLiteral("Το αρχείο της βάσης δεδομένων είναι μόνο για ανάγνωση: %1\n"
                                   "Η εφαρμογή χρειάζεται δικαίωμα εγγραφής σε αυτό.").arg(shown);
        } else if (tables == 0) {
            kind = DbError::Kind::NotADatabase;
            error = QStringLiteral("Το αρχείο δεν περιέχει τους πίνακες της εφαρμογής: %1").arg(shown);
        }
        if (!error.isEmpty()) {
            close();
            throw DbError(kind, error);
        }
    }
    // Also runs for a newly created file, leaving the catalogue empty.
    reloadCatalogue();
}

void SqliteEngine::close()
{
    if (!m_db)
        return;
    // The cached statements are finalized before the connection closes.
    clearStatementCache();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_catalogue.clear();
}

void SqliteEngine::reloadCatalogue()
{
    // Each cached statement was prepared from a translation made with the old names.
    clearStatementCache(); // their translations may name what changed
    m_catalogue.clear();
    if (!m_db)
        return;
    Statement s;
    // One row per column of every table and view, so a table's name comes back once for each of
    // its columns. If prepare fails, the catalogue stays empty and JetSql keeps names as written.
    const char *sql = "SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                      "WHERE m.type IN ('table','view')";
    if (sqlite3_prepare_v2(m_db, sql, -1, &s.stmt, nullptr) != SQLITE_OK)
        return;
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        m_catalogue.add(utf8(reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, 0))));
        m_catalogue.add(utf8(reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, 1))));
    }
}

QString SqliteEngine::translate(const QString &sql) const
{
    // Each call builds its own JetSql around m_catalogue, so a translation always sees the current
    // names.
    return JetSql(&m_catalogue).translate(sql);
}

void SqliteEngine::requireOpen(const QString &statement) const
{
    if (!m_db)
        throw DbError(DbError::Kind::Connection,
                      QStringLiteral("Η σύνδεση με τη βάση δεδομένων δεν είναι ανοιχτή."), statement);
}

void SqliteEngine::startClock()
{
    m_timedOut = false;
    const int t = m_values.timeoutSeconds;
    // Example: 30 seconds sets the deadline to now plus 30000 ms; 0 or less sets it to 0, which
    // means no limit. Callers put it back to 0 once stepping ends.
    m_deadlineMs = t > 0 ? QDateTime::currentMSecsSinceEpoch() + qint64(t) * 1000 : 0;
}

void SqliteEngine::fail(int code, const QString &statement, const QString &detail) const
{
    // Never returns: each branch throws. The message is SQLite's own text unless the caller
    // supplies one, which matters where the connection's last error would already be gone.
    const int primary = code & 0xff;
    const QString raw = detail.isEmpty() && m_db ? utf8(sqlite3_errmsg(m_db)) : detail;
    const int t = m_values.timeoutSeconds;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DbError(DbError::Kind::Busy,
                      QStringLiteral("Η βάση δεδομένων χρησιμοποιείται από άλλο σταθμό εργασίας και δεν "
                                     "ελευθερώθηκε μέσα σε %1 δευτερόλεπτα. Η ενέργεια δεν ολοκληρώθηκε· "
                                     "δοκιμάστε ξανά σε λίγο.").arg(t),
                      statement);
    // Raised when sqliteProgress stops a statement past its deadline.
    case SQLITE_INTERRUPT:
        throw DbError(DbError::Kind::Busy,
                      QStringLiteral("Η εντολή ξεπέρασε το χρονικό όριο των %1 δευτερολέπτων και διακόπηκε.").arg(t),
                      statement);
    case SQLITE_READONLY:
        throw DbError(DbError::Kind::ReadOnly,
                      QStringLiteral("Η βάση δεδομένων είναι μόνο για ανάγνωση· η αλλαγή δεν αποθηκεύτηκε."),
                      statement);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw DbError(DbError::Kind::NotADatabase,
                      QStringLiteral("Το αρχείο της βάσης δεδομένων είναι κατεστραμμένο: %1")
                          .arg(QDir::toNativeSeparators(m_values.dataSource)),
                      statement);
    case SQLITE_FULL:
        throw DbError(DbError::Kind::Storage,
                      QStringLiteral("Ο δίσκος της βάσης δεδομένων γέμισε· η αλλαγή δεν αποθηκεύτηκε."), statement);
    case SQLITE_NOMEM:
        throw DbError(DbError::Kind::Storage,
                      QStringLiteral("Δεν υπάρχει αρκετή μνήμη για την εντολή· η αλλαγή δεν αποθηκεύτηκε."), statement);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        throw DbError(DbError::Kind::Connection,
                      QStringLiteral("Σφάλμα ανάγνωσης ή εγγραφής στο αρχείο της βάσης δεδομένων: %1")
                          .arg(QDir::toNativeSeparators(m_values.dataSource)),
                      statement);
    default:
        // Everything else is taken to be an error in the statement, put into Greek by
        // translatedMessage.
        throw DbError(DbError::Kind::Statement, translatedMessage(raw), statement);
    }
}

sqlite3_stmt *SqliteEngine::prepare(const QString &jetSql, const SqlParams &params)
{
    // Keyed by the dialect text, so a statement repeated row after row skips both translation and
    // preparation. translate can throw a DbError of its own on a miss.
    sqlite3_stmt *stmt = m_statements.value(jetSql);
    if (!stmt) {
        const QByteArray text = translate(jetSql).toUtf8();
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, &tail);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            // fail throws, so control never reaches the checks below with a failed statement.
            fail(rc, jetSql);
        }
        // A successful prepare with no statement means the text held nothing to run, such as only
        // spaces or comments.
        if (!stmt)
            throw DbError(DbError::Kind::Statement, QStringLiteral("Η εντολή SQL είναι κενή."), jetSql);
        // The tail is whatever follows the first statement; anything there besides blanks is
        // refused, not silently ignored.
        if (tail && !QByteArray(tail).trimmed().isEmpty()) {
            sqlite3_finalize(stmt);
            throw DbError(DbError::Kind::Statement,
                          QStringLiteral("Δίνεται μία εντολή SQL τη φορά· το κείμενο περιέχει περισσότερες."), jetSql);
        }
        // The whole cache is emptied when full. Example: the 65th distinct statement finalizes the
        // 64 kept and becomes the only entry.
        if (m_statements.size() >= CacheLimit)
            clearStatementCache();
        m_statements.insert(jetSql, stmt);
    }
    try {
        bind(stmt, params, jetSql);
    } catch (...) {
        // A failed bind leaves no partly bound values in the cached statement, which stays in the
        // cache.
        sqlite3_clear_bindings(stmt);
        throw;
    }
    return stmt;
}

void SqliteEngine::clearStatementCache()
{
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
}

void SqliteEngine::bind(sqlite3_stmt *stmt, const SqlParams &params, const QString &jetSql)
{
    const int n = sqlite3_bind_parameter_count(stmt);
    // SQLite numbers parameters from 1. A named parameter used twice in one statement has one
    // number, so it gets one value.
    for (int i = 1; i <= n; ++i) {
        const QString name = utf8(sqlite3_bind_parameter_name(stmt, i));
        // Names are compared without the leading ':' on either side and without regard to case. A
        // bare '?' has no name, so it never matches and is reported as missing.
        const QString bare = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
        QVariant value;
        bool found = false;
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            QString key = it.key();
            if (key.startsWith(QLatin1Char(':')))
                key.remove(0, 1);
            if (!bare.isEmpty() && key.compare(bare, Qt::CaseInsensitive) == 0) {
                value = it.value();
                found = true;
                break;
            }
        }
        if (!found)
            throw DbError(DbError::Kind::Statement,
                          QStringLiteral("Δεν δόθηκε τιμή για την παράμετρο «%1».").arg(name.isEmpty() ? QStringLiteral("?") : name),
                          jetSql);
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(stmt, i);
            break;
        // Bool goes in as an integer, so true becomes 1.
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(stmt, i, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, i, value.toDouble());
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            const QByteArray t = dateText(value).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because t dies at
            // the end of this case.
            rc = sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        // Any other type binds as its string form, or as NULL when the variant reports null.
        default: {
            if (value.isNull()) {
                rc = sqlite3_bind_null(stmt, i);
                break;
            }
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail(rc, jetSql);
    }
}

ResultSet SqliteEngine::query(const QString &sql, const SqlParams &params)
{
    requireOpen(sql);
    // The cached statement goes back reset when s leaves scope, including when fail() throws.
    CachedStatement s;
    s.stmt = prepare(sql, params);

    ResultSet result;
    const int n = sqlite3_column_count(s.stmt);
    QList<bool> declared;
    for (int i = 0; i < n; ++i) {
        ResultColumn c;
        c.name = utf8(sqlite3_column_name(s.stmt, i));
        c.table = utf8(sqlite3_column_table_name(s.stmt, i));
        c.origin = utf8(sqlite3_column_origin_name(s.stmt, i));
        const QString decl = utf8(sqlite3_column_decltype(s.stmt, i));
        c.type = decl.isEmpty() ? ColumnType::Unknown : typeFromDeclared(decl, &c.size);
        // A declared INTEGER column that is its table's autoincrement primary key becomes Counter.
        // The origin name is used because the result name may be an alias.
        if (c.type == ColumnType::Integer && !c.table.isEmpty()) {
            int notNull = 0, primaryKey = 0, autoInc = 0;
            if (sqlite3_table_column_metadata(m_db, nullptr, c.table.toUtf8().constData(),
                                              c.origin.toUtf8().constData(), nullptr, nullptr,
                                              &notNull, &primaryKey, &autoInc) == SQLITE_OK
                && primaryKey && autoInc)
                c.type = ColumnType::Counter;
        }
        // Remembers which columns still need their type inferred from their values after all rows
        // are read.
        declared.append(c.type != ColumnType::Unknown);
        result.columns.append(c);
    }

    startClock();
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = rawValue(s.stmt, i);
        result.rows.append(std::move(row));
    }
    // The deadline is cleared before fail can throw, so the clock never runs on into later work.
    m_deadlineMs = 0;
    if (rc != SQLITE_DONE)
        fail(rc, sql);

    // Inference needs every row, so it and the conversion come only after stepping ends.
    for (int i = 0; i < n; ++i) {
        ResultColumn &c = result.columns[i];
        if (!declared.at(i))
            c.type = inferType(result.rows, i);
        for (auto &row : result.rows)
            row[i] = convert(row.at(i), c.type);
    }
    // Restoring runs first, so the restored names are counted when duplicates are qualified.
    restoreJoinedNames(result.columns);
    qualifyDuplicateNames(result.columns);
    return result;
}

int SqliteEngine::execute(const QString &sql, const SqlParams &params)
{
    requireOpen(sql);
    CachedStatement s;
    s.stmt = prepare(sql, params);
    startClock();
    int rc;
    // Any rows the statement returns are stepped through and dropped.
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    m_deadlineMs = 0;
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    // The rows changed by the last INSERT, UPDATE or DELETE on this connection; a statement that
    // changes nothing reports the count left by an earlier one.
    return sqlite3_changes(m_db);
}

void SqliteEngine::executeNative(const QString &script)
{
    requireOpen(script);
    char *error = nullptr;
    // The script runs untranslated and unparameterised, may hold several statements, and runs with
    // no deadline started.
    const int rc = sqlite3_exec(m_db, script.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = utf8(error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        fail(rc, script, message);
    // Reached only on success; the script may have changed the schema, so the names and cached
    // statements are refreshed.
    reloadCatalogue();
}

QString SqliteEngine::integrityCheck()
{
    requireOpen(QString());
    Statement s;
    // Each problem found is one row; a sound database gives a single "ok" line.
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA integrity_check", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, QStringLiteral("PRAGMA integrity_check"));
    QStringList lines;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
        lines << utf8(reinterpret_cast<const char *>(sqlite3_column_text(s.stmt, 0)));
    if (rc != SQLITE_DONE)
        fail(rc, QStringLiteral("PRAGMA integrity_check"));
    return lines.join(QLatin1Char('\n'));
}

// Runs SQLite's own SQL as written: no translation, no cache, no parameters and no typing. Columns
// carry only their names and values keep their storage class.
ResultSet SqliteEngine::queryNative(const QString &sql)
{
    requireOpen(sql);
    Statement s;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &s.stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    ResultSet result;
    const int n = sqlite3_column_count(s.stmt);
    for (int i = 0; i < n; ++i) {
        ResultColumn c;
        c.name = utf8(sqlite3_column_name(s.stmt, i));
        result.columns.append(c);
    }
    startClock();
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = rawValue(s.stmt, i);
        result.rows.append(std::move(row));
    }
    m_deadlineMs = 0;
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    return result;
}

int SqliteEngine::userVersion()
{
    const ResultSet rs = queryNative(QStringLiteral("PRAGMA user_version"));
    // An empty result counts as version 0.
    return rs.rows.isEmpty() ? 0 : rs.rows.first().value(0).toInt();
}

void SqliteEngine::backupTo(const QString &path)
{
    requireOpen(QString());
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path))
        throw DbError(DbError::Kind::Connection, QStringLiteral("Το αρχείο υπάρχει ήδη: %1").arg(shown));
    sqlite3 *target = nullptr;
    // Opened with create, but a file already there was refused above.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", m_db, "main");
        if (!backup) {
            rc = sqlite3_errcode(target);
        } else {
            // Copy in steps, so that a busy source is waited for, not failed.
            do {
                // Copies 256 pages a step. A busy or locked source is waited on for 20 ms and
                // retried; any other code ends the loop.
                rc = sqlite3_backup_step(backup, 256);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(20);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(backup);
            // After a complete copy, the target's own error code decides success; SQLITE_OK means
            // the copy is good.
            if (rc == SQLITE_DONE)
                rc = sqlite3_errcode(target);
        }
    }
    sqlite3_close_v2(target);
    if (rc != SQLITE_OK) {
        // Any failure, including one at open, removes what was written, so no partial backup is
        // left behind.
        QFile::remove(path);
        throw DbError(DbError::Kind::Storage,
                      QStringLiteral("Το αντίγραφο ασφαλείας δεν γράφτηκε στο %1 (%2).")
                          .arg(shown, utf8(sqlite3_errstr(rc))));
    }
}

void SqliteEngine::compactInto(const QString &path)
{
    requireOpen(QString());
    if (QFileInfo::exists(path))
        throw DbError(DbError::Kind::Connection,
                      QStringLiteral("Το αρχείο υπάρχει ήδη: %1").arg(QDir::toNativeSeparators(path)));
    QString literal = path;
    // Quotes are doubled for the SQL literal. Example: a'b.db becomes 'a''b.db'.
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    const QString sql = QStringLiteral("VACUUM INTO '%1'").arg(literal);
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The message is read before the file is removed and before fail throws.
        const QString message = utf8(sqlite3_errmsg(m_db));
        QFile::remove(path);
        fail(rc, sql, message);
    }
}

qint64 SqliteEngine::lastInsertedKey() const
{
    // The rowid of the connection's most recent successful INSERT, which is an INTEGER PRIMARY KEY
    // value where the table has one; 0 when closed.
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

void SqliteEngine::beginTransaction()
{
    requireOpen(QString());
    // Nesting is refused: at most one open transaction per connection.
    if (inTransaction())
        throw DbError(DbError::Kind::Statement, QStringLiteral("Υπάρχει ήδη ανοιχτή συναλλαγή στη βάση δεδομένων."));
    // IMMEDIATE takes the write lock at once, so two workstations saving
    // together wait for each other instead of failing half-way.
    const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, QStringLiteral("BEGIN"));
}

void SqliteEngine::commit()
{
    requireOpen(QString());
    if (!inTransaction())
        throw DbError(DbError::Kind::Statement, QStringLiteral("Δεν υπάρχει ανοιχτή συναλλαγή για ολοκλήρωση."));
    const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    // A COMMIT held up by a reader's lock fails as Busy once the wait runs out, and the
    // transaction stays open.
    if (rc != SQLITE_OK)
        fail(rc, QStringLiteral("COMMIT"));
}

void SqliteEngine::rollback()
{
    // Does nothing when closed or with no transaction open, and ignores ROLLBACK's result, so
    // error paths can call it without a check.
    if (!m_db || !inTransaction())
        return;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteEngine::inTransaction() const
{
    // Autocommit is off only while a BEGIN is open.
    return m_db && !sqlite3_get_autocommit(m_db);
}
