/*
 * Builds the tables the project workspace reads to make its grids. Each level function fills one
 * or more Level records with the dataset the level shows, its visible columns in order, its footer
 * summaries and its flags. lookups() lists the columns that show a description in place of a key.
 * Nothing here touches widgets or data. Each call builds and returns new values, so a caller may
 * change what it gets without affecting later calls. The two local helpers only turn string
 * literals into the QString forms the records hold.
 */
#include "workspace/workspacegrids.h"

namespace WorkspaceGrids {
namespace {
// Keeps the order of the brace list, which matters because Level::visible gives the shown columns
// in sequence.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *name : list)
        out << QLatin1String(name);
    return out;
}

// Shorthands for a footer over the named field, so a table line reads sum("wPCS") instead of a
// full initializer with the summary kind.
Footer sum(const char *field) { return {QLatin1String(field), SummaryKind::Sum}; }
Footer count(const char *field) { return {QLatin1String(field), SummaryKind::Count}; }
} // namespace

// The works tab's three levels in tab order. Their datasets map to the works, workCharges and
// pendingWorks statements.
QList<Level> worksLevels()
{
    Level list;
    list.name = QStringLiteral("DetailWorks_Grid_WcardDetail");
    list.caption = QStringLiteral("Επεξεργασία Εργασιών έργου");
    list.dataset = QStringLiteral("WcardDetail");
    list.visible = names({"CtgDescr", "wDESCR", "wDATE", "wstatID", "wPRICE", "wPCS", "unitID", "MyAmount", "wDISCp",
                          "MyDebit", "DEBITTO_ID"});
    list.footers = {count("wDESCR"), sum("wPCS"), sum("MyAmount"), sum("MyDebit")};
    // structureColumn marks the levels whose rows belong to a branch of the project structure, so
    // their CtgDescr column carries the branch button.
    list.structureColumn = true;

    Level charges;
    charges.name = QStringLiteral("DetailWorks_Grid_DB_DebitDetail");
    charges.caption = QStringLiteral("Xρέωση εργασιών");   // a Latin X, as the firm has always had it
    charges.dataset = QStringLiteral("DebitDetail");
    charges.visible = names({"CtgDescr", "wDESCR", "wDATE", "wstatID", "wPRICE", "wPCS", "unitID", "wDISCp",
                             "MyAmount", "MyDebit", "MyDiscount", "DEBITTO_ID"});
    charges.footers = {sum("wPCS"), sum("MyAmount"), sum("MyDebit")};
    charges.structureColumn = true;

    // pending starts as a copy of charges, so it inherits the same visible columns and the
    // structure column. Only its name, caption and dataset are replaced, and clearing the footers
    // leaves this level with no summaries.
    Level pending = charges;
    pending.name = QStringLiteral("DetailWorks_Grid_DelayWorks");
    pending.caption = QStringLiteral("Σε εκρεμμότητα");
    pending.dataset = QStringLiteral("DelayWorks");
    pending.footers.clear();
    return {list, charges, pending};
}

// The materials tab's three levels: supplier invoices, individual material entries, and the
// combined charge list built by materialCharges.
QList<Level> materialsLevels()
{
    Level invoices;
    invoices.name = QStringLiteral("PmMinv_Grid_MatInvoices");
    invoices.caption = QStringLiteral("Τιμολόγια υλικών");
    invoices.dataset = QStringLiteral("MatInvoices");
    invoices.visible = names({"supID", "minvDATE", "minvNO", "minvDESCR", "minvCOST", "minvVATp", "CostVatValue",
                              "TotalCostValue", "minvPRICE", "minvDISCp", "FinalDebitValue"});
    invoices.footers = {count("minvNO"), sum("minvCOST"), sum("FinalDebitValue"), sum("CostVatValue")};

    Level entries;
    entries.name = QStringLiteral("PmMinv_Grid_WcardMaterial");
    entries.caption = QStringLiteral("Mεμονωμένα υλικά");   // a Latin M
    entries.dataset = QStringLiteral("WcardMaterial");
    entries.visible = names({"wDATE", "CtgDescr", "matID", "wmatDESCR", "wmatPCS", "wmatCOST", "MyAmount",
                             "wmatPRICE", "wmatDISCp", "MyDebit", "DEBITTO_ID", "MySalesValue"});
    // No footers are set here, so this level keeps the empty default list and shows no summaries.
    entries.structureColumn = true;

    Level charges;
    charges.name = QStringLiteral("PmMinv_Grid_DebitMaterials");
    charges.caption = QStringLiteral("Χρέωση υλικών");
    charges.dataset = QStringLiteral("DebitMaterials");
    charges.visible = names({"MYDATE", "MYDESCR", "MYCOST", "MYPRICE", "MYDISCPCNT", "MyNetValue"});
    charges.footers = {count("MYDESCR"), sum("MYCOST"), sum("MYPRICE"), sum("MyNetValue")};
    // The charges level can be neither edited nor deleted from. Its rows come from a UNION ALL
    // over two tables, with renamed columns such as MYDESCR.
    charges.readOnly = true;
    charges.deletable = false;
    return {invoices, entries, charges};
}

Level staffLevel()
{
    Level l;
    l.name = QStringLiteral("mStuffGrid_WcardStuff");
    l.caption = QStringLiteral("Χρόνοι απασχόλησης");
    l.dataset = QStringLiteral("WcardStuff");
    l.visible = names({"wDATE", "stufID", "stfLaborPays", "stfwHOURS", "stfwHOURSov", "stfMemo"});
    l.footers = {sum("stfwHOURS"), sum("stfwHOURSov")};
    return l;
}

Level expensesLevel()
{
    Level l;
    l.name = QStringLiteral("mExpGrid_ProjectExpens");
    l.caption = QStringLiteral("Λίστα εξόδων έργου");
    l.dataset = QStringLiteral("ProjectExpens");
    l.visible = names({"PexpDATE", "TexpID", "PexpAMMOUNT", "PexpVAT", "NetValue", "PexpDESCR"});
    l.footers = {count("TexpID"), sum("PexpAMMOUNT"), sum("PexpVAT"), sum("NetValue")};
    return l;
}

Level invoicesLevel()
{
    Level l;
    l.name = QStringLiteral("mInvGrid_ProjectINVOICES");
    l.caption = QStringLiteral("Τιμολόγια έργου προς τον πελάτη");
    l.dataset = QStringLiteral("ProjectINVOICES");
    l.visible = names({"PinvDATE", "PinvNO", "PinvDESCR", "PinvAMMOUNT", "PinvVATp", "MyVatValue", "PinvTAXp",
                       "MyTaxValue", "PinvREDUCp", "MyRetValue"});
    l.footers = {count("PinvNO"), sum("PinvAMMOUNT"), sum("MyVatValue"), sum("MyTaxValue"), sum("MyRetValue")};
    // Only this level sets a footer format. Every other level leaves footerFormat empty and so
    // keeps each column's own format.
    l.footerFormat = QStringLiteral("#,.##");
    return l;
}

Level paymentsLevel()
{
    Level l;
    l.name = QStringLiteral("mPayGrid_DB_ProjectPays");
    l.caption = QStringLiteral("Πληρωμές για το έργο από πελάτη");
    l.dataset = QStringLiteral("ProjectPays");
    l.visible = names({"payDATE", "payDESCR", "payAMMOUNT", "paywID", "payChkNO", "bankID", "payChkFROM",
                       "payChkTO", "payChkDATE", "chpID", "payGiven"});
    // The count runs over prjID, which is not in the visible list, while the sum runs over the
    // shown payAMMOUNT column.
    l.footers = {count("prjID"), sum("payAMMOUNT")};
    return l;
}

QList<Lookup> lookups()
{
    // plain builds a lookup with an empty listFields, so only the display field is listed, and
    // with appliedAtOnce false.
    const auto plain = [](const char *field, const char *dataset, const char *key, const char *display) {
        return Lookup{QLatin1String(field), QLatin1String(dataset), QLatin1String(key), QLatin1String(display), {},
                      false};
    };
    // DEBITTO_ID and matID are the two lookups applied at once. matID also lists the catalogue
    // cost and retail price beside the description.
    Lookup debitTo = plain("DEBITTO_ID", "DEBITTO", "ID", "DESCRIPTION");
    debitTo.appliedAtOnce = true;
    Lookup material = plain("matID", "DMaterials", "matID", "matDESCR");
    material.listFields = names({"matDESCR", "matPCost", "matPRetail"});
    material.appliedAtOnce = true;
    // Each field appears once in this list. A column that sits on several levels, such as
    // DEBITTO_ID on the works, charges and material entry levels, therefore gets the same list on
    // each.
    return {plain("wstatID", "WorkStatus", "wstatID", "wstatDESCR"),
            plain("unitID", "Units", "unitID", "unitDESCR"),
            debitTo,
            plain("supID", "DSuppliers", "supID", "supNAME"),
            material,
            plain("stufID", "LookUpStuff", "stufID", "stufNAME"),
            plain("TexpID", "PrjExpences", "TexpID", "TexpDESCR"),
            plain("paywID", "PayWays", "paywID", "paywDESCR"),
            plain("bankID", "Banks", "bankID", "bankDESCR"),
            plain("chpID", "ChecksCash", "chpID", "chpDESCR")};
}

} // namespace WorkspaceGrids
