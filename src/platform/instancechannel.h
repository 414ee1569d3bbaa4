#pragma once
// One running program per settings folder. The first start listens on a local socket in the
// user's runtime folder; a later start hands its message (working folder and arguments, as
// bytes) to it and ends, so two programs never write the same state files.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

// The socket's path for a settings location: one per user and settings folder.
QString instanceSocketPath(const QString &settingsKey);

class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    explicit InstanceChannel(const QString &settingsKey, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // Hands the message to the program that listens; true only when it confirmed taking it.
    static bool sendToRunning(const QString &settingsKey, const QList<QByteArray> &message, int timeoutMs = 3000);

    // Starts listening; a socket left behind by a program that ended is replaced. False when
    // another program listens or the socket cannot be made.
    bool listen();

signals:
    void messageReceived(const QList<QByteArray> &message);

private:
    void acceptConnections();

    QString m_path;
    QLocalServer *m_server = nullptr;
};

} // namespace platform
