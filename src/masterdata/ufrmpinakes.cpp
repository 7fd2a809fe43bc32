/*
 * Sets up the tables window as a lookup-tables window with seven tabs. Each tab names its caption,
 * its dataset, its columns and its close question. Years lists four columns and passes both flags
 * as false together with the extra key name yID. Rooms sets only the second flag and Months only
 * the first, and the other tabs keep the defaults. The constructor passes a second list naming the
 * same seven datasets, with Months moved up to follow Years.
 */
#include "masterdata/ufrmpinakes.h"

namespace {
QList<LookupTableTab> tables()
{
    return {
        {QStringLiteral("Ετη χρήσης"), QStringLiteral("Years"),
         {QStringLiteral("yID"), QStringLiteral("yDESCR"), QStringLiteral("PRGCOUNT"), QStringLiteral("CUSCOUNT")},
         QStringLiteral("Years ? !!! "), false, false, QStringLiteral("yID")},
        {QStringLiteral("Γεωγραφικές ζώνες"), QStringLiteral("Zones"), {QStringLiteral("zID"), QStringLiteral("zDESCR")},
         QStringLiteral("Zones ? !!! ")},
        {QStringLiteral("Τράπεζες"), QStringLiteral("Banks"), {QStringLiteral("bankID"), QStringLiteral("bankDESCR")},
         QStringLiteral("Banks ? !!! ")},
        {QStringLiteral("Μονάδες μέτρησης"), QStringLiteral("Units"), {QStringLiteral("unitID"), QStringLiteral("unitDESCR")},
         QStringLiteral("Units ? !!! ")},
        {QStringLiteral("Έξοδα έργων"), QStringLiteral("PrjExpences"), {QStringLiteral("TexpID"), QStringLiteral("TexpDESCR")},
         QStringLiteral("ProjectExpences ? !!! ")},
        {QStringLiteral("Ονοματολογία Χώρων"), QStringLiteral("Rooms"), {QStringLiteral("ID"), QStringLiteral("DESCRIPTION")},
         QStringLiteral("Ονοματολογίας Χώρων ? !!! "), false, true},
        {QStringLiteral("Μήνες"), QStringLiteral("Months"), {QStringLiteral("mID"), QStringLiteral("mDESCR")},
         QStringLiteral("Months ? !!! "), true},
    };
}
} // namespace

TFrmPinakes::TFrmPinakes(DocumentHost &host)
    : TLookupTablesWindow(host, QStringLiteral("Πίνακες"), QStringLiteral("Pinakes"), tables(),
                          {QStringLiteral("Years"), QStringLiteral("Months"), QStringLiteral("Zones"),
                           QStringLiteral("Banks"), QStringLiteral("Units"), QStringLiteral("PrjExpences"),
                           QStringLiteral("Rooms")})
{
}
