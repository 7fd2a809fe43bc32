/*
 * Fills a new database with sample content through SqliteEngine, binding every inserted value as a
 * parameter. fillDemoFirm writes the company row, the lookup tables, customers, suppliers, staff,
 * materials and the work template, then for each project its structure through ProjectStructure
 * and its dated works, materials, labour, expenses, invoices and payments. It ends by setting the
 * TAB_YEARS counters to match the codes it handed out. Dates are taken relative to the current
 * day, and fixed random seeds make the other values repeat from run to run. fillBulk adds a
 * requested number of work, material and labour rows spread over synthetic projects.
 */
#include "demodata.h"
#include "projects/projectstructure.h"

#include "platform/db/sqliteengine.h"

#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariantMap>

namespace {

// Inserts one row through the engine, values bound as parameters.
qint64 insert(SqliteEngine &db, const QString &table, const QList<QPair<QString, QVariant>> &values)
{
    // Values are named p0, p1, … in order, so {{"zDESCR", x}} becomes "INSERT INTO TAB_Zones
    // (zDESCR) VALUES (:p0)" with x bound to p0; table and column names go into the text unbound.
    QStringList columns, names;
    SqlParams params;
    for (int i = 0; i < values.size(); ++i) {
        columns << values.at(i).first;
        const QString name = QStringLiteral("p%1").arg(i);
        names << QLatin1Char(':') + name;
        params.insert(name, values.at(i).second);
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                        names.join(QStringLiteral(", "))),
               params);
    // The new row's key is returned so callers can link child rows to it, as the project and staff
    // loops do.
    return db.lastInsertedKey();
}

using Row = QList<QPair<QString, QVariant>>;

// group and unit are written as matGroupID and unitID; cost and retail go to matPCost and
// matPRetail.
struct Material { int group; const char *type; const char *descr; int unit; double cost; double retail; };
// hourCost is given per row rather than derived, while the hourly pay is derived from dailyPay at
// insert time.
struct Staff { const char *name; int speciality; double dayCost; double hourCost; double dailyPay; int status; };

const Material Materials[] = {
    {2, "Πλακίδιο δαπέδου", "Πλακίδιο πορσελανάτο 60x60 γκρι", 2, 18.5, 27.0},
    {2, "Πλακίδιο τοίχου", "Πλακίδιο μπάνιου 30x60 λευκό ματ", 2, 14.2, 21.5},
    {2, "Κόλλα", "Κόλλα πλακιδίων C2TE 25kg", 1, 9.8, 14.0},
    {2, "Αρμόστοκος", "Αρμόστοκος εποξειδικός 5kg", 1, 22.0, 32.0},
    {3, "Χρώμα", "Πλαστικό χρώμα εσωτερικού λευκό 10lt", 1, 38.0, 55.0},
    {3, "Αστάρι", "Αστάρι νερού 10lt", 1, 24.0, 36.0},
    {3, "Στόκος", "Στόκος σπατουλαρίσματος 5kg", 1, 7.5, 11.0},
    {4, "Σωλήνας", "Σωλήνας πολυστρωματικός Φ16", 3, 1.9, 3.2},
    {4, "Είδη υγιεινής", "Λεκάνη κρεμαστή με καζανάκι", 1, 185.0, 260.0},
    {4, "Είδη υγιεινής", "Νιπτήρας πορσελάνης 60cm", 1, 72.0, 105.0},
    {4, "Μπαταρία", "Μπαταρία νιπτήρα αναμεικτική", 1, 48.0, 70.0},
    {4, "Αποχέτευση", "Σωλήνας αποχέτευσης PVC Φ100", 3, 3.4, 5.5},
    {5, "Καλώδιο", "Καλώδιο ΝΥΜ 3x1,5", 3, 0.85, 1.4},
    {5, "Καλώδιο", "Καλώδιο ΝΥΜ 3x2,5", 3, 1.3, 2.1},
    {5, "Διακόπτης", "Διακόπτης χωνευτός απλός", 1, 4.2, 7.5},
    {5, "Πρίζα", "Πρίζα σούκο χωνευτή", 1, 4.8, 8.0},
    {5, "Πίνακας", "Ηλεκτρικός πίνακας 24 θέσεων", 1, 65.0, 98.0},
    {5, "Φωτιστικό", "Φωτιστικό LED οροφής στρογγυλό", 1, 19.0, 32.0},
    {6, "Τσιμέντο", "Τσιμέντο Portland 50kg", 1, 7.2, 10.0},
    {6, "Άμμος", "Άμμος λατομείου", 4, 0.04, 0.07},
    {6, "Τούβλα", "Τούβλο διάτρητο 9x12x19", 1, 0.32, 0.5},
    {6, "Μόνωση", "Στεγανωτικό επαλειφόμενο 20kg", 1, 42.0, 60.0},
    {7, "Γυψοσανίδα", "Γυψοσανίδα λευκή 12,5mm", 2, 3.9, 6.5},
    {7, "Προφίλ", "Ορθοστάτης γαλβανιζέ 50mm", 3, 1.1, 1.8},
    {7, "Βίδες", "Βίδες γυψοσανίδας (κουτί 1000)", 1, 8.0, 12.0},
    {1, "Αναλώσιμα", "Σακούλες μπαζών", 1, 0.35, 0.6},
    {1, "Αναλώσιμα", "Νάιλον προστασίας 4x5m", 1, 2.1, 3.5},
};

// The last two entries carry status 2; the crew choice below only reaches the first ten entries.
const Staff StaffList[] = {
    {"Αντωνίου Νικόλαος", 2, 95.0, 11.9, 80.0, 1},     {"Βασιλείου Δημήτρης", 3, 90.0, 11.25, 75.0, 1},
    {"Γεωργίου Κωνσταντίνος", 4, 85.0, 10.6, 70.0, 1},  {"Δημητρίου Παναγιώτης", 5, 75.0, 9.4, 62.0, 1},
    {"Ευαγγέλου Σπύρος", 1, 60.0, 7.5, 50.0, 1},        {"Ζαχαρίου Αλέξανδρος", 1, 58.0, 7.25, 48.0, 1},
    {"Ηλιόπουλος Θανάσης", 4, 88.0, 11.0, 72.0, 1},     {"Θεοδώρου Μιχάλης", 2, 92.0, 11.5, 78.0, 1},
    {"Καραγιάννης Στέλιος", 6, 140.0, 17.5, 115.0, 1},  {"Λαμπράκης Γιάννης", 5, 72.0, 9.0, 60.0, 1},
    {"Μαυρίδης Χρήστος", 3, 88.0, 11.0, 73.0, 2},       {"Νικολάου Ευάγγελος", 1, 55.0, 6.9, 45.0, 2},
};

// Columns are name, street, postcode with area, and phone; the project rows reuse indexes 0, 2 and
// 3.
const char *const Customers[][4] = {
    {"Παπαδόπουλος Γεώργιος", "Αγίας Σοφίας 14", "151 24 Μαρούσι", "6944123456"},
    {"Ιωάννου Μαρία", "Πατησίων 210", "112 56 Αθήνα", "6972345678"},
    {"Κωνσταντίνου Ελένη", "Κύπρου 33", "166 74 Γλυφάδα", "6981234567"},
    {"Οικοδομική Αιγαίου Α.Ε.", "Λεωφ. Συγγρού 150", "176 71 Καλλιθέα", "2109561234"},
    {"Πολυκατοικία Ηρώων Πολυτεχνείου 45", "Ηρώων Πολυτεχνείου 45", "185 36 Πειραιάς", "2104123456"},
    {"Σταυρόπουλος Ανδρέας", "Θησέως 8", "145 62 Κηφισιά", "6945678901"},
    {"Μιχαηλίδου Σοφία", "Ελευθερίου Βενιζέλου 77", "171 23 Νέα Σμύρνη", "6932109876"},
    {"Αλεξίου Παύλος", "Δημοκρατίας 19", "121 32 Περιστέρι", "6977001122"},
    {"Ξενοδοχείο Ακρογιάλι", "Παραλιακή 3", "190 13 Ανάβυσσος", "2291054321"},
    {"Τσακίρης Βασίλειος", "Μεσογείων 301", "153 43 Αγία Παρασκευή", "6955443322"},
    {"Δήμος Παλαιού Φαλήρου", "Τερψιχόρης 51", "175 62 Παλαιό Φάληρο", "2132020000"},
};

// Columns are name, address and phone; index 0 also names the supplier a cheque is passed on to.
const char *const Suppliers[][3] = {
    {"Κεραμικά Αττικής Α.Ε.", "Λεωφ. Αθηνών 220", "2105312345"},
    {"Χρώματα Νικολάου Ο.Ε.", "Πειραιώς 95", "2103456789"},
    {"Υδραυλικά Δημητρίου", "Θηβών 180", "2104901234"},
    {"Ηλεκτρολογικό Υλικό Σταύρου", "Αχαρνών 402", "2102233445"},
    {"Δομικά Υλικά Μακρή", "Λεωφ. Φυλής 77", "2102612345"},
    {"Ξηρά Δόμηση Ελλάδος", "Βιομηχανική Περιοχή Ασπροπύργου", "2105578900"},
    {"Μεταλλικά Προφίλ Κρήτης", "Λεωφ. Κνωσού 12", "2810234567"},
    {"Ξυλουργεία Παπαθανασίου", "Ανθέων 5", "2105745612"},
    {"Κουφώματα Αλουμινίου Βορρά", "Μοναστηρίου 140", "2310512345"},
    {"Είδη Υγιεινής Λευκός Οίκος", "Κηφισίας 301", "2106123987"},
    {"Μονωτικά Ηπείρου", "Δωδώνης 44", "2651023456"},
};

// parent 0 marks a top-level kind of work; each sub-folder's id is its parent's id plus a small
// offset.
struct TemplateNode { int id; int parent; const char *descr; };
const TemplateNode Template[] = {
    {1, 0, "Προετοιμασία εργοταξίου"}, {2, 1, "Αποξηλώσεις"}, {3, 1, "Απομάκρυνση μπαζών"}, {4, 1, "Προστασία χώρων"},
    {10, 0, "Υδραυλικές εργασίες"}, {11, 10, "Ύδρευση"}, {12, 10, "Αποχέτευση"}, {13, 10, "Είδη υγιεινής"},
    {20, 0, "Ηλεκτρολογικές εργασίες"}, {21, 20, "Γραμμές και καλωδιώσεις"}, {22, 20, "Ηλεκτρικός πίνακας"},
    {23, 20, "Φωτισμός"},
    {30, 0, "Δάπεδα και πλακίδια"}, {31, 30, "Πλακίδια δαπέδου"}, {32, 30, "Πλακίδια τοίχου"},
    {40, 0, "Χρωματισμοί"}, {41, 40, "Στοκαρίσματα"}, {42, 40, "Βαφές τοίχων και οροφών"},
    {50, 0, "Ξηρά δόμηση"}, {51, 50, "Ψευδοροφές"}, {52, 50, "Χωρίσματα"},
};

// branch holds a template sub-folder id; a project gets this work only when that id is among its
// sub-folders. qtyMin and qtyMax bound the random quantity.
struct WorkKind { int branch; const char *descr; int unit; double price; double qtyMin; double qtyMax; };
const WorkKind Works[] = {
    {2, "Καθαίρεση πλακιδίων τοίχου", 2, 9.0, 10, 40},    {2, "Αποξήλωση ειδών υγιεινής", 1, 35.0, 1, 4},
    {3, "Φόρτωση και μεταφορά μπαζών", 7, 180.0, 1, 3},  {4, "Κάλυψη δαπέδων με νάιλον", 2, 1.5, 30, 90},
    {11, "Νέα δίκτυα ύδρευσης", 1, 650.0, 1, 1},          {12, "Αντικατάσταση αποχέτευσης", 3, 28.0, 6, 20},
    {13, "Τοποθέτηση λεκάνης κρεμαστής", 1, 120.0, 1, 2}, {13, "Τοποθέτηση νιπτήρα και μπαταρίας", 1, 70.0, 1, 2},
    {21, "Νέες γραμμές ρευματοδοτών", 1, 45.0, 6, 18},    {22, "Αντικατάσταση ηλεκτρικού πίνακα", 1, 380.0, 1, 1},
    {23, "Τοποθέτηση φωτιστικών", 1, 25.0, 4, 12},        {31, "Τοποθέτηση πλακιδίων δαπέδου", 2, 22.0, 15, 80},
    {32, "Τοποθέτηση πλακιδίων τοίχου", 2, 24.0, 10, 40}, {41, "Σπατουλάρισμα τοίχων", 2, 6.5, 60, 250},
    {42, "Βαφή τοίχων δύο στρώσεις", 2, 5.8, 80, 300},    {42, "Βαφή οροφών", 2, 6.2, 30, 100},
    {51, "Ψευδοροφή γυψοσανίδας", 2, 28.0, 8, 40},        {52, "Χώρισμα γυψοσανίδας διπλό", 2, 34.0, 6, 25},
};

struct Project {
    // client and responsible are 1-based positions in Customers and in the inserted staff keys;
    // phase 2 or above counts as started, and phase 3 also gets a real end date.
    const char *descr1; const char *descr2; int client; int zone; int type; int phase; int responsible;
    int startDaysAgo; int lengthDays; double budget; const char *address;
    int templateNode;   // the template's kind of work the project's structure starts from
};
const Project Projects[] = {
    {"Ανακαίνιση διαμερίσματος Μαρουσίου", "Πλήρης ανακαίνιση 95 τ.μ.", 1, 2, 1, 3, 9, 560, 90, 38000,
     "Αγίας Σοφίας 14", 10},
    {"Ανακαίνιση μπάνιου και κουζίνας", "Διαμέρισμα 2ου ορόφου", 2, 1, 1, 3, 9, 300, 45, 14500, "Πατησίων 210", 30},
    {"Γραφεία Οικοδομικής Αιγαίου", "Διαμόρφωση χώρων γραφείων", 4, 3, 2, 2, 9, 120, 150, 62000,
     "Λεωφ. Συγγρού 150", 50},
    {"Κοινόχρηστα πολυκατοικίας Πειραιά", "Κλιμακοστάσιο, είσοδος, ταράτσα", 5, 5, 4, 2, 1, 75, 120, 21000,
     "Ηρώων Πολυτεχνείου 45", 40},
    {"Επισκευή ζημιών από υγρασία", "Μονοκατοικία Κηφισιάς", 6, 2, 3, 2, 2, 40, 60, 8800, "Θησέως 8", 1},
    {"Ανακαίνιση δωματίων ξενοδοχείου", "12 δωμάτια, προσφορά", 9, 3, 1, 1, 9, 10, 100, 96000, "Παραλιακή 3", 20},
};

// Nine entries; room choices below index them modulo 9.
const char *const Rooms[] = {"Σαλόνι", "Κουζίνα", "Μπάνιο", "WC", "Υπνοδωμάτιο", "Παιδικό δωμάτιο", "Διάδρομος",
                             "Μπαλκόνι", "Αποθήκη"};

// Rounds to whole cents: 25.678 becomes 2567.8, rounded to 2568, giving 25.68.
double money(double v) { return qRound64(v * 100.0) / 100.0; }

} // namespace

namespace DemoData {

void fillDemoFirm(SqliteEngine &db)
{
    // A fixed seed gives the same random sequence on each run, so amounts and quantities repeat,
    // while dates still move with the current day.
    QRandomGenerator rng(20100305);
    const QDate today = QDate::currentDate();
    // Uniform value from lo up to but not including hi.
    auto between = [&](double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); };

    // Updates the existing company row with key 1; no row is inserted here.
    db.execute(QStringLiteral(
        "UPDATE TAB_COMPANY SET DESCRIPTION='Αρμός Κατασκευαστική Ο.Ε.', MAIN_ADDRESS='Λεωφ. Κηφισίας 112', "
        "SECOND_ADDRESS='115 26 Αθήνα', PHONE1='210 6912345', PHONE2='210 6912346', FAX='210 6912347', "
        "MOBILE='694 4001122', BANK1='Λογ. όψεως GR12 0000 0000 0000 1234', BANK2='Λογ. όψεως GR34 0000 0000 0000 5678', "
        "AFM='998877665', DOY='Δ.Ο.Υ. Αμπελοκήπων', PRNTITLE1='Αρμός Κατασκευαστική Ο.Ε. - Ανακαινίσεις', "
        "PRNTITLE2='Κηφισίας 112, 115 26 Αθήνα - Τηλ. 210 6912345' WHERE ID=1"));

    // Lookup rows take their keys from the database, in the order listed here.
    for (const char *z : {"Βόρεια Προάστια", "Νότια Προάστια", "Δυτικά Προάστια", "Πειραιάς"})
        insert(db, QStringLiteral("TAB_Zones"), {{"zDESCR", QString::fromUtf8(z)}});
    for (const char *b : {"Λογαριασμός όψεως 1", "Λογαριασμός όψεως 2", "Συνεργατική τράπεζα"})
        insert(db, QStringLiteral("TAB_Banks"), {{"bankDESCR", QString::fromUtf8(b)}});
    for (const char *e : {"Μεταφορικά", "Καύσιμα", "Ενοίκιο μηχανημάτων", "Απομάκρυνση μπαζών", "Άδειες - παράβολα"})
        insert(db, QStringLiteral("TAB_prjEXPENC"), {{"TexpDESCR", QString::fromUtf8(e)}});
    for (const char *g : {"Πλακίδια", "Χρώματα", "Υδραυλικά", "Ηλεκτρολογικά", "Δομικά υλικά", "Ξηρά δόμηση"})
        insert(db, QStringLiteral("TAB_matGROUPS"), {{"matGroupDESCR", QString::fromUtf8(g)}});
    for (const char *c : {"Επιχείρηση", "Δημόσιο", "Πολυκατοικία"})
        insert(db, QStringLiteral("TAB_ClientCATEG"), {{"CLcategDESCR", QString::fromUtf8(c)}});
    for (const char *s : {"Ηλεκτρολόγος", "Υδραυλικός", "Πλακάς", "Ελαιοχρωματιστής", "Μηχανικός"})
        insert(db, QStringLiteral("TAB_StufSPECS"), {{"STUFspecDESCR", QString::fromUtf8(s)}});
    for (const char *t : {"Νέα κατασκευή", "Επισκευή", "Συντήρηση"})
        insert(db, QStringLiteral("TAB_prjTYPE"), {{"DESCR", QString::fromUtf8(t)}});
    for (const char *d : {"Κοινόχρηστα", "Ιδιοκτήτης διαμερίσματος Β"})
        insert(db, QStringLiteral("TAB_DEBITTO"), {{"DESCRIPTION", QString::fromUtf8(d)}});
    for (const char *r : Rooms)
        insert(db, QStringLiteral("TAB_ROOMS"), {{"DESCRIPTION", QString::fromUtf8(r)}});
    // This status row is inserted with an explicit ID of 3.
    insert(db, QStringLiteral("TAB_StufStatus"), {{"ID", 3}, {"DESCRIPTION", QStringLiteral("Εξωτερικός συνεργάτης")}});

    // The previous year's row; the current one comes with the first rows.
    const int thisYear = today.year();
    // Counters start at zero and are set at the end to the numbers actually used.
    insert(db, QStringLiteral("TAB_Years"), {{"yID", thisYear - 1}, {"yDESCR", QString::number(thisYear - 1)},
                                             {"PRGCOUNT", 0}, {"CUSCOUNT", 0}});

    // Customers, suppliers, staff.
    int n = 0;
    for (const auto &c : Customers) {
        ++n;
        // Codes use the previous year's two digits and a 3-digit sequence, so the first customer
        // in a given year gets "Π-<previous YY>-001", matching CUSCOUNT set at the end.
        insert(db, QStringLiteral("dataCLIENTS"),
               {{"clientCOD", QStringLiteral("Π-%1-%2").arg(thisYear % 100 - 1, 2, 10, QLatin1Char('0')).arg(n, 3, 10, QLatin1Char('0'))},
                {"clinetNAME", QString::fromUtf8(c[0])},
                {"CLcategID", n == 4 || n == 9 ? 2 : (n == 11 ? 3 : (n == 5 ? 4 : 1))},
                {"clientADRES1", QString::fromUtf8(c[1])}, {"clientADRES2", QString::fromUtf8(c[2])},
                {"clientAFM", QStringLiteral("0%1").arg(45000000 + n * 7919)},
                {"clientDOY", QStringLiteral("Δ.Ο.Υ. Αθηνών")}, {"clientTEL1", QString::fromUtf8(c[3])},
                {"clientEMAIL", QStringLiteral("pelatis%1@example.gr").arg(n)},
                {"clientCONTACT", QString::fromUtf8(c[0])}, {"clientConTEL", QString::fromUtf8(c[3])}});
    }
    for (const auto &s : Suppliers)
        insert(db, QStringLiteral("dataSUPLLIERS"),
               {{"supNAME", QString::fromUtf8(s[0])}, {"supADRES1", QString::fromUtf8(s[1])},
                {"supADRES2", QStringLiteral("Αττική")}, {"supTEL", QString::fromUtf8(s[2])},
                {"supCONTACT", QStringLiteral("Πωλήσεις")}});
    QList<qint64> staffIds;
    for (const auto &s : StaffList) {
        // An 8-hour day: a daily pay of 80 gives 10 per hour and 12.5 overtime at 1.25×.
        const double hourlyPay = s.dailyPay / 8.0;
        // staffIds keeps the keys in StaffList order and is read before each insert, so the phone
        // numbers vary by position.
        staffIds << insert(db, QStringLiteral("dataSTUFF"),
                           {{"stufNAME", QString::fromUtf8(s.name)}, {"STUFspecID", s.speciality},
                            {"stufTEL", QStringLiteral("210 55%1").arg(10000 + staffIds.size() * 137)},
                            {"stufMOBILE", QStringLiteral("697 %1").arg(3000000 + staffIds.size() * 4111)},
                            {"stufHCOST", s.hourCost}, {"stufHCOSTov", s.hourCost * 1.25},
                            {"stufHoursPerDay", 8.0}, {"stufDayCost", s.dayCost},
                            {"stufDayCharge", money(s.dayCost * 1.4)}, {"stufDailyPay", s.dailyPay},
                            {"stufSTATUS", s.status}, {"stufHourlyPay", hourlyPay},
                            {"stufOverHourPay", hourlyPay * 1.25},
                            {"stufCustomerChargePerHour", money(s.hourCost * 1.5)}});
    }
    for (const auto &m : Materials)
        insert(db, QStringLiteral("dataMATERIAL"),
               {{"matGroupID", m.group}, {"matTYPE", QString::fromUtf8(m.type)}, {"matDESCR", QString::fromUtf8(m.descr)},
                {"unitID", m.unit}, {"matPCost", m.cost}, {"matPRetail", m.retail}});
    // Template rows carry explicit CTGIDs so the branch ids in Works and Project.templateNode
    // match them.
    for (const auto &t : Template)
        insert(db, QStringLiteral("TAB_CTG"),
               {{"CTGID", t.id}, {"CTGDESCR", QString::fromUtf8(t.descr)}, {"CTGIDPARENT", t.parent}});

    // Projects with their structure and entries.
    QMap<int, int> projectsPerYear;
    for (const auto &p : Projects) {
        const QDate start = today.addDays(-p.startDaysAgo);
        const QDate end = start.addDays(p.lengthDays);
        const int year = start.year();
        // Numbering restarts for each start year, and QMap's default 0 makes the first project of
        // a year 1.
        const int number = ++projectsPerYear[year];
        // Code is YY-MM-NNN from the start date: a start in March of a year's first project gives
        // "YY-03-001".
        const QString code = QStringLiteral("%1-%2-%3").arg(year % 100, 2, 10, QLatin1Char('0'))
                                 .arg(start.month(), 2, 10, QLatin1Char('0')).arg(number, 3, 10, QLatin1Char('0'));
        // Only phase 3 projects get an actual end: the planned end plus 0 to 11 days.
        const QVariant realEnd = p.phase == 3 ? QVariant(end.addDays(int(between(0, 12)))) : QVariant();
        const qint64 prj = insert(db, QStringLiteral("dataPROJECTS"),
            {{"yID", year}, {"mID", start.month()}, {"prjCODE", code}, {"prjDESCR1", QString::fromUtf8(p.descr1)},
             {"prjDESCR2", QString::fromUtf8(p.descr2)}, {"clientID", p.client + 1}, // key 1 is the first rows' customer
             {"prjCONTACT", QString::fromUtf8(Customers[p.client - 1][0])},
             {"prjConTEL", QString::fromUtf8(Customers[p.client - 1][3])}, {"zID", p.zone},
             {"prjADRES1", QString::fromUtf8(p.address)}, {"prjADRES2", QString::fromUtf8(Customers[p.client - 1][2])},
             {"prjBUJET", p.budget}, {"pstaID", p.phase}, {"prjSTART", start}, {"prjEND", end},
             {"prjENDreal", realEnd}, {"prjREM", QStringLiteral("Κωδικός έργου %1").arg(code)},
             {"prjTypeID", p.type}, {"stufID", staffIds.at(p.responsible - 1)}});

        // The structure, built as the projects window builds it: the main
        // branch of the project's principal kind of work from the template
        // with its sub-folders, two rooms under it, and one room under a
        // sub-folder (" - X").
        ProjectStructure structure(db);
        // Returns the id of the new top branch; its sub-folders are then read back from prjCTG by
        // CTGIDROOT.
        const int top = structure.AddMainBranch(int(prj), p.templateNode, 0);
        QList<int> leaves;
        const ResultSet subFolders = db.query(
            QStringLiteral("SELECT CTGID FROM prjCTG WHERE PRJID=%1 AND CTGIDROOT=%2 ORDER BY CTGID").arg(prj).arg(top));
        for (const auto &row : subFolders.rows)
            leaves << row.value(0).toInt();
        // Two rooms go under the top branch, picked at (prj + 0) and (prj + 2) modulo 9.
        for (int r = 0; r < 2; ++r)
            structure.AddRoom(int(prj), QString::fromUtf8(Rooms[(prj + r * 2) % 9]), structure.TopBranchID(int(prj)));
        // The third room is added only when the branch has sub-folders, under the first one in
        // CTGID order.
        if (!leaves.isEmpty())
            structure.AddRoom(int(prj), ProjectStructure::childRoomName(QString::fromUtf8(Rooms[(prj + 5) % 9])),
                              leaves.first());

        const bool started = p.phase >= 2;
        // Entries fall from the start up to the earlier of the planned end and yesterday: started
        // 10 days ago with 100 days planned gives span 10, so dates run from start to start + 9.
        // The floor of 1 keeps bounded() from getting 0.
        const int span = qMax(1, qMin(p.lengthDays, p.startDaysAgo));
        auto entryDate = [&]() { return start.addDays(int(rng.bounded(span))); };

        // Works: priced on every branch the project has; an offer has no dates past today.
        for (const auto &w : Works) {
            if (!leaves.contains(w.branch))
                continue;
            const double qty = std::round(between(w.qtyMin, w.qtyMax));
            // Unstarted projects get state 1, phase 3 gets 3, and others get a random state from 1
            // to 3.
            const int state = !started ? 1 : (p.phase == 3 ? 3 : 1 + int(rng.bounded(3)));
            insert(db, QStringLiteral("worksDETAIL"),
                   {{"wDESCR", QString::fromUtf8(w.descr)}, {"wDATE", started ? entryDate() : start},
                    {"wstatID", state}, {"wPRICE", w.price}, {"wPCS", qty},
                    {"wDISCp", double(QList<int>{0, 0, 5, 10}.at(int(rng.bounded(4))))}, {"unitID", w.unit},
                    {"CTGID", w.branch}, {"PRJID", prj}, {"DEBITTO_ID", p.client == 5 && rng.bounded(3) == 0 ? 2 : 1}});
        }
        // Unstarted projects stop here, with works but no materials, labour, money entries or
        // payments.
        if (!started)
            continue;

        // Materials from the catalogue.
        const int materialCount = 6 + int(rng.bounded(6));
        for (int i = 0; i < materialCount; ++i) {
            // The reference into Materials lets matID be derived from its position (&m -
            // Materials) + 1.
            const auto &m = Materials[rng.bounded(int(std::size(Materials)))];
            // Items of unit 2 take up to 60, others up to 20.
            const double qty = std::round(between(1, m.unit == 2 ? 60 : 20));
            insert(db, QStringLiteral("wmatDETAIL"),
                   {{"matID", int(&m - Materials) + 1}, {"wmatDESCR", QString::fromUtf8(m.type)}, {"wmatCOST", m.cost},
                    {"wmatPCS", qty}, {"wmatPRICE", m.retail}, {"wmatDISCp", rng.bounded(3) == 0 ? 5.0 : 0.0},
                    {"CTGID", leaves.isEmpty() ? top : leaves.at(int(rng.bounded(int(leaves.size()))))},
                    {"PRJID", prj}, {"wDATE", entryDate()}, {"DEBITTO_ID", 1}});
        }

        // Labour: a crew of three to five, several days each.
        const int crew = 3 + int(rng.bounded(3));
        for (int c = 0; c < crew; ++c) {
            // The index (prj × 3 + c) % 10 stays in 0–9, so the last two StaffList entries never
            // work on a project.
            const qint64 staff = staffIds.at((prj * 3 + c) % 10);
            // Each worker gets 4 to 11 days; a day-wage day records 0 hours instead of 8, and one
            // day in four adds 2 overtime hours.
            const int days = 4 + int(rng.bounded(8));
            for (int d = 0; d < days; ++d) {
                const bool dayWage = rng.bounded(2) == 0;
                insert(db, QStringLiteral("wstuffDETAIL"),
                       {{"wcardID", -1}, {"stufID", staff}, {"stfLaborPays", dayWage ? 1 : 0},
                        {"stfwHOURS", dayWage ? 0.0 : 8.0}, {"stfwHOURSov", rng.bounded(4) == 0 ? 2.0 : 0.0},
                        {"PRJID", prj}, {"wDATE", entryDate()},
                        {"stfMemo", d == 0 ? QStringLiteral("Έναρξη εργασιών") : QString()}});
            }
        }

        // Expenses, supplier invoices, invoices to the customer, payments.
        for (int e = 0; e < 3 + int(rng.bounded(3)); ++e) {
            // The amount includes 23% VAT, so the VAT part is amount × 23 / 123: 123.00 gives
            // 23.00.
            const double amount = money(between(40, 600));
            insert(db, QStringLiteral("prοjEXPENCES"),
                   {{"prjID", prj}, {"PexpDATE", entryDate()}, {"TexpID", 1 + int(rng.bounded(6))},
                    {"PexpDESCR", QStringLiteral("Δαπάνη εργοταξίου %1").arg(e + 1)}, {"PexpAMMOUNT", amount},
                    {"PexpVAT", money(amount * 23.0 / 123.0)}});
        }
        for (int i = 0; i < 2 + int(rng.bounded(3)); ++i) {
            const double cost = money(between(150, 1200));
            // The price is cost × 1.3, and only the first invoice gets a 5% discount.
            insert(db, QStringLiteral("matINVOICES"),
                   {{"prjID", prj}, {"supID", 2 + int(rng.bounded(11))}, {"minvDATE", entryDate()},
                    {"minvNO", QStringLiteral("ΤΔΑ %1").arg(1200 + prj * 17 + i)},
                    {"minvDESCR", QStringLiteral("Υλικά παραγγελίας %1").arg(i + 1)}, {"minvCOST", cost},
                    {"minvPRICE", money(cost * 1.3)}, {"minvVATp", 23.0}, {"minvDISCp", i == 0 ? 5.0 : 0.0}});
        }
        // Phase 3 bills 90% of the budget in three invoices, others 40% in one: a budget of 38000
        // in phase 3 gives 11400 each, dated start + 10, + 35 and + 60.
        const double invoiced = p.budget * (p.phase == 3 ? 0.9 : 0.4);
        const int invoices = p.phase == 3 ? 3 : 1;
        for (int i = 0; i < invoices; ++i)
            insert(db, QStringLiteral("projINVOICES"),
                   {{"prjID", prj}, {"PinvDATE", start.addDays(10 + i * 25)},
                    {"PinvNO", QStringLiteral("Α-%1").arg(300 + prj * 5 + i)},
                    {"PinvDESCR", QStringLiteral("Τιμολόγιο παροχής υπηρεσιών %1").arg(i + 1)},
                    {"PinvAMMOUNT", money(invoiced / invoices)}, {"PinvREDUCp", p.client == 4 ? 3.0 : 0.0},
                    {"PinvVATp", 24.0}, {"PinvTAXp", p.client == 4 ? 4.0 : 0.0}});

        // Payments: an advance in cash, then cheques: cleared, post-dated,
        // passed on to a supplier, and one that bounced.
        insert(db, QStringLiteral("projPAYS"),
               {{"prjID", prj}, {"payDATE", start.addDays(2)}, {"payDESCR", QStringLiteral("Προκαταβολή")},
                {"payAMMOUNT", money(p.budget * 0.2)}, {"paywID", 1}, {"bankID", 1}, {"chpID", 1}});
        // Each cheque is 12% of the budget; phase 3 projects get a fourth.
        const int cheques = p.phase == 3 ? 4 : 3;
        for (int c = 0; c < cheques; ++c) {
            // Cheque c is given 15 + 20c days after the start and due 60 + 15c days later: c = 1
            // is given at start + 35 and due at start + 110.
            const QDate given = start.addDays(15 + c * 20);
            const QDate due = given.addDays(60 + c * 15);
            // Past-due cheques get state 1 and later ones 2; the third cheque is always set to 3
            // with a supplier name.
            int state = due < today ? 1 : 2;
            QString passedTo;
            if (c == 2) {
                state = 3;
                passedTo = QString::fromUtf8(Suppliers[prj % 11][0]);
            }
            // State 4 applies only to the fourth cheque of the project with key 1.
            if (c == 3 && prj == 1)
                state = 4;
            insert(db, QStringLiteral("projPAYS"),
                   {{"prjID", prj}, {"payDATE", given}, {"payDESCR", QStringLiteral("Επιταγή έναντι")},
                    {"payAMMOUNT", money(p.budget * 0.12)}, {"paywID", 2},
                    {"payChkNO", QStringLiteral("%1").arg(70010000 + prj * 100 + c)},
                    {"bankID", 2 + int(rng.bounded(3))},
                    {"payChkFROM", QString::fromUtf8(Customers[p.client - 1][0]).left(30)},
                    {"payChkTO", QStringLiteral("Αρμός Κατασκευαστική Ο.Ε.")}, {"payChkDATE", due},
                    {"chpID", state}, {"payGiven", passedTo.isEmpty() ? QVariant() : QVariant(passedTo)}});
        }
    }

    // The year counters agree with the codes handed out.
    for (auto it = projectsPerYear.cbegin(); it != projectsPerYear.cend(); ++it)
        db.execute(QStringLiteral("UPDATE TAB_YEARS SET PRGCOUNT=%1 WHERE (((YID)= %2))").arg(it.value()).arg(it.key()));
    // Customers take keys 2 onwards: key 1 is the first rows' retail customer.
    db.execute(QStringLiteral("UPDATE TAB_YEARS SET CUSCOUNT=%1 WHERE (((YID)= %2))")
                   .arg(int(std::size(Customers))).arg(thisYear - 1));
}

void fillBulk(SqliteEngine &db, int count)
{
    // A separate fixed seed keeps the bulk rows repeatable between runs.
    QRandomGenerator rng(4242);
    // One project per thousand rows, but at least ten: 50000 gives 50 and 3000 gives 10.
    const int projects = qMax(10, count / 1000);
    const QDate first = QDate::currentDate().addYears(-2);
    QList<qint64> ids;
    for (int p = 0; p < projects; ++p) {
        // Bulk projects are coded B-000001 onwards and all start two years before today.
        const qint64 prj = insert(db, QStringLiteral("dataPROJECTS"),
            {{"yID", first.year()}, {"mID", first.month()}, {"prjCODE", QStringLiteral("B-%1").arg(p + 1, 6, 10, QLatin1Char('0'))},
             {"prjDESCR1", QStringLiteral("Συνθετικό έργο %1").arg(p + 1)}, {"clientID", 1}, {"zID", 1}, {"pstaID", 2},
             {"prjTypeID", 1}, {"prjSTART", first}, {"prjBUJET", 10000.0}});
        // Five top-level branches, CTGIDs 1 to 5, for the entries to hang from.
        for (int b = 1; b <= 5; ++b)
            insert(db, QStringLiteral("prjCTG"), {{"PRJID", prj}, {"CTGID", b}, {"CTGDESCR", QStringLiteral("Τμήμα %1").arg(b)},
                                                  {"CTGIDROOT", 0}});
        ids << prj;
    }
    // Each step writes three rows, one work, one material and one labour line, so count 1000 gives
    // 3000 rows on dates within 730 days of the first.
    for (int i = 0; i < count; ++i) {
        const qint64 prj = ids.at(int(rng.bounded(int(ids.size()))));
        const QDate date = first.addDays(int(rng.bounded(730)));
        const int branch = 1 + int(rng.bounded(5));
        // Prices run from 5.0 to 54.9 in steps of 0.1, and quantities from 1 to 40.
        insert(db, QStringLiteral("worksDETAIL"),
               {{"wDESCR", QStringLiteral("Εργασία %1").arg(i + 1)}, {"wDATE", date}, {"wstatID", 1},
                {"wPRICE", 5.0 + rng.bounded(500) / 10.0}, {"wPCS", 1.0 + rng.bounded(40)}, {"wDISCp", 0.0},
                {"unitID", 1}, {"CTGID", branch}, {"PRJID", prj}, {"DEBITTO_ID", 1}});
        // matID 1–20 refers to material rows by key.
        insert(db, QStringLiteral("wmatDETAIL"),
               {{"matID", 1 + int(rng.bounded(20))}, {"wmatDESCR", QStringLiteral("Υλικό %1").arg(i + 1)},
                {"wmatCOST", 1.0 + rng.bounded(300) / 10.0}, {"wmatPCS", 1.0 + rng.bounded(20)},
                {"wmatPRICE", 2.0 + rng.bounded(400) / 10.0}, {"wmatDISCp", 0.0}, {"CTGID", branch}, {"PRJID", prj},
                {"wDATE", date}, {"DEBITTO_ID", 1}});
        // stufID 1–10 refers to staff rows by key; each bulk labour line is 8 hours with 0 to 2
        // overtime.
        insert(db, QStringLiteral("wstuffDETAIL"),
               {{"wcardID", -1}, {"stufID", 1 + int(rng.bounded(10))}, {"stfLaborPays", 0}, {"stfwHOURS", 8.0},
                {"stfwHOURSov", double(rng.bounded(3))}, {"PRJID", prj}, {"wDATE", date}});
    }
}

} // namespace DemoData
