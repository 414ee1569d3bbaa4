/*
 * Helpers shared by the side pages: a list delegate that paints a colored square before each item,
 * a factory for actions and rows of buttons, and calls that show a folder or file in the active
 * explorer. It also turns reopen lists into folder lists and builds folder structures from a list
 * once a background job has filtered it to the folders that exist.
 */
#include "sidelists.h"
#include "MAIN.h"

#include "dialogs/infUnit.h"
#include "engine/job.h"
#include "explorer/win.h"
#include "lists/ReopenFiler.h"
#include "platform/files.h"
#include "platform/winpath.h"

#include <QAction>
#include <QBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <memory>

namespace sidelists {

namespace {

// Draws the item shifted right to make room for a square in the marker color, and draws a grey
// line under each row.
class MarkerDelegate : public QStyledItemDelegate
{
public:
    MarkerDelegate(const QColor &marker, QObject *parent) : QStyledItemDelegate(parent), m_marker(marker) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        // Half the row height less 2, but at least 6. A 20-pixel row gives 8, and the text then
        // moves 14 to the right. A 10-pixel row gives 3, which is raised to 6.
        const int side = std::max(6, o.rect.height() / 2 - 2);
        o.rect.adjust(side + 6, 0, 0, 0);
        QStyledItemDelegate::paint(p, o, index);
        p->save();
        // Uses the unshifted rect, so the square sits 3 pixels from the left edge, centered
        // vertically.
        const QRect square(option.rect.left() + 3, option.rect.center().y() - side / 2, side, side);
        p->fillRect(square, m_marker);
        p->setPen(QColor(192, 192, 192));
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Widens by half the height plus 6 for the shifted text, and adds 2 pixels of height for
        // the line.
        return {s.width() + s.height() / 2 + 6, s.height() + 2};
    }

private:
    QColor m_marker;
};

} // namespace

// The delegate is parented to the list, so it goes when the list goes.
void markList(QListWidget *box, const QColor &marker) { box->setItemDelegate(new MarkerDelegate(marker, box)); }

QSize CaptionButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // Only text-beside-icon buttons get 8 extra pixels of minimum width; other styles keep their
    // size hint.
    return toolButtonStyle() == Qt::ToolButtonTextBesideIcon ? QSize(hint.width() + 8, hint.height()) : hint;
}

QAction *handling(QObject *owner, const QString &caption, const QString &hint, const char *icon)
{
    auto *a = new QAction(caption, owner);
    a->setStatusTip(hint);
    // The tooltip falls back to the caption when the hint is empty. An icon is looked up only when
    // a name is given.
    a->setToolTip(hint.isEmpty() ? caption : hint);
    if (icon)
        a->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    return a;
}

void buttonRow(QBoxLayout *layout, const QList<QAction *> &actions, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    for (QAction *a : actions) {
        auto *b = new CaptionButton(parent);
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        // The style follows the action: no text means icon only, no icon means text only, and both
        // mean text beside icon with a Minimum size policy. The closing stretch keeps the row
        // packed to the left.
        if (a->text().isEmpty()) {
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else if (a->icon().isNull()) {
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        } else {
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        }
        row->addWidget(b);
    }
    row->addStretch();
    layout->addLayout(row);
}

bool showFolder(Tmainform &main, const QString &folder)
{
    Twinform *w = main.activeExplorer();
    // Returns false and shows nothing without an explorer or engine, leaving any message to the
    // caller.
    if (!w || !w->funkX)
        return false;
    // The file tree takes the focus first, or the explorer's activation would hand it to
    // the folder tree and make that the active structure.
    w->controls().FilStruktur->setFocus();
    w->funkX->SetAktiveStruktur(2);
    w->funkX->showFolderInFileTree(folder, false);
    w->DirectoryChange(true);
    return true;
}

bool showFile(Tmainform &main, const QString &file)
{
    Twinform *w = main.activeExplorer();
    if (!w || !w->funkX)
        return false;
    // Same order as showFolder: the focus moves first, then the file is selected in the file tree.
    w->controls().FilStruktur->setFocus();
    w->funkX->SetAktiveStruktur(2);
    w->funkX->SelectFil(file);
    w->DirectoryChange(true);
    return true;
}

QStringList listedFolders(const TReopenFiler &list, bool files)
{
    QStringList out;
    for (const TReopenRec &e : list.Ropen()) {
        // For file lists, each file's parent folder is used. Empty results are dropped and
        // duplicates are kept, so two files in one folder give that folder twice.
        const QString folder = files ? winpath::parent(e.Filnavn) : e.Filnavn;
        if (!folder.isEmpty())
            out << folder;
    }
    return out;
}

void whenFound(QObject *context, std::function<QStringList()> find, std::function<void(const QStringList &)> then)
{
    // Shared by the job's lambda and the finished handler, so the result outlives both lambdas,
    // whichever ends first.
    auto found = std::make_shared<QStringList>();
    Job *job = startJob([find = std::move(find), found](std::stop_token) {
        *found = find();
        return true;
    });
    // With context as the receiver, the handler is dropped if context is destroyed before the job
    // finishes. then runs only when finished reports true.
    QObject::connect(job, &Job::finished, context, [found, then = std::move(then)](bool completed) {
        if (completed)
            then(*found);
    });
}

void treeFromExisting(Tmainform &main, const QStringList &folders, bool level, bool newExplorer, const QString &message)
{
    whenFound(
        &main,
        [folders] {
            QStringList out;
            for (const QString &folder : folders)
                if (platform::folderExists(folder))
                    out << folder;
            return out;
        },
        [&main, level, newExplorer, message](const QStringList &existing) {
            treeFromList(main, existing, level, newExplorer, message);
        });
}

void treeFromList(Tmainform &main, const QStringList &folders, bool level, bool newExplorer, const QString &message)
{
    // An explorer is made or activated before the empty check, so the message appears with an
    // explorer already open.
    if (!main.activeExplorer()) {
        if (newExplorer)
            main.makeNewStifinder();
        else
            main.aktiverWinform(false, QString());
    }
    if (folders.isEmpty()) {
        Tinfform::showMessage(message);
        return;
    }
    Twinform *w = main.activeExplorer();
    if (!w || !w->funkX)
        return;
    // A copy, because the structure builders take a non-const list.
    QStringList list = folders;
    // level builds the history (level) structure and otherwise the point structure. Either way the
    // folder tree then becomes structure 1 with the focus.
    if (level)
        w->funkX->makeHistoryStruktur(list);
    else
        w->funkX->makePunktStruktur(list);
    w->controls().MappeStruktur->setFocus();
    w->funkX->SetAktiveStruktur(1);
    w->DirectoryChange(false);
}

} // namespace sidelists
