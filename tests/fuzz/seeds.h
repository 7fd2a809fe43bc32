/*
 * Supplies the starting statements that the SQL fuzzing mutates. One function returns SQL texts
 * written in the program's dialect: bracketed names, #date# literals, & concatenation, Nz and IIf,
 * TOP, UNION ALL, nested INNER JOINs, a :ID parameter and Greek literals. One entry is a bare FROM
 * clause with no SELECT.
 */
#pragma once
// Statements in the shapes the program writes: the starting points that the
// translator's fuzzing mutates.

#include <QStringList>

namespace FuzzSeeds {

// The list is returned by value each time. Callers pick entries by random index, so with a fixed
// seed, reordering or adding entries changes which inputs a run produces.
inline QStringList statements()
{
    return {
        QStringLiteral("SELECT TOP 1 TAB_COMPANY.DESCRIPTION FROM TAB_COMPANY \r\n WHERE (((TAB_COMPANY.ID)=1))"),
        QStringLiteral("select  * from worksDETAIL where wcardID=-1"),
        QStringLiteral("SELECT ([wPRICE]*[wPCS])*(1-[wDISCp]/100) AS MYNETVALUE, wDATE + 1 AS D FROM worksDETAIL "
                       "WHERE wDATE >= #03/05/2010# AND wDESCR LIKE 'Β%' ORDER BY wDATE DESC"),
        QStringLiteral("SELECT prjCODE & ' - ' & prjDESCR1 AS T, Nz(prjBUJET) AS B FROM dataPROJECTS WHERE prjID=1"),
        QStringLiteral("SELECT [TraspH]+[WorkH] AS TworkH, [TworkH]*[stufHCOST]+([stfLaborPays]*[stufDayCost]) AS Wcost "
                       "FROM wstuffDETAIL"),
        QStringLiteral("SELECT TOP 1 prjID FROM dataPROJECTS UNION ALL SELECT TOP 2 payID FROM projPAYS ORDER BY 1"),
        QStringLiteral("SELECT Sum(-[payAMMOUNT]) AS S FROM projPAYS GROUP BY prjID HAVING Sum(payAMMOUNT) > 0"),
        QStringLiteral("FROM TAB_payWays INNER JOIN (TAB_checksCASH INNER JOIN (TAB_Banks INNER JOIN (dataPROJECTS "
                       "INNER JOIN projPAYS ON dataPROJECTS.prjID = projPAYS.prjID) ON TAB_Banks.bankID = "
                       "projPAYS.bankID) ON TAB_checksCASH.chpID = projPAYS.chpID) ON TAB_payWays.paywID = projPAYS.paywID"),
        QStringLiteral("INSERT INTO prjCTG( PRJID, CTGID, CTGDESCR, CTGIDROOT ) VALUES( 3, 5, 'Δωμάτιο \"Α\"', 0 )"),
        QStringLiteral("DELETE * FROM prjCTG WHERE prjCTG.CTGID=4 AND CTGID Not In (SELECT CTGID FROM prjCTG WHERE PRJID=3);"),
        QStringLiteral("UPDATE TAB_YEARS SET PRGCOUNT=PRGCOUNT+1 WHERE (((YID)= 2010))"),
        QStringLiteral("SELECT * FROM prοjEXPENCES WHERE PexpDATE BETWEEN #01/01/2010# AND #12/31/2010 23:59:59#"),
        QStringLiteral("SELECT IIf(x > 0, 'ναι', \"όχι\") AS Y, Now() AS N, Date() AS D FROM Z_VIEW_PROJECT WHERE PRJID = :ID"),
    };
}

}
