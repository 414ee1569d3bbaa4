/*
 * Connects the picture gallery window to the main window. MainGalleryHost implements GalleryHost
 * by forwarding the path box text, the info line, help, the launcher and the GBoxV, GBoxL and
 * colIndex settings to Tmainform. It also shows a picked or deleted picture in the first explorer.
 * showGalleryExecute opens the gallery through openToolWindow, and builds the host and TGalForm
 * only inside the factory it passes.
 */
#include "gallerylink.h"
#include "MAIN.h"
#include "toolwindow.h"

#include "explorer/win.h"
#include "tools/Gallery.h"

#include <QLineEdit>

namespace {

class MainGalleryHost : public QObject, public GalleryHost
{
public:
    MainGalleryHost(Tmainform &main, QObject *owner) : QObject(owner), m(main) {}

    QString pathText() const override { return m.controls().EditSti ? m.controls().EditSti->text() : QString(); }
    void selectFromGal(const QString &path) override
    {
        // An explorer window is activated first; the file is then selected in structure 2 of the
        // first explorer, if that one has a funkX.
        m.aktiverWinform(false, QString());
        if (Twinform *w = front()) {
            w->funkX->SetAktiveStruktur(2);
            w->funkX->SelectFil(path);
            w->DirectoryChange(true);
        }
    }
    void RegisterFilnavn(const QString &path) override { m.RegisterFilnavn(path); }
    void afterDelete(const QString &) override
    {
        m.UdskrivInfo(QStringLiteral("Der blev slettet til papirkurv"));
        m.ActionDone = true;
        // The file tree is read again, so that the picture is no longer listed and the path
        // box no longer names it.
        if (Twinform *w = front())
            w->opdater2Execute();
    }
    void runFilname(const QString &path) override
    {
        // fileRunNumber is reset to 0 before each run started from the gallery.
        m.fileRunNumber = 0;
        m.runFilname(path);
    }
    void UdskrivInfo(const QString &text) override { m.UdskrivInfo(text); }
    void InfoHelp(const QString &page, const QString &title) override { m.InfoHelp(page, title); }
    int GBoxV() const override { return m.GBoxV; }
    int GBoxL() const override { return m.GBoxL; }
    int colIndex() const override { return m.colIndex; }
    void setGBoxV(int v) override { m.GBoxV = v; }
    void setGBoxL(int l) override { m.GBoxL = l; }
    void setColIndex(int i) override { m.colIndex = i; }
    platform::Launcher &launcher() override { return m.launcher(); }

private:
    // Returns the first of m.explorers() only when it is a Twinform with a funkX, otherwise null,
    // so callers need a single check.
    Twinform *front() const
    {
        const QList<QWidget *> list = m.explorers();
        auto *w = list.isEmpty() ? nullptr : qobject_cast<Twinform *>(list.first());
        return w && w->funkX ? w : nullptr;
    }
    Tmainform &m;
};

} // namespace

void showGalleryExecute(Tmainform &main)
{
    openToolWindow(main, main.galForm,
                   [&main]() -> QWidget * {
                       // The host lives as long as the window it serves.
                       auto *holder = new QObject(&main);
                       auto *host = new MainGalleryHost(main, holder);
                       auto *w = new TGalForm(*host);
                       // The holder is parented to the main window and deleted once the gallery is
                       // destroyed, taking the host, its child, with it.
                       QObject::connect(w, &QObject::destroyed, holder, &QObject::deleteLater);
                       return w;
                   },
                   {main.controls().openBilleder, QStringLiteral("Information.txt"), 8});
}
