/*
 * Checks the ini-style profile reader and writer against files written into a temporary folder.
 * Section and key lookups ignore letter case, and booleans and numbers fall back to the given
 * default when the text does not parse. Damaged files and files in a Greek code page must still
 * read. Writes must keep the other keys and their order. Each test writes Connect.ini afresh
 * through writeFile and opens it with ProfileFile; writing goes through writeValue, or through
 * writeString followed by save, which reports failure by its return value and an error text.
 */
#include "platform/ini/profilefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProfileFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Always writes the same file name and truncates it, so each data row replaces the previous
    // row's content. The path is returned for ProfileFile to open.
    QString writeFile(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("Connect.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The Greek locale makes the comma the decimal separator, which the "23,5" row of
        // readsNumbers relies on.
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        QVERIFY(m_dir.isValid());
    }

    // True and false are matched in any letter case. Other numbers count as true unless they are
    // zero. Anything else, YES and the empty value included, gives the default passed in.
    void readsBooleans_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("expected");
        QTest::newRow("True") << QByteArray("True") << false << true;
        QTest::newRow("TRUE") << QByteArray("TRUE") << false << true;
        QTest::newRow("tRuE") << QByteArray("tRuE") << false << true;
        QTest::newRow("False") << QByteArray("False") << true << false;
        QTest::newRow("FALSE") << QByteArray("FALSE") << true << false;
        QTest::newRow("1") << QByteArray("1") << false << true;
        QTest::newRow("0") << QByteArray("0") << true << false;
        QTest::newRow("-7 is non-zero") << QByteArray("-7") << false << true;
        QTest::newRow("YES is not understood here") << QByteArray("YES") << false << false;
        QTest::newRow("garbage takes default (true)") << QByteArray("maybe") << true << true;
        QTest::newRow("empty takes default") << QByteArray("") << true << true;
    }
    void readsBooleans()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, def);
        QFETCH(bool, expected);
        ProfileFile f(writeFile("[OnStart]\nLoadStyle_Checked=" + value + "\n"));
        // Section and key are asked in a different case from the file's "[OnStart]" and
        // "LoadStyle_Checked", so the lookup must ignore case.
        QCOMPARE(f.readBool(QStringLiteral("onstart"), QStringLiteral("LOADSTYLE_CHECKED"), def), expected);
    }

    // A value that is not a whole number within int range, such as "23,5" or "99999999999", gives
    // the integer default of -1, while readReal still parses it. Both a comma and a dot are read
    // as the decimal mark, and blanks around the value are ignored.
    void readsNumbers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("integer");
        QTest::addColumn<double>("real");
        QTest::newRow("plain") << QByteArray("120") << 120 << 120.0;
        QTest::newRow("negative") << QByteArray("-5") << -5 << -5.0;
        QTest::newRow("greek decimal comma") << QByteArray("23,5") << -1 << 23.5;
        QTest::newRow("dot from another machine") << QByteArray("17.25") << -1 << 17.25;
        QTest::newRow("text") << QByteArray("abc") << -1 << -1.0;
        QTest::newRow("blanks around") << QByteArray("  42  ") << 42 << 42.0;
        QTest::newRow("overflow") << QByteArray("99999999999") << -1 << 99999999999.0;
        QTest::newRow("empty") << QByteArray("") << -1 << -1.0;
    }
    void readsNumbers()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, integer);
        QFETCH(double, real);
        ProfileFile f(writeFile("[DefaultValues]\nX=" + value + "\n"));
        QCOMPARE(f.readInteger(QStringLiteral("DefaultValues"), QStringLiteral("x"), -1), integer);
        QCOMPARE(f.readReal(QStringLiteral("DefaultValues"), QStringLiteral("x"), -1.0), real);
    }

    // Every row ends with a valid OLEDB section whose TimeOut_Text is 30. When a key repeats, the
    // first value, 30, wins over 99. The unclosed "[FormState" line opens no section, so FormState
    // lookups return the default "d".
    void survivesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray garbage;
        for (int i = 0; i < 4096; ++i)
            garbage.append(char((i * 7919) % 256));
        QTest::newRow("binary garbage") << garbage + "\n[OLEDB]\nTimeOut_Text=30\n";
        QTest::newRow("missing bracket") << QByteArray("[FormState\nTop=1\n[OLEDB]\nTimeOut_Text=30\n");
        QTest::newRow("over-long line") << QByteArray(200000, 'x') + "\n[OLEDB]\nTimeOut_Text=30\n";
        QTest::newRow("crlf and duplicates")
            << QByteArray("[OLEDB]\r\nTimeOut_Text=30\r\nTimeOut_Text=99\r\n");
        QTest::newRow("greek code page")
            << QByteArray("[OLEDB]\nUserID_Text=\xc4\xe9\xe1\nTimeOut_Text=30\n");
    }
    void survivesDamagedFiles()
    {
        QFETCH(QByteArray, content);
        ProfileFile f(writeFile(content));
        QCOMPARE(f.readInteger(QStringLiteral("OLEDB"), QStringLiteral("TimeOut_Text"), 120), 30);
        QCOMPARE(f.readString(QStringLiteral("FormState"), QStringLiteral("Nothing"), QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    void decodesGreekCodePage()
    {
        // A value stored in a single-byte Greek code page, which is not valid UTF-8, still comes
        // back as Greek text.
        ProfileFile f(writeFile("[OLEDB]\nUserID_Text=\xc4\xe9\xe1\n"));
        QCOMPARE(f.readString(QStringLiteral("OLEDB"), QStringLiteral("UserID_Text")), QStringLiteral("Δια"));
    }

    // Section and key are given in lower case, and the existing line is updated in place with its
    // own spelling: the expected text is built in lower case and then changed back to "CompanyID".
    // The other key stays where it was, and the new section is appended after a blank line. The
    // file is read back as UTF-8.
    void writesInOrderAndKeepsOtherKeys()
    {
        const QString path = writeFile("[Etc]\nCompanyID=1\nPivotAboutFile=Σημείωμα.rtf\n");
        QVERIFY(ProfileFile::writeValue(path, QStringLiteral("etc"), QStringLiteral("companyid"),
                                        QStringLiteral("3")));
        QVERIFY(ProfileFile::writeValue(path, QStringLiteral("OLEDB"), QStringLiteral("Provider_Text"),
                                        QStringLiteral("SQLite")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()),
                 QStringLiteral("[Etc]\ncompanyid=3\nPivotAboutFile=Σημείωμα.rtf\n\n[OLEDB]\nProvider_Text=SQLite\n")
                     .replace(QStringLiteral("companyid"), QStringLiteral("CompanyID")));
    }

    // A value holding line breaks must be stored so that reading the file back finds only section
    // A, with no section B made out of the value.
    void valueWithLineBreakStaysOneEntry()
    {
        const QString path = writeFile("");
        ProfileFile f(path);
        f.writeString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("one\n[B]\nK=two"));
        QVERIFY(f.save());
        ProfileFile back(path);
        QCOMPARE(back.sections(), QStringList{QStringLiteral("A")});
    }

    // The folder does not exist, so save fails and fills in the error text.
    void reportsUnwritableFolder()
    {
        ProfileFile f(m_dir.filePath(QStringLiteral("no/such/folder/x.ini")));
        f.writeString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("v"));
        QString error;
        QVERIFY(!f.save(&error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
