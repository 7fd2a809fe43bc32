// The schema as the program expects it: every table and column under its exact
// name and type, the saved queries with their columns and sums, the first rows.

#include "testdatabase.h"

#include "data/xdmcatalogue.h"

#include <QDate>
#include <QLocale>
#include <QTest>

using namespace TestDatabase;

namespace {

// Table: columns with their types (C Counter, I Integer, F Float, D DateTime,
// Tn Text(n), M Memo, B Blob), in the order of the table.
const char *const Tables[][2] = {
    {"TAB_Years", "yID C, yDESCR T4, PRGCOUNT I, CUSCOUNT I"},
    {"TAB_Months", "mID C, mDESCR T15"},
    {"TAB_Zones", "zID C, zDESCR T25"},
    {"TAB_Banks", "bankID C, bankDESCR T50"},
    {"TAB_Units", "unitID C, unitDESCR T5"},
    {"TAB_prjEXPENC", "TexpID C, TexpDESCR T30"},
    {"TAB_matGROUPS", "matGroupID C, matGroupDESCR T25"},
    {"TAB_ClientCATEG", "CLcategID C, CLcategDESCR T15"},
    {"TAB_prjSTATUS", "pstaID C, pstatDESCR T15"},
    {"TAB_StufSPECS", "STUFspecID C, STUFspecDESCR T20"},
    {"TAB_checksCASH", "chpID C, chpDESCR T20"},
    {"TAB_payWays", "paywID C, paywDESCR T15"},
    {"TAB_ROOMS", "ID C, DESCRIPTION T50"},
    {"TAB_prjTYPE", "ID C, DESCR T25"},
    {"TAB_DEBITTO", "ID C, DESCRIPTION T50"},
    {"TAB_worksSTATUS", "wstatID C, wstatDESCR T15"},
    {"TAB_StufStatus", "ID I, DESCRIPTION T50"},
    {"TAB_COMPANY", "ID I, DESCRIPTION T50, MAIN_ADDRESS T50, SECOND_ADDRESS T50, PHONE1 T50, PHONE2 T50, FAX T50, "
                    "MOBILE T50, BANK1 T50, BANK2 T50, AFM T50, DOY T50, PRNTITLE1 T50, PRNTITLE2 T50, MYLOGO B"},
    {"dataCLIENTS", "clientID C, clientCOD T15, clinetNAME T50, CLcategID I, clientADRES1 T50, clientADRES2 T50, "
                    "clientAFM T10, clientDOY T20, clientTEL1 T15, clientTEL2 T15, clientFAX T15, clientEMAIL T25, "
                    "clientCONTACT T50, clientConTEL T15, clientConEMAIL T25, clientLOGIS T50, clientLogTEL T15, "
                    "clientLogEMAIL T25, clientREM M"},
    {"dataSUPLLIERS", "supID C, supNAME T50, supADRES1 T50, supADRES2 T50, supTEL T15, supFAX T15, supCONTACT T25"},
    {"dataSTUFF", "stufID C, stufNAME T50, STUFspecID I, stufADRES1 T50, stufADRES2 T50, stufTEL T15, stufMOBILE T15, "
                  "stufAFM T10, stufDOY T25, stufREM M, stufHCOST F, stufHCOSTov F, stufHoursPerDay F, stufDayCost F, "
                  "stufDayCharge F, stufDailyPay F, stufAMKA T50, stufIKA T50, stufSTATUS I, stufHourlyPay F, "
                  "stufOverHourPay F, stufCustomerChargePerHour F"},
    {"dataMATERIAL", "matID C, matGroupID I, matTYPE T25, matDESCR T50, unitID I, matPCost F, matPRetail F"},
    {"dataPROJECTS", "prjID C, yID I, mID I, prjCODE T10, prjDESCR1 T50, prjDESCR2 T50, clientID I, prjCONTACT T50, "
                     "prjConTEL T15, zID I, prjADRES1 T50, prjADRES2 T50, prjBUJET F, pstaID I, prjSTART D, prjEND D, "
                     "prjENDreal D, prjREM M, prjTypeID I, stufID I"},
    {"TAB_CTG", "CTGID I, CTGDESCR T50, CTGIDPARENT I"},
    {"prjCTG", "PRJID I, CTGID I, CTGDESCR T50, CTGIDROOT I"},
    {"worksDETAIL", "wID C, wcardID I, wPLACE T20, wDESCR T255, wDATE D, wstatID I, wPRICE F, wPCS F, wDISCp F, "
                    "unitID I, CTGID I, PRJID I, DEBITTO_ID I"},
    {"wmatDETAIL", "wmatID C, matID I, wmatDESCR T30, wmatCOST F, wmatPCS F, wmatPRICE F, wmatDISCp F, CTGID I, "
                   "PRJID I, wDATE D, DEBITTO_ID I"},
    {"wstuffDETAIL", "stfwID C, wcardID I, stufID I, stfLaborPays I, stfwHOURS F, stfwHOURSov F, stfwTRANSP F, "
                     "PRJID I, wDATE D, stfMemo T255"},
    {"prοjEXPENCES", "PexpID C, prjID I, PexpDATE D, TexpID I, PexpDESCR T30, PexpAMMOUNT F, PexpVAT F"},
    {"matINVOICES", "minvID C, prjID I, supID I, minvDATE D, minvNO T15, minvDESCR T30, minvCOST F, minvPRICE F, "
                    "minvVATp F, minvDISCp F"},
    {"projPAYS", "payID C, prjID I, payDATE D, payDESCR T30, payAMMOUNT F, paywID I, payChkNO T50, bankID I, "
                 "payChkFROM T30, payChkTO T30, payChkDATE D, chpID I, payGiven T100"},
    {"projINVOICES", "PinvID C, prjID I, PinvDATE D, PinvNO T50, PinvDESCR T50, PinvAMMOUNT F, PinvREDUCp F, "
                     "PinvVATp F, PinvTAXp F"},
};

// Saved queries: the columns the program reads (types where the result is
// typed by declaration: C, I, F, D, T; "?" where any is fine).
const char *const Views[][2] = {
    {"Z_VIEW_PROJECT", "prjID C, pstatDESCR T, prjCODE T, prjDESCR1 T, prjDESCR2 T, prjCONTACT T, prjConTEL T, "
                       "PRJTYPE T, PRJ_ZONE T, CustomerName T, PrjStartDate D, PrjEndDate D, PrjAddress1 T, "
                       "PrjAddress2 T, ResponName T, ResponPhone T, ResponMobile T, prjBUJET F, prjSTART D, prjEND D, "
                       "prjENDreal D, prjREM M"},
    {"Z_LABOR_TOTALS", "prjID C, wHoursTOT F, ovHoursTOT F, TotalWorkHours F, TotalWorkCost F"},
    {"Z_MY_COSTS", "GRP I, prjID I, MYVALUE F, RNAME T"},
    {"Z_PRJ_DEBIT", "prjID I, pInvTOT F, pVatTOT F, pTaxTOT F, pExtTOT F, pInvCharge F, pReducTOT F"},
    {"Z_DEBIT_ALL", "GRP I, prjID I, MYVALUE F, RNAME T"},
    {"Z_ADDON_DEBIT", "prjID I, pinvVAT F, pinvTAX F, REDUC F, pinvEXTRA F, pInvCharge F"},
    {"Z_DEBIT_ANALYSIS", "prjID I, CTGID I, CTGIDROOT I, CTGDESCR T, WORKDESCRIPTION T, DEBIT F, DEBITO T, DEBITTO_ID I"},
    {"P5_ProjectTOTAL", "yID I, prjID C, prjCODE T, prjDESCR1 T, clientID C, clientNAME T, MatCost F, stuffCOST F, "
                        "expCOST F, MatCharge F, worksCHARGE F, BUJETCHARGE F, prjCHARGE F"},
    {"PP5_prjACCOUNT", "yID I, prjID C, prjCODE T, prjDESCR1 T, CLIENTNAME T, TOTALammount F, TOTALvat F, TOTALtax F, "
                       "TOTALredc F, TOTALinvADD F, TOTALprjCHARGE F, TOTtoPAY F, cashTOT F, CHKpTOT F, CHKoTOT F, "
                       "PAYED F, REST F"},
};

QString typeCode(const ResultColumn &c)
{
    switch (c.type) {
    case ColumnType::Counter: return QStringLiteral("C");
    case ColumnType::Integer: return QStringLiteral("I");
    case ColumnType::Float: return QStringLiteral("F");
    case ColumnType::DateTime: return QStringLiteral("D");
    case ColumnType::Text: return QStringLiteral("T") + (c.size > 0 ? QString::number(c.size) : QString());
    case ColumnType::Memo: return QStringLiteral("M");
    case ColumnType::Blob: return QStringLiteral("B");
    default: return QStringLiteral("?");
    }
}

} // namespace

// Runs its slots in declaration order against one database built in initTestCase. Only
// travelHoursDefaultToZero writes to it, and it deletes its own row again. firstRows builds its
// own file, so the shared one keeps the three projects that the sums and counts below are written
// for.
class TestSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tableColumns_data();
    void tableColumns();
    void catalogueMatchesTheDatabase();
    void savedQueryColumns_data();
    void savedQueryColumns();
    void savedQuerySums_data();
    void savedQuerySums();
    void projectSheetTakesTheParameter();
    void firstRows();
    void travelHoursDefaultToZero();
    void expensesTableOnlyUnderItsGreekName();
    void createRefusesAnExistingFile();

private:
    // Holds the fixture file for the whole run. createRefusesAnExistingFile needs that file to
    // still exist at the same path.
    QTemporaryDir m_dir;
    // Opened once over the fixture with every kind of entry. The expected sums in
    // savedQuerySums_data hold only for its fixed rows of projects 1 to 3.
    std::unique_ptr<SqliteEngine> m_db;
};

// Sets the Greek default locale before the fixture is created, so that every slot runs under the
// same default locale.
void TestSchema::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    // The file name matters. createRefusesAnExistingFile asks for a new database at this same path
    // and expects a refusal.
    m_db = createWithEveryKindOfEntry(m_dir.filePath(QStringLiteral("DomoraData.mdb")));
}

// Adds one data row per Tables entry and names it after the table, so a failing comparison says
// which table differs.
void TestSchema::tableColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns");
    for (const auto &t : Tables)
        QTest::newRow(t[0]) << QString::fromUtf8(t[0]) << QString::fromUtf8(t[1]);
}

// Reads the declared columns of one table and compares them, as a single string, with its Tables
// entry.
void TestSchema::tableColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, columns);
    // "where 0=1" returns no rows but still yields the column list, so the types come from the
    // declarations and not from stored values. For TAB_Months the result renders as "mID C, mDESCR
    // T15".
    const ResultSet rs = m_db->query(QStringLiteral("select * from %1 where 0=1").arg(table));
    QStringList actual;
    for (const auto &c : rs.columns)
        actual << c.name + QLatin1Char(' ') + typeCode(c);
    // The whole list is compared as one string, so any column that is added, missing, renamed,
    // retyped or moved fails this row.
    QCOMPARE(actual.join(QStringLiteral(", ")), columns);
}

// The data module's catalogue declares every table again, with the types and
// sizes its datasets check values against: it must say what the schema says.
void TestSchema::catalogueMatchesTheDatabase()
{
    // Each entry becomes one line of the form "table: col code, ...", so a mismatch in the list
    // comparison shows the table together with all its columns.
    const auto describe = [](const QString &table, const QStringList &columns) -> QString {
        return table + QStringLiteral(": ") + columns.join(QStringLiteral(", "));
    };
    QStringList database;
    // Only real tables are listed: saved queries have another type in sqlite_master, and names
    // beginning with "sqlite" belong to the engine itself.
    const ResultSet tables = m_db->query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    for (const auto &row : tables.rows) {
        const QString table = row.at(0).toString();
        QStringList columns;
        // The table name is bracketed here because it comes from the file rather than from the
        // literal list, and it may hold non-ASCII letters.
        for (const ResultColumn &c : m_db->query(QStringLiteral("select * from [%1] where 0=1").arg(table)).columns)
            columns << c.name + QLatin1Char(' ') + typeCode(c);
        database << describe(table, columns);
    }
    QStringList catalogue;
    for (const QString &table : XdmCatalogue::tableNames()) {
        QStringList columns;
        for (const XdmCatalogue::CatalogueField &f : XdmCatalogue::tableColumns(table)) {
            // Builds a throwaway ResultColumn only so that catalogue fields pass through the same
            // typeCode as the database columns. A Text field of size 25 therefore also renders as
            // "T25".
            ResultColumn c;
            c.type = f.type;
            c.size = f.size;
            columns << f.name + QLatin1Char(' ') + typeCode(c);
        }
        catalogue << describe(table, columns);
    }
    // sqlite_master's ORDER BY and the catalogue's own order need not agree on case, so both lists
    // are sorted case-insensitively. Only the contents then decide the comparison.
    database.sort(Qt::CaseInsensitive);
    catalogue.sort(Qt::CaseInsensitive);
    // Fails on a table present on one side only, as well as on any column difference.
    QCOMPARE(catalogue, database);
}

// Adds one data row per Views entry, named after the saved query.
void TestSchema::savedQueryColumns_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("columns");
    for (const auto &v : Views)
        QTest::newRow(v[0]) << QString::fromUtf8(v[0]) << QString::fromUtf8(v[1]);
}

// Saved queries have no declared types of their own, so the result of project 1 is what gets
// typed, column by column.
void TestSchema::savedQueryColumns()
{
    QFETCH(QString, view);
    QFETCH(QString, columns);
    // Typed from the rows of project 1, as the program reads them.
    const ResultSet rs = m_db->query(QStringLiteral("SELECT * FROM %1  WHERE prjID=1").arg(view));
    // If project 1 yields no row, this check fails with the query's name before any column is
    // compared.
    QVERIFY2(!rs.rows.isEmpty(), qPrintable(view));
    QStringList actual;
    for (const auto &c : rs.columns) {
        QString code = typeCode(c);
        // Only Text codes lose their size, because the Views list writes plain "T": "T50" becomes
        // "T". A Memo column keeps "M", as prjREM shows.
        if (code.startsWith(QLatin1Char('T')))
            code = QStringLiteral("T");
        actual << c.name + QLatin1Char(' ') + code;
    }
    QCOMPARE(actual.join(QStringLiteral(", ")), columns);
}

// Each expected row is the rowsText form of one result row, with cells joined by "|". The numbers
// agree with each other, and the notes below trace how.
void TestSchema::savedQuerySums_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("rows");
    // TotalWorkHours 10 is the 8 normal hours plus the 2 overtime hours.
    QTest::newRow("Z_LABOR_TOTALS") << "SELECT * FROM Z_LABOR_TOTALS  WHERE prjID=1"
                                    << QStringList{"1|8|2|10|138.75"};
    // pInvCharge 1200 is the invoiced 1000 plus the 200 extra; VAT 230, tax 0 and reduction 30 are
    // kept apart from it.
    QTest::newRow("Z_PRJ_DEBIT") << "SELECT * FROM Z_PRJ_DEBIT  WHERE prjID=1" << QStringList{"1|1000|230|0|200|1200|30"};
    // pInvCharge here is 1389 = 1189 project charge + 230 VAT + 0 tax − 30 reduction, the same
    // figure PP5_prjACCOUNT shows as TOTtoPAY.
    QTest::newRow("Z_ADDON_DEBIT") << "SELECT * FROM Z_ADDON_DEBIT  WHERE prjID=1"
                                   << QStringList{"1|230|0|30|200|1389"};
    // Two branches of project 1 with debits 135 and 40. Their sum of 175 is the worksCHARGE of
    // P5_ProjectTOTAL.
    QTest::newRow("Z_DEBIT_ANALYSIS")
        << "SELECT * FROM Z_DEBIT_ANALYSIS  WHERE prjID=1"
        << QStringList{"1|2|101|Αποξηλώσεις|Καθαίρεση πλακιδίων|135|Πελάτης|1", "1|102|100|Δωμάτιο του Νίκου'|Βάψιμο|40|∅|2"};
    // Filtering on the charge party keeps only the first branch's row, so DEBITTO_ID is a usable
    // column of the query.
    QTest::newRow("Z_DEBIT_ANALYSIS charge party 1")
        << "SELECT * FROM Z_DEBIT_ANALYSIS  WHERE (prjID=1) AND (DEBITTO_ID=1)"
        << QStringList{"1|2|101|Αποξηλώσεις|Καθαίρεση πλακιδίων|135|Πελάτης|1"};
    // Group 1 sums to 880 (MatCost), group 2 to 60 + 60 + 18.75 = 138.75 (stuffCOST) and group 3
    // to 100 (expCOST), all matching P5_ProjectTOTAL.
    QTest::newRow("Z_MY_COSTS") << "SELECT GRP, MYVALUE FROM Z_MY_COSTS  WHERE prjID=1"
                                << QStringList{"1|80", "1|800", "2|60", "2|60", "2|18.75", "3|100"};
    // Group 1 gives 175 + 114 + 900 = 1189, the prjCHARGE, where 114 + 900 = 1014 is the
    // MatCharge. Group 2 nets 230 + 0 − 30 = 200.
    QTest::newRow("Z_DEBIT_ALL") << "SELECT GRP, MYVALUE FROM Z_DEBIT_ALL  WHERE prjID=1"
                                 << QStringList{"1|175", "1|114", "1|900", "2|230", "2|0", "2|-30"};
    // prjCHARGE 1189 is MatCharge 1014 plus worksCHARGE 175. The budget of 5000 stays in its own
    // column and does not enter the charge.
    QTest::newRow("P5_ProjectTOTAL") << "SELECT * FROM P5_ProjectTOTAL WHERE prjID=1"
                                     << QStringList{"2010|1|10-03-001|Έργο Α|2|Παπαδόπουλος Νίκος|880|138.75|100|1014|175|5000|1189"};
    // Project 2 has no entries and no customer. It still gets a row, with every sum at 0 rather
    // than missing.
    QTest::newRow("P5_ProjectTOTAL project without entries")
        << "SELECT prjID, clientID, MatCost, stuffCOST, expCOST, prjCHARGE FROM P5_ProjectTOTAL WHERE prjID=2"
        << QStringList{"2|∅|0|0|0|0"};
    // PAYED 150 is cash 100 + cheques 50 + 0. REST 1239 is TOTtoPAY 1389 − 150.
    QTest::newRow("PP5_prjACCOUNT") << "SELECT * FROM PP5_prjACCOUNT WHERE prjID=1"
                                    << QStringList{"2010|1|10-03-001|Έργο Α|Παπαδόπουλος Νίκος|1000|230|0|30|200|1189|1389|100|50|0|150|1239"};
    // Three rows means one per project in dataPROJECTS, including project 2, which has nothing to
    // sum.
    QTest::newRow("one row per project") << "SELECT Count(*) AS N FROM PP5_prjACCOUNT" << QStringList{"3"};
}

// Compares the full list of rows, so the number of rows and their order must match as well as the
// values.
void TestSchema::savedQuerySums()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, rows);
    QCOMPARE(rowsText(m_db->query(sql)), rows);
}

// Checks the project sheet through a named parameter, the way the program binds it.
void TestSchema::projectSheetTakesTheParameter()
{
    // ":ID" is bound from the map. PRJID in the filter reaches the view's prjID column despite the
    // different case.
    const ResultSet rs = m_db->query(QStringLiteral("SELECT * FROM Z_VIEW_PROJECT WHERE PRJID = :ID"), {{"ID", 1}});
    QCOMPARE(rs.rows.size(), 1);
    const auto &row = rs.rows.first();
    QCOMPARE(row.at(rs.columnIndex("pstatDESCR")).toString(), QStringLiteral("Προσφορά"));
    QCOMPARE(row.at(rs.columnIndex("PRJTYPE")).toString(), QStringLiteral("Ανακαίνιση"));
    QCOMPARE(row.at(rs.columnIndex("CustomerName")).toString(), QStringLiteral("Παπαδόπουλος Νίκος"));
    QCOMPARE(row.at(rs.columnIndex("ResponName")).toString(), QStringLiteral("Τεχνίτης Άλφα"));
    // Read back with toDate, so the stored start date has to convert to a calendar date.
    QCOMPARE(row.at(rs.columnIndex("PrjStartDate")).toDate(), QDate(2010, 3, 1));
    QCOMPARE(row.at(rs.columnIndex("prjREM")).toString(), QStringLiteral("Σημείωση"));
    // A project without a customer has no sheet; one without type or zone has.
    QCOMPARE(m_db->query(QStringLiteral("SELECT * FROM Z_VIEW_PROJECT WHERE PRJID = :ID"), {{"ID", 2}}).rows.size(), 0);
    QCOMPARE(m_db->query(QStringLiteral("SELECT * FROM Z_VIEW_PROJECT WHERE PRJID = :ID"), {{"ID", 3}}).rows.size(), 1);
}

// Uses a freshly created file instead of the fixture, so only the rows that creation itself writes
// are present.
void TestSchema::firstRows()
{
    QTemporaryDir dir;
    auto db = create(dir.filePath(QStringLiteral("new.mdb")));
    for (const char *table : {"TAB_StufSPECS", "TAB_StufStatus", "TAB_ClientCATEG", "TAB_Zones", "TAB_prjSTATUS",
                              "TAB_Units", "TAB_payWays", "TAB_Banks", "TAB_checksCASH", "TAB_prjTYPE", "TAB_DEBITTO",
                              "TAB_worksSTATUS", "TAB_prjEXPENC", "TAB_matGROUPS", "dataSUPLLIERS", "dataCLIENTS",
                              "TAB_COMPANY"}) {
        const ResultSet rs = db->query(QStringLiteral("SELECT * FROM %1").arg(QString::fromUtf8(table)));
        // The isEmpty test comes first and "&&" stops there, so an empty table fails the check
        // without touching a missing row. Otherwise the first cell of the first row must be 1.
        QVERIFY2(!rs.rows.isEmpty() && rs.rows.first().first().toInt() == 1, table);
    }
    QCOMPARE(rowsText(db->query(QStringLiteral("SELECT paywDESCR FROM TAB_payWays WHERE paywID=2"))),
             QStringList{"Επιταγή"});
    // Ordered by mID so that the first and last rows are months 1 and 12.
    const ResultSet months = db->query(QStringLiteral("SELECT mID, mDESCR FROM TAB_Months ORDER BY mID"));
    QCOMPARE(months.rows.size(), 12);
    QCOMPARE(rowsText(months).first(), QStringLiteral("1|Ιανουάριος"));
    QCOMPARE(rowsText(months).last(), QStringLiteral("12|Δεκέμβριος"));
    // The year is read from the clock because creation writes a row for the year it runs in, with
    // both counters at 0.
    const int year = QDate::currentDate().year();
    // Written as TAB_YEARS and YID while the schema has TAB_Years and yID, so these names are
    // matched without regard to case.
    QCOMPARE(rowsText(db->query(QStringLiteral("SELECT PRGCOUNT, CUSCOUNT FROM TAB_YEARS WHERE YID = %1").arg(year))),
             QStringList{"0|0"});
}

// Inserts a row that leaves stfwTRANSP out and reads back 0.0. The row is then deleted so the
// shared fixture stays as the other slots expect it.
void TestSchema::travelHoursDefaultToZero()
{
    m_db->execute(QStringLiteral("INSERT INTO wstuffDETAIL (wcardID, stufID, PRJID) VALUES (-1, 2, 3)"));
    // The key is the counter stfwID handed out for this insert, and it is used both to find and to
    // remove the row.
    const qint64 key = m_db->lastInsertedKey();
    const ResultSet rs = m_db->query(QStringLiteral("SELECT stfwTRANSP FROM wstuffDETAIL WHERE stfwID=%1").arg(key));
    QCOMPARE(rs.rows.first().first().toDouble(), 0.0);
    m_db->execute(QStringLiteral("DELETE FROM wstuffDETAIL WHERE stfwID=%1").arg(key));
}

void TestSchema::expensesTableOnlyUnderItsGreekName()
{
    // Seven columns are expected, matching the seven in the Tables entry for this table, whose
    // name contains a non-Latin letter.
    QCOMPARE(m_db->query(QStringLiteral("Select *  from prοjEXPENCES WHERE 0=1")).columns.size(), 7);
    // The all-Latin spelling names no table at all and must throw DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, m_db->query(QStringLiteral("Select *  from projEXPENCES WHERE 0=1")));
}

void TestSchema::createRefusesAnExistingFile()
{
    const QString path = m_dir.filePath(QStringLiteral("DomoraData.mdb"));
    // The path already holds the fixture from initTestCase, so creation must refuse it.
    QVERIFY_THROWS_EXCEPTION(DbError, SchemaScript::createDatabase(path));
    // The three projects are still readable afterwards, so the refusal comes before anything is
    // written to the file.
    QCOMPARE(m_db->query(QStringLiteral("SELECT prjID FROM dataPROJECTS")).rows.size(), 3); // untouched
}

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
