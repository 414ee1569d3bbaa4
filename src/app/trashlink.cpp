/*
 * Connects the recycle bin window to the main window. MainRecycleBinHost gives TrashForm the main
 * window's rule boxes, messages, help, engine dialogs and explorer refresh. showTrash opens the
 * single window through openToolWindow with the bin's radio group, its position file and kind 10.
 * loadTrashChoice restores the internal/external choice from the fourth line of "Papirkurv.txt"
 * and writes it back on each change, keeping the window's three position lines.
 */
#include "trashlink.h"
#include "MAIN.h"
#include "radiogroup.h"
#include "toolwindow.h"

#include "dialogs/enginedialogs.h"
#include "explorer/commandscope.h"
#include "explorer/win.h"
#include "platform/textfile.h"
#include "platform/winpath.h"
#include "tools/trashform.h"
#include "trees/Handlinger.h"

namespace {

class MainRecycleBinHost : public QObject, public RecycleBinHost
{
public:
    MainRecycleBinHost(Tmainform &main, QObject *owner) : QObject(owner), m(main) {}

    // The combo boxes may be absent: the paste rule then falls back to index 3 and the ask rule to
    // index 0.
    int pasteRule() const override { return m.controls().resultBox ? m.controls().resultBox->itemIndex() : 3; }
    int askRule() const override { return m.controls().spmBox ? m.controls().spmBox->itemIndex() : 0; }
    void UdskrivInfo(const QString &text) override { m.UdskrivInfo(text); }
    void InfoHelp(const QString &page, const QString &topic) override { m.InfoHelp(page, topic); }
    EngineUi &questions() override { return *engineDialogs(); }

    // Every explorer whose trees show one of the folders, or a folder above one, reads
    // both trees again; the others follow at the next tab change.
    void updateExplorers(const QStringList &mapper) override
    {
        for (QWidget *child : m.explorers()) {
            auto *w = qobject_cast<Twinform *>(child);
            // Children that are not Twinform, or whose trees are not ready yet, are left alone.
            if (!w || !w->funkReady)
                continue;
            const QString filMappe = w->funkX->FilMappe(), dirMappe = w->funkX->DirMappe();
            // An empty tree folder never matches. So an explorer whose file tree shows C:\A is
            // refreshed when C:\A\B changed, and one showing C:\X is not.
            const bool vist = std::any_of(mapper.cbegin(), mapper.cend(), [&](const QString &mappe) {
                return (!filMappe.isEmpty() && winpath::isSameOrBelow(mappe, filMappe))
                       || (!dirMappe.isEmpty() && winpath::isSameOrBelow(mappe, dirMappe));
            });
            if (!vist)
                continue;
            // The scope is held while both trees are read again and ends with this pass of the
            // loop.
            const CommandScope busy(w);
            w->OpdaterStrukturExecute();
            w->opdater2Execute();
        }
        // Set after the loop, whether or not any explorer matched.
        m.ActionDone = true;
    }

private:
    Tmainform &m;
};

} // namespace

QString trashFile(const Tmainform &main) { return main.OptMappe + QStringLiteral("\\Papirkurv.txt"); }

TrashForm *showTrash(Tmainform &main)
{
    return qobject_cast<TrashForm *>(
        openToolWindow(main, main.trashForm,
                       [&main] {
                           // TrashForm keeps a reference to the host, so the host hangs on a
                           // holder owned by the main window. The form's destroyed signal
                           // schedules the holder, and with it the host, for deletion only after
                           // the form itself is gone.
                           auto *holder = new QObject(&main);
                           auto *host = new MainRecycleBinHost(main, holder);
                           auto *w = new TrashForm(*host);
                           QObject::connect(w, &QObject::destroyed, holder, &QObject::deleteLater);
                           return w;
                       },
                       {main.controls().openPapirkurv, QStringLiteral("Papirkurv.txt"), 10}));
}

void loadTrashChoice(Tmainform &main)
{
    RadioGroup *group = main.controls().openPapirkurv;
    if (!group)
        return;
    const QStringList lines = platform::readLines(trashFile(main));
    bool ok = false;
    const int valg = lines.value(3).trimmed().toInt(&ok);
    // A missing, non-numeric or out-of-range fourth line gives 0; " 1 " trims to 1 and is kept.
    group->setItemIndex(ok && (valg == 0 || valg == 1) ? valg : 0);
    // The index is set before the connection, so restoring it at start writes nothing back.
    QObject::connect(group, &RadioGroup::itemChanged, group, [&main](int index) {
        // The window's own three lines stay; a missing file gets the default position.
        QStringList lines = platform::readLines(trashFile(main));
        // With fewer than three lines, every line read is dropped and replaced by the default
        // position 20, 40, 580.
        if (lines.size() < 3) {
            const ToolGeometry g;
            lines = {QString::number(g.left), QString::number(g.top), QString::number(g.height)};
        }
        // Padding makes index 3 exist; lines after the fourth are kept as they were.
        while (lines.size() < 4)
            lines.append(QString());
        lines[3] = QString::number(index);
        platform::writeLines(trashFile(main), lines);
    });
}
