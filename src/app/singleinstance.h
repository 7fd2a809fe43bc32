#pragma once
// Lets one copy of the program run at a time per user and program folder. The
// first copy holds a lock file and listens on a local socket; a later copy finds
// the lock taken, asks the first to come to the front, and ends.

#include <QLockFile>
#include <QObject>

#include <memory>

class QLocalServer;

class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    // key: what makes two copies "the same program" (program folder and user).
    explicit SingleInstanceGuard(const QString &key, QObject *parent = nullptr);
    ~SingleInstanceGuard() override;

    // True when this is the first copy (it now holds the lock and listens).
    // False when another copy runs; that copy has been asked to come forward.
    bool claim();

    static QString keyFor(const QString &programFolder, const QString &userName);
    // Where the lock file and the socket of a key live.
    static QString lockFilePath(const QString &key);
    static QString socketPath(const QString &key);

Q_SIGNALS:
    // Another copy started and asked this one to come to the front.
    void activationRequested();

private:
    bool notifyRunningCopy() const;

    QString m_name;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
