// Every statement the program issues, assembled as its windows assemble them
// (sample values written in, CRLF line breaks, the dialect's odd spellings
// kept), runs on a fresh database and returns the columns the program reads.
// Those whose results matter are checked on the fixture.

#include "testdatabase.h"

#include <QLocale>
#include <QTest>

using namespace TestDatabase;

namespace {

// The line break the windows put between the pieces of a statement. Every statement here has to
// run with it inside.
const QString CRLF = QStringLiteral("\r\n");

// Joins with CRLF unless another separator is given, as the windows build their multi-line
// statements.
QString joined(const QStringList &lines, const QString &separator = QStringLiteral("\r\n"))
{
    return lines.join(separator);
}

// The project selection statement of the selection dialog, as it builds it.
QString selectionStatement(const QString &conditions)
{
    // The pieces are joined with CRLF, then WHERE 0=0 and the conditions follow, so every
    // condition can start with AND, as in " AND PR.yID=2010". The INNER JOIN on dataCLIENTS drops
    // a project whose customer is missing. The RIGHT and LEFT joins keep a project that has no
    // status, type, zone or technician.
    const QStringList pieces = {
        " SELECT ST.pstaID, ST.pstatDESCR, PR.prjID, PR.prjCODE, PR.prjDESCR1 ",
        " , PR.prjDESCR2, PR.prjCONTACT, PR.prjConTEL",
        " , TAB_prjType.DESCR AS PRJTYPE, TAB_Zones.zDESCR AS PRJ_ZONE ",
        " , dataCLIENTS.clinetNAME AS CustomerName, PR.prjSTART AS PrjStartDate ",
        " , PR.prjEND AS PrjEndDate, PR.prjADRES1 AS PrjAddress1, PR.prjADRES2 AS PrjAddress2 ",
        " , dataSTUFF.stufNAME AS ResponName, dataSTUFF.stufTEL AS ResponPhone ",
        " , dataSTUFF.stufMOBILE AS ResponMobile, PR.prjBUJET ",
        "FROM ((TAB_prjSTATUS AS ST RIGHT ",
        "JOIN ((TAB_prjType RIGHT JOIN dataPROJECTS AS PR ON TAB_prjType.ID = PR.prjTypeID) ",
        "LEFT JOIN TAB_Zones ON PR.zID = TAB_Zones.zID) ON ST.pstaID = PR.pstaID) ",
        "INNER JOIN dataCLIENTS ON PR.clientID = dataCLIENTS.clientID) ",
        "LEFT JOIN dataSTUFF ON PR.stufID = dataSTUFF.stufID "};
    return pieces.join(CRLF) + CRLF + QStringLiteral(" WHERE 0=0 ") + conditions;
}

// The expected column names in order, joined with '|' so one QCOMPARE checks them all.
const char *const SelectionColumns = "pstaID|pstatDESCR|prjID|prjCODE|prjDESCR1|prjDESCR2|prjCONTACT|prjConTEL|PRJTYPE|"
                                     "PRJ_ZONE|CustomerName|PrjStartDate|PrjEndDate|PrjAddress1|PrjAddress2|ResponName|"
                                     "ResponPhone|ResponMobile|prjBUJET";

// The one-line form of the same statement that the data module starts with.
QString selectionOneLine()
{
    // The same columns and joins with a different nesting and no line breaks. statementRuns checks
    // that it runs and gives the same column names.
    return QStringLiteral(
        "SELECT ST.pstaID, ST.pstatDESCR, PR.prjID, PR.prjCODE, PR.prjDESCR1, PR.prjDESCR2, PR.prjCONTACT, PR.prjConTEL, "
        "TAB_prjType.DESCR AS PRJTYPE, TAB_Zones.zDESCR AS PRJ_ZONE, dataCLIENTS.clinetNAME AS CustomerName, "
        "PR.prjSTART AS PrjStartDate, PR.prjEND AS PrjEndDate, PR.prjADRES1 AS PrjAddress1, PR.prjADRES2 AS PrjAddress2, "
        "dataSTUFF.stufNAME AS ResponName, dataSTUFF.stufTEL AS ResponPhone, dataSTUFF.stufMOBILE AS ResponMobile, "
        "PR.prjBUJET FROM TAB_prjSTATUS AS ST RIGHT JOIN (dataCLIENTS INNER JOIN (((TAB_prjType RIGHT JOIN dataPROJECTS "
        "AS PR ON TAB_prjType.ID = PR.prjTypeID) LEFT JOIN TAB_Zones ON PR.zID = TAB_Zones.zID) LEFT JOIN dataSTUFF ON "
        "PR.stufID = dataSTUFF.stufID) ON dataCLIENTS.clientID = PR.clientID) ON ST.pstaID = PR.pstaID");
}

// paywID=2 keeps one way of paying. The inner join on dataPROJECTS drops the payment of 70 with
// prjID -1, so only the cheque of 50 for project 1 remains.
QString chequesStatement()
{
    return joined({"SELECT TAB_checksCASH.chpDESCR, TAB_Banks.bankDESCR, TAB_payWays.paywDESCR,",
                   " projPAYS.payAMMOUNT, projPAYS.payChkNO, projPAYS.payChkFROM,",
                   " projPAYS.payChkTO, projPAYS.payChkDATE, projPAYS.payDATE,",
                   " dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1 ",
                   "FROM TAB_payWays INNER JOIN (TAB_checksCASH INNER JOIN (TAB_Banks INNER JOIN (dataPROJECTS INNER "
                   "JOIN projPAYS ON dataPROJECTS.prjID = projPAYS.prjID) ON TAB_Banks.bankID = projPAYS.bankID) ON "
                   "TAB_checksCASH.chpID = projPAYS.chpID) ON TAB_payWays.paywID = projPAYS.paywID",
                   " WHERE (((TAB_payWays.paywID)=2))"});
}

// Shared by the cheques row and the payments analysis row, which select the same columns.
const char *const PaymentColumns = "chpDESCR|bankDESCR|paywDESCR|payAMMOUNT|payChkNO|payChkFROM|payChkTO|payChkDATE|"
                                   "payDATE|prjCODE|prjDESCR1";

// Aliases are reused in later expressions: [TraspH]+[WorkH] makes TworkH, which then prices Wcost.
// The engine must resolve an alias defined earlier in the same select list. With technician 1,
// Wcost = 8 × 7.5 + 1 × 60 = 120 and OVcost = 2 × 9.375 = 18.75.
QString staffEmploymentStatement()
{
    return joined({"SELECT wstuffDETAIL.wDATE, TAB_StufSPECS.STUFspecDESCR,  ",
                   "dataSTUFF.stufNAME, wstuffDETAIL.stfwTRANSP AS TraspH, ",
                   "wstuffDETAIL.stfwHOURS AS WorkH, [TraspH]+[WorkH] AS TworkH, ",
                   "wstuffDETAIL.stfwHOURSov AS OverH, dataSTUFF.stufHCOST, ",
                   "dataSTUFF.stufHCOSTov,  [TworkH]*[stufHCOST]+([stfLaborPays]*[stufDayCost]) AS Wcost, ",
                   "[OverH]*[stufHCOSTov] AS OVcost, [Wcost]+[OVcost] AS LBcost, ",
                   " dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1, ",
                   "TAB_prjSTATUS.pstatDESCR, wstuffDETAIL.stfLaborPays ",
                   ", ([stfLaborPays]*[stufDailyPay])+([stfwHOURS]*[stufHourlyPay]) AS NormalPay ",
                   ", [stfwHOURSov]*[stufOverHourPay] AS OverPay ",
                   "FROM TAB_StufSPECS INNER JOIN (TAB_prjSTATUS INNER JOIN (dataSTUFF INNER JOIN ",
                   "(dataPROJECTS INNER JOIN wstuffDETAIL ON dataPROJECTS.prjID = wstuffDETAIL.PRJID) ON ",
                   "dataSTUFF.stufID = wstuffDETAIL.stufID) ON TAB_prjSTATUS.pstaID = dataPROJECTS.pstaID) ON ",
                   "TAB_StufSPECS.STUFspecID = dataSTUFF.STUFspecID "});
}

// The condition is placed between the joins and ORDER BY. For the fixture's one labour row,
// NormalCost = 1 × 60 + 8 × 7.5 = 120.
QString laborAnalysis(const QString &condition)
{
    return joined({"SELECT wstuffDETAIL.stufID AS STUFFID, dataSTUFF.stufNAME ",
                   ", ([stfLaborPays]*[stufDayCost])+([stfwHOURS]*[stufHCOST]) AS NormalCost ",
                   ", [stfwHOURSov]*[stufHCOSTov] AS OverCost, wstuffDETAIL.wDATE AS DATADATE ",
                   ", wstuffDETAIL.stfwHOURS AS NORMALHOURS, wstuffDETAIL.stfwHOURSov AS OVERHOUSRS ",
                   ", dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1, dataPROJECTS.prjID ",
                   ", wstuffDETAIL.stfLaborPays ",
                   ", ([stfLaborPays]*[stufDailyPay])+([stfwHOURS]*[stufHourlyPay]) AS NormalPay ",
                   ", [stfwHOURSov]*[stufOverHourPay] AS OverPay ",
                   "FROM dataSTUFF INNER JOIN (dataPROJECTS INNER JOIN wstuffDETAIL ",
                   "ON dataPROJECTS.prjID = wstuffDETAIL.PRJID) ON dataSTUFF.stufID = wstuffDETAIL.stufID ",
                   condition, "ORDER BY wstuffDETAIL.stufID "});
}

// Builds head#03/01/2010#middle#03/31/2010#)), a March 2010 period in #month/day/year# literals.
// The two closing parentheses end the ones the caller's pieces leave open.
QString period(const QString &head, const QString &middle)
{
    return head + QStringLiteral("#03/01/2010#") + middle + QStringLiteral("#03/31/2010#))");
}

// Material invoices with a nonzero price, followed by the priced material entries, share one
// column layout. For entries, MYCOST and MYPRICE are multiplied by the quantity: 8 × 10 = 80 and
// 12 × 10 = 120. The statement spells MatInvoices both this way and as matINVOICES elsewhere, so
// names are matched without regard to case.
QString materialChargeUnion(int project)
{
    const QString p = QString::number(project);
    return QStringLiteral("SELECT MatInvoices.minvID AS TBLID,  MatInvoices.prjID AS PRJID ") + CRLF
        + QStringLiteral(",  MatInvoices.minvDATE AS MYDATE,  MatInvoices.minvDESCR AS MYDESCR ") + CRLF
        + QStringLiteral(", MatInvoices.minvCOST AS MYCOST ") + CRLF
        + QStringLiteral(" , MatInvoices.minvPRICE AS MYPRICE , MatInvoices.minvDISCp AS MYDISCPCNT ") + CRLF
        + QStringLiteral("FROM MatInvoices ") + CRLF
        + QStringLiteral(" WHERE ((MatInvoices.minvPRICE <> 0)) AND  prjID = ") + p + CRLF
        + QStringLiteral("UNION ALL ") + CRLF
        + QStringLiteral("SELECT wmatDETAIL.wmatID AS TBLID , wmatDETAIL.PRJID AS PRJID ") + CRLF
        + QStringLiteral(" , wmatDETAIL.wDATE AS MYDATE, wmatDETAIL.wmatDESCR AS MYDESCR ") + CRLF
        + QStringLiteral(", (wmatDETAIL.wmatCOST * wmatDETAIL.wmatPCS) AS MYCOST ") + CRLF
        + QStringLiteral(", ([wmatPRICE]*[wmatPCS]) AS MYPRICE, wmatDETAIL.wmatDISCp AS MYDISCPCNT ") + CRLF
        + QStringLiteral("FROM wmatDETAIL ") + CRLF
        + QStringLiteral(" WHERE ((([wmatPRICE]*[wmatPCS])<>0)) AND  prjID = ") + p;
}

// MYNETVALUE = 10 × 12 × (1 − 5/100). The expected 114 holds only if 5/100 gives 0.05 rather than
// an integer 0, which would leave 120.
QString printDebitMaterials(int project)
{
    return joined({"SELECT wmatDETAIL.wmatID AS TBLID, wmatDETAIL.PRJID AS PRJID ",
                   ", wmatDETAIL.wDATE AS MYDATE, dataMATERIAL.matDESCR AS MATERIAL ",
                   ", wmatDETAIL.wmatDESCR AS MYDESCR, wmatDETAIL.wmatPCS AS QTY ",
                   ", wmatDETAIL.wmatPRICE AS MYPRICE, ([wmatPCS]*[wmatPRICE]) AS MYVALUE ",
                   ", wmatDETAIL.wmatDISCp AS MYDISCPCNT, ([wmatPCS]*[wmatPRICE])*(1-[wmatDISCp]/100) AS MYNETVALUE ",
                   ", (wmatDETAIL.wmatCOST*wmatDETAIL.wmatPCS) AS MYCOST ",
                   "FROM dataMATERIAL INNER JOIN wmatDETAIL ON dataMATERIAL.matID = wmatDETAIL.matID ",
                   "WHERE (((wmatDETAIL.wmatPRICE)<>0)) AND  prjID =" + QString::number(project)});
}

// Joins on both PRJID and CTGID, so a work shows under its own project's branch. wPRICE<>0 drops
// the unpriced work. The first work gives 50 × 3 = 150 and 150 × (1 − 10/100) = 135, and rows come
// out ordered by branch, 2 before 102.
QString printDebitWorks(int project)
{
    return joined({"SELECT prjCTG.CTGID, worksDETAIL.PRJID, prjCTG.CTGDESCR ",
                   ", worksDETAIL.wDESCR, worksDETAIL.wPRICE, worksDETAIL.wPCS ",
                   ", TAB_Units.unitDESCR, [wPRICE]*[wPCS] AS MYVALUE, worksDETAIL.wDISCp ",
                   ", ([wPRICE]*[wPCS])*(1-[wDISCp]/100) AS MYNETVALUE ",
                   "FROM TAB_Units INNER JOIN (prjCTG INNER JOIN worksDETAIL ON (prjCTG.PRJID = worksDETAIL.PRJID) ",
                   "AND (prjCTG.CTGID = worksDETAIL.CTGID)) ON TAB_Units.unitID = worksDETAIL.unitID ",
                   "WHERE (((worksDETAIL.PRJID)=" + QString::number(project) + ") AND ((worksDETAIL.wPRICE)<>0)) ",
                   "ORDER BY prjCTG.CTGID "});
}

// Sums negated payments per project, with HAVING picking one project. Project 1 gives −(100 + 50)
// = −150. A project with no payments gives no row at all, not a row of zero.
QString zPays(int project)
{
    return joined({"SELECT projPAYS.prjID, Sum(-[payAMMOUNT]) AS MYVALUE ", "FROM projPAYS ",
                   "GROUP BY projPAYS.prjID ", "HAVING (((projPAYS.prjID)=" + QString::number(project) + ")) "});
}

QString roomInsert(const QString &room)
{
    // Each single quote is doubled so the name stays inside the literal: Γιάννη' is written as
    // Γιάννη'' and stored with one quote.
    QString quotedRoom = room;
    quotedRoom.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral(" INSERT INTO prjCTG( PRJID, CTGID, CTGDESCR, CTGIDROOT )") + CRLF
        + QStringLiteral("VALUES( 1, 103 , '") + quotedRoom + QStringLiteral("', 100)");
}

} // namespace

// One database with the fixture is built for the whole run. Tests that change data do so inside a
// transaction and roll it back, so later tests see the fixture unchanged.
class TestProgramStatements : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statementRuns_data();
    void statementRuns();
    void projectSelectionJoins();
    void projectSelectionFilters_data();
    void projectSelectionFilters();
    void chequesLeaveOutCash();
    void paymentsNegated();
    void structureStatements();
    void printedCharges();
    void staffEmployment();
    void yearCounters();

private:
    // Declared before m_db, so it is destroyed after the engine and the folder outlives the open
    // database.
    QTemporaryDir m_dir;
    std::unique_ptr<SqliteEngine> m_db;
};

void TestProgramStatements::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    // The file keeps the program's .mdb name but is built and opened by the SQLite engine.
    m_db = createWithEveryKindOfEntry(m_dir.filePath(QStringLiteral("DomoraData.mdb")));
}

void TestProgramStatements::statementRuns_data()
{
    // Statements keep the program's spacing, letter case of table names (TAB_YEARS, Tab_Zones,
    // PRJCTG, dataProjects) and trailing semicolons. Each of them has to be accepted as written.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("columns"); // "" any, "-" a statement that changes data
    QTest::addColumn<int>("rows");        // rows read, or touched by a change; -1 not checked

    // Lookup tables and master data, read whole by the data module.
    for (const char *s : {"select * from TAB_Years", "select *   from TAB_Months", "select * from TAB_Zones",
                          "select *  from TAB_Banks", "select *   from TAB_Units", "select *   from TAB_prjEXPENC",
                          "select *     from TAB_ROOMS", "select *   from TAB_matGROUPS", "select *   from TAB_ClientCATEG",
                          "select * from TAB_prjSTATUS", "select *     from TAB_StufSPECS", "select * from TAB_prjTYPE",
                          "select *    from TAB_checksCASH", "select *    from TAB_payWays", "select * from TAB_DEBITTO",
                          "SELECT * FROM TAB_StufStatus", "select * from TAB_COMPANY", "select *  from TAB_CTG",
                          "select *   from dataCLIENTS Where 0=1", "select *    from dataSUPLLIERS Where 0=1",
                          "select *  from dataSTUFF Where 0=0", "select *  from dataSTUFF Where stufStatus=1",
                          "select *    from dataMATERIAL Where 0=1 ORDER BY MATID", "select  *  from dataPROJECTS where 0=1",
                          "SELECT * FROM prjCTG  WHERE (((prjCTG.PRJID)=3));", "SELECT * FROM prjCTG WHERE (((prjCTG.PRJID)=3))",
                          "select  * from worksDETAIL where wcardID=-1", "select  * from worksDETAIL where 0=1",
                          "select  *  from wmatDETAIL where 0=1", "select  *  from wstuffDETAIL where 0=1",
                          "select *  from prοjEXPENCES WHERE 0=1", "select *  from matINVOICES where 0=1",
                          "select *    from projPAYS Where 0=1", "select  * from projINVOICES where 0=0",
                          "Select *  from dataCLIENTS", "Select *  from dataSUPLLIERS", "Select *  from dataSTUFF ORDER BY stufID",
                          "Select *  from TAB_StufStatus", "Select *  from dataMATERIAL Where 0=1",
                          "Select *  from dataMATERIAL Where ((matGroupID)=1)  ORDER BY matID", "Select *  from dataPROJECTS ",
                          "select * from dataSTUFF Where stufStatus=1 ", "select * from dataMATERIAL ORDER BY MATID",
                          "Select *  from dataSTUFF Where stufStatus=1 ORDER BY stufID", "Select *  from dataProjects",
                          "select *  from dataPROJECTS", "SELECT  * from TAB_ROOMS "})
        QTest::newRow(s) << QString::fromUtf8(s) << QString() << -1;

    // Only technician 1 has stufSTATUS 1, so one row.
    QTest::newRow("active staff") << "select * from dataSTUFF Where stufStatus=1" << QString() << 1;
    QTest::newRow("WorkStatus") << "SELECT TAB_worksSTATUS.wstatID, TAB_worksSTATUS.wstatDESCR\r\nFROM TAB_worksSTATUS"
                                << "wstatID|wstatDESCR" << -1;
    // The one-line form, limited to project 1, must report the same nineteen columns as the
    // multi-line form.
    QTest::newRow("SelectProject one line") << selectionOneLine() + QStringLiteral(" WHERE PR.prjID=1")
                                            << SelectionColumns << -1;
    QTest::newRow("company name") << "SELECT TOP 1 TAB_COMPANY.DESCRIPTION FROM TAB_COMPANY \r\n WHERE (((TAB_COMPANY.ID)=1))"
                                  << "DESCRIPTION" << -1;
    QTest::newRow("first company") << "SELECT TOP 1 TAB_COMPANY.DESCRIPTION FROM TAB_COMPANY " << "DESCRIPTION" << -1;
    QTest::newRow("material pick")
        << "SELECT Mat.matID, Mat.matDESCR, Mat.matPCost, Mat.matPRetail \r\nFROM dataMATERIAL AS Mat WHERE (((Mat.matID)=1))"
        << "matID|matDESCR|matPCost|matPRetail" << -1;

    // Template and project structure.
    QTest::newRow("template counter") << " SELECT MAX(CTGID) AS MAXCTGID FROM TAB_CTG" << "MAXCTGID" << -1;
    QTest::newRow("branch counter") << "SELECT MAX( CTGID ) AS MAXCTGID FROM PRJCTG" << "MAXCTGID" << -1;
    // Project 1 has one node whose root is 0, CTGID 100.
    QTest::newRow("top branch") << "SELECT prjCTG.CTGID  FROM prjCTG \r\n WHERE (((prjCTG.PRJID)=1) AND ((prjCTG.CTGIDROOT)=0))"
                                << "CTGID" << 1;
    QTest::newRow("template children")
        << "SELECT TAB_CTG.CTGID, TAB_CTG.CTGDESCR, TAB_CTG.CTGIDPARENT \r\nFROM TAB_CTG \r\nWHERE (((TAB_CTG.CTGIDPARENT)=0)) \r\n OR (((TAB_CTG.CTGIDPARENT)=0)) "
        << "CTGID|CTGDESCR|CTGIDPARENT" << -1;
    QTest::newRow("branches with template names")
        << "SELECT prjCTG.CTGID, TAB_CTG.CTGDESCR, prjCTG.CTGIDROOT \r\nFROM prjCTG INNER JOIN TAB_CTG ON prjCTG.CTGID = TAB_CTG.CTGID \r\nWHERE (((prjCTG.PRJID)=1)) "
        << "CTGID|CTGDESCR|CTGIDROOT" << -1;
    QTest::newRow("project structure") << "SELECT * FROM prjCTG \r\nWHERE (((prjCTG.PRJID)=1)) " << "PRJID|CTGID|CTGDESCR|CTGIDROOT" << -1;
    // COUNT(*) without an alias must come back named Expr1000. The only branch under 101 in
    // project 1 is 2, which holds one work.
    QTest::newRow("works under sub-branches")
        << "SELECT COUNT(*) FROM worksDETAIL WHERE PRJID=1 AND CTGID IN ( SELECT CTGID FROM PRJCTG WHERE CTGIDROOT=101 AND PRJID=1 )"
        << "Expr1000" << -1;
    QTest::newRow("materials under sub-branches")
        << "SELECT COUNT(*) FROM wmatDETAIL WHERE PRJID=1 AND CTGID IN ( SELECT CTGID FROM PRJCTG WHERE CTGIDROOT=101 AND PRJID=1 )"
        << "Expr1000" << -1;
    QTest::newRow("materials on branch") << "SELECT COUNT(*) FROM wmatDETAIL WHERE CTGID=2  AND PRJID=1" << "Expr1000" << -1;
    QTest::newRow("works on branch") << "SELECT COUNT(*) FROM worksDETAIL WHERE CTGID=2  AND PRJID=1" << "Expr1000" << -1;

    // Selection dialog lists.
    QTest::newRow("years list") << "SELECT TAB_Years.yID FROM TAB_Years;" << "yID" << -1;
    QTest::newRow("types list") << "SELECT TAB_prjType.ID, TAB_prjType.DESCR  FROM TAB_prjType" << "ID|DESCR" << -1;
    QTest::newRow("zones list") << "select zDESCR from Tab_Zones" << "zDESCR" << -1;
    QTest::newRow("phases list") << "select pstatDESCR from Tab_prjSTATUS" << "pstatDESCR" << -1;

    // The workspace's lists of one project.
    const QString w = QStringLiteral(" WHERE ((prjID = 1))  AND ((CTGID=2))");
    // Only the demolition work is on branch 2, so one row.
    QTest::newRow("works list") << "select  * from worksDETAIL " + w + " ORDER BY wID" << "" << 1;
    // The inspection has price 0, so 0 × 5 = 0 drops it, and two of the three works remain.
    QTest::newRow("work charges")
        << "select  * from worksDETAIL  WHERE prjID = 1  AND ((([wPRICE]*[wPCS])<>0)) ORDER BY wID" << "" << 2;
    // The first two works have status 1; the painting has status 3.
    QTest::newRow("pending works") << "select  * from worksDETAIL  WHERE prjID = 1  AND ((wstatID=1))  ORDER BY wID" << "" << 2;
    QTest::newRow("material entries") << "select  * from wmatDETAIL " + w + " ORDER BY wmatID" << "" << -1;
    QTest::newRow("material invoices") << "Select *  from MatInvoices  WHERE prjID = 1 ORDER BY minvID" << "" << -1;
    QTest::newRow("material charges") << materialChargeUnion(1) << "TBLID|PRJID|MYDATE|MYDESCR|MYCOST|MYPRICE|MYDISCPCNT" << -1;
    QTest::newRow("staff hours") << "select  * from wstuffDETAIL  WHERE ((prjID = 1)) ORDER BY stfwID" << "" << -1;
    QTest::newRow("expenses") << "Select *  from prοjEXPENCES  WHERE prjID = 1 ORDER BY PexpID" << "" << -1;
    QTest::newRow("invoices") << "Select *  from projINVOICES  WHERE prjID = 1 ORDER BY PinvID" << "" << -1;
    QTest::newRow("payments") << "Select *  from projPAYS  WHERE prjID = 1 ORDER BY payID" << "" << -1;

    // Charging reports.
    const QString wp = QStringLiteral(" WHERE prjID=1");
    // The Z_ views are read with a project filter. Only their column names are checked here, in
    // the order the reports read them.
    QTest::newRow("LABOR_TOTALS") << "SELECT * FROM Z_LABOR_TOTALS " + wp << "prjID|wHoursTOT|ovHoursTOT|TotalWorkHours|TotalWorkCost" << -1;
    QTest::newRow("MY_COSTS") << "SELECT * FROM Z_MY_COSTS " + wp << "GRP|prjID|MYVALUE|RNAME" << -1;
    QTest::newRow("MY_DEBIT") << "SELECT * FROM Z_PRJ_DEBIT " + wp << "prjID|pInvTOT|pVatTOT|pTaxTOT|pExtTOT|pInvCharge|pReducTOT" << -1;
    QTest::newRow("Z_DEBIT_ALL") << "SELECT * FROM Z_DEBIT_ALL " + wp << "GRP|prjID|MYVALUE|RNAME" << -1;
    QTest::newRow("Z_PAYS") << zPays(1) << "prjID|MYVALUE" << -1;
    QTest::newRow("Z_DEBIT_ADDON") << "SELECT * FROM Z_ADDON_DEBIT " + wp << "prjID|pinvVAT|pinvTAX|REDUC|pinvEXTRA|pInvCharge" << -1;
    QTest::newRow("report company") << "select * from TAB_COMPANY WHERE (((TAB_COMPANY.ID)=1))" << "" << -1;
    QTest::newRow("Prn_MaterialInvoices") << "select *  from matINVOICES \r\nWhere ((MatInvoices.minvPRICE <> 0)) AND  prjID=1"
                                          << "minvID|prjID|supID|minvDATE|minvNO|minvDESCR|minvCOST|minvPRICE|minvVATp|minvDISCp" << -1;
    QTest::newRow("PrnDebitMaterials") << printDebitMaterials(1)
                                       << "TBLID|PRJID|MYDATE|MATERIAL|MYDESCR|QTY|MYPRICE|MYVALUE|MYDISCPCNT|MYNETVALUE|MYCOST" << -1;
    QTest::newRow("PrnDebitWorks") << printDebitWorks(1)
                                   << "CTGID|PRJID|CTGDESCR|wDESCR|wPRICE|wPCS|unitDESCR|MYVALUE|wDISCp|MYNETVALUE" << -1;
    QTest::newRow("DEBIT_ANALYSIS") << "SELECT * FROM Z_DEBIT_ANALYSIS " + wp
                                    << "prjID|CTGID|CTGIDROOT|CTGDESCR|WORKDESCRIPTION|DEBIT|DEBITO|DEBITTO_ID" << -1;
    QTest::newRow("DEBIT_ANALYSIS per party") << "SELECT * FROM Z_DEBIT_ANALYSIS  WHERE (prjID=1) AND (DEBITTO_ID=1)"
                                              << "prjID|CTGID|CTGIDROOT|CTGDESCR|WORKDESCRIPTION|DEBIT|DEBITO|DEBITTO_ID" << -1;
    QTest::newRow("vProject") << "SELECT * FROM Z_VIEW_PROJECT WHERE PRJID = 1" << "" << -1;

    // Ledgers over a period.
    QTest::newRow("expenses ledger")
        << "Select *  from prοjEXPENCES " + period(" WHERE (((prοjEXPENCES.PexpDATE)>=", ")) AND (((prοjEXPENCES.PexpDATE)<=") + " ORDER BY PexpID"
        << "" << 2;
    // The inner join on dataPROJECTS leaves out the expense with prjID -1 that the plain ledger
    // above counts.
    QTest::newRow("expenses analysis")
        << joined({"SELECT dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1, prοjEXPENCES.PexpDATE ",
                   ", TAB_prjEXPENC.TexpDESCR, prοjEXPENCES.PexpAMMOUNT, prοjEXPENCES.PexpVAT ",
                   "FROM TAB_prjEXPENC INNER JOIN (dataPROJECTS INNER JOIN prοjEXPENCES ON  dataPROJECTS.prjID = "
                   "prοjEXPENCES.prjID) ON TAB_prjEXPENC.TexpID = prοjEXPENCES.TexpID ",
                   period(" WHERE (((prοjEXPENCES.PexpDATE)>=", ")) AND (((prοjEXPENCES.PexpDATE)<=")})
        << "prjCODE|prjDESCR1|PexpDATE|TexpDESCR|PexpAMMOUNT|PexpVAT" << -1;
    // The empty last piece ends the statement with a CRLF and no WHERE clause.
    QTest::newRow("expenses analysis, all dates")
        << joined({"SELECT dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1, prοjEXPENCES.PexpDATE ",
                   ", TAB_prjEXPENC.TexpDESCR, prοjEXPENCES.PexpAMMOUNT, prοjEXPENCES.PexpVAT ",
                   "FROM TAB_prjEXPENC INNER JOIN (dataPROJECTS INNER JOIN prοjEXPENCES ON  dataPROJECTS.prjID = "
                   "prοjEXPENCES.prjID) ON TAB_prjEXPENC.TexpID = prοjEXPENCES.TexpID ", ""})
        << "prjCODE|prjDESCR1|PexpDATE|TexpDESCR|PexpAMMOUNT|PexpVAT" << -1;
    QTest::newRow("labour ledger")
        << "select  * from wstuffDETAIL " + period("WHERE (((wstuffDETAIL.wDATE)>=", ")) AND (((wstuffDETAIL.wDATE)<=") + " ORDER BY stfwID"
        << "" << -1;
    QTest::newRow("labour empty") << "Select * from wstuffDETAIL WHERE 0=1" << "" << -1;
    // The one labour row is dated 31 March and still falls inside a period whose end is 31 March.
    QTest::newRow("labour analysis")
        << laborAnalysis(period("WHERE (((wstuffDETAIL.wDATE)>=", ")) AND (((wstuffDETAIL.wDATE)<="))
        << "STUFFID|stufNAME|NormalCost|OverCost|DATADATE|NORMALHOURS|OVERHOUSRS|prjCODE|prjDESCR1|prjID|stfLaborPays|NormalPay|OverPay" << 1;
    // The single supplier invoice, dated 5 March, is in the period.
    QTest::newRow("material invoices ledger")
        << "Select *  from MatInvoices " + period(" WHERE (((matINVOICES.minvDATE)>=", ")) AND (((matINVOICES.minvDATE)<=") + " ORDER BY minvID"
        << "" << 1;
    QTest::newRow("material invoices empty") << "Select *  from MatInvoices WHERE 0=1" << "" << -1;
    QTest::newRow("material invoices analysis")
        << joined({"SELECT dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1 ",
                   ", dataSUPLLIERS.supNAME, matINVOICES.minvDATE, matINVOICES.minvNO ",
                   ", matINVOICES.minvCOST, matINVOICES.minvPRICE, matINVOICES.minvVATp ", ", matINVOICES.minvDISCp ",
                   "FROM dataSUPLLIERS INNER JOIN (dataPROJECTS INNER JOIN matINVOICES ON dataPROJECTS.prjID = "
                   "matINVOICES.prjID) ON dataSUPLLIERS.supID = matINVOICES.supID ",
                   period(" WHERE (((matINVOICES.minvDATE)>=", ")) AND (((matINVOICES.minvDATE)<=")})
        << "prjCODE|prjDESCR1|supNAME|minvDATE|minvNO|minvCOST|minvPRICE|minvVATp|minvDISCp" << -1;
    QTest::newRow("invoices ledger")
        << "Select *  from projINVOICES  " + period(" WHERE (((projINVOICES.PinvDATE)>=", ")) AND (((projINVOICES.PinvDATE)<=") + " ORDER BY PinvID"
        << "" << -1;
    QTest::newRow("invoices empty") << "Select *  from projINVOICES  WHERE 0=1" << "" << -1;
    // No project join here, so all three payments of 2, 15 and 16 March count, including the one
    // with prjID -1.
    QTest::newRow("payments ledger")
        << "Select *  from projPAYS " + period(" WHERE (((projPAYS.payDATE)>=", ")) AND (((projPAYS.payDATE)<=") + " ORDER BY payID"
        << "" << 3;
    QTest::newRow("payments empty") << "Select *  from projPAYS WHERE 0=1" << "" << -1;
    // The cheques statement without the way-of-payment filter, limited to the period instead.
    QTest::newRow("payments analysis")
        << joined({"SELECT TAB_checksCASH.chpDESCR, TAB_Banks.bankDESCR, TAB_payWays.paywDESCR,",
                   " projPAYS.payAMMOUNT, projPAYS.payChkNO, projPAYS.payChkFROM,",
                   " projPAYS.payChkTO, projPAYS.payChkDATE, projPAYS.payDATE,", " dataPROJECTS.prjCODE, dataPROJECTS.prjDESCR1 ",
                   "FROM TAB_payWays INNER JOIN (TAB_checksCASH INNER JOIN (TAB_Banks INNER JOIN (dataPROJECTS INNER "
                   "JOIN projPAYS ON dataPROJECTS.prjID = projPAYS.prjID) ON TAB_Banks.bankID = projPAYS.bankID) ON "
                   "TAB_checksCASH.chpID = projPAYS.chpID) ON TAB_payWays.paywID = projPAYS.paywID",
                   period(" WHERE (((projPAYS.payDATE)>=", ")) AND (((projPAYS.payDATE)<=")})
        << PaymentColumns << -1;

    // Totals window.
    QTest::newRow("cheques") << chequesStatement() << PaymentColumns << 1;
    QTest::newRow("staff employment") << staffEmploymentStatement()
                                      << "wDATE|STUFspecDESCR|stufNAME|TraspH|WorkH|TworkH|OverH|stufHCOST|stufHCOSTov|Wcost|"
                                         "OVcost|LBcost|prjCODE|prjDESCR1|pstatDESCR|stfLaborPays|NormalPay|OverPay" << -1;
    // The same view is read with and without a trailing semicolon, as two windows write it.
    QTest::newRow("project totals") << "SELECT * FROM P5_ProjectTOTAL;" << "" << -1;
    QTest::newRow("project totals, window") << "SELECT * FROM P5_ProjectTOTAL" << "" << -1;
    QTest::newRow("project accounts") << "SELECT * FROM PP5_prjACCOUNT" << "" << -1;

    // Statements that change data.
    QTest::newRow("year counter") << "UPDATE TAB_YEARS SET PRGCOUNT=1 WHERE (((YID)= 1999))" << "-" << 0;
    // Project 3 has no branches yet, so the Not In list is empty and template node 1 is copied as
    // branch 200. statementRuns rolls the insert back.
    QTest::newRow("template branch copy")
        << " INSERT INTO prjCTG( PRJID, CTGID, CTGDESCR, CTGIDROOT )\r\n SELECT 3 ,200 , CTGDESCR, 0\r\n FROM TAB_CTG \r\n"
           "WHERE ((TAB_CTG.CTGID)=1) \r\nAnd ((TAB_CTG.CTGID) Not In (SELECT CTGID FROM prjCTG WHERE PRJID=3))"
        << "-" << 1;
    // A name carrying a quote and a hyphen must insert one row once the quote is doubled.
    QTest::newRow("room insert") << roomInsert(QStringLiteral("Δωμάτιο του Γιάννη' - X")) << "-" << 1;
    // No branch 999 exists, so the delete touches nothing.
    QTest::newRow("branch delete") << " DELETE FROM prjCTG WHERE prjCTG.CTGID=999  AND prjCTG.PRJID=1" << "-" << 0;
}

// "-" in the columns field marks a change. It runs inside a transaction that is rolled back before
// any comparison, because a failed QCOMPARE returns at once. On a DbError the test fails with the
// message and the engine's translation of the statement.
void TestProgramStatements::statementRuns()
{
    QFETCH(QString, sql);
    QFETCH(QString, columns);
    QFETCH(int, rows);
    try {
        if (columns == QLatin1String("-")) {
            m_db->beginTransaction();
            const int touched = m_db->execute(sql);
            m_db->rollback(); // keep the fixture as it is for the other rows
            if (rows >= 0)
                QCOMPARE(touched, rows);
            return;
        }
        const ResultSet rs = m_db->query(sql);
        // Any read must report its columns, even one that returns no rows.
        QVERIFY(!rs.columns.isEmpty());
        if (!columns.isEmpty())
            QCOMPARE(columnNames(rs).join(QLatin1Char('|')), columns);
        if (rows >= 0)
            QCOMPARE(int(rs.rows.size()), rows);
    } catch (const DbError &e) {
        m_db->rollback();
        QFAIL(qPrintable(e.message() + QStringLiteral("\n") + m_db->translate(sql)));
    }
}

// Columns 2, 8, 9 and 15 are prjID, PRJTYPE, PRJ_ZONE and ResponName. Project 2's customer 99 does
// not exist, so the inner join drops it. Project 3 has no type, zone or technician and becomes "3"
// followed by three empty fields. Sorting makes the check independent of row order.
void TestProgramStatements::projectSelectionJoins()
{
    // A project without a customer is left out; one without type, zone,
    // phase or responsible technician stays, with those empty.
    const ResultSet rs = m_db->query(selectionStatement(QString()));
    QCOMPARE(columnNames(rs).join(QLatin1Char('|')), QString::fromLatin1(SelectionColumns));
    QStringList rows;
    for (const auto &row : rs.rows)
        rows << QStringLiteral("%1 %2 %3 %4").arg(row.at(2).toString(), row.at(8).toString(), row.at(9).toString(),
                                                   row.at(15).toString());
    rows.sort();
    QCOMPARE(rows, (QStringList{"1 Ανακαίνιση Αθήνα - Κέντρο Τεχνίτης Άλφα", "3   "}));
}

void TestProgramStatements::projectSelectionFilters_data()
{
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<int>("rows");
    // Projects 1 and 3 are in 2010; project 2 is already dropped by the customer join.
    QTest::newRow("year") << " AND PR.yID=2010\r\n" << 2;
    QTest::newRow("year pattern") << " AND PR.yID LIKE '20%'\r\n" << 2;
    QTest::newRow("type") << " AND TAB_prjType.DESCR ='Ανακαίνιση'\r\n" << 1;
    // Upper case with an accented capital must match Ανακαίνιση, so the comparison ignores case
    // for Greek letters.
    QTest::newRow("type in capitals") << " AND TAB_prjType.DESCR ='ΑΝΑΚΑΊΝΙΣΗ'\r\n" << 1;
    QTest::newRow("phase pattern") << " AND ST.pstatDESCR LIKE 'προσ%'\r\n" << 1;
    // The doubled quote stands for one quote, and no zone is named that way.
    QTest::newRow("zone with quote") << " AND TAB_Zones.zDESCR ='Αθήνα'' Κέντρο'\r\n" << 0;
    // LIKE '%κέντρο' must match the zone ending in Κέντρο, regardless of case.
    QTest::newRow("all four") << " AND PR.yID=2010\r\n AND TAB_prjType.DESCR LIKE 'Ανα%'\r\n AND ST.pstatDESCR ='Προσφορά'\r\n"
                                 " AND TAB_Zones.zDESCR LIKE '%κέντρο'\r\n"
                              << 1;
}

void TestProgramStatements::projectSelectionFilters()
{
    QFETCH(QString, conditions);
    QFETCH(int, rows);
    QCOMPARE(m_db->query(selectionStatement(conditions)).rows.size(), rows);
}

void TestProgramStatements::chequesLeaveOutCash()
{
    const ResultSet rs = m_db->query(chequesStatement());
    // Cheque from and to are empty and show as ∅; dates come out in ISO form.
    QCOMPARE(rowsText(rs), QStringList{"Εξοφλημένη|Ταμείο|Επιταγή|50|1234|∅|∅|2010-05-01|2010-03-15|10-03-001|Έργο Α"});
}

void TestProgramStatements::paymentsNegated()
{
    // Project 3 has no payments, so HAVING leaves no row instead of a zero.
    QCOMPARE(rowsText(m_db->query(zPays(1))), QStringList{"1|-150"});
    QCOMPARE(m_db->query(zPays(3)).rows.size(), 0);
}

void TestProgramStatements::structureStatements()
{
    // Everything below is rolled back at the end, so the other tests keep the fixture.
    m_db->beginTransaction();
    // A template node becomes a main branch with a new number, its direct
    // children follow with their template numbers, and a second copy of the
    // same node is refused by the Not In condition.
    const QString copyMain = QStringLiteral(
        " INSERT INTO prjCTG( PRJID, CTGID, CTGDESCR, CTGIDROOT )\r\n SELECT 3 ,%1 , CTGDESCR, 0\r\n FROM TAB_CTG \r\n"
        "WHERE ((TAB_CTG.CTGID)=%2) \r\nAnd ((TAB_CTG.CTGID) Not In (SELECT CTGID FROM prjCTG WHERE PRJID=3))");
    QCOMPARE(m_db->execute(copyMain.arg(200).arg(1)), 1);
    // Template children of node 1 are 2 and 3. They keep their template numbers and hang under the
    // new branch 200.
    QCOMPARE(m_db->execute(QStringLiteral(" INSERT INTO prjCTG( PRJID, CTGID, CTGDESCR, CTGIDROOT )\r\n SELECT 3 ,CTGID, CTGDESCR, 200\r\n"
                                          " FROM TAB_CTG \r\nWHERE ((TAB_CTG.CTGIDPARENT)=1 )")),
             2);
    // Template node 2 is now a branch of project 3, so Not In refuses the copy under number 201.
    QCOMPARE(m_db->execute(copyMain.arg(201).arg(2)), 0); // branch 2 is there now
    // The room goes to project 1 as 103 under 100, so it does not show in project 3's list below.
    QCOMPARE(m_db->execute(roomInsert(QStringLiteral("Δωμάτιο του Γιάννη'"))), 1);
    QCOMPARE(rowsText(m_db->query(QStringLiteral("SELECT * FROM prjCTG  WHERE (((prjCTG.PRJID)=3))"))),
             (QStringList{"3|200|Προετοιμασία|0", "3|2|Αποξηλώσεις|200", "3|3|Μπάζα|200"}));
    QCOMPARE(rowsText(m_db->query(QStringLiteral("SELECT CTGDESCR FROM prjCTG WHERE PRJID=1 AND CTGID=103"))),
             QStringList{"Δωμάτιο του Γιάννη'"});
    // The counter spans all projects: project 3's 200 beats project 1's new 103.
    QCOMPARE(rowsText(m_db->query(QStringLiteral("SELECT MAX( CTGID ) AS MAXCTGID FROM PRJCTG"))), QStringList{"200"});
    // The four counts that guard a branch's deletion.
    auto count = [&](const QString &sql) { return m_db->query(sql).rows.first().first().toInt(); };
    // In project 1 only branch 2 hangs under 101, and it holds one work and one material entry.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM worksDETAIL WHERE PRJID=1 AND CTGID IN ( SELECT CTGID FROM PRJCTG WHERE CTGIDROOT=101 AND PRJID=1 )")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM wmatDETAIL WHERE PRJID=1 AND CTGID IN ( SELECT CTGID FROM PRJCTG WHERE CTGIDROOT=101 AND PRJID=1 )")), 1);
    // The room 102 has the painting work but no material, so one count is 0 and the other 1.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM wmatDETAIL WHERE CTGID=102  AND PRJID=1")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM worksDETAIL WHERE CTGID=102  AND PRJID=1")), 1);
    // Deleting a branch leaves its sub-branches in the table.
    QCOMPARE(m_db->execute(QStringLiteral(" DELETE FROM prjCTG WHERE prjCTG.CTGID=200  AND prjCTG.PRJID=3")), 1);
    // Rows 2 and 3 still name 200 as their root after it is gone.
    QCOMPARE(m_db->query(QStringLiteral("SELECT * FROM prjCTG  WHERE (((prjCTG.PRJID)=3))")).rows.size(), 2);
    m_db->rollback();
}

void TestProgramStatements::printedCharges()
{
    // τεμ. is the description of unit 1 from the schema's first rows. Works are ordered by branch,
    // and each net value is price × quantity less the discount: 135 and 40.
    QCOMPARE(rowsText(m_db->query(printDebitWorks(1))),
             (QStringList{"2|1|Αποξηλώσεις|Καθαίρεση πλακιδίων|50|3|τεμ.|150|10|135",
                          "102|1|Δωμάτιο του Νίκου'|Βάψιμο|20|2|τεμ.|40|0|40"}));
    QCOMPARE(rowsText(m_db->query(printDebitMaterials(1))),
             QStringList{"1|1|2010-03-06|Πλακίδιο δαπέδου 60x60|Πλακίδια|10|12|120|5|114|80"});
    // UNION ALL keeps the invoice before the entry: cost 800 and price 1000 with 10 %, then 80 and
    // 120 with 5 %.
    QCOMPARE(rowsText(m_db->query(materialChargeUnion(1))),
             (QStringList{"1|1|2010-03-05|Υλικά|800|1000|10", "1|1|2010-03-06|Πλακίδια|80|120|5"}));
}

void TestProgramStatements::staffEmployment()
{
    // Hours are travel plus normal; cost prices them and the day wages.
    const ResultSet rs = m_db->query(staffEmploymentStatement());
    // Technician 1 worked 8 normal and 2 overtime hours with one day wage. Wcost = 8 × 7.5 + 60 =
    // 120, OVcost = 2 × 9.375 = 18.75, LBcost = 138.75. NormalPay = 50 + 8 × 6.25 = 100, OverPay =
    // 2 × 7.8125 = 15.625.
    QCOMPARE(rs.rows.size(), 1);
    auto value = [&](const char *name) { return rs.rows.first().at(rs.columnIndex(QString::fromLatin1(name))).toDouble(); };
    QCOMPARE(value("TraspH"), 0.0);
    QCOMPARE(value("TworkH"), 8.0);
    QCOMPARE(value("Wcost"), 120.0);
    QCOMPARE(value("OVcost"), 18.75);
    QCOMPARE(value("LBcost"), 138.75);
    QCOMPARE(value("NormalPay"), 100.0);
    QCOMPARE(value("OverPay"), 15.625);
    const ResultSet labour = m_db->query(laborAnalysis(period("WHERE (((wstuffDETAIL.wDATE)>=", ")) AND (((wstuffDETAIL.wDATE)<=")));
    QCOMPARE(labour.rows.size(), 1); // 31 March is inside a period ending on 31 March
    QCOMPARE(labour.rows.first().at(labour.columnIndex("NormalCost")).toDouble(), 120.0);
}

void TestProgramStatements::yearCounters()
{
    // The year row is added inside a transaction and rolled back at the end, so the fixture keeps
    // no year 2010.
    m_db->beginTransaction();
    m_db->execute(QStringLiteral("INSERT INTO TAB_Years (yID, yDESCR, PRGCOUNT, CUSCOUNT) VALUES (2010, '2010', 6, NULL)"));
    QCOMPARE(rowsText(m_db->query(QStringLiteral("SELECT PRGCOUNT, CUSCOUNT FROM TAB_YEARS WHERE YID = 2010"))),
             QStringList{"6|∅"});
    QCOMPARE(m_db->execute(QStringLiteral("UPDATE TAB_YEARS SET PRGCOUNT=7 WHERE (((YID)= 2010))")), 1);
    QCOMPARE(m_db->execute(QStringLiteral("UPDATE TAB_YEARS SET CUSCOUNT=1 WHERE (((YID)= 2010))")), 1);
    // No year 1999 exists, so the counter update touches no row.
    QCOMPARE(m_db->execute(QStringLiteral("UPDATE TAB_YEARS SET PRGCOUNT=1 WHERE (((YID)= 1999))")), 0);
    QCOMPARE(rowsText(m_db->query(QStringLiteral("SELECT PRGCOUNT, CUSCOUNT FROM TAB_YEARS WHERE YID = 2010"))),
             QStringList{"7|1"});
    m_db->rollback();
}

// No widgets are used, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestProgramStatements)
#include "tst_programstatements.moc"
