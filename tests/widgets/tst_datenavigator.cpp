// The date navigator: runs of days by click, shift-click, drag and week
// number, the cap on their length, and what it marks.

#include "platform/widgets/datenavigator.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// Drives a DateNavigator under a Greek locale. The tests choose runs of days by drag, click,
// shift-click and week number, both through calls and through real mouse events. Each check reads
// the chosen first and last dates and the rangeChosen signal. setRangeCap limits a run either to a
// number of days or to a number of whole weeks. Static helpers mark fixed holidays and number the
// weeks, with week 1 starting on 1 January and each later week starting on a Monday.
class TestDateNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void chosenRunIsCapped_data()
    {
        QTest::addColumn<int>("maxDays");
        QTest::addColumn<int>("maxWeeks");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // 1 March 2010 was a Monday.
        QTest::newRow("no cap") << 0 << 0 << QDate(2010, 3, 1) << QDate(2010, 6, 30) << QDate(2010, 3, 1)
                                << QDate(2010, 6, 30);
        QTest::newRow("15 days fit") << 15 << 7 << QDate(2010, 3, 3) << QDate(2010, 3, 17) << QDate(2010, 3, 3)
                                     << QDate(2010, 3, 17);
        // 3 to 18 March is 16 days, one over the cap of 15, so the run ends on 17 March.
        QTest::newRow("16 days cut") << 15 << 7 << QDate(2010, 3, 3) << QDate(2010, 3, 18) << QDate(2010, 3, 3)
                                     << QDate(2010, 3, 17);
        // The drag starts at 20 March and goes back, so the cap keeps the 15 days ending there, 6
        // to 20 March.
        QTest::newRow("backwards cut at the anchor's side")
            << 15 << 7 << QDate(2010, 3, 20) << QDate(2010, 3, 1) << QDate(2010, 3, 6) << QDate(2010, 3, 20);
        // Monday 1 March to Sunday 18 April is 49 days, exactly seven whole weeks, so the week cap
        // allows it beyond 15 days.
        QTest::newRow("whole weeks beyond 15 days") << 15 << 7 << QDate(2010, 3, 1) << QDate(2010, 4, 18)
                                                    << QDate(2010, 3, 1) << QDate(2010, 4, 18);
        // Eight weeks to 25 April exceed the seven-week cap and stop at Sunday 18 April.
        QTest::newRow("eight whole weeks cut to seven") << 15 << 7 << QDate(2010, 3, 1) << QDate(2010, 4, 25)
                                                        << QDate(2010, 3, 1) << QDate(2010, 4, 18);
    }

    void chosenRunIsCapped()
    {
        QFETCH(int, maxDays);
        QFETCH(int, maxWeeks);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        DateNavigator nav;
        nav.setRangeCap(maxDays, maxWeeks);
        QSignalSpy chosen(&nav, &DateNavigator::rangeChosen);
        nav.dragRange(from, to);
        QCOMPARE(nav.firstDate(), first);
        QCOMPARE(nav.lastDate(), last);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toDate(), first);
        QCOMPARE(chosen.at(0).at(1).toDate(), last);
    }

    void clicksChooseDaysAndWeeks()
    {
        DateNavigator nav;
        nav.setRangeCap(15, 7);
        nav.setDate(QDate(2010, 3, 10));
        QSignalSpy chosen(&nav, &DateNavigator::rangeChosen);
        nav.clickDate(QDate(2010, 3, 5));
        nav.clickDate(QDate(2010, 3, 9), true);        // shift-click extends from the anchor
        QCOMPARE(nav.firstDate(), QDate(2010, 3, 5));
        QCOMPARE(nav.lastDate(), QDate(2010, 3, 9));
        QCOMPARE(nav.focusDate(), QDate(2010, 3, 9));
        nav.clickDate(QDate(2010, 3, 9), true);        // the same run again: unchanged
        // Three signals: the click, the shift-click and the repeat. The third argument is true for
        // the shift-click that changed the run and false for the repeat that left it as it was.
        QCOMPARE(chosen.size(), 3);
        QCOMPARE(chosen.at(1).at(2).toBool(), true);
        QCOMPARE(chosen.at(2).at(2).toBool(), false);

        nav.clickWeek(QDate(2010, 3, 10));             // the week number: Monday to Sunday
        QCOMPARE(nav.firstDate(), QDate(2010, 3, 8));
        QCOMPARE(nav.lastDate(), QDate(2010, 3, 14));
        nav.clickWeek(QDate(2010, 3, 24), true);
        // Extending from the week of 8 March to the week of 24 March gives three whole weeks, 21
        // days, which the seven-week cap allows.
        QCOMPARE(nav.lastDate(), QDate(2010, 3, 28));
    }

    void mouseDragChoosesOnRelease()
    {
        DateNavigator nav;
        nav.setDate(QDate(2010, 3, 1));
        nav.resize(nav.sizeHint());
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QSignalSpy chosen(&nav, &DateNavigator::rangeChosen);
        // The rows start with the week of Monday 1 March; cells are 30 by 21
        // pixels below a 28-pixel title and the row of day names.
        const QSize hint = nav.sizeHint();
        // Third row, second day column (Tuesday 16 March) to fifth column of
        // the fourth row (Friday 26 March).
        const int cw = (hint.width() - 4) / 8, ch = (hint.height() - 4 - 28) / 7;
        // Column 2 is Tuesday because column 0 holds the week number; row 3 is the third week
        // because row 0 holds the day names.
        const QPoint from(2 + 2 * cw + cw / 2, 28 + 3 * ch + ch / 2);
        const QPoint to(2 + 5 * cw + cw / 2, 28 + 4 * ch + ch / 2);
        QTest::mousePress(&nav, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&nav, to);
        // Moving the mouse alone chooses nothing; only the release emits.
        QCOMPARE(chosen.size(), 0);
        QTest::mouseRelease(&nav, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(nav.firstDate(), QDate(2010, 3, 16));
        QCOMPARE(nav.lastDate(), QDate(2010, 3, 26));
    }

    void marksAndNames_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<int>("week");
        QTest::newRow("new year") << QDate(2010, 1, 1) << true << 1;
        // Week 1 runs from 1 January to the first Sunday, so Sunday 3 January is still week 1 and
        // Monday 4 January starts week 2.
        QTest::newRow("Sunday 3 January, still week 1") << QDate(2010, 1, 3) << false << 1;
        QTest::newRow("Monday 4 January") << QDate(2010, 1, 4) << false << 2;
        QTest::newRow("25 March") << QDate(2010, 3, 25) << true << 13;
        QTest::newRow("Dormition") << QDate(2011, 8, 15) << true << 34;
        QTest::newRow("ordinary day") << QDate(2011, 8, 16) << false << 34;
        // 2011 began on a Saturday, so week 2 starts on 3 January; 26 December is 357 days, or 51
        // weeks, later, which makes it week 53.
        QTest::newRow("Boxing day") << QDate(2011, 12, 26) << true << 53;
    }

    void marksAndNames()
    {
        QFETCH(QDate, date);
        QFETCH(bool, holiday);
        QFETCH(int, week);
        QCOMPARE(DateNavigator::isFixedHoliday(date), holiday);
        QCOMPARE(DateNavigator::weekOfYear(date), week);
    }

    void titleIsGreek()
    {
        DateNavigator nav;
        nav.setDate(QDate(2010, 3, 5));
        const auto labels = nav.findChildren<QLabel *>();
        QVERIFY(!labels.isEmpty());
        // The first label is the month title, in Greek because initTestCase set the default
        // locale.
        QCOMPARE(labels.first()->text(), QStringLiteral("Μάρτιος 2010"));
    }
};

QTEST_MAIN(TestDateNavigator)
#include "tst_datenavigator.moc"
