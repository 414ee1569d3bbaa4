// One program per settings folder: a later start's message reaches the running program
// byte for byte, a socket left by a program that ended does not block the next start, and a
// peer that sends garbage is dropped without stopping the channel.
#include "platform/instancechannel.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform;

namespace {

// The sender waits for the answer, so it runs beside the event loop that answers it.
std::future<bool> sendLater(const QString &key, const QList<QByteArray> &message)
{
    return std::async(std::launch::async, [=] { return InstanceChannel::sendToRunning(key, message); });
}

bool finishes(std::future<bool> &f)
{
    QElapsedTimer t;
    t.start();
    while (f.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        QCoreApplication::processEvents();
        if (t.elapsed() > 10000)
            return false;
    }
    return true;
}

} // namespace

class TestInstanceChannel : public QObject
{
    Q_OBJECT
    QTemporaryDir m_runtime;
private slots:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path())); }

    void nobodyListening()
    {
        QVERIFY(!InstanceChannel::sendToRunning(QStringLiteral("/ingen/drives.ini"), {"x"}, 500));
    }

    void messageArrivesWholeAndOnlyTheFirstListens()
    {
        const QString key = QStringLiteral("/home/ole/.config/vedrolin/drives.ini");
        InstanceChannel first(key);
        QVERIFY(first.listen());
        InstanceChannel second(key);
        QVERIFY(!second.listen());
        // Another settings folder is another program.
        InstanceChannel other(QStringLiteral("/home/eva/.config/vedrolin/drives.ini"));
        QVERIFY(other.listen());

        QSignalSpy got(&first, &InstanceChannel::messageReceived);
        const QList<QByteArray> message{"/home/ole", "/srv/\xff\xfe navn", "file:///srv/%C3%A6", QByteArray(),
                                        QByteArray(70000, 'a')};
        auto sent = sendLater(key, message);
        QVERIFY(finishes(sent));
        QVERIFY(sent.get());
        QTRY_COMPARE(got.size(), 1);
        QCOMPARE(got.first().first().value<QList<QByteArray>>(), message);
    }

    void socketLeftByAnEndedProgram()
    {
        const QString key = QStringLiteral("/tmp/efterladt/drives.ini");
        const QByteArray path = QFile::encodeName(instanceSocketPath(key));
        // A bound socket that nobody listens on: what a program that was killed leaves.
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        ::close(fd);
        QVERIFY(QFile::exists(QFile::decodeName(path)));
        QVERIFY(!InstanceChannel::sendToRunning(key, {"x"}, 500));

        InstanceChannel channel(key);
        QVERIFY(channel.listen());
        QSignalSpy got(&channel, &InstanceChannel::messageReceived);
        auto sent = sendLater(key, {"/"});
        QVERIFY(finishes(sent));
        QVERIFY(sent.get());
        QTRY_COMPARE(got.size(), 1);
    }

    void garbageIsDropped()
    {
        const QString key = QStringLiteral("/tmp/stoej/drives.ini");
        InstanceChannel channel(key);
        QVERIFY(channel.listen());
        QSignalSpy got(&channel, &InstanceChannel::messageReceived);
        QLocalSocket peer;
        peer.connectToServer(instanceSocketPath(key));
        QVERIFY(peer.waitForConnected(2000));
        QByteArray huge(8, '\x7f'); // a length far beyond any message
        peer.write(huge + "rest");
        peer.flush();
        QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(got.size(), 0);
        // and the channel still takes a real message
        auto sent = sendLater(key, {"/"});
        QVERIFY(finishes(sent));
        QVERIFY(sent.get());
        QTRY_COMPARE(got.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestInstanceChannel)
#include "tst_instancechannel.moc"
