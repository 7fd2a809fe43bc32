#pragma once
// The data module's connection as its datasets see it. The module opens its
// connection on the first statement that needs it and replaces it when it
// reconnects; the datasets keep this one engine, which hands every statement
// to whatever connection the module holds at that moment.

#include "platform/db/engine.h"

#include <functional>

class ConnectionEngine : public Engine {
public:
    // open: the module's connection, opened first when it is closed (throws
    // DbError when it cannot open). current: the connection as it is, or
    // nullptr when there is none.
    ConnectionEngine(std::function<Engine &()> open, std::function<Engine *()> current);

    // The module opens and closes its connection itself: open() only makes
    // sure it is open, close() leaves it as it is.
    void open(const ConnectionValues &values) override;
    void close() override {}
    bool isOpen() const override;

    ResultSet query(const QString &sql, const SqlParams &params = {}) override;
    int execute(const QString &sql, const SqlParams &params = {}) override;
    qint64 lastInsertedKey() const override;

    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

private:
    std::function<Engine &()> m_open;
    std::function<Engine *()> m_current;
};
