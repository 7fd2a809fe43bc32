// The data module's connection: the connection string from the settings file,
// lazy opening, the keep-open flag, the company's name, and a clear Greek
// message for every database that cannot be used, after which a corrected
// setting connects.

#include "testdatabase.h"

#include "data/xdm.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTest>

using namespace TestDatabase;

namespace {

// Truncates the file and writes a fixed [Etc] section and an [OLEDB] section whose body is the
// given text, so each test row starts from only what it passes. Lines end in CRLF and the text is
// stored as UTF-8, so Greek values reach the file unchanged. QVERIFY in a void helper returns only
// from the helper, so a failed open does not stop the caller.
void writeSettings(const QString &path, const QString &oledb)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(("[Etc]\r\nCompanyID=1\r\n[OLEDB]\r\n" + oledb).toUtf8());
}

} // namespace

// Each test builds a TXDM over a settings file and a database path. It then checks the connection
// string, when the connection opens and closes, the company lookup, and the errors raised for
// databases that cannot be used.
class TestXdm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void connectionString_data();
    void connectionString();
    void opensOnFirstStatement();
    void companyDescription_data();
    void companyDescription();
    void unusableDatabase_data();
    void unusableDatabase();
    void resetReadsTheSettingsAgain();

private:
    // Holds the shared settings file and the database built once in initTestCase. It lives as long
    // as the test object, so every test that uses m_database reads the same file.
    QTemporaryDir m_dir;
    QString m_settings;
    QString m_database;
};

// The Greek locale becomes the default before any test runs. The Data folder is made first because
// create is given a path inside it. The insert adds company 2; the tests below also expect a first
// company row, which they read with id 0 and id 1.
void TestXdm::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    m_settings = m_dir.filePath(QStringLiteral("Connect.ini"));
    m_database = m_dir.filePath(QStringLiteral("Data/DomoraData.mdb"));
    QDir().mkpath(m_dir.filePath(QStringLiteral("Data")));
    auto db = create(m_database);
    db->execute(QStringLiteral("INSERT INTO TAB_COMPANY (ID, DESCRIPTION) VALUES (2, 'Αρμός Ο.Ε.')"));
}

// Each row gives the [OLEDB] body and the full connection string it must produce. The keys
// Provider_Text, Password_Text, UserID_Text and DataSource_Text come out in the fixed order
// Provider, Password, User ID, Data Source. An empty or absent DataSource_Text falls back to the
// path given to the constructor, and the other keys fall back to defaults of their own.
void TestXdm::connectionString_data()
{
    QTest::addColumn<QString>("oledb");
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults") << ""
                              << "Provider=Microsoft.Jet.OLEDB.4.0;Password=;User ID=Admin;Data Source=C:\\Domora\\Data\\DomoraData.mdb";
    QTest::newRow("empty data source") << "DataSource_Text=\r\n"
                                       << "Provider=Microsoft.Jet.OLEDB.4.0;Password=;User ID=Admin;Data Source=C:\\Domora\\Data\\DomoraData.mdb";
    QTest::newRow("every key") << "Provider_Text=SQLite\r\nPassword_Text=x\r\nUserID_Text=Γιώργος\r\nDataSource_Text=/srv/κοινό/d.mdb\r\n"
                               << "Provider=SQLite;Password=x;User ID=Γιώργος;Data Source=/srv/κοινό/d.mdb";
    // The password is copied verbatim, semicolon included. The "semicolon in password" row of
    // unusableDatabase shows what opening with such a string does.
    QTest::newRow("semicolon kept") << "Password_Text=a;b\r\n"
                                    << "Provider=Microsoft.Jet.OLEDB.4.0;Password=a;b;User ID=Admin;Data Source=C:\\Domora\\Data\\DomoraData.mdb";
}

// Uses its own string.ini so the shared Connect.ini is left alone. Both accessors must return the
// expected text, and building the string must not open the connection.
void TestXdm::connectionString()
{
    QFETCH(QString, oledb);
    QFETCH(QString, expected);
    const QString path = m_dir.filePath(QStringLiteral("string.ini"));
    writeSettings(path, oledb);
    TXDM xdm(path, QStringLiteral("C:\\Domora\\Data\\DomoraData.mdb"));
    QCOMPARE(xdm.connectionString(), expected);
    QCOMPARE(xdm.BuildConnectionString(), expected);
    QVERIFY(!xdm.isConnected());
}

// The constructor does not connect; the first statement opens the connection. Once
// setConnectionOptions is called with true, the connection stays open after the read until
// ResetConnection closes it. After the reset, connection() can still run a query; the false
// condition returns no rows but still reports the table's two columns.
void TestXdm::opensOnFirstStatement()
{
    writeSettings(m_settings, QString());
    TXDM xdm(m_settings, m_database);
    QVERIFY(!xdm.isConnected());
    QCOMPARE(xdm.ReadCompanyDescription(2), QStringLiteral("Αρμός Ο.Ε."));
    QVERIFY(!xdm.isConnected()); // closed again: nothing keeps it open
    xdm.setConnectionOptions(5, true);
    QCOMPARE(xdm.ReadCompanyDescription(2), QStringLiteral("Αρμός Ο.Ε."));
    QVERIFY(xdm.isConnected());
    xdm.ResetConnection();
    QVERIFY(!xdm.isConnected());
    QCOMPARE(xdm.connection().query(QStringLiteral("SELECT * FROM TAB_Units WHERE 0=1")).columns.size(), 2);
}

// Zero and negative ids both give the first company's description instead of a lookup by id. An id
// with no row gives an empty string, not an error.
void TestXdm::companyDescription_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("description");
    QTest::newRow("by id") << 2 << "Αρμός Ο.Ε.";
    QTest::newRow("zero: first row") << 0 << "Η εταιρεία μου";
    QTest::newRow("negative: first row") << -3 << "Η εταιρεία μου";
    QTest::newRow("no such company") << 99 << "";
}

void TestXdm::companyDescription()
{
    QFETCH(int, id);
    QFETCH(QString, description);
    writeSettings(m_settings, QString());
    TXDM xdm(m_settings, m_database);
    QCOMPARE(xdm.ReadCompanyDescription(id), description);
}

// Each row names a setup to prepare, the DbError kind expected, and text the Greek message must
// contain. The unknown provider, the unknown user and the semicolon in the password all share the
// Connection kind, so only the message tells them apart.
void TestXdm::unusableDatabase_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("missing") << "missing" << int(DbError::Kind::Missing) << "δεν βρέθηκε";
    QTest::newRow("read-only") << "readonly" << int(DbError::Kind::ReadOnly) << "μόνο για ανάγνωση";
    QTest::newRow("locked") << "locked" << int(DbError::Kind::Locked) << "κλειδωμένη";
    QTest::newRow("not a database") << "text" << int(DbError::Kind::NotADatabase) << "δεν είναι βάση δεδομένων";
    QTest::newRow("unknown provider") << "provider" << int(DbError::Kind::Connection) << "Άγνωστος πάροχος";
    QTest::newRow("wrong user") << "user" << int(DbError::Kind::Connection) << "όνομα χρήστη";
    QTest::newRow("semicolon in password") << "semicolon" << int(DbError::Kind::Connection) << "συμβολοσειρά σύνδεσης";
}

// Each run uses its own temporary directory, so a locked or read-only file never touches the
// shared database. TimeOut_Text=1 is added to every setting. The failing read must throw the row's
// kind and leave the connection closed. The same TXDM must then read company 1 once the settings
// point at the shared database.
void TestXdm::unusableDatabase()
{
    QFETCH(QString, setup);
    QFETCH(int, kind);
    QFETCH(QString, messagePart);
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("Connect.ini"));
    const QString path = dir.filePath(QStringLiteral("DomoraData.mdb"));
    QString oledb = QStringLiteral("DataSource_Text=") + path + QStringLiteral("\r\nTimeOut_Text=1\r\n");
    // Declared outside the branches so it is still alive for the recovery step below; it is
    // started only in the locked case.
    QProcess holder;
    // A real database is created for every case except the missing file and the text file, which
    // must either not exist or hold something else.
    if (setup != QLatin1String("missing") && setup != QLatin1String("text"))
        create(path);
    if (setup == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Writes 100 copies of a small settings text, so the file exists and is not empty but is
        // not a database.
        f.write(QByteArray("[Etc]\r\nCompanyID=1\r\n").repeated(100));
    } else if (setup == QLatin1String("readonly")) {
        // Only read permissions remain on the created database.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    } else if (setup == QLatin1String("locked")) {
        // Starts the helper next to the test binary with the path and "exclusive", then waits up
        // to 10000 ms for it to print anything before connecting.
        holder.start(QCoreApplication::applicationDirPath() + QStringLiteral("/domora-dbholder"),
                     {path, QStringLiteral("exclusive")});
        QVERIFY(holder.waitForReadyRead(10000));
    } else if (setup == QLatin1String("provider")) {
        oledb += QStringLiteral("Provider_Text=SQLOLEDB.1\r\n");
    } else if (setup == QLatin1String("user")) {
        oledb += QStringLiteral("UserID_Text=Γιώργος\r\n");
    } else if (setup == QLatin1String("semicolon")) {
        oledb += QStringLiteral("Password_Text=a;b\r\n");
    }
    writeSettings(settings, oledb);

    TXDM xdm(settings, path);
    xdm.setConnectionOptions(1, false);
    try {
        xdm.ReadCompanyDescription(1);
        QFAIL("connected to an unusable database");
    } catch (const DbError &e) {
        QCOMPARE(int(e.kind()), kind);
        QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
    }
    QVERIFY(!xdm.isConnected());

    // The user corrects the settings (or the other workstation lets go) and
    // connects again: nothing of the failure stays behind.
    if (holder.state() != QProcess::NotRunning) {
        // Closes the helper's input and waits up to 10 seconds for it to exit, so it has ended
        // before the reconnect.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
    }
    // The settings are rewritten before ResetConnection because the reset is what makes TXDM read
    // them again, as resetReadsTheSettingsAgain shows.
    writeSettings(settings, QStringLiteral("DataSource_Text=") + m_database + QStringLiteral("\r\n"));
    xdm.ResetConnection();
    QCOMPARE(xdm.ReadCompanyDescription(1), QStringLiteral("Η εταιρεία μου"));
}

// The string is built from the settings once and then kept; rewriting the file changes nothing
// until ResetConnection. After the reset, the empty [OLEDB] section makes the data source fall
// back to the constructor's path.
void TestXdm::resetReadsTheSettingsAgain()
{
    writeSettings(m_settings, QStringLiteral("DataSource_Text=/nowhere/DomoraData.mdb\r\n"));
    TXDM xdm(m_settings, m_database);
    QVERIFY(xdm.connectionString().endsWith(QStringLiteral("Data Source=/nowhere/DomoraData.mdb")));
    writeSettings(m_settings, QString());
    QVERIFY(xdm.connectionString().endsWith(QStringLiteral("/nowhere/DomoraData.mdb"))); // kept until rebuilt
    xdm.ResetConnection();
    QVERIFY(xdm.connectionString().endsWith(QStringLiteral("Data Source=") + m_database));
}

QTEST_GUILESS_MAIN(TestXdm)
#include "tst_xdm.moc"
