/*
 * Fills the button grid with one folder's picture files and draws their thumbnails. LoadListe
 * lists the folder, orders the files by file type and hands their full paths to the ThumbLoader.
 * The loader's ready signal records each picture's pixel size and repaints its cell. Thumbnails
 * are asked for the current page at device pixels, and only once the widget is shown and the cells
 * have a positive size. A burst of resizes is merged by a 150 ms single-shot timer. While
 * thumbnails of a new size are made, the old ones are drawn scaled.
 */
#include "BibPan.h"

#include "platform/files.h"
#include "platform/winpath.h"

#include <QIcon>
#include <QPainter>
#include <QStyle>

TBibPan::TBibPan(QWidget *parent) : TKnapPan(parent)
{
    m_feltFarve = palette().color(QPalette::Button);
    setAntalIalt(0);
    connect(&m_loader, &ThumbLoader::ready, this, &TBibPan::thumbReady);
    connect(&m_loader, &ThumbLoader::progress, this, &TBibPan::OnProgress);
    // A window being dragged larger resizes many times; the thumbnails are made again once.
    m_resizeTimer.setSingleShot(true);
    m_resizeTimer.setInterval(150);
    connect(&m_resizeTimer, &QTimer::timeout, this, &TBibPan::startThumbnails);
}

void TBibPan::NytBibliotek(const QString &folder)
{
    QString f = folder;
    // Trailing backslashes go, but never below three characters, so "C:\" stays a drive root while
    // "C:\Pics\\" becomes "C:\Pics".
    while (f.endsWith(QLatin1Char('\\')) && f.size() > 3)
        f.chop(1);
    m_bibliotek = f;
    // The page goes back to 0 before the load, so setAntalIalt clamps the start against the new
    // count.
    resetPage();
    LoadListe();
}

void TBibPan::NewDirectory(int antV, int antL, const QString &folder)
{
    // Kept as given, with no trimming; NyeFelterVL ends in reload, which loads this folder.
    m_bibliotek = folder;
    NyeFelterVL(antV, antL);
}

void TBibPan::setFilType(TFilType t)
{
    m_filType = t;
    LoadListe();
}

void TBibPan::setFeltFarve(const QColor &c)
{
    // The colour lies under the thumbnails, so a repaint is enough.
    m_feltFarve = c;
    update();
}

void TBibPan::setIndreMargen(int m)
{
    m_indreMargen = qMax(m, 0);
    if (!m_names.isEmpty())
        startThumbnails();
}

void TBibPan::LoadListe()
{
    // The old run stops before the lists empty; thumbReady also drops any index beyond the new
    // list.
    m_loader.cancel();
    m_names.clear();
    m_paths.clear();
    m_sizes.clear();
    // An empty folder name still reports a count of 0, so listeners clear as well.
    if (m_bibliotek.isEmpty()) {
        setAntalIalt(0);
        emit OnAntalIalt(0);
        return;
    }
    QList<platform::EntryInfo> entries;
    platform::listFolder(m_bibliotek, entries);
    QStringList files;
    files.reserve(entries.size());
    for (const platform::EntryInfo &e : entries)
        if (e.kind == platform::EntryKind::File)
            files << e.name;
    m_names = orderPictures(files, m_filType);
    // One empty size per name, so GetBredde and GetHojde give 0 until each thumbnail arrives.
    m_sizes = QList<QSize>(m_names.size());
    setAntalIalt(m_names.size());
    startThumbnails();
    emit OnAntalIalt(m_names.size());
}

QSize TBibPan::innerCellSize() const
{
    // The frame is taken off both sides: a 120×90 cell with a 4-pixel frame gives 112×82.
    const int b = RammeFelt() ? RammeFelt()->Bredde : 0;
    return QSize(FeltBredde() - 2 * b, FeltHojde() - 2 * b);
}

void TBibPan::startThumbnails()
{
    // Stopped first, so a resize still pending does not start the same work again.
    m_resizeTimer.stop();
    if (m_names.isEmpty())
        return;
    const QSize inner = innerCellSize();
    if (!isVisible() || inner.width() <= 0 || inner.height() <= 0) {
        // Nothing is made before the cells have a size.
        m_waitingForCells = true;
        return;
    }
    m_waitingForCells = false;
    // LoadListe empties m_paths, so the paths are built again after every load and only then.
    if (m_paths.size() != m_names.size()) {
        m_paths.clear();
        m_paths.reserve(m_names.size());
        for (const QString &n : std::as_const(m_names))
            m_paths << winpath::join(m_bibliotek, n);
    }
    // Made at the screen's own pixels, so that a high-density screen shows them sharp.
    m_dpr = devicePixelRatioF();
    // With a ratio of 1.5, an inner cell of 112×82 asks for 168×123 device pixels.
    const QSize device(qRound(inner.width() * m_dpr), qRound(inner.height() * m_dpr));
    m_loader.start(m_paths, device, qRound(m_indreMargen * m_dpr), StartNr(), AntalVandret() * AntalLodret());
    update();
}

void TBibPan::showEvent(QShowEvent *event)
{
    TKnapPan::showEvent(event);
    if (m_waitingForCells)
        startThumbnails();
}

void TBibPan::cellsResized()
{
    if (!m_names.isEmpty())
        m_resizeTimer.start();
}

void TBibPan::pageChanged() { m_loader.setPage(StartNr(), AntalVandret() * AntalLodret()); }

void TBibPan::thumbReady(int nr)
{
    if (nr < 0 || nr >= m_names.size())
        return;
    // A missing thumbnail leaves the size unknown, but the cell is still repainted and reported.
    if (const Thumbnail *t = m_loader.thumb(nr))
        m_sizes[nr] = t->pictureSize;
    repaintItem(nr);
    emit OnPictureReady(nr);
}

QString TBibPan::GetFilnavn(int nr, bool medSti) const
{
    if (nr < 0 || nr >= m_names.size())
        return {};
    return medSti ? winpath::join(m_bibliotek, m_names[nr]) : m_names[nr];
}

int TBibPan::GetBredde(int nr) const { return nr >= 0 && nr < m_sizes.size() ? m_sizes[nr].width() : 0; }

int TBibPan::GetHojde(int nr) const { return nr >= 0 && nr < m_sizes.size() ? m_sizes[nr].height() : 0; }

void TBibPan::paintPicture(QPainter &p, const TFeltRec &f, int nr)
{
    const int b = RammeFelt() ? RammeFelt()->Bredde : 0;
    const QRect inside = f.YR.adjusted(b, b, -b, -b);
    if (!inside.isValid())
        return;
    if (m_feltFarve.isValid())
        p.fillRect(inside, m_feltFarve);
    const Thumbnail *t = m_loader.thumb(nr);
    if (!t) {
        // Made at another size: shown scaled until the new thumbnail comes.
        const Thumbnail *old = m_loader.staleThumb(nr);
        if (!old || !old->ok)
            return;
        // The old picture is fitted into the loader's inner size and margin in device pixels, then
        // divided by m_dpr to get widget units, so it fills the cell as the new one will.
        const QRect placed = fittedRect(old->pictureSize, m_loader.innerSize(), qRound(m_indreMargen * m_dpr));
        p.save();
        p.setClipRect(inside);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(
            QRectF(QPointF(inside.topLeft()) + QPointF(placed.topLeft()) / m_dpr, QSizeF(placed.size()) / m_dpr),
            old->image);
        p.restore();
        return;
    }
    if (t->ok) {
        p.save();
        p.setClipRect(inside);
        // The thumbnail has the screen's pixels; its place is in the widget's units.
        p.drawImage(
            QRectF(QPointF(inside.topLeft()) + QPointF(t->placed.topLeft()) / m_dpr, QSizeF(t->placed.size()) / m_dpr),
            t->image);
        p.restore();
        return;
    }
    // A damaged picture: the theme's "broken picture" mark, small and centred.
    const int side = qMin(qMin(inside.width(), inside.height()) - 2 * m_indreMargen, 48);
    if (side < 8)
        return;
    QIcon icon = QIcon::fromTheme(QStringLiteral("image-missing"));
    // Falls back to the style's warning icon when the theme has no "image-missing" icon.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    icon.paint(&p, QRect(inside.center() - QPoint(side / 2, side / 2), QSize(side, side)));
}
