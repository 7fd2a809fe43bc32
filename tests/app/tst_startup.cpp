// Start-up: reading Connect.ini, the first-run file, the program folders and
// the copy of the default layout files.

#include "app/frmmain.h"
#include "app/startupfiles.h"
#include "framework/appcontext.h"
#include "platform/ini/profilefile.h"
#include "platform/widgets/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Parent folders are made first so that tests can write nested paths. A failing QVERIFY returns
// only from this helper, and the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file reads as an empty array, so callers get a plain mismatch instead of an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// AppSettings::read runs while the temporary folder still exists; the folder is deleted when the
// helper returns. defaultSource is what an empty DataSource_Text turns into.
AppSettings settingsFrom(const QByteArray &text, const QString &defaultSource = QStringLiteral("/p/Data/DomoraData.mdb"))
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Connect.ini"));
    writeFile(path, text);
    return AppSettings::read(ProfileFile(path), defaultSource);
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

    void booleans_data();
    void booleans();
    void numbers_data();
    void numbers();
    void missingKeysTakeDefaults();
    void sectionsAndKeysIgnoreCase();
    void emptyDataSourceMeansDefault();
    void malformedFile_data();
    void malformedFile();

    void firstRunFile();
    void foldersAreMade();
    void defaultLayoutCopy();
    void defaultLayoutCopyKeepsUserFileInOtherCase();
    void missingDefaultFolderIsReportedAndStartGoesOn();
};

void TestStartup::booleans_data()
{
    QTest::addColumn<QByteArray>("value");
    // The same text also goes into LoadStyle_Checked, whose default is true, so the two keys tell
    // apart a read value from a default.
    QTest::addColumn<bool>("expected"); // for AutoConnect_Checked, whose default is false
    QTest::newRow("True") << QByteArray("True") << true;
    QTest::newRow("TRUE as the dialog writes") << QByteArray("TRUE") << true;
    QTest::newRow("tRuE") << QByteArray("tRuE") << true;
    QTest::newRow("False") << QByteArray("False") << false;
    QTest::newRow("FALSE") << QByteArray("FALSE") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    // Any integer other than zero counts as true, so "-7" reads as true.
    QTest::newRow("-7 is not zero") << QByteArray("-7") << true;
    QTest::newRow("yes takes the default") << QByteArray("yes") << false;
    QTest::newRow("Y takes the default") << QByteArray("Y") << false;
    QTest::newRow("empty takes the default") << QByteArray("") << false;
}

void TestStartup::booleans()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    const AppSettings s = settingsFrom("[OLEDB]\nAutoConnect_Checked=" + value + "\n[OnStart]\nLoadStyle_Checked=" + value + "\n");
    QCOMPARE(s.AutoConnect_Checked, expected);
    // LoadStyle_Checked defaults to true: a value that cannot be read keeps that.
    const bool readable = value.toLower() == "true" || value.toLower() == "false" || (!value.isEmpty() && QByteArray("0123456789-").contains(value.at(0)));
    QCOMPARE(s.LoadStyle_Checked, readable ? expected : true);
}

void TestStartup::numbers_data()
{
    QTest::addColumn<QByteArray>("timeout");
    QTest::addColumn<int>("expectedTimeout");
    QTest::addColumn<QByteArray>("vat");
    QTest::addColumn<double>("expectedVat");
    QTest::newRow("plain") << QByteArray("45") << 45 << QByteArray("24") << 24.0;
    QTest::newRow("negative") << QByteArray("-5") << -5 << QByteArray("0") << 0.0;
    QTest::newRow("greek decimal comma") << QByteArray("120") << 120 << QByteArray("17,5") << 17.5;
    // Unreadable text falls back to the defaults: 120 for the timeout and 23 for VAT.
    QTest::newRow("text where a number belongs") << QByteArray("abc") << 120 << QByteArray("abc") << 23.0;
    // The integer key rejects "12,5" as a whole and keeps 120. An empty VAT value also gives 23.
    QTest::newRow("decimal in an integer") << QByteArray("12,5") << 120 << QByteArray("") << 23.0;
}

void TestStartup::numbers()
{
    QFETCH(QByteArray, timeout);
    QFETCH(int, expectedTimeout);
    QFETCH(QByteArray, vat);
    QFETCH(double, expectedVat);
    const AppSettings s = settingsFrom("[OLEDB]\nTimeOut_Text=" + timeout + "\n[DefaultValues]\nDefault_VatValue_Value=" + vat + "\n");
    QCOMPARE(s.TimeOut_Text, expectedTimeout);
    QCOMPARE(s.Default_VatValue_Value, expectedVat);
}

void TestStartup::missingKeysTakeDefaults()
{
    const AppSettings s = settingsFrom("[Etc]\nPivotAboutFile=x.rtf\n");
    QCOMPARE(s.Provider_Text, QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    QCOMPARE(s.UserID_Text, QStringLiteral("Admin"));
    QCOMPARE(s.TimeOut_Text, 120);
    // The window position and size are optional; missing keys leave all four empty.
    QVERIFY(!s.Top && !s.Left && !s.Height && !s.Width);
    QCOMPARE(s.ColorStyle, QStringLiteral("Blue"));
    QVERIFY(s.LoadStyle_Checked && s.SaveParamsOnExit_Checked && s.ShowMessageAfterPost_Checked);
    QCOMPARE(s.Format_Float_Text, QStringLiteral("0,.00;(-0,.00);#,.##"));
    // The dialog proposes 2.80 and 1.50, but the program uses 0 until it saves.
    QCOMPARE(s.Default_ForosValue_Value, 0.0);
    QCOMPARE(s.Default_RetainingValue_Value, 0.0);
    QCOMPARE(s.Default_VatValue_Value, 23.0);
    QCOMPARE(s.CompanyID, 1);
    QVERIFY(!s.IsSuperUser_Checked);
}

void TestStartup::sectionsAndKeysIgnoreCase()
{
    // Section names and keys are matched regardless of case, so "[etc]" and "iSsUpErUsEr_cHeCkEd"
    // are found.
    const AppSettings s = settingsFrom("[etc]\niSsUpErUsEr_cHeCkEd=TRUE\ncompanyid=4\n[FORMSTATE]\nTOP=15\n");
    QVERIFY(s.IsSuperUser_Checked);
    QCOMPARE(s.CompanyID, 4);
    QCOMPARE(s.Top, std::optional<int>(15));
}

void TestStartup::emptyDataSourceMeansDefault()
{
    QCOMPARE(settingsFrom("[OLEDB]\nDataSource_Text=\n").DataSource_Text, QStringLiteral("/p/Data/DomoraData.mdb"));
    QCOMPARE(settingsFrom("[OLEDB]\nDataSource_Text=/x/y.mdb\n").DataSource_Text, QStringLiteral("/x/y.mdb"));
}

void TestStartup::malformedFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QByteArray garbage;
    // The multiplier is odd, so each run of 256 bytes holds every byte value exactly once.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919) % 256));
    QTest::newRow("binary garbage") << garbage;
    QTest::newRow("missing ]") << QByteArray("[OLEDB\nTimeOut_Text=7s\n[Etc\nCompanyID=nine\n");
    // The value is 1,048,576 nines, far beyond int range, yet the timeout must stay at 120.
    QTest::newRow("over-long line") << QByteArray("[OLEDB]\nTimeOut_Text=" + QByteArray(1 << 20, '9') + "\n");
    // The length 20 is passed so the embedded NUL bytes are kept; the string is 6 + 10 + 3 + 1
    // bytes.
    QTest::newRow("nul bytes") << QByteArray("[Etc]\nCompanyID=\0\0\0\n", 20);
}

void TestStartup::malformedFile()
{
    QFETCH(QByteArray, text);
    const AppSettings s = settingsFrom(text);
    QCOMPARE(s.TimeOut_Text, 120);
    QCOMPARE(s.CompanyID, 1);
    QCOMPARE(s.Provider_Text, QStringLiteral("Microsoft.Jet.OLEDB.4.0"));

    // And the main window starts on it.
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("Connect.ini")), text);
    // Set/Default exists so that no copy message appears, which lets the test require no message
    // at all.
    QDir().mkpath(dir.filePath(QStringLiteral("Set/Default")));
    ScriptedPrompter prompter;
    // TFormMain is given the program folder, a computer name and a user name, and it reads
    // Connect.ini while being built.
    TFormMain main(dir.path(), QStringLiteral("PC"), QStringLiteral("anna"));
    QCOMPARE(main.context().settings.TimeOut_Text, 120);
    QVERIFY(prompter.messages.isEmpty());
}

void TestStartup::firstRunFile()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("Set/Default")));
    ScriptedPrompter prompter;
    TFormMain main(dir.path(), QStringLiteral("PC"), QStringLiteral("anna"));

    // The same bytes the program start test expects from the real program.
    const QByteArray expected = "[OLEDB]\nProvider_Text=Microsoft.Jet.OLEDB.4.0\nPassword_Text=\nUserID_Text=Admin\n"
                                "\n[FormState]\nTop=120\nLeft=394\nHeight=482\nWidth=829\n"
                                "\n[OnStart]\nLoadStyle_Checked=False\nColorStyle=\nSetSkins_Checked=False\n";
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Connect.ini"))), expected);
    // QRect takes left, top, width and height, here from Left=394, Top=120, Width=829 and
    // Height=482.
    QCOMPARE(main.geometry(), QRect(394, 120, 829, 482));
    // AutoConnect_Checked is missing, so the program does not connect by itself.
    QVERIFY(!main.context().settings.AutoConnect_Checked);
    main.show();
    QCoreApplication::processEvents();
    QVERIFY(main.action(QStringLiteral("ActionConnect"))->isEnabled());
    QVERIFY(main.context().settings.SaveParamsOnExit_Checked);
    QVERIFY(!main.context().settings.LoadStyle_Checked);
    QVERIFY(prompter.messages.isEmpty());
}

void TestStartup::foldersAreMade()
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    TFormMain main(dir.path(), QStringLiteral("PC"), QStringLiteral("anna"));
    const AppContext &c = main.context();
    // The user folder is "Set/" plus computer, "_" and user, without a trailing slash, while the
    // default and report folders end in "/".
    QCOMPARE(c.UserSettingsFolder, dir.path() + QStringLiteral("/Set/PC_anna"));
    QCOMPARE(c.DefaultSettingsFolder, dir.path() + QStringLiteral("/Set/Default/"));
    QCOMPARE(c.ReportFolder, dir.path() + QStringLiteral("/Rpt/"));
    QCOMPARE(c.DefaultDataSource, dir.path() + QStringLiteral("/Data/DomoraData.mdb"));
    QCOMPARE(c.MonthLabelFormat, QStringLiteral("(mm) mmm"));
    for (const char *folder : {"Set/PC_anna", "Log", "Usr"})
        QVERIFY2(QFileInfo(dir.filePath(QLatin1String(folder))).isDir(), folder);

    // Names that cannot be read still give a folder with its "_".
    const AppContext unnamed = AppContext::forProgramFolder(dir.path(), QString(), QString());
    // With both names empty, the folder name is just the "_" separator.
    QCOMPARE(unnamed.UserSettingsFolder, dir.path() + QStringLiteral("/Set/_"));
}

void TestStartup::defaultLayoutCopy()
{
    QTemporaryDir dir;
    const QString defaults = dir.filePath(QStringLiteral("Set/Default/"));
    const QString user = dir.filePath(QStringLiteral("Set/PC_anna"));
    writeFile(defaults + QStringLiteral("S_Clients.ini"), "default clients");
    writeFile(defaults + QStringLiteral("P_Totals.ini"), "default totals");
    writeFile(defaults + QStringLiteral("readme.txt"), "not a layout");
    // A folder whose name ends in .ini must not be copied.
    QDir().mkpath(defaults + QStringLiteral("Sub.ini"));   // a folder, not a file
    writeFile(user + QStringLiteral("/S_Clients.ini"), "my clients");

    ScriptedPrompter prompter;
    TFormMain main(dir.path(), QStringLiteral("PC"), QStringLiteral("anna"));
    // The user's existing file is kept and the missing layout file is copied. Only .ini files are
    // copied, and the folder named like one is not.
    QCOMPARE(readFile(user + QStringLiteral("/S_Clients.ini")), QByteArray("my clients"));
    QCOMPARE(readFile(user + QStringLiteral("/P_Totals.ini")), QByteArray("default totals"));
    QVERIFY(!QFile::exists(user + QStringLiteral("/readme.txt")));
    QVERIFY(!QFile::exists(user + QStringLiteral("/Sub.ini")));
    QVERIFY(prompter.messages.isEmpty());
}

void TestStartup::defaultLayoutCopyKeepsUserFileInOtherCase()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("def/S_Grid.ini")), "default");
    // The name differs from the default file only in case, yet it counts as the same file, so
    // nothing is copied and no error is set.
    writeFile(dir.filePath(QStringLiteral("usr/s_grid.INI")), "mine");
    const DefaultFilesCopy copy = copyDefaultLayoutFiles(dir.filePath(QStringLiteral("def")), dir.filePath(QStringLiteral("usr")));
    QVERIFY(copy.copied.isEmpty());
    QVERIFY(copy.error.isEmpty());
    QCOMPARE(readFile(dir.filePath(QStringLiteral("usr/s_grid.INI"))), QByteArray("mine"));
}

void TestStartup::missingDefaultFolderIsReportedAndStartGoesOn()
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // Without Set/Default, one message captioned "Copy Default Files" is shown. Start-up still
    // writes Connect.ini and enables SetParams.
    TFormMain main(dir.path(), QStringLiteral("PC"), QStringLiteral("anna"));
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(prompter.messages.first().caption, QStringLiteral("Copy Default Files"));
    QVERIFY(prompter.messages.first().text.contains(QStringLiteral("Set")));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Connect.ini"))));
    QVERIFY(main.action(QStringLiteral("SetParams"))->isEnabled());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
