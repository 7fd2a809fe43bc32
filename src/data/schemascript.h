#pragma once
// The database's schema and first rows, built into the program from the SQL
// files beside this header (schema.sql, firstrows.sql).

#include <QString>

namespace SchemaScript {
QString tables();    // tables, indexes and saved queries
QString firstRows(); // the rows that new records and lookups refer to

// Creates a new database file at path with the schema and first rows, in one
// transaction; a failure leaves no file behind. Throws DbError, also when the
// file exists already.
void createDatabase(const QString &path);
}
