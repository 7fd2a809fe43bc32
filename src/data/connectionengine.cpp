/*
 * Forwards each Engine call to the data module's current connection through two callbacks.
 * Statements, beginTransaction and commit go through m_open, which may open the connection and
 * throw. isOpen, lastInsertedKey, inTransaction and rollback go through m_current and do nothing,
 * or report no state, when there is no connection.
 */
#include "data/connectionengine.h"

ConnectionEngine::ConnectionEngine(std::function<Engine &()> open, std::function<Engine *()> current)
    : m_open(std::move(open)), m_current(std::move(current))
{
}

void ConnectionEngine::open(const ConnectionValues &)
{
    // The connection values are ignored, because the module opens the connection with its own
    // settings.
    m_open();
}

bool ConnectionEngine::isOpen() const
{
    const Engine *engine = m_current();
    return engine && engine->isOpen();
}

ResultSet ConnectionEngine::query(const QString &sql, const SqlParams &params)
{
    return m_open().query(sql, params);
}

int ConnectionEngine::execute(const QString &sql, const SqlParams &params)
{
    return m_open().execute(sql, params);
}

qint64 ConnectionEngine::lastInsertedKey() const
{
    const Engine *engine = m_current();
    // Without a connection there is no last insert, so the key reads as 0.
    return engine ? engine->lastInsertedKey() : 0;
}

void ConnectionEngine::beginTransaction()
{
    m_open().beginTransaction();
}

void ConnectionEngine::commit()
{
    m_open().commit();
}

void ConnectionEngine::rollback()
{
    // A rollback after a lost connection has nothing left to undo.
    if (Engine *engine = m_current(); engine && engine->inTransaction())
        engine->rollback();
}

bool ConnectionEngine::inTransaction() const
{
    const Engine *engine = m_current();
    return engine && engine->inTransaction();
}
