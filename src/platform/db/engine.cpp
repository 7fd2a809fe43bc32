/*
 * Holds the error type, the case-insensitive column lookup and the choice of engine from a
 * provider name. Both embedded provider names open the SQLite engine; any other name throws a
 * Connection error.
 */
#include "platform/db/engine.h"

#include "platform/db/sqliteengine.h"

DbError::DbError(Kind kind, const QString &message, const QString &statement)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message),
      m_statement(statement)
{
}

int ResultSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        // With duplicate column names, the first match wins.
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool isEmbeddedProvider(const QString &provider)
{
    // Surrounding blanks are ignored, so " SQLite " still opens the embedded engine.
    const QString p = provider.trimmed();
    return p.compare(QLatin1String("Microsoft.Jet.OLEDB.4.0"), Qt::CaseInsensitive) == 0
        || p.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<Engine> createEngine(const QString &provider)
{
    if (isEmbeddedProvider(provider))
        return std::make_unique<SqliteEngine>();
    throw DbError(DbError::Kind::Connection,
                  QStringLiteral("Άγνωστος πάροχος βάσης δεδομένων: «%1». "
                                 "Ορίστε στις ρυθμίσεις τον πάροχο «Microsoft.Jet.OLEDB.4.0» ή «SQLite».")
                      .arg(provider));
}
