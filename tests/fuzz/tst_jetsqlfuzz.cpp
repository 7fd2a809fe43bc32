// A short fuzzing run over the translator and the engine behind it: a few
// thousand statements mutated from the program's own shapes, with a fixed
// seed so that a failure repeats. Every one must come back as rows or as a
// DbError, each within a generous limit (a hang, not a speed, is what fails).

#include "seeds.h"

#include "platform/db/sqliteengine.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char *const Schema = R"SQL(
CREATE TABLE worksDETAIL (wID INTEGER PRIMARY KEY AUTOINCREMENT, wDESCR VARCHAR(255) COLLATE FOLDCASE,
  wDATE DATETIME, wPRICE DOUBLE, wPCS DOUBLE, wDISCp DOUBLE, wcardID INTEGER);
CREATE TABLE prjCTG (PRJID INTEGER, CTGID INTEGER, CTGDESCR VARCHAR(50) COLLATE FOLDCASE, CTGIDROOT INTEGER);
CREATE TABLE dataPROJECTS (prjID INTEGER PRIMARY KEY, prjCODE VARCHAR(10) COLLATE FOLDCASE,
  prjDESCR1 VARCHAR(50) COLLATE FOLDCASE, prjBUJET DOUBLE);
INSERT INTO worksDETAIL (wDESCR, wDATE, wPRICE, wPCS, wDISCp, wcardID) VALUES
  ('Βάψιμο', '2010-03-31', 10, 3, 10, -1), ('Πλακόστρωση', '2010-04-01 10:00:00', 20, 2.5, 0, 1);
INSERT INTO prjCTG VALUES (3, 1, 'Κουζίνα', 0), (3, 2, 'Μπάνιο', 1);
INSERT INTO dataPROJECTS VALUES (1, '2010001', 'Έργο', 25000.5);
)SQL";

// The pieces a mutation inserts: the characters and words the dialect reads
// specially, and a little Greek.
const QStringList Pieces = {
    QStringLiteral("("), QStringLiteral(")"), QStringLiteral("["), QStringLiteral("]"), QStringLiteral("'"),
    QStringLiteral("\""), QStringLiteral("#"), QStringLiteral("&"), QStringLiteral("+"), QStringLiteral("-"),
    QStringLiteral("/"), QStringLiteral("*"), QStringLiteral(","), QStringLiteral("."), QStringLiteral(";"),
    QStringLiteral(":"), QStringLiteral(" "), QStringLiteral("0"), QStringLiteral("#03/05/2010#"),
    QStringLiteral(" SELECT "), QStringLiteral(" FROM "), QStringLiteral(" AS "), QStringLiteral(" TOP "),
    QStringLiteral(" UNION ALL "), QStringLiteral(" WHERE "), QStringLiteral(" ORDER BY "), QStringLiteral("Nz("),
    QStringLiteral("Now()"), QStringLiteral("Σ"), QStringLiteral("ς"), QStringLiteral("--"), QStringLiteral("/*"),
};

QString mutate(QString s, QRandomGenerator &random)
{
    const int steps = random.bounded(1, 6);
    for (int k = 0; k < steps; ++k) {
        const int at = s.isEmpty() ? 0 : random.bounded(int(s.size()) + 1);
        switch (random.bounded(4)) {
        case 0:
            s.insert(at, Pieces.at(random.bounded(int(Pieces.size()))));
            break;
        case 1:
            s.remove(at, random.bounded(1, 12));
            break;
        case 2: {   // repeat a stretch, for deep and long inputs
            const QString piece = s.mid(at, random.bounded(1, 20));
            s.insert(at, piece.repeated(random.bounded(1, 40)));
            break;
        }
        default:
            if (at < s.size())
                s[at] = QChar(u' ' + char16_t(random.bounded(95)));
            break;
        }
    }
    return s;
}

} // namespace

class TestJetSqlFuzz : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mutatedStatementsRunOrFail()
    {
        QTemporaryDir dir;
        SqliteEngine db;
        ConnectionValues values;
        values.dataSource = dir.filePath(QStringLiteral("fuzz.mdb"));
        values.timeoutSeconds = 2;
        db.create(values);
        db.executeNative(QString::fromUtf8(Schema));

        QRandomGenerator random(4242);
        const QStringList seeds = FuzzSeeds::statements();
        int answered = 0;
        for (int n = 0; n < 3000; ++n) {
            const QString sql = mutate(seeds.at(random.bounded(int(seeds.size()))), random);
            QElapsedTimer clock;
            clock.start();
            try {
                db.query(sql, {{QStringLiteral("ID"), 3}});
                ++answered;
            } catch (const DbError &e) {
                QVERIFY2(!e.message().isEmpty(), qPrintable(sql));
            }
            if (db.inTransaction())
                db.rollback();
            QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms: %2").arg(clock.elapsed()).arg(sql)));
        }
        QVERIFY(answered > 0);   // the mutations leave some statements whole
    }
};

QTEST_GUILESS_MAIN(TestJetSqlFuzz)
#include "tst_jetsqlfuzz.moc"
