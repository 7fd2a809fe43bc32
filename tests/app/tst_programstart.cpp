// The built program, started in a new program folder: the first-run file and
// folders, and a second copy that hands over to the first and ends at once.

#include "app/singleinstance.h"
#include "app/systemidentity.h"

#include <QDir>
#include <QLocalServer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Two tests: one drives SingleInstanceGuard inside this process, the other starts the built
// program twice as separate processes in the same temporary program folder.
class TestProgramStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }
    void firstRunAndSecondCopy();
    void secondGuardAsksFirstToComeForward();
};

// The key depends on the user name as well as the folder, so two users sharing one program folder
// get separate guards. A guard that fails to claim must make the claiming guard emit
// activationRequested exactly once.
void TestProgramStart::secondGuardAsksFirstToComeForward()
{
    QTemporaryDir folder;
    const QString key = SingleInstanceGuard::keyFor(folder.path(), QStringLiteral("anna"));
    QVERIFY(key != SingleInstanceGuard::keyFor(folder.path(), QStringLiteral("petros")));
    SingleInstanceGuard first(key);
    QVERIFY(first.claim());
    QSignalSpy asked(&first, &SingleInstanceGuard::activationRequested);
    {
        SingleInstanceGuard second(key);
        // The inner scope destroys the losing guard before the wait, so the request must reach the
        // first guard even though the second is already gone.
        QVERIFY(!second.claim());
    }
    // QTRY_COMPARE runs the event loop while it waits, and the first guard needs that to receive
    // the request.
    QTRY_COMPARE(asked.size(), 1);
}

void TestProgramStart::firstRunAndSecondCopy()
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("domora"));
    // The program is copied into a fresh folder. Set/Default is made in advance so that start-up
    // finds a default layout folder and shows no message about it.
    QVERIFY(QFile::copy(QStringLiteral(DOMORA_PROGRAM_DIR "/domora"), program));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("Set/Default")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the GUI program run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, {});
    QVERIFY(first.waitForStarted());
    const QString settings = folder.filePath(QStringLiteral("Connect.ini"));
    // The settings file appears only once the first copy has started up. Waiting for it, up to 10
    // seconds, keeps the second copy from starting before the first has claimed its guard.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(settings), 10000);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(program, {});
    // The second copy must end by itself with code 0 while the first one keeps running.
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[OLEDB]\nProvider_Text=Microsoft.Jet.OLEDB.4.0\nPassword_Text=\nUserID_Text=Admin\n"
                                        "\n[FormState]\nTop=120\nLeft=394\nHeight=482\nWidth=829\n"
                                        "\n[OnStart]\nLoadStyle_Checked=False\nColorStyle=\nSetSkins_Checked=False\n"));
    const QStringList sets = QDir(folder.filePath(QStringLiteral("Set"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(sets.size(), 2); // Default and <computer>_<user>
    QVERIFY(sets.filter(QStringLiteral("_")).size() == 1);
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("Log"))).isDir());
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("Usr"))).isDir());

    // Killed, the first copy leaves its lock and socket behind: tidy them.
    first.kill();
    first.waitForFinished();
    // The key is rebuilt the way the program builds it, from the program folder and the system
    // user name, so the leftovers can be found.
    const QString key = SingleInstanceGuard::keyFor(folder.path(), systemUserName());
    QFile::remove(SingleInstanceGuard::lockFilePath(key));
    QLocalServer::removeServer(SingleInstanceGuard::socketPath(key));
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
