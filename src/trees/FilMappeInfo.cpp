/*
 * Fills the engine's properties view with the details of a file, a folder or a drive. File and
 * drive details are gathered at once on the calling thread; a failure hides the properties and
 * shows an error. For a folder the view first shows zeros, and a worker job then scans the folder
 * and posts running totals to the window thread. Each of the three methods bumps s_request; the
 * count stays wanted only while the view exists, still shows, and no newer request has come. A
 * count that is no longer wanted cancels itself. Only one count job is kept: starting another, or
 * destroying the object, cancels the running one.
 */
#include "FilMappeInfo.h"

#include "engine/enginecontext.h"
#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "engine/job.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/scan.h"
#include "platform/winpath.h"
#include "treeicons.h"
#include "treenodes.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>

#include <cmath>

namespace {

// Every request to the dialog gets a new number; a folder count that sees another number
// after pumping messages knows the dialog was refilled and stops.
int s_request = 0;

// Running totals are shown at most this often: repainting after every one of many small
// folders would cost more than the count itself.
constexpr qint64 kShowIntervalMs = 40;

// Shows the error through Job::onWindowThread; the bool the call returns is not used.
void errorBox(EngineUi &ui, const QString &text)
{
    Job::onWindowThread<bool>(
        [text, &ui] {
            ui.error(text);
            return true;
        },
        false);
}

QString contentText(qint64 filer, qint64 mapper)
{
    const QLocale locale;
    return locale.toString(filer) + QStringLiteral(" filer, ") + locale.toString(mapper) + QStringLiteral(" mapper");
}

bool loadIcon(const QString &path, QPixmap &out)
{
    QByteArray data;
    // Files larger than 4 MiB are not read, and count as a failure.
    if (!platform::readWholeFile(path, data, 4 * 1024 * 1024))
        return false;
    // 32 pixels on the screen, in the screen's own pixels: of the sizes an icon file holds
    // the smallest that covers them, else the largest, so that it is never blown up from a
    // small picture.
    const qreal dpr = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? qGuiApp->devicePixelRatio() : 1.0;
    // Example: a device pixel ratio of 1.5 gives want = 48.
    const int want = qRound(32 * dpr);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage best;
    // Formats that report no count (0 or -1) are still read once.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        // Example with want 48 and sizes 16, 32, 48, 256: 16 is taken first, 32 replaces it as
        // larger, 48 covers and replaces it, and 256 covers but is larger, so 48 stays. With want
        // 64 the same file ends on 256, which is then scaled down.
        const bool covers = image.width() >= want, bestCovers = !best.isNull() && best.width() >= want;
        if (best.isNull() || (covers && (!bestCovers || image.width() < best.width()))
            || (!covers && !bestCovers && image.width() > best.width()))
            best = image;
    }
    if (best.isNull())
        return false;
    // The image is scaled only when it is not exactly want by want, and its aspect ratio is kept.
    out = QPixmap::fromImage(best.width() == want && best.height() == want
                                 ? best
                                 : best.scaled(want, want, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The ratio makes the pixmap show at 32 logical pixels.
    out.setDevicePixelRatio(dpr);
    return true;
}

} // namespace

using namespace treeNodes;

TFilMappeInfo::TFilMappeInfo(TreeState &state, const EngineContext &context, QObject *owner)
    : m_state(state), m_context(context), m_owner(owner)
{}

TFilMappeInfo::~TFilMappeInfo()
{
    // Cancelled so that a running count stops sending totals once this object is gone.
    if (m_countJob)
        m_countJob->cancel();
}

void TFilMappeInfo::showFileInfo(const QString &aFilename)
{
    // The new number makes any running folder count fail its check, so it cancels itself.
    ++s_request;
    PropertiesView *form = m_context.usedUi().properties(m_owner);
    try {
        const QString navn = winpath::fileName(aFilename);
        QPixmap ikon;
        // A missing extension icon fails the whole file display.
        if (!loadIcon(extensionIconFile(ikonDir, lowerExtension(navn)), ikon))
            throw EngineError(QStringLiteral("ikon"));
        platform::EntryInfo info;
        qint64 size = 0;
        // A folder path is refused, and a file that cannot be opened for reading fails, which is
        // why the message says the file may be in use.
        if (!platform::entryInfo(aFilename, info) || info.isFolder() || !platform::openForReading(aFilename, size))
            throw EngineError(QStringLiteral("fil"));
        FileProperties p;
        p.path = aFilename;
        p.icon = ikon;
        p.name = navn;
        p.folder = MedSkilletegn(winpath::parent(aFilename));
        p.kind = fileKindText(navn);
        p.size = SizeTekst(size);
        p.created = dateTimeText(info.created());
        p.modified = dateTimeText(info.modified());
        p.accessed = dateTimeText(info.accessed());
        p.readOnly = info.readOnly;
        p.hidden = info.hidden;
        form->showFile(p);
    } catch (const EngineError &) {
        form->hideProperties();
        errorBox(m_context.usedUi(), QStringLiteral("Der opstod en fejl.\rFilen er muligvist i brug."));
    }
}

void TFilMappeInfo::showMappeInfo()
{
    const int foresporgsel = ++s_request;
    QTreeWidget *tree = m_state.activeTree();
    QTreeWidgetItem *node = selectedNode(tree);
    if (!node) {
        engineMessage(m_context, QStringLiteral("Der er ikke valgt en mappe."));
        return;
    }
    const QString path = recordOf(node).mappe;
    const QString name = node->text(0);
    if (path.isEmpty() || !platform::folderExists(path)) {
        errorBox(m_context.usedUi(), QStringLiteral("Mappen blev ikke fundet."));
        return;
    }
    PropertiesView *form = m_context.usedUi().properties(m_owner);
    // The guarded pointer notices when the view is deleted. If the view is not a QObject the
    // pointer stays null, and no running totals are ever shown.
    const QPointer<QObject> formFindes(dynamic_cast<QObject *>(form));
    platform::EntryInfo info;
    // The result is not checked; on failure the created date comes from whatever info holds.
    platform::entryInfo(path, info);
    form->showFolder(
        {name, winpath::parent(path), SizeTekst(0), QStringLiteral("0 filer, 0 mapper"), dateTimeText(info.created())});

    // Counted on a worker; the window shows the running totals. Closing the dialog,
    // refilling it or closing the window ends the count.
    if (m_countJob)
        m_countJob->cancel();
    // Evaluated on the window thread by each posted update, where s_request and the view can be
    // read.
    const auto gaelder = [form, formFindes, foresporgsel] {
        return formFindes && form->showing() && foresporgsel == s_request;
    };
    m_countJob = startJob([path, form, gaelder](std::stop_token stop) {
        qint64 filer = 0, mapper = 0, bytes = 0;
        QElapsedTimer sidst;
        sidst.start();
        platform::Scan scan;
        platform::ScanOptions opt;
        opt.sizes = true;
        // Taken on the worker, so the posted update can cancel this very job.
        Job *job = Job::current();
        const auto vis = [&] {
            Job::toWindowThread([job, form, gaelder, size = SizeTekst(bytes), indhold = contentText(filer, mapper)] {
                if (gaelder())
                    form->setFolderCount(size, indhold);
                else
                    job->cancel(); // runs on the job's own queue: the job is still there
            });
        };
        scan.run(
            path,
            [&](const platform::ScanEntry &e) {
                if (stop.stop_requested())
                    return platform::ScanStep::Stop;
                // Only folders can trigger a display. A folder with many files and no subfolders
                // therefore shows its totals only when the scan ends.
                if (!e.folder) {
                    ++filer;
                    bytes += e.size;
                    return platform::ScanStep::Continue;
                }
                ++mapper;
                if (sidst.elapsed() >= kShowIntervalMs) {
                    vis();
                    sidst.restart();
                }
                return platform::ScanStep::Continue;
            },
            opt);
        // Final totals are sent unless the count was stopped.
        if (!stop.stop_requested())
            vis();
        return true;
    });
}

void TFilMappeInfo::showDriveInfo(const QString &aDriveTekst)
{
    ++s_request;
    PropertiesView *form = m_context.usedUi().properties(m_owner);
    try {
        if (aDriveTekst.isEmpty() || !aDriveTekst.at(0).isLetter())
            throw EngineError(QStringLiteral("drev"));
        const QChar letter = aDriveTekst.at(0).toUpper();
        // Example: "c:" gives the letter C and the root "C:\".
        const QString root = QString(letter) + QStringLiteral(":\\");
        // Used is what the volume holds and free what the user can still write, as df
        // shows them; blocks kept for the administrator are neither.
        platform::DiskUsage plads;
        // A failed query or any negative value leaves all three sizes at zero.
        if (!platform::diskUsage(root, plads) || plads.total < 0 || plads.used < 0 || plads.available < 0)
            plads = {};
        const qint64 total = plads.total, brugt = plads.used, ledig = plads.available;
        DriveProperties p;
        p.name = getVolumeNavn(QString(letter)) + QStringLiteral(" (") + letter + QStringLiteral(":)");
        p.type = driveTypeText(getDrevType(root));
        const QString filsystem = platform::fileSystemName(letter);
        p.fileSystem = filsystem.isEmpty() ? QStringLiteral("Ukendt") : filsystem;
        p.used = SizeTekst(brugt);
        p.free = SizeTekst(ledig);
        p.capacity = SizeTekst(total);
        // Zero total shows as 100 percent; otherwise the share is rounded, for example 30 of 120
        // gives 25.
        p.usedPercent = total < 1 ? 100 : int(std::lround(double(brugt) * 100.0 / double(total)));
        form->showDrive(p);
    } catch (const EngineError &) {
        form->hideProperties();
        errorBox(m_context.usedUi(), QStringLiteral("Der opstod en fejl."));
    }
}
