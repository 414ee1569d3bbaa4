// The result list of "Find tekst" and its buttons.
#include "findis.h"

#include "findhost.h"
#include "findisdetail.h"
#include "pathcheck.h"

#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "engine/job.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/winpath.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

// --- The result list -------------------------------------------------------------------

QList<QTreeWidgetItem *> Tfindform::selectedRows() const
{
    // Collects rows in list order, top to bottom, whatever order they were selected in.
    QList<QTreeWidgetItem *> out;
    for (int i = 0; i < findis->topLevelItemCount(); ++i)
        if (findis->topLevelItem(i)->isSelected())
            out.append(findis->topLevelItem(i));
    return out;
}

// Removes only the first selected row. The selection then moves to the row now at its index, or to
// the one before when the last was removed. With 5 rows, removing index 4 leaves n = 4, and row 3
// is selected.
void Tfindform::removeSelected()
{
    const QList<QTreeWidgetItem *> valgte = selectedRows();
    if (valgte.isEmpty())
        return;
    const int i = findis->indexOfTopLevelItem(valgte.first());
    delete valgte.first();
    countdis->setText(QString::number(findis->topLevelItemCount()));
    const int n = findis->topLevelItemCount();
    if (n > 0) {
        QTreeWidgetItem *ny = findis->topLevelItem(i < n ? i : i - 1);
        findis->clearSelection();
        findis->setCurrentItem(ny);
        ny->setSelected(true);
    }
    updateButtons();
}

// Also empties the search text and the note about what the last search left out.
void Tfindform::clearList()
{
    findis->clear();
    findEdit->setEditText(QString());
    countdis->setText(QStringLiteral("0"));
    skippedLabel->clear();
    skippedLabel->setToolTip(QString());
    updateButtons();
}

// look runs on the job, and it may not touch widgets. act runs on the window thread only when the
// job reports completed. Results pass between the two through shared pointers captured by both.
bool Tfindform::lookThenAct(std::function<void()> look, std::function<void()> act)
{
    if (m_clickJob)
        return false;
    Job *job = startJob([look = std::move(look)](std::stop_token) {
        look();
        return true;
    });
    m_clickJob = job;
    // Tied to the window: a window closed while the drive is looked at acts on nothing.
    connect(job, &Job::finished, this, [this, act = std::move(act)](bool completed) {
        // Cleared before act runs, so act itself may start another look.
        m_clickJob = nullptr;
        if (completed)
            act();
    });
    return true;
}

void Tfindform::openAll()
{
    const QList<QTreeWidgetItem *> valgte = selectedRows();
    const QString program = m_host.exeProgram();
    // Checked before the question is asked, so no question appears while a look still waits.
    if (valgte.isEmpty() || program.isEmpty() || m_clickJob)
        return;
    const QString navn = winpath::fileName(program);
    const QString spm =
        valgte.size() == 1
            ? S("Der er valgt et dokument i listen.\rSkal det åbnes med ") + navn
            : S("Der er %1 dokumenter i listen.\rDe forsøges åbnet med valgte program:\r").arg(valgte.size()) + navn
                  + S("\rSkal de alle åbnes?");
    if (!Tspform::ask(spm))
        return;
    QStringList files;
    for (QTreeWidgetItem *it : valgte)
        files << it->text(0);
    // Files that no longer exist are dropped without a message. Each remaining path is quoted, and
    // the paths are joined with spaces into one parameter string, e.g. "a.txt" "b.txt". When none
    // are left, nothing is opened.
    auto quoted = std::make_shared<QStringList>();
    lookThenAct(
        [files, quoted] {
            for (const QString &file : files)
                if (platform::fileExists(file))
                    *quoted << QLatin1Char('"') + file + QLatin1Char('"');
        },
        [this, program, quoted] {
            if (!quoted->isEmpty())
                m_host.OpenFilMedProgram(program, quoted->join(QLatin1Char(' ')));
        });
}

// Tries the "edit" verb first and falls back to "open". As with ShellExecute, a result of 32 or
// less is an error code, which ErrorInfo reports on the window thread.
void Tfindform::open()
{
    const QList<QTreeWidgetItem *> valgte = selectedRows();
    if (valgte.size() != 1)
        return;
    const QString sti = valgte.first()->text(0);
    // Starting it looks at the file as well, so the start runs on the job too. The program's
    // launcher is never deleted, so a job held by a share may outlive the window.
    platform::Launcher *launcher = &m_host.launcher();
    auto result = std::make_shared<int>(platform::ShellResult::Ok);
    auto found = std::make_shared<bool>(false);
    lookThenAct(
        [sti, launcher, result, found] {
            *found = platform::fileExists(sti);
            if (!*found)
                return;
            const QString mappe = winpath::parent(sti);
            *result = platform::shellExecute(*launcher, QStringLiteral("edit"), sti, {}, mappe);
            if (*result <= 32)
                *result = platform::shellExecute(*launcher, QStringLiteral("open"), sti, {}, mappe);
        },
        [this, result, found] {
            if (!*found)
                Tinfform::showMessage(S("Filen blev ikke fundet."));
            else if (*result <= 32)
                m_host.ErrorInfo(*result);
        });
}

// Acts only on a single selected row, after the job has found that the file still exists.
void Tfindform::run()
{
    const QList<QTreeWidgetItem *> valgte = selectedRows();
    if (valgte.size() != 1)
        return;
    const QString sti = valgte.first()->text(0);
    auto found = std::make_shared<bool>(false);
    lookThenAct([sti, found] { *found = platform::fileExists(sti); },
                [this, sti, found] {
                    if (*found)
                        m_host.OpenFilen(sti, false);
                    else
                        Tinfform::showMessage(S("Filen blev ikke fundet.\r"));
                });
}

void Tfindform::showInExplorer()
{
    const QList<QTreeWidgetItem *> valgte = selectedRows();
    if (valgte.size() == 1)
        m_host.showInExplorer(valgte.first()->text(0));
}

// Adds the trailing backslash that Mappe keeps: "C:\Docs" becomes "C:\Docs\". An empty folder
// stays empty.
void Tfindform::setFolder(const QString &folder)
{
    m_folderFromPathBox.clear(); // a folder chosen before the path box was looked at stays
    Mappe = folder.isEmpty() || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
    mappeEdit->setText(Mappe);
}

void Tfindform::useCurrentFolder()
{
    // As the button shows it: the window does not look at the drive itself.
    const QString sti = m_host.EditSti();
    if (m_pathBox->isFolder(sti))
        setFolder(sti);
}

// An empty answer from the dialog leaves the folder as it was.
void Tfindform::chooseFolder()
{
    const QString valgt = m_host.chooseFolder(S("Vælg søgebibliotek"), Mappe);
    if (!valgt.isEmpty())
        setFolder(valgt);
}
