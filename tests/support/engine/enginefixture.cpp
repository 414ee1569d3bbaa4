/*
 * Builds a visible window with four tree widgets and wires them, a last-structure file and a user
 * name into the engine under test. The copy options' result, question and close callbacks read the
 * fixture's policy, ask and luk fields each time they are called, so a test can change them
 * between steps. Folder visits are logged in history, and directory changes are counted. The
 * helpers select items, fill the folder and file lists, paste, and read the trees back.
 * ImmutableFlag sets the file system's immutable attribute on one path for its lifetime, and
 * clears it in the destructor only if setting it worked.
 */
#include "enginefixture.h"

#include "dialogs/enginedialogs.h"
#include "engine/job.h"
#include "platform/files.h"

#include <QHBoxLayout>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

EngineFixture::EngineFixture()
{
    engine.context().ui = engineDialogs();
    auto *layout = new QHBoxLayout(&window);
    // Extended selection lets select() mark several items at once.
    for (QTreeWidget *t : {s1, s2, mapper, files}) {
        t->setSelectionMode(QAbstractItemView::ExtendedSelection);
        layout->addWidget(t);
    }
    s1->setHeaderHidden(true);
    s2->setHeaderHidden(true);
    mapper->setColumnCount(2);
    files->setColumnCount(2);
    window.resize(800, 400);
    window.show();
    // The folder must exist before SetLastStruktur names a file inside it.
    TestEnv::makeFolders(QStringLiteral("C:\\Vedrolin\\ole"));
    engine.SetStruktur1(s1);
    engine.SetStruktur2(s2);
    engine.SetLastStruktur(QStringLiteral("C:\\Vedrolin\\ole\\LastStruktur.txt"));
    engine.SetMappeList(mapper);
    engine.SetFilList(files);
    // Only calls with makeSti true are counted; the others are ignored.
    engine.SetonDirectoryChange([this](bool makeSti) { directoryChanges += makeSti ? 1 : 0; });
    engine.SetBrugernavn(QStringLiteral("ole"));
    CopyListOptions &options = engine.context().copyOptions;
    options.resultBox = [this] { return policy; };
    options.spmBox = [this] { return ask; };
    options.LukCheck = [this] { return luk; };
    // Each visit is stored as "path|caption", and the window is the context object, so the
    // connection ends when the fixture does.
    QObject::connect(
        &engineEvents(), &EngineEvents::folderVisited, &window,
        [this](const QString &path, const QString &caption) { history << path + QLatin1Char('|') + caption; });
}

EngineFixture::~EngineFixture()
{
    // A job still at work reads the drive table the environment is about to take away.
    engine.cancelListings();
    (void)QTest::qWaitFor([] { return Job::alive() == 0; }, 10000);
}

void EngineFixture::showFolder(const QString &folder)
{
    // Structure 1 is unfolded to the folder and structure 2 is rebuilt for it before structure 2
    // is made active.
    engine.udfoldStruktur1(folder);
    engine.makeStruktur2(folder, false);
    engine.SetAktiveStruktur(2);
}

void EngineFixture::select(const QStringList &captions)
{
    // Only top-level items are matched, by their text in column 0; earlier selection is cleared
    // first.
    s2->clearSelection();
    for (int i = 0; i < s2->topLevelItemCount(); ++i)
        if (captions.contains(s2->topLevelItem(i)->text(0)))
            s2->topLevelItem(i)->setSelected(true);
}

QStringList EngineFixture::selected() const
{
    QStringList out;
    for (int i = 0; i < s2->topLevelItemCount(); ++i)
        if (s2->topLevelItem(i)->isSelected())
            out << s2->topLevelItem(i)->text(0);
    return out;
}

void EngineFixture::list(const QString &path, bool checked)
{
    // Existing folders go to the folder list; every other path, including ones that do not exist,
    // goes to the file list.
    auto *item = new QTreeWidgetItem(platform::folderExists(path) ? mapper : files);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    item->setText(1, path);
}

bool EngineFixture::paste(const QString &destination)
{
    // Structure 2 is rebuilt at the destination and left with nothing selected before
    // PasteElementer runs.
    engine.SetAktiveStruktur(2);
    engine.makeStruktur2(destination, false);
    s2->clearSelection();
    return engine.PasteElementer();
}

QTreeWidgetItem *EngineFixture::node(const QTreeWidget *tree, const QString &caption)
{
    // The match is exact and searches all levels; with duplicates, the first found is returned.
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList EngineFixture::captions(const QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

QStringList EngineFixture::captions(const QTreeWidgetItem *node)
{
    QStringList out;
    for (int i = 0; i < node->childCount(); ++i)
        out << node->child(i)->text(0);
    return out;
}

StrukturRec EngineFixture::record(const QTreeWidgetItem *node)
{
    return node->data(0, StrukturRole).value<StrukturRec>();
}

QStringList EngineFixture::paths(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(1);
    return out;
}

QStringList EngineFixture::sorted(QStringList l)
{
    l.sort();
    return l;
}

bool EngineFixture::exists(const QString &path) { return platform::pathExists(path); }

// ok tells whether the flag was set, and the destructor clears it only in that case.
ImmutableFlag::ImmutableFlag(const QByteArray &host) : m_host(host) { ok = set(true); }

ImmutableFlag::~ImmutableFlag()
{
    if (ok)
        set(false);
}

bool ImmutableFlag::set(bool on)
{
    // FS_IOC_SETFLAGS needs only a descriptor opened for reading. Setting the immutable flag
    // usually needs the CAP_LINUX_IMMUTABLE capability, and set returns false when that is
    // missing.
    const int fd = ::open(m_host.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only the immutable bit changes; other flags read from the file are written back as they
        // were.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
