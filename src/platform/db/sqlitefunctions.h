#pragma once
// Text comparison as the program's users expect it: without regard to case for
// Greek as for Latin (final sigma included), accents significant. SQLite's own
// NOCASE and LIKE fold ASCII letters only, so every connection gets these.

#include <QString>

struct sqlite3;

namespace SqliteFunctions {
// The collation that the schema declares on its text columns.
inline constexpr const char *CollationName = "FOLDCASE";

// Registers the collation and a case-folding like() on the connection.
// Returns an SQLite result code.
int registerAll(sqlite3 *db);

// The comparison and pattern match themselves, for tests and for callers
// that compare text outside the database.
int compareText(const QString &a, const QString &b);
bool likeMatch(const QString &pattern, const QString &text, QChar escape = QChar());
}
