#include "startup.h"

#include "MAIN.h"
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
#include "platform/environment.h"
#include "platform/hostname.h"
#include "tools/url1.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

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

int runVedrolin(int argc, char *argv[])
{
    VedrolinApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vedrolin"));
    // Without a desktop session Qt knows no icon theme; the program's icons come from breeze.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    applyVisualStyle(QStringLiteral("Sky"));
    // Nothing may be written before C: is known to be there: the settings would otherwise
    // go to a fresh folder on the disk below, and vanish when the real disk is mounted.
    if (const QString problem = systemDriveProblem(platform::environment(), platform::drivesIniPath());
        !problem.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Vedrolin"), problem);
        return 1;
    }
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
    return app.exec();
}
