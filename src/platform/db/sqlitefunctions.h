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

// Registers the collation, a case-folding like() and jet_concat() on the
// connection.
// Returns an SQLite result code.
int registerAll(sqlite3 *db);

// The comparison and pattern match themselves, for tests and for callers
// that compare text outside the database.
int compareText(const QString &a, const QString &b);
bool likeMatch(const QString &pattern, const QString &text, QChar escape = QChar());
}
