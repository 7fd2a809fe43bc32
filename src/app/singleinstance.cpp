#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
// The user's own runtime folder (private to the user), so that another user of
// the machine can neither hold the lock nor answer on the socket.
QString runtimePath(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(name);
}
} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString &key, QObject *parent)
    : QObject(parent), m_name(socketPath(key)), m_lock(lockFilePath(key))
{
    m_lock.setStaleLockTime(0); // a lock is stale only when its process is gone
}

SingleInstanceGuard::~SingleInstanceGuard() = default;

QString SingleInstanceGuard::lockFilePath(const QString &key) { return runtimePath(key) + QStringLiteral(".lock"); }
QString SingleInstanceGuard::socketPath(const QString &key) { return runtimePath(key); }

QString SingleInstanceGuard::keyFor(const QString &programFolder, const QString &userName)
{
    const QByteArray id = (QDir::cleanPath(programFolder) + QLatin1Char('\n') + userName).toUtf8();
    return QStringLiteral("domora-")
        + QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(16));
}

bool SingleInstanceGuard::claim()
{
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError) {
            notifyRunningCopy();
            return false;
        }
        // The lock file cannot be made at all (no temporary folder): better
        // to run twice than not to run.
        return true;
    }
    QLocalServer::removeServer(m_name); // left over by a copy that crashed
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            Q_EMIT activationRequested();
        }
    });
    m_server->listen(m_name);
    return true;
}

bool SingleInstanceGuard::notifyRunningCopy() const
{
    // The first copy may still be starting: give it a moment to listen.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (socket.waitForConnected(500)) {
            socket.write("activate\n");
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}
