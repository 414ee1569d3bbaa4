// A second start of the program hands its paths to the running one and ends: the running
// main window opens them in new explorers, and no second program writes the state files.
#include "app/MAIN.h"
#include "app/startup.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/instancechannel.h"
#include "testenv.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSecondStart : public QObject
{
    Q_OBJECT
private slots:
    void pathsOpenInTheRunningProgram()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::writeFile(u"D:\\Bilag\\brev.txt"_s);
        QTemporaryDir runtime, config;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        // The key the started program computes from its own settings folder.
        const QString key = config.path() + u"/vedrolin/drives.ini"_s;

        Tmainform main;
        main.show();
        platform::InstanceChannel channel(key);
        QVERIFY(channel.listen());
        takeLaterStarts(main, channel);
        const int before = main.explorers().size();

        QProcess second;
        second.setWorkingDirectory(QFile::decodeName(env.hostOf(u"D:\\"_s)));
        second.start(QStringLiteral(VEDROLIN_BINARY), {u"Bilag/brev.txt"_s});
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // It ended without making a settings folder of its own.
        QVERIFY(!QFile::exists(config.path() + u"/vedrolin/drives.ini"_s));

        QTRY_COMPARE(main.explorers().size(), before + 1);
        auto *w = qobject_cast<Twinform *>(main.activeExplorer());
        QVERIFY(w && w->controls().FilStruktur->currentItem());
        QCOMPARE(w->controls().FilStruktur->currentItem()->text(0), u"brev.txt"_s);
    }
};

QTEST_MAIN(TestSecondStart)
#include "tst_secondstart.moc"
