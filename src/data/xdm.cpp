/*
 * Owns the program's database connection and the dataset catalogue that runs over it. The
 * constructor builds the datasets around m_datasetEngine, whose callbacks reach connection() and
 * the current engine on each use, and then reads the connection string from the settings file.
 * connection() opens the engine the first time a statement needs it. It parses the stored string,
 * creates an engine for the provider when none exists, upgrades an embedded database file and
 * opens it. ReleaseConnection closes the connection again unless it is to be kept open or is
 * inside a transaction. ResetConnection first closes the cached datasets and throws while any of
 * them still holds unsaved changes.
 */
#include "data/xdm.h"

#include "data/schemascript.h"
#include "data/settingkeys.h"
#include "platform/dataset/dataseterror.h"
#include "platform/ini/profilefile.h"

TXDM::TXDM(const QString &settingsPath, const QString &defaultDataSource)
    : m_settingsPath(settingsPath), m_defaultDataSource(defaultDataSource)
{
    // m_datasetEngine is declared before m_datasets and is therefore built by now; the datasets
    // start with default settings and no services.
    m_datasets = std::make_unique<XdmDatasets>(&m_datasetEngine, XdmSettings(), XdmDatasets::Services{});
    DataModuleCreate();
}

TXDM::~TXDM()
{
    DataModuleDestroy();
}

void TXDM::DataModuleCreate()
{
    m_connectionString.clear();
    closeDatasets();
    BuildConnectionString();
}

void TXDM::DataModuleDestroy()
{
    if (m_engine)
        m_engine->close();
}

void TXDM::closeDatasets()
{
    // Pending changes pass the guard: kept ones stop the reconnection before
    // the connection changes under them.
    const QStringList kept = m_datasets ? m_datasets->closeCachedDatasets() : QStringList();
    if (!kept.isEmpty()) {
        throw DatasetError(QStringLiteral("Η σύνδεση δεν ανανεώθηκε: εκκρεμούν αλλαγές που δεν έχουν αποθηκευτεί (%1).")
                               .arg(kept.join(QStringLiteral(", "))));
    }
}

void TXDM::setConnectionOptions(int timeoutSeconds, bool keepOpen)
{
    // Only stored: the time-out reaches the engine at its next opening, and the flag is read at
    // each ReleaseConnection.
    m_timeoutSeconds = timeoutSeconds;
    m_keepOpen = keepOpen;
}

QString TXDM::BuildConnectionString()
{
    // The file is read anew on each call, so edits to it show at the next rebuild.
    const ProfileFile settings(m_settingsPath);
    m_provider = readSetting(settings, SettingKeys::Provider_Text);
    m_password = readSetting(settings, SettingKeys::Password_Text);
    m_userId = readSetting(settings, SettingKeys::UserID_Text);
    m_dataSource = readSetting(settings, SettingKeys::DataSource_Text);
    // An empty Data Source in the file means the path the program was constructed with.
    if (m_dataSource.isEmpty())
        m_dataSource = m_defaultDataSource;
    // Values are joined as they are, so a ';' inside any of them makes parseConnectionString throw
    // later.
    m_connectionString = QStringLiteral("Provider=") + m_provider + QStringLiteral(";Password=") + m_password
        + QStringLiteral(";User ID=") + m_userId + QStringLiteral(";Data Source=") + m_dataSource;
    return m_connectionString;
}

void TXDM::ResetConnection()
{
    closeDatasets();
    if (m_engine)
        m_engine->close();
    // Dropping the engine lets the next connection() create one for a provider that may have
    // changed.
    m_engine.reset();
    m_connectionString.clear();
    BuildConnectionString();
}

ConnectionValues TXDM::parseConnectionString(const QString &text, int timeoutSeconds)
{
    ConnectionValues values;
    values.timeoutSeconds = timeoutSeconds;
    // A string without a User ID part keeps the settings' default user.
    values.userId = QString::fromUtf8(SettingKeys::UserID_Text.byDefault);
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        // A trailing ';' leaves an empty last part, so "Provider=X;" throws; a part such as "=x"
        // throws because its key is empty.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            throw DbError(DbError::Kind::Connection,
                          QStringLiteral("Η συμβολοσειρά σύνδεσης δεν διαβάζεται στο σημείο «%1». "
                                         "Ελέγξτε τις ρυθμίσεις σύνδεσης (ένα «;» σε κάποια τιμή δεν επιτρέπεται).")
                              .arg(part));
        // The key is trimmed but the value is not; the value runs from the first '=' on, so
        // "Password=a=b" gives "a=b".
        const QString key = part.left(eq).trimmed();
        const QString value = part.mid(eq + 1);
        if (key.compare(QLatin1String("Provider"), Qt::CaseInsensitive) == 0)
            values.provider = value;
        else if (key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            values.password = value;
        else if (key.compare(QLatin1String("User ID"), Qt::CaseInsensitive) == 0)
            values.userId = value;
        else if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            values.dataSource = value;
        else
            throw DbError(DbError::Kind::Connection,
                          QStringLiteral("Άγνωστο στοιχείο «%1» στη συμβολοσειρά σύνδεσης.").arg(key));
    }
    return values;
}

void TXDM::DBConnectBeforeConnect(ConnectionValues *values)
{
    *values = parseConnectionString(m_connectionString, m_timeoutSeconds);
}

Engine &TXDM::connection()
{
    // An engine that is already open is returned without reading the string again.
    if (isConnected())
        return *m_engine;
    ConnectionValues values;
    DBConnectBeforeConnect(&values);
    if (!m_engine)
        m_engine = createEngine(values.provider);
    // A file made by an earlier build is brought to the current schema before
    // the first statement reads it (once per file and run; a current file is
    // only looked at). Here, and not in a separate step, because every way
    // into the data passes this point and nothing has read the file yet.
    if (isEmbeddedProvider(values.provider))
        SchemaScript::upgradeDatabase(values);
    m_engine->open(values);
    return *m_engine;
}

void TXDM::ReleaseConnection()
{
    // A connection inside a transaction stays open whatever the flag says.
    if (!m_keepOpen && m_engine && m_engine->isOpen() && !m_engine->inTransaction())
        m_engine->close();
}

QString TXDM::ReadCompanyDescription(int companyId)
{
    // With an id above 0 the query filters on it; otherwise TOP 1 takes whichever company row
    // comes first.
    const QString sql = companyId > 0
        ? QStringLiteral("SELECT TOP 1 TAB_COMPANY.DESCRIPTION FROM TAB_COMPANY \r\n WHERE (((TAB_COMPANY.ID)=")
            + QString::number(companyId) + QStringLiteral("))")
        : QStringLiteral("SELECT TOP 1 TAB_COMPANY.DESCRIPTION FROM TAB_COMPANY ");
    const ResultSet rs = connection().query(sql);
    // The rows are already held in rs, so the connection can be released before they are read.
    ReleaseConnection();
    if (rs.rows.isEmpty())
        return QString();
    return rs.rows.first().value(rs.columnIndex(QStringLiteral("DESCRIPTION"))).toString();
}
