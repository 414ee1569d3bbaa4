// Without a display the program says so in one line and ends, instead of Qt's abort.
#include "app/session.h"

#include <QProcess>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSession : public QObject
{
    Q_OBJECT
private slots:
    void available_data();
    void available();
    void programWithoutDisplay_data();
    void programWithoutDisplay();
};

void TestSession::available_data()
{
    // Each of the rows X, Wayland and platform named sets just one of the three values and expects
    // a session. Only the all-empty row expects none.
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<bool>("available");
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << false;
    QTest::newRow("X") << QByteArray(":0") << QByteArray() << QByteArray() << true;
    QTest::newRow("Wayland") << QByteArray() << QByteArray("wayland-0") << QByteArray() << true;
    QTest::newRow("platform named") << QByteArray() << QByteArray() << QByteArray("offscreen") << true;
}

void TestSession::available()
{
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, qpa);
    QFETCH(bool, available);
    QCOMPARE(graphicalSessionAvailable(display, wayland, qpa), available);
}

void TestSession::programWithoutDisplay_data()
{
    // stdoutHas is checked as a substring, so an empty QString passes any output. stderrIs must
    // match exactly, trailing newline included.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrIs");
    QTest::newRow("start") << QStringList() << 1 << QString() << noGraphicalSessionText() + u'\n';
    QTest::newRow("with a folder") << QStringList{u"/"_s} << 1 << QString() << noGraphicalSessionText() + u'\n';
    QTest::newRow("version") << QStringList{u"--version"_s} << 0 << u"Vedrolin 0."_s << QString();
    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"--version"_s << QString();
}

void TestSession::programWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrIs);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The three variables are removed from a copy of the system environment. The started program
    // then sees no display, whatever the test runner has.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VEDROLIN_BINARY), args);
    // A program that hangs instead of ending fails here after 30 seconds.
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(stdoutHas));
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), stderrIs);
}

// The guiless main is used, since these tests make no widgets and only start processes.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
