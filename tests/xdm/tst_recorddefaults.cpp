/*
 * Checks the first values RecordDefaults writes into a new MapRow for each dataset, and the staff
 * rates that deriveStaffRates computes. Each test builds a DefaultsContext through context(),
 * which pins the clock, the Greek locale, the default settings, the year counter and the selected
 * material group, so every generated code and name has a known text. The counter callback records
 * each kind it is asked for in countersTaken, which init() empties before each test. Tests can
 * therefore check how often, and for which records, a number is taken. Results are compared
 * through rowText over a chosen list of fields.
 */
#include "data/recorddefaults.h"
#include "platform/format/clock.h"
#include "rowtext.h"

#include <QTest>

#include <stdexcept>

using namespace RecordDefaults;

class TestRecordDefaults : public QObject {
    Q_OBJECT

    const QLocale greek{QLocale::Greek, QLocale::Greece};
    // Every date-stamped default comes from this instant: the project code 10-09-007 takes the
    // two-digit year and month, and the supplier name 14-3015123 takes hours, minutes, seconds and
    // milliseconds.
    FixedClock clock{QDateTime(QDate(2010, 9, 25), QTime(14, 30, 15, 123))};
    // Filled by the nextYearCounter callback of each context this fixture builds; a copied context
    // still appends here because the lambda captures this.
    QList<YearCounter> countersTaken;

    // Builds a context whose counter always returns counterValue and whose current material group
    // is materialGroup; a default-constructed QVariant means no group is selected, which the
    // material rows show becomes group 0.
    DefaultsContext context(int counterValue, QVariant materialGroup = QVariant())
    {
        DefaultsContext c;
        c.clock = &clock;
        c.locale = greek;
        c.settings.defaultCustomerId = 4;
        c.settings.defaultExpenseId = 2;
        // These settings reappear in the expected rows: 4 as clientID, 2 as TexpID, 24 as minvVATp
        // and PinvVATp, 1.5 as PinvTAXp and 3 as PinvREDUCp.
        c.settings.defaultVat = 24;
        c.settings.defaultTax = 1.5;
        c.settings.defaultRetention = 3;
        // The kind is recorded before returning, so a test can see which handlers drew a number
        // even when they share one context.
        c.nextYearCounter = [this, counterValue](YearCounter kind) {
            countersTaken << kind;
            return counterValue;
        };
        c.currentMaterialGroup = [materialGroup] { return materialGroup; };
        return c;
    }

private Q_SLOTS:
    // Makes the process default locale match context.locale, so code that reads QLocale() formats
    // the same way as code given the context.
    void initTestCase() { QLocale::setDefault(greek); }
    // Handlers in earlier tests also append to countersTaken; clearing it here keeps each test's
    // list to its own calls.
    void init() { countersTaken.clear(); }

    // counterText pads to three digits and never truncates: 7 gives 007, while 1000 and 12345 keep
    // all their digits.
    void counterText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "001";
        QTest::newRow("7") << 7 << "007";
        QTest::newRow("42") << 42 << "042";
        QTest::newRow("999") << 999 << "999";
        QTest::newRow("1000 in full") << 1000 << "1000";
        QTest::newRow("12345 in full") << 12345 << "12345";
    }

    void counterText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(RecordDefaults::counterText(value), text);
    }

    void newRecords_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QVariant>("materialGroup");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("expected");

        // Fields are checked only by name through rowText, so a row lists just the fields it cares
        // about, and the expected text follows the order of this list.
        const QStringList project{"yID", "mID", "prjCODE", "prjDESCR1", "clientID", "zID", "pstaID", "prjREM"};
        QTest::newRow("project 7") << "DProjects" << 7 << QVariant() << project
                                   << "yID=2010 mID=9 prjCODE=10-09-007 prjDESCR1=Νέο έργο clientID=4 zID=1 "
                                      "pstaID=1 prjREM=Κωδικός έργου 10-09-007";
        // With a four-digit counter the code 10-09-1000 is ten characters long; the counter is not
        // cut back to three digits to fit.
        QTest::newRow("project 1000 fills the code's ten characters")
            << "DProjects" << 1000 << QVariant() << QStringList{"prjCODE", "prjREM"}
            << "prjCODE=10-09-1000 prjREM=Κωδικός έργου 10-09-1000";
        QTest::newRow("customer 7") << "DClients" << 7 << QVariant()
                                    << QStringList{"clientCOD", "clinetNAME", "CLcategID"}
                                    << "clientCOD=Π-10-09-007 clinetNAME=Νέα εγγραφή 10-09-007 CLcategID=1";
        // The supplier name draws no counter, so 0 here has no effect; its suffix is the clock's
        // 14:30:15.123 written as 14-3015123.
        QTest::newRow("supplier") << "DSuppliers" << 0 << QVariant() << QStringList{"supNAME"}
                                  << "supNAME=Νέα εγγραφή 14-3015123";
        // Staff text uses year and month 10-09 and then the time 143015123, while the remark
        // splits off the milliseconds as 143015-123; stufHourlyPay is left empty and shows as
        // null.
        QTest::newRow("staff") << "DStuff" << 0 << QVariant()
                               << QStringList{"stufNAME", "STUFspecID", "stufHCOST", "stufDayCost",
                                              "stufHoursPerDay", "stufDayCharge", "stufDailyPay", "stufSTATUS",
                                              "stufREM", "stufHourlyPay"}
                               << "stufNAME=Νέα εγγραφή 10-09 143015123 STUFspecID=1 stufHCOST=0 stufDayCost=0 "
                                  "stufHoursPerDay=8 stufDayCharge=0 stufDailyPay=0 stufSTATUS=1 "
                                  "stufREM=Νέα εγγραφή 10-09 143015-123 stufHourlyPay=null";
        const QStringList material{"matGroupID", "matTYPE", "matDESCR", "unitID"};
        // Material texts use month and day, 0925, rather than year and month.
        QTest::newRow("material in the selected group")
            << "DMaterials" << 0 << QVariant(5) << material
            << "matGroupID=5 matTYPE=Τύπος 0925 143015123 "
               "matDESCR=Νέο Υλικό 0925 143015123- Γράψε την περιγραφή unitID=1";
        QTest::newRow("material with no group selected gets group 0")
            << "DMaterials" << 0 << QVariant() << QStringList{"matGroupID"} << "matGroupID=0";
        // prjID -1 appears in each project-bound dataset here, and the expense type takes
        // settings.defaultExpenseId.
        QTest::newRow("project expense")
            << "ProjectExpens" << 0 << QVariant()
            << QStringList{"prjID", "TexpID", "PexpAMMOUNT", "PexpVAT", "PexpDATE"}
            << "prjID=-1 TexpID=2 PexpAMMOUNT=0 PexpVAT=0 PexpDATE=null";
        QTest::newRow("material invoice")
            << "MatInvoices" << 0 << QVariant()
            << QStringList{"prjID", "supID", "minvCOST", "minvPRICE", "minvVATp", "minvDISCp"}
            << "prjID=-1 supID=1 minvCOST=0 minvPRICE=0 minvVATp=24 minvDISCp=0";
        // The clock carries 14:30:15.123, yet payDATE shows only 2010-09-25, so the handler stores
        // the day without its time.
        QTest::newRow("customer payment, dated today without time")
            << "ProjectPays" << 0 << QVariant()
            << QStringList{"prjID", "payDATE", "payAMMOUNT", "paywID", "bankID", "chpID", "payChkDATE"}
            << "prjID=-1 payDATE=2010-09-25 payAMMOUNT=0 paywID=1 bankID=1 chpID=1 payChkDATE=null";
        QTest::newRow("customer invoice, dated today without time")
            << "ProjectINVOICES" << 0 << QVariant()
            << QStringList{"prjID", "PinvDATE", "PinvVATp", "PinvAMMOUNT", "PinvTAXp", "PinvREDUCp"}
            << "prjID=-1 PinvDATE=2010-09-25 PinvVATp=24 PinvAMMOUNT=0 PinvTAXp=1.5 PinvREDUCp=3";
    }

    void newRecords()
    {
        QFETCH(QString, dataset);
        QFETCH(int, counter);
        QFETCH(QVariant, materialGroup);
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);

        // forDataset returns an empty Handler for datasets without defaults, which QVERIFY rejects
        // before any call.
        const Handler handler = forDataset(dataset);
        QVERIFY(handler);
        MapRow row;
        handler(row, context(counter, materialGroup));
        QCOMPARE(rowText(row, fields), expected);
    }

    // A number is taken from the year's counter only for projects and
    // customers, once per new record.
    void yearCounterTakenOncePerCodedRecord()
    {
        MapRow row;
        const DefaultsContext c = context(3);
        // All four handlers share one context: supplier and staff draw no number, and the list
        // order shows that project drew before customer.
        project(row, c);
        customer(row, c);
        supplier(row, c);
        staff(row, c);
        QCOMPARE(countersTaken, (QList<YearCounter>{YearCounter::Projects, YearCounter::Customers}));
    }

    // When the counter cannot be read the error reaches the caller and the
    // record gets none of its first values.
    void counterFailureLeavesRecordUntouched()
    {
        DefaultsContext c = context(0);
        // Replacing the callback after context() drops the recording lambda, so countersTaken
        // stays empty in this test.
        c.nextYearCounter = [](YearCounter) -> int { throw std::runtime_error("connection lost"); };
        MapRow row;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, project(row, c));
        // The row can stay empty only if project draws the counter before it writes any field.
        QVERIFY(row.values().isEmpty());
    }

    void datasetsWithoutDefaults()
    {
        // Each name doubles as the failure message, so a failing check names its dataset.
        for (const char *ds : {"WcardDetail", "WcardMaterial", "WcardStuff", "MyPrjStructure", "Years", "Company"})
            QVERIFY2(!forDataset(ds), ds);
    }

    // Hourly cost is stufDayCost divided by stufHoursPerDay and hourly pay is stufDailyPay divided
    // by stufHoursPerDay: 80/8 = 10 and 60/8 = 7.5.
    void staffRates_data()
    {
        QTest::addColumn<MapRow>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("80 a day, 60 pay, 8 hours")
            << MapRow{{"stufDayCost", 80.0}, {"stufDailyPay", 60.0}, {"stufHoursPerDay", 8.0}}
            << "stufHCOST=10 stufHourlyPay=7.5";
        // No rounding is applied: 100/3 and 50/3 keep full double precision.
        QTest::newRow("full precision")
            << MapRow{{"stufDayCost", 100.0}, {"stufDailyPay", 50.0}, {"stufHoursPerDay", 3.0}}
            << "stufHCOST=33.333333333333336 stufHourlyPay=16.666666666666668";
        QTest::newRow("replaces what the fields held")
            << MapRow{{"stufDayCost", 80.0}, {"stufDailyPay", 60.0}, {"stufHoursPerDay", 8.0},
                      {"stufHCOST", 99.0}, {"stufHourlyPay", 99.0}}
            << "stufHCOST=10 stufHourlyPay=7.5";
        // A missing day cost clears stufHCOST (9 becomes null), while the pay is still derived
        // from 60/8.
        QTest::newRow("empty day cost gives an empty hourly cost")
            << MapRow{{"stufDailyPay", 60.0}, {"stufHoursPerDay", 8.0}, {"stufHCOST", 9.0}}
            << "stufHCOST=null stufHourlyPay=7.5";
        // With zero, negative or missing hours neither result is touched: existing values stay,
        // and a stufHourlyPay that was absent stays null.
        QTest::newRow("0 hours keeps both")
            << MapRow{{"stufDayCost", 80.0}, {"stufDailyPay", 60.0}, {"stufHoursPerDay", 0.0},
                      {"stufHCOST", 9.0}, {"stufHourlyPay", 6.0}}
            << "stufHCOST=9 stufHourlyPay=6";
        QTest::newRow("negative hours keep both")
            << MapRow{{"stufDayCost", 80.0}, {"stufHoursPerDay", -8.0}, {"stufHCOST", 9.0}}
            << "stufHCOST=9 stufHourlyPay=null";
        QTest::newRow("empty hours keep both")
            << MapRow{{"stufDayCost", 80.0}, {"stufHCOST", 9.0}, {"stufHourlyPay", 6.0}}
            << "stufHCOST=9 stufHourlyPay=6";
    }

    void staffRates()
    {
        QFETCH(MapRow, row);
        QFETCH(QString, expected);
        deriveStaffRates(row);
        QCOMPARE(rowText(row, {"stufHCOST", "stufHourlyPay"}), expected);
        // The overtime rates are the user's own.
        QVERIFY(!row.contains("stufHCOSTov") && !row.contains("stufOverHourPay"));
    }
};

QTEST_GUILESS_MAIN(TestRecordDefaults)
#include "tst_recorddefaults.moc"
