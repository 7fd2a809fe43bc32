#pragma once
// The data module: it owns the database connection (DBConnect) over which every
// dataset of the program runs its statements.
//
// The connection string is built from section OLEDB of the settings file and
// kept here; the connection itself opens on the first statement that needs it,
// with the time-out and keep-open flag the main window hands over.

#include "data/connectionengine.h"
#include "data/xdmdatasets.h"
#include "platform/db/engine.h"

#include <QObject>
#include <QString>

#include <memory>

class TXDM : public QObject {
    Q_OBJECT

public:
    TXDM(const QString &settingsPath, const QString &defaultDataSource);
    ~TXDM() override;

    // Time-out of statements and the keep-open flag, as the main window holds
    // them (TimeOut_Text, KeepConnectionOpen_Checked); used on every opening.
    void setConnectionOptions(int timeoutSeconds, bool keepOpen);
    int timeoutSeconds() const { return m_timeoutSeconds; }
    bool keepConnectionOpen() const { return m_keepOpen; }

    // Reads the four values of section OLEDB from the settings file and
    // replaces the connection string with "Provider=...;Password=...;User
    // ID=...;Data Source=...". Returns the new string.
    QString BuildConnectionString();
    QString connectionString() const { return m_connectionString; }

    // Closes every dataset and the connection, then builds the string afresh.
    void ResetConnection();

    // The DESCRIPTION of company companyId in TAB_COMPANY (the first company
    // for 0 or less); empty when there is no such row. Throws DbError.
    QString ReadCompanyDescription(int companyId);

    // The open connection, opened first if it is closed (DBConnectBeforeConnect).
    // Throws DbError when it cannot open.
    Engine &connection();
    bool isConnected() const { return m_engine && m_engine->isOpen(); }
    // The connection as it is, open or not; nullptr before the first opening
    // and after ResetConnection, which replaces it.
    Engine *currentConnection() const { return m_engine.get(); }

    // Called when no dataset over the connection is open any more: closes the
    // connection unless it is to be kept open.
    void ReleaseConnection();

    // The connection values that a connection string names. Throws
    // DbError(Connection) for a string that cannot be read.
    static ConnectionValues parseConnectionString(const QString &text, int timeoutSeconds);

    // Every dataset of the catalogue; they run over this module's connection,
    // whichever engine it holds at the moment.
    XdmDatasets &datasets() { return *m_datasets; }

private:
    void DataModuleCreate();
    void DataModuleDestroy();
    void DBConnectBeforeConnect(ConnectionValues *values);
    void closeDatasets();

    QString m_settingsPath;
    QString m_defaultDataSource;
    QString m_provider;
    QString m_password;
    QString m_userId;
    QString m_dataSource;
    QString m_connectionString;
    int m_timeoutSeconds = 120;
    bool m_keepOpen = false;
    std::unique_ptr<Engine> m_engine; // DBConnect
    ConnectionEngine m_datasetEngine{[this]() -> Engine & { return connection(); },
                                     [this]() { return m_engine.get(); }};
    std::unique_ptr<XdmDatasets> m_datasets;
};
