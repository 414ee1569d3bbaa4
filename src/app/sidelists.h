#pragma once
// What the list pages of the right panel share: buttons for their actions, showing a
// folder or a file in the active explorer, and the structures built from a list.
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QBoxLayout;
class QListWidget;
class QObject;
class QWidget;
class Tmainform;
class TReopenFiler;

#include <QColor>
#include <QToolButton>

namespace sidelists {

// A tool button with its caption beside its icon that never gets narrower than the
// caption needs, in whatever font and style it has at the moment.
class CaptionButton : public QToolButton
{
public:
    using QToolButton::QToolButton;
    QSize minimumSizeHint() const override;
};

// Draws a list's entries with a small marker square before the caption and a thin
// silver line under each.
void markList(QListWidget *box, const QColor &marker);

QAction *handling(QObject *owner, const QString &caption, const QString &hint, const char *icon);
// A row of icon buttons for the actions.
void buttonRow(QBoxLayout *layout, const QList<QAction *> &actions, QWidget *parent);

// Fills the active explorer's file tree with the folder (no new history entry) and lets
// the explorer update with path tabs. False when no explorer is active.
bool showFolder(Tmainform &main, const QString &folder);
// Makes the active explorer's file tree active with the file selected.
bool showFile(Tmainform &main, const QString &file);

// The folders of a list's entries in list order; files give the folder that holds them.
QStringList listedFolders(const TReopenFiler &list, bool files);
// Runs find as a job and hands what it found to then on the window thread, unless context
// is gone by then. For the structures built from lists: whether their folders exist is
// asked of the drives, and one on a share whose server has gone would hold the window.
void whenFound(QObject *context, std::function<QStringList()> find, std::function<void(const QStringList &)> then);
// treeFromList of those of folders that exist, once a job has found which.
void treeFromExisting(Tmainform &main, const QStringList &folders, bool level, bool newExplorer,
                      const QString &message);
// Builds a level or point structure of the folders in the active explorer's folder tree.
// newExplorer: with no explorer in front a new one is opened, else one is brought forward.
// An empty collection shows the message instead.
void treeFromList(Tmainform &main, const QStringList &folders, bool level, bool newExplorer, const QString &message);

} // namespace sidelists
