// The window's state files: where the trees stood (winOpt.txt as the window closes, gemHent.txt
// on the user's command) and the trees built from them when the window opens.
#include "win.h"

#include "commandscope.h"

#include "platform/driveprobe.h"
#include "platform/files.h"
#include "platform/textfile.h"

namespace {

// A saved place is looked at only on a drive that answers within the drives' wait: one on a
// share whose server has gone would hold the window for good at its first status call.
bool onAnsweringDrive(const QString &path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':')
           && platform::probeDrive(path.at(0), platform::driveWaitMs()) == platform::DriveAnswer::Ready;
}
bool mappeFindes(const QString &path) { return onAnsweringDrive(path) && platform::folderExists(path); }
bool fileExistsThere(const QString &path) { return onAnsweringDrive(path) && platform::fileExists(path); }

} // namespace

// The window's state as it stands; whether lines are drawn is the caller's choice of source.
static WinState currentState(const Twinform &w, bool treeLines)
{
    WinState s;
    s.DirMappe = w.funkX->DirMappe();
    s.FilMappe = w.funkX->FilMappe();
    s.LastStrukturNo = w.funkX->context().mainLink.LastStrukturNo;
    s.LastStruktur = w.funkX->LastStruktur();
    s.treeLines = treeLines;
    s.Filnavn = w.funkX->Filnavn();
    return s;
}

void Twinform::gemOpt(const QString &aFilename)
{
    platform::writeLines(aFilename, winStateLines(currentState(*this, m_settings->options().CheckStrukturLinjer)));
}

void Twinform::hentOpt(const QString &aFilename)
{
    if (!platform::fileExists(aFilename))
        return;
    const WinState s =
        parseWinState(platform::readLines(aFilename), currentState(*this, ui.MappeStruktur->showsLines()));
    funkX->setDirMappe(s.DirMappe);
    funkX->setFilMappe(s.FilMappe);
    funkX->context().mainLink.LastStrukturNo = s.LastStrukturNo;
    funkX->SetLastStruktur(s.LastStruktur);
    ui.MappeStruktur->setShowLines(s.treeLines);
    m_settings->setCheckStrukturLinjer(s.treeLines);
    funkX->setFilnavn(s.Filnavn);
}

void Twinform::LoadStrukturer()
{
    const CommandScope busy(this);
    const int no = funkX->context().mainLink.LastStrukturNo;
    if (no == 0) {
        if (mappeFindes(funkX->DirMappe())) {
            funkX->showPathInFolderTree(funkX->DirMappe());
        } else if (m_settings->options().medtagPrivatCheck) {
            funkX->SetMedtagPrivat(true);
            funkX->SetPrivatTop(m_settings->options().placerPrivatCheck);
            funkX->makeStruktur1();
        } else {
            funkX->state().StartNo = 0;
            funkX->makePreDrives();
        }
    } else if (platform::fileExists(funkX->LastStruktur())) {
        QStringList liste = platform::unescapeLineValues(platform::readLines(funkX->LastStruktur()));
        funkX->SetAktiveStruktur(1);
        if (no == 1) {
            funkX->makeHistoryStruktur(liste);
        } else if (no == 2) {
            funkX->makePunktStruktur(liste);
        } else {
            funkX->state().StartNo = 0;
            ui.MappeStruktur->clear();
            funkX->makeDrive(liste.value(0).trimmed());
            if (ui.MappeStruktur->topLevelItemCount() == 0) {
                // The drive is gone: the drives that are there.
                funkX->makePreDrives();
                funkX->context().mainLink.LastStrukturNo = 0;
            } else {
                ui.MappeStruktur->setCurrentItem(ui.MappeStruktur->topLevelItem(0));
                funkX->udfoldDirectory();
            }
        }
        funkX->SetAktiveStruktur(2);
        funkX->showFolderInFileTree(funkX->DirMappe(), false);
        DirectoryChange(true);
        return;
    } else {
        funkX->state().StartNo = 0;
        funkX->makePreDrives();
    }

    funkX->SetAktiveStruktur(2);
    if (fileExistsThere(funkX->Filnavn())) {
        funkX->showFileInFileTree(funkX->Filnavn()); // known to be there: not asked again
    } else if (mappeFindes(funkX->FilMappe())) {
        funkX->showFolderInFileTree(funkX->FilMappe(), true);
    } else {
        if (!mappeFindes(funkX->DirMappe()))
            funkX->setDirMappe(QStringLiteral("C:"));
        funkX->showFolderInFileTree(funkX->DirMappe(), true);
    }
    DirectoryChange(true);
}

void Twinform::LoadUdenBetingelser()
{
    const CommandScope busy(this);
    // Building the drives moves DirMappe to the first drive; the file tree shows the
    // folder the state file named.
    const QString gemt = funkX->DirMappe();
    if (m_settings->options().medtagPrivatCheck) {
        funkX->SetMedtagPrivat(true);
        funkX->SetPrivatTop(m_settings->options().placerPrivatCheck);
        funkX->makeStruktur1();
    } else {
        funkX->state().StartNo = 0;
        funkX->makePreDrives();
    }
    funkX->SetAktiveStruktur(2);
    funkX->showFolderInFileTree(mappeFindes(gemt) ? gemt : funkX->DirMappe(), true);
    DirectoryChange(true);
}

void Twinform::gemStrukExecute()
{
    gemOpt(optGemHentName);
    ui.gemStruk->setEnabled(false);
    ui.hentStruk->setEnabled(false);
}

void Twinform::hentStrukExecute()
{
    const CommandScope busy(this);
    hentOpt(optGemHentName);
    LoadStrukturer();
    ui.gemStruk->setEnabled(false);
    ui.hentStruk->setEnabled(false);
}
