// The folder-structure window "Mappestruktur" as a tool window of the main window, and the
// menu of home-made structures it keeps in step.
#include "MAIN.h"

#include "homestructures.h"
#include "radiogroup.h"
#include "toolwindow.h"

#include "explorer/win.h"
#include "platform/pathmap.h"
#include "tools/Mappestruktur.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

namespace {

// Serves the folder-structure window by forwarding each request to the main window. It holds a
// reference to Tmainform, so it must not outlive the main window.
class MainFolderStructureHost : public QObject, public FolderStructureHost
{
public:
    MainFolderStructureHost(Tmainform &main, QObject *owner) : QObject(owner), m(main) {}

    QString mappestrukturDir() const override { return m.mappestrukturDir; }
    // Gives an empty string when the main window has no EditSti control.
    QString EditSti() const override { return m.controls().EditSti ? m.controls().EditSti->text() : QString(); }
    // Focuses the file tree and shows the folder there before making structure 2 active. This host
    // uses no CommandScope, unlike visKalMappe.
    void showFolder(const QString &folder) override
    {
        Twinform *w = explorer();
        if (!w)
            return;
        w->controls().FilStruktur->setFocus();
        w->funkX->showFolderInFileTree(folder, false);
        w->funkX->SetAktiveStruktur(2);
        w->DirectoryChange(true);
    }
    void showTree(const QStringList &folders, bool level) override
    {
        Twinform *w = explorer();
        if (!w)
            return;
        QStringList list = folders;
        // A true level builds a history structure and a false one a point structure. Either way
        // structure 1 is made active.
        level ? w->funkX->makeHistoryStruktur(list) : w->funkX->makePunktStruktur(list);
        w->funkX->SetAktiveStruktur(1);
        w->DirectoryChange(true);
    }
    void loadMappeStruktur() override { m.loadMappeStruktur(true); }
    QString chooseFolder(const QString &caption, const QString &start) override
    {
        // The start folder is turned from the Windows form into a host path before the dialog
        // opens, and the choice is turned back. Cancelling gives an empty string.
        const QString valgt =
            QFileDialog::getExistingDirectory(&m, caption, QFile::decodeName(platform::toHost(start)));
        return valgt.isEmpty() ? QString() : platform::toWindows(QFile::encodeName(valgt));
    }
    void InfoHelp(const QString &page, const QString &title) override { m.InfoHelp(page, title); }
    QAction *aStifinder() const override { return m.controls().aStifinder; }

private:
    Twinform *explorer()
    {
        // Opens an explorer first, then takes the first one in the list. The result is null when
        // there is none or when it has no funkX yet.
        m.openStifinder();
        const QList<QWidget *> list = m.explorers();
        auto *w = list.isEmpty() ? nullptr : qobject_cast<Twinform *>(list.first());
        return w && w->funkX ? w : nullptr;
    }

    Tmainform &m;
};

} // namespace

void Tmainform::loadMappeStruktur(bool fillWindow)
{
    auto *w = qobject_cast<Tmappestrukturform *>(mappestrukturform.data());
    // The name list goes into the window only when fillWindow is true and the window is open;
    // otherwise the structures are loaded with no callback.
    if (fillWindow && w)
        homeStructures->loadMappeStruktur([w](const QStringList &names) { w->setStructureNames(names); });
    else
        homeStructures->loadMappeStruktur();
}

void Tmainform::openMappestruktur(const QString &insertFolder)
{
    // The window's existence must be read before openToolWindow, because afterwards
    // mappestrukturform is set either way.
    const bool created = !mappestrukturform;
    openToolWindow(*this, mappestrukturform,
                   [this]() -> QWidget * {
                       // The host lives as long as the window it serves.
                       auto *holder = new QObject(this);
                       auto *host = new MainFolderStructureHost(*this, holder);
                       auto *w = new Tmappestrukturform(*host);
                       QObject::connect(w, &QObject::destroyed, holder, &QObject::deleteLater);
                       return w;
                   },
                   {ui.openStrukturer, QStringLiteral("mappestruktur.txt"), 5});
    // Only a newly made window is filled with the structure names; a window that was already open
    // keeps its list.
    if (created)
        loadMappeStruktur(true);
    if (auto *w = qobject_cast<Tmappestrukturform *>(mappestrukturform.data()); w && !insertFolder.isEmpty())
        w->insertFolder(insertFolder);
}
