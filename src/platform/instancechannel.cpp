#include "instancechannel.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

namespace {

constexpr char kAck = '1';
// A message is a handful of paths; anything far larger is not ours.
constexpr qint64 kMaxMessage = 16 * 1024 * 1024;

QString runtimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

} // namespace

QString instanceSocketPath(const QString &settingsKey)
{
    const QByteArray hash = QCryptographicHash::hash(settingsKey.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("%1/vedrolin-%2-%3").arg(runtimeFolder()).arg(::getuid()).arg(QString::fromLatin1(hash));
}

InstanceChannel::InstanceChannel(const QString &settingsKey, QObject *parent)
    : QObject(parent), m_path(instanceSocketPath(settingsKey))
{}

InstanceChannel::~InstanceChannel()
{
    if (m_server)
        m_server->close(); // removes the socket file, so the next start listens at once
}

bool InstanceChannel::sendToRunning(const QString &settingsKey, const QList<QByteArray> &message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(instanceSocketPath(settingsKey));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << message;
    }
    QByteArray framed;
    {
        QDataStream out(&framed, QIODevice::WriteOnly);
        out << qint64(payload.size());
    }
    framed += payload;
    socket.write(framed);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Only the answer proves the running program took it; without one this start goes on.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char ack = 0;
    return socket.getChar(&ack) && ack == kAck;
}

bool InstanceChannel::listen()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    // No socket options: with them Qt binds elsewhere and renames the socket into place,
    // which would silently take over from a program that listens. The runtime folder is the
    // user's own (0700), which keeps other users out.
    if (!m_server->listen(m_path)) {
        if (m_server->serverError() != QAbstractSocket::AddressInUseError)
            return false;
        // A socket file is there: either a program listens, or one ended without removing it.
        QLocalSocket probe;
        probe.connectToServer(m_path);
        if (probe.waitForConnected(500))
            return false;
        QLocalServer::removeServer(m_path);
        if (!m_server->listen(m_path))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
    return true;
}

void InstanceChannel::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray all = socket->peek(socket->bytesAvailable());
            QDataStream head(all);
            qint64 size = -1;
            head >> size;
            if (head.status() != QDataStream::Ok)
                return; // the length has not all arrived
            if (size < 0 || size > kMaxMessage) {
                socket->abort();
                return;
            }
            if (all.size() < qint64(sizeof(qint64)) + size)
                return;
            socket->read(sizeof(qint64));
            QDataStream in(socket->read(size));
            QList<QByteArray> message;
            in >> message;
            if (in.status() != QDataStream::Ok) {
                socket->abort();
                return;
            }
            socket->putChar(kAck);
            socket->flush();
            // Later, from the event loop: what the message opens may pump events, and the
            // socket must not go away under its own handler.
            QMetaObject::invokeMethod(
                this, [this, message] { emit messageReceived(message); }, Qt::QueuedConnection);
        });
    }
}

} // namespace platform
