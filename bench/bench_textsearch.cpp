// Times the text search of one folder, as "Find i bibliotek" runs it: listing, reading,
// decoding, finding and the wrapped line of every match.
//
//   bench_textsearch HOSTDIR MASK WORD [i] [RUNS]
//   bench_textsearch grab HOSTDIR WORD PNG     the "Find tekst" box after a search of *.txt
//   bench_textsearch count HOSTDIR WORD [i]    rows of a *.* search in HOSTDIR and in each of
//                                              its subfolders, one "rows name" line each
//
// HOSTDIR is shown as C:\; "i" searches without case difference. Prints the best time
// in milliseconds and the number of rows found.
#include "benchenv.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "tools/findhost.h"
#include "tools/findis.h"
#include "tools/textsearch.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

struct StandIn : FindHost
{
    QString OptMappe() const override { return QStringLiteral("D:"); }
    bool internal() const override { return true; }
    QString EditSti() const override { return QStringLiteral("C:\\"); }
    QString exeProgram() const override { return {}; }
    void OpenFilen(const QString &, bool) override {}
    void OpenFilMedProgram(const QString &, const QString &) override {}
    void ErrorInfo(int) override {}
    void UdskrivInfo(const QString &) override {}
    void showInExplorer(const QString &) override {}
    QString chooseFolder(const QString &, const QString &) override { return {}; }
    void openWebPage(const QString &) override {}
    platform::Launcher &launcher() override { return platform::systemLauncher(); }
};

int grab(char **argv)
{
    QTemporaryDir opt;
    Environment env = benchEnvironment(QByteArray(argv[2]));
    env.drives.add(
        {QLatin1Char('D'), DriveType::Fixed, opt.path().toLocal8Bit(), QStringLiteral("Data"), QStringLiteral("ext4")});
    setEnvironment(env);
    StandIn host;
    Tfindform f(host);
    f.resize(900, 600);
    f.show();
    f.ErExtListet(QStringLiteral("*.txt"));
    f.findEdit->setEditText(QString::fromLocal8Bit(argv[3]));
    f.FindSD();
    while (f.searching()) // the search runs on a worker
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    return f.grab().save(QString::fromLocal8Bit(argv[4])) ? 0 : 1;
}

int count(char **argv)
{
    Environment env = benchEnvironment(QByteArray(argv[2]));
    setEnvironment(env);
    const TextFinder finder(QString::fromLocal8Bit(argv[3]), {false, !(argv[4] && QByteArray(argv[4]) == "i")});
    LineFinder lines(QApplication::font(), 400);
    QList<EntryInfo> entries;
    listFolder(QStringLiteral("C:\\"), entries);
    QStringList folders{QString()};
    for (const EntryInfo &e : entries)
        if (e.isFolder() && !e.isLink)
            folders << e.name;
    for (const QString &name : folders) {
        int n = 0;
        searchInFolder(QStringLiteral("C:\\") + name, QStringLiteral("*.*"), finder, lines,
                       [&n](const TextMatch &) { ++n; });
        std::printf("%d %s\n", n, name.isEmpty() ? "." : name.toLocal8Bit().constData());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "grab")
        return grab(argv);
    if ((argc == 4 || argc == 5) && QByteArray(argv[1]) == "count")
        return count(argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_textsearch HOSTDIR MASK WORD [i] [RUNS]\n");
        return 2;
    }
    Environment env = benchEnvironment(QByteArray(argv[1]));
    setEnvironment(env);

    const QString mask = QString::fromLocal8Bit(argv[2]);
    const QString word = QString::fromLocal8Bit(argv[3]);
    const bool ignoreCase = argc > 4 && QByteArray(argv[4]) == "i";
    const int runs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 5;
    const TextFinder finder(word, {false, !ignoreCase});
    double best = 1e18;
    int rows = 0;
    for (int run = 0; run <= runs; ++run) { // the first run only warms the caches
        LineFinder lines(QApplication::font(), 400);
        int n = 0;
        QElapsedTimer clock;
        clock.start();
        searchInFolder(QStringLiteral("C:\\"), mask, finder, lines, [&n](const TextMatch &) { ++n; });
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (run > 0)
            best = std::min(best, ms);
        rows = n;
    }
    std::printf("%.1f %d\n", best, rows);
    return 0;
}
