/*
 * Data-driven QtTest checks for the format helpers: number patterns with positive, negative and
 * zero sections, date-time patterns where mm can mean month or minute, calendar labels, formatting
 * and parsing of QVariant values by their type, the program locale fallback and a fixed clock.
 * Each *_data slot declares columns and rows, and the slot of the same name fetches one row and
 * compares a single call's output with the expected string or value. Every QLocale() in the rows
 * is the Greek default set in initTestCase, so expected texts use '.' for grouping and ',' for
 * decimals.
 */
#include "platform/format/calendarlabels.h"
#include "platform/format/clock.h"
#include "platform/format/datetimepattern.h"
#include "platform/format/displayformat.h"
#include "platform/format/numberpattern.h"

#include <QTest>

class tst_Format : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // This must run before any data slot, since every expected string is written with Greek
    // separators.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void numberPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");

        // Sections are positive;negative;zero. A comma before the point turns on grouping, 0
        // forces a digit and # drops it, so the zero section "#,.##" prints nothing for 0.
        const QString integer = QStringLiteral("0,.##;(-0,.##);#,.##");
        const QString money = QStringLiteral("0,.00;(-0,.00);#,.##");
        const QString percent = QStringLiteral("#,.##%");
        QTest::newRow("integer grouped") << integer << 1234567.0 << "1.234.567";
        QTest::newRow("integer with decimals") << integer << 1234.5 << "1.234,5";
        // -1234.567 takes the negative section, two optional decimals round it to 1234,57, and the
        // section wraps it as (-1.234,57).
        QTest::newRow("integer negative in brackets") << integer << -1234.567 << "(-1.234,57)";
        QTest::newRow("integer zero is blank") << integer << 0.0 << "";
        QTest::newRow("money two decimals") << money << 10.0 << "10,00";
        QTest::newRow("money rounds half up") << money << 0.125 << "0,13";
        QTest::newRow("money negative") << money << -2500.5 << "(-2.500,50)";
        // -0.001 rounds to zero at two decimals, so the zero section is chosen instead of the
        // negative one and the result is empty.
        QTest::newRow("money rounding to zero uses zero section") << money << -0.001 << "";
        QTest::newRow("money full precision not shown") << money << 1.0 / 3.0 << "0,33";
        QTest::newRow("percent") << percent << 10.0 << "10%";
        QTest::newRow("percent fraction") << percent << 23.5 << "23,5%";
        // The value is not multiplied by 100, and the optional # integer digit drops the leading
        // zero of 0.5, which gives ",5%".
        QTest::newRow("percent not scaled") << percent << 0.5 << ",5%";
        // With no negative section, a minus sign is put in front of the positive layout.
        QTest::newRow("percent negative gets a sign") << percent << -5.0 << "-5%";
        QTest::newRow("plain grouped") << QStringLiteral("#,.##") << 12345.678 << "12.345,68";
        // A comma after the point turns on no grouping, so 12345 stays ungrouped and ".0" gives
        // one fixed decimal.
        QTest::newRow("comma after the point does not group") << QStringLiteral("0.,0") << 12345.0 << "12345,0";
        QTest::newRow("one fixed decimal other order") << QStringLiteral("0,.0") << 7.25 << "7,3";
        QTest::newRow("quoted literal") << QStringLiteral("0.00' €'") << 3.0 << "3,00 €";
        // The empty middle section falls back to the positive layout with a minus; the third
        // section is not used because -1.5 is not zero.
        QTest::newRow("empty negative section uses positive") << QStringLiteral("0.00;;-") << -1.5 << "-1,50";
        // Quoted text in a section is printed as it is.
        QTest::newRow("zero section text") << QStringLiteral("0.00;(0.00);'μηδέν'") << 0.0 << "μηδέν";
    }
    void numberPatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(NumberPattern(pattern).format(value, QLocale()), shown);
    }

    // The same pattern gives different separators, taken only from the locale argument.
    void numberPatternFollowsLocale()
    {
        const NumberPattern money(QStringLiteral("0,.00;(-0,.00);#,.##"));
        QCOMPARE(money.format(1234.5, QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("1,234.50"));
        QCOMPARE(money.format(1234.5, QLocale(QLocale::Greek, QLocale::Greece)), QStringLiteral("1.234,50"));
    }

    void dateTimePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << "dd/mm/yyyy" << "25/09/2010";
        QTest::newRow("month label") << "(mm) mmm" << "(09) Σεπ";
        // The rows expect mm to mean minutes when it follows hh, with or without a separator, or
        // is followed by ss; elsewhere it is the month, and mmm is the short month name.
        QTest::newRow("yy-mm hhmmsszzz") << "yy-mm hhmmsszzz" << "10-09 143015123";
        QTest::newRow("yy-mm hhmmss-zzz") << "yy-mm hhmmss-zzz" << "10-09 143015-123";
        QTest::newRow("hh-mmsszzz") << "hh-mmsszzz" << "14-3015123";
        QTest::newRow("mmdd hhmmsszzz") << "mmdd hhmmsszzz" << "0925 143015123";
        QTest::newRow("yy-mm-") << "yy-mm-" << "10-09-";
        QTest::newRow("minute after hour with separator") << "hh:mm" << "14:30";
        // Single letters print without zero padding: 9 rather than 09.
        QTest::newRow("single letters") << "d/m/yy" << "25/9/10";
    }
    void dateTimePatterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        // One fixed instant, 14:30:15.123 on 25/09/2010, makes every row's expected string exact.
        const QDateTime clock(QDate(2010, 9, 25), QTime(14, 30, 15, 123));
        QCOMPARE(formatDateTime(clock, pattern, QLocale()), shown);
    }

    void hoursRunToTwentyThree()
    {
        const QDateTime evening(QDate(2010, 1, 5), QTime(23, 5, 9, 7));
        // 23 stays 23, so hh counts hours up to 23, and zzz pads 7 ms to 007.
        QCOMPARE(formatDateTime(evening, QStringLiteral("hh-mmsszzz"), QLocale()), QStringLiteral("23-0509007"));
    }

    void weekNumbers_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("week");
        // The rows expect weeks to start on Sunday, with week 1 holding 1 January. For 25 Sep
        // 2010: day 268, Jan 1 is a Friday (5 days after Sunday), so (267+5)/7+1 = 39.
        QTest::newRow("1 Jan 2010 Fri") << QDate(2010, 1, 1) << 1;
        QTest::newRow("2 Jan 2010 Sat") << QDate(2010, 1, 2) << 1;
        QTest::newRow("3 Jan 2010 Sun") << QDate(2010, 1, 3) << 2;
        QTest::newRow("10 Jan 2010 Sun") << QDate(2010, 1, 10) << 3;
        QTest::newRow("25 Sep 2010 Sat") << QDate(2010, 9, 25) << 39;
        QTest::newRow("31 Dec 2010 Fri") << QDate(2010, 12, 31) << 53;
        QTest::newRow("1 Jan 2012 Sun") << QDate(2012, 1, 1) << 1;
        QTest::newRow("7 Jan 2012 Sat") << QDate(2012, 1, 7) << 1;
        QTest::newRow("8 Jan 2012 Sun") << QDate(2012, 1, 8) << 2;
        QTest::newRow("31 Dec 2016 Sat") << QDate(2016, 12, 31) << 53;
        QTest::newRow("1 Jan 2011 Sat alone") << QDate(2011, 1, 1) << 1;
        QTest::newRow("2 Jan 2011 Sun") << QDate(2011, 1, 2) << 2;
        // 2000 is a leap year starting on Saturday, so 31 Dec is a Sunday that opens week 54:
        // (365+6)/7+1 = 54.
        QTest::newRow("31 Dec 2000 leap from Sat") << QDate(2000, 12, 31) << 54;
        QTest::newRow("31 Dec 2028 leap from Sat") << QDate(2028, 12, 31) << 54;
    }
    void weekNumbers()
    {
        QFETCH(QDate, date);
        QFETCH(int, week);
        QCOMPARE(CalendarLabels::weekNumber(date), week);
    }

    void monthLabelCarriesNoYear()
    {
        // Days in the same month of different years give equal labels, so the label carries no day
        // or year.
        QCOMPARE(CalendarLabels::monthLabel(QDate(2010, 3, 4), QLocale()),
                 CalendarLabels::monthLabel(QDate(2011, 3, 30), QLocale()));
        QCOMPARE(CalendarLabels::monthLabel(QDate(2010, 9, 25), QLocale()), QStringLiteral("(09) Σεπ"));
        QCOMPARE(CalendarLabels::yearLabel(QDate(2010, 9, 25)), QStringLiteral("2010"));
        // An invalid QDate gives week 0 and empty month and year labels.
        QCOMPARE(CalendarLabels::weekNumber(QDate()), 0);
        QVERIFY(CalendarLabels::monthLabel(QDate(), QLocale()).isEmpty());
        QVERIFY(CalendarLabels::yearLabel(QDate()).isEmpty());
    }

    void formatValueByType_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        // A null QVariant gives an empty string whatever the pattern.
        QTest::newRow("null") << QVariant() << "0,.00" << "";
        QTest::newRow("wDISCp percent") << QVariant(10.0) << "#,.##%" << "10%";
        QTest::newRow("MYDISCPCNT float") << QVariant(10.0) << "0,.00;(-0,.00);#,.##" << "10,00";
        // A qint64 goes through the number pattern: 4500 shows as 4.500, and the optional decimals
        // vanish.
        QTest::newRow("int64 under integer format") << QVariant(qint64(4500)) << "0,.##;(-0,.##);#,.##" << "4.500";
        QTest::newRow("date") << QVariant(QDate(2010, 9, 5)) << "dd/mm/yyyy" << "05/09/2010";
        // A date pattern applied to a QDateTime shows only the date part; the 09:01 time is
        // dropped.
        QTest::newRow("date time with date pattern") << QVariant(QDateTime(QDate(2010, 9, 5), QTime(9, 1))) << "dd/mm/yyyy" << "05/09/2010";
        // An empty pattern falls back to the locale's plain form: no grouping for 1234,5, and an
        // unpadded 5/9/2010 for the date.
        QTest::newRow("float without pattern") << QVariant(1234.5) << "" << "1234,5";
        QTest::newRow("date without pattern") << QVariant(QDate(2010, 9, 5)) << "" << "5/9/2010";
        QTest::newRow("text ignores pattern") << QVariant(QStringLiteral("Νέο έργο")) << "" << "Νέο έργο";
    }
    void formatValueByType()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        QCOMPARE(formatValue(value, pattern, QLocale()), shown);
    }

    void parseTypedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("greek decimal") << "12,5" << int(QMetaType::Double) << true << QVariant(12.5);
        QTest::newRow("greek grouping") << "1.234,5" << int(QMetaType::Double) << true << QVariant(1234.5);
        // The percent sign is stripped and the number is kept unscaled: "23%" gives 23.0.
        QTest::newRow("percent sign") << "23%" << int(QMetaType::Double) << true << QVariant(23.0);
        // Whitespace-only text counts as a successful parse to a null QVariant.
        QTest::newRow("empty is null") << "  " << int(QMetaType::Double) << true << QVariant();
        QTest::newRow("text for number") << "δώδεκα" << int(QMetaType::Double) << false << QVariant();
        QTest::newRow("integer") << "42" << int(QMetaType::Int) << true << QVariant(42);
        // A number beyond int range fails and returns a null value instead of a wrapped one.
        QTest::newRow("integer overflow") << "99999999999" << int(QMetaType::Int) << false << QVariant();
        QTest::newRow("date") << "25/09/2010" << int(QMetaType::QDate) << true << QVariant(QDate(2010, 9, 25));
        QTest::newRow("iso date") << "2010-09-25" << int(QMetaType::QDate) << true << QVariant(QDate(2010, 9, 25));
        // 31 February is rejected rather than rolled over into March.
        QTest::newRow("bad date") << "31/02/2010" << int(QMetaType::QDate) << false << QVariant();
    }
    void parseTypedText()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(bool, ok);
        QFETCH(QVariant, value);
        // Starting from false shows that parseValue itself sets the flag to true for the passing
        // rows.
        bool parsed = false;
        const QVariant got = parseValue(text, QMetaType::Type(type), QLocale(), &parsed);
        QCOMPARE(parsed, ok);
        QCOMPARE(got, value);
    }

    void programLocaleFallsBackToGreek()
    {
        // The C locale is replaced by Greek; a real language such as German is kept.
        QCOMPARE(programLocale(QLocale::c()).language(), QLocale::Greek);
        QCOMPARE(programLocale(QLocale(QLocale::German)).language(), QLocale::German);
    }

    void fixedClock()
    {
        const QDateTime t(QDate(2010, 9, 25), QTime(14, 30, 15, 123));
        FixedClock clock(t);
        // The call goes through a Clock reference, so the overridden now() is the one checked.
        const Clock &c = clock;
        QCOMPARE(c.now(), t);
    }
};

QTEST_GUILESS_MAIN(tst_Format)
#include "tst_format.moc"
