// The settings dialog: pages, initial values, the four storage groups, load,
// save, confirm and cancel.

#include "app/startupfiles.h"
#include "app/uformappsettings.h"
#include "platform/ini/profilefile.h"
#include "platform/widgets/scriptedprompter.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// init, which QtTest calls before every test function, gives each test a fresh temporary folder
// holding a first-run Connect.ini.
class TestSettingsDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    void init();

    void treeAndPages();
    void firstRunFileShowsInitialValues();
    void saveWritesEveryGroup();
    void loadButtonRestoresFileValues();
    void booleansTheDialogReads_data();
    void booleansTheDialogReads();
    void numbersStayWithinRange_data();
    void numbersStayWithinRange();
    void passwordIsMasked();
    void saveAndReturnConfirms();
    void failedSaveKeepsDialogOpen();

private:
    // Held by pointer so that init can replace it before each test; replacing it deletes the
    // previous test's folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path() const { return m_dir->filePath(QStringLiteral("Connect.ini")); }
    // Widgets are looked up by object name. A wrong name yields nullptr, and the test then crashes
    // instead of failing.
    template <class T> static T *field(QDialog &d, const char *name) { return d.findChild<T *>(QLatin1String(name)); }
};

void TestSettingsDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The dialog's tests start from the same file the program writes on its first run.
    QVERIFY(writeFirstRunSettings(path()));
}

void TestSettingsDialog::treeAndPages()
{
    TFormApplicationSettings dialog(path());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Application Settings"));
    QCOMPARE(dialog.size(), QSize(512, 413));
    QTreeWidget *tree = dialog.tree();
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    QCOMPARE(dialog.currentPageCaption(), QStringLiteral("Κατά την έναρξη της εφαρμογής"));

    // Pairs of tree item text and the caption of the page that item shows, in the depth-first
    // order QTreeWidgetItemIterator walks. Several child items share their parent's caption.
    const QList<QPair<QString, QString>> expected = {
        {"Κατά την έναρξη", "Κατά την έναρξη της εφαρμογής"}, {"Γενικά", "Κατά την έναρξη της εφαρμογής"},
        {"Βάση δεδομένων", "Database settings"}, {"Προτεινόμενες τιμές", "Προτεινόμενες τιμές"},
        {"Εργα", "Προτεινόμενες τιμές"}, {"Πελάτες", "Προτεινόμενες τιμές"}, {"Για τις εργασίες", "Για τις εργασίες"},
        {"Special Parameters", "Special"}, {"General", "Special"}};
    int i = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++i) {
        // Every child's parent must already be expanded, so the whole tree is open when the dialog
        // shows.
        QVERIFY((*it)->parent() == nullptr || (*it)->parent()->isExpanded());
        QCOMPARE((*it)->text(0), expected.at(i).first);
        tree->setCurrentItem(*it);
        QCOMPARE(dialog.currentPageCaption(), expected.at(i).second);
    }
    // Checks that the tree has exactly as many items as the list, no more and no fewer.
    QCOMPARE(i, expected.size());
}

void TestSettingsDialog::firstRunFileShowsInitialValues()
{
    TFormApplicationSettings dialog(path());
    dialog.show();
    // Keys missing from the first-run file leave these fields at the dialog's own initial values.
    QVERIFY(field<QCheckBox>(dialog, "AutoConnect")->isChecked());
    QCOMPARE(field<QDoubleSpinBox>(dialog, "Default_ForosValue")->value(), 2.80);
    QCOMPARE(field<QDoubleSpinBox>(dialog, "Default_RetainingValue")->value(), 1.50);
    QCOMPARE(field<QDoubleSpinBox>(dialog, "Default_VatValue")->value(), 23.0);
    // With the Greek default locale, the spin box shows 2.80 with a decimal comma, as "2,80".
    QCOMPARE(field<QDoubleSpinBox>(dialog, "Default_ForosValue")->text(), QStringLiteral("2,80"));
    QVERIFY(!field<QCheckBox>(dialog, "ShowMessageAfterPost")->isChecked());
    QVERIFY(field<QCheckBox>(dialog, "SaveParamsOnExit")->isChecked());
    // From the file: the first run wrote LoadStyle_Checked=False and an empty scheme.
    QVERIFY(!field<QCheckBox>(dialog, "LoadStyle")->isChecked());
    QCOMPARE(field<QLineEdit>(dialog, "UserID")->text(), QStringLiteral("Admin"));
    QCOMPARE(field<QLineEdit>(dialog, "TimeOut")->text(), QStringLiteral("120"));
    QCOMPARE(field<QLineEdit>(dialog, "Format_Percent")->text(), QStringLiteral("#,.##%"));
}

void TestSettingsDialog::saveWritesEveryGroup()
{
    TFormApplicationSettings dialog(path());
    dialog.show();
    field<QCheckBox>(dialog, "IsSuperUser")->setChecked(true);
    field<QLineEdit>(dialog, "Default_DebitToID")->setText(QStringLiteral("4"));
    field<QDoubleSpinBox>(dialog, "Default_VatValue")->setValue(13.5);
    field<QLineEdit>(dialog, "DataSource")->setText(QStringLiteral("/srv/κοινό/DomoraData.mdb"));
    // BitBtnSaveOnlyClick returns whether the save succeeded.
    QVERIFY(dialog.BitBtnSaveOnlyClick());

    const ProfileFile file(path());
    QCOMPARE(file.readString(QStringLiteral("Etc"), QStringLiteral("IsSuperUser_Checked")), QStringLiteral("TRUE"));
    // IsSuperUser_Checked is written to both the Etc and DefaultValues groups.
    QCOMPARE(file.readString(QStringLiteral("DefaultValues"), QStringLiteral("IsSuperUser_Checked")), QStringLiteral("TRUE"));
    QCOMPARE(file.readString(QStringLiteral("DefaultValues"), QStringLiteral("Default_DebitToID_Text")), QStringLiteral("4"));
    // Numbers are saved in the locale's format, so 13.5 is stored as "13,50".
    QCOMPARE(file.readString(QStringLiteral("DefaultValues"), QStringLiteral("Default_VatValue_Value")), QStringLiteral("13,50"));
    // Fields the test never touched are written too, with the values they show.
    QCOMPARE(file.readString(QStringLiteral("DefaultValues"), QStringLiteral("GetMaterialCostFromFile_Checked")), QStringLiteral("TRUE"));
    QCOMPARE(file.readString(QStringLiteral("OLEDB"), QStringLiteral("DataSource_Text")), QStringLiteral("/srv/κοινό/DomoraData.mdb"));
    QCOMPARE(file.readString(QStringLiteral("OLEDB"), QStringLiteral("KeepConnectionOpen_Checked")), QStringLiteral("FALSE"));
    QCOMPARE(file.readString(QStringLiteral("OnStart"), QStringLiteral("SetSkins_Checked")), QStringLiteral("FALSE"));
    // Keys the dialog does not edit survive its save.
    QCOMPARE(file.readString(QStringLiteral("FormState"), QStringLiteral("Width")), QStringLiteral("829"));
    // The key counts fix each group's full contents, so a key that is added or dropped fails here.
    QCOMPARE(file.keys(QStringLiteral("Etc")), QStringList{QStringLiteral("IsSuperUser_Checked")});
    QCOMPARE(file.keys(QStringLiteral("DefaultValues")).size(), 15);
    QCOMPARE(file.keys(QStringLiteral("OLEDB")).size(), 7);

    // Loaded again, the values come back as they were saved.
    TFormApplicationSettings again(path());
    again.show();
    QVERIFY(field<QCheckBox>(again, "IsSuperUser")->isChecked());
    QCOMPARE(field<QLineEdit>(again, "Default_DebitToID")->text(), QStringLiteral("4"));
    QCOMPARE(field<QDoubleSpinBox>(again, "Default_VatValue")->value(), 13.5);
}

void TestSettingsDialog::loadButtonRestoresFileValues()
{
    TFormApplicationSettings dialog(path());
    dialog.show();
    field<QLineEdit>(dialog, "UserID")->setText(QStringLiteral("κάποιος"));
    field<QDoubleSpinBox>(dialog, "Default_ForosValue")->setValue(9);
    // Reloads from the file. UserID returns to the file's "Admin", and only fields with a key in
    // the file change.
    dialog.BtnLoadValuesClick();
    QCOMPARE(field<QLineEdit>(dialog, "UserID")->text(), QStringLiteral("Admin"));
    // Missing from the file: the field keeps what it shows.
    QCOMPARE(field<QDoubleSpinBox>(dialog, "Default_ForosValue")->value(), 9.0);
}

void TestSettingsDialog::booleansTheDialogReads_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("checked"); // KeepConnectionOpen starts unchecked
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("YES") << "YES" << true;
    QTest::newRow("Y") << "Y" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("NO") << "NO" << false;
    QTest::newRow("N") << "N" << false;
    QTest::newRow("0") << "0" << false;
    // "maybe" cannot be read, so the field keeps its initial unchecked state.
    QTest::newRow("unreadable keeps the field") << "maybe" << false;
}

void TestSettingsDialog::booleansTheDialogReads()
{
    QFETCH(QString, value);
    QFETCH(bool, checked);
    // writeValue sets one key in the file before the dialog is built, replacing the first-run
    // content for that key.
    QVERIFY(ProfileFile::writeValue(path(), QStringLiteral("OLEDB"), QStringLiteral("KeepConnectionOpen_Checked"), value));
    TFormApplicationSettings dialog(path());
    dialog.show();
    QCOMPARE(field<QCheckBox>(dialog, "KeepConnectionOpen")->isChecked(), checked);
}

void TestSettingsDialog::numbersStayWithinRange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("shown");
    QTest::newRow("inside") << "17,25" << 17.25;
    // Values outside the spin box range are clamped to its limits: 150 shows 99.99 and -4 shows 0.
    QTest::newRow("above") << "150" << 99.99;
    QTest::newRow("below") << "-4" << 0.0;
    // Text that is not a number leaves the field at its initial value of 23.
    QTest::newRow("text keeps the initial value") << "πολύ" << 23.0;
}

void TestSettingsDialog::numbersStayWithinRange()
{
    QFETCH(QString, stored);
    QFETCH(double, shown);
    QVERIFY(ProfileFile::writeValue(path(), QStringLiteral("DefaultValues"), QStringLiteral("Default_VatValue_Value"), stored));
    TFormApplicationSettings dialog(path());
    dialog.show();
    QCOMPARE(field<QDoubleSpinBox>(dialog, "Default_VatValue")->value(), shown);
}

void TestSettingsDialog::passwordIsMasked()
{
    QVERIFY(ProfileFile::writeValue(path(), QStringLiteral("OLEDB"), QStringLiteral("Password_Text"), QStringLiteral("μυστικό")));
    TFormApplicationSettings dialog(path());
    dialog.show();
    auto *password = field<QLineEdit>(dialog, "Password");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(password->text(), QStringLiteral("μυστικό"));
    // In Password echo mode, displayText differs from text while text still holds the stored
    // value.
    QVERIFY(password->displayText() != password->text());
}

void TestSettingsDialog::saveAndReturnConfirms()
{
    TFormApplicationSettings dialog(path());
    dialog.show();
    field<QCheckBox>(dialog, "LoadStyle")->setChecked(true);
    dialog.BitBtnSaveAndExitClick();
    // A successful save and exit closes the dialog as Accepted.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // readBool is given false as its default, so the check passes only if the file really holds
    // true.
    QVERIFY(ProfileFile(path()).readBool(QStringLiteral("OnStart"), QStringLiteral("LoadStyle_Checked"), false));
}

void TestSettingsDialog::failedSaveKeepsDialogOpen()
{
    // The settings file's folder is gone: nothing can be written there.
    const QString missing = m_dir->filePath(QStringLiteral("gone/Connect.ini"));
    // ScriptedPrompter collects messages instead of showing them. It is created before the dialog
    // so that it is in place when the dialog reports the failure.
    ScriptedPrompter prompter;
    TFormApplicationSettings dialog(missing);
    dialog.show();
    dialog.BitBtnSaveAndExitClick();
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY(prompter.messages.first().text.contains(QStringLiteral("Connect.ini")));
    QVERIFY(dialog.isVisible());
    // Rejected is QDialog's result before any accept, so the failed save neither closed nor
    // accepted the dialog.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
