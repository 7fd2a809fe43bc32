/*
 * Holds a fixed catalogue of the database's tables and of the datasets the program opens over
 * them. For each table it keeps the columns with their types, text sizes and display labels. For
 * each dataset it keeps the statement, the table it saves to, the display formats and an ordered
 * field list. The schema table is the one source: tableColumns resolves a table name without
 * regard to case, and the private builders copy columns out of it, relabel, resize, reorder or
 * flag them, and add calculated and lookup fields in between. datasets() and reportTotals() each
 * build their list once, on first call, into a function-local static, and find searches both by
 * name. Because these lists live until exit, the pointers from find and DatasetDefinition::field
 * stay valid, and a dataset naming a column the schema lacks stops the program through qFatal on
 * the first of those calls.
 */
#include "data/xdmcatalogue.h"

#include <QHash>

#include <optional>

namespace XdmCatalogue {

namespace {

using Field = CatalogueField;

// Where a lookup field reads its text: the row of `dataset` whose
// `matchField` equals this row's `keyField` gives `resultField`.
struct Lookup {
    // Field of this dataset's own row whose value is looked up; lookedUp copies it into the
    // field's lookup block.
    QString keyField;
    // Names a dataset of this catalogue, as "DClients", "LookUpStuff" or "SelProjectCtg" below,
    // not a schema table; lookedUp stores it in lookupDataset, apart from the other three members.
    QString dataset;
    // Field of that dataset compared with the key value.
    QString matchField;
    // Field of the matching row whose value the lookup field shows.
    QString resultField;
};

// Starts a field with only name, type and label set; every other member, size and kind among them,
// stays at what CatalogueField gives it by default.
Field column(const QString &name, ColumnType type, const QString &label)
{
    Field f;
    f.name = name;
    f.type = type;
    f.label = label;
    return f;
}

// A Text field with its maximum length; every text size in the schema below comes from these
// calls, e.g. text("yDESCR", 4, ...) gives yDESCR size 4.
Field text(const QString &name, int size, const QString &label)
{
    Field f = column(name, ColumnType::Text, label);
    f.size = size;
    return f;
}

// Maps each table name to its columns in table order, and that order is what tableColumns,
// lookupTable and every dataset built from tableColumns hand on. Most tables start with a Counter
// column; TAB_StufStatus, TAB_COMPANY and TAB_CTG start with an Integer one, and prjCTG has none.
// An empty label leaves the column without a caption.
const QHash<QString, QList<Field>> &schemaTables()
{
    // Built on the first call only; a function-local static is initialized once even when calls
    // race, and it is never changed afterwards, so references taken from it stay valid until exit.
    static const QHash<QString, QList<Field>> tables = {
        {QStringLiteral("TAB_Years"), {
            column("yID", ColumnType::Counter, "ID"),
            text("yDESCR", 4, "Ετος"),
            column("PRGCOUNT", ColumnType::Integer, "Μετ. Έργων"),
            column("CUSCOUNT", ColumnType::Integer, "Μετ. Πελατών"),
        }},
        {QStringLiteral("TAB_Months"), {
            column("mID", ColumnType::Counter, "ID"),
            text("mDESCR", 15, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_Zones"), {
            column("zID", ColumnType::Counter, "ID"),
            text("zDESCR", 25, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_Banks"), {
            column("bankID", ColumnType::Counter, "ID"),
            text("bankDESCR", 50, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_Units"), {
            column("unitID", ColumnType::Counter, "ID"),
            text("unitDESCR", 5, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_prjEXPENC"), {
            column("TexpID", ColumnType::Counter, "ID"),
            text("TexpDESCR", 30, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_matGROUPS"), {
            column("matGroupID", ColumnType::Counter, "ID"),
            text("matGroupDESCR", 25, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_ClientCATEG"), {
            column("CLcategID", ColumnType::Counter, "ID"),
            text("CLcategDESCR", 15, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_prjSTATUS"), {
            column("pstaID", ColumnType::Counter, "ID"),
            text("pstatDESCR", 15, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_StufSPECS"), {
            column("STUFspecID", ColumnType::Counter, "ID"),
            text("STUFspecDESCR", 20, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_checksCASH"), {
            column("chpID", ColumnType::Counter, ""),
            text("chpDESCR", 20, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_payWays"), {
            column("paywID", ColumnType::Counter, ""),
            text("paywDESCR", 15, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_ROOMS"), {
            column("ID", ColumnType::Counter, ""),
            text("DESCRIPTION", 50, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_prjTYPE"), {
            column("ID", ColumnType::Counter, ""),
            text("DESCR", 25, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_DEBITTO"), {
            column("ID", ColumnType::Counter, ""),
            text("DESCRIPTION", 50, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_worksSTATUS"), {
            column("wstatID", ColumnType::Counter, ""),
            text("wstatDESCR", 15, ""),
        }},
        {QStringLiteral("TAB_StufStatus"), {
            column("ID", ColumnType::Integer, ""),
            text("DESCRIPTION", 50, "Περιγραφή"),
        }},
        {QStringLiteral("TAB_COMPANY"), {
            column("ID", ColumnType::Integer, ""),
            text("DESCRIPTION", 50, "Επωνυμία"),
            text("MAIN_ADDRESS", 50, "Διεύθυνση"),
            text("SECOND_ADDRESS", 50, "Τ.Κ. Πόλη"),
            text("PHONE1", 50, "Τηλ. 1"),
            text("PHONE2", 50, "Τηλ.2"),
            text("FAX", 50, ""),
            text("MOBILE", 50, "Κινητό"),
            text("BANK1", 50, "Τράπεζα 1"),
            text("BANK2", 50, ""),
            text("AFM", 50, "ΑΦΜ"),
            text("DOY", 50, "ΔΟΥ"),
            text("PRNTITLE1", 50, "Τίτλος 1"),
            text("PRNTITLE2", 50, "Τίτλος 2"),
            column("MYLOGO", ColumnType::Blob, ""),
        }},
        {QStringLiteral("dataCLIENTS"), {
            column("clientID", ColumnType::Counter, "ID"),
            text("clientCOD", 15, "Κωδικός"),
            text("clinetNAME", 50, "Επωνυμία"),
            column("CLcategID", ColumnType::Integer, "Κατηγορία"),
            text("clientADRES1", 50, "Οδός - Αριθμός"),
            text("clientADRES2", 50, "Τ.Κ. - Πόλη"),
            text("clientAFM", 10, "ΑΦΜ"),
            text("clientDOY", 20, "ΔΟΥ"),
            text("clientTEL1", 15, "Τηλέφωνο 1"),
            text("clientTEL2", 15, "Τηλέφωνο 2"),
            text("clientFAX", 15, "Fax"),
            text("clientEMAIL", 25, "eMail"),
            text("clientCONTACT", 50, "Επαφή με"),
            text("clientConTEL", 15, "Τηλ. επαφής"),
            text("clientConEMAIL", 25, "eMail επαφής"),
            text("clientLOGIS", 50, "Λογιστήριο"),
            text("clientLogTEL", 15, "Τηλ.Λογιστηρίου"),
            text("clientLogEMAIL", 25, "eMail Λογιστηρίου"),
            column("clientREM", ColumnType::Memo, "Σχόλια"),
        }},
        {QStringLiteral("dataSTUFF"), {
            column("stufID", ColumnType::Counter, "ID"),
            text("stufNAME", 50, "Επωνυμία"),
            column("STUFspecID", ColumnType::Integer, "Ειδικότητα"),
            text("stufADRES1", 50, "Διεύθυνση 1"),
            text("stufADRES2", 50, "Διεύθυνση 2"),
            text("stufTEL", 15, "Τηλέφωνο"),
            text("stufMOBILE", 15, "Κινητό"),
            text("stufAFM", 10, "ΑΦΜ"),
            text("stufDOY", 25, "ΔΟΥ"),
            column("stufREM", ColumnType::Memo, "Σχόλια"),
            column("stufHCOST", ColumnType::Float, "Κόστος Εργασίας"),
            column("stufHCOSTov", ColumnType::Float, "Κόστος Υπερωρίας"),
            column("stufHoursPerDay", ColumnType::Float, "Ωρες / Ημέρα"),
            column("stufDayCost", ColumnType::Float, "Κόστος ανά ημέρα"),
            column("stufDayCharge", ColumnType::Float, "Ημερήσια Χρέωση"),
            column("stufDailyPay", ColumnType::Float, "Καθαρό Ημερομίσθιο"),
            text("stufAMKA", 50, "AMKA"),
            text("stufIKA", 50, "Αριθμ. Μητρώου ΙΚΑ"),
            column("stufSTATUS", ColumnType::Integer, ""),
            column("stufHourlyPay", ColumnType::Float, "Πληρωμή ώρας"),
            column("stufOverHourPay", ColumnType::Float, "Πληρωμή υπερωρίας"),
            column("stufCustomerChargePerHour", ColumnType::Float, "Χρέωση πελάτη ανά ώρα"),
        }},
        {QStringLiteral("dataPROJECTS"), {
            column("prjID", ColumnType::Counter, "ID"),
            column("yID", ColumnType::Integer, "Ετος"),
            column("mID", ColumnType::Integer, "Μήνας"),
            text("prjCODE", 10, "Κωδικός"),
            text("prjDESCR1", 50, "Περιγραφή 1"),
            text("prjDESCR2", 50, "Περιγραφή 2"),
            column("clientID", ColumnType::Integer, "Πελάτης"),
            text("prjCONTACT", 50, "Υπεύθυνος έργου"),
            text("prjConTEL", 15, "Τηλέφωνο"),
            column("zID", ColumnType::Integer, "Ζώνη"),
            text("prjADRES1", 50, "Οδός Αριθμός"),
            text("prjADRES2", 50, "Τ.Κ. - Πόλη"),
            column("prjBUJET", ColumnType::Float, "Προϋπολογισμός"),
            column("pstaID", ColumnType::Integer, "Φάση έργου"),
            column("prjSTART", ColumnType::DateTime, "Ημερ. Ανάθεσης"),
            column("prjEND", ColumnType::DateTime, "Ημερ. Παράδοσης"),
            column("prjENDreal", ColumnType::DateTime, "Τελική Ημερομηνία"),
            column("prjREM", ColumnType::Memo, "Παρατηρήσεις"),
            column("prjTypeID", ColumnType::Integer, "Tύπος έργου"),
            column("stufID", ColumnType::Integer, "Υπ.Τεχνικός"),
        }},
        {QStringLiteral("worksDETAIL"), {
            column("wID", ColumnType::Counter, ""),
            column("wcardID", ColumnType::Integer, ""),
            text("wPLACE", 20, "Θέση"),
            text("wDESCR", 255, "Περιγραφή"),
            column("wDATE", ColumnType::DateTime, "Ημερομηνία"),
            column("wstatID", ColumnType::Integer, "Κατάσταση"),
            column("wPRICE", ColumnType::Float, "Τιμή Μονάδος"),
            column("wPCS", ColumnType::Float, "Ποσότητα"),
            column("wDISCp", ColumnType::Float, "% Εκπτ."),
            column("unitID", ColumnType::Integer, "Μ.Μ."),
            column("CTGID", ColumnType::Integer, "Στο τμήμα"),
            column("PRJID", ColumnType::Integer, ""),
            column("DEBITTO_ID", ColumnType::Integer, "Χρέωση σε:"),
        }},
        {QStringLiteral("wmatDETAIL"), {
            column("wmatID", ColumnType::Counter, ""),
            column("matID", ColumnType::Integer, "Υλικό"),
            text("wmatDESCR", 30, "Περιγραφή"),
            column("wmatCOST", ColumnType::Float, "Κόστος"),
            column("wmatPCS", ColumnType::Float, "Ποσότητα"),
            column("wmatPRICE", ColumnType::Float, "Τιμή Μονάδος"),
            column("wmatDISCp", ColumnType::Float, "% Εκπτ."),
            column("CTGID", ColumnType::Integer, "Στο τμήμα"),
            column("PRJID", ColumnType::Integer, ""),
            column("wDATE", ColumnType::DateTime, "Ημερομηνία"),
            column("DEBITTO_ID", ColumnType::Integer, "Χρέωση σε:"),
        }},
        {QStringLiteral("wstuffDETAIL"), {
            column("stfwID", ColumnType::Counter, ""),
            column("wcardID", ColumnType::Integer, ""),
            column("stufID", ColumnType::Integer, "Τεχνικός"),
            column("stfLaborPays", ColumnType::Integer, "Ημερομίσθια"),
            column("stfwHOURS", ColumnType::Float, "Ωρες Εργασίας"),
            column("stfwHOURSov", ColumnType::Float, "Ωρες Υπερωρίας"),
            column("stfwTRANSP", ColumnType::Float, ""),
            column("PRJID", ColumnType::Integer, "Για το έργο"),
            column("wDATE", ColumnType::DateTime, "Ημερομηνία"),
            text("stfMemo", 255, "Σχόλια"),
        }},
        {QStringLiteral("dataSUPLLIERS"), {
            column("supID", ColumnType::Counter, "ID"),
            text("supNAME", 50, "Επωνυμία"),
            text("supADRES1", 50, "Οδός - Αριθμός"),
            text("supADRES2", 50, "Τ.Κ. - Πόλη"),
            text("supTEL", 15, "Τηλέφωνο"),
            text("supFAX", 15, "Fax"),
            text("supCONTACT", 25, "Επαφή με:"),
        }},
        {QStringLiteral("dataMATERIAL"), {
            column("matID", ColumnType::Counter, "ID"),
            column("matGroupID", ColumnType::Integer, "Ομάδα"),
            text("matTYPE", 25, "Τύπος"),
            text("matDESCR", 50, "Περιγραφή"),
            column("unitID", ColumnType::Integer, "Μονάδα Μέτρησης"),
            column("matPCost", ColumnType::Float, "Πρότυπο κόστος"),
            column("matPRetail", ColumnType::Float, "Προτ. Τ.Πώλησης"),
        }},
        {QStringLiteral("TAB_CTG"), {
            column("CTGID", ColumnType::Integer, ""),
            text("CTGDESCR", 50, "Περιγραφή δομής"),
            column("CTGIDPARENT", ColumnType::Integer, ""),
        }},
        {QStringLiteral("prοjEXPENCES"), {
            column("PexpID", ColumnType::Counter, ""),
            column("prjID", ColumnType::Integer, "Για το έργο"),
            column("PexpDATE", ColumnType::DateTime, "Ημερομηνία"),
            column("TexpID", ColumnType::Integer, "Εξοδο"),
            text("PexpDESCR", 30, "Περιγραφή"),
            column("PexpAMMOUNT", ColumnType::Float, "Ποσό"),
            column("PexpVAT", ColumnType::Float, "Περιεχ.ΦΠΑ"),
        }},
        {QStringLiteral("prjCTG"), {
            column("PRJID", ColumnType::Integer, ""),
            column("CTGID", ColumnType::Integer, ""),
            text("CTGDESCR", 50, "Δομή έργου"),
            column("CTGIDROOT", ColumnType::Integer, ""),
        }},
        {QStringLiteral("matINVOICES"), {
            column("minvID", ColumnType::Counter, ""),
            column("prjID", ColumnType::Integer, "Έργο"),
            column("supID", ColumnType::Integer, "Προμηθευτής"),
            column("minvDATE", ColumnType::DateTime, "Ημερομηνία"),
            text("minvNO", 15, "Αρ. Τιμολογίου"),
            text("minvDESCR", 30, "Περιγραφή"),
            column("minvCOST", ColumnType::Float, "Συν.Κόστος"),
            column("minvPRICE", ColumnType::Float, "Συν.Τιμή"),
            column("minvVATp", ColumnType::Float, "%ΦΠΑ"),
            column("minvDISCp", ColumnType::Float, "% Εκπτ."),
        }},
        {QStringLiteral("projPAYS"), {
            column("payID", ColumnType::Counter, ""),
            column("prjID", ColumnType::Integer, "Για το έργο"),
            column("payDATE", ColumnType::DateTime, "Ημερομηνία"),
            text("payDESCR", 30, "Περιγραφή"),
            column("payAMMOUNT", ColumnType::Float, "Ποσό"),
            column("paywID", ColumnType::Integer, "Τρόπος πληρωμής"),
            text("payChkNO", 50, "Αρ.Επιταγής"),
            column("bankID", ColumnType::Integer, "Τράπεζα"),
            text("payChkFROM", 30, "Εκδότης"),
            text("payChkTO", 30, "Σε Διαταγή"),
            column("payChkDATE", ColumnType::DateTime, "Ημερομηνία λήξης"),
            column("chpID", ColumnType::Integer, "Κατάσταση"),
            text("payGiven", 100, "Μεταβίβαση σε"),
        }},
        {QStringLiteral("projINVOICES"), {
            column("PinvID", ColumnType::Counter, ""),
            column("prjID", ColumnType::Integer, "Εργο"),
            column("PinvDATE", ColumnType::DateTime, "Ημερομηνία"),
            text("PinvNO", 50, "Αρ.Τιμολογίου"),
            text("PinvDESCR", 50, "Περιγραφή"),
            column("PinvAMMOUNT", ColumnType::Float, "Ποσό"),
            column("PinvREDUCp", ColumnType::Float, "% Παρακράτηση"),
            column("PinvVATp", ColumnType::Float, "% ΦΠΑ"),
            column("PinvTAXp", ColumnType::Float, "% Φόρος"),
        }},
    };
    return tables;
}

// Table names are matched without regard to case, as the database does.
const QHash<QString, QString> &tableNamesByCase()
{
    // Maps each case-folded table name to its spelling in schemaTables, so "tab_years" and
    // "TAB_YEARS" both reach "TAB_Years". It is filled once, from the schema, the first time any
    // table is looked up.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        for (auto it = schemaTables().cbegin(); it != schemaTables().cend(); ++it)
            h.insert(it.key().toCaseFolded(), it.key());
        return h;
    }();
    return names;
}

// --- building the datasets' field lists ---

// A column of a table, under its own label or another one.
Field from(const QString &table, const QString &name, std::optional<QString> label = std::nullopt)
{
    // tableColumns gives an empty list for an unknown table, so a misspelt table name ends in the
    // qFatal below just as a missing column does.
    for (const Field &f : tableColumns(table)) {
        // Column names also match without regard to case; the copy keeps the schema's spelling,
        // not the caller's.
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
            Field copy = f;
            // An empty optional keeps the schema label; an empty QString, which several callers
            // pass, counts as a label and clears it.
            if (label)
                copy.label = *label;
            return copy;
        }
    }
    // Any name this catalogue gets wrong stops the program here, on the first build of the lists,
    // rather than yield a field with no column behind it. qFatal does not return; the line below
    // only satisfies the return type.
    qFatal("catalogue: %s has no column %s", qPrintable(table), qPrintable(name));
    return {};
}

// A value of a statement's own, not a column of any one table.
Field expression(const QString &name, ColumnType type, const QString &label = {}, int size = 0)
{
    // Has no table of origin: type, label and size come only from these arguments, e.g. PRJTYPE
    // takes size 25, the size of the TAB_prjTYPE.DESCR column that ProjectSelection renames to it.
    Field f = column(name, type, label);
    f.size = size;
    return f;
}

// The type defaults to Float; only monthLabel, weekNumber and MyYear in paymentsAnalysisFields
// pass another.
Field calculated(const QString &name, const QString &label, ColumnType type = ColumnType::Float, int size = 0)
{
    Field f = expression(name, type, label, size);
    // Set after expression, which leaves kind at the CatalogueField default.
    f.kind = FieldKind::Calculated;
    return f;
}

// Lookup fields here are always Text of size 50, whatever the type of the result field; e.g.
// StufStatusDescription shows TAB_StufStatus.DESCRIPTION, itself size 50.
Field lookedUp(const QString &name, const QString &label, const Lookup &lookup)
{
    Field f = text(name, 50, label);
    f.kind = FieldKind::Lookup;
    f.lookup.keyField = lookup.keyField;
    f.lookup.matchField = lookup.matchField;
    f.lookup.resultField = lookup.resultField;
    // The dataset name goes in a member of its own, outside the lookup block.
    f.lookupDataset = lookup.dataset;
    return f;
}

// MyMonth is Text of size 30; the label may be replaced, as paymentsAnalysisFields does for the
// due month.
Field monthLabel(const QString &label = QStringLiteral("Μήνας"))
{
    return calculated(QStringLiteral("MyMonth"), label, ColumnType::Text, 30);
}

// MyWeekNumber is an Integer; most analyses place it right after MyMonth.
Field weekNumber(const QString &label = QStringLiteral("Εβδομάδα"))
{
    return calculated(QStringLiteral("MyWeekNumber"), label, ColumnType::Integer);
}

// The fields of a table in a given order, some under other labels: each entry
// is a column name, or a column name and its label.
struct Pick {
    // The constructors are implicit so that one brace list can mix "name", {"name", "label"} and
    // Field entries, as debitWorkFields does. Strings are read as UTF-8, which the Greek labels
    // need.
    Pick(const char *n) : name(QString::fromUtf8(n)) {}
    Pick(const char *n, const char *l) : name(QString::fromUtf8(n)), label(QString::fromUtf8(l)) {}
    // A Field given here is taken as it is, with no check against the table.
    Pick(Field f) : field(std::move(f)) {}
    QString name;
    // Absent keeps the schema label; present, replaces it.
    std::optional<QString> label;
    std::optional<Field> field; // a calculated or lookup field in between
};

// Builds the fields in the order of picks. Named entries go through from, so a name the table
// lacks stops the program; Field entries come in unchanged.
QList<Field> pick(const QString &table, std::initializer_list<Pick> picks)
{
    QList<Field> fields;
    for (const Pick &p : picks)
        fields << (p.field ? *p.field : from(table, p.name, p.label));
    return fields;
}

// Puts the added fields, in their own order, right after the field named `after`; e.g. after "wID"
// in [wID, wPLACE], adding wcardID gives [wID, wcardID, wPLACE]. The name is compared exactly and
// must be present; the assert checks this only in debug builds.
QList<Field> insertAfter(QList<Field> fields, const QString &after, std::initializer_list<Field> added)
{
    int at = 0;
    // Stops at the first field with that name.
    while (at < fields.size() && fields.at(at).name != after)
        ++at;
    Q_ASSERT(at < fields.size());
    // Pre-increment places each added field after the one inserted before it, so the added fields
    // keep their order.
    for (const Field &f : added)
        fields.insert(++at, f);
    return fields;
}

// Moves each named field to the end, one name after another, so the moved fields end in the order
// of names. A name not found is skipped, and for a repeated name only the first occurrence moves.
// E.g. [A, VAT, TAX, B] with {VAT, TAX}: moving VAT gives [A, TAX, B, VAT], then moving TAX gives
// [A, B, VAT, TAX].
QList<Field> moveToEnd(QList<Field> fields, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).name == QLatin1String(name)) {
                // takeAt removes before append re-adds, so the list keeps its length; the break
                // ends the search for this name once it has moved.
                fields.append(fields.takeAt(i));
                break;
            }
        }
    }
    return fields;
}

// Clears usedToFindRow on every field bearing one of these names, repeats included. Other fields
// keep the value they had, and an unknown name changes nothing.
QList<Field> notFindingRow(QList<Field> fields, std::initializer_list<const char *> names)
{
    for (Field &f : fields) {
        for (const char *name : names) {
            if (f.name == QLatin1String(name))
                f.usedToFindRow = false;
        }
    }
    return fields;
}

// A dataset saving to `table`, with the field list moved in. Formats default to None; the datasets
// below pass Standard when they want it.
DatasetDefinition cached(const QString &name, const QString &statement, const QString &table, QList<Field> fields,
               DisplayFormats formats = DisplayFormats::None)
{
    // Members not set here, notifiesAfterSave among them, keep the defaults that DatasetDefinition
    // gives them.
    DatasetDefinition d;
    d.name = name;
    d.kind = DatasetKind::Cached;
    d.statement = statement;
    d.table = table;
    d.formats = formats;
    d.fields = std::move(fields);
    return d;
}

// A cached dataset that only reads: over a join, or over a table whose rows
// another dataset saves.
DatasetDefinition readOnly(const QString &name, const QString &statement, QList<Field> fields,
                 DisplayFormats formats = DisplayFormats::None)
{
    // Leaves the table empty, so nothing names where rows would be saved, and turns off
    // notifiesAfterSave.
    DatasetDefinition d = cached(name, statement, QString(), std::move(fields), formats);
    d.notifiesAfterSave = false;
    return d;
}

DatasetDefinition direct(const QString &name, QList<Field> fields, DisplayFormats formats = DisplayFormats::Standard,
               const QString &statement = {})
{
    // Built through readOnly, so a Direct dataset also has no table and does not notify after
    // saves.
    DatasetDefinition d = readOnly(name, statement, std::move(fields), formats);
    // Only the kind differs from readOnly; unlike readOnly and cached, formats default here to
    // Standard and the statement to empty.
    d.kind = DatasetKind::Direct;
    return d;
}

DatasetDefinition lookupTable(const QString &name, const QString &statement, const QString &table)
{
    // Every column of the table, in schema order and with the schema labels, and no display
    // formats.
    return cached(name, statement, table, tableColumns(table));
}

// Used by ctgDescr: a row's CTGID is matched to CTGID in SelProjectCtg, and that row's CTGDESCR is
// shown.
const Lookup CtgOfBranch{QStringLiteral("CTGID"), QStringLiteral("SelProjectCtg"), QStringLiteral("CTGID"),
                         QStringLiteral("CTGDESCR")};

Field ctgDescr()
{
    // Returns a new Field on each call, so each dataset holds its own copy.
    return lookedUp(QStringLiteral("CtgDescr"), QStringLiteral("Για την θέση δομής"), CtgOfBranch);
}

QList<Field> staffFields()
{
    // dataSTUFF's columns, with StufStatusDescription right after stufSTATUS. It finds the row of
    // the StufStatus dataset whose ID equals stufSTATUS and shows that row's DESCRIPTION.
    return insertAfter(tableColumns("dataSTUFF"), "stufSTATUS",
                       {lookedUp("StufStatusDescription", "Χαρακτηρισμός Εργαζομένου",
                                 {"stufSTATUS", "StufStatus", "ID", "DESCRIPTION"})});
}

// A payment with its way, bank, state and project, labelled by its due month.
QList<Field> paymentsAnalysisFields()
{
    // Columns from five tables plus MyMonth, MyWeekNumber and MyYear. Each from here passes its
    // own label, so none keeps its schema label. Both qryProjectPays and qryTotalCheques call
    // this, each getting a separate list.
    return {from("TAB_checksCASH", "chpDESCR", "Κατάσταση"), from("TAB_Banks", "bankDESCR", "Λογαριασμός"),
            from("TAB_payWays", "paywDESCR", "Τρόπος"), from("projPAYS", "payAMMOUNT", "Ποσό"),
            from("projPAYS", "payChkNO", "Αρ.Επιταγής"), from("projPAYS", "payChkFROM", "Εκδότης"),
            from("projPAYS", "payChkTO", "Σε διαταγή"), from("projPAYS", "payChkDATE", "Ημερομ. Λήξης"),
            from("projPAYS", "payDATE", "Ημ.Κίνησης"), monthLabel("Μήνας Λήξης"),
            weekNumber("Εβδομάδα λήξης"), calculated("MyYear", "Ετος λήξης", ColumnType::Text, 30),
            from("dataPROJECTS", "prjCODE", "Κωδ. Εργου"), from("dataPROJECTS", "prjDESCR1", "Εργο")};
}

// Shared by DebitDetail and DelayWorks: the worksDETAIL fields in display order, with three
// calculated amounts and the branch description among them.
QList<Field> debitWorkFields()
{
    Field description = from("worksDETAIL", "wDESCR");
    // wDESCR is 255 wide in the schema; only this copy is narrowed to 110, and the schema entry
    // stays as it is.
    description.size = 110;
    // Unlike WcardDetail's list, this one has no wcardID, puts unitID before wDISCp and puts
    // CtgDescr before CTGID rather than after it.
    return pick("worksDETAIL", {"wID", "wPLACE", description, "wDATE", "wstatID", "wPRICE", "wPCS", "unitID",
                                "wDISCp", calculated("MyAmount", "Αξία"), calculated("MyDebit", "Χρέωση"),
                                calculated("MyDiscount", "Εκπτωση"), ctgDescr(), "CTGID", "PRJID", "DEBITTO_ID"});
}

// The statement that lists the projects with their phase, type, zone,
// customer and responsible technician.
const QString ProjectSelection = QStringLiteral(
    "SELECT ST.pstaID, ST.pstatDESCR, PR.prjID, PR.prjCODE, PR.prjDESCR1, PR.prjDESCR2, PR.prjCONTACT, "
    "PR.prjConTEL, TAB_prjType.DESCR AS PRJTYPE, TAB_Zones.zDESCR AS PRJ_ZONE, dataCLIENTS.clinetNAME AS "
    "CustomerName, PR.prjSTART AS PrjStartDate, PR.prjEND AS PrjEndDate, PR.prjADRES1 AS PrjAddress1, "
    "PR.prjADRES2 AS PrjAddress2, dataSTUFF.stufNAME AS ResponName, dataSTUFF.stufTEL AS ResponPhone, "
    "dataSTUFF.stufMOBILE AS ResponMobile, PR.prjBUJET\n"
    "FROM TAB_prjSTATUS AS ST RIGHT JOIN (dataCLIENTS RIGHT JOIN (((TAB_prjType RIGHT JOIN dataPROJECTS AS PR "
    "ON TAB_prjType.ID = PR.prjTypeID) LEFT JOIN TAB_Zones ON PR.zID = TAB_Zones.zID) LEFT JOIN dataSTUFF ON "
    "PR.stufID = dataSTUFF.stufID) ON dataCLIENTS.clientID = PR.clientID) ON ST.pstaID = PR.pstaID");

// One field per column of ProjectSelection, in its SELECT order. Plain columns copy their schema
// entries, and renamed ones are expressions whose type and size are set here. For example,
// CustomerName is 50 wide, the size of clinetNAME.
QList<Field> projectSelectionFields()
{
    // The empty label on pstaID and "ProjectID" on prjID replace the schema's "ID" labels.
    return {
        from("TAB_prjSTATUS", "pstaID", QString()),
        from("TAB_prjSTATUS", "pstatDESCR", "Φάση έργου"),
        from("dataPROJECTS", "prjID", "ProjectID"),
        from("dataPROJECTS", "prjCODE", "Κ.Έργου"),
        from("dataPROJECTS", "prjDESCR1", "Περιγραφή έργου"),
        from("dataPROJECTS", "prjDESCR2", "Περιγραφή έργου 2"),
        from("dataPROJECTS", "prjCONTACT", "Επαφή με..."),
        from("dataPROJECTS", "prjConTEL", "Τηλέφωνο"),
        expression("PRJTYPE", ColumnType::Text, "Τύπος έργου", 25),
        expression("PRJ_ZONE", ColumnType::Text, "Ζώνη έργου", 25),
        expression("CustomerName", ColumnType::Text, "Πελάτης", 50),
        expression("PrjStartDate", ColumnType::DateTime, "Ανάθεση"),
        expression("PrjEndDate", ColumnType::DateTime, "Παράδοση"),
        expression("PrjAddress1", ColumnType::Text, "Διεύθυνση", 50),
        expression("PrjAddress2", ColumnType::Text, "ΤΚ - Πόλη", 50),
        expression("ResponName", ColumnType::Text, "Υπεύθυνος", 50),
        expression("ResponPhone", ColumnType::Text, "Τηλ. Υπευθύνου", 15),
        expression("ResponMobile", ColumnType::Text, "Κινητό Υπευθύνου", 15),
        from("dataPROJECTS", "prjBUJET", "Προϋπολογισμός"),
    };
}

// A Float with no table of origin, for sums and totals that statements return under names of their
// own.
Field floatValue(const char *name, const char *label = "")
{
    return expression(QString::fromUtf8(name), ColumnType::Float, QString::fromUtf8(label));
}

// The same for Integer values, such as the GRP and prjID keys of grouped rows.
Field integerValue(const char *name, const char *label = "")
{
    return expression(QString::fromUtf8(name), ColumnType::Integer, QString::fromUtf8(label));
}

QList<Field> namedAmounts() // Z_MY_COSTS, Z_DEBIT_ALL: grouped rows of captioned amounts
{
    return {integerValue("GRP"), integerValue("prjID"), floatValue("MYVALUE"),
            expression("RNAME", ColumnType::Text, {}, 255)};
}

// Builds every dataset into one list. find returns the first entry with a given name, so a later
// entry reusing a name would never be found. The groups follow in order: lookup tables, master
// data, work entries, ledgers, analyses, report queries and one-off statements.
QList<DatasetDefinition> buildDatasets()
{
    QList<DatasetDefinition> all;

    // Lookup tables, read whole.
    all << lookupTable("Years", "select * from TAB_Years", "TAB_Years")
        << lookupTable("Months", "select *   from TAB_Months", "TAB_Months")
        << lookupTable("Zones", "select * from TAB_Zones", "TAB_Zones")
        << lookupTable("Banks", "select *  from TAB_Banks", "TAB_Banks")
        << lookupTable("Units", "select *   from TAB_Units", "TAB_Units")
        << lookupTable("PrjExpences", "select *   from TAB_prjEXPENC", "TAB_prjEXPENC")
        << lookupTable("Rooms", "select *     from TAB_ROOMS", "TAB_ROOMS")
        << lookupTable("MatGroups", "select *   from TAB_matGROUPS", "TAB_matGROUPS")
        << lookupTable("ClientCateg", "select *   from TAB_ClientCATEG", "TAB_ClientCATEG")
        << lookupTable("PrjStatus", "select * from TAB_prjSTATUS", "TAB_prjSTATUS")
        << lookupTable("StufSpecs", "select *     from TAB_StufSPECS", "TAB_StufSPECS")
        << lookupTable("Types", "select * from TAB_prjTYPE", "TAB_prjTYPE")
        << lookupTable("ChecksCash", "select *    from TAB_checksCASH", "TAB_checksCASH")
        << lookupTable("PayWays", "select *    from TAB_payWays", "TAB_payWays")
        << lookupTable("DEBITTO", "select * from TAB_DEBITTO", "TAB_DEBITTO");
    // Reads a whole table like the lookup tables above, but among them it is the only one whose
    // notifiesAfterSave is turned off.
    DatasetDefinition stufStatus = lookupTable("StufStatus", "SELECT * FROM TAB_StufStatus", "TAB_StufStatus");
    stufStatus.notifiesAfterSave = false;
    // Company reads TAB_COMPANY, the one table with a Blob column; Ctg reads TAB_CTG whole.
    all << stufStatus << lookupTable("Company", "select * from TAB_COMPANY", "TAB_COMPANY")
        << lookupTable("Ctg", "select *  from TAB_CTG", "TAB_CTG");

    // Master data, projects and structure.
    const auto formatted = DisplayFormats::Standard;
    // "Where 0=1" opens a dataset with its columns and no rows; DStuff's "Where 0=0" instead reads
    // every staff row.
    all << cached("DClients", "select *   from dataCLIENTS Where 0=1", "dataCLIENTS", tableColumns("dataCLIENTS"),
                  formatted)
        << cached("DSuppliers", "select *    from dataSUPLLIERS Where 0=1", "dataSUPLLIERS",
                  tableColumns("dataSUPLLIERS"), formatted)
        << cached("DStuff", "select *  from dataSTUFF Where 0=0", "dataSTUFF", staffFields(), formatted);
    // A second call gives a separate list, so removing a field here leaves DStuff's list whole.
    QList<Field> activeStaff = staffFields();
    // removeIf drops every field of that name; staffFields has one.
    activeStaff.removeIf([](const Field &f) { return f.name == QLatin1String("stufCustomerChargePerHour"); });
    // LookUpStuff reads only rows with stufStatus=1 and, as readOnly, names no table; WcardStuff's
    // StuffName finds its names here by stufID.
    all << readOnly("LookUpStuff", "select *  from dataSTUFF Where stufStatus=1", activeStaff, formatted)
        << cached("DMaterials", "select *    from dataMATERIAL Where 0=1 ORDER BY MATID", "dataMATERIAL",
                  tableColumns("dataMATERIAL"), formatted);
    QList<Field> projects = tableColumns("dataPROJECTS");
    // Appended after the table's columns: the DClients row whose clientID equals this project's
    // clientID gives its clinetNAME.
    projects << lookedUp("ClientName", "Επωνυμία πελάτη", {"clientID", "DClients", "clientID", "clinetNAME"});
    all << cached("DProjects", "select  *  from dataPROJECTS where 0=1", "dataPROJECTS", projects, formatted);
    // Reads only the rows with PRJID 3. pick puts CTGDESCR second with a new label and moves
    // CTGIDROOT before PRJID.
    DatasetDefinition structure = cached("MyPrjStructure", "SELECT * FROM prjCTG  WHERE (((prjCTG.PRJID)=3));", "prjCTG",
                               pick("prjCTG", {"CTGID", {"CTGDESCR", "Περιγραφή"}, "CTGIDROOT", "PRJID"}));
    // Saves to prjCTG but, as with StufStatus, does not notify after saves.
    structure.notifiesAfterSave = false;
    // SelProjectCtg reads the same rows without a table. ctgDescr's lookups read from it, so it
    // must keep CTGID and CTGDESCR. SelectProject pairs ProjectSelection with its field list, and
    // the two must stay in step.
    all << structure
        << readOnly("SelProjectCtg", "SELECT * FROM prjCTG WHERE (((prjCTG.PRJID)=3))",
                    pick("prjCTG", {"CTGID", "CTGDESCR", "PRJID", "CTGIDROOT"}))
        << readOnly("SelectCtg", "select *  from TAB_CTG", tableColumns("TAB_CTG"))
        << readOnly("SelectProject", ProjectSelection, projectSelectionFields());

    // Work entries of the workspace.
    all << cached("WcardDetail", "select  * from worksDETAIL where wcardID=-1", "worksDETAIL",
                  notFindingRow(pick("worksDETAIL", {"wID", "wcardID", "wPLACE", "wDESCR", "wDATE", "wstatID",
                                                     "wPRICE", "wPCS", "wDISCp", "unitID",
                                                     calculated("MyAmount", "Συν. Αξία"),
                                                     calculated("MyDebit", "Τελική Χρέωση"),
                                                     calculated("MyDiscount", "Εκπτωση"), "CTGID", ctgDescr(),
                                                     "PRJID", "DEBITTO_ID"}),
                                {"wDATE", "wstatID"}),
                  formatted)
        << cached("DebitDetail", "select  * from worksDETAIL where 0=1", "worksDETAIL",
                  notFindingRow(debitWorkFields(), {"wDATE", "wPCS"}), formatted);
    // wcardID goes right after wID with its own label; otherwise the list is debitWorkFields.
    // WcardDetail, above, opens over wcardID=-1 and clears usedToFindRow on wDATE and wstatID,
    // DebitDetail on wDATE and wPCS; DelayWorks below also clears it on DEBITTO_ID.
    QList<Field> delayed = insertAfter(debitWorkFields(), "wID", {from("worksDETAIL", "wcardID", "Από το δελτίο")});
    all << cached("DelayWorks", "select  * from worksDETAIL where 0=1", "worksDETAIL",
                  notFindingRow(delayed, {"wDATE", "wPCS", "DEBITTO_ID"}), formatted);
    // wmatDETAIL has no wcardID: a filter on it fails as soon as the dataset
    // opens. "0=1" gives what the filter meant, the columns and no rows.
    all << cached("WcardMaterial", "select  *  from wmatDETAIL where 0=1", "wmatDETAIL",
                  pick("wmatDETAIL", {"wmatID", "matID", "wmatDESCR", "wmatCOST", "wmatPCS", "wmatPRICE",
                                      "wmatDISCp", calculated("MyAmount", "Συν. Κόστος"),
                                      calculated("MyDebit", "Τελική Χρέωση"), calculated("MyDiscount", "Εκπτωση"),
                                      calculated("MySalesValue", "Συνολική Τιμή"), ctgDescr(), "CTGID", "PRJID",
                                      "wDATE", "DEBITTO_ID"}),
                  formatted)
        << cached("WcardStuff", "select  *  from wstuffDETAIL where 0=1", "wstuffDETAIL",
                  pick("wstuffDETAIL", {"stfwID", "wcardID", "stufID", "stfLaborPays", "stfwHOURS", "stfwHOURSov",
                                        lookedUp("StuffName", QString(),
                                                 {"stufID", "LookUpStuff", "stufID", "stufNAME"}),
                                        "PRJID", "wDATE", "stfMemo"}),
                  formatted)
        << readOnly("DebitMaterials", QString(),
                    {integerValue("TBLID"), integerValue("PRJID"),
                     expression("MYDATE", ColumnType::DateTime, "Ημερομηνία"),
                     expression("MYDESCR", ColumnType::Text, "Περιγραφή", 255), floatValue("MYCOST", "Κόστος"),
                     floatValue("MYPRICE", "Τιμή"), floatValue("MYDISCPCNT", "% Εκπτωση"),
                     calculated("MyNetValue", "Τελική Χρέωση")},
                    formatted);

    // Ledgers.
    QList<Field> expenses = tableColumns("prοjEXPENCES");
    // NetValue is appended after all of the expense table's columns.
    expenses << calculated("NetValue", "Καθαρή Αξία");
    all << cached("ProjectExpens", "select *  from prοjEXPENCES WHERE 0=1", "prοjEXPENCES", expenses, formatted);
    // The five calculated amounts go right after minvVATp, giving …, minvVATp, FinalDebitValue,
    // MyVatValue, CostVatValue, TotalCostValue, TotalDebitValue, minvDISCp.
    QList<Field> invoices = insertAfter(tableColumns("matINVOICES"), "minvVATp",
                                        {calculated("FinalDebitValue", "Τελική Χρέωση"),
                                         calculated("MyVatValue", "ΦΠΑ"), calculated("CostVatValue", "ΦΠΑ"),
                                         calculated("TotalCostValue", "Συν. Ποσό"),
                                         calculated("TotalDebitValue", "Συν. Χρέωση")});
    // minvDISCp is already last after that insert, so moveToEnd leaves the order as it is.
    all << cached("MatInvoices", "select *  from matINVOICES where 0=1", "matINVOICES",
                  moveToEnd(invoices, {"minvDISCp"}), formatted)
        << cached("ProjectPays", "select *    from projPAYS Where 0=1", "projPAYS", tableColumns("projPAYS"),
                  formatted);
    // Six fields go after PinvREDUCp: MyVatValue, MyRetValue and MyTaxValue, then MyWeekNumber and
    // MyMonth with their default labels, then NetPay; PinvVATp and PinvTAXp follow them.
    QList<Field> issued = insertAfter(tableColumns("projINVOICES"), "PinvREDUCp",
                                      {calculated("MyVatValue", "ΦΠΑ"), calculated("MyRetValue", "Παρακράτηση"),
                                       calculated("MyTaxValue", "Φόρος"), weekNumber(), monthLabel(),
                                       calculated("NetPay", "Πληρωτέο")});
    // Moving PinvVATp puts it after PinvTAXp, then moving PinvTAXp puts that after it again, so
    // the two end last in table order, where they already were. "0=0" reads every issued invoice.
    all << cached("ProjectINVOICES", "select  * from projINVOICES where 0=0", "projINVOICES",
                  moveToEnd(issued, {"PinvVATp", "PinvTAXp"}), formatted);

    // Analyses; their windows give them their statements.
    all << direct("qLaborData",
                  {expression("STUFFID", ColumnType::Integer), from("dataSTUFF", "stufNAME", "Τεχνικός"),
                   expression("DATADATE", ColumnType::DateTime, "Ημερομηνία"), monthLabel(), weekNumber(),
                   calculated("TotalStuffCost", "Συνολικό κόστος"), floatValue("NormalCost", "Κόστος Εργασίας"),
                   floatValue("OverCost", "Κόστος Υπερωρίας"), floatValue("NORMALHOURS", "Ωρες Εργασίας"),
                   floatValue("OVERHOUSRS", "Ωρες Υπερωρίας"), from("dataPROJECTS", "prjCODE", "Κ. Έργου"),
                   from("dataPROJECTS", "prjDESCR1", "Για το έργο"), from("dataPROJECTS", "prjID", QString()),
                   from("wstuffDETAIL", "stfLaborPays", "Ημερομίσθια"),
                   floatValue("NormalPay", "Ποσό κανονικής εργασίας"), floatValue("OverPay", "Ποσό υπερωρίας"),
                   calculated("TotalStuffPay", "Συνολικό ποσό")})
        << direct("qryProjectExpens",
                  {from("dataPROJECTS", "prjCODE", "Κωδ.Εργου"), from("dataPROJECTS", "prjDESCR1", "Περιγραφή Εργου"),
                   from("prοjEXPENCES", "PexpDATE", "Ημερομηνία"), from("TAB_prjEXPENC", "TexpDESCR", "Εξοδο"),
                   from("prοjEXPENCES", "PexpAMMOUNT", "Ποσό"), from("prοjEXPENCES", "PexpVAT", "Περιεχ.ΦΠΑ"),
                   monthLabel(), weekNumber(), calculated("MyNetValue", "Καθαρή Αξία")})
        << direct("qryMatInvoices",
                  {from("dataPROJECTS", "prjCODE", "Κωδ.Εργου"), from("dataPROJECTS", "prjDESCR1", "Εργο"),
                   from("dataSUPLLIERS", "supNAME", "Προμηθευτής"), from("matINVOICES", "minvDATE", "Ημερομηνία"),
                   from("matINVOICES", "minvNO", "Αρ.Τιμολογίου"), from("matINVOICES", "minvCOST", "Κόστος"),
                   from("matINVOICES", "minvPRICE", "Τιμή"), monthLabel(), weekNumber(),
                   calculated("FinalDebitValue", "Τελική Χρέωση"), calculated("MyVatValue", "Αξία ΦΠΑ"),
                   calculated("CostVatValue", "ΦΠΑ"), calculated("TotalCostValue", "Συν. Ποσό"),
                   calculated("TotalDebitValue", "Συν. Χρέωση"), from("matINVOICES", "minvVATp", "%ΦΠΑ"),
                   from("matINVOICES", "minvDISCp", "%Εκπτωσης")})
        << direct("qryProjectPays", paymentsAnalysisFields());
    // The totals window's cheques of every project and date, apart from the
    // payments ledger's analysis of one period.
    all << direct("qryTotalCheques", paymentsAnalysisFields());
    // Built by readOnly rather than direct, so it is Cached, with neither table nor statement. Its
    // NormalPay, OverPay and TotalStuffPay match qLaborData's, and its hour and cost columns are
    // bare Float expressions, not schema copies.
    all << readOnly("rStuffPP", QString(),
                    {from("wstuffDETAIL", "wDATE", "Ημερομηνία"), from("TAB_StufSPECS", "STUFspecDESCR", "Ειδικότητα"),
                     from("dataSTUFF", "stufNAME", "Τεχνικός"), floatValue("TraspH", "Ω. Μετακ."),
                     floatValue("WorkH", "Ω. Εργασίας"), floatValue("OverH", "Ω. Υπερωρίας"),
                     floatValue("TworkH", "Σύν. Ωρών"), floatValue("stufHCOST", "Κοσ. Ω. Εργασ."),
                     floatValue("stufHCOSTov", "Κοσ. Ω. Υπερ."), floatValue("Wcost", "Αξία Κόστους Εργασίας"),
                     floatValue("OVcost", "Αξία Κόστους Υπερωρίας"), floatValue("LBcost", "Συν. Κόστος"),
                     from("dataPROJECTS", "prjCODE", "Κωδ. Εργου"), from("dataPROJECTS", "prjDESCR1", "Περιγραφή έργου"),
                     from("TAB_prjSTATUS", "pstatDESCR", "Φάση έργου"), monthLabel(), weekNumber(),
                     from("wstuffDETAIL", "stfLaborPays", "Ημερομίσθια"),
                     floatValue("NormalPay", "Ποσό κανονικής εργασίας"), floatValue("OverPay", "Ποσό υπερωρίας"),
                     calculated("TotalStuffPay", "Συνολικό ποσό")},
                    formatted);
    // The one direct dataset in this list that carries its own statement; its fields are
    // TAB_worksSTATUS's two columns, in the order it selects them.
    all << direct("WorkStatus", tableColumns("TAB_worksSTATUS"), DisplayFormats::None,
                  "SELECT TAB_worksSTATUS.wstatID, TAB_worksSTATUS.wstatDESCR\nFROM TAB_worksSTATUS");

    // Report queries; the workspace gives them their statements.
    all << direct("LABOR_TOTALS",
                  {from("dataPROJECTS", "prjID", QString()), floatValue("wHoursTOT", "Ωρ. Εργασίας"),
                   floatValue("ovHoursTOT", "Ωρ. Υπερωρίας"), floatValue("TotalWorkHours"),
                   floatValue("TotalWorkCost")})
        << direct("MY_COSTS", namedAmounts())
        << direct("MY_DEBIT", {integerValue("prjID"), floatValue("pInvTOT"), floatValue("pVatTOT"),
                               floatValue("pTaxTOT"), floatValue("pExtTOT"), floatValue("pInvCharge"),
                               floatValue("pReducTOT")})
        << direct("Z_DEBIT_ALL", namedAmounts())
        << direct("Z_PAYS", {integerValue("prjID"), floatValue("MYVALUE")})
        << direct("Z_DEBIT_ADDON", {integerValue("prjID"), floatValue("pinvVAT"), floatValue("pinvTAX"),
                                    floatValue("REDUC"), floatValue("pinvEXTRA"), floatValue("pInvCharge")})
        << direct("Prn_MaterialInvoices", tableColumns("matINVOICES"))
        << direct("PrnDebitMaterials",
                  {integerValue("TBLID"), integerValue("PRJID"), expression("MYDATE", ColumnType::DateTime),
                   expression("MATERIAL", ColumnType::Text, {}, 50), expression("MYDESCR", ColumnType::Text, {}, 30),
                   floatValue("QTY"), floatValue("MYPRICE"), floatValue("MYVALUE"), floatValue("MYDISCPCNT"),
                   floatValue("MYNETVALUE"), floatValue("MYCOST")})
        << direct("PrnDebitWorks",
                  {integerValue("CTGID"), integerValue("PRJID"), expression("CTGDESCR", ColumnType::Text, {}, 50),
                   expression("wDESCR", ColumnType::Text, {}, 255), floatValue("wPRICE"), floatValue("wPCS"),
                   expression("unitDESCR", ColumnType::Text, {}, 5), floatValue("MYVALUE"), floatValue("MYNETVALUE"),
                   floatValue("wDISCp")},
                  DisplayFormats::None)
        << direct("Z_DEBIT_ANALYSIS",
                  {integerValue("prjID"), integerValue("CTGID"), integerValue("CTGIDROOT"),
                   expression("CTGDESCR", ColumnType::Text, {}, 255),
                   expression("WORKDESCRIPTION", ColumnType::Text, {}, 255), floatValue("DEBIT"),
                   expression("DEBITO", ColumnType::Text, {}, 255), integerValue("DEBITTO_ID")});

    // One-off statements: its fields are whatever the statement returns.
    DatasetDefinition foo = readOnly("FooDataSet", QString(), {});
    // FooDataSet has neither a statement nor any fields.
    all << foo;
    return all;
}

// Two Direct report datasets, kept out of datasets() but found by find after it. They select
// everything from P5_ProjectTOTAL and PP5_prjACCOUNT.
QList<DatasetDefinition> buildReportTotals()
{
    // Only a shorter name for floatValue, used for the money columns.
    const auto money = [](const char *name, const char *label) { return floatValue(name, label); };
    // prjID and clientID are expressions typed Counter, not copies of schema columns; the
    // calculated cost, profit and percentage fields sit among the returned amounts in display
    // order.
    DatasetDefinition total = direct(
        "ProjectTotal_",
        {integerValue("yID"), expression("prjID", ColumnType::Counter), from("dataPROJECTS", "prjCODE", "Κωδ. Εργου"),
         from("dataPROJECTS", "prjDESCR1", "Περιγραφή έργου"), expression("clientID", ColumnType::Counter),
         expression("clientNAME", ColumnType::Text, "Πελάτης", 50), money("MatCost", "Κόστος Υλικών"),
         money("stuffCOST", "Αμοιβές"), money("expCOST", "Έξοδα"), calculated("ProjectCost", "Κόστος Έργου"),
         money("MatCharge", "Χρέωση Υλικών"), money("worksCHARGE", "Χρέωση Εργασιών"),
         money("BUJETCHARGE", "Προϋπολογισμός"), money("prjCHARGE", "Χρέωση Έργου"),
         calculated("GrossProfit", "Μικτό Περιθώριο"), calculated("GrossProfitPcnt", "% Μικτό Περιθώριο"),
         calculated("MatCostPcnt", "% Υλικά επί του κόστους"), calculated("stuffCostPcnt", "% Αμοιβές επί του κόστους"),
         calculated("MatChargePcnt", "% Υλικά επί της χρέωσης"),
         calculated("stuffChargePcnt", "% Αμοιβές επί της χρέωσης")},
        DisplayFormats::Report, "SELECT * FROM P5_ProjectTOTAL;");
    // The same layout for the account; here every amount is a plain Float expression and none is
    // calculated.
    DatasetDefinition account = direct(
        "ProjectAccount_",
        {integerValue("yID"), expression("prjID", ColumnType::Counter), from("dataPROJECTS", "prjCODE", "Κωδ. Έργου"),
         from("dataPROJECTS", "prjDESCR1", "Περιγραφή Έργου"), expression("CLIENTNAME", ColumnType::Text, "Πελάτης", 50),
         money("TOTALammount", "Τιμολογημένα"), money("TOTALvat", "ΦΠΑ"), money("TOTALtax", "Πρόσθ. Φόροι"),
         money("TOTALredc", "Παρακρατήσεις"), money("TOTALinvADD", "Πρόσθ. από Τιμολόγια"),
         money("TOTALprjCHARGE", "Χρέωση Έργου"), money("TOTtoPAY", "Προς Πληρωμή"), money("cashTOT", "Μετρητά"),
         money("CHKpTOT", "Εξοφλ. Επιταγές"), money("CHKoTOT", "Ανοιχτές Επιταγές"), money("PAYED", "Σύνολο Πληρωμών"),
         money("REST", "Υπόλοιπο")},
        DisplayFormats::Report, "SELECT * FROM PP5_prjACCOUNT");
    return {total, account};
}

} // namespace

// Returns the first field whose name matches without regard to case, or null when none does. The
// pointer refers into this definition's own list, so it lasts only as long as the definition.
const Field *DatasetDefinition::field(const QString &fieldName) const
{
    for (const Field &f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// An unknown name, in any case, gets a reference to one shared empty list rather than a failure.
const QList<Field> &tableColumns(const QString &table)
{
    static const QList<Field> none;
    // value() gives an empty key for a name not in the map, and no schema table has an empty name,
    // so constFind then misses.
    const QString key = tableNamesByCase().value(table.toCaseFolded());
    const auto it = schemaTables().constFind(key);
    return it == schemaTables().cend() ? none : *it;
}

QStringList tableNames()
{
    // Sorted, since QHash keys come in no fixed order.
    QStringList names = schemaTables().keys();
    names.sort();
    return names;
}

const QList<DatasetDefinition> &datasets()
{
    // Built on the first call; later calls return the same list.
    static const QList<DatasetDefinition> all = buildDatasets();
    return all;
}

const QList<DatasetDefinition> &reportTotals()
{
    // Built on the first call, separately from datasets().
    static const QList<DatasetDefinition> all = buildReportTotals();
    return all;
}

// Matches dataset names exactly, with case, unlike tableColumns and field. datasets() is searched
// before reportTotals(), and the first match wins. Forming the list of the two builds both, if
// they are not yet built.
const DatasetDefinition *find(const QString &name)
{
    for (const QList<DatasetDefinition> *list : {&datasets(), &reportTotals()}) {
        for (const DatasetDefinition &d : *list) {
            if (d.name == name)
                return &d;
        }
    }
    return nullptr;
}

} // namespace XdmCatalogue
