// The structure operations on a real database file: branch numbers, the copy
// of a template node, rooms, the uses that stop a deletion.

#include "data/schemascript.h"
#include "platform/db/sqliteengine.h"
#include "projects/projectstructure.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Db {
    QTemporaryDir dir;
    SqliteEngine engine;
    explicit Db(const QString &rows = QString())
    {
        const QString path = dir.filePath(QStringLiteral("DomoraData.mdb"));
        SchemaScript::createDatabase(path);
        ConnectionValues v;
        v.provider = QStringLiteral("SQLite");
        v.dataSource = path;
        engine.open(v);
        engine.executeNative(QStringLiteral(
            "INSERT INTO TAB_CTG (CTGID, CTGDESCR, CTGIDPARENT) VALUES (10, 'Υδραυλικές', 0), (11, 'Ύδρευση', 10), "
            "(12, 'Αποχέτευση', 10), (13, 'Είδη υγιεινής', 10), (14, 'Μπαταρίες', 13), (20, 'Ηλεκτρολογικές', 0);"));
        if (!rows.isEmpty())
            engine.executeNative(rows);
    }
    // Branches of a project as "CTGID,CTGDESCR,CTGIDROOT" in number order.
    QStringList branches(int project)
    {
        const ResultSet rs = engine.query(
            QStringLiteral("SELECT CTGID, CTGDESCR, CTGIDROOT FROM prjCTG WHERE PRJID=%1 ORDER BY CTGID").arg(project));
        QStringList out;
        for (const auto &r : rs.rows)
            out << QStringLiteral("%1,%2,%3").arg(r[0].toString(), r[1].toString(), r[2].toString());
        return out;
    }
};

} // namespace

class TestProjectStructure : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nextAndTopBranch();
    void mainBranchNumbering_data();
    void mainBranchNumbering();
    void roomsKeepTheirNames();
    void branchUseCountsInRefusalOrder();
};

void TestProjectStructure::nextAndTopBranch()
{
    Db db;
    ProjectStructure s(db.engine);
    QCOMPARE(s.NextBranchID(), 1);   // an empty table
    QCOMPARE(s.TopBranchID(6), 0);   // no branch: rooms go to the top
    db.engine.executeNative(QStringLiteral(
        "INSERT INTO prjCTG VALUES (1, 40, 'Α', 0), (2, 7, 'Β', 0), (2, 8, 'Γ', 7);"));
    QCOMPARE(s.NextBranchID(), 41);  // the largest of all projects, plus 1
    QCOMPARE(s.TopBranchID(2), 7);
}

void TestProjectStructure::mainBranchNumbering_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("project");
    QTest::addColumn<QStringList>("expected");
    // Three sub-folders under 10; 14 sits one level deeper and is not copied.
    QTest::newRow("empty table: main 1, sub-folders keep their numbers")
        << QString() << 6 << QStringList{"1,Υδραυλικές,0", "11,Ύδρευση,1", "12,Αποχέτευση,1", "13,Είδη υγιεινής,1"};
    QTest::newRow("main numbered over all projects")
        << "INSERT INTO prjCTG VALUES (1, 30, 'Άλλο έργο', 0);" << 6
        << QStringList{"11,Ύδρευση,31", "12,Αποχέτευση,31", "13,Είδη υγιεινής,31", "31,Υδραυλικές,0"};
    // The largest number is 10, so the main branch gets 11: the sub-folder
    // 11 must move, or it would sit under itself.
    QTest::newRow("sub-folder number taken by the new main branch")
        << "INSERT INTO prjCTG VALUES (1, 10, 'Άλλο έργο', 0);" << 6
        << QStringList{"11,Υδραυλικές,0", "12,Αποχέτευση,11", "13,Είδη υγιεινής,11", "14,Ύδρευση,11"};
    QTest::newRow("sub-folder number held by a branch of the project")
        << "INSERT INTO prjCTG VALUES (6, 12, 'Μπάνιο', 0), (1, 40, 'Άλλο', 0);" << 6
        << QStringList{"11,Ύδρευση,41", "12,Μπάνιο,0", "13,Είδη υγιεινής,41", "41,Υδραυλικές,0",
                       "42,Αποχέτευση,41"};
}

void TestProjectStructure::mainBranchNumbering()
{
    QFETCH(QString, existing);
    QFETCH(int, project);
    QFETCH(QStringList, expected);
    Db db(existing);
    ProjectStructure s(db.engine);
    s.AddMainBranch(project, 10, 0);
    QCOMPARE(db.branches(project), expected);
    // Never two branches with one number in a project.
    QCOMPARE(db.engine.query(QStringLiteral("SELECT COUNT(*) FROM (SELECT PRJID, CTGID FROM prjCTG "
                                            "GROUP BY PRJID, CTGID HAVING COUNT(*) > 1)"))
                 .rows.first()
                 .first()
                 .toInt(),
             0);
}

void TestProjectStructure::roomsKeepTheirNames()
{
    Db db(QStringLiteral("INSERT INTO prjCTG VALUES (3, 5, 'Κουζίνα', 0);"));
    ProjectStructure s(db.engine);
    const int id = s.AddRoom(3, ProjectStructure::childRoomName(QStringLiteral("Παιδικό του O'Brien")), 5);
    QCOMPARE(id, 6);
    QCOMPARE(db.branches(3).last(), QStringLiteral("6,Παιδικό του O'Brien - X,5"));
    // Too long for the description: refused, nothing written or cut.
    const QString longName(47, QChar(u'α'));
    QVERIFY_THROWS_EXCEPTION(DbError, s.AddRoom(3, ProjectStructure::childRoomName(longName), 5));
    QCOMPARE(db.branches(3).size(), 2);
    s.AddRoom(3, longName + QStringLiteral("βγδ"), 0);   // exactly 50 fits
    QCOMPARE(db.branches(3).size(), 3);
}

void TestProjectStructure::branchUseCountsInRefusalOrder()
{
    Db db(QStringLiteral(
        "INSERT INTO prjCTG VALUES (3, 5, 'Κουζίνα', 0), (3, 6, 'Πάγκος', 5), (4, 6, 'Άλλο', 5);"
        "INSERT INTO worksDETAIL (wDESCR, PRJID, CTGID) VALUES ('α', 3, 6), ('β', 3, 6), ('γ', 4, 6), ('δ', 3, 5);"
        "INSERT INTO wmatDETAIL (wmatDESCR, PRJID, CTGID) VALUES ('μ', 3, 6), ('ν', 3, 5), ('ξ', 3, 5);"));
    ProjectStructure s(db.engine);
    const ProjectStructure::Use u = s.BranchUse(3, 5);
    QCOMPARE(u.worksUnder, 2);      // project 4's work on its own 6 does not count
    QCOMPARE(u.materialsUnder, 1);
    QCOMPARE(u.materialsOn, 2);
    QCOMPARE(u.worksOn, 1);
    s.DeleteBranch(3, 5);
    QCOMPARE(db.branches(3), QStringList{"6,Πάγκος,5"});   // the sub-branch stays
    QCOMPARE(db.branches(4), QStringList{"6,Άλλο,5"});
}

QTEST_GUILESS_MAIN(TestProjectStructure)
#include "tst_projectstructure.moc"
