/*
 * Implements the SQLite side of the program's text comparison and dialect operators: the FOLDCASE
 * collation, a case-folding like(), and the jet_concat, jet_add, jet_subtract and jet_divisor
 * functions, all installed on a connection by registerAll. The collation compares byte-wise when
 * both sides are ASCII and otherwise decodes UTF-8 into compareText, which orders by case-folded
 * base letters first and accents second. The arithmetic functions sort each argument into an
 * Operand (null, integer, real, date read from stored text, other text, blob) and then choose
 * between joining texts, moving a date, subtracting dates and plain number arithmetic. Failures go
 * through sqlite3_result_error, so the statement using them fails instead of returning a value.
 */
#include "platform/db/sqlitefunctions.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QLocale>

#include <cmath>

#include <cstring>

namespace SqliteFunctions {

namespace {

// The letters without their accents: Ά sorts with Α, not before every Greek letter.
QString baseLetters(const QString &folded)
{
    // Canonical decomposition splits an accented letter into its base letter plus a combining
    // mark; dropping the non-spacing marks leaves the base letters, so "ά" becomes "α".
    const QString decomposed = folded.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    }
    return out;
}

bool isPlainLetter(QChar c)
{
    // A character that decomposes into more than one code unit carries a mark: "ί" gives "ι" plus
    // a combining acute, size 2, so it is not plain.
    return QString(c).normalized(QString::NormalizationForm_D).size() == 1;
}

} // namespace

int compareText(const QString &a, const QString &b)
{
    // Case never counts (final sigma folds to sigma); accents order a word
    // with its base letters and only decide between words otherwise equal,
    // so that "Νίκος" and "Νικος" stay different but sort side by side.
    const QString fa = a.toCaseFolded();
    const QString fb = b.toCaseFolded();
    // Equal after folding means case variants such as "ΝΙΚΟΣ" and "νικος" compare as 0.
    if (fa == fb)
        return 0;
    const int primary = baseLetters(fa).compare(baseLetters(fb));
    if (primary != 0)
        return primary;
    // Same letters: at the first difference the plain letter comes first.
    const qsizetype n = qMin(fa.size(), fb.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (fa.at(i) == fb.at(i))
            continue;
        const bool plainA = isPlainLetter(fa.at(i));
        const bool plainB = isPlainLetter(fb.at(i));
        if (plainA != plainB)
            return plainA ? -1 : 1;
        return fa.at(i) < fb.at(i) ? -1 : 1;
    }
    // Only reached when one folded string is a prefix of the other, for example when a decomposed
    // mark trails at the end; the shorter sorts first.
    return fa.size() < fb.size() ? -1 : 1;
}

namespace {

bool isAscii(const char *p, int n)
{
    for (int i = 0; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    }
    return true;
}

int asciiCompare(const char *a, int na, const char *b, int nb)
{
    const int n = qMin(na, nb);
    for (int i = 0; i < n; ++i) {
        // ASCII-only folding: A–Z move to a–z by adding 32, so "Abc" and "aBC" are equal; with no
        // difference in the shared part the length decides.
        const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + 32 : a[i];
        const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + 32 : b[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// The collation callback gets byte counts, not terminated strings. For two ASCII texts the fast
// path gives the same sign compareText would, since folding and base letters leave ASCII lowercase
// unchanged; both paths return only -1, 0 or 1.
int collate(void *, int na, const void *a, int nb, const void *b)
{
    const auto *pa = static_cast<const char *>(a);
    const auto *pb = static_cast<const char *>(b);
    if (isAscii(pa, na) && isAscii(pb, nb))
        return asciiCompare(pa, na, pb, nb);
    const int c = compareText(QString::fromUtf8(pa, na), QString::fromUtf8(pb, nb));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString textArg(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// like(pattern, text [, escape]): SQLite calls this for every LIKE operator.
void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Any null argument, pattern, text or escape, makes the result null, as SQL's LIKE does.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    QChar escape;
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        // An escape of zero or several characters is an error rather than being ignored.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(ctx, likeMatch(textArg(argv[0]), textArg(argv[1]), escape) ? 1 : 0);
}

// jet_concat(a, b, ...): the '&' of the program's dialect. A null counts as
// empty text and only all nulls give null; a whole number written as a real
// loses its ".0" (25000, not 25000.0).
void concatFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // The result is assembled as UTF-8 bytes, so text arguments are appended without decoding.
    QByteArray out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            continue;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(argv[i]);
            // The shortest form that reads back as the same double, in 'g' notation: a real
            // 25000.0 is written "25000".
            out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
            break;
        }
        default:
            out += QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]));
            break;
        }
        // Set only by a non-null argument, so jet_concat('a', NULL) gives 'a' and jet_concat(NULL,
        // NULL) gives null.
        any = true;
    }
    if (!any)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// An operand of '+' or '-' as the dialect sees it.
struct Operand {
    enum Kind { Null, Integer, Real, Date, Text, Blob } kind = Null;
    qint64 integer = 0;
    double real = 0;
    QDateTime date;          // UTC, so that no clock change moves it
    bool dateOnly = false;
    QString text;
};

Operand operand(sqlite3_value *v)
{
    Operand o;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return o;
    case SQLITE_INTEGER:
        o.kind = Operand::Integer;
        o.integer = sqlite3_value_int64(v);
        return o;
    case SQLITE_FLOAT:
        o.kind = Operand::Real;
        o.real = sqlite3_value_double(v);
        return o;
    case SQLITE_BLOB:
        o.kind = Operand::Blob;
        return o;
    default:
        break;
    }
    // Every text starts as Text and becomes Date only if it parses below.
    o.kind = Operand::Text;
    o.text = textArg(v);
    // The stored forms of a date: 'YYYY-MM-DD' and 'YYYY-MM-DD HH:MM:SS'
    // (a 'T' and fractions of a second are read too).
    if (o.text.size() == 10) {
        const QDate d = QDate::fromString(o.text, Qt::ISODate);
        if (d.isValid()) {
            o.kind = Operand::Date;
            // A bare date becomes midnight UTC and is marked dateOnly, so results can be written
            // back without a time.
            o.date = QDateTime(d, QTime(0, 0), Qt::UTC);
            o.dateOnly = true;
        }
    } else if (o.text.size() >= 16 && o.text.size() <= 26 && o.text.at(4) == u'-'
               && (o.text.at(10) == u' ' || o.text.at(10) == u'T')) {
        QString t = o.text;
        // Normalising the separator to 'T' lets the ISO parser read both stored forms; lengths 16
        // to 26 allow from minutes up to six fraction digits.
        t[10] = u'T';
        QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (dt.isValid()) {
            // The written wall-clock fields are kept and read as UTC, so adding days never meets a
            // daylight-saving jump.
            dt.setTimeSpec(Qt::UTC);
            o.kind = Operand::Date;
            o.date = dt;
        }
    }
    return o;
}

// A text that holds a number takes part in arithmetic as that number.
bool asNumber(const Operand &o, double *value)
{
    bool ok = true;
    switch (o.kind) {
    case Operand::Integer: *value = double(o.integer); return true;
    case Operand::Real: *value = o.real; return true;
    // Surrounding spaces are trimmed, so ' 12.5 ' counts as 12.5; text that does not parse fully
    // is not a number.
    case Operand::Text: *value = o.text.trimmed().toDouble(&ok); return ok;
    default: return false;
    }
}

void resultDate(sqlite3_context *ctx, const QDateTime &date, bool dateOnly)
{
    // A result outside years 1 to 9999 is an error rather than an unreadable text.
    if (!date.isValid() || date.date().year() < 1 || date.date().year() > 9999) {
        sqlite3_result_error(ctx, "Η ημερομηνία που προκύπτει από την πράξη είναι εκτός ορίων.", -1);
        return;
    }
    // A date-only operand still at midnight is written back as 'YYYY-MM-DD'; anything else gets
    // seconds and no fraction.
    const QByteArray text = (dateOnly && date.time() == QTime(0, 0))
        ? date.date().toString(Qt::ISODate).toUtf8()
        : date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QDateTime movedByDays(const QDateTime &date, double days)
{
    // Days become rounded milliseconds: 1.5 days is 129600000 ms.
    return date.addMSecs(qint64(std::llround(days * 86400000.0)));
}

void resultNumber(sqlite3_context *ctx, const Operand &a, const Operand &b, bool add)
{
    // Two integers stay an integer unless the result overflows 64 bits; then, like every other
    // mix, the sum is taken in doubles.
    if (a.kind == Operand::Integer && b.kind == Operand::Integer) {
        qint64 r = 0;
        const bool overflow = add ? __builtin_add_overflow(a.integer, b.integer, &r)
                                  : __builtin_sub_overflow(a.integer, b.integer, &r);
        if (!overflow) {
            sqlite3_result_int64(ctx, r);
            return;
        }
    }
    double x = 0, y = 0;
    asNumber(a, &x);
    asNumber(b, &y);
    sqlite3_result_double(ctx, add ? x + y : x - y);
}

void arithmetic(sqlite3_context *ctx, sqlite3_value **argv, bool add)
{
    const Operand a = operand(argv[0]), b = operand(argv[1]);
    if (a.kind == Operand::Null || b.kind == Operand::Null) {
        sqlite3_result_null(ctx);
        return;
    }
    if (a.kind == Operand::Blob || b.kind == Operand::Blob) {
        sqlite3_result_error(ctx, "Δυαδικά δεδομένα δεν παίρνουν μέρος σε αριθμητική πράξη.", -1);
        return;
    }
    double x = 0, y = 0;
    // Two texts join with '+' (dates among them, as texts they are).
    if (add && (a.kind == Operand::Text || a.kind == Operand::Date) && (b.kind == Operand::Text || b.kind == Operand::Date)
        && !(a.kind == Operand::Date && b.kind == Operand::Date)) {
        const QByteArray joined = (a.text + b.text).toUtf8();
        sqlite3_result_text(ctx, joined.constData(), int(joined.size()), SQLITE_TRANSIENT);
        return;
    }
    if (a.kind == Operand::Date && b.kind != Operand::Date && asNumber(b, &y)) {
        // A date-only operand stays date-only only for a whole number of days: date + 0.5 gives a
        // timestamp at 12:00:00.
        resultDate(ctx, movedByDays(a.date, add ? y : -y), a.dateOnly && y == std::floor(y));
        return;
    }
    // A number before a date works only for '+'; number minus date falls through to the error.
    if (add && b.kind == Operand::Date && a.kind != Operand::Date && asNumber(a, &x)) {
        resultDate(ctx, movedByDays(b.date, x), b.dateOnly && x == std::floor(x));
        return;
    }
    if (!add && a.kind == Operand::Date && b.kind == Operand::Date) {
        // msecsTo from b to a gives a minus b. Two plain dates give whole days; otherwise a
        // fraction, so 36 hours gives 1.5.
        const qint64 ms = b.date.msecsTo(a.date);
        if (a.dateOnly && b.dateOnly)
            sqlite3_result_int64(ctx, ms / 86400000);
        else
            sqlite3_result_double(ctx, double(ms) / 86400000.0);
        return;
    }
    // Numbers and numeric texts mix: 5 + '3' is not two integers, so it gives the real 8.0.
    if (a.kind != Operand::Date && b.kind != Operand::Date && asNumber(a, &x) && asNumber(b, &y)) {
        resultNumber(ctx, a, b, add);
        return;
    }
    // Any remaining pairing, such as date + date or a non-numeric text with a number, fails with a
    // message quoting both values.
    const QByteArray message = QStringLiteral("Οι τιμές «%1» και «%2» δεν συνδυάζονται με την πράξη «%3».")
                                   .arg(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0]))),
                                        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[1]))),
                                        add ? QStringLiteral("+") : QStringLiteral("-"))
                                   .toUtf8();
    sqlite3_result_error(ctx, message.constData(), int(message.size()));
}

void addFunction(sqlite3_context *ctx, int, sqlite3_value **argv) { arithmetic(ctx, argv, true); }
void subtractFunction(sqlite3_context *ctx, int, sqlite3_value **argv) { arithmetic(ctx, argv, false); }

void divisorFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *v = argv[0];
    // The test reads the value as a double, so 0 and 0.0 both fail; null passes through and the
    // division then gives null.
    if (sqlite3_value_type(v) != SQLITE_NULL && sqlite3_value_double(v) == 0.0) {
        sqlite3_result_error(ctx, "Διαίρεση με το μηδέν.", -1);
        return;
    }
    sqlite3_result_value(ctx, v);
}

} // namespace

bool likeMatch(const QString &patternIn, const QString &textIn, QChar escape)
{
    // Pattern, text and escape are all folded, so matching ignores case the same way compareText
    // does.
    const QString pattern = patternIn.toCaseFolded();
    const QString text = textIn.toCaseFolded();
    const QChar esc = escape.isNull() ? QChar() : escape.toCaseFolded();
    // Iterative wildcard match with back-tracking to the last '%'.
    qsizetype p = 0, t = 0, starP = -1, starT = -1;
    // On a mismatch the scan returns to just after the last '%', which swallows one more text
    // character: 'a%c' against 'abbc' retries from each b until the final c matches.
    while (t < text.size()) {
        if (p < pattern.size()) {
            QChar pc = pattern.at(p);
            bool literal = false;
            // An escape as the last pattern character has nothing to escape and is compared as
            // itself.
            if (!esc.isNull() && pc == esc && p + 1 < pattern.size()) {
                pc = pattern.at(p + 1);
                literal = true;
            }
            if (!literal && pc == QLatin1Char('%')) {
                starP = p++;
                starT = t;
                continue;
            }
            if ((!literal && pc == QLatin1Char('_')) || pc == text.at(t)) {
                p += literal ? 2 : 1;
                ++t;
                continue;
            }
        }
        if (starP < 0)
            return false;
        p = starP + 1;
        t = ++starT;
    }
    // Once the text is used up only trailing '%' may remain: 'ab%%' matches 'ab', 'ab_' does not.
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('%'))
        ++p;
    return p == pattern.size();
}

int registerAll(sqlite3 *db)
{
    // Registration stops at the first failure and returns its code, leaving earlier registrations
    // on the connection. SQLITE_DETERMINISTIC lets SQLite treat the same arguments as giving the
    // same result.
    int rc = sqlite3_create_collation(db, CollationName, SQLITE_UTF8, nullptr, collate);
    if (rc != SQLITE_OK)
        return rc;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    rc = sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_create_function(db, ConcatFunctionName, -1, flags, nullptr, concatFunction, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_create_function(db, AddFunctionName, 2, flags, nullptr, addFunction, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_create_function(db, SubtractFunctionName, 2, flags, nullptr, subtractFunction, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_create_function(db, DivisorFunctionName, 1, flags, nullptr, divisorFunction, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // like() is registered with both 2 and 3 arguments so that LIKE with and without ESCAPE both
    // use the folding match.
    return sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
}

} // namespace SqliteFunctions
