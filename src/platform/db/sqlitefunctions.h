#pragma once
// Text comparison as the program's users expect it: without regard to case for
// Greek as for Latin (final sigma included), accents significant. SQLite's own
// NOCASE and LIKE fold ASCII letters only, so every connection gets these.

#include <QString>

struct sqlite3;

namespace SqliteFunctions {
// The collation that the schema declares on its text columns.
inline constexpr const char *CollationName = "FOLDCASE";

// The function that joins texts for the dialect's '&' operator.
inline constexpr const char *ConcatFunctionName = "jet_concat";

// The dialect's '+' and '-': numbers add, a date moves by a number of days,
// two dates subtract to days, two texts join ('+' only); anything else fails
// with a message rather than give a number that means nothing.
inline constexpr const char *AddFunctionName = "jet_add";
inline constexpr const char *SubtractFunctionName = "jet_subtract";

// jet_divisor(x): x itself, or an error when it is zero (a division by zero
// fails in the dialect, where SQLite would give null).
inline constexpr const char *DivisorFunctionName = "jet_divisor";

// Registers the collation, a case-folding like() and the dialect's operators
// above on the connection.
// Returns an SQLite result code.
int registerAll(sqlite3 *db);

// The comparison and pattern match themselves, for tests and for callers
// that compare text outside the database.
int compareText(const QString &a, const QString &b);
bool likeMatch(const QString &pattern, const QString &text, QChar escape = QChar());
}
