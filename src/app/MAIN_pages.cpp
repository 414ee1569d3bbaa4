// The side panels of the main window and the pages they hold.
#include "MAIN.h"
#include "commandspage.h"
#include "consoles.h"
#include "favoritespage.h"
#include "findpage.h"
#include "helppage.h"
#include "historypage.h"
#include "holidayspage.h"
#include "homestructures.h"
#include "notespage.h"
#include "programspage.h"
#include "quickaccesspage.h"
#include "radiogroup.h"
#include "slotspage.h"

#include "dialogs/infUnit.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Headings of the left panel's five tabs, in the same order as the pages that buildLeftPanel adds;
// the same index is used for the tab tool tip and, in leftPageChanged, for the heading label,
// whose bound of 5 matches these five entries.
const char *const kLeftHeadings[] = {"Funktioner", "Gemte strukturer", "Egenskaber", "Information", "Stifinder"};
// Headings of the right panel's eight tabs, in page order. Slot 6 is null because that page's
// heading is DatoerCaption, which is read at run time. For that reason buildRightPanel and
// rightPageChanged test for index 6 or null before converting an entry.
const char *const kRightHeadings[] = {"Aktiverbare mapper",        "Besøgte mapper", "Favoritter", "Programmer",
                                      "Søg efter filer og mapper", "Notater",        nullptr,      "Dos"};
// Theme icon names for the left tabs, one per heading; buildLeftPanel falls back to a standard
// style icon when the theme has no icon of that name.
const char *const kLeftIcons[] = {"applications-utilities", "view-list-tree", "configure", "help-contents",
                                  "system-file-manager"};
// Theme icon names for the right tabs, one per page in kRightHeadings order, each with a standard
// folder icon as fallback.
const char *const kRightIcons[] = {"folder-favorites", "document-open-recent", "bookmarks",     "applications-other",
                                   "edit-find",        "view-pim-notes",       "view-calendar", "utilities-terminal"};

// The label starts empty and gets its text only from leftPageChanged or rightPageChanged; the
// object name lets the style sheet address panel headings.
QLabel *heading(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QStringLiteral("panelHeading"));
    return l;
}

// The one hint serves as both status-bar text and hover tip, so the two never differ for these
// check boxes.
QCheckBox *check(const QString &caption, const QString &hint, bool ticked, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setStatusTip(hint);
    c->setToolTip(hint);
    c->setChecked(ticked);
    return c;
}

// A row of a control and its information button.
QWidget *withInfo(QWidget *control, const std::function<void()> &onInfo, QWidget *parent)
{
    // The control gets stretch 1 and the button stretch 0, so the control takes all spare width
    // and the button keeps its own size.
    auto *row = new QWidget(parent);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(control, 1);
    auto *b = new QToolButton(row);
    b->setText(QStringLiteral("i"));
    b->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information")));
    b->setIconSize(QSize(14, 14));
    b->setAutoRaise(true);
    // Beside the longest captions of a 286-pixel panel every pixel counts: the button is
    // no wider than its icon needs.
    b->setStyleSheet(QStringLiteral("QToolButton { padding: 1px; }"));
    // The row is the connection's context, so the connection ends when the row is destroyed; the
    // button's click runs onInfo, which either fills a page's information label or opens a
    // message.
    QObject::connect(b, &QToolButton::clicked, row, onInfo);
    // The button is aligned to the top, so it stays beside the caption of a tall control such as a
    // multi-line radio group.
    l->addWidget(b, 0, Qt::AlignTop);
    return row;
}

// Each option page has one of these labels, and its controls' information buttons write into it.
// The minimum height keeps room for a few wrapped lines even while the label is empty.
QLabel *infoLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setWordWrap(true);
    l->setMinimumHeight(90);
    l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return l;
}

// The information texts use '\r' as their line separator; it becomes '\n', where a plain-text
// label breaks the line. For example "a\rb" shows as two lines, a and b.
QString br(const char *text) { return QString::fromUtf8(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// The side panels keep their pixel widths; their texts are set in the 8-point size those
// widths were made for, so that they read in full with any desktop font.
// Marks the controls whose size panelFontThroughout set, as against a size of their own.
constexpr char kPanelFont[] = "vedrolinPanelFont";

// Caps the panel font at 8 points and never raises it. A 10-point desktop font becomes 8 and a
// 7-point one stays 7. A font with no point size (pointSizeF not above 0) also gets 8.
void panelFont(QWidget *panel)
{
    QFont f = panel->font();
    f.setPointSizeF(std::min(f.pointSizeF() > 0 ? f.pointSizeF() : 8.0, 8.0));
    panel->setFont(f);
}

// Under the program's style sheet a control takes its parent's font only when it is first
// polished, and the pages are built, and measured, before they enter the panel: once the
// panel stands, every control that chose no size of its own gets the panel's.
void panelFontThroughout(QWidget *panel)
{
    // The panel's size, already set by panelFont, is the one every control is brought to.
    const qreal size = panel->font().pointSizeF();
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        // Controls already at the size are skipped. So is any control that set its own font,
        // unless the mark shows the font was set here. Marked controls are sized again after a
        // style change has put their size back.
        if (w->font().pointSizeF() == size || (w->testAttribute(Qt::WA_SetFont) && !w->property(kPanelFont).toBool()))
            continue;
        QFont f = w->font();
        f.setPointSizeF(size);
        w->setFont(f);
        // Without this mark, the next pass would take the font set here for one of the control's
        // own and leave the control alone.
        w->setProperty(kPanelFont, true);
    }
}

// A new style sheet (another visual style, or the panel moved into the window) polishes
// the controls again: the panel's size is given again once that is done.
class PanelFontKeeper : public QObject
{
public:
    // The panel is the keeper's parent, so the keeper is deleted with the panel. Only the panel's
    // own events are filtered, not those of its children.
    explicit PanelFontKeeper(QWidget *panel) : QObject(panel), m_panel(panel) { panel->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Both a style change and showing the panel can repolish the controls; m_pending merges
        // several such events into one pass.
        if (watched == m_panel && (event->type() == QEvent::StyleChange || event->type() == QEvent::Show)
            && !m_pending) {
            m_pending = true;
            // A zero-delay timer runs after the current event, and with it the repolish, has
            // finished; the keeper as context drops the call if the keeper is gone.
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                panelFontThroughout(m_panel);
            });
        }
        // Returning false lets the panel handle the event as usual; the filter only watches.
        return false;
    }

private:
    // The watched panel, which is also the parent, so the pointer lives as long as the keeper.
    QWidget *m_panel;
    // True from scheduling a pass until it runs, so a burst of events queues just one pass.
    bool m_pending = false;
};

// Narrow margins inside a side-panel page and its group boxes: the panel's fixed width is
// for the controls, not for frames within frames.
void narrowMargins(QWidget *page)
{
    // Only ever lowers the left and right margins and leaves top and bottom as they are. A left
    // margin of 9 with side 1 becomes 1, while a margin of 0 stays 0. A widget without a layout is
    // ignored.
    const auto smal = [](QLayout *l, int side) {
        if (!l)
            return;
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(std::min(m.left(), side), m.top(), std::min(m.right(), side), m.bottom());
    };
    smal(page->layout(), 1);
    // findChildren searches recursively, so group boxes nested at any depth get the 2-pixel limit.
    for (QWidget *w : page->findChildren<QWidget *>())
        if (qobject_cast<QGroupBox *>(w))
            smal(w->layout(), 2);
}

// A page taller than the panel scrolls instead of being squeezed. With widgetResizable the page
// follows the area's width. The area has no parent until it is added as a tab.
QWidget *scrolled(QWidget *page)
{
    narrowMargins(page);
    auto *area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

QWidget *Tmainform::buildLeftPanel()
{
    // The left panel's 286-pixel width is what the font and margin handling in this file is fitted
    // to.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panelV"));
    panel->setFixedWidth(286);
    panel->setMaximumWidth(286);
    panelFont(panel);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    ui.bogVTekstLabel = heading(panel);
    l->addWidget(ui.bogVTekstLabel);
    ui.panelBog1 = new QTabWidget(panel);
    ui.panelBog1->setObjectName(QStringLiteral("panelBog1"));
    ui.panelBog1->setTabPosition(QTabWidget::West);
    // The list order sets the tab indices 0 to 4 and must match kLeftHeadings and kLeftIcons.
    // helpPage is stored in the member as it is created.
    const QList<QWidget *> pages = {buildFunctionsPage(), buildSlotsPage(), buildOptionsPage(), helpPage = new HelpPage,
                                    buildExplorerPage()};
    // Tabs carry only an icon; the heading appears in the tool tip and, on a page change, in
    // bogVTekstLabel.
    for (int i = 0; i < pages.size(); ++i) {
        const int index = ui.panelBog1->addTab(
            pages[i],
            QIcon::fromTheme(QString::fromLatin1(kLeftIcons[i]), style()->standardIcon(QStyle::SP_FileDialogInfoView)),
            QString());
        ui.panelBog1->setTabToolTip(index, QString::fromUtf8(kLeftHeadings[i]));
    }
    // The tabs are added before this connection, so the currentChanged that comes from adding the
    // first tab does not reach leftPageChanged.
    connect(ui.panelBog1, &QTabWidget::currentChanged, this, &Tmainform::leftPageChanged);
    l->addWidget(ui.panelBog1, 1);

    // Under the tabs is a button row: a help button for the current page, then one button per
    // action.
    auto *buttons = new QHBoxLayout;
    auto *helpButton = new QToolButton(panel);
    helpButton->setIcon(
        QIcon::fromTheme(QStringLiteral("help-about"), style()->standardIcon(QStyle::SP_MessageBoxQuestion)));
    helpButton->setToolTip(QStringLiteral("Information om aktuelle side"));
    helpButton->setStatusTip(helpButton->toolTip());
    connect(helpButton, &QToolButton::clicked, this, &Tmainform::infoLeftClick);
    buttons->addWidget(helpButton);
    // setDefaultAction makes each button take its text, icon, tip and enabled state from the
    // action and trigger it.
    for (QAction *a : {ui.aVisStifinder, ui.aGoToSS, ui.aGoToSS3, ui.aVisKlipbordet}) {
        auto *b = new QToolButton(panel);
        b->setDefaultAction(a);
        buttons->addWidget(b);
    }
    // The icons are set after the buttons exist; buttons follow later changes to their default
    // action, so they show these icons.
    ui.aGoToSS->setIcon(QIcon::fromTheme(QStringLiteral("go-last"), style()->standardIcon(QStyle::SP_ArrowForward)));
    ui.aGoToSS3->setIcon(
        QIcon::fromTheme(QStringLiteral("edit-paste"), style()->standardIcon(QStyle::SP_DialogApplyButton)));
    buttons->addStretch();
    l->addLayout(buttons);
    // Run once all pages are in the panel, since the pages were built and measured before it; the
    // keeper repeats the pass after later style changes and each show.
    panelFontThroughout(panel);
    new PanelFontKeeper(panel);
    return panel;
}

QWidget *Tmainform::buildFunctionsPage()
{
    // funkBog has no parent here; it gets one when buildLeftPanel adds it as a tab.
    ui.funkBog = new QTabWidget;
    auto *programs = new QWidget;
    auto *pl = new QVBoxLayout(programs);
    auto *title = new QLabel(QStringLiteral("Nem-funktioner"), programs);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    pl->addWidget(title);
    // Each inner list becomes one row of text-only buttons, in this order.
    const QList<QList<QAction *>> groups = {
        {ui.aStifinder, ui.aVisStifinder},         {ui.visKalender, ui.aBilledGal, ui.aWmi},
        {ui.findTekst, ui.winApp, ui.OpretSmappe}, {ui.progInsert, ui.opretGenveje, ui.aInfo},
        {ui.aInsertGenvej, ui.aFindDoc},           {ui.aPapirkurv}};
    // Only the side margins are narrowed; the top and bottom margins keep the style's values.
    pl->setContentsMargins(2, pl->contentsMargins().top(), 2, pl->contentsMargins().bottom());
    for (const QList<QAction *> &group : groups) {
        auto *row = new QHBoxLayout;
        row->setSpacing(2);
        for (QAction *a : group) {
            auto *b = new QToolButton(programs);
            b->setDefaultAction(a);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            // Never narrower than its caption: a row that shrank would cut the words.
            b->setMinimumWidth(std::max(70, b->sizeHint().width()));
            row->addWidget(b);
        }
        row->addStretch();
        pl->addLayout(row);
        // The console buttons go directly under the row that holds aStifinder, which is the first
        // row.
        if (group.contains(ui.aStifinder))
            pl->addLayout(buildConsoleRow(programs));
    }
    pl->addWidget(buildWebSearch(programs));
    pl->addStretch();
    ui.funkBog->addTab(programs, QStringLiteral("Programmer"));

    auto *choices = new QWidget;
    auto *cl = new QVBoxLayout(choices);
    auto *text =
        new QLabel(QStringLiteral("Programmer kan åbnes internt i eller externt uden for programmet."), choices);
    text->setWordWrap(true);
    cl->addWidget(text);
    const QStringList items{QStringLiteral("Internt"), QStringLiteral("Externt")};
    const QString hint = QStringLiteral("Åben program internt eller externt");
    // Every group shares the two items and the hint. The lambda captures by reference, which holds
    // because it is only called within this function.
    auto make = [&](const char *caption) {
        auto *g = new RadioGroup(QString::fromUtf8(caption), items, hint, choices, true);
        cl->addWidget(g);
        return g;
    };
    ui.openInfo = make("Information");
    ui.openGenveje = make("Genveje");
    ui.openProgrammer = make("Indfør programmer");
    ui.openStrukturer = make("Opret strukturer");
    ui.openTekstfiler = make("Søg i tekstfiler");
    ui.openBilleder = make("Billeder");
    ui.openKalender = make("Kalender");
    ui.openWmi = make("WMI");
    ui.openPapirkurv = make("Papirkurv");
    cl->addStretch();
    // Only the choices tab is wrapped in a scroll area, since its nine groups together exceed the
    // panel's height.
    ui.funkBog->addTab(scrolled(choices), QStringLiteral("Egenskaber"));
    return ui.funkBog;
}

QBoxLayout *Tmainform::buildConsoleRow(QWidget *parent)
{
    auto *row = new QHBoxLayout;
    // Two buttons, each given as caption and hint; the handler is chosen by comparing the caption
    // with the second entry.
    const std::pair<const char *, const char *> buttons[] = {{"PowerShell", "Åben en PowerShell-konsol"},
                                                             {"Dos", "Åben en dos-konsol"}};
    for (const auto &[caption, hint] : buttons) {
        auto *b = new QToolButton(parent);
        b->setText(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(hint));
        b->setStatusTip(b->toolTip());
        b->setMinimumWidth(70);
        // Compares pointers, not text. caption is a copy of the element's pointer, so it equals
        // buttons[1].first only on the second pass.
        const bool dos = caption == buttons[1].first;
        connect(b, &QToolButton::clicked, this,
                [this, dos] { dos ? konsolDosKnapClick(*this) : konsolPowerShellKnapClick(*this); });
        row->addWidget(b);
    }
    row->addStretch();
    return row;
}

QWidget *Tmainform::buildSlotsPage()
{
    // The slots page is kept in a member and wrapped in a scroll area on return.
    slotsPage = new SlotsPage(*this);
    slotsPage->addCommands(QStringLiteral("Hjemmelavede strukturer"), {homeStructures->aInsertMappe, ui.OpretSmappe});
    // The first five structure labels of the slots page are copied into ui, so code that works
    // through ui reaches them without the page.
    for (int i = 0; i < 5; ++i)
        ui.strukLabel[i] = slotsPage->ui.strukLabel[i];
    return scrolled(slotsPage);
}

QWidget *Tmainform::buildOptionsPage()
{
    ui.redskabsBog = new QTabWidget;

    // "Side 1"
    auto *side1 = new QWidget;
    auto *s1 = new QVBoxLayout(side1);
    // The label is created first because the information lambdas below write to it; it is added to
    // the layout at the bottom of the page.
    ui.sideLabel1 = infoLabel(side1);
    ui.designBox = new QComboBox(side1);
    // At most nine designs show before the list scrolls.
    ui.designBox->setMaxVisibleItems(9);
    ui.designBox->setStatusTip(QStringLiteral("Vælg programdesign"));
    ui.designBox->setToolTip(ui.designBox->statusTip());
    s1->addWidget(ui.designBox);
    ui.opstartCheck =
        new RadioGroup(QStringLiteral("Program opstart"), {QStringLiteral("Standard"), QStringLiteral("Fleksibel")},
                       QStringLiteral("Vælg opstartstype"), side1);
    s1->addWidget(withInfo(
        ui.opstartCheck,
        [this] {
            // The text is set only when the information button is clicked, and clearing it is left
            // to leftPageChanged.
            ui.sideLabel1->setText(
                br("Standard opstart rummer lidt flere givne options for udseende, medens den fleksible retter "
                   "sig mere efter, hvordan programmet blev lukket sidste gang, det blev brugt."));
        },
        side1));
    ui.sideCheck = check(QStringLiteral("Skift automatisk side"),
                         QStringLiteral("Skift automatisk side i venstre panel alt efter funktion"), true, side1);
    s1->addWidget(withInfo(
        ui.sideCheck,
        [this] {
            ui.sideLabel1->setText(
                br("Automatisk sideskift angår: Klipbord, Stifinder samt Information.\rNår valgt åbnes relevant "
                   "side i venstre panel ved aktivering af nævnte, hvis relevant."));
        },
        side1));
    auto *venstre = new QGroupBox(QStringLiteral("Venstre panel"), side1);
    auto *vl = new QVBoxLayout(venstre);
    ui.panelCheck1 = new RadioGroup(QStringLiteral("Placering"), {QStringLiteral("Venstre"), QStringLiteral("Højre")},
                                    QStringLiteral("Panel placering"), venstre, true);
    vl->addWidget(ui.panelCheck1);
    s1->addWidget(venstre);
    auto *hoejre = new QGroupBox(QStringLiteral("Højre panel"), side1);
    auto *hl = new QVBoxLayout(hoejre);
    ui.panelCheck2 = new RadioGroup(QStringLiteral("Placering"), {QStringLiteral("Højre"), QStringLiteral("Venstre")},
                                    QStringLiteral("Panel placering"), hoejre, true);
    hl->addWidget(ui.panelCheck2);
    s1->addWidget(hoejre);
    auto *maxBox = new QGroupBox(QStringLiteral("Maximum antal elementer i søgelister"), side1);
    auto *ml = new QHBoxLayout(maxBox);
    ui.maxFindEdit = new QLineEdit(maxBox);
    // Read-only with up to three characters: the value is changed only through the up and down
    // buttons, via maxOpKnapClick and maxNedKnapClick.
    ui.maxFindEdit->setReadOnly(true);
    ui.maxFindEdit->setMaxLength(3);
    ui.maxFindEdit->setStatusTip(QStringLiteral("Anvendes ved søgning i mappe og filnavne"));
    ui.maxFindEdit->setToolTip(ui.maxFindEdit->statusTip());
    auto *up = new QToolButton(maxBox);
    up->setArrowType(Qt::UpArrow);
    auto *down = new QToolButton(maxBox);
    down->setArrowType(Qt::DownArrow);
    connect(up, &QToolButton::clicked, this, &Tmainform::maxOpKnapClick);
    connect(down, &QToolButton::clicked, this, &Tmainform::maxNedKnapClick);
    ml->addWidget(ui.maxFindEdit);
    ml->addWidget(up);
    ml->addWidget(down);
    s1->addWidget(maxBox);
    auto *reset = new QPushButton(QStringLiteral("Sæt standard egenskaber"), side1);
    reset->setStatusTip(QStringLiteral("Sæt værdier til forudbestemte værdier"));
    reset->setToolTip(reset->statusTip());
    // Resetting all options to their defaults is left to infbutSEClick.
    connect(reset, &QPushButton::clicked, this, &Tmainform::infbutSEClick);
    s1->addWidget(reset);
    s1->addWidget(new QLabel(QStringLiteral("Information"), side1));
    s1->addWidget(ui.sideLabel1);
    s1->addStretch();
    ui.redskabsBog->addTab(scrolled(side1), QStringLiteral("Side 1"));

    // "Side 2"
    auto *side2 = new QWidget;
    auto *s2 = new QVBoxLayout(side2);
    ui.sideLabel2 = infoLabel(side2);
    // info2 returns a click handler that keeps the text pointer. String literals have static
    // storage, so the pointer stays valid for as long as the button lives.
    auto info2 = [this](const char *text) { return [this, text] { ui.sideLabel2->setText(br(text)); }; };
    ui.CheckStrukturLinjer =
        check(QStringLiteral("Mappestruktur med linjer"),
              QStringLiteral("Vis Stifindere med eller uden linjer i mappestrukturen"), true, side2);
    s2->addWidget(withInfo(ui.CheckStrukturLinjer,
                           info2("Vis Stifindere med eller uden linjer i mappestrukturen.\r"
                                 "Niveauerne bevares naturligvist."),
                           side2));
    ui.Fontbox = new RadioGroup(QStringLiteral("Fontstørrelse"),
                                {QStringLiteral("Lille"), QStringLiteral("Mellem"), QStringLiteral("Stor")},
                                QStringLiteral("Bestem fontstørrelse"), side2, true);
    ui.Fontbox->setItemIndex(2);
    s2->addWidget(withInfo(ui.Fontbox,
                           info2("Fontstørrelse der anvendes i Struktur 1 samt Struktur 2 kan bestemmes som lille, "
                                 "mellem eller stor."),
                           side2));
    // Four choices side by side are wider than the panel: they stand one above the other.
    ui.redskabsCheck =
        new RadioGroup(QStringLiteral("Redskabslinje"),
                       {QStringLiteral("Tekst"), QStringLiteral("Oppe"), QStringLiteral("Nede"), QStringLiteral("Ude")},
                       QStringLiteral("Vælg redskabslinjetype og placering"), side2, false);
    s2->addWidget(withInfo(ui.redskabsCheck,
                           info2("Vælges Tekst vises redskabs-linjen nederst med funktions-tekst. Ellers vises "
                                 "den uden tekst."),
                           side2));
    ui.FremFormCheck =
        new RadioGroup(QStringLiteral("Fremstillingsform"), {QStringLiteral("Niveauer"), QStringLiteral("Punkter")},
                       QStringLiteral("Fremstillingsdform for hjemmelavede strukturer"), side2, true);
    s2->addWidget(withInfo(ui.FremFormCheck,
                           info2("Det kan bestemmes om hjemmelavede strukturer skal vises som niveau eller punkt "
                                 "strukturer."),
                           side2));
    ui.sfOpstartsCheck = check(QStringLiteral("Ny uden betingelser"),
                               QStringLiteral("Kun første Stifinder anvender betingelser"), true, side2);
    s2->addWidget(withInfo(ui.sfOpstartsCheck,
                           info2("Første Stifinder åbnes altid med givne betingelser bestem af sidste "
                                 "programlukning.\rHvis ikke valgt åbnes de næste ligeså.\rEllers åbnes de ved "
                                 "standard indhold."),
                           side2));
    ui.medtagPrivatCheck = check(QStringLiteral("Medtag privatmapper"),
                                 QStringLiteral("Medtag privatmapper i venstre mappestruktur"), false, side2);
    s2->addWidget(withInfo(ui.medtagPrivatCheck,
                           info2("Ved standardstrukturer kan det bestemmes om privat-mapperne skal vises "
                                 "eller ej i Struktur 1."),
                           side2));
    ui.placerPrivatCheck =
        check(QStringLiteral("Placer øverst"), QStringLiteral("Placer øverst eller nederst"), true, side2);
    s2->addWidget(withInfo(ui.placerPrivatCheck,
                           info2("Hvis privat-mapper vises, kan det bestemmes om de skal vises øverst eller "
                                 "neders i strukturen."),
                           side2));
    s2->addWidget(ui.sideLabel2);
    s2->addStretch();
    ui.redskabsBog->addTab(scrolled(side2), QStringLiteral("Side 2"));

    // "Klipbord"
    auto *klip = new QWidget;
    auto *k = new QVBoxLayout(klip);
    ui.klipLabel = infoLabel(klip);
    // Same pattern as info2, but it writes to the Klipbord tab's label.
    auto infoK = [this](const char *text) { return [this, text] { ui.klipLabel->setText(br(text)); }; };
    auto *lists = new QGroupBox(QStringLiteral("Kopieringslister"), klip);
    auto *ll = new QVBoxLayout(lists);
    ui.kopiCheck = check(QStringLiteral("Vis kopieringslister"), QStringLiteral("Vis kopilister efter hver kopiering"),
                         false, lists);
    ll->addWidget(
        withInfo(ui.kopiCheck, infoK("Vælg om kopierings-listerne skal vises efter hver kopierings-handling."), lists));
    ui.rydCheck = check(QStringLiteral("Ryd kopieringslister"), QStringLiteral("Ryd lister efter Sæt-ind funktionen"),
                        true, lists);
    ll->addWidget(withInfo(ui.rydCheck,
                           infoK("Vælg om alle valgte emner i listerne skal slettes efter \"Sæt-ind\" eller bevares "
                                 "og altså slettes manuelt når relevant."),
                           lists));
    k->addWidget(lists);
    auto *boxes = new QGroupBox(QStringLiteral("Progressbokse"), klip);
    auto *bl = new QVBoxLayout(boxes);
    ui.LukCheck =
        check(QStringLiteral("Luk progressbokse"), QStringLiteral("Luk progress bokse efter handlinger"), true, boxes);
    bl->addWidget(withInfo(ui.LukCheck,
                           infoK("Bestem om progressbokse skal lukkes automatisk efter brug. I modsat fald skal de "
                                 "lukkes manuelt."),
                           boxes));
    k->addWidget(boxes);
    k->addWidget(ui.klipLabel);
    k->addStretch();
    ui.redskabsBog->addTab(scrolled(klip), QStringLiteral("Klipbord"));
    return ui.redskabsBog;
}

QWidget *Tmainform::buildExplorerPage()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    // Three read-only fields in a form layout, filled by code elsewhere.
    auto *facts = new QFormLayout;
    ui.AktiveStrukturEdit = new QLineEdit(page);
    ui.AktuelleElementEdit = new QLineEdit(page);
    ui.NavnEdit = new QLineEdit(page);
    for (QLineEdit *e : {ui.AktiveStrukturEdit, ui.AktuelleElementEdit, ui.NavnEdit})
        e->setReadOnly(true);
    facts->addRow(QStringLiteral("Struktur"), ui.AktiveStrukturEdit);
    facts->addRow(QStringLiteral("Element"), ui.AktuelleElementEdit);
    facts->addRow(QStringLiteral("Navn"), ui.NavnEdit);
    l->addLayout(facts);
    auto *favorit = new QToolButton(page);
    // The button takes its caption, icon and behaviour from aInsertFavoritmappe.
    favorit->setDefaultAction(aInsertFavoritmappe);
    l->addWidget(favorit);
    ui.spmBox = new RadioGroup(QStringLiteral("Spørg"),
                               {QStringLiteral("Altid"), QStringLiteral("Kun før slet"), QStringLiteral("Aldrig")},
                               QStringLiteral("Hvornår skal der spørges om handling skal gennemføres"), page);
    l->addWidget(ui.spmBox);
    ui.resultBox = new RadioGroup(QStringLiteral("Sæt ind"),
                                  {QStringLiteral("Overskriv ikke"), QStringLiteral("Overskriv"),
                                   QStringLiteral("Opret kopi"), QStringLiteral("Spørg")},
                                  QStringLiteral("Hvad skal der gøres i forbindelse med Sæt-ind funktionen"), page);
    l->addWidget(ui.resultBox);
    auto *cut = new QGroupBox(QStringLiteral("Klip funktionen"), page);
    auto *cl = new QVBoxLayout(cut);
    // This page has no information label, so its information buttons show their text in a message
    // through Tinfform::showMessage.
    auto box = [](const char *text) { return [text] { Tinfform::showMessage(QString::fromUtf8(text)); }; };
    ui.DelAfterPasteCheck =
        check(QStringLiteral("Elementer slettes efter Sæt-ind"),
              QStringLiteral("Klip: Valgte mapper og filer slettes efter de er kopierede til anden adresse: Ctrl+X"),
              false, cut);
    cl->addWidget(withInfo(ui.DelAfterPasteCheck,
                           box("\"Elementer slettes efter Sæt-ind\" afkrydses automatisk ved klip-funktionen "
                               "og fjernes igen efter udførte handlinger."),
                           cut));
    ui.papirkurvCheck = check(QStringLiteral("Slet til papirkurv"),
                              QStringLiteral("Slet til papirkurv ved Klip-funktionen"), true, cut);
    cl->addWidget(withInfo(ui.papirkurvCheck,
                           box("Afkryds \"Slet til papirkurv\" for at slette til papirkurv.\rEllers slettes "
                               "elementerne permanent."),
                           cut));
    ui.DragDropCheck = check(QStringLiteral("Slet aldrig efter Drag-Drop"),
                             QStringLiteral("Slet ikke efter drag-drop selvom det er på samme drev"), true, cut);
    cl->addWidget(withInfo(ui.DragDropCheck,
                           box("Hvis \"Slet aldrig efter Drag-Drop\" er valg, slettes der ikke efter "
                               "Drag-Drop-kopiering.\rHeller ikke selvom det foregår på samme drev."),
                           cut));
    ui.opdaterCheck = check(QStringLiteral("Auto-opdater efter sæt ind"),
                            QStringLiteral("Opdater altid struktur 1 automatisk efter Sæt-ind funktion"), true, cut);
    cl->addWidget(withInfo(ui.opdaterCheck,
                           box("Bestem om struktur 1, mappestrukturen, altid skal opdateres efter \"Sæt-Ind\" eller "
                               "ej.\rHvis ikke skal den opdateres manuelt efter handlinger, hvor det er nødvendigt."),
                           cut));
    l->addWidget(cut);
    l->addStretch();
    return scrolled(page);
}

QWidget *Tmainform::buildRightPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panelH"));
    // The right panel is 302 pixels wide, 16 more than the left; its font and margins are handled
    // as the left panel's are.
    panel->setFixedWidth(302);
    panel->setMaximumWidth(302);
    panelFont(panel);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    ui.bogTekstLabel = heading(panel);
    l->addWidget(ui.bogTekstLabel);
    ui.panelBog2 = new QTabWidget(panel);
    ui.panelBog2->setObjectName(QStringLiteral("panelBog2"));
    ui.panelBog2->setTabPosition(QTabWidget::East);

    // The array order sets the tab indices and must match kRightHeadings and kRightIcons;
    // rightPageChanged depends on the holidays page being at index 6.
    QWidget *pages[8] = {
        quickAccessPage = new QuickAccessPage(*this),
        historyPage = new HistoryPage(*this),
        favoritesPage = new FavoritesPage(*this),
        programsPage = new ProgramsPage(*this),
        findPage = new FindPage(*this),
        ui.notesPage = new NotesPage(*this),
        ui.holidaysPage = new HolidaysPage(*this),
        ui.commandsPage = new CommandsPage(*this),
    };
    // Widgets owned by the pages are copied into ui, so code that uses ui reaches them directly;
    // the pages stay their owners.
    ui.dosBoxen = ui.commandsPage->ui.dosBoxen;
    ui.programLabel = programsPage->ui.programLabel;
    ui.mappeBox = quickAccessPage->ui.mappeBox;
    ui.HistorieListe = historyPage->ui.HistorieListe;
    ui.favoritliste = favoritesPage->ui.favoritliste;
    ui.favfilerListe = favoritesPage->ui.favfilerListe;
    ui.mappeBoxen = findPage->ui.mappeBoxen;
    ui.filBoxen = findPage->ui.filBoxen;
    // The find page places the four structure actions; the home structures in turn use two actions
    // of the quick-access page.
    findPage->placeStructureActions({homeStructures->mappePunktstruktur, homeStructures->mappeNiveaustruktur,
                                     homeStructures->filPunktstruktur, homeStructures->filNiveaustruktur});
    connect(findPage, &FindPage::helpRequested, this, &Tmainform::InfoHelp);
    homeStructures->useSpecialFolderActions(quickAccessPage->ui.aStrukPunkt, quickAccessPage->ui.aStrukNiveau);
    ui.dosCheck = ui.commandsPage->ui.dosCheck;
    for (int i = 0; i < 8; ++i) {
        // For the null slot 6 the tip is DatoerCaption, the same text rightPageChanged puts in the
        // heading.
        const QString tip = kRightHeadings[i] ? QString::fromUtf8(kRightHeadings[i]) : DatoerCaption;
        const int index = ui.panelBog2->addTab(
            pages[i], QIcon::fromTheme(QString::fromLatin1(kRightIcons[i]), style()->standardIcon(QStyle::SP_DirIcon)),
            QString());
        ui.panelBog2->setTabToolTip(index, tip);
    }
    connect(ui.panelBog2, &QTabWidget::currentChanged, this, &Tmainform::rightPageChanged);
    l->addWidget(ui.panelBog2, 1);
    // As on the left, this runs after every page is in place, and the keeper repeats it later.
    panelFontThroughout(panel);
    new PanelFontKeeper(panel);
    return panel;
}

void Tmainform::leftPageChanged(int index)
{
    // Clears the information texts so an explanation from one page does not stay behind on
    // another. The null test covers labels that do not exist yet.
    for (QLabel *l : {ui.sideLabel1, ui.sideLabel2, ui.klipLabel}) {
        if (l)
            l->clear();
    }
    // Index is -1 when no tab is current; only 0 to 4 index kLeftHeadings, so anything else leaves
    // the heading unchanged.
    if (index >= 0 && index < 5)
        ui.bogVTekstLabel->setText(QString::fromUtf8(kLeftHeadings[index]));
}

void Tmainform::rightPageChanged(int index)
{
    // The holidays page is told on every change whether it is now the shown page, so it also
    // learns when it has been left.
    ui.holidaysPage->pageShown(index == 6);
    // Index 6 takes DatoerCaption because its kRightHeadings slot is null. Any other index from 0
    // to 7 takes its table entry, and -1 leaves the heading unchanged.
    if (index == 6)
        ui.bogTekstLabel->setText(DatoerCaption);
    else if (index >= 0 && index < 8)
        ui.bogTekstLabel->setText(QString::fromUtf8(kRightHeadings[index]));
}
