// Shared widgets: the notification pop-up, the ribbon, the form storage.

#include "platform/ini/profilefile.h"
#include "platform/widgets/iniformstorage.h"
#include "platform/widgets/notificationpopup.h"
#include "platform/widgets/ribbon.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// The Greek default locale matters for the storage round trip, where a number is expected with a
// decimal comma.
class TestWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void popupPosition_data();
    void popupPosition();
    void popupFadesInStaysAndFadesOut();

    void ribbonTabsAndGroups();

    void storageBooleans_data();
    void storageBooleans();
    void storageRoundTrip();
};

void TestWidgets::popupPosition_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<QRect>("active");
    QTest::addColumn<QPoint>("expected");
    const QRect noWindow;
    // Screen 1000x800 at the origin, pop-up 200x100, margin 12.
    QTest::newRow("centred on the active window") << 1 << QRect(100, 100, 400, 300) << QPoint(199, 199);
    // With no active window the screen centre (499, 399) is used, less (100, 50), giving (399,
    // 349).
    QTest::newRow("centred on the screen without one") << 1 << noWindow << QPoint(399, 349);
    // The corners follow the screen, not the window: 999 - 12 - 200 = 787 and 799 - 12 - 100 =
    // 687.
    QTest::newRow("bottom-right") << 2 << QRect(100, 100, 400, 300) << QPoint(787, 687);
    // The top corner is the screen's top plus the margin of 12.
    QTest::newRow("top-right") << 3 << QRect(100, 100, 400, 300) << QPoint(787, 12);
}

void TestWidgets::popupPosition()
{
    QFETCH(int, placement);
    QFETCH(QRect, active);
    QFETCH(QPoint, expected);
    // positionFor() is called without any pop-up instance, so this case needs no window on screen.
    QCOMPARE(NotificationPopup::positionFor(NotificationPopup::Placement(placement), QSize(200, 100),
                                            QRect(0, 0, 1000, 800), active),
             expected);
}

void TestWidgets::popupFadesInStaysAndFadesOut()
{
    NotificationPopup popup;
    QElapsedTimer clock;
    clock.start();
    popup.popup(QStringLiteral("Καταχώριση"), QStringLiteral("Οι αλλαγές αποθηκεύτηκαν"), 50, 1, nullptr);
    QCOMPARE(popup.phase(), NotificationPopup::Phase::FadingIn);
    QVERIFY(popup.isVisible());
    // QTRY_COMPARE keeps the event loop running while it waits, which lets the pop-up's timers
    // move it from one phase to the next.
    QTRY_COMPARE(popup.phase(), NotificationPopup::Phase::Showing);
    QCOMPARE(popup.windowOpacity(), 1.0);
    QTRY_COMPARE(popup.phase(), NotificationPopup::Phase::FadingOut);
    QTRY_COMPARE(popup.phase(), NotificationPopup::Phase::Hidden);
    QVERIFY(!popup.isVisible());
    // 10 x 25 ms in, 50 ms stay, 10 x 50 ms out: never quicker than that.
    QVERIFY(clock.elapsed() >= 250 + 50 + 500);
}

// addTab() returns the index later passed to addGroup() and compared with currentTab().
void TestWidgets::ribbonTabsAndGroups()
{
    Ribbon ribbon;
    const int first = ribbon.addTab(QStringLiteral("Εφαρμογή"));
    const int second = ribbon.addTab(QStringLiteral("Αρχεία"));
    RibbonGroup *a = ribbon.addGroup(first, QStringLiteral("Εμφάνιση"));
    RibbonGroup *b = ribbon.addGroup(first, QStringLiteral("Υποστήριξη"));
    QAction action(QStringLiteral("Σχετικά"));
    a->addLargeAction(&action);
    // groups() lists a tab's groups in the order addGroup() created them, and adding an action to
    // a group does not change that list.
    QCOMPARE(ribbon.groups(first), (QList<RibbonGroup *>{a, b}));
    QVERIFY(ribbon.groups(second).isEmpty());
    QVERIFY(ribbon.setCurrentTab(QStringLiteral("Αρχεία")));
    QCOMPARE(ribbon.currentTab(), second);
    // An unknown caption makes setCurrentTab() return false and leaves the current tab as it was.
    QVERIFY(!ribbon.setCurrentTab(QStringLiteral("Κανένα")));
    QCOMPARE(ribbon.currentTab(), second);
}

void TestWidgets::storageBooleans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("value");
    // Words are read without regard to case: TRUE/FALSE, YES/NO and Y/N. The numbers 2 and 0 read
    // as true and false.
    QTest::newRow("TRUE") << "TRUE" << true << true;
    QTest::newRow("false") << "false" << true << false;
    QTest::newRow("YES") << "YES" << true << true;
    QTest::newRow("y") << "y" << true << true;
    QTest::newRow("NO") << "NO" << true << false;
    QTest::newRow("N") << "N" << true << false;
    QTest::newRow("2") << "2" << true << true;
    QTest::newRow("0") << "0" << true << false;
    // Unrecognised text and the empty string set the flag to false; their returned value is not
    // checked.
    QTest::newRow("maybe") << "maybe" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestWidgets::storageBooleans()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(bool, value);
    bool parsed = false;
    const bool result = IniFormStorage::parseBool(text, &parsed);
    QCOMPARE(parsed, ok);
    if (ok)
        QCOMPARE(result, value);
}

void TestWidgets::storageRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    QCheckBox box;
    box.setObjectName(QStringLiteral("Flag"));
    QLineEdit edit;
    edit.setObjectName(QStringLiteral("Name"));
    QDoubleSpinBox number;
    number.setObjectName(QStringLiteral("Rate"));
    number.setRange(0, 99.99);
    IniFormStorage storage(QStringLiteral("Group"));
    // add() returns the storage, so the calls chain. Each widget is then stored under a key built
    // from its object name.
    storage.add(&box).add(&edit).add(&number);

    box.setChecked(true);
    edit.setText(QStringLiteral("Ζ=ω; x"));
    number.setValue(12.75);
    ProfileFile file(path);
    storage.save(file);
    QVERIFY(file.save());

    const ProfileFile written(path);
    // Looking up "group" and "flag_checked" in lower case expects sections and keys to match
    // regardless of case. A checked box is written as "TRUE".
    QCOMPARE(written.readString(QStringLiteral("group"), QStringLiteral("flag_checked")), QStringLiteral("TRUE"));
    // The '=' and ';' in the text must come back unchanged through the file.
    QCOMPARE(written.readString(QStringLiteral("Group"), QStringLiteral("Name_Text")), QStringLiteral("Ζ=ω; x"));
    // 12.75 is written in the Greek form set in initTestCase().
    QCOMPARE(written.readString(QStringLiteral("Group"), QStringLiteral("Rate_Value")), QStringLiteral("12,75"));

    // The widgets are reset before load() so that the checks below can only pass if the values
    // were restored from the file.
    box.setChecked(false);
    edit.clear();
    number.setValue(0);
    storage.load(written);
    QVERIFY(box.isChecked());
    QCOMPARE(edit.text(), QStringLiteral("Ζ=ω; x"));
    QCOMPARE(number.value(), 12.75);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
