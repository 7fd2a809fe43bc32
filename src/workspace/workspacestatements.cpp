/*
 * Builds the SQL text of each workspace list by joining literals with the project number, an
 * optional branch condition and a fixed sort order. Callers first get the branch text from
 * branchCondition and pass it to works, workCharges, pendingWorks and materialEntries. Every other
 * statement filters by project alone. Numbers enter the text through QString::number, so only
 * digits and a minus sign are ever interpolated.
 */
#include "workspace/workspacestatements.h"

namespace WorkspaceStatements {
namespace {
// CRLF only breaks the longer statements into lines, which SQL reads as whitespace.
const QString CRLF = QStringLiteral("\r\n");
QString n(qint64 value) { return QString::number(value); }
} // namespace

// Yields an empty string for the whole structure or for a branch of -1 or below. Otherwise it
// yields a clause starting with AND: ctgId 12 gives " AND ((CTGID=12))", which callers place after
// the project filter.
QString branchCondition(int ctgId, bool wholeStructure)
{
    if (wholeStructure || ctgId <= -1)
        return QString();
    return QStringLiteral(" AND ((CTGID=") + n(ctgId) + QStringLiteral("))");
}

QString structure(int prjId)
{
    return QStringLiteral("SELECT * FROM prjCTG ") + CRLF + QStringLiteral("WHERE (((prjCTG.PRJID)=") + n(prjId)
        + QStringLiteral(")) ");
}

// The branch text sits between the project filter and ORDER BY. With project 7 and an empty
// branch, the statement ends "WHERE ((prjID = 7))  ORDER BY wID".
QString works(int prjId, const QString &branch)
{
    return QStringLiteral("select  * from worksDETAIL ") + QStringLiteral(" WHERE ((prjID = ") + n(prjId)
        + QStringLiteral(")) ") + branch + QStringLiteral(" ORDER BY wID");
}

// Keeps only work rows whose price times pieces is non-zero. The branch clause follows directly,
// with its own leading space.
QString workCharges(int prjId, const QString &branch)
{
    return QStringLiteral("select  * from worksDETAIL ") + QStringLiteral(" WHERE prjID = ") + n(prjId)
        + QStringLiteral("  AND ((([wPRICE]*[wPCS])<>0))") + branch + QStringLiteral(" ORDER BY wID");
}

// Keeps only rows whose wstatID is 1, then applies the same branch clause and order as the other
// works statements.
QString pendingWorks(int prjId, const QString &branch)
{
    return QStringLiteral("select  * from worksDETAIL ") + QStringLiteral(" WHERE prjID = ") + n(prjId)
        + QStringLiteral("  AND ((wstatID=1)) ") + branch + QStringLiteral(" ORDER BY wID");
}

QString materialInvoices(int prjId)
{
    return QStringLiteral("Select *  from MatInvoices ") + QStringLiteral(" WHERE prjID = ") + n(prjId)
        + QStringLiteral(" ORDER BY minvID");
}

QString materialEntries(int prjId, const QString &branch)
{
    return QStringLiteral("select  * from wmatDETAIL ") + QStringLiteral(" WHERE ((prjID = ") + n(prjId)
        + QStringLiteral(")) ") + branch + QStringLiteral(" ORDER BY wmatID");
}

// Stacks supplier invoice rows and individual material rows into the same seven columns, TBLID to
// MYDISCPCNT. For entries, cost and price are multiplied by pieces, so 3 pieces at cost 10 give
// MYCOST 30, and both halves carry line totals. UNION ALL keeps duplicate rows. Each half drops
// rows with no price, and no ORDER BY is given.
QString materialCharges(int prjId)
{
    const QString invoices = QStringLiteral(" WHERE ((MatInvoices.minvPRICE <> 0)) AND  prjID = ") + n(prjId);
    const QString entries = QStringLiteral(" WHERE ((([wmatPRICE]*[wmatPCS])<>0)) AND  prjID = ") + n(prjId);
    return QStringLiteral("SELECT MatInvoices.minvID AS TBLID,  MatInvoices.prjID AS PRJID ") + CRLF
        + QStringLiteral(",  MatInvoices.minvDATE AS MYDATE,  MatInvoices.minvDESCR AS MYDESCR ") + CRLF
        + QStringLiteral(", MatInvoices.minvCOST AS MYCOST ") + CRLF
        + QStringLiteral(" , MatInvoices.minvPRICE AS MYPRICE , MatInvoices.minvDISCp AS MYDISCPCNT ") + CRLF
        + QStringLiteral("FROM MatInvoices ") + CRLF + invoices + CRLF + QStringLiteral("UNION ALL ") + CRLF
        + QStringLiteral("SELECT wmatDETAIL.wmatID AS TBLID , wmatDETAIL.PRJID AS PRJID ") + CRLF
        + QStringLiteral(" , wmatDETAIL.wDATE AS MYDATE, wmatDETAIL.wmatDESCR AS MYDESCR ") + CRLF
        + QStringLiteral(", (wmatDETAIL.wmatCOST * wmatDETAIL.wmatPCS) AS MYCOST ") + CRLF
        + QStringLiteral(", ([wmatPRICE]*[wmatPCS]) AS MYPRICE, wmatDETAIL.wmatDISCp AS MYDISCPCNT ") + CRLF
        + QStringLiteral("FROM wmatDETAIL ") + CRLF + entries;
}

QString staff(int prjId)
{
    return QStringLiteral("select  * from wstuffDETAIL ") + QStringLiteral(" WHERE ((prjID = ") + n(prjId)
        + QStringLiteral("))") + QStringLiteral(" ORDER BY stfwID");
}

QString expenses(int prjId)
{
    return QStringLiteral("Select *  from prοjEXPENCES ") + QStringLiteral(" WHERE prjID = ") + n(prjId)
        + QStringLiteral(" ORDER BY PexpID");
}

QString invoices(int prjId)
{
    return QStringLiteral("Select *  from projINVOICES ") + QStringLiteral(" WHERE prjID = ") + n(prjId)
        + QStringLiteral(" ORDER BY PinvID");
}

QString payments(int prjId)
{
    return QStringLiteral("Select *  from projPAYS ") + QStringLiteral(" WHERE prjID = ") + n(prjId)
        + QStringLiteral(" ORDER BY payID");
}

// Selects a single catalogue material's description, cost and retail price by its number.
QString catalogueMaterial(qint64 matId)
{
    return QStringLiteral("SELECT Mat.matID, Mat.matDESCR, Mat.matPCost, Mat.matPRetail ") + CRLF
        + QStringLiteral("FROM dataMATERIAL AS Mat WHERE (((Mat.matID)=") + n(matId) + QStringLiteral("))");
}

} // namespace WorkspaceStatements
