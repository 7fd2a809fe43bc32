/*
 * Builds a throwaway SQLite works database in a temporary folder and defines the datasets the
 * dataset tests open over it. The seed holds three works (two of card 1, one of card 2) and two
 * branches of project 3. Database opens the same file twice: engine creates the schema and feeds
 * the datasets, while other reads results and makes changes behind the datasets' back. defineWorks
 * and defineBranches only configure a dataset; the caller opens it. ScriptedHandler answers failed
 * updates from a queue and records each one.
 */
#pragma once
// A small works database and the datasets over it that the dataset tests share:
// one file in a temporary folder, opened by two connections so that one can
// play another workstation.

#include "platform/dataset/cacheddataset.h"
#include "platform/db/sqliteengine.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace WorksDatabase {

// AUTOINCREMENT gives the seeded works wID 1, 2 and 3 in insert order. Work 3 has CTGID 9, which
// no prjCTG row has.
inline const char *Schema = R"SQL(
CREATE TABLE worksDETAIL (wID INTEGER PRIMARY KEY AUTOINCREMENT, wcardID INTEGER,
  wDESCR VARCHAR(110) COLLATE FOLDCASE NOT NULL, wDATE DATETIME, wPRICE DOUBLE, wPCS DOUBLE, wDISCp DOUBLE,
  wREM LONGTEXT COLLATE FOLDCASE, wIMG LONGBINARY, CTGID INTEGER);
CREATE TABLE prjCTG (PRJID INTEGER, CTGID INTEGER, CTGDESCR VARCHAR(50) COLLATE FOLDCASE, CTGIDROOT INTEGER);
INSERT INTO worksDETAIL (wcardID, wDESCR, wDATE, wPRICE, wPCS, wDISCp, wREM, CTGID) VALUES
  (1, 'Βάψιμο τοίχων', '2010-09-25', 50.0, 3.0, 10.0, 'δύο χέρια', 1),
  (1, 'Πλακόστρωση', '2010-09-26', 20.0, 2.5, NULL, NULL, 2),
  (2, 'Ηλεκτρολογικά', NULL, 7.0, 2.0, 0.0, NULL, 9);
INSERT INTO prjCTG VALUES (3, 1, 'Κουζίνα', 0), (3, 2, 'Μπάνιο', 0);
)SQL";

struct Database {
    // Declared first, so the folder is destroyed last, after both connections to the file inside
    // it are gone.
    QTemporaryDir dir;
    std::unique_ptr<SqliteEngine> engine;   // the program's connection
    std::unique_ptr<Engine> other;          // another workstation on the same file

    Database()
    {
        ConnectionValues values;
        values.provider = QStringLiteral("SQLite");
        values.dataSource = dir.filePath(QStringLiteral("DomoraData.mdb"));
        // A one-second time-out keeps waits on a locked file short.
        values.timeoutSeconds = 1;
        engine = std::make_unique<SqliteEngine>();
        engine->create(values);
        // Durability is not under test here; waiting for the disk would only
        // slow the suite down.
        engine->executeNative(QStringLiteral("PRAGMA synchronous=OFF"));
        // Runs on the connection that created the file; other is opened only once the tables
        // exist.
        engine->executeNative(QString::fromUtf8(Schema));
        // Called after the schema so that its catalogue is read once the tables exist.
        engine->reloadCatalogue();
        other = createEngine(values.provider);
        other->open(values);
    }

    // Reads through the second connection, so it sees what has reached the file rather than a
    // dataset's cache. It returns an invalid QVariant when the query yields no row.
    QVariant scalar(const QString &sql) const
    {
        const ResultSet rs = other->query(sql);
        return rs.rows.isEmpty() ? QVariant() : rs.rows.first().value(0);
    }
};

// The works of a card with three calculated fields and a lookup of the branch.
inline void defineWorks(CachedDataset &works, Engine *engine, const Dataset *branches = nullptr)
{
    works.setEngine(engine);
    // Card 1 holds works 1 and 2. wDATE is left out of the row check, so a date changed elsewhere
    // does not count as a conflict.
    works.setStatement(QStringLiteral("select  * from worksDETAIL where wcardID=1"));
    works.setFields({
        Field::data(QStringLiteral("wID")),
        Field::data(QStringLiteral("wDESCR"), QStringLiteral("Περιγραφή")),
        Field::data(QStringLiteral("wDATE")).notUsedToFindRow(),
        Field::data(QStringLiteral("wPRICE")),
        Field::data(QStringLiteral("wPCS")),
        Field::data(QStringLiteral("wDISCp")),
        Field::data(QStringLiteral("wREM")),
        Field::data(QStringLiteral("wIMG")),
        Field::calculated(QStringLiteral("MyAmount"), ColumnType::Float, QStringLiteral("Συν. Αξία")),
        Field::calculated(QStringLiteral("MyDiscount"), ColumnType::Float, QStringLiteral("Εκπτωση")),
        Field::calculated(QStringLiteral("MyDebit"), ColumnType::Float, QStringLiteral("Τελική Χρέωση")),
        Field::data(QStringLiteral("CTGID")),
        Field::lookupIn(QStringLiteral("CtgDescr"), QStringLiteral("Για την θέση δομής"), QStringLiteral("CTGID"),
                        branches, QStringLiteral("CTGID"), QStringLiteral("CTGDESCR")),
        Field::data(QStringLiteral("wcardID")),
    });
    // Amount is price times pieces, discount is amount times wDISCp over 100, and debit is amount
    // minus discount; any missing input leaves the fields that depend on it null. Work 1:
    // 50×3=150, then 150×10/100=15, then 135. Work 2: 20×2.5=50 with a null discount and debit.
    works.setOnCalcFields([](Record &r) {
        const QVariant price = r.value(QStringLiteral("wPRICE")), pieces = r.value(QStringLiteral("wPCS"));
        const QVariant amount = price.isValid() && pieces.isValid() ? QVariant(price.toDouble() * pieces.toDouble()) : QVariant();
        const QVariant disc = r.value(QStringLiteral("wDISCp"));
        const QVariant discount = amount.isValid() && disc.isValid() ? QVariant(amount.toDouble() * disc.toDouble() / 100) : QVariant();
        r.setValue(QStringLiteral("MyAmount"), amount);
        r.setValue(QStringLiteral("MyDiscount"), discount);
        r.setValue(QStringLiteral("MyDebit"),
                   discount.isValid() ? QVariant(amount.toDouble() - discount.toDouble()) : QVariant());
    });
}

inline void defineBranches(CachedDataset &branches, Engine *engine)
{
    branches.setEngine(engine);
    // Selects the two branches of project 3, Κουζίνα (1) and Μπάνιο (2).
    branches.setStatement(QStringLiteral("SELECT * FROM prjCTG WHERE (((prjCTG.PRJID)=3))"));
}

// Answers failed changes from a script and remembers what it was shown.
class ScriptedHandler : public UpdateErrorHandler {
public:
    QList<UpdateResolution> answers;
    QList<UpdateError> seen;
    UpdateResolution resolve(const UpdateError &error) override
    {
        seen.append(error);
        // With no answers left it returns Skip with an empty payload, which leaves the failed
        // change pending.
        return answers.isEmpty() ? UpdateResolution{UpdateResolution::Action::Skip, {}} : answers.takeFirst();
    }
};

} // namespace WorksDatabase
