// An exception that no command catches reaches the application's handler, is reported in
// Danish, and the program goes on handling events.
#include "app/vedrolinapp.h"

#include <QEvent>
#include <QObject>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace {

class Thrower : public QObject
{
public:
    std::function<void()> fault;

protected:
    void customEvent(QEvent *) override { fault(); }
};

} // namespace

class TestVedrolinApp : public QObject
{
    Q_OBJECT

private slots:
    void faultReachesHandler_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("detail");
        QTest::newRow("standard exception") << 0 << QStringLiteral("disken svarede ikke");
        QTest::newRow("unknown exception") << 1 << QString();
    }

    void faultReachesHandler()
    {
        QFETCH(int, kind);
        QFETCH(QString, detail);
        auto *app = static_cast<VedrolinApplication *>(QCoreApplication::instance());
        QStringList reports;
        app->onReport = [&reports](const QString &text) { reports << text; };

        Thrower thrower;
        thrower.fault = [kind, detail] {
            if (kind == 0)
                throw std::runtime_error(detail.toStdString());
            throw 42;
        };
        // Through the event loop, as a click or a timer would arrive.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::processEvents();

        QCOMPARE(reports.size(), 1);
        QVERIFY(reports[0].startsWith(QStringLiteral("Der opstod en uventet fejl.")));
        QCOMPARE(reports[0].contains(QStringLiteral("disken svarede ikke")), !detail.isEmpty());

        // The loop still delivers events after the report.
        bool delivered = false;
        thrower.fault = [&delivered] { delivered = true; };
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QVERIFY(delivered);
        QCOMPARE(reports.size(), 1);
        app->onReport = nullptr;
    }
};

int main(int argc, char **argv)
{
    VedrolinApplication app(argc, argv);
    TestVedrolinApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vedrolinapp.moc"
