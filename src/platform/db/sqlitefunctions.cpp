#include "platform/db/sqlitefunctions.h"

#include <sqlite3.h>

#include <QLocale>

#include <cstring>

namespace SqliteFunctions {

namespace {

// The letters without their accents: Ά sorts with Α, not before every Greek letter.
QString baseLetters(const QString &folded)
{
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
        const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + 32 : a[i];
        const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + 32 : b[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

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
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    QChar escape;
    if (argc == 3) {
        const QString e = textArg(argv[2]);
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
    QByteArray out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            continue;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(argv[i]);
            out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
            break;
        }
        default:
            out += QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]));
            break;
        }
        any = true;
    }
    if (!any)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

bool likeMatch(const QString &patternIn, const QString &textIn, QChar escape)
{
    const QString pattern = patternIn.toCaseFolded();
    const QString text = textIn.toCaseFolded();
    const QChar esc = escape.isNull() ? QChar() : escape.toCaseFolded();
    // Iterative wildcard match with back-tracking to the last '%'.
    qsizetype p = 0, t = 0, starP = -1, starT = -1;
    while (t < text.size()) {
        if (p < pattern.size()) {
            QChar pc = pattern.at(p);
            bool literal = false;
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
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('%'))
        ++p;
    return p == pattern.size();
}

int registerAll(sqlite3 *db)
{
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
    return sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
}

} // namespace SqliteFunctions
