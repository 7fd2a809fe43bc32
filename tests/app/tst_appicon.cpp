// The program's icon: drawn from its SVG inside the program, so every window
// shows the house mark and none the toolkit's default.

#include "app/appearance.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

class TestAppIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rendersAtWindowSizes_data();
    void rendersAtWindowSizes();
};

void TestAppIcon::rendersAtWindowSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("48") << 48;
}

void TestAppIcon::rendersAtWindowSizes()
{
    QFETCH(int, size);
    const QIcon icon = Appearance::applicationIcon();
    QVERIFY(!icon.isNull());
    // An SVG the toolkit cannot read gives an empty pixmap, not an error.
    const QImage image = icon.pixmap(size, size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(qAlpha(image.pixel(size / 2, size / 2)) > 0);
}

QTEST_MAIN(TestAppIcon)
#include "tst_appicon.moc"
