// Delete: the ticked entries of the copy lists go to the recycle bin or are deleted, with
// the delete dialog showing what goes.
#include "Handlinger.h"

#include "engine/engineerror.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "engine/helpers.h"
#include "engine/job.h"

#include "platform/files.h"
#include "platform/treecount.h"
#include "platform/winpath.h"

#include <QHash>
#include <QLocale>
#include <QTreeWidget>

namespace {
// The nearest folder at or above mappe that is still there; empty when none is.
QString naermesteMappe(QString mappe)
{
    while (!mappe.isEmpty() && !platform::folderExists(mappe)) {
        const QString op = winpath::parent(mappe);
        if (winpath::equal(op, mappe))
            return {};
        mappe = op;
    }
    return mappe;
}

QString tal(qint64 n) { return QLocale().toString(n); }

bool erDrevrod(const QString &path) { return winpath::normalize(path).size() <= 3; }

bool listerTomme(const QTreeWidget *mapper, const QTreeWidget *filer)
{
    return (!mapper || mapper->topLevelItemCount() == 0) && (!filer || filer->topLevelItemCount() == 0);
}

// A list of paths for a message, cut so the box stays on the screen.
QString stiListe(const QStringList &stier)
{
    constexpr int MaxLinjer = 10;
    QStringList linjer = stier.mid(0, MaxLinjer);
    if (stier.size() > MaxLinjer)
        linjer << QStringLiteral("... og ") + tal(stier.size() - MaxLinjer) + QStringLiteral(" mere");
    return linjer.join(QLatin1Char('\r'));
}

// What did not go, as one message; mounted volumes that were left alone are named apart.
QString ikkeSlettetTekst(const QStringList &tilbage, const QStringList &monteret)
{
    QString tekst = (tilbage.size() == 1 ? QStringLiteral("Følgende element kunne ikke slettes:\r")
                                         : QStringLiteral("Følgende elementer kunne ikke slettes:\r"))
                    + stiListe(tilbage);
    if (monteret.isEmpty())
        return tekst + QStringLiteral("\rMåske mangler der rettigheder dertil.");
    return tekst
           + (monteret.size() == 1 ? QStringLiteral("\rFølgende mappe er et andet drev og blev ikke rørt:\r")
                                   : QStringLiteral("\rFølgende mapper er andre drev og blev ikke rørt:\r"))
           + stiListe(monteret);
}

} // namespace

DeleteProgressView *THandlinger::sletDialog() { return deleteView(); }

bool THandlinger::DeleteElementer(bool tilPapirkurv)
{
    const int aktiv = FAktiveStruktur;
    bool begyndt = false; // something may have been deleted: the trees must follow
    try {
        // A "Stop" pressed in an earlier paste does not reach into this delete.
        if (CopyProgressView *p = engineUi().existingCopyProgress())
            p->clearStop();
        listeMapper.clear();
        listeFiler.clear();
        if (listerTomme(FMappeList, FFilList)) {
            CopyElementer();
            if (listerTomme(FMappeList, FFilList)) {
                engineMessage(QStringLiteral("Der mangler elementer til funktionen."));
                return false;
            }
        }
        laesKopilister();

        // A whole drive is never deleted, whatever the lists hold.
        QStringList drev;
        for (qsizetype i = listeMapper.size() - 1; i >= 0; --i)
            if (erDrevrod(listeMapper.at(i)))
                drev.prepend(listeMapper.takeAt(i));
        if (!drev.isEmpty())
            engineMessage(QStringLiteral("Et drev kan ikke slettes:\r") + drev.join(QLatin1Char('\r')));

        if (listeMapper.isEmpty() && listeFiler.isEmpty()) {
            engineMessage(QStringLiteral("Der mangler elementer til sletning."));
            return false;
        }

        const int spm = copyListOptions().getSpmBox();
        if (spm == 0 || (spm == 1 && !tilPapirkurv)) {
            if (!engineUi().confirmDelete(listeFiler, listeMapper, tilPapirkurv))
                return false;
        }

        // The options are read here: the delete runs on a worker, which never reads the window.
        m_lukCheck = copyListOptions().getLukCheck();
        begyndt = true;
        QString besked;
        m_queuedDelete = std::make_unique<QueuedDeleteProgress>(engineUi().deleteProgress(this));
        // The folder the file tree goes back to is found on the worker too: on a share each
        // level asked costs a round trip.
        const QString fra = FFilMappe;
        QString tilbage;
        const bool ok = runAsJob(
            [&](std::stop_token stop) {
                const bool slettet = sletPaaWorker(tilPapirkurv, stop, besked);
                tilbage = naermesteMappe(fra);
                return slettet;
            },
            &m_job);
        m_queuedDelete.reset();
        // The trees show what is left before the message tells what could not go.
        opdaterEfterSletning(aktiv, tilbage);
        if (!besked.isEmpty())
            engineMessage(besked);
        return ok;
    } catch (const EngineError &) {
        if (begyndt)
            opdaterEfterSletning(aktiv, FFilMappe); // a folder gone is met by the listing
        engineMessage(unknownError());
        return false;
    }
}

bool THandlinger::sletPaaWorker(bool tilPapirkurv, std::stop_token stop, QString &besked)
{
    try {
        DeleteProgressView *d = sletDialog();
        forberedSletning(tilPapirkurv ? QStringLiteral("Der slettes til Papirkurv")
                                      : QStringLiteral("Sletningen er permanent"));
        pump(true);
        d->present();
        pump(true);

        // Cancelled (the window closes): what is gone is gone, the rest stays where it is.
        for (qsizetype i = 0; i < listeMapper.size() && !stop.stop_requested(); ++i) {
            const QString &mappe = m_mappeVirkelig.at(i);
            // A folder inside another listed folder went with that one.
            if (!m_mappeDaekket.at(i) && platform::pathExists(mappe)) {
                antalFiler -= m_mappeFiler.at(i);
                posSize += m_mappeBytes.at(i);
                SletMappeShell(mappe, tilPapirkurv);
                pump();
                if (visProgress(m_mappeBytes.at(i)))
                    d->setBar(visSletProgress());
                pump();
            }
            d->tickFolder(int(i));
            pump();
        }

        for (qsizetype i = 0; i < listeFiler.size() && !stop.stop_requested(); ++i) {
            if (m_filDaekket.at(i))
                continue;
            const QString &fil = m_filVirkelig.at(i);
            --antalFiler;
            const qint64 size = FilSize(fil);
            posSize += size;
            if (tilPapirkurv) {
                SletFilPapirkurv(fil);
            } else {
                const platform::FsResult r = platform::deleteFile(fil);
                // Gone already is what was wanted; anything else stops the delete here.
                if (r != platform::FsResult::Ok && r != platform::FsResult::NotFound) {
                    if (m_lukCheck)
                        d->dismiss();
                    besked = unknownError();
                    return false;
                }
            }
            if (visProgress(size))
                d->setBar(visSletProgress());
            pump();
        }

        // A second pass for the folders: something that held on the first time may let go.
        for (qsizetype i = 0; i < listeMapper.size() && !stop.stop_requested(); ++i)
            if (!m_mappeDaekket.at(i) && platform::pathExists(m_mappeVirkelig.at(i)))
                SletMappeShell(m_mappeVirkelig.at(i), tilPapirkurv);

        if (m_lukCheck)
            d->dismiss();
        if (stop.stop_requested())
            return false;

        // The system deletes quietly; a folder or file that stayed must not pass for deleted,
        // under the path it was listed with or where it really lies.
        QStringList tilbage;
        for (const auto &[liste, virkelig] :
             {std::pair{&listeMapper, &m_mappeVirkelig}, std::pair{&listeFiler, &m_filVirkelig}})
            for (qsizetype i = 0; i < liste->size(); ++i) {
                const QString &path = platform::pathExists(liste->at(i)) ? liste->at(i) : virkelig->at(i);
                if (platform::pathExists(path) && !tilbage.contains(path))
                    tilbage << path;
            }
        if (!tilbage.isEmpty()) {
            besked = ikkeSlettetTekst(tilbage, m_monteret);
            return false;
        }
        return true;
    } catch (const EngineError &) {
        besked = unknownError();
        return false;
    }
}

void THandlinger::forberedSletning(const QString &tekst)
{
    totalSize = 0;
    posSize = 0;
    antalFiler = 0;
    antalMapper = int(listeMapper.size());
    DeleteProgressView *d = sletDialog();
    d->prepare(tekst, antalMapper == 1
                          ? QStringLiteral("Følgende 1 mappe slettes:")
                          : QStringLiteral("Følgende ") + tal(antalMapper) + QStringLiteral(" mapper slettes:"));
    pump(true);

    m_monteret.clear();
    m_mappeVirkelig.clear();
    m_filVirkelig.clear();
    // Listed entries mostly share their folders: each folder is resolved once.
    QHash<QString, QString> virkeligeMapper;
    const auto virkelig = [&](const QString &path) {
        const QString mappe = winpath::parent(path);
        auto it = virkeligeMapper.constFind(mappe);
        if (it == virkeligeMapper.constEnd())
            it = virkeligeMapper.insert(mappe, winpath::parent(platform::resolvedPath(path)));
        return winpath::join(*it, winpath::fileName(path));
    };
    for (const QString &mappe : std::as_const(listeMapper))
        m_mappeVirkelig << virkelig(mappe);
    for (const QString &fil : std::as_const(listeFiler))
        m_filVirkelig << virkelig(fil);

    // Entries inside another listed folder are counted and deleted with it, so that the
    // totals end at nought and nothing is deleted twice.
    // A listed link goes as a link, one element: what it points to is neither counted
    // nor covered.
    const qsizetype nMapper = listeMapper.size();
    QList<bool> link(nMapper, false);
    for (qsizetype i = 0; i < nMapper; ++i) {
        platform::EntryInfo e;
        link[i] = !platform::entryInfo(listeMapper.at(i), e) || e.isLink;
    }
    m_mappeDaekket = QList<bool>(nMapper, false);
    m_mappeFiler = QList<int>(nMapper, 0);
    m_mappeBytes = QList<qint64>(nMapper, 0);
    for (qsizetype i = 0; i < nMapper; ++i) {
        for (qsizetype j = 0; j < nMapper && !m_mappeDaekket.at(i); ++j) {
            if (i == j || link.at(j) || !winpath::isSameOrBelow(m_mappeVirkelig.at(i), m_mappeVirkelig.at(j)))
                continue;
            // The same folder listed twice goes with its first entry.
            m_mappeDaekket[i] = !winpath::equal(m_mappeVirkelig.at(i), m_mappeVirkelig.at(j)) || j < i;
        }
    }
    m_filDaekket = QList<bool>(listeFiler.size(), false);
    for (qsizetype i = 0; i < listeFiler.size(); ++i)
        for (qsizetype j = 0; j < nMapper && !m_filDaekket.at(i); ++j)
            m_filDaekket[i] = !m_mappeDaekket.at(j) && !link.at(j)
                              && winpath::isSameOrBelow(m_filVirkelig.at(i), m_mappeVirkelig.at(j));

    for (qsizetype i = 0; i < nMapper; ++i) {
        const QString &mappe = listeMapper.at(i);
        d->addFolder(mappe);
        if (m_mappeDaekket.at(i))
            continue;
        if (link.at(i)) {
            m_mappeFiler[i] = 1; // the link itself is one element
            ++antalFiler;
            continue;
        }
        // Counted without following links, as the delete goes: a link is one element.
        platform::TreeCount c;
        const int mapperFoer = antalMapper;
        platform::countTree(m_mappeVirkelig.at(i), c, [&](const platform::TreeCount &hidtil) {
            antalMapper = mapperFoer + int(hidtil.folders);
            pump();
        });
        antalMapper = mapperFoer + int(c.folders);
        m_mappeFiler[i] = int(c.files);
        m_mappeBytes[i] = c.bytes;
        antalFiler += int(c.files);
        totalSize += c.bytes;
    }
    pump(true);
    for (qsizetype i = 0; i < listeFiler.size(); ++i) {
        if (m_filDaekket.at(i))
            continue;
        totalSize += FilSize(m_filVirkelig.at(i));
        ++antalFiler;
    }
    pump(true);
    visTotal(false);
}

int THandlinger::visSletProgress()
{
    const int procent = totalSize <= 0 ? 0 : int(qBound(qint64(0), posSize * 100 / totalSize, qint64(100)));
    sletDialog()->setPercent(procent, tal(antalFiler) + QStringLiteral(" (")
                                          + SizeCifre(qMax<qint64>(0, totalSize - posSize)) + QLatin1Char(')'));
    pump();
    return procent;
}

bool THandlinger::SletMappeShell(const QString &path, bool tilPapirkurv)
{
    if (erDrevrod(path))
        return false;
    QStringList monteret;
    const platform::FsResult r = tilPapirkurv ? platform::moveToTrash(path) : platform::deleteTree(path, &monteret);
    for (const QString &m : std::as_const(monteret))
        if (!m_monteret.contains(m))
            m_monteret << m;
    return r == platform::FsResult::Ok;
}

bool THandlinger::SletFilPapirkurv(const QString &file)
{
    return platform::moveToTrash(file) == platform::FsResult::Ok;
}

void THandlinger::opdaterEfterSletning(int aktiv, const QString &mappe)
{
    // The file tree ends on the nearest folder that is still there, both trees listed by
    // jobs: a share folder of thousands of entries never holds the window.
    if (mappe.isEmpty())
        return;
    FFilMappe = mappe;
    showPathInFolderTree(FFilMappe);
    FAktiveStruktur = aktiv;
    showFolderInFileTree(FFilMappe, false);
}
