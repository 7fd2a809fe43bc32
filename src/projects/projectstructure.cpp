/*
 * Builds each statement as text, with numbers written as digits and descriptions quoted by
 * SqlLiteral::QuoteText, and runs it on the shared engine. scalar() reads single-number answers
 * from those statements. AddMainBranch joins the caller's transaction when one is open and
 * otherwise runs in its own, so its inserts land together. The other methods each run plain
 * statements with no transaction of their own.
 */
#include "projectstructure.h"
#include "platform/db/engine.h"
#include "platform/db/sqlliterals.h"

#include <QSet>

#include <algorithm>

namespace {
// Only lays out the statement text; it does not change what the statement does.
const QString CRLF = QStringLiteral("\r\n");

QString number(int value) { return QString::number(value); }
} // namespace

QString ProjectStructure::childRoomName(const QString &room)
{
    return room + QStringLiteral(" - X");
}

// No rows or no columns give 0, and a null first cell also gives 0 through toInt(). So MAX over an
// empty table makes NextBranchID() return 1.
int ProjectStructure::scalar(const QString &sql)
{
    const ResultSet rs = m_engine.query(sql);
    if (rs.rows.isEmpty() || rs.rows.first().isEmpty())
        return 0;
    return rs.rows.first().first().toInt();   // a null counts as 0
}

int ProjectStructure::NextBranchID()
{
    // The maximum is taken over every project, not just one.
    return scalar(QStringLiteral("SELECT MAX( CTGID ) AS MAXCTGID FROM PRJCTG")) + 1;
}

// When several top branches exist, the first row the query returns wins.
int ProjectStructure::TopBranchID(int projectId)
{
    // A project without branches has no top: its rooms go to the top level (0).
    return scalar(QStringLiteral("SELECT prjCTG.CTGID  FROM prjCTG ") + CRLF + QStringLiteral(" WHERE (((prjCTG.PRJID)=")
                  + number(projectId) + QStringLiteral(") AND ((prjCTG.CTGIDROOT)=0))"));
}

int ProjectStructure::AddMainBranch(int projectId, int templateId, int parentValue)
{
    // Begins and later commits or rolls back only when no transaction is already open, so a
    // caller's transaction stays under the caller's control.
    const bool ownTransaction = !m_engine.inTransaction();
    if (ownTransaction)
        m_engine.beginTransaction();
    try {
        const int newId = NextBranchID();
        // This INSERT ... SELECT adds no row when the template node is missing or the project
        // already holds its number. newId is still used for the children and returned.
        m_engine.execute(QStringLiteral(" INSERT INTO prjCTG( PRJID, CTGID, CTGDESCR, CTGIDROOT )") + CRLF
                         + QStringLiteral(" SELECT ") + number(projectId) + QStringLiteral(" ,") + number(newId)
                         + QStringLiteral(" , CTGDESCR, ") + number(parentValue) + CRLF
                         + QStringLiteral(" FROM TAB_CTG ") + CRLF + QStringLiteral("WHERE ((TAB_CTG.CTGID)=")
                         + number(templateId) + QStringLiteral(") ") + CRLF
                         + QStringLiteral("And ((TAB_CTG.CTGID) Not In (SELECT CTGID FROM prjCTG WHERE PRJID=")
                         + number(projectId) + QStringLiteral("))"));

        // Sub-folders keep their template numbers where the project leaves
        // them free; the others are numbered above everything in use.
        QSet<int> taken;
        const ResultSet own = m_engine.query(QStringLiteral("SELECT CTGID FROM prjCTG WHERE PRJID=") + number(projectId));
        for (const auto &row : own.rows)
            taken.insert(row.value(0).toInt());
        // Added by hand in case the insert above added no row.
        taken.insert(newId);
        const ResultSet children = m_engine.query(
            QStringLiteral("SELECT CTGID, CTGDESCR FROM TAB_CTG WHERE ((TAB_CTG.CTGIDPARENT)=") + number(templateId)
            + QStringLiteral(" ) ORDER BY CTGID"));
        // Spare numbers start above the sub-folders' own, so that moving one
        // never pushes another off its number.
        int spare = NextBranchID();
        for (const auto &row : children.rows)
            spare = std::max(spare, row.value(0).toInt() + 1);
        for (const auto &row : children.rows) {
            int id = row.value(0).toInt();
            if (taken.contains(id)) {
                // Skips numbers the project already holds.
                while (taken.contains(spare))
                    ++spare;
                id = spare;
            }
            // Recorded so that later children see this number as taken.
            taken.insert(id);
            m_engine.execute(QStringLiteral(" INSERT INTO prjCTG( PRJID, CTGID, CTGDESCR, CTGIDROOT )") + CRLF
                             + QStringLiteral("VALUES( ") + number(projectId) + QStringLiteral(", ") + number(id)
                             + QStringLiteral(" , ") + SqlLiteral::QuoteText(row.value(1).toString())
                             + QStringLiteral(", ") + number(newId) + QStringLiteral(")"));
        }
        if (ownTransaction)
            m_engine.commit();
        return newId;
    } catch (...) {
        if (ownTransaction && m_engine.inTransaction())
            m_engine.rollback();
        throw;
    }
}

int ProjectStructure::AddRoom(int projectId, const QString &description, int parentId)
{
    // The length is counted in QString units. A 51-character description throws before any
    // statement runs.
    if (description.size() > DescriptionSize)
        throw DbError(DbError::Kind::Statement,
                      QStringLiteral("Η περιγραφή «%1» ξεπερνά τους %2 χαρακτήρες του τμήματος.")
                          .arg(description)
                          .arg(DescriptionSize));
    // Reading the next number and inserting run as two separate statements, inside whatever
    // transaction the caller holds.
    const int newId = NextBranchID();
    m_engine.execute(QStringLiteral(" INSERT INTO prjCTG( PRJID, CTGID, CTGDESCR, CTGIDROOT )") + CRLF
                     + QStringLiteral("VALUES( ") + number(projectId) + QStringLiteral(", ") + number(newId)
                     + QStringLiteral(" , ") + SqlLiteral::QuoteText(description) + QStringLiteral(", ")
                     + number(parentId) + QStringLiteral(")"));
    return newId;
}

ProjectStructure::Use ProjectStructure::BranchUse(int projectId, int branchId)
{
    const QString P = number(projectId), C = number(branchId);
    Use use;
    // Counts only entries on direct sub-branches (CTGIDROOT equal to the branch), not on deeper
    // levels.
    use.worksUnder = scalar(QStringLiteral("SELECT COUNT(*) FROM worksDETAIL WHERE PRJID=") + P
                            + QStringLiteral(" AND CTGID IN ( SELECT CTGID FROM PRJCTG WHERE CTGIDROOT=") + C
                            + QStringLiteral(" AND PRJID=") + P + QStringLiteral(" )"));
    use.materialsUnder = scalar(QStringLiteral("SELECT COUNT(*) FROM wmatDETAIL WHERE PRJID=") + P
                                + QStringLiteral(" AND CTGID IN ( SELECT CTGID FROM PRJCTG WHERE CTGIDROOT=") + C
                                + QStringLiteral(" AND PRJID=") + P + QStringLiteral(" )"));
    use.materialsOn = scalar(QStringLiteral("SELECT COUNT(*) FROM wmatDETAIL WHERE CTGID=") + C
                             + QStringLiteral("  AND PRJID=") + P);
    use.worksOn = scalar(QStringLiteral("SELECT COUNT(*) FROM worksDETAIL WHERE CTGID=") + C
                         + QStringLiteral("  AND PRJID=") + P);
    return use;
}

void ProjectStructure::DeleteBranch(int projectId, int branchId)
{
    // Removes only this row. The entries counted by BranchUse are not consulted or touched here.
    m_engine.execute(QStringLiteral(" DELETE FROM prjCTG WHERE prjCTG.CTGID=") + number(branchId)
                     + QStringLiteral("  AND prjCTG.PRJID=") + number(projectId));
}
