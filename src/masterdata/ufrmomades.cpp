/*
 * Sets up the groups window as a lookup-tables window with five tabs. tables() gives each tab its
 * caption, its dataset, the dataset's id and description columns and its close question. The last
 * two tabs also pass trailing flags, and every other tab leaves these flags at their defaults. The
 * constructor passes the window's caption and name, the tabs, and a second list that names the
 * same five datasets in its own order.
 */
#include "masterdata/ufrmomades.h"

namespace {
QList<LookupTableTab> tables()
{
    return {
        {QStringLiteral("Ομάδες Υλικών"), QStringLiteral("MatGroups"),
         {QStringLiteral("matGroupID"), QStringLiteral("matGroupDESCR")}, QStringLiteral("MatGroups ? !!! ")},
        {QStringLiteral("Κατηγορίες Πελατών"), QStringLiteral("ClientCateg"),
         {QStringLiteral("CLcategID"), QStringLiteral("CLcategDESCR")}, QStringLiteral("ClientCateg ? !!! ")},
        {QStringLiteral("Ειδικότητες προσωπικού"), QStringLiteral("StufSpecs"),
         {QStringLiteral("STUFspecID"), QStringLiteral("STUFspecDESCR")}, QStringLiteral("StufSpecs ? !!! ")},
        {QStringLiteral("Φάσεις Έργων"), QStringLiteral("PrjStatus"), {QStringLiteral("pstaID"), QStringLiteral("pstatDESCR")},
         QStringLiteral("PrjStatus ? !!! "), true},
        // The caption begins with a Latin capital T.
        {QStringLiteral("Tύποι έργων"), QStringLiteral("Types"), {QStringLiteral("ID"), QStringLiteral("DESCR")},
         QStringLiteral("Types ? !!! "), true, true},
    };
}
} // namespace

TFrmOmades::TFrmOmades(DocumentHost &host)
    : TLookupTablesWindow(host, QStringLiteral("Ομάδες"), QStringLiteral("Omades"), tables(),
                          {QStringLiteral("MatGroups"), QStringLiteral("ClientCateg"), QStringLiteral("PrjStatus"),
                           QStringLiteral("StufSpecs"), QStringLiteral("Types")})
{
}
