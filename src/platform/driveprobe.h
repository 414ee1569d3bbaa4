#pragma once
// Whether a drive answers, asked without ever waiting long: a network share whose server
// has gone, or a disk that spins up, can keep a status call waiting for a long time or for
// good. Each drive is asked on a thread of its own; a drive that has not answered within
// the wait counts as not answering, its question goes on, and while it is still open no
// second one is asked of the same drive.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

enum class DriveAnswer
{
    Ready,        // its folder is there to be read
    Missing,      // its folder is gone (a disk not mounted)
    NotAnswering, // no answer within the wait
    NoVolume,     // a removable drive whose mount folder has no volume on it (a stick pulled)
};

// The drives of the drive table whose folder is there, asked all at once and waited for at
// most waitMs together: roots ("C:\") in letter order of those that answered, and in
// notAnswering the roots of those that did not, or that are removable drives without a
// volume (both are shown as not ready). A drive whose question from before is still open
// is not waited for again.
QStringList answeringDrives(int waitMs, QStringList *notAnswering = nullptr);

// How long a window waits for its drives to answer, all together, before it shows those
// that did not as not ready (100 ms; the tests, on a busy machine, wait longer).
int &driveWaitMs();

// Asks one drive (its letter), waiting at most waitMs.
DriveAnswer probeDrive(QChar letter, int waitMs);

// Calls done (on the probing thread) when the open question to the drive is answered;
// at once when none is open. For a window that shows a drive as not answering and wants
// to show it again when it does.
void whenDriveAnswers(QChar letter, std::function<void(DriveAnswer)> done);

// The label the drive table gives a drive, read without asking the drive.
QString tableLabel(QChar letter);

// How a drive is asked (by default a status call on its folder); null restores that. For
// the tests, which need a drive that does not answer.
void setDriveQuestion(std::function<DriveAnswer(const QByteArray &host)> ask);

} // namespace platform
