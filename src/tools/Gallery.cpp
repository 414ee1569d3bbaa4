/*
 * Builds and runs the picture gallery window: a grid of thumbnails (TBibPan) beside a shaft
 * (TRulskakt), a top bar of format, load, progress, count and colour controls, and a bottom bar of
 * picture actions with read-only size and name fields. A load goes through Indlaes, which takes
 * the folder from the host's path box and hands it to the grid; the grid's signals then drive the
 * selection, the count field and the shaft. The selection is held in m_selected and picFilnavn,
 * and updateActions enables the actions from those and from the grid's folder. Counts and colour
 * index are read from the GalleryHost and written back to it.
 */
#include "Gallery.h"
#include "rules/galleryrules.h"

#include "dialogs/hintedbuttons.h"
#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/winpath.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHash>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace {

// Shown by Indlaes when a load leaves the grid with no pictures.
const QString kNoPictures = QStringLiteral(
    "Der blev ikke fundet billeder af typerne bmp, jpg, png, gif, webp, tif, svg eller ico i valgte mappe.\r\r"
    "For at vise billeder her, skal der være valgt en mappe i struktur 1, der indeholder filer af nævnte type. "
    "Eller der kan være valgt en fil af nævnte type i struktur 2.");

// A 16 x 16 icon: drawRect(0, 0, 15, 15) with the default 1-pixel pen covers pixels 0 to 15. An
// invalid colour, which galColour can give (chooseColour tests for it), leaves only the black
// outline.
QIcon swatch(const QColor &c)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(c.isValid() ? c : QColor(Qt::transparent));
    p.drawRect(0, 0, 15, 15);
    return QIcon(pm);
}

// A name without spaces cannot wrap in the question box: it is broken into lines that fit.
QString brokenName(const QString &name)
{
    // The width is measured in an 11-pixel Tahoma, against the question box's client width less 40
    // pixels.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    const QFontMetrics fm(f);
    const int width = Tspform::ClientWidth - 40;
    QStringList lines;
    QString line;
    for (const QChar c : name) {
        // A character outside the basic plane is never split from its second half.
        if (!c.isLowSurrogate() && !line.isEmpty() && fm.horizontalAdvance(line + c) > width) {
            lines << line;
            line.clear();
        }
        line += c;
    }
    lines << line;
    // The pieces are joined with \r, the same break DeleteExecute puts around the name in its
    // question.
    return lines.join(QLatin1Char('\r'));
}

// A width of 0 or less, the default -1 included, leaves the field's width to the layout.
QLineEdit *readOnlyField(const QString &name, QWidget *parent, int width = -1)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

QAction *makeAction(QWidget *owner, const QString &caption, const QString &hint, const QKeySequence &key)
{
    auto *a = new QAction(caption, owner);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    a->setShortcut(key);
    // The gallery's Ctrl+C and Ctrl+V must not take the explorer's.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // An action must be added to a widget for its shortcut to fire at all.
    owner->addAction(a);
    return a;
}

} // namespace

// Stored counts are raised to at least 1, so a saved 0 still gives one cell. createActions must
// run before the bars, which put those actions on buttons, and setupGrid before buildTopBar, which
// connects to ui.BibPan.
TGalForm::TGalForm(GalleryHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("GalForm"));
    setWindowTitle(QStringLiteral("Billeder"));
    AntalV = qMax(m_host.GBoxV(), 1);
    AntalL = qMax(m_host.GBoxL(), 1);
    createActions();
    setupGrid();

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(buildTopBar());
    auto *middle = new QHBoxLayout;
    middle->setSpacing(2);
    middle->addWidget(ui.BibPan, 1);
    middle->addWidget(ui.BibRul);
    l->addLayout(middle, 1);
    l->addWidget(buildBottomBar());

    // The fields are filled before their textChanged is connected, so this first fill does not run
    // countFieldChanged; NyeFelterVL lays the grid out once.
    ui.horizontalEdit->setText(QString::number(AntalV));
    ui.verticalEdit->setText(QString::number(AntalL));
    ui.BibPan->NyeFelterVL(AntalV, AntalL);
    connect(ui.horizontalEdit, &QLineEdit::textChanged, this, &TGalForm::countFieldChanged);
    connect(ui.verticalEdit, &QLineEdit::textChanged, this, &TGalForm::countFieldChanged);
    // picFilnavn is still empty, so Show, Open, Copy and Delete start disabled.
    updateActions();
    resize(860, 580);
}

TGalForm::~TGalForm()
{
    // The grid's last signals must not reach this half-destroyed window.
    ui.BibPan->disconnect(this);
    ui.BibRul->disconnect(this);
}

void TGalForm::createActions()
{
    ui.Indlaes = makeAction(this, QStringLiteral("Indlæs"), QStringLiteral("Indlæs billeder fra filmappen: Ctrl +I"),
                            QKeySequence(Qt::CTRL | Qt::Key_I));
    ui.OpenExplorer =
        makeAction(this, QStringLiteral("Åben i Stifinder"), QStringLiteral("Åben aktuelle mappe i Stifinder: Ctrl+F"),
                   QKeySequence(Qt::CTRL | Qt::Key_F));
    ui.CopyFolder = makeAction(this, QStringLiteral("Kopier mappe"), QStringLiteral("Kopier aktuelle mappe: Ctrl+M"),
                               QKeySequence(Qt::CTRL | Qt::Key_M));
    ui.Show = makeAction(this, QStringLiteral("Vis"), QStringLiteral("Vis i struktur 2: Ctrl+V eller højreklik"),
                         QKeySequence(Qt::CTRL | Qt::Key_V));
    ui.Open = makeAction(this, QStringLiteral("Åben"), QStringLiteral("Åben valgte: Ctrl+K"),
                         QKeySequence(Qt::CTRL | Qt::Key_K));
    ui.Copy = makeAction(this, QStringLiteral("Kopier"), QStringLiteral("Kopier valgte billede: Ctrl+C"),
                         QKeySequence(Qt::CTRL | Qt::Key_C));
    ui.Delete = makeAction(this, QStringLiteral("Slet fil..."), QStringLiteral("Slet valgte: Ctrl+D"),
                           QKeySequence(Qt::CTRL | Qt::Key_D));
    ui.Delete->setIcon(QIcon::fromTheme(QStringLiteral("user-trash"), style()->standardIcon(QStyle::SP_TrashIcon)));
    // The plain load action reuses the current counts, while the format buttons load with counts
    // of their own.
    connect(ui.Indlaes, &QAction::triggered, this, [this] { Indlaes(AntalV, AntalL); });
    connect(ui.OpenExplorer, &QAction::triggered, this, &TGalForm::OpenExplorerExecute);
    connect(ui.CopyFolder, &QAction::triggered, this, &TGalForm::CopyFolderExecute);
    connect(ui.Show, &QAction::triggered, this, &TGalForm::ShowExecute);
    connect(ui.Open, &QAction::triggered, this, &TGalForm::OpenExecute);
    connect(ui.Copy, &QAction::triggered, this, &TGalForm::CopyExecute);
    connect(ui.Delete, &QAction::triggered, this, &TGalForm::DeleteExecute);
}

void TGalForm::setupGrid()
{
    // Cells: sunken ring in the button face colour inside a black outline; blue and plain
    // under the selection and while pressed.
    const QColor face = palette().color(QPalette::Button);
    // These frame records are members of the window and are handed to the grid and the shaft by
    // address.
    m_bibRF.Bredde = 2;
    m_bibRF.Art = TRammeXType::rtInd;
    m_bibRF.FarveRamme = face;
    m_bibRF.FarveOver = m_bibRF.FarveAktiv = Qt::blue;
    m_bibRF.ReaktionOver = m_bibRF.ReaktionNede = TRammeXType::rtIngen;
    m_bibRF.MedFeltFarve = false;
    m_bibRF.MedOmrids = true;
    m_bibRF.FarveOmrids = Qt::black;
    m_bibRF.AfstandLodret = m_bibRF.AfstandVandret = 2;
    m_bibRF.Margen = 2;

    ui.BibPan = new TBibPan(this);
    ui.BibPan->setObjectName(QStringLiteral("BibPan"));
    ui.BibPan->setRammeFelt(&m_bibRF);
    ui.BibPan->setIndreMargen(2);
    ui.BibPan->setFilType(TFilType::ftBegge);
    ui.BibPan->RulRundt = false;
    ui.BibPan->AlleOppe = true;
    ui.BibPan->NoOverFocus = true;
    ui.BibPan->FocusInOut = false;
    ui.BibPan->FocusReguler = false;
    ui.BibPan->NoMouse = false;
    ui.BibPan->setCursor(Qt::PointingHandCursor);
    ui.BibPan->setFeltFarve(galColour(7));
    ui.BibPan->setMinimumSize(120, 120);

    m_rammeIndA.Art = TRammeXType::rtInd;
    m_rammeIndA.MedFeltFarve = false;
    m_rulKnap.Art = TRammeXType::rtUd;
    m_rulKnap.FarveRamme = face;
    m_posKnapRamme.Art = TRammeXType::rtUd;
    m_posKnapRamme.FarveRamme = QColor(224, 224, 224);
    m_posKnapRamme.FocusRamme = true;
    m_posKnapRamme.MedFeltFarve = false;
    m_posKnapRamme.ReaktionOver = m_posKnapRamme.ReaktionNede = TRammeXType::rtIngen;
    ui.BibRul = new TRulskakt(this);
    ui.BibRul->setObjectName(QStringLiteral("BibRul"));
    ui.BibRul->setRammeYdre(&m_rammeIndA);
    ui.BibRul->RammeKnap = &m_rulKnap;
    ui.BibRul->RammePos = &m_posKnapRamme;
    ui.BibRul->MarkFarve = Qt::gray;
    ui.BibRul->setComponent(ui.BibPan);
    ui.BibRul->CursorOver = Qt::PointingHandCursor;
    ui.BibRul->setFixedWidth(17);
    // The shaft starts in the form resetShaft uses, with 1 and 0, until the grid reports its
    // counts.
    ui.BibRul->NyePos(1, 0, 0);

    // A click with either button selects the cell; a right click also hands the picture to
    // selectFromGal, like the Vis action.
    connect(ui.BibPan, &TKnapPan::OnMus, this, [this](Qt::MouseButton button, int nr) {
        select(nr);
        if (button == Qt::RightButton && !picFilnavn.isEmpty())
            m_host.selectFromGal(picFilnavn);
    });
    connect(ui.BibPan, &TKnapPan::OnNewDown, this, &TGalForm::select);
    // The grid and the shaft follow each other: a new first cell of the grid moves the shaft, and
    // a shaft move below sets the grid's first cell.
    connect(ui.BibPan, &TKnapPan::OnStartNr, this, [this](int nr) { ui.BibRul->NyPosition(nr); });
    // A new total refreshes the count field and the shaft's range.
    connect(ui.BibPan, &TKnapPan::OnAntalIalt, this, [this](int total) {
        ui.countEdit->setText(QString::number(total));
        resetShaft();
    });
    // A thumbnail can be made after its cell is selected, so the size fields are filled again when
    // the selected one becomes ready.
    connect(ui.BibPan, &TBibPan::OnPictureReady, this, [this](int nr) {
        if (nr == m_selected)
            showPictureSize(nr);
    });
    // The cell size is shown only while a picture is selected, matching clearSelection, which
    // empties the label.
    connect(ui.BibPan, &TKnapPan::cellSizeChanged, this, [this](int w, int h) {
        if (m_selected >= 0)
            ui.feltLabel->setText(QStringLiteral("%1 x %2").arg(w).arg(h));
    });
    connect(ui.BibRul, &TRulskakt::OnPosition, this, [this](int pos) { ui.BibPan->NytStartNr(pos, false); });
}

QWidget *TGalForm::buildTopBar()
{
    // Two rows, so that the window fits beside the side panels: loading above, counts below.
    auto *bar = new QWidget(this);
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto *l = new QHBoxLayout;
    rows->addLayout(l);
    ui.infoButton = hintedToolButton(QStringLiteral("Information"), QStringLiteral("Information: Klipbordet"), bar);
    ui.infoButton->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information"),
                                            style()->standardIcon(QStyle::SP_MessageBoxInformation)));
    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("Billeder.html"), QStringLiteral("Billeder")); });
    l->addWidget(ui.infoButton);

    // The loop reads formats[0] to formats[2] and the first entry of each, so galFormats must give
    // three groups that are not empty.
    const QList<QList<GalFormat>> &formats = galFormats();
    for (int b = 0; b < 3; ++b) {
        const GalFormat first = formats[b].first();
        QToolButton *k = hintedToolButton(formatCaption(first), formatHint(first), bar);
        k->setObjectName(QStringLiteral("formatKnap%1").arg(b + 1));
        // With MenuButtonPopup a click on the button loads the group's first format, and the arrow
        // opens the whole group.
        k->setPopupMode(QToolButton::MenuButtonPopup);
        auto *menu = new QMenu(k);
        for (const GalFormat &f : formats[b]) {
            if (f.separatorBefore)
                menu->addSeparator();
            QAction *a = menu->addAction(formatCaption(f));
            a->setStatusTip(formatHint(f));
            a->setToolTip(formatHint(f));
            // f is captured by value, so each menu entry keeps its own counts after the loop moves
            // on.
            connect(a, &QAction::triggered, this, [this, f] { Indlaes(f.v, f.l); });
        }
        menu->setToolTipsVisible(true);
        k->setMenu(menu);
        connect(k, &QToolButton::clicked, this, [this, first] { Indlaes(first.v, first.l); });
        ui.formatButton[b] = k;
        l->addWidget(k);
    }

    ui.loadButton = new QToolButton(bar);
    // The load button carries Indlaes as its default action and keeps the two folder actions in
    // its drop-down.
    ui.loadButton->setDefaultAction(ui.Indlaes);
    ui.loadButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto *loadMenu = new QMenu(ui.loadButton);
    loadMenu->addAction(ui.OpenExplorer);
    loadMenu->addAction(ui.CopyFolder);
    ui.loadButton->setMenu(loadMenu);
    l->addWidget(ui.loadButton);

    ui.StepPan = new TProgressCompo(bar);
    ui.StepPan->setObjectName(QStringLiteral("StepPan"));
    ui.StepPan->setFixedSize(110, 22);
    QPalette pal = ui.StepPan->palette();
    pal.setColor(QPalette::Window, QColor(192, 220, 192));
    ui.StepPan->setPalette(pal);
    ui.StepPan->setAutoFillBackground(true);
    ui.StepPan->setTrin(1);
    ui.StepPan->ColorStep = galColour(7);
    ui.StepPan->Opfrisk = true;
    // The grid reports its progress straight to the step bar; Indlaes and countFieldChanged set
    // the bar back to 0 before a new run.
    connect(ui.BibPan, &TBibPan::OnProgress, ui.StepPan, &TProgressCompo::setPosition);
    l->addWidget(ui.StepPan);
    l->addStretch();
    l = new QHBoxLayout;
    rows->addLayout(l);

    // edit, plus and minus are references, so the Ui members themselves are set; l is captured by
    // reference and is the second row's layout at this point.
    auto countRow = [&](const QString &caption, QLineEdit *&edit, QToolButton *&plus, QToolButton *&minus,
                        const QString &name, bool vandret) {
        l->addWidget(new QLabel(caption, bar));
        edit = new QLineEdit(bar);
        edit->setObjectName(name);
        // The validator limits typed counts to 1 to 999, but partial input such as an empty field
        // still emits textChanged, so countFieldChanged tests the numbers again.
        edit->setValidator(new QIntValidator(1, 999, edit));
        edit->setFixedWidth(40);
        l->addWidget(edit);
        plus = new QToolButton(bar);
        plus->setText(QStringLiteral("+"));
        plus->setObjectName(name + QStringLiteral("Plus"));
        minus = new QToolButton(bar);
        minus->setText(QStringLiteral("-"));
        minus->setObjectName(name + QStringLiteral("Minus"));
        // The filter shows each button's hint in eventFilter, looked up by the object name set
        // above.
        plus->installEventFilter(this);
        minus->installEventFilter(this);
        connect(plus, &QToolButton::clicked, this, [this, vandret] { countButton(vandret, 1); });
        connect(minus, &QToolButton::clicked, this, [this, vandret] { countButton(vandret, -1); });
        l->addWidget(plus);
        l->addWidget(minus);
    };
    countRow(QStringLiteral("Vandret"), ui.horizontalEdit, ui.horizontalPlus, ui.horizontalMinus,
             QStringLiteral("vandret"), true);
    countRow(QStringLiteral("Lodret"), ui.verticalEdit, ui.verticalPlus, ui.verticalMinus, QStringLiteral("lodret"),
             false);

    ui.colourButton = hintedToolButton(QString(), QStringLiteral("Vælg baggrundsfarve"), bar);
    ui.colourButton->setObjectName(QStringLiteral("farveKnap"));
    ui.colourButton->setPopupMode(QToolButton::InstantPopup);
    auto *colours = new QMenu(ui.colourButton);
    // The index i, not the colour, is passed on, so the host stores a position in galColours.
    for (int i = 0; i < galColours().size(); ++i) {
        QAction *a = colours->addAction(swatch(galColours()[i].colour), galColours()[i].name);
        connect(a, &QAction::triggered, this, [this, i] { chooseColour(i); });
    }
    ui.colourButton->setMenu(colours);
    // The button starts with colour 7, as the grid does; the first showEvent applies the host's
    // stored index.
    ui.colourButton->setIcon(swatch(galColour(7)));
    l->addWidget(ui.colourButton);

    l->addWidget(new QLabel(QStringLiteral("Antal billeder"), bar));
    ui.countEdit = readOnlyField(QStringLiteral("countEdit"), bar, 60);
    l->addWidget(ui.countEdit);
    ui.feltLabel = new QLabel(bar);
    ui.feltLabel->setObjectName(QStringLiteral("feltLabel"));
    // Wide enough for two five-digit sizes, so the row does not shift as the cell size changes.
    ui.feltLabel->setMinimumWidth(ui.feltLabel->fontMetrics().horizontalAdvance(QStringLiteral("99999 x 99999")));
    l->addWidget(ui.feltLabel);
    l->addStretch();
    return bar;
}

QWidget *TGalForm::buildBottomBar()
{
    auto *bar = new QWidget(this);
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto *l = new QHBoxLayout;
    rows->addLayout(l);
    // One text-beside-icon button per picture action; each button follows its action's enabled
    // state.
    for (QAction *a : {ui.Show, ui.Open, ui.Copy, ui.Delete}) {
        auto *b = new QToolButton(bar);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        l->addWidget(b);
    }
    l->addWidget(new QLabel(QStringLiteral("Bredde"), bar));
    ui.widthEdit = readOnlyField(QStringLiteral("widthEdit"), bar, 60);
    l->addWidget(ui.widthEdit);
    l->addWidget(new QLabel(QStringLiteral("Højde"), bar));
    ui.heightEdit = readOnlyField(QStringLiteral("heightEdit"), bar, 60);
    l->addWidget(ui.heightEdit);
    l->addStretch();
    // The names have a row of their own, so that they are readable beside the side panels.
    auto *names = new QHBoxLayout;
    rows->addLayout(names);
    auto nameField = [&](const QString &caption, const QString &name, int stretch) {
        names->addWidget(new QLabel(caption, bar));
        auto *e = new NameField(bar);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setMinimumWidth(120);
        names->addWidget(e, stretch);
        return e;
    };
    ui.fileNameEdit = nameField(QStringLiteral("Filnavn"), QStringLiteral("fileNameEdit"), 2);
    ui.mappeEdit = nameField(QStringLiteral("Mappe"), QStringLiteral("mappeEdit"), 3);
    return bar;
}

// The wait cursor covers the grid's load and is restored before the message, which would otherwise
// appear under it.
void TGalForm::Indlaes(int v, int l)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clearSelection();
    // The folder is derived from whatever the main window's path box holds at the moment of
    // loading.
    const QString folder = galleryFolder(m_host.pathText());
    ui.mappeEdit->setFullText(folder);
    AntalV = qMax(v, 1);
    AntalL = qMax(l, 1);
    {
        // The counts are written without the field's own re-lay: the load below does it once.
        const QSignalBlocker bv(ui.horizontalEdit), bl(ui.verticalEdit);
        ui.horizontalEdit->setText(QString::number(AntalV));
        ui.verticalEdit->setText(QString::number(AntalL));
    }
    // The counts go to the host at once, and the constructor reads them back when a gallery is
    // next built.
    m_host.setGBoxV(AntalV);
    m_host.setGBoxL(AntalL);
    ui.StepPan->setPosition(0);
    ui.BibPan->NewDirectory(AntalV, AntalL, folder);
    ui.BibPan->InitAlleUp();
    ui.BibPan->InitFocus(0);
    resetShaft();
    QApplication::restoreOverrideCursor();
    // With pictures the first one is selected; without, the message is shown and the selection
    // stays empty from clearSelection above.
    if (ui.BibPan->AntalIalt() > 0) {
        ui.BibPan->setFocus();
        select(0);
    } else {
        Tinfform::showMessage(kNoPictures);
    }
    updateActions();
}

// The shaft gets the grid's Antal (at least 1) and how many of AntalIalt lie beyond it (at least
// 0): with 12 and 40 it gets NyePos(12, 28, 0); with no pictures the second value is 0.
void TGalForm::resetShaft()
{
    ui.BibRul->NyePos(qMax(ui.BibPan->Antal(), 1), qMax(ui.BibPan->AntalIalt() - ui.BibPan->Antal(), 0), 0);
}

// An out-of-range number leaves the selection as it was. GetFilnavn(nr, true) gives the name every
// picture action uses as its path; the name field shows GetFilnavn(nr, false).
void TGalForm::select(int nr)
{
    if (nr < 0 || nr >= ui.BibPan->AntalIalt())
        return;
    m_selected = nr;
    picFilnavn = ui.BibPan->GetFilnavn(nr, true);
    ui.fileNameEdit->setFullText(ui.BibPan->GetFilnavn(nr, false));
    showPictureSize(nr);
    ui.feltLabel->setText(QStringLiteral("%1 x %2").arg(ui.BibPan->FeltBredde()).arg(ui.BibPan->FeltHojde()));
    updateActions();
}

void TGalForm::showPictureSize(int nr)
{
    // The size is known once the thumbnail is made; until then the fields stay empty.
    const bool known = ui.BibPan->isMade(nr);
    ui.widthEdit->setText(known ? QString::number(ui.BibPan->GetBredde(nr)) : QString());
    ui.heightEdit->setText(known ? QString::number(ui.BibPan->GetHojde(nr)) : QString());
}

// Runs on every edit of either field; half-typed text, an empty field or a 0 makes it return with
// nothing changed. Unlike a load it keeps the grid's folder, re-lays the grid with the new counts
// and drops the selection.
void TGalForm::countFieldChanged()
{
    bool okV = false, okL = false;
    const int v = ui.horizontalEdit->text().toInt(&okV);
    const int l = ui.verticalEdit->text().toInt(&okL);
    if (!okV || !okL || v < 1 || l < 1)
        return;
    AntalV = v;
    AntalL = l;
    ui.BibPan->NyeFelterVL(AntalV, AntalL);
    resetShaft();
    ui.StepPan->setPosition(0);
    m_host.setGBoxV(AntalV);
    m_host.setGBoxL(AntalL);
    clearSelection();
    updateActions();
}

// The grid and the actions are left alone; every caller runs updateActions afterwards.
void TGalForm::clearSelection()
{
    m_selected = -1;
    picFilnavn.clear();
    ui.fileNameEdit->setFullText(QString());
    ui.widthEdit->clear();
    ui.heightEdit->clear();
    ui.feltLabel->clear();
}

void TGalForm::countButton(bool vandret, int delta)
{
    // The grid is emptied, and with it the selection; the user loads again with the new count.
    ui.BibPan->setBibliotek(QString());
    ui.mappeEdit->setFullText(QString());
    clearSelection();
    bool atMinimum = false;
    // When atMinimum is set, the host's info line reports that one cell is the least count.
    const int n = steppedCount(vandret ? AntalV : AntalL, delta, &atMinimum);
    if (atMinimum)
        m_host.UdskrivInfo(QStringLiteral("Et felt er mindste feltantal"));
    (vandret ? ui.horizontalEdit : ui.verticalEdit)->setText(QString::number(n));
    // The field did not change when the count stayed at its minimum.
    if (vandret)
        AntalV = n;
    else
        AntalL = n;
    updateActions();
}

// The table is keyed by the object names countRow gives the plus and minus buttons, the only
// objects that install this filter. Entering a button shows its hint and leaving clears the host's
// info line; the event is always passed on, so the buttons still receive it.
bool TGalForm::eventFilter(QObject *watched, QEvent *event)
{
    static const QHash<QString, QString> hints = {
        {QStringLiteral("vandretPlus"), QStringLiteral("Forøg antal felter vandret.")},
        {QStringLiteral("vandretMinus"), QStringLiteral("Formindsk antal felter vandret.")},
        {QStringLiteral("lodretPlus"), QStringLiteral("Forøg antallet af lodrette felter.")},
        {QStringLiteral("lodretMinus"), QStringLiteral("Formindsk antallet af lodrette felter.")},
    };
    if (event->type() == QEvent::Enter)
        m_host.UdskrivInfo(hints.value(watched->objectName()));
    else if (event->type() == QEvent::Leave)
        m_host.UdskrivInfo(QString());
    return QWidget::eventFilter(watched, event);
}

// The index goes to the host, which hands it back through colIndex on the window's first show.
void TGalForm::chooseColour(int index)
{
    const QColor c = galColour(index);
    ui.BibPan->setFeltFarve(c.isValid() ? c : QColor());
    ui.colourButton->setIcon(swatch(c));
    m_host.setColIndex(index);
}

// Folder actions need a folder in the grid; picture actions need a selected picture name.
void TGalForm::updateActions()
{
    const bool folder = !ui.BibPan->Bibliotek().isEmpty();
    const bool picture = !picFilnavn.isEmpty();
    ui.OpenExplorer->setEnabled(folder);
    ui.CopyFolder->setEnabled(folder);
    for (QAction *a : {ui.Show, ui.Open, ui.Copy, ui.Delete})
        a->setEnabled(picture);
}

// The grid's folder is opened with the "open" verb through the host's launcher.
void TGalForm::OpenExplorerExecute()
{
    if (!ui.BibPan->Bibliotek().isEmpty())
        platform::shellExecute(m_host.launcher(), QStringLiteral("open"), ui.BibPan->Bibliotek());
}

// The folder, not a picture, goes to the host's RegisterFilnavn.
void TGalForm::CopyFolderExecute()
{
    if (!ui.BibPan->Bibliotek().isEmpty())
        m_host.RegisterFilnavn(ui.BibPan->Bibliotek());
}

void TGalForm::ShowExecute()
{
    if (!picFilnavn.isEmpty())
        m_host.selectFromGal(picFilnavn);
}

void TGalForm::OpenExecute()
{
    if (!picFilnavn.isEmpty())
        m_host.runFilname(picFilnavn);
}

void TGalForm::CopyExecute()
{
    if (!picFilnavn.isEmpty())
        m_host.RegisterFilnavn(picFilnavn);
}

// The question shows the bare file name, broken to fit the box. The file is checked again after
// the answer, and a file that is gone by then makes the method return without a message.
void TGalForm::DeleteExecute()
{
    if (picFilnavn.isEmpty())
        return;
    const QString path = picFilnavn;
    if (!Tspform::ask(QStringLiteral("Filnavn:\r") + brokenName(winpath::fileName(path)) + QStringLiteral("\r")
                      + QStringLiteral("Skal filen slettes til papirkurven?")))
        return;
    if (!platform::fileExists(path))
        return;
    // Exactly the confirmed file goes to the recycle bin. The explorer's delete would take
    // what the copy lists hold, or its first file when the picture is not found there.
    m_host.selectFromGal(path);
    // If the move fails, the name is shown and the selection and grid stay as they are.
    if (platform::moveToTrash(path) != platform::FsResult::Ok) {
        Tinfform::showMessage(QStringLiteral("Filen kunne ikke slettes til papirkurven:\r") + winpath::fileName(path));
        return;
    }
    // After a move the host updates its explorers, the selection is cleared, the grid is re-laid
    // with the same counts and the shaft gets the grid's new total.
    m_host.afterDelete(path);
    clearSelection();
    ui.BibPan->NyeFelterVL(AntalV, AntalL);
    resetShaft();
    updateActions();
}

// opstart is cleared here, so the host's colour is applied on the first show only; later shows
// keep the colour chosen since. Each show gives the grid the focus.
void TGalForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (opstart) {
        opstart = false;
        chooseColour(m_host.colIndex());
    }
    ui.BibPan->setFocus();
}

// Each activation of the window also gives the grid the focus, just as each show does.
bool TGalForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        ui.BibPan->setFocus();
    return QWidget::event(event);
}

// The counts go to the host on close as well as on each load and each accepted field change.
void TGalForm::closeEvent(QCloseEvent *event)
{
    m_host.setGBoxV(AntalV);
    m_host.setGBoxL(AntalL);
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------------------------------

void NameField::setFullText(const QString &t)
{
    m_full = t;
    setToolTip(t);
    elide();
}

// Each resize shortens again from m_full, so widening the field shows more of the name.
void NameField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    elide();
}

// With a content width of 200 and a frame metric of 1, room is 200 - 2 - 6 = 192 pixels, and never
// less than 10. ElideMiddle keeps both the start and the end of a path, and the cursor at 0 shows
// the text from its start.
void NameField::elide()
{
    // The frame and the text margins take a few pixels of the width.
    const int room = contentsRect().width() - 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 6;
    setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, qMax(room, 10)));
    setCursorPosition(0);
}
