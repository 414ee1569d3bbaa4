// The text search box "Find tekst" as a tool window of the main window.
#include "MAIN.h"
#include "consoles.h"

#include "radiogroup.h"
#include "toolwindow.h"

#include "dialogs/infUnit.h"
#include "engine/job.h"
#include "explorer/win.h"
#include "platform/pathmap.h"
#include "platform/shell.h"
#include "platform/winpath.h"
#include "tools/findhost.h"
#include "tools/findis.h"
#include "trees/Handlinger.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QUrl>

#include <memory>

namespace {

// Gives the find window what it needs from the main window: options folder, editor path, launcher,
// messages, and the way to an explorer. It keeps a reference to the main window, so it may only be
// used while that window exists.
class MainFindHost : public FindHost
{
public:
    explicit MainFindHost(Tmainform &m) : m(m) {}
    QString OptMappe() const override { return m.OptMappe; }
    // Searching is internal when the option control is missing or its first item is chosen.
    bool internal() const override
    {
        return !m.controls().openTekstfiler || m.controls().openTekstfiler->itemIndex() == 0;
    }
    // Gives an empty path when the edit control does not exist.
    QString EditSti() const override { return m.controls().EditSti ? m.controls().EditSti->text() : QString(); }
    QString exeProgram() const override { return m.exeProgram; }
    // As the main window starts them, but on a job: a start looks at the file, and a found
    // document may be on a share that does not answer. A failure is told on the window
    // thread, unless the main window has gone meanwhile.
    void OpenFilen(const QString &filnavn, bool edit) override
    {
        // The file is split into its bare name and its parent folder, and the parent folder
        // becomes the working directory of the start.
        startOnJob(edit ? QStringLiteral("edit") : QStringLiteral("open"), winpath::fileName(filnavn), {},
                   winpath::parent(filnavn));
    }
    void OpenFilMedProgram(const QString &program, const QString &params) override
    {
        startOnJob(QStringLiteral("open"), program, params, {});
    }
    void ErrorInfo(int result) override { m.ErrorInfo(result); }
    void UdskrivInfo(const QString &text) override { m.UdskrivInfo(text); }
    // Brings the first explorer forward without refreshing it, making one if none is open. The
    // list is read again afterwards, because that call may have just created the window. The file
    // is then selected in structure 2.
    void showInExplorer(const QString &filnavn) override
    {
        m.aktiverWinform(false, QString());
        const QList<QWidget *> list = m.explorers();
        auto *w = list.isEmpty() ? nullptr : qobject_cast<Twinform *>(list.first());
        if (!w)
            return;
        const CommandScope busy(w);
        w->funkX->SetAktiveStruktur(2);
        w->funkX->SelectFil(filnavn);
        w->DirectoryChange(true);
    }
    // The start folder is turned into a host path for the dialog, and the chosen folder is turned
    // back into Windows form. Cancelling gives an empty string.
    QString chooseFolder(const QString &caption, const QString &start) override
    {
        const QString valgt =
            QFileDialog::getExistingDirectory(&m, caption, QFile::decodeName(platform::toHost(start)));
        return valgt.isEmpty() ? QString() : platform::toWindows(QFile::encodeName(valgt));
    }
    QAction *aStifinder() const override { return m.controls().aStifinder; }
    void openWebPage(const QString &url) override { openWebAddress(m, url); }

    platform::Launcher &launcher() override { return m.launcher(); }

private:
    // The result is shared through a shared_ptr, so it outlives both the job's worker lambda and
    // the finished handler. It starts as Ok, so an incomplete job reports nothing.
    void startOnJob(const QString &verb, const QString &file, const QString &params, const QString &dir)
    {
        // The program's launcher is never deleted (a test's outlives its jobs).
        platform::Launcher *launcher = &m.launcher();
        auto result = std::make_shared<int>(platform::ShellResult::Ok);
        Job *job = startJob([=](std::stop_token) {
            *result = platform::shellExecute(*launcher, verb, file, params, dir);
            return true;
        });
        Tmainform *main = &m;
        // The handler captures the window pointer and the result, not this host, so it does not
        // depend on the host object. A result of 32 or less counts as a failure.
        QObject::connect(job, &Job::finished, main, [main, result](bool completed) {
            if (completed && *result <= 32)
                main->ErrorInfo(*result);
        });
    }

    Tmainform &m;
};

} // namespace

// The host is made once and kept. The factory captures its shared_ptr, so the find window's host
// stays alive as long as the factory does. The result is null when the tool window is not a find
// window.
Tfindform *Tmainform::findTekstExecute()
{
    if (!m_findHost)
        m_findHost = std::make_shared<MainFindHost>(*this);
    const std::shared_ptr<FindHost> host = m_findHost;
    QWidget *w = openToolWindow(*this, findform,
                                [this, host] {
                                    auto *f = new Tfindform(*host);
                                    connect(f, &Tfindform::helpRequested, this, &Tmainform::InfoHelp);
                                    return f;
                                },
                                {ui.openTekstfiler, QStringLiteral("Findoptions.txt"), 7});
    return qobject_cast<Tfindform *>(w);
}

// Opens the find window if needed. A listed mask shows page 0. An unlisted one gives a message and
// then page 1.
void Tmainform::showFindDoc(const QString &maske)
{
    Tfindform *f = findTekstExecute();
    if (!f)
        return;
    if (f->ErExtListet(maske)) {
        f->pages->setCurrentIndex(0);
    } else {
        Tinfform::showMessage(
            QStringLiteral("Filtypen er ikke registreret.\r\rDu må selv registrere filtypen,\rhvis der er tale "
                           "om en tekstfil."));
        f->pages->setCurrentIndex(1);
    }
}

// Only acts on a find window that is already open; it never opens one.
void Tmainform::setSearchFolder(const QString &mappe)
{
    if (auto *f = qobject_cast<Tfindform *>(findform.data()))
        f->setFolder(mappe);
}
