#pragma once
// The database's schema and first rows, built into the program from the SQL
// files beside this header (schema.sql, firstrows.sql).

#include "platform/db/engine.h"

#include <QString>

namespace SchemaScript {
QString tables();    // tables, indexes and saved queries
QString firstRows(); // the rows that new records and lookups refer to

// Creates a new database file at path with the schema and first rows, in one
// transaction; a failure leaves no file behind. Throws DbError, also when the
// file exists already.
void createDatabase(const QString &path);

// The schema version this build creates (PRAGMA user_version); files made by
// earlier builds hold a smaller one.
int currentVersion();

// Brings a database file made by an earlier build to the current schema, in
// place and in one transaction, after a copy of the file has been written
// beside it. Returns the copy's path, or an empty text when the file was
// current already (then nothing is written). On failure the file is left as
// it was, the copy is removed, and a DbError says what must be fixed first.
QString upgradeDatabase(const ConnectionValues &values);
}
