#pragma once
// What the delete and rename tests share: the full engine bound to two trees and to the
// two copy lists in a shown window, on the drives of a TestEnv, and a way to make a
// folder refuse every change (a root test process has every permission bit).
#include "dialogs/enginedialogs.h"
#include "engine/Handlinger.h"
#include "engine/enginehost.h"
#include "platform/files.h"
#include "testenv.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QWidget>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

struct SletFixture
{
    TestEnv env;
    QWidget window;
    QTreeWidget *s1 = new QTreeWidget;
    QTreeWidget *s2 = new QTreeWidget;
    QTreeWidget *mapper = new QTreeWidget; // the copy lists: check box, then the path
    QTreeWidget *filer = new QTreeWidget;
    THandlinger engine;
    int spm = 2;      // "Spørg": Aldrig
    bool luk = false; // "Luk progressbokse"

    SletFixture()
    {
        useDialogsInEngine();
        auto *layout = new QHBoxLayout(&window);
        for (QTreeWidget *t : {s1, s2, mapper, filer}) {
            t->setSelectionMode(QAbstractItemView::ExtendedSelection);
            layout->addWidget(t);
        }
        mapper->setColumnCount(2);
        filer->setColumnCount(2);
        window.resize(800, 400);
        window.show();
        TestEnv::makeFolders(QStringLiteral("C:\\Vedrolin\\ole"));
        engine.SetStruktur1(s1);
        engine.SetStruktur2(s2);
        engine.SetLastStruktur(QStringLiteral("C:\\Vedrolin\\ole\\LastStruktur.txt"));
        engine.SetMappeList(mapper);
        engine.SetFilList(filer);
        engine.SetBrugernavn(QStringLiteral("ole"));
        mainLink() = TMainLink{};
        copyListOptions() = CopyListOptions{};
        copyListOptions().spmBox = [this] { return spm; };
        copyListOptions().LukCheck = [this] { return luk; };
    }
    ~SletFixture()
    {
        copyListOptions() = CopyListOptions{};
        mainLink() = TMainLink{};
    }

    // Both trees at a folder, the file tree active.
    void vis(const QString &mappe)
    {
        engine.udfoldStruktur1(mappe);
        engine.makeStruktur2(mappe, false);
        engine.SetAktiveStruktur(2);
    }
    // Selects the file-tree nodes with these captions (and only those).
    void vaelg(const QStringList &captions)
    {
        s2->clearSelection();
        for (int i = 0; i < s2->topLevelItemCount(); ++i)
            if (captions.contains(s2->topLevelItem(i)->text(0)))
                s2->topLevelItem(i)->setSelected(true);
    }
    static QTreeWidgetItem *node(const QTreeWidget *tree, const QString &caption)
    {
        const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    static QStringList captions(const QTreeWidget *tree)
    {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out << tree->topLevelItem(i)->text(0);
        return out;
    }
    static bool finnes(const QString &path) { return platform::pathExists(path); }
};

// Makes a file or folder immutable while it lives: nothing inside a folder can then be
// created, renamed or removed, not even by root. ok is false where the file system or the
// process cannot do that; the test then skips.
class Uforanderlig
{
public:
    explicit Uforanderlig(const QByteArray &host) : m_host(host) { ok = saet(true); }
    ~Uforanderlig()
    {
        if (ok)
            saet(false);
    }
    bool ok = false;

private:
    bool saet(bool on)
    {
        const int fd = ::open(m_host.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    QByteArray m_host;
};
