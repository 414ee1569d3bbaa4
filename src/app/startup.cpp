#include "startup.h"

#include "MAIN.h"
#include "qttranslations.h"
#include "rules/commandline.h"
#include "session.h"
#include "styles.h"
#include "vedrolinapp.h"

#include "dialogs/Fil_info.h"
#include "dialogs/Rename.h"
#include "dialogs/Spm_Eksisterer.h"
#include "dialogs/Spm_Kopiering.h"
#include "dialogs/infUnit.h"
#include "dialogs/progress.h"
#include "dialogs/renameExt.h"
#include "dialogs/spmUnit.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/hostname.h"
#include "platform/instancechannel.h"
#include "platform/userfolders.h"
#include "tools/url1.h"
#include "trees/Handlinger.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

void createDialogSingletons(QWidget *mainWindow)
{
    new Tdeleteform(mainWindow);
    new Tfilinfoform(mainWindow);
    new Tprogressform(mainWindow);
    new TExistsForm(mainWindow);
    new Tkopieringsform(mainWindow);
    new TrenameForm(mainWindow);
    new TextForm(mainWindow);
    new Tinfform(mainWindow);
    new Tspform(mainWindow);
    auto *urlboks = new Turlform1(mainWindow);
    if (auto *main = qobject_cast<Tmainform *>(mainWindow))
        urlboks->setOptfilnavn(main->OptMappe + QStringLiteral("\\urlboks1.txt"));
}

QString systemDriveProblem(const platform::Environment &env, const QString &iniPath)
{
    const QByteArray missing = platform::missingDriveFolder(env.drives, QLatin1Char('C'));
    if (missing.isEmpty())
        return {};
    return QStringLiteral("Drev C: er ikke klar.\n\nMappen %1 findes ikke. Den er drev C: i %2.\n\n"
                          "Tilslut disken med mappen, eller ret filen, og start Vedrolin igen.")
        .arg(platform::decodeHostPath(missing), iniPath);
}

// A new explorer on the folder, with the file selected when one is named.
static void openTarget(Tmainform &mainform, const OpenTarget &target)
{
    mainform.makeNewStifinder();
    Twinform *w = mainform.activeExplorer();
    if (!w)
        return;
    const CommandScope busy(w);
    w->funkX->SetAktiveStruktur(2);
    w->funkX->makeStruktur2(target.folder, false);
    w->DirectoryChange(true);
    if (target.file.isEmpty() || !w->controls().FilStruktur)
        return;
    QTreeWidgetItem *match = nullptr;
    for (int i = 0; i < w->controls().FilStruktur->topLevelItemCount() && !match; ++i) {
        QTreeWidgetItem *item = w->controls().FilStruktur->topLevelItem(i);
        if (item->text(0) == target.file)
            match = item;
    }
    for (int i = 0; i < w->controls().FilStruktur->topLevelItemCount() && !match; ++i) {
        QTreeWidgetItem *item = w->controls().FilStruktur->topLevelItem(i);
        if (item->text(0).compare(target.file, Qt::CaseInsensitive) == 0)
            match = item;
    }
    if (match) {
        w->controls().FilStruktur->setCurrentItem(match);
        w->controls().FilStruktur->scrollToItem(match);
        w->FilStrukturClick(); // the current element follows, as after a click
    }
}

void takeLaterStarts(Tmainform &mainform, platform::InstanceChannel &channel)
{
    QObject::connect(&channel, &platform::InstanceChannel::messageReceived, &mainform,
                     [&mainform](const QList<QByteArray> &message) {
                         if (message.isEmpty())
                             return;
                         QStringList problems;
                         for (const OpenTarget &target : openTargets(message.mid(1), message.first(), &problems))
                             openTarget(mainform, target);
                         if (!problems.isEmpty())
                             mainform.UdskrivInfo(problems.join(QStringLiteral("; ")));
                         if (mainform.isMinimized())
                             mainform.showNormal();
                         mainform.raise();
                         mainform.activateWindow();
                     });
}

namespace {

// Names the program, speaks Danish in Qt's own texts and reads the command line;
// --help and --version answer and end here.
void readCommandLine(QCoreApplication &app, QCommandLineParser &parser)
{
    QCoreApplication::setApplicationName(QStringLiteral("Vedrolin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEDROLIN_VERSION));
    // The desktop entry's name, so a Wayland desktop finds the program's icon and entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("vedrolin"));
    installQtTranslations(app);
    setupCommandLine(parser);
    parser.process(app);
}

} // namespace

int runVedrolin(int argc, char *argv[])
{
    QCommandLineParser parser;
    if (!graphicalSessionAvailable()) {
        // --help and --version need no display; everything else says why it cannot start
        // instead of Qt's abort.
        QCoreApplication core(argc, argv);
        readCommandLine(core, parser);
        fprintf(stderr, "%s\n", qPrintable(noGraphicalSessionText()));
        return 1;
    }
    VedrolinApplication app(argc, argv);
    readCommandLine(app, parser);
    const QByteArray workDir = platform::currentHostFolder();
    const QList<QByteArray> paths = rawPathArguments(argc, argv);
    // The program already running on these settings takes the paths and comes forward;
    // a second program would write the same state files.
    const QString settingsKey = platform::drivesIniPath();
    if (platform::InstanceChannel::sendToRunning(settingsKey, QList<QByteArray>{workDir} + paths))
        return 0;
    QStringList problems;
    const QList<OpenTarget> targets = openTargets(paths, workDir, &problems);
    for (const QString &problem : problems)
        fprintf(stderr, "%s\n", qPrintable(problem));
    // Without a desktop session Qt knows no icon theme; the program's icons come from breeze.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vedrolin"), QIcon(QStringLiteral(":/vedrolin.svg"))));
    applyVisualStyle(QStringLiteral("Sky"));
    // Nothing may be written before C: is known to be there: the settings would otherwise
    // go to a fresh folder on the disk below, and vanish when the real disk is mounted.
    if (const QString problem = systemDriveProblem(platform::environment(), platform::drivesIniPath());
        !problem.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Vedrolin"), problem);
        return 1;
    }
    // The desktop's folders are read again at each use: they may appear or move later.
    platform::setUserDirsSource(&platform::systemUserDirs);
    platform::prepareUserLayout(platform::systemUserDirs());

    Tmainform mainform;
    if (!mainform.startError().isEmpty()) {
        QString text = mainform.startError();
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox::critical(nullptr, QStringLiteral("Vedrolin"), text);
        return 1;
    }
    createDialogSingletons(&mainform);
    // The properties dialog is a free window: its hints reach the status bar through here.
    Tfilinfoform::instance()->onHint = [&mainform](const QString &hint) { mainform.UdskrivInfo(hint); };
    Tfilinfoform::instance()->onInfoHelp = [&mainform](const QString &side, const QString &titel) {
        mainform.InfoHelp(side, titel);
    };
    mainform.show();
    platform::InstanceChannel channel(settingsKey);
    if (channel.listen())
        takeLaterStarts(mainform, channel);
    for (const OpenTarget &target : targets)
        openTarget(mainform, target);
    // The start benchmark waits for this line: the windows are shown and the loop runs.
    if (qEnvironmentVariableIsSet("VEDROLIN_REPORT_SHOWN"))
        QTimer::singleShot(0, &mainform, [] {
            std::fputs("vist\n", stdout);
            std::fflush(stdout);
        });
    return app.exec();
}
