/*
 * Builds a new database file from Schema on each call to create and returns the engine already
 * opened on it. Tests that only read can share one file, and tests that write make their own in a
 * temporary folder. values builds the connection settings for opening an existing path, as
 * SqliteEngine::open expects. rowsText and columnNames turn a ResultSet into the '|'-joined text
 * the tests compare against.
 */
#pragma once

#include "../common/resulttext.h"
// A small Greek database for the engine and translator tests: two projects,
// their rooms, works and payments, written in the schema's own declared types.

#include "platform/db/sqliteengine.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace TwoProjectsDatabase {

// The declared types matter: the engine reports column types from them. wID values come from
// AUTOINCREMENT in insertion order, so the three works get 1, 2 and 3. The third room's name ends
// in a single quote, written doubled here.
inline const char *Schema = R"SQL(
CREATE TABLE dataPROJECTS (prjID INTEGER PRIMARY KEY AUTOINCREMENT, prjCODE VARCHAR(10) COLLATE FOLDCASE,
  prjDESCR1 VARCHAR(50) COLLATE FOLDCASE, prjBUJET DOUBLE, prjSTART DATETIME, prjREM LONGTEXT COLLATE FOLDCASE);
CREATE TABLE prjCTG (PRJID INTEGER, CTGID INTEGER, CTGDESCR VARCHAR(50) COLLATE FOLDCASE, CTGIDROOT INTEGER);
CREATE TABLE worksDETAIL (wID INTEGER PRIMARY KEY AUTOINCREMENT, wDESCR VARCHAR(255) COLLATE FOLDCASE,
  wDATE DATETIME, wPRICE DOUBLE, wPCS DOUBLE, wDISCp DOUBLE, CTGID INTEGER, PRJID INTEGER);
CREATE TABLE "prοjEXPENCES" (PexpID INTEGER PRIMARY KEY AUTOINCREMENT, prjID INTEGER, PexpDATE DATETIME,
  PexpDESCR VARCHAR(30) COLLATE FOLDCASE, PexpAMMOUNT DOUBLE);
CREATE TABLE projPAYS (payID INTEGER PRIMARY KEY AUTOINCREMENT, prjID INTEGER, payDATE DATETIME, payAMMOUNT DOUBLE,
  paywID INTEGER);
CREATE TABLE TAB_Units (unitID INTEGER PRIMARY KEY AUTOINCREMENT, unitDESCR VARCHAR(5) COLLATE FOLDCASE);
INSERT INTO dataPROJECTS VALUES (1, '2010001', 'Ανακαίνιση διαμερίσματος', 25000.5, '2010-03-05', 'Κουζίνα & μπάνιο');
INSERT INTO dataPROJECTS VALUES (2, '2010002', 'ΟΙΚΟΔΟΜΗ ΣΤΗΝ ΚΗΦΙΣΙΑ', NULL, '2010-03-31 10:30:00', NULL);
INSERT INTO prjCTG VALUES (1, 1, 'Κουζίνα', 0), (1, 2, 'Μπάνιο', 0), (1, 3, 'Παιδικό δωμάτιο του Νίκου''', 0),
  (1, 4, 'Πλακάκια', 2), (2, 1, 'Σαλόνι', 0), (2, 2, 'Όροφος', 0);
INSERT INTO worksDETAIL (wDESCR, wDATE, wPRICE, wPCS, wDISCp, CTGID, PRJID) VALUES
  ('Βάψιμο τοίχων', '2010-03-31', 10.0, 3.0, 10.0, 1, 1),
  ('Πλακόστρωση', '2010-04-01', 20.0, 2.5, 0.0, 4, 1),
  ('Ηλεκτρολογικά', '2010-03-15 09:00:00', 7.0, 2.0, 0.0, 1, 2);
INSERT INTO "prοjEXPENCES" (prjID, PexpDATE, PexpDESCR, PexpAMMOUNT) VALUES (1, '2010-03-10', 'Μεταφορικά', 50.0);
INSERT INTO projPAYS (prjID, payDATE, payAMMOUNT, paywID) VALUES (1, '2010-03-10', 100.0, 1), (1, '2010-04-10', 50.0, 2);
INSERT INTO TAB_Units (unitDESCR) VALUES ('τεμ'), ('m2');
)SQL";

// Creates the fixture file in dir and returns an engine opened on it.
inline std::unique_ptr<SqliteEngine> create(const QTemporaryDir &dir, const QString &name = QStringLiteral("f.mdb"))
{
    // create makes the file and executeNative then runs the schema as SQLite's own SQL, without
    // the dialect translation.
    auto engine = std::make_unique<SqliteEngine>();
    ConnectionValues values;
    values.dataSource = dir.filePath(name);
    values.timeoutSeconds = 2;
    engine->create(values);
    engine->executeNative(QString::fromUtf8(Schema));
    return engine;
}

// The provider is the name the program's settings carry, so open follows the same path as in the
// program. The 2 second default matches create.
inline ConnectionValues values(const QString &path, int timeoutSeconds = 2)
{
    ConnectionValues v;
    v.provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    v.dataSource = path;
    v.timeoutSeconds = timeoutSeconds;
    return v;
}

// Null cells appear as ∅, as the expected rows in the engine tests show.
inline QStringList rowsText(const ResultSet &rs)
{
    return ResultText::rows(rs);
}
using ResultText::columnNames;

} // namespace TwoProjectsDatabase
