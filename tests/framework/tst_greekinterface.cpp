// The Greek interface at start-up: the toolkit's dialogs and menus through the
// built-in translation, and the grid's texts before any connect.

#include "framework/greekinterface.h"
#include "framework/interfacetexts.h"
#include "platform/grid/gridtexts.h"
#include "platform/pivot/engine/pivottexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
// Removes every '&', so a caption that marks its shortcut letter with '&' compares equal to the
// plain Greek word; a doubled "&&" is removed as well.
QString withoutAccelerator(QString text)
{
    return text.remove(QLatin1Char('&'));
}
} // namespace

// QtTest runs initTestCase before every other slot, so each test below already sees the toolkit
// translator it installs.
class TestGreekInterface : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void messageBoxButtons_data();
    void messageBoxButtons();
    void textFieldMenu();
    void fileDialogLabels();
    void componentTextsBeforeConnect();
};

void TestGreekInterface::initTestCase()
{
    // The grid starts English until someone installs its texts.
    QVERIFY(GridTexts::text(GridTexts::GroupByBoxCaption).startsWith(QLatin1String("Drag")));
    // The toolkit translator goes in once, for the whole run, so that every dialog and menu built
    // later in the tests is translated. Grid and pivot texts are not installed here;
    // componentTextsBeforeConnect installs them.
    QVERIFY(GreekInterface::installToolkitTranslator(QCoreApplication::instance()));
}

void TestGreekInterface::messageBoxButtons_data()
{
    // The button goes in as a plain int and is cast back to QMessageBox::StandardButton in the
    // test.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringLiteral("Ναι");
    QTest::newRow("no") << int(QMessageBox::No) << QStringLiteral("Όχι");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringLiteral("Άκυρο");
    QTest::newRow("ok") << int(QMessageBox::Ok) << QStringLiteral("ΟΚ");
    QTest::newRow("save") << int(QMessageBox::Save) << QStringLiteral("Αποθήκευση");
}

void TestGreekInterface::messageBoxButtons()
{
    QFETCH(int, button);
    QFETCH(QString, caption);
    // The box is given only the one button under test, and box.button() returns null for any
    // button not in its set, hence the QVERIFY on the pointer.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Ερώτηση"), QStringLiteral("Συνέχεια;"),
                    QMessageBox::StandardButton(button));
    QAbstractButton *shown = box.button(QMessageBox::StandardButton(button));
    QVERIFY(shown);
    QCOMPARE(withoutAccelerator(shown->text()), caption);
}

void TestGreekInterface::textFieldMenu()
{
    QLineEdit edit(QStringLiteral("κείμενο"));
    // createStandardContextMenu returns a new menu that the caller owns; the unique_ptr deletes it
    // when the test ends.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList captions;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            captions << withoutAccelerator(action->text()).section(QLatin1Char('\t'), 0, 0);
    // Only presence is checked, so extra entries or a different order do not fail. On a failure
    // the message lists every caption that was found.
    for (const QString &expected : {QStringLiteral("Αναίρεση"), QStringLiteral("Αποκοπή"), QStringLiteral("Αντιγραφή"),
                                    QStringLiteral("Επικόλληση"), QStringLiteral("Διαγραφή"),
                                    QStringLiteral("Επιλογή όλων")})
        QVERIFY2(captions.contains(expected), qPrintable(captions.join(QLatin1String(", "))));
}

void TestGreekInterface::fileDialogLabels()
{
    QFileDialog dialog(nullptr, QString(), QDir::tempPath(), QStringLiteral("Excel (*.xlsx)"));
    // Without the native dialog, the toolkit builds its own widgets, whose labels and button box
    // are then found by object name below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Save mode makes the button box offer Save, which is checked last.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Αναζήτηση σε:"));
    QCOMPARE(withoutAccelerator(dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text()),
             QStringLiteral("Όνομα αρχείου:"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("fileTypeLabel"))->text(), QStringLiteral("Αρχεία τύπου:"));
    QCOMPARE(withoutAccelerator(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->text()),
             QStringLiteral("Αποθήκευση"));
}

void TestGreekInterface::componentTextsBeforeConnect()
{
    // The Greek component texts are installed with no database connection at all; the comparisons
    // that follow show they are already in place.
    GreekInterface::install(QCoreApplication::instance());
    QCOMPARE(GridTexts::text(GridTexts::GroupByBoxCaption),
             QStringLiteral("Μετακινήστε εδώ (με το ποντίκι) μία επικεφαλίδα για ομαδοποίηση με βάση αυτό το πεδίο"));
    QCOMPARE(PivotTexts::text(QStringLiteral("scxFilterShowAll")), QStringLiteral("(Εμφάνιση όλων)"));
    QCOMPARE(PivotTexts::text(QStringLiteral("scxFilterBlank")), QStringLiteral("(Κενά)"));
}

QTEST_MAIN(TestGreekInterface)
#include "tst_greekinterface.moc"
