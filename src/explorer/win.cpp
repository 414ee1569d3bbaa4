#include "win.h"

#include "commandscope.h"

#include "dialogs/infUnit.h"
#include "droprule.h"
#include "omdoebsti.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "platform/textfile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QIcon ikon(std::initializer_list<const char *> names, QStyle::StandardPixmap fallback = QStyle::SP_FileIcon)
{
    for (const char *n : names)
        if (QIcon::hasThemeIcon(QString::fromLatin1(n)))
            return QIcon::fromTheme(QString::fromLatin1(n));
    return QApplication::style()->standardIcon(fallback);
}

StrukturRec recOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, StrukturRole).value<StrukturRec>() : StrukturRec{};
}

// Elements a tree drag carries, and the root of the folder it started from.
QStringList urlStier(const QMimeData *mime)
{
    QStringList out;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile()) {
            const QString win = platform::toWindows(QFile::encodeName(url.toLocalFile()));
            if (!win.isEmpty())
                out << win;
        }
    return out;
}

bool fraStruktur(const QDropEvent *event)
{
    return event->mimeData()->hasFormat(QLatin1String(StrukturMime))
           && qobject_cast<StrukturView *>(event->source());
}

} // namespace

// ---------------------------------------------------------------------------------------
// StrukturView

StrukturView::StrukturView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { m_valgtAendret = true; });
}

void StrukturView::redigerNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    setCurrentItem(node);
    editItem(node);
}

void StrukturView::setLinjer(bool on)
{
    m_linjer = on;
    viewport()->update();
}

void StrukturView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (m_linjer && rect.width() > 0) {
        painter->save();
        QPen pen(palette().color(QPalette::Mid));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        const int ind = indentation();
        const int x = rect.right() + 1 - ind; // the column of this node's own branch
        const int midY = rect.center().y();
        const int cx = x + ind / 2;
        const bool flere = index.sibling(index.row() + 1, 0).isValid();
        painter->drawLine(cx, rect.top(), cx, flere ? rect.bottom() : midY);
        painter->drawLine(cx, midY, x + ind - 2, midY);
        int ax = x - ind;
        for (QModelIndex a = index.parent(); a.isValid() && ax >= rect.left(); a = a.parent(), ax -= ind)
            if (a.sibling(a.row() + 1, 0).isValid())
                painter->drawLine(ax + ind / 2, rect.top(), ax + ind / 2, rect.bottom());
        painter->restore();
    }
    QTreeWidget::drawBranches(painter, rect, index);
}

void StrukturView::focusInEvent(QFocusEvent *event)
{
    QTreeWidget::focusInEvent(event);
    if (onEnter)
        onEnter();
}

void StrukturView::keyPressEvent(QKeyEvent *event)
{
    if (state() != EditingState && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onKeyEnter) {
        event->accept();
        onKeyEnter();
        return;
    }
    if (state() == EditingState || !onKeyMove) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    const QTreeWidgetItem *foer = currentItem();
    m_valgtAendret = false;
    QTreeWidget::keyPressEvent(event);
    // A selection moved by the keyboard must reach the engine as a click does, or the
    // commands act on the node that was clicked last.
    if (state() != EditingState && (currentItem() != foer || m_valgtAendret))
        onKeyMove(event->modifiers());
}

void StrukturView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeWidget::keyReleaseEvent(event);
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && onTabUp)
        onTabUp();
}

void StrukturView::mousePressEvent(QMouseEvent *event)
{
    if (onMouseDown && onMouseDown(event))
        return;
    QTreeWidget::mousePressEvent(event);
}

void StrukturView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && onClick)
        onClick();
    if (onMouseUp)
        onMouseUp(event);
}

void StrukturView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

void StrukturView::startDrag(Qt::DropActions)
{
    if (onStartDrag && !onStartDrag())
        return;
    const QList<QTreeWidgetItem *> valgte = selectedItems();
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(StrukturMime), (dragSourceRoot ? dragSourceRoot() : QString()).toUtf8());
    // Other programs get the elements as files; they are offered for copying only.
    QList<QUrl> urls;
    for (const QTreeWidgetItem *node : valgte) {
        const StrukturRec rec = recOf(node);
        const QByteArray host = platform::toHost(rec.filnavn.isEmpty() ? rec.mappe : rec.filnavn);
        if (!host.isEmpty())
            urls << QUrl::fromLocalFile(QFile::decodeName(host));
    }
    mime->setUrls(urls);
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // One element shows its own picture, several the picture of a stack.
    const QIcon picture = valgte.size() == 1 ? valgte.first()->icon(0) : ikon({"edit-copy"}, QStyle::SP_FileDialogListView);
    drag->setPixmap(picture.pixmap(32, 32));
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (onEndDrag)
        onEndDrag();
}

void StrukturView::dragEnterEvent(QDragEnterEvent *event)
{
    if (fraStruktur(event) || event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void StrukturView::dragMoveEvent(QDragMoveEvent *event)
{
    if (fraStruktur(event) || event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void StrukturView::dropEvent(QDropEvent *event)
{
    // The window decides what a drop does; the source never deletes anything itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (fraStruktur(event)) {
        if (onDrop)
            onDrop(event->position().toPoint(),
                   QString::fromUtf8(event->mimeData()->data(QLatin1String(StrukturMime))));
    } else if (event->mimeData()->hasUrls() && onFilesDropped) {
        onFilesDropped(urlStier(event->mimeData()));
    }
}

bool StrukturView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger != AllEditTriggers)
        return QTreeWidget::edit(index, trigger, event);
    if (onEditStart && !onEditStart())
        return false;
    m_committed = false;
    m_editItem = itemFromIndex(index);
    if (QTreeWidget::edit(index, trigger, event))
        return true;
    if (onEditCancelled)
        onEditCancelled();
    return false;
}

void StrukturView::commitData(QWidget *editor)
{
    // The node's caption is set by the window from the name the rename gives.
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (m_committed || !line)
        return;
    m_committed = true;
    if (onEdited)
        onEdited(m_editItem, line->text());
}

void StrukturView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint)
{
    const bool committed = m_committed;
    m_committed = false;
    if (m_editItem)
        m_editItem->setFlags(m_editItem->flags() & ~Qt::ItemIsEditable);
    m_editItem = nullptr;
    QTreeWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!committed && onEditCancelled)
        onEditCancelled();
}

// ---------------------------------------------------------------------------------------
// StiFaneBar

StiFaneBar::StiFaneBar(QWidget *parent) : QTabBar(parent)
{
    setAcceptDrops(true);
    setExpanding(false);
    setDrawBase(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
}

void StiFaneBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onMouseDown)
        onMouseDown();
    QTabBar::mousePressEvent(event);
}

void StiFaneBar::dragEnterEvent(QDragEnterEvent *event)
{
    fraStruktur(event) ? event->acceptProposedAction() : event->ignore();
}

void StiFaneBar::dragMoveEvent(QDragMoveEvent *event)
{
    fraStruktur(event) ? event->acceptProposedAction() : event->ignore();
}

void StiFaneBar::dropEvent(QDropEvent *event)
{
    if (!fraStruktur(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const int tab = tabAt(event->position().toPoint());
    if (tab >= 0 && onDrop)
        onDrop(tab, QString::fromUtf8(event->mimeData()->data(QLatin1String(StrukturMime))));
}

// ---------------------------------------------------------------------------------------
// Twinform: creation

Twinform::Twinform(ExplorerHost *host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    FormCreate();
}

Twinform::~Twinform()
{
    // The engine goes before the trees and menus it works on.
    delete funkX;
}

void Twinform::FormCreate()
{
    opstart = true;
    // The engine lives as long as the window, so nothing the window runs has to ask for it.
    funkX = new THandlinger(this);
    optGemHentName = m_host->OptMappe() + QStringLiteral("\\gemHent.txt");
    OptFilnavn = m_host->OptMappe() + QStringLiteral("\\winOpt.txt");
    byggHandlinger();
    byggKontroller();

    setFontSize();
    MappeStruktur->setLinjer(m_host->CheckStrukturLinjer());
    setWindowTitle(QString::number(m_host->NewCount()) + QStringLiteral(". Stifinder"));
    setWindowIcon(ikon({"system-file-manager", "folder"}, QStyle::SP_DirIcon));

    funkX->SetStruktur1(MappeStruktur);
    funkX->SetStruktur2(FilStruktur);
    funkX->SetLastStruktur(m_host->OptMappe() + QStringLiteral("\\LastStruktur.txt"));
    funkX->SetonDirectoryChange([this](bool makeSti) { DirectoryChange(makeSti); });
    funkX->SetMappeList(m_host->kopiMappeList());
    funkX->SetFilList(m_host->kopiFilList());
    funkX->SetMedtagPrivat(m_host->medtagPrivatCheck());
    funkX->SetPrivatTop(m_host->placerPrivatCheck());
    funkX->SetMappePu1(PUdirbox);
    funkX->SetMappePu2(PUdirPrivate);
    funkX->SetMappePu3(PUdirboxDrev);
    funkX->SetFilPu1(PUfilbox2);
    funkX->SetFilPu2(PUfilbox);
    funkX->SetBrugernavn(m_host->Abrugernavn());

    saetStrukturBredde(m_host->strukturWidth());
    toppanel->setVisible(m_host->Vistoppanel());

    hentOpt(OptFilnavn);

    setRedskabslinje();
    m_host->setFokusEnabled(true);

    if (m_host->NewCount() == 1 || !m_host->sfOpstartsCheck())
        LoadStrukturer();
    else
        LoadUdenBetingelser();

    setAcceptDrops(true);
    opdaterHandlinger();
}

static QAction *nyHandling(QObject *owner, const QString &caption, const QString &hint, const QIcon &icon,
                    const QList<QKeySequence> &keys = {})
{
    auto *a = new QAction(icon, caption, owner);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return a;
}

void Twinform::byggHandlinger()
{
    const auto K = [](int k) { return QKeySequence(k); };
    // The window's own.
    Fokus = nyHandling(this, QStringLiteral("Struktur 1"), QStringLiteral("Angiver aktive struktur"), {});
    Fokus2 = nyHandling(this, QStringLiteral("Struktur 2"), QStringLiteral("Angiver aktive struktur"), {});
    KunDrev = nyHandling(this, QStringLiteral("Drev"), QStringLiteral("Vis eksisterende drev"),
                         ikon({"drive-harddisk"}, QStyle::SP_DriveHDIcon));
    KunDrev->setProperty("imageIndex", 22);
    aMedtagPrivat = nyHandling(this, QStringLiteral("Privat"), QStringLiteral("Medtag eller fjern privatmapper"), {});
    aTopPanel = nyHandling(this, QString(), QStringLiteral("Vis eller skjul toppanelet: F7"),
                           ikon({"view-choose", "window"}, QStyle::SP_TitleBarShadeButton), {K(Qt::Key_F7)});
    gemStruk = nyHandling(this, QString(), QStringLiteral("Gem nuværende strukturer"),
                          ikon({"document-save"}, QStyle::SP_DialogSaveButton));
    hentStruk = nyHandling(this, QString(), QStringLiteral("Hent gemte strukturer"),
                           ikon({"document-open"}, QStyle::SP_DialogOpenButton));
    OpdaterStruktur = nyHandling(this, QStringLiteral("Opdater"), QStringLiteral("Opdater strukturen: F5"),
                                 ikon({"view-refresh"}, QStyle::SP_BrowserReload), {K(Qt::Key_F5)});
    opdater2 = nyHandling(this, QStringLiteral("Opdater"), QStringLiteral("Opdater strukturen: F6"),
                          ikon({"view-refresh"}, QStyle::SP_BrowserReload), {K(Qt::Key_F6)});
    UdfoldStruktur = nyHandling(this, QStringLiteral("Fold ned"), QStringLiteral("Udfold strukturen"), ikon({"go-down"}, QStyle::SP_ArrowDown));
    SammenfoldStruktur = nyHandling(this, QStringLiteral("Fold op"), QStringLiteral("Sammenfold struktur"), ikon({"go-up"}, QStyle::SP_ArrowUp));
    UdfoldValgte = nyHandling(this, QStringLiteral("Fold ud"), QStringLiteral("Vis/Opdater valgte mappes indhold"),
                              ikon({"view-list-tree", "folder-open"}, QStyle::SP_DirOpenIcon));
    aMappeRegu = nyHandling(this, QStringLiteral("Indret"), QStringLiteral("Instil mappestrukturen til aktuelle mappe"),
                            ikon({"go-jump", "go-previous"}, QStyle::SP_ArrowLeft));
    aReloadStruktur = nyHandling(this, QStringLiteral("Genskab"), QStringLiteral("Genskab sidste aktiverede hjemmelavede struktur: F8"),
                                 ikon({"edit-redo", "view-refresh"}, QStyle::SP_BrowserReload), {K(Qt::Key_F8)});
    setFokusImage(Fokus, 17);
    setFokusImage(Fokus2, 17);
    aMedtagPrivat->setIcon(ikon({"user-home", "folder-home"}, QStyle::SP_DirHomeIcon));

    // The explorer commands.
    AnnullerKopiering = nyHandling(this, QString(), QStringLiteral("Annuller kopiering: Ctrl+Z"), ikon({"edit-undo"}), {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    Cut = nyHandling(this, QStringLiteral("Klip"), QStringLiteral("Klipper til sletning efter Sæt ind: Ctrl+X"), ikon({"edit-cut"}), {QKeySequence(Qt::CTRL | Qt::Key_X)});
    Copy = nyHandling(this, QStringLiteral("Kopier"), QStringLiteral("Indsæt i kopieringslisten: Ctrl+C eller Insert"), ikon({"edit-copy"}),
                      {QKeySequence(Qt::CTRL | Qt::Key_C), K(Qt::Key_Insert)});
    Paste = nyHandling(this, QStringLiteral("Sæt ind"), QStringLiteral("Sæt ind fra kopieringslisten: Ctrl+V"), ikon({"edit-paste"}), {QKeySequence(Qt::CTRL | Qt::Key_V)});
    DeleteToPapirkurv = nyHandling(this, QStringLiteral("Slet"), QStringLiteral("Slet til papirkurv: Ctrl+D"), ikon({"user-trash", "edit-delete"}, QStyle::SP_TrashIcon),
                                   {QKeySequence(Qt::CTRL | Qt::Key_D)});
    DeletePermanent = nyHandling(this, QStringLiteral("Slet"), QStringLiteral("Slet permanent: Shift+Del"), ikon({"edit-delete-shred", "edit-delete"}),
                                 {QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    Rename2 = nyHandling(this, QStringLiteral("Omdøb"), QStringLiteral("Omdøb valgte: F2"), ikon({"edit-rename"}), {K(Qt::Key_F2)});
    Rename = nyHandling(this, QStringLiteral("Omdøb"), QStringLiteral("Indfør det nye navn og omdøb: Ctrl+O"), ikon({"edit-rename"}), {QKeySequence(Qt::CTRL | Qt::Key_O)});
    RenameExt = nyHandling(this, QStringLiteral("Omdøb"),
                           QStringLiteral("Indfør det nye efternavn og ombøb samtlige filer også i undermapper: Ctrl+U"),
                           ikon({"document-edit", "edit-rename"}), {QKeySequence(Qt::CTRL | Qt::Key_U)});
    NyMappe = nyHandling(this, QStringLiteral("Mappe"), QStringLiteral("Opret en ny mappe: Ctrl+M"), ikon({"folder-new"}, QStyle::SP_FileDialogNewFolder),
                         {QKeySequence(Qt::CTRL | Qt::Key_M)});
    skrivTekstfil = nyHandling(this, QStringLiteral("Ny fil"), QStringLiteral("Indfør filnavn og opret en tekstfil eller vælg fra listen"), ikon({"document-new"}));
    Info = nyHandling(this, QStringLiteral("Egenskaber"), QStringLiteral("Se valgte elements egenskaber: Ctrl+E"), ikon({"document-properties"}, QStyle::SP_FileDialogInfoView),
                      {QKeySequence(Qt::CTRL | Qt::Key_E)});
    aRun = nyHandling(this, QStringLiteral("Kør"), QStringLiteral("Kør valgte fil, hvis muligt: Ctrl+K eller F9"), ikon({"system-run"}, QStyle::SP_MediaPlay),
                      {QKeySequence(Qt::CTRL | Qt::Key_K), K(Qt::Key_F9)});
    aRediger = nyHandling(this, QStringLiteral("Rediger"), QStringLiteral("Rediger valgte fil om muligt: Ctrl+R"), ikon({"document-edit"}),
                          {QKeySequence(Qt::CTRL | Qt::Key_R)});
    aProgram = nyHandling(this, QStringLiteral("Program"), QStringLiteral("Åben valgte program eventuelt med valgt/valgte fil/filer: Ctrl+P"),
                          ikon({"application-x-executable"}, QStyle::SP_ComputerIcon), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    aOpenMappeSF = nyHandling(this, QString(), QStringLiteral("Åben aktuelle mappe i Window Stifinder: Ctrl+Alt+S"), {},
                              {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)});
    selectAlleElementer = nyHandling(this, QStringLiteral("Alt"), QStringLiteral("Vælg alle elementer i aktive struktur 2: Ctrl+A"), ikon({"edit-select-all"}),
                                     {QKeySequence(Qt::CTRL | Qt::Key_A)});
    deselectElementer = nyHandling(this, QStringLiteral("Intet"), QStringLiteral("Fravælg alle elementer i aktive struktur 2: Ctrl+F"), ikon({"edit-select-none"}),
                                   {QKeySequence(Qt::CTRL | Qt::Key_F)});
    inverterSelection = nyHandling(this, QStringLiteral("Inverter"), QStringLiteral("Inverter valgte elementer i aktive struktur 2: Ctrl+I"), ikon({"edit-select-invert"}),
                                   {QKeySequence(Qt::CTRL | Qt::Key_I)});
    aHTMLmusikliste = nyHandling(this, QStringLiteral("HTML musikliste"), QStringLiteral("Skriver en hjemmeside hvorfra den valgte musik kan afspilles"), ikon({"audio-x-generic"}));
    aHTMLfilmliste = nyHandling(this, QStringLiteral("HTML filmliste"), QStringLiteral("Skriver en hjemmeside hvorfra de valgte film kan afspilles"), ikon({"video-x-generic"}));
    aHTMLbilledliste = nyHandling(this, QStringLiteral("HTML billedliste"), QStringLiteral("Skriver en hjemmeside hvorfra de valgte billeder kan vises"), ikon({"image-x-generic"}));
    const QList<std::pair<const char *, const char *>> skabeloner = {
        {"Tekstfil.txt", "Almindelig tekstfil"},
        {"RichText.rtf", "Rich Text tekstfil"},
        {"Hjemmeside.html", "Hjemmeside fil"},
        {"ASP.asp", "Active Server Page"},
        {"Includefile.inc", "Include files kan anvendes i forbindelse med asp-sider"},
        {"ASA.asa", "Active Server Application er af filtypen asp"},
        {"StyleSheet.css", "CSS bruges til at definere layoutet på dine HTML-sider"},
        {"JavaScript.js", "JavaScript er et programmeringssprog, der kan anvendes til hjemmesider"},
        {"VBscript.vbs", "VBScript er et \"script\"-sprog, der fortolkes via Microsofts Windows Script Host"},
        {"WindowsScriptFiles.wsf", "En Windows Script File er en filtype, der køres med Microsoft Windows Script Host"},
        {"Batch.bat", "En batch fil er en script fil, der kan udføre forskellige kommandoer via en dos-konsol"},
        {"PowerShell.ps1", "Windows PowerShell er en kommandolinjegrænseflade"},
    };
    for (const auto &[navn, hint] : skabeloner)
        tekstSkabeloner << nyHandling(this, QString::fromUtf8(navn), QString::fromUtf8(hint), ikon({"text-x-generic"}));

    // Nothing runs before the window's first activation; the enabling rules take over then.
    for (QAction *a : {AnnullerKopiering, Cut, Copy, Paste, DeleteToPapirkurv, DeletePermanent, Rename, RenameExt, NyMappe,
                       skrivTekstfil, Info, aRun, aRediger, aProgram, aOpenMappeSF, selectAlleElementer, deselectElementer,
                       inverterSelection, aHTMLmusikliste, aHTMLfilmliste, aHTMLbilledliste, aReloadStruktur})
        a->setEnabled(false);
    for (QAction *a : std::as_const(tekstSkabeloner))
        a->setEnabled(false);

    // Menus.
    const auto fyldPopup = [this](QMenu *m) {
        m->addActions({Cut, Copy, Paste});
        m->addSeparator();
        m->addActions({DeleteToPapirkurv, DeletePermanent});
        m->addSeparator();
        m->addActions({Rename2, Rename, NyMappe});
        m->addSeparator();
        m->addAction(Info);
    };
    PUdirbox = new QMenu(this);
    fyldPopup(PUdirbox);
    PUfilbox = new QMenu(this);
    fyldPopup(PUfilbox);
    PUdirPrivate = new QMenu(this);
    PUdirPrivate->addActions({Info, NyMappe, Copy, Paste});
    PUdirboxDrev = new QMenu(this);
    PUdirboxDrev->addActions({Info, NyMappe, Paste});
    PUfilbox2 = new QMenu(this);
    PUfilbox2->addAction(Paste);
    PUfilbox2->addSeparator();
    PUfilbox2->addAction(NyMappe);
    PUdrev1 = new QMenu(this);
    PUdrev = new QMenu(this);
    PUrun = new QMenu(this);
    PUrun->addActions({aRun, aProgram, aRediger});
    PUselect = new QMenu(this);
    PUselect->addActions({selectAlleElementer, deselectElementer, inverterSelection});
    PUlister = new QMenu(this);
    PUlister->addActions({aHTMLmusikliste, aHTMLfilmliste, aHTMLbilledliste});
    PopTekst = new QMenu(this);
    PopTekst->addActions(tekstSkabeloner);

    // The drive menus are filled by the engine each time they open.
    connect(PUdrev1, &QMenu::aboutToShow, this, [this] {
        funkX->SetAktiveStruktur(1);
        funkX->makeDrevMenu(PUdrev1);
    });
    connect(PUdrev, &QMenu::aboutToShow, this, [this] {
        funkX->SetAktiveStruktur(2);
        funkX->makeDrevMenu(PUdrev);
    });

    connect(Fokus, &QAction::triggered, this, &Twinform::FokusExecute);
    connect(Fokus2, &QAction::triggered, this, &Twinform::Fokus2Execute);
    connect(KunDrev, &QAction::triggered, this, [this] {
        const CommandScope busy(this);
        funkX->SetAktiveStruktur(1);
        funkX->makeStruktur1();
        DirectoryChange(false);
    });
    connect(aMedtagPrivat, &QAction::triggered, this, &Twinform::aMedtagPrivatExecute);
    connect(aTopPanel, &QAction::triggered, this, [this] {
        toppanel->setVisible(toppanel->isHidden());
        m_host->setVistoppanel(!toppanel->isHidden());
    });
    connect(gemStruk, &QAction::triggered, this, &Twinform::gemStrukExecute);
    connect(hentStruk, &QAction::triggered, this, &Twinform::hentStrukExecute);
    connect(OpdaterStruktur, &QAction::triggered, this, &Twinform::OpdaterStrukturExecute);
    connect(opdater2, &QAction::triggered, this, &Twinform::opdater2Execute);
    connect(UdfoldStruktur, &QAction::triggered, this, [this] { MappeStruktur->expandAll(); });
    connect(SammenfoldStruktur, &QAction::triggered, this, [this] { MappeStruktur->collapseAll(); });
    connect(UdfoldValgte, &QAction::triggered, this, [this] {
        const CommandScope busy(this);
        if (funkX->AktiveStruktur() == 2) {
            if (funkX->udfoldFilDirectory())
                DirectoryChange(true);
        } else {
            funkX->udfoldDirectory();
            DirectoryChange(false);
        }
    });
    connect(aMappeRegu, &QAction::triggered, this, [this] {
        const CommandScope busy(this);
        funkX->SetAktiveStruktur(1);
        funkX->udfoldStruktur1(funkX->FilMappe(), true);
        DirectoryChange(false);
    });
    connect(Copy, &QAction::triggered, this, [this] { CopyExecute(false); });
    connect(Cut, &QAction::triggered, this, [this] { CopyExecute(true); });
    connect(Paste, &QAction::triggered, this, &Twinform::PasteExecute);
    connect(AnnullerKopiering, &QAction::triggered, this, [this] { m_host->sletBeggeLister(); });
    // The rules also depend on the copy lists and the main window's options, which other
    // windows change: they are evaluated when idle, here every quarter second.
    auto *kopiUr = new QTimer(this);
    kopiUr->setInterval(250);
    connect(kopiUr, &QTimer::timeout, this, &Twinform::opdaterKopiHandlinger);
    kopiUr->start();
    forbindKommandoer();
    for (QAction *a : {Fokus, Fokus2, KunDrev, aMedtagPrivat, aTopPanel, gemStruk, hentStruk, OpdaterStruktur, opdater2, UdfoldStruktur,
                       SammenfoldStruktur, UdfoldValgte, aMappeRegu, aReloadStruktur, AnnullerKopiering, Cut, Copy, Paste,
                       DeleteToPapirkurv, DeletePermanent, Rename2, Rename, RenameExt, NyMappe, Info, aRun, aRediger, aProgram,
                       aOpenMappeSF, selectAlleElementer, deselectElementer, inverterSelection, skrivTekstfil,
                       aHTMLmusikliste, aHTMLfilmliste, aHTMLbilledliste})
        addAction(a);
}

static QToolButton *knap(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                  QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup)
{
    auto *b = new QToolButton;
    b->setDefaultAction(action);
    b->setToolButtonStyle(style);
    b->setAutoRaise(true);
    if (menu) {
        b->setMenu(menu);
        b->setPopupMode(mode);
    }
    return b;
}

// A button that only opens its menu (a split button with no action of its own).
static QToolButton *menuKnap(const QString &caption, const QString &hint, const QIcon &icon, QMenu *menu,
                      Qt::ToolButtonStyle style)
{
    auto *b = new QToolButton;
    b->setText(caption);
    b->setIcon(icon);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setToolButtonStyle(style);
    b->setAutoRaise(true);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    return b;
}

void Twinform::byggKontroller()
{
    setMinimumWidth(632);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);

    // 1. The command bar.
    toppanel = new QToolBar(this);
    toppanel->setObjectName(QStringLiteral("toppanel"));
    toppanel->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toppanel->setIconSize(QSize(24, 24));
    toppanel->addAction(AnnullerKopiering);
    toppanel->addSeparator();
    toppanel->addActions({Cut, Copy, Paste});
    toppanel->addSeparator();
    toppanel->addActions({DeleteToPapirkurv, DeletePermanent});
    toppanel->addSeparator();
    toppanel->addActions({Rename2, Rename, RenameExt});
    toppanel->addSeparator();
    toppanel->addAction(NyMappe);
    toppanel->addWidget(knap(skrivTekstfil, Qt::ToolButtonTextUnderIcon, PopTekst));
    toppanel->addSeparator();
    toppanel->addAction(Info);
    m_layout->addWidget(toppanel);

    // 2. The path bar.
    PanelTop = new QWidget(this);
    auto *sti = new QHBoxLayout(PanelTop);
    sti->setContentsMargins(0, 0, 0, 0);
    sti->setSpacing(2);
    for (QAction *a : {m_host->navTilbage(), m_host->navFrem()})
        if (a)
            sti->addWidget(knap(a, Qt::ToolButtonIconOnly));
    stibox = new StiFaneBar(PanelTop);
    stibox->setObjectName(QStringLiteral("stibox"));
    sti->addWidget(stibox, 1);
    strukturGemButton = knap(gemStruk, Qt::ToolButtonIconOnly);
    StrukturHentButton = knap(hentStruk, Qt::ToolButtonIconOnly);
    sti->addWidget(strukturGemButton);
    sti->addWidget(StrukturHentButton);
    if (QAction *fav = m_host->aInsertFavoritmappe())
        sti->addWidget(knap(fav, Qt::ToolButtonIconOnly));
    topbogsKnap = knap(aTopPanel, Qt::ToolButtonIconOnly);
    sti->addWidget(topbogsKnap);
    m_layout->addWidget(PanelTop);

    // 3. The two trees.
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setChildrenCollapsible(false);
    MappeStruktur = new StrukturView(Splitter1);
    MappeStruktur->setObjectName(QStringLiteral("MappeStruktur"));
    MappeStruktur->setMinimumWidth(270);
    MappeStruktur->setIndentation(12);
    MappeStruktur->setSelectionMode(QAbstractItemView::SingleSelection);
    FilStruktur = new StrukturView(Splitter1);
    FilStruktur->setObjectName(QStringLiteral("FilStruktur"));
    FilStruktur->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FilStruktur->setRootIsDecorated(false);
    FilStruktur->setItemsExpandable(false);
    FilStruktur->setIndentation(5);
    Splitter1->addWidget(MappeStruktur);
    Splitter1->addWidget(FilStruktur);
    Splitter1->setStretchFactor(1, 1);
    m_layout->addWidget(Splitter1, 1);
    connect(Splitter1, &QSplitter::splitterMoved, this, &Twinform::splitterFlyttet);

    // 4. The structure panels.
    strukFunkPanel2 = byggStorPanel();
    strukFunkPanel = byggLillePanel();
    m_layout->addWidget(strukFunkPanel2);
    m_layout->addWidget(strukFunkPanel);

    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &Twinform::TimerTimer);
    TimerFil = new QTimer(this);
    TimerFil->setSingleShot(true);
    TimerFil->setInterval(1000);
    connect(TimerFil, &QTimer::timeout, this, &Twinform::TimerFilTimer);

    forbindTraeer();
    forbindFaner();
}

QWidget *Twinform::byggStorPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("strukFunkPanel2"));
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    const auto raekke = [](QVBoxLayout *v, const QList<QWidget *> &knapper) {
        auto *r = new QHBoxLayout;
        r->setSpacing(1);
        for (QWidget *k : knapper)
            r->addWidget(k);
        r->addStretch();
        v->addLayout(r);
    };
    const auto S = Qt::ToolButtonTextUnderIcon;
    m_storVenstre = new QWidget(panel);
    m_storVenstre->setObjectName(QStringLiteral("storVenstre"));
    auto *v1 = new QVBoxLayout(m_storVenstre);
    v1->setContentsMargins(0, 0, 0, 0);
    v1->setSpacing(0);
    QToolButton *struk = knap(m_host->OpretSmappe() ? m_host->OpretSmappe() : aReloadStruktur, S, m_host->PuMappeStruk());
    raekke(v1, {knap(OpdaterStruktur, S), knap(KunDrev, S, PUdrev1), struk, knap(aReloadStruktur, S), knap(SammenfoldStruktur, S)});
    QList<QWidget *> nedre = {knap(Fokus, S), knap(aMedtagPrivat, S)};
    if (m_host->aBilledGal())
        nedre << knap(m_host->aBilledGal(), S);
    nedre << knap(UdfoldValgte, S) << knap(UdfoldStruktur, S);
    raekke(v1, nedre);
    h->addWidget(m_storVenstre);

    auto *hoejre = new QWidget(panel);
    auto *v2 = new QVBoxLayout(hoejre);
    v2->setContentsMargins(0, 0, 0, 0);
    v2->setSpacing(0);
    QToolButton *drev = menuKnap(QStringLiteral("Drev"), QStringLiteral("Vælg drev til visning i struktur 2"),
                                 ikon({"drive-harddisk"}, QStyle::SP_DriveHDIcon), PUdrev, S);
    raekke(v2, {knap(opdater2, S), drev, knap(aMappeRegu, S), knap(aRun, S), knap(selectAlleElementer, S), knap(deselectElementer, S)});
    QToolButton *opret = menuKnap(QStringLiteral("Opret"), QStringLiteral("Oppret lister med film, musik og billeder"),
                                  ikon({"media-playlist-append", "list-add"}), PUlister, S);
    raekke(v2, {knap(Fokus2, S), opret, knap(aProgram, S), knap(aRediger, S), knap(inverterSelection, S)});
    h->addWidget(hoejre, 1);
    return panel;
}

QWidget *Twinform::byggLillePanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("strukFunkPanel"));
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    const auto I = Qt::ToolButtonIconOnly;
    m_lilleVenstre = new QWidget(panel);
    m_lilleVenstre->setObjectName(QStringLiteral("lilleVenstre"));
    auto *v = new QHBoxLayout(m_lilleVenstre);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    QToolButton *struk = menuKnap(QString(), QStringLiteral("Dropdown menu: Hjemmelavede strukturer"),
                                  ikon({"folder-new"}, QStyle::SP_FileDialogNewFolder), m_host->PuMappeStruk(), I);
    for (QWidget *w : QList<QWidget *>{knap(Fokus, I), knap(OpdaterStruktur, I), knap(KunDrev, I, PUdrev1), struk, knap(aReloadStruktur, I),
                                       knap(aMedtagPrivat, I), knap(UdfoldValgte, I), knap(UdfoldStruktur, I), knap(SammenfoldStruktur, I)})
        v->addWidget(w);
    v->addStretch();
    h->addWidget(m_lilleVenstre);

    auto *hoejre = new QHBoxLayout;
    hoejre->setSpacing(1);
    QToolButton *drev = menuKnap(QString(), QStringLiteral("Vælg drev til visning i struktur 2"),
                                 ikon({"drive-harddisk"}, QStyle::SP_DriveHDIcon), PUdrev, I);
    auto *button15a = new QToolButton;
    button15a->setObjectName(QStringLiteral("Button15a"));
    button15a->setIcon(ikon({"edit-select-all"}));
    button15a->setToolTip(QStringLiteral("Vælg eller fravælg elementer i struktur 2"));
    button15a->setStatusTip(button15a->toolTip());
    button15a->setMenu(PUselect);
    button15a->setPopupMode(QToolButton::MenuButtonPopup);
    button15a->setAutoRaise(true);
    connect(button15a, &QToolButton::clicked, this, &Twinform::Button15aClick);
    auto *button37 = new QToolButton;
    button37->setObjectName(QStringLiteral("Button37"));
    button37->setIcon(ikon({"media-playlist-append", "list-add"}));
    button37->setToolTip(QStringLiteral("Film, Musik og Billeder"));
    button37->setStatusTip(button37->toolTip());
    button37->setMenu(PUlister);
    button37->setPopupMode(QToolButton::MenuButtonPopup);
    button37->setAutoRaise(true);
    connect(button37, &QToolButton::clicked, this, &Twinform::Button37Click);
    QList<QWidget *> knapper = {knap(Fokus2, I), knap(opdater2, I), drev, knap(aMappeRegu, I), button15a, button37, knap(aRun, I, PUrun)};
    if (m_host->aBilledGal())
        knapper << knap(m_host->aBilledGal(), I);
    for (QWidget *w : knapper)
        hoejre->addWidget(w);
    hoejre->addStretch();
    h->addLayout(hoejre, 1);
    return panel;
}

// ---------------------------------------------------------------------------------------
// Tree and tab events

void Twinform::forbindTraeer()
{
    StrukturView *m = MappeStruktur;
    m->onEnter = [this] { funkX->SetAktiveStruktur(1); };
    m->onClick = [this] { VisValgteMappe(); };
    m->onDoubleClick = [this] { UdfoldValgteMappe(); };
    m->onKeyEnter = [this] {
        VisValgteMappe();
        UdfoldValgteMappe();
        DirectoryChange(true);
    };
    m->onTabUp = [this] { DirectoryChange(true); };
    // Arrows through the folder tree make the folder the current one without rebuilding
    // the file tree (and the history) at every step; a click or Enter shows it.
    m->onKeyMove = [this](Qt::KeyboardModifiers) {
        const CommandScope busy(this);
        funkX->SetAktiveStruktur(1);
        funkX->getDirectory();
        DirectoryChange(true);
    };
    m->onMouseDown = [this](QMouseEvent *e) {
        if (e->button() != Qt::RightButton)
            return false;
        funkX->SetAktiveStruktur(1);
        funkX->getFocusDirectory(e->position().toPoint().x(), e->position().toPoint().y());
        MappeStruktur->setFocus();
        return true;
    };
    connect(m, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PUdirbox->popup(MappeStruktur->viewport()->mapToGlobal(p));
    });
    connect(m, &QTreeWidget::itemSelectionChanged, this, &Twinform::MappeStrukturChange);
    m->onStartDrag = [this] {
        funkX->SetAktiveStruktur(1);
        funkX->getDirectory();
        if (funkX->DirMappe().size() == 2) // a bare drive is never dragged
            return false;
        DrevSource = drevRod(funkX->DirMappe());
        return kopierTilLister() > 0;
    };

    StrukturView *f = FilStruktur;
    f->onEnter = [this] { funkX->SetAktiveStruktur(2); };
    f->onClick = [this] { FilStrukturClick(); };
    f->onDoubleClick = [this] { FilStrukturDblClick(); };
    f->onKeyEnter = [this] { FilStrukturDblClick(); };
    f->onTabUp = [this] { DirectoryChange(true); };
    f->onKeyMove = [this](Qt::KeyboardModifiers mod) {
        m_host->setMultiSel(mod & (Qt::ShiftModifier | Qt::ControlModifier));
        FilStrukturClick();
    };
    f->onMouseDown = [this](QMouseEvent *e) {
        const CommandScope busy(this);
        if (e->button() == Qt::RightButton) {
            funkX->SetAktiveStruktur(2);
            funkX->getFocusFilDirectory(e->position().toPoint().x(), e->position().toPoint().y());
            DirectoryChange(true);
            FilStruktur->setFocus();
            return true;
        }
        m_host->setMultiSel(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        return false;
    };
    f->onMouseUp = [this](QMouseEvent *e) {
        if (e->button() == Qt::RightButton)
            return;
        funkX->getFocusFilDirectory(e->position().toPoint().x(), e->position().toPoint().y());
        DirectoryChange(true);
    };
    connect(f, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PUfilbox->popup(FilStruktur->viewport()->mapToGlobal(p));
    });
    connect(f, &QTreeWidget::itemSelectionChanged, this, &Twinform::FilStrukturChange);
    f->onStartDrag = [this] {
        funkX->SetAktiveStruktur(2);
        DrevSource = drevRod(funkX->FilMappe());
        return kopierTilLister() > 0;
    };

    for (StrukturView *t : {m, f}) {
        // A drag runs an event loop of its own: the window stays until the drag has ended.
        t->onStartDrag = [this, start = t->onStartDrag] {
            m_drag.emplace(this);
            const bool ok = start();
            if (!ok)
                m_drag.reset();
            return ok;
        };
        t->dragSourceRoot = [this] { return DrevSource; };
        t->onEndDrag = [this] { trukSlut(); };
        t->onDrop = [this, t](const QPoint &p, const QString &root) { slipPaaTrae(t, p, root); };
        t->onFilesDropped = [this](const QStringList &paths) { WMDropFiles(paths); };
        t->onEditStart = [this, t] {
            if (!funkReady)
                return false;
            funkReady = false;
            OldNodeTekst = t->currentItem() ? t->currentItem()->text(0) : QString();
            return true;
        };
        t->onEdited = [this, t](QTreeWidgetItem *node, const QString &tekst) { redigeret(t, node, tekst); };
        t->onEditCancelled = [this, t] { redigeringAnnulleret(t); };
    }
}

void Twinform::forbindFaner()
{
    connect(stibox, &QTabBar::currentChanged, this, [this](int i) {
        if (!m_byggerFaner)
            stiboxChange(i);
    });
    stibox->onMouseDown = [this] {
        if (deselectElementer->isEnabled())
            deselectElementer->trigger();
    };
    stibox->onDrop = [this](int tab, const QString &root) { slipPaaFane(tab, root); };
}

void Twinform::VisValgteMappe()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(1);
    funkX->getDirectory();
    funkX->makeStruktur2(funkX->DirMappe(), true);
    DirectoryChange(true);
}

void Twinform::UdfoldValgteMappe()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(1);
    funkX->udfoldDirectory();
    DirectoryChange(true);
}

void Twinform::FilStrukturClick()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(2);
    funkX->getDirectory();
    DirectoryChange(true);
}

void Twinform::FilStrukturDblClick()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(2);
    if (funkX->udfoldFilDirectory()) {
        DirectoryChange(true);
    } else if (platform::fileExists(funkX->Filnavn())) {
        m_host->setFileRunNumber(0);
        m_host->runFilname(funkX->Filnavn());
    }
}

void Twinform::MappeStrukturChange()
{
    m_host->setFunkNo(funkX->getNodeId());
    gemStruk->setEnabled(true);
    hentStruk->setEnabled(true);
    opdaterKopiHandlinger();
    // Rebuilding a hidden window must not store the width of a tree nobody has seen.
    if (MappeStruktur->isVisible())
        m_host->setStrukturWidth(MappeStruktur->width());
}

void Twinform::FilStrukturChange()
{
    m_host->setFunkNo(funkX->getNodeId());
    gemStruk->setEnabled(true);
    hentStruk->setEnabled(true);
    opdaterKopiHandlinger();
}

void Twinform::redigeret(StrukturView *tree, QTreeWidgetItem *node, const QString &tekst)
{
    const CommandScope busy(this);
    if (!node) {
        funkReady = true;
        return;
    }
    // The node edited decides what is renamed, whatever was selected before.
    const StrukturRec rec = recOf(node);
    funkX->SetAktiveStruktur(tree == FilStruktur ? 2 : 1);
    if (tree == FilStruktur && !rec.filnavn.isEmpty()) {
        funkX->setFilnavn(rec.filnavn);
        node->setText(0, funkX->RenameFil(OldNodeTekst, tekst, node));
        TimerFil->start();
    } else {
        const QString gammel = rec.mappe;
        node->setText(0, funkX->RenameMappe(OldNodeTekst, tekst, node));
        foelgOmdoebtMappe(gammel, recOf(node).mappe);
        m_filTraeBliver = tree == FilStruktur;
        Timer->start();
    }
}

void Twinform::foelgOmdoebtMappe(QString gammel, const QString &nyt)
{
    while (gammel.size() > 3 && gammel.endsWith(QLatin1Char('\\')))
        gammel.chop(1);
    if (gammel.isEmpty() || nyt.isEmpty() || gammel == nyt)
        return;
    // Both trees and the selected file keep their places under the folder's new name.
    funkX->setDirMappe(stiEfterOmdoeb(funkX->DirMappe(), gammel, nyt));
    funkX->setFilMappe(stiEfterOmdoeb(funkX->FilMappe(), gammel, nyt));
    funkX->setFilnavn(stiEfterOmdoeb(funkX->Filnavn(), gammel, nyt));
    funkX->setFilMappeMappe(stiEfterOmdoeb(funkX->FilMappeMappe(), gammel, nyt));
}

void Twinform::redigeringAnnulleret(StrukturView *tree)
{
    if (QTreeWidgetItem *node = tree->currentItem(); node && !OldNodeTekst.isEmpty())
        node->setText(0, OldNodeTekst);
    funkReady = true;
}

void Twinform::TimerTimer()
{
    const CommandScope busy(this);
    Timer->stop();
    funkX->udfoldStruktur1(funkX->DirMappe(), false);
    QCoreApplication::processEvents();
    funkX->SetAktiveStruktur(2);
    // A folder renamed in the file tree leaves the file tree where it was.
    funkX->makeStruktur2(m_filTraeBliver ? funkX->FilMappe() : funkX->DirMappe(), false);
    m_filTraeBliver = false;
    funkX->SetAktiveStruktur(1);
    DirectoryChange(true);
    QCoreApplication::processEvents();
    funkReady = true;
}

void Twinform::TimerFilTimer()
{
    const CommandScope busy(this);
    TimerFil->stop();
    funkX->SetAktiveStruktur(2);
    funkX->makeStruktur2(funkX->FilMappe(), false);
    funkX->SetAktiveStruktur(1);
    DirectoryChange(true);
    QCoreApplication::processEvents();
    funkReady = true;
}

void Twinform::stiboxChange(int index)
{
    const CommandScope busy(this);
    if (index < 0)
        return;
    funkX->SetAktiveStruktur(2);
    funkX->makeStruktur2(StiFraFane(index), true);
    DirectoryChange(true);
}

// ---------------------------------------------------------------------------------------
// Drag and drop

void Twinform::anvendDrevRegel()
{
    m_host->setDelAfterPasteCheck(sletEfterDrop(DrevSource, DrevDest, m_host->DragDropCheck()));
}

void Twinform::slipPaaFane(int tab, const QString &sourceRoot)
{
    const CommandScope busy(this);
    if (tab < 0 || tab >= stibox->count())
        return;
    if (stibox->currentIndex() != tab) {
        m_byggerFaner = true;
        stibox->setCurrentIndex(tab);
        m_byggerFaner = false;
    }
    stiboxChange(tab);
    funkX->SetAktiveStruktur(1);
    funkX->udfoldStruktur1(funkX->FilMappe(), true);
    MappeStruktur->setFocus();
    DrevSource = sourceRoot;
    DrevDest = drevRod(funkX->DirMappe());
    anvendDrevRegel();
    PasteExecute();
}

void Twinform::slipPaaTrae(StrukturView *tree, const QPoint &pos, const QString &sourceRoot)
{
    const CommandScope busy(this);
    DrevSource = sourceRoot;
    if (tree == MappeStruktur) {
        if (funkX->getFocusDirectory(pos.x(), pos.y()).isEmpty())
            return; // no folder under the mouse
        funkX->SetAktiveStruktur(1);
        DrevDest = drevRod(funkX->DirMappe());
    } else {
        funkX->SetAktiveStruktur(2);
        // The drive of the folder the elements land in decides, not the folder tree's.
        const QString dest = funkX->getFocusFilDirectory(pos.x(), pos.y());
        DrevDest = drevRod(dest.isEmpty() ? funkX->FilMappe() : dest);
    }
    anvendDrevRegel();
    PasteExecute();
}

void Twinform::trukSlut()
{
    DrevSource.clear();
    DrevDest.clear();
    m_host->setDelAfterPasteCheck(false);
    m_drag.reset();
}

void Twinform::PasteExecute()
{
    const CommandScope busy(this);
    funkReady = false;
    QCoreApplication::processEvents();
    funkX->SetMappeList(m_host->kopiMappeList());
    funkX->SetFilList(m_host->kopiFilList());
    const bool ok = funkX->PasteElementer();
    if (ok) {
        QCoreApplication::processEvents();
        if (m_host->DelAfterPasteCheck()) {
            m_host->setDelAfterPasteCheck(false);
            // What did not arrive whole (kept back by the policy, a pipe, a folder left out)
            // is unticked first, so the delete of the cut keeps it.
            funkX->fravaelgUfuldstaendige();
            sletKilderEfterKlip();
        }
        // Anything kept back is named, so a paste that left something out never reads as whole.
        const QStringList mangler = funkX->ikkeKopieret();
        m_host->UdskrivInfo(mangler.isEmpty() ? QStringLiteral("Der blev kopieret til destinationen")
                                              : QStringLiteral("Der blev kopieret til destinationen, men ikke alt: ")
                                                    + mangler.join(QLatin1Char(' ')));
        m_host->ClearCopyLister();
    } else {
        m_host->UdskrivInfo(QStringLiteral("Processen blev afbrudt, da der opstod en fejl."));
    }
    QCoreApplication::processEvents();
    DirectoryChange(true);
    m_host->setActionDone(true);
    faerdig();
}

int Twinform::kopierTilLister()
{
    // The copy lists live in the copy-lists window, which is made when it is missing.
    m_host->opretKopilister(false);
    funkX->SetMappeList(m_host->kopiMappeList());
    funkX->SetFilList(m_host->kopiFilList());
    return funkX->CopyElementer();
}

void Twinform::CopyExecute(bool klip)
{
    const CommandScope busy(this);
    funkReady = false;
    m_host->opretKopilister(m_host->kopiCheck());
    m_host->setDelAfterPasteCheck(klip);
    const int n = kopierTilLister();
    QCoreApplication::processEvents();
    const QString tekst = QStringLiteral("Der blev kopieret ")
                          + (n == 1 ? QStringLiteral("1 element") : QString::number(n) + QStringLiteral(" elementer"));
    Copy->setStatusTip(tekst);
    Copy->setToolTip(tekst);
    m_host->UdskrivInfo(tekst);
    funkReady = true;
    opdaterKopiHandlinger();
}

void Twinform::WMDropFiles(const QStringList &paths)
{
    const CommandScope busy(this);
    m_host->opretKopilister(false);
    funkX->SetMappeList(m_host->kopiMappeList());
    funkX->SetFilList(m_host->kopiFilList());
    for (const QString &p : paths)
        funkX->RegisterElements(p);
}

void Twinform::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && !qobject_cast<StrukturView *>(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Twinform::dropEvent(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    WMDropFiles(urlStier(event->mimeData()));
}

// ---------------------------------------------------------------------------------------
// The state files

void Twinform::gemOpt(const QString &aFilename)
{
    WinState s;
    s.DirMappe = funkX->DirMappe();
    s.FilMappe = funkX->FilMappe();
    s.LastStrukturNo = m_host->LastStrukturNo();
    s.LastStruktur = funkX->LastStruktur();
    s.linjer = m_host->CheckStrukturLinjer();
    s.Filnavn = funkX->Filnavn();
    platform::writeLines(aFilename, winStateLines(s));
}

void Twinform::hentOpt(const QString &aFilename)
{
    if (!platform::fileExists(aFilename))
        return;
    WinState cur;
    cur.DirMappe = funkX->DirMappe();
    cur.FilMappe = funkX->FilMappe();
    cur.LastStrukturNo = m_host->LastStrukturNo();
    cur.LastStruktur = funkX->LastStruktur();
    cur.linjer = MappeStruktur->linjer();
    cur.Filnavn = funkX->Filnavn();
    const WinState s = parseWinState(platform::readLines(aFilename), cur);
    funkX->setDirMappe(s.DirMappe);
    funkX->setFilMappe(s.FilMappe);
    m_host->setLastStrukturNo(s.LastStrukturNo);
    funkX->SetLastStruktur(s.LastStruktur);
    MappeStruktur->setLinjer(s.linjer);
    m_host->setCheckStrukturLinjer(s.linjer);
    funkX->setFilnavn(s.Filnavn);
}

void Twinform::LoadStrukturer()
{
    const CommandScope busy(this);
    const int no = m_host->LastStrukturNo();
    if (no == 0) {
        if (platform::folderExists(funkX->DirMappe())) {
            funkX->udfoldStruktur1(funkX->DirMappe(), false);
        } else if (m_host->medtagPrivatCheck()) {
            funkX->SetMedtagPrivat(true);
            funkX->SetPrivatTop(m_host->placerPrivatCheck());
            funkX->makeStruktur1();
        } else {
            funkX->StartNo = 0;
            funkX->makePreDrives();
        }
    } else if (platform::fileExists(funkX->LastStruktur())) {
        QStringList liste = platform::readLines(funkX->LastStruktur());
        funkX->SetAktiveStruktur(1);
        if (no == 1) {
            funkX->makeHistoryStruktur(liste);
        } else if (no == 2) {
            funkX->makePunktStruktur(liste);
        } else {
            funkX->StartNo = 0;
            MappeStruktur->clear();
            funkX->makeDrive(liste.value(0).trimmed());
            if (MappeStruktur->topLevelItemCount() == 0) {
                // The drive is gone: the drives that are there.
                funkX->makePreDrives();
                m_host->setLastStrukturNo(0);
            } else {
                MappeStruktur->setCurrentItem(MappeStruktur->topLevelItem(0));
                funkX->udfoldDirectory();
            }
        }
        funkX->SetAktiveStruktur(2);
        funkX->makeStruktur2(funkX->DirMappe(), false);
        DirectoryChange(true);
        return;
    } else {
        funkX->StartNo = 0;
        funkX->makePreDrives();
    }

    funkX->SetAktiveStruktur(2);
    if (platform::fileExists(funkX->Filnavn())) {
        funkX->SelectFil(funkX->Filnavn());
    } else if (platform::folderExists(funkX->FilMappe())) {
        funkX->makeStruktur2(funkX->FilMappe(), true);
    } else {
        if (!platform::folderExists(funkX->DirMappe()))
            funkX->setDirMappe(QStringLiteral("C:"));
        funkX->makeStruktur2(funkX->DirMappe(), true);
    }
    DirectoryChange(true);
}

void Twinform::LoadUdenBetingelser()
{
    const CommandScope busy(this);
    // Building the drives moves DirMappe to the first drive; the file tree shows the
    // folder the state file named.
    const QString gemt = funkX->DirMappe();
    if (m_host->medtagPrivatCheck()) {
        funkX->SetMedtagPrivat(true);
        funkX->SetPrivatTop(m_host->placerPrivatCheck());
        funkX->makeStruktur1();
    } else {
        funkX->StartNo = 0;
        funkX->makePreDrives();
    }
    funkX->SetAktiveStruktur(2);
    funkX->makeStruktur2(platform::folderExists(gemt) ? gemt : funkX->DirMappe(), true);
    DirectoryChange(true);
}

void Twinform::gemStrukExecute()
{
    gemOpt(optGemHentName);
    gemStruk->setEnabled(false);
    hentStruk->setEnabled(false);
}

void Twinform::hentStrukExecute()
{
    const CommandScope busy(this);
    hentOpt(optGemHentName);
    LoadStrukturer();
    gemStruk->setEnabled(false);
    hentStruk->setEnabled(false);
}

// ---------------------------------------------------------------------------------------
// After every change

void Twinform::DirectoryChange(bool makeSti)
{
    const CommandScope busy(this);
    QCoreApplication::processEvents();
    if (funkX->AktiveStruktur() == 1) {
        m_host->setAktiveStrukturEdit(QStringLiteral("Struktur 1"));
        setFokusImage(Fokus, 16);
        setFokusImage(Fokus2, 17);
        AktuelleMappe = funkX->DirMappe();
        m_host->setEditSti(AktuelleMappe);
    } else if (funkX->AktiveStruktur() == 2) {
        m_host->setAktiveStrukturEdit(QStringLiteral("Struktur 2"));
        setFokusImage(Fokus, 17);
        setFokusImage(Fokus2, 16);
        AktuelleMappe = funkX->FilMappe();
        if (!funkX->Filnavn().isEmpty())
            m_host->setEditSti(funkX->Filnavn());
        else if (!funkX->FilMappeMappe().isEmpty())
            m_host->setEditSti(funkX->FilMappeMappe());
        else
            m_host->setEditSti(AktuelleMappe);
        m_host->setSoegeMappe(AktuelleMappe + QLatin1Char('\\'));
    }
    m_host->setFavChanged(true);
    m_host->setFunkNo(funkX->getID());
    m_host->setAktuelleElementEdit(funkX->getNodeInfo());
    m_host->setNavnEdit(funkX->getSelected());
    if (makeSti)
        MakeStiFaner();
    opdaterHandlinger();
    if (!opstart)
        (funkX->AktiveStruktur() == 2 ? static_cast<QWidget *>(FilStruktur) : MappeStruktur)->setFocus();
}

void Twinform::MakeStiFaner()
{
    m_byggerFaner = true;
    while (stibox->count() > 0)
        stibox->removeTab(stibox->count() - 1);
    m_faner = lavStiFaner(AktuelleMappe);
    stiArray = m_faner.dele;
    for (const QString &del : std::as_const(stiArray))
        stibox->addTab(del);
    if (m_faner.valgt() >= 0)
        stibox->setCurrentIndex(m_faner.valgt());
    m_byggerFaner = false;
}

QString Twinform::StiFraFane(int i) const { return stiFraFane(m_faner, i); }

// ---------------------------------------------------------------------------------------
// Activation and closing

void Twinform::FormActivate()
{
    if (m_lukket)
        return;
    const CommandScope busy(this);
    if (opstart) {
        opstart = false;
        funkReady = true;
        m_host->InsertTab(windowTitle());
        m_host->SetTCindex(windowTitle());
        funkX->SetAktiveStruktur(1);
        funkX->SelectMappe(funkX->DirMappe());
        DirectoryChange(true);
    } else if (m_host->ProgramNo() >= 0) {
        m_host->setTheBooks(4);
    }
    m_host->setProgramNo(1);
    m_host->fokusTab(windowTitle());
    funkX->SetMappeList(m_host->kopiMappeList());
    funkX->SetFilList(m_host->kopiFilList());
    m_host->fokusTab(windowTitle());
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && !sub->isMaximized())
        sub->showMaximized();
}

void Twinform::closeEvent(QCloseEvent *event)
{
    if (CommandScope::deferClose(this)) {
        // The engine is in the middle of a command on this window's trees.
        event->ignore();
        m_host->UdskrivInfo(QStringLiteral("Stifinderen lukkes, når den igangværende handling er færdig."));
        return;
    }
    FormClose();
    event->accept();
}

void Twinform::FormClose()
{
    if (m_lukket)
        return;
    Timer->stop();
    TimerFil->stop();
    gemOpt(OptFilnavn);
    m_lukket = true;
    funkReady = false;
    m_host->CloseTab(windowTitle());
}

bool Twinform::event(QEvent *e)
{
    if (e->type() == QEvent::StatusTip) {
        m_host->HintInfo(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    if (e->type() == QEvent::WindowActivate && isWindow())
        FormActivate();
    return QWidget::event(e);
}

// ---------------------------------------------------------------------------------------
// Commands of the window itself

void Twinform::FokusExecute()
{
    const CommandScope busy(this);
    if (funkX->AktiveStruktur() < 2)
        return;
    VisValgteMappe();
    MappeStruktur->setFocus();
}

void Twinform::Fokus2Execute()
{
    const CommandScope busy(this);
    if (funkX->AktiveStruktur() == 2)
        return;
    FilStruktur->setFocus();
    FilStrukturClick();
}

void Twinform::aMedtagPrivatExecute()
{
    const CommandScope busy(this);
    const bool medtag = !funkX->MedtagPrivat();
    funkX->SetMedtagPrivat(medtag);
    m_host->setMedtagPrivatCheck(medtag);
    funkX->SetPrivatTop(m_host->placerPrivatCheck());
    funkX->SetAktiveStruktur(1);
    funkX->makeStruktur1();
    DirectoryChange(false);
}

void Twinform::OpdaterStrukturExecute()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(1);
    funkX->udfoldStruktur1(funkX->DirMappe(), true);
    DirectoryChange(false);
}

void Twinform::opdater2Execute()
{
    const CommandScope busy(this);
    funkX->SetAktiveStruktur(2);
    if (platform::fileExists(funkX->Filnavn()))
        funkX->SelectFil(funkX->Filnavn());
    else
        funkX->makeStruktur2(funkX->FilMappe(), false);
    QCoreApplication::processEvents();
    funkX->SetAktiveStruktur(2);
    DirectoryChange(true);
}

void Twinform::Button15aClick()
{
    Tinfform::vis(QStringLiteral("Vælg alle elementer: Ctrl+A, \rFravælg alle elementer: Ctrl+F \rInverter alle valg: Ctrl+I"));
}

void Twinform::Button37Click()
{
    Tinfform::vis(QStringLiteral("Det er op til den enkelte selv at vurdere, hvorvidt de valgte filer er egnede til Musikliste, "
                                 "Filmliste eller Billedliste."));
}

// ---------------------------------------------------------------------------------------
// Appearance

void Twinform::setFontSize()
{
    static const int punkt[] = {8, 9, 10};
    const int i = m_host->Fontbox();
    if (i < 0 || i > 2)
        return;
    for (QTreeWidget *t : {static_cast<QTreeWidget *>(MappeStruktur), static_cast<QTreeWidget *>(FilStruktur)}) {
        QFont f = t->font();
        f.setPointSize(punkt[i]);
        t->setFont(f);
    }
}

void Twinform::setRedskabslinje()
{
    const int mode = m_host->strukFunk();
    m_layout->removeWidget(strukFunkPanel);
    // The small panel sits above the trees ("Oppe") or below them ("Nede").
    m_layout->insertWidget(mode == 1 ? m_layout->indexOf(Splitter1) : m_layout->indexOf(Splitter1) + 1, strukFunkPanel);
    strukFunkPanel2->setVisible(mode == 0);
    strukFunkPanel->setVisible(mode == 1 || mode == 2);
    if (mode == 0)
        SetActionText(true);
    else if (mode == 1 || mode == 2)
        SetActionText(false);
}

void Twinform::SetActionText(bool medTekst)
{
    const QList<std::pair<QAction *, const char *>> tekster = {
        {UdfoldStruktur, "Fold ned"}, {SammenfoldStruktur, "Fold op"}, {KunDrev, "Drev"},     {UdfoldValgte, "Fold ud"},
        {aMappeRegu, "Indret"},       {aMedtagPrivat, "Privat"},       {aReloadStruktur, "Genskab"}};
    for (const auto &[a, t] : tekster)
        a->setText(medTekst ? QString::fromUtf8(t) : QString());
    if (medTekst) {
        OpdaterStruktur->setText(QStringLiteral("Opdater"));
        opdater2->setText(QStringLiteral("Opdater"));
    } else {
        OpdaterStruktur->setText(QString());
        opdater2->setText(QString());
    }
}

void Twinform::saetStrukturBredde(int bredde)
{
    bredde = qMax(bredde, MappeStruktur->minimumWidth());
    const int total = qMax(Splitter1->width(), bredde + 1);
    Splitter1->setSizes({bredde, qMax(1, total - bredde)});
    // Sizes set in code move no splitter handle, so the panel halves are aligned here.
    m_storVenstre->setFixedWidth(bredde + 4);
    m_lilleVenstre->setFixedWidth(bredde);
}

void Twinform::splitterFlyttet()
{
    const int w = MappeStruktur->width();
    m_host->setStrukturWidth(w);
    m_lilleVenstre->setFixedWidth(w);
    m_storVenstre->setFixedWidth(w + 4);
}

void Twinform::setFokusImage(QAction *action, int image)
{
    action->setProperty("imageIndex", image);
    action->setIcon(image == 16 ? ikon({"emblem-checked", "dialog-ok-apply"}, QStyle::SP_DialogApplyButton)
                                : ikon({"emblem-unmounted", "checkbox"}, QStyle::SP_DialogCancelButton));
}

int Twinform::fokusImage(const QAction *action) const { return action->property("imageIndex").toInt(); }

void Twinform::opdaterHandlinger()
{
    const bool fokus = m_host->fokusEnabled();
    Fokus->setEnabled(fokus);
    Fokus2->setEnabled(fokus);
    const bool medtag = funkX->MedtagPrivat();
    aMedtagPrivat->setProperty("imageIndex", medtag ? 32 : 31);
    aMedtagPrivat->setIcon(medtag ? ikon({"user-home", "folder-home"}, QStyle::SP_DirHomeIcon)
                                  : ikon({"user-home-symbolic", "folder"}, QStyle::SP_DirIcon));
    opdaterKopiHandlinger();
}
