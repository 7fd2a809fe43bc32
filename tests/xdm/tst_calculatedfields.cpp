/*
 * Table-driven tests of the CalculatedFields handlers. forDataset picks a handler by dataset name;
 * the handler fills the derived fields of a MapRow in place, using the locale it is given, and
 * rowText turns the chosen fields into one string to compare. The cases cover the money formulas
 * of each dataset, how empty or non-numeric operands empty the results, the week numbers and month
 * labels used for grouping, and recalculation on the same row. Some tests call the handlers
 * labourAnalysis and workEntry directly instead of looking them up by name.
 */
#include "data/calculatedfields.h"
#include "rowtext.h"

#include <QTest>

using namespace CalculatedFields;

// QTest::addColumn needs a registered metatype, so without this MapRow could not be a column of
// the data tables.
Q_DECLARE_METATYPE(MapRow)

class TestCalculatedFields : public QObject {
    Q_OBJECT

    QLocale greek{QLocale::Greek, QLocale::Greece};

    // Runs the dataset's handler on the given stored fields and shows the
    // results.
    QString calculate(const QString &dataset, MapRow row, const QStringList &results)
    {
        // A null handler means the dataset has no formulas at all; datasetsWithoutFormulas checks
        // that case on its own.
        const Handler handler = forDataset(dataset);
        // The returned text can never equal an expected result, so a missing handler fails the
        // comparison and the failure message names the cause.
        if (!handler)
            return QStringLiteral("no handler");
        // row is this function's own by-value copy, so the handler's writes never reach the test
        // data table.
        handler(row, greek);
        return rowText(row, results);
    }

private Q_SLOTS:
    // The handlers also get greek explicitly, so making it the default as well keeps any
    // formatting that uses QLocale() on the same words.
    void initTestCase() { QLocale::setDefault(greek); }

    void formulas_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<MapRow>("row");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("expected");

        const QStringList works{"MyAmount", "MyDiscount", "MyDebit"};
        // The three work datasets share one set of formulas: 50 × 3 = 150, 10% of 150 = 15, and
        // 150 − 15 = 135.
        for (const char *ds : {"WcardDetail", "DebitDetail", "DelayWorks"}) {
            // addRow takes a printf-style format, so "%%" is needed to print a single percent
            // sign.
            QTest::addRow("%s: 50 x 3 less 10%%", ds)
                << ds << MapRow{{"wPRICE", 50.0}, {"wPCS", 3.0}, {"wDISCp", 10.0}} << works
                << "MyAmount=150 MyDiscount=15 MyDebit=135";
        }
        // A missing discount percentage empties both the discount and the charge, not just the
        // discount. The amount 150 is still computed.
        QTest::newRow("work: empty discount empties discount and charge")
            << "WcardDetail" << MapRow{{"wPRICE", 50.0}, {"wPCS", 3.0}} << works
            << "MyAmount=150 MyDiscount=null MyDebit=null";
        QTest::newRow("work: empty price empties all three")
            << "WcardDetail" << MapRow{{"wPCS", 3.0}, {"wDISCp", 10.0}} << works
            << "MyAmount=null MyDiscount=null MyDebit=null";
        // Operands stored as int or qint64 must give the same results as doubles: 7 × 2 = 14, and
        // a 0% discount gives 0.
        QTest::newRow("work: integer-valued operands")
            << "WcardDetail" << MapRow{{"wPRICE", 7}, {"wPCS", qint64(2)}, {"wDISCp", 0}} << works
            << "MyAmount=14 MyDiscount=0 MyDebit=14";
        // A field that holds text that is not a number counts as empty, so it empties all three
        // results instead of being read as 0.
        QTest::newRow("work: text in a number field reads as empty")
            << "WcardDetail" << MapRow{{"wPRICE", "πενήντα"}, {"wPCS", 3.0}, {"wDISCp", 10.0}} << works
            << "MyAmount=null MyDiscount=null MyDebit=null";
        // Results are not rounded. 0.1 × 3 is 0.30000000000000004 in double arithmetic, and the
        // 17-digit output of valueText shows this.
        QTest::newRow("work: full precision, nothing rounded")
            << "WcardDetail" << MapRow{{"wPRICE", 0.1}, {"wPCS", 3.0}, {"wDISCp", 0.0}} << works
            << "MyAmount=0.30000000000000004 MyDiscount=0 MyDebit=0.30000000000000004";

        const QStringList materials{"MyAmount", "MySalesValue", "MyDiscount", "MyDebit"};
        // Cost and sales value are both worked out from the quantity: 8 × 10 = 80 and 12 × 10 =
        // 120. The discount is 5% of the sales value, which is 6, and the charge is 120 − 6 = 114.
        QTest::newRow("material: cost 8, price 12, 10 pieces, 5%")
            << "WcardMaterial"
            << MapRow{{"wmatCOST", 8.0}, {"wmatPRICE", 12.0}, {"wmatPCS", 10.0}, {"wmatDISCp", 5.0}}
            << materials << "MyAmount=80 MySalesValue=120 MyDiscount=6 MyDebit=114";
        // Cost feeds only MyAmount, so without a cost the sales side still gives 120, 6 and 114.
        QTest::newRow("material: empty cost empties only the cost amount")
            << "WcardMaterial" << MapRow{{"wmatPRICE", 12.0}, {"wmatPCS", 10.0}, {"wmatDISCp", 5.0}}
            << materials << "MyAmount=null MySalesValue=120 MyDiscount=6 MyDebit=114";
        // Quantity multiplies every result, so a missing quantity empties all four.
        QTest::newRow("material: empty quantity empties everything")
            << "WcardMaterial" << MapRow{{"wmatCOST", 8.0}, {"wmatPRICE", 12.0}, {"wmatDISCp", 5.0}}
            << materials << "MyAmount=null MySalesValue=null MyDiscount=null MyDebit=null";

        // Net value is the price less its percentage: 200 − 15% of 200 = 170.
        QTest::newRow("materials charge: 200 less 15%")
            << "DebitMaterials" << MapRow{{"MYPRICE", 200.0}, {"MYDISCPCNT", 15.0}} << QStringList{"MyNetValue"}
            << "MyNetValue=170";
        QTest::newRow("materials charge: empty discount")
            << "DebitMaterials" << MapRow{{"MYPRICE", 200.0}} << QStringList{"MyNetValue"}
            << "MyNetValue=null";

        // VAT here is an amount already contained in the total, not a rate: 123 − 23 = 100.
        QTest::newRow("expense: amount less contained VAT")
            << "ProjectExpens" << MapRow{{"PexpAMMOUNT", 123.0}, {"PexpVAT", 23.0}} << QStringList{"NetValue"}
            << "NetValue=100";
        QTest::newRow("expense: empty VAT")
            << "ProjectExpens" << MapRow{{"PexpAMMOUNT", 123.0}} << QStringList{"NetValue"} << "NetValue=null";

        const QStringList invoice{"FinalDebitValue", "MyVatValue", "CostVatValue", "TotalCostValue",
                                  "TotalDebitValue"};
        const MapRow supplierInvoice{{"minvPRICE", 1000.0}, {"minvDISCp", 10.0}, {"minvVATp", 23.0},
                                     {"minvCOST", 800.0}};
        // Worked through: 1000 − 10% = 900. VAT is 23% of 900 = 207, and cost VAT is 23% of 800 =
        // 184. Total cost is 800 + 184 = 984, and total charge is 900 + 207 = 1107.
        QTest::newRow("supplier invoice: 1000 less 10%, VAT 23, cost 800")
            << "MatInvoices" << supplierInvoice << invoice
            << "FinalDebitValue=900 MyVatValue=207 CostVatValue=184 TotalCostValue=984 TotalDebitValue=1107";
        // The analysis query shares the invoice formulas. Its name must be written exactly this
        // way: "qryMatinvoices", with a small i, has no handler.
        QTest::newRow("supplier invoice analysis: same figures")
            << "qryMatInvoices" << supplierInvoice << invoice
            << "FinalDebitValue=900 MyVatValue=207 CostVatValue=184 TotalCostValue=984 TotalDebitValue=1107";
        // Without a VAT rate every value that uses it is empty, but the discounted net of 900
        // still comes out.
        QTest::newRow("supplier invoice: empty VAT leaves the net values")
            << "MatInvoices" << MapRow{{"minvPRICE", 1000.0}, {"minvDISCp", 10.0}, {"minvCOST", 800.0}} << invoice
            << "FinalDebitValue=900 MyVatValue=null CostVatValue=null TotalCostValue=null TotalDebitValue=null";

        const QStringList customerInvoice{"MyVatValue", "MyTaxValue", "MyRetValue", "NetPay"};
        // Payable is amount + VAT + tax − retention: 1000 + 230 + 0 − 30 = 1200.
        QTest::newRow("customer invoice: 1000, VAT 23, tax 0, retention 3")
            << "ProjectINVOICES"
            << MapRow{{"PinvAMMOUNT", 1000.0}, {"PinvVATp", 23.0}, {"PinvTAXp", 0.0}, {"PinvREDUCp", 3.0}}
            << customerInvoice << "MyVatValue=230 MyTaxValue=0 MyRetValue=30 NetPay=1200";
        QTest::newRow("customer invoice: tax is added to the amount payable")
            << "ProjectINVOICES"
            << MapRow{{"PinvAMMOUNT", 1000.0}, {"PinvVATp", 0.0}, {"PinvTAXp", 4.0}, {"PinvREDUCp", 0.0}}
            << customerInvoice << "MyVatValue=0 MyTaxValue=40 MyRetValue=0 NetPay=1040";
        // An empty retention rate empties the retention and the payable, while VAT and tax are
        // still computed.
        QTest::newRow("customer invoice: empty retention empties the payable")
            << "ProjectINVOICES" << MapRow{{"PinvAMMOUNT", 1000.0}, {"PinvVATp", 23.0}, {"PinvTAXp", 0.0}}
            << customerInvoice << "MyVatValue=230 MyTaxValue=0 MyRetValue=null NetPay=null";

        // Totals are normal + overtime: cost is 80 + 15 = 95, and pay is 60 + 11.25 = 71.25.
        QTest::newRow("labour: cost and pay totals")
            << "qLaborData"
            << MapRow{{"NormalCost", 80.0}, {"OverCost", 15.0}, {"NormalPay", 60.0}, {"OverPay", 11.25}}
            << QStringList{"TotalStuffCost", "TotalStuffPay"} << "TotalStuffCost=95 TotalStuffPay=71.25";
        // Each total is emptied only by its own missing operand. Pay gives 60 because OverPay is
        // an explicit 0.
        QTest::newRow("labour: empty overtime cost")
            << "qLaborData" << MapRow{{"NormalCost", 80.0}, {"NormalPay", 60.0}, {"OverPay", 0.0}}
            << QStringList{"TotalStuffCost", "TotalStuffPay"} << "TotalStuffCost=null TotalStuffPay=60";
        QTest::newRow("labour: empty overtime pay")
            << "qLaborData" << MapRow{{"NormalCost", 80.0}, {"OverCost", 15.0}, {"NormalPay", 60.0}}
            << QStringList{"TotalStuffCost", "TotalStuffPay"} << "TotalStuffCost=95 TotalStuffPay=null";
        QTest::newRow("staff employment: pay total")
            << "rStuffPP" << MapRow{{"NormalPay", 60.0}, {"OverPay", 11.25}} << QStringList{"TotalStuffPay"}
            << "TotalStuffPay=71.25";

        const QStringList totals{"ProjectCost", "GrossProfit", "GrossProfitPcnt", "MatChargePcnt",
                                 "stuffChargePcnt", "MatCostPcnt", "stuffCostPcnt"};
        // Cost is 300 + 200 + 0 = 500, and profit is 1000 − 500 = 500, or 50% of the charge.
        // Material is 300/1000 = 30% of the charge and 300/500 = 60% of the cost.
        QTest::newRow("totals: 300 + 200 + 0 against 1000")
            << "ProjectTotal_"
            << MapRow{{"MatCost", 300.0}, {"stuffCOST", 200.0}, {"expCOST", 0.0}, {"prjCHARGE", 1000.0}} << totals
            << "ProjectCost=500 GrossProfit=500 GrossProfitPcnt=50 MatChargePcnt=30 stuffChargePcnt=20 "
               "MatCostPcnt=60 stuffCostPcnt=40";
        // With a zero charge, the shares of the charge come out as 0 instead of a division by
        // zero. Profit goes negative: 0 − 500 = −500.
        QTest::newRow("totals: charge 0 with costs 500")
            << "ProjectTotal_"
            << MapRow{{"MatCost", 300.0}, {"stuffCOST", 200.0}, {"expCOST", 0.0}, {"prjCHARGE", 0.0}} << totals
            << "ProjectCost=500 GrossProfit=-500 GrossProfitPcnt=0 MatChargePcnt=0 stuffChargePcnt=0 "
               "MatCostPcnt=60 stuffCostPcnt=40";
        // Unlike the other formulas, missing cost operands here count as 0 rather than emptying
        // the results, so profit is 1000, or 100%.
        QTest::newRow("totals: no costs at all count as 0")
            << "ProjectTotal_" << MapRow{{"prjCHARGE", 1000.0}} << totals
            << "ProjectCost=0 GrossProfit=1000 GrossProfitPcnt=100 MatChargePcnt=0 stuffChargePcnt=0 "
               "MatCostPcnt=0 stuffCostPcnt=0";
        // An empty charge empties only the results that use it. Cost shares still divide by 500:
        // material 300 gives 60, and staff 100 gives 20.
        QTest::newRow("totals: empty charge empties profit and charge shares")
            << "ProjectTotal_" << MapRow{{"MatCost", 300.0}, {"stuffCOST", 100.0}, {"expCOST", 100.0}} << totals
            << "ProjectCost=500 GrossProfit=null GrossProfitPcnt=null MatChargePcnt=null stuffChargePcnt=null "
               "MatCostPcnt=60 stuffCostPcnt=20";
    }

    void formulas()
    {
        QFETCH(QString, dataset);
        QFETCH(MapRow, row);
        QFETCH(QStringList, results);
        QFETCH(QString, expected);
        QCOMPARE(calculate(dataset, row, results), expected);
    }

    // None of these datasets may get a handler; a handler here would add fields to them.
    void datasetsWithoutFormulas()
    {
        for (const char *ds : {"DProjects", "ProjectPays", "WcardStuff", "Years", "qryMatinvoices"})
            QVERIFY2(!forDataset(ds), ds);
    }

    // The expected weeks count from 1 January and start a new week on each Sunday. A leap year
    // that begins on a Saturday therefore reaches week 54 on 31 December.
    void weekNumber_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("week");
        QTest::newRow("Fri 1 Jan 2010") << QDate(2010, 1, 1) << 1;
        QTest::newRow("Sat 2 Jan 2010") << QDate(2010, 1, 2) << 1;
        QTest::newRow("Sun 3 Jan 2010") << QDate(2010, 1, 3) << 2;
        QTest::newRow("Sun 10 Jan 2010") << QDate(2010, 1, 10) << 3;
        QTest::newRow("Sat 25 Sep 2010") << QDate(2010, 9, 25) << 39;
        QTest::newRow("Fri 31 Dec 2010") << QDate(2010, 12, 31) << 53;
        QTest::newRow("Sun 1 Jan 2012") << QDate(2012, 1, 1) << 1;
        QTest::newRow("Sat 7 Jan 2012") << QDate(2012, 1, 7) << 1;
        QTest::newRow("Sun 8 Jan 2012") << QDate(2012, 1, 8) << 2;
        QTest::newRow("Sat 31 Dec 2016") << QDate(2016, 12, 31) << 53;
        // 2011 begins on a Saturday, so its week 1 is a single day and Sunday 2 January already
        // falls in week 2.
        QTest::newRow("Sat 1 Jan 2011 alone in week 1") << QDate(2011, 1, 1) << 1;
        QTest::newRow("Sun 2 Jan 2011") << QDate(2011, 1, 2) << 2;
        QTest::newRow("Sun 31 Dec 2000, leap from Saturday") << QDate(2000, 12, 31) << 54;
        QTest::newRow("Sun 31 Dec 2028, leap from Saturday") << QDate(2028, 12, 31) << 54;
    }

    // The week a labour day is grouped under in the pivot tables.
    void weekNumber()
    {
        QFETCH(QDate, date);
        QFETCH(int, week);
        MapRow row{{"DATADATE", date}};
        labourAnalysis(row, greek);
        QCOMPARE(row.value("MyWeekNumber"), QVariant(week));
    }

    void dateLabels_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<MapRow>("row");
        QTest::addColumn<QString>("expected");

        // The time, down to milliseconds, is there to check that the labels depend only on the
        // date part.
        const QDateTime afternoon(QDate(2010, 9, 25), QTime(14, 30, 15, 123));
        // The same pass also yields the expense net value: 10 − 2 = 8.
        QTest::newRow("expense with a date and time")
            << "qryProjectExpens" << MapRow{{"PexpDATE", afternoon}, {"PexpAMMOUNT", 10.0}, {"PexpVAT", 2.0}}
            << "MyMonth=(09) Σεπ MyWeekNumber=39 MyNetValue=8";
        QTest::newRow("expense without a date keeps empty labels")
            << "qryProjectExpens" << MapRow{{"PexpAMMOUNT", 10.0}, {"PexpVAT", 2.0}}
            << "MyMonth=null MyWeekNumber=null MyNetValue=8";
        // The date may arrive as ISO text instead of a date value, and it is still read for the
        // labels.
        QTest::newRow("material invoice dated as ISO text")
            << "qryMatInvoices" << MapRow{{"minvDATE", "2010-09-25 08:00:00"}} << "MyMonth=(09) Σεπ MyWeekNumber=39";
        QTest::newRow("customer invoice, labels after the amounts")
            << "ProjectINVOICES" << MapRow{{"PinvDATE", QDate(2010, 1, 3)}, {"PinvAMMOUNT", 1.0}}
            << "MyMonth=(01) Ιαν MyWeekNumber=2";
        QTest::newRow("customer invoice without date")
            << "ProjectINVOICES" << MapRow{{"PinvAMMOUNT", 1.0}} << "MyMonth=null MyWeekNumber=null";
        QTest::newRow("labour day") << "qLaborData" << MapRow{{"DATADATE", QDate(2010, 12, 31)}}
                                    << "MyMonth=(12) Δεκ MyWeekNumber=53";
        QTest::newRow("staff employment day")
            << "rStuffPP" << MapRow{{"wDATE", QDate(2012, 1, 8)}} << "MyMonth=(01) Ιαν MyWeekNumber=2";
        QTest::newRow("staff employment without day")
            << "rStuffPP" << MapRow{} << "MyMonth=null MyWeekNumber=null";
    }

    void dateLabels()
    {
        QFETCH(QString, dataset);
        QFETCH(MapRow, row);
        QFETCH(QString, expected);
        // Only the expense query computes a net value alongside the labels, so only its rows add
        // that field to the comparison.
        QStringList fields{"MyMonth", "MyWeekNumber"};
        if (dataset == "qryProjectExpens")
            fields << "MyNetValue";
        QCOMPARE(calculate(dataset, row, fields), expected);
    }

    // The month label carries no year: March of two years groups together.
    void monthLabelHasNoYear()
    {
        MapRow march2010{{"DATADATE", QDate(2010, 3, 5)}};
        MapRow march2011{{"DATADATE", QDate(2011, 3, 20)}};
        // Two dates in different years but the same month must give identical labels, because the
        // label is built from the month number and name only.
        labourAnalysis(march2010, greek);
        labourAnalysis(march2011, greek);
        QVERIFY(march2010.value("MyMonth").toString().startsWith("(03) "));
        QCOMPARE(march2010.value("MyMonth"), march2011.value("MyMonth"));
    }

    // Labels are remembered per month; a label asked under another locale must
    // still come in that locale's words.
    void monthLabelFollowsTheLocale()
    {
        MapRow greekRow{{"DATADATE", QDate(2010, 3, 5)}};
        MapRow englishRow{{"DATADATE", QDate(2010, 3, 5)}};
        labourAnalysis(greekRow, greek);
        labourAnalysis(englishRow, QLocale(QLocale::English, QLocale::UnitedKingdom));
        // The Greek row is computed again after the English call, so any month label kept from the
        // English call would show up as "(03) Mar" here.
        labourAnalysis(greekRow, greek);
        QCOMPARE(englishRow.value("MyMonth").toString(), QStringLiteral("(03) Mar"));
        QCOMPARE(greekRow.value("MyMonth").toString(), QStringLiteral("(03) Μάρ"));
    }

    void paymentLabels_data()
    {
        QTest::addColumn<MapRow>("row");
        QTest::addColumn<QString>("expected");
        // A payment with no cheque due date gets a fixed label for both month and year, and week
        // 0. The payment date is ignored.
        QTest::newRow("cash: no cheque due date")
            << MapRow{{"payDATE", QDate(2010, 9, 25)}, {"payAMMOUNT", 100.0}}
            << "MyMonth=00-Μετρητά MyYear=00-Μετρητά MyWeekNumber=0";
        // The due date is a QDateTime with a time. The labels come from its date alone, so 2
        // January 2011 falls in week 2.
        QTest::newRow("cheque: labelled by its due date, not the payment date")
            << MapRow{{"payDATE", QDate(2010, 9, 25)}, {"payChkDATE", QDateTime(QDate(2011, 1, 2), QTime(9, 0))}}
            << "MyMonth=(01) Ιαν MyYear=2011 MyWeekNumber=2";
    }

    void paymentLabels()
    {
        QFETCH(MapRow, row);
        QFETCH(QString, expected);
        QCOMPARE(calculate("qryProjectPays", row, {"MyMonth", "MyYear", "MyWeekNumber"}), expected);
    }

    // Calculated fields are recomputed on every change of a row: values of an
    // earlier pass must not survive when an operand becomes empty.
    void recalculationClearsEarlierResults()
    {
        MapRow row{{"wPRICE", 50.0}, {"wPCS", 3.0}, {"wDISCp", 10.0}, {"DATADATE", QDate(2010, 1, 1)}};
        // The first pass fills all three results. The second pass, after the discount is cleared,
        // must empty MyDiscount and MyDebit, not keep 15 and 135.
        workEntry(row, greek);
        row.setValue("wDISCp", QVariant());
        workEntry(row, greek);
        QCOMPARE(rowText(row, {"MyAmount", "MyDiscount", "MyDebit"}), "MyAmount=150 MyDiscount=null MyDebit=null");

        // The same rule holds for the date labels: clearing DATADATE must empty the month and week
        // set by the first call.
        labourAnalysis(row, greek);
        row.setValue("DATADATE", QVariant());
        labourAnalysis(row, greek);
        QCOMPARE(rowText(row, {"MyMonth", "MyWeekNumber"}), "MyMonth=null MyWeekNumber=null");
    }
};

// The tests create no widgets, so a GUI-less application object is enough to run them.
QTEST_GUILESS_MAIN(TestCalculatedFields)
#include "tst_calculatedfields.moc"
