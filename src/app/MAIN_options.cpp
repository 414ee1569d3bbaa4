// The main settings: reading them at start, writing them at shutdown, and the handlers
// of the option pages.
#include "MAIN.h"
#include "favoritespage.h"
#include "findpage.h"
#include "mainexplorerhost.h"
#include "notespage.h"
#include "radiogroup.h"
#include "styles.h"

#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "explorer/win.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

// The style names are added before the activated handler is connected.
void Tmainform::connectOptionHandlers()
{
    ui.designBox->addItems(visualStyleNames());
    connect(ui.designBox, &QComboBox::activated, this, &Tmainform::designBoxChange);
    // "Program opstart" and "Fremstillingsform" share the right panel's handler.
    connect(ui.panelCheck1, &RadioGroup::itemChanged, this, &Tmainform::placePanels);
    connect(ui.panelCheck2, &RadioGroup::itemChanged, this, &Tmainform::placePanels);
    connect(ui.opstartCheck, &RadioGroup::itemChanged, this, &Tmainform::placePanels);
    connect(ui.FremFormCheck, &RadioGroup::itemChanged, this, &Tmainform::placePanels);
    // Font size, tool line and tree lines reach every open explorer at once.
    connect(ui.redskabsCheck, &RadioGroup::itemChanged, this, [this](int i) {
        strukFunk = i;
        // static_cast is enough here because explorers() only returns explorer windows.
        for (QWidget *w : explorers())
            static_cast<Twinform *>(w)->setRedskabslinje();
    });
    connect(ui.Fontbox, &RadioGroup::itemChanged, this, [this] {
        for (QWidget *w : explorers())
            static_cast<Twinform *>(w)->setFontSize();
    });
    connect(ui.CheckStrukturLinjer, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : explorers())
            static_cast<Twinform *>(w)->controls().MappeStruktur->setShowLines(on);
    });
}

// Returns while the middle splitter is not built yet. The three parts are taken out and added back
// in the computed order, and only the MDI area gets stretch factor 1.
void Tmainform::placePanels()
{
    if (!m_middle)
        return;
    const bool leftOnLeft = ui.panelCheck1->itemIndex() != 1;
    const bool rightOnRight = ui.panelCheck2->itemIndex() != 1;
    m_middle->removeWidget(ui.panelV);
    m_middle->removeWidget(ui.panelH);
    m_middle->removeWidget(m_mdi);
    // Example: left index 1 and right index 0 give the order MDI area, left panel, right panel, so
    // both panels sit to the right of the MDI area.
    QList<QWidget *> order;
    if (leftOnLeft)
        order << ui.panelV;
    if (!rightOnRight)
        order << ui.panelH;
    order << m_mdi;
    if (!leftOnLeft)
        order << ui.panelV;
    if (rightOnRight)
        order << ui.panelH;
    for (QWidget *w : order)
        m_middle->addWidget(w, w == m_mdi ? 1 : 0);
    // Each book's tabs face the outer edge of its side.
    ui.panelBog1->setTabPosition(leftOnLeft ? QTabWidget::West : QTabWidget::East);
    ui.panelBog2->setTabPosition(rightOnRight ? QTabWidget::East : QTabWidget::West);
}

// Starting from the loaded copy keeps every field this method does not set at its loaded value.
MainSettings Tmainform::currentSettings() const
{
    // Lines that no control holds yet are written back as they were read.
    MainSettings s = m_loaded;
    s.designName = designName;
    s.opstart = ui.opstartCheck->itemIndex();
    s.height = height();
    s.leftPanel = !ui.panelV->isHidden();
    s.rightPanel = !ui.panelH->isHidden();
    s.width = width();
    s.left = x();
    s.top = y();
    s.rightPage = ui.panelBog2->currentIndex();
    s.leftPage = ui.panelBog1->currentIndex();
    s.LastStrukturNo = m_explorerHost->engineContext().mainLink.LastStrukturNo;
    s.medtagPrivat = ui.medtagPrivatCheck->isChecked();
    s.placerPrivat = ui.placerPrivatCheck->isChecked();
    s.fontIndex = ui.Fontbox->itemIndex();
    s.Vistoppanel = Vistoppanel;
    s.strukturWidth = strukturWidth;
    s.maxElementer = maxElementer;
    s.notatPanel = ui.notesPage->notatPanelHeight();
    s.BgPanel = findPage->bgPanelHeight();
    s.exeProgram = exeProgram;
    s.strukFunk = strukFunk;
    s.FremForm = ui.FremFormCheck->itemIndex();
    s.redskabsBog = ui.redskabsBog->currentIndex();
    s.favoritBog = favoritesPage->ui.favoritBog->currentIndex();
    s.GBoxV = GBoxV;
    s.GBoxL = GBoxL;
    s.colIndex = colIndex;
    s.sfOpstarts = ui.sfOpstartsCheck->isChecked();
    s.mappeBox = ui.mappeBox->itemIndex();
    s.sideCheck = ui.sideCheck->isChecked();
    s.OnClickIndex = OnClickIndex;
    s.OnClickCaption = OnClickCaption;
    s.openInfo = ui.openInfo->itemIndex();
    s.openGenveje = ui.openGenveje->itemIndex();
    s.openProgrammer = ui.openProgrammer->itemIndex();
    s.openStrukturer = ui.openStrukturer->itemIndex();
    s.openTekstfiler = ui.openTekstfiler->itemIndex();
    s.openBilleder = ui.openBilleder->itemIndex();
    s.openKalender = ui.openKalender->itemIndex();
    s.funkBog = ui.funkBog->currentIndex();
    s.dosCheck = ui.dosCheck->isChecked();
    for (int i = 0; i < 5; ++i)
        s.slotCaptions[i] = ui.strukLabel[i]->text();
    return s;
}

// The loaded settings are kept so that currentSettings can write back fields no control holds.
void Tmainform::applySettings(const MainSettings &s, bool fileExisted)
{
    m_loaded = s;
    // The width is fixed at 1228 first; the saved width is applied below only when opstart is 1.
    setMinimumWidth(1228);
    resize(1228, height());
    designName = s.designName;
    // When the saved style cannot be applied, "Sky" is used and becomes the remembered design.
    if (!applyVisualStyle(designName)) {
        designName = QStringLiteral("Sky");
        applyVisualStyle(designName);
    }
    ui.designBox->setCurrentText(designName);
    ui.opstartCheck->setItemIndex(s.opstart);
    // Window size, panels, pages; the Standard values when the mode is Standard.
    resize(width(), s.height);
    // Each panel is toggled only when its current visibility differs from the saved one.
    if (ui.panelV->isHidden() == s.leftPanel)
        aPanelVExecute();
    if (ui.panelH->isHidden() == s.rightPanel)
        aPanelHExecute();
    if (s.opstart == 1)
        resize(s.width, s.height);
    move(s.left, s.top);
    ui.panelBog2->setCurrentIndex(s.rightPage);
    ui.panelBog1->setCurrentIndex(s.leftPage);
    m_explorerHost->engineContext().mainLink.LastStrukturNo = s.LastStrukturNo;
    Vistoppanel = s.Vistoppanel;

    ui.medtagPrivatCheck->setChecked(s.medtagPrivat);
    ui.placerPrivatCheck->setChecked(s.placerPrivat);
    ui.Fontbox->setItemIndex(s.fontIndex);
    strukturWidth = s.strukturWidth;
    maxElementer = s.maxElementer;
    ui.maxFindEdit->setText(QString::number(maxElementer));
    ui.notesPage->setNotatPanelHeight(s.notatPanel);
    findPage->setBgPanelHeight(s.BgPanel);
    exeProgram = s.exeProgram;
    strukFunk = s.strukFunk;
    ui.FremFormCheck->setItemIndex(s.FremForm);
    ui.redskabsBog->setCurrentIndex(s.redskabsBog);
    favoritesPage->ui.favoritBog->setCurrentIndex(s.favoritBog);
    GBoxV = s.GBoxV;
    GBoxL = s.GBoxL;
    colIndex = s.colIndex;
    ui.sfOpstartsCheck->setChecked(s.sfOpstarts);
    ui.mappeBox->setItemIndex(s.mappeBox);
    ui.sideCheck->setChecked(s.sideCheck);
    OnClickIndex = s.OnClickIndex;
    OnClickCaption = s.OnClickCaption;
    ui.openInfo->setItemIndex(s.openInfo);
    ui.openGenveje->setItemIndex(s.openGenveje);
    ui.openProgrammer->setItemIndex(s.openProgrammer);
    ui.openStrukturer->setItemIndex(s.openStrukturer);
    ui.openTekstfiler->setItemIndex(s.openTekstfiler);
    ui.openBilleder->setItemIndex(s.openBilleder);
    ui.openKalender->setItemIndex(s.openKalender);
    ui.funkBog->setCurrentIndex(s.funkBog);
    ui.dosCheck->setChecked(s.dosCheck);
    // The caption list has six entries, and entry 0 is unused. Slot i from 1 to 5 reads
    // slotCaptions[i-1] and marks label i-1. Without a settings file, all five slots are shown as
    // not created.
    ghStrukCap = QStringList(6);
    for (int i = 1; i <= 5; ++i) {
        ghStrukCap[i] = s.slotCaptions[i - 1];
        // A slot whose file is gone is empty, whatever the settings remember.
        if (!fileExisted || !platform::fileExists(ghStrukName.value(i))) {
            ghStrukCap[i] = QStringLiteral("Ikke oprettet");
            ui.strukLabel[i - 1]->setCursor(Qt::ArrowCursor);
        }
    }
    // The page handlers are called directly, because setting an index a book already shows raises
    // no change signal.
    leftPageChanged(ui.panelBog1->currentIndex());
    rightPageChanged(ui.panelBog2->currentIndex());
    ui.redskabsCheck->setItemIndex(strukFunk);
}

void Tmainform::hentMainEgenskaber()
{
    platform::TextList list;
    const bool exists = platform::readTextList(optFilnavn, list);
    // A missing file gives default settings, and every structure slot is then shown as not
    // created.
    applySettings(exists ? MainSettings::fromLines(list.lines) : MainSettings(), exists);
}

void Tmainform::gemMainEgenskaber() { platform::writeLines(optFilnavn, currentSettings().toLines()); }

void Tmainform::maxOpKnapClick()
{
    // The limit goes up in steps of 10 with no upper bound.
    maxElementer += 10;
    ui.maxFindEdit->setText(QString::number(maxElementer));
}

void Tmainform::maxNedKnapClick()
{
    // The limit goes down by 10 but never below 10: from 15 it becomes 10, not 5.
    maxElementer = std::max(10, maxElementer - 10);
    ui.maxFindEdit->setText(QString::number(maxElementer));
}

void Tmainform::designBoxChange()
{
    const QString chosen = ui.designBox->currentText();
    if (chosen == designName)
        return;
    // Confirmation is asked only when the tab bar has entries. If the user declines, the combo box
    // goes back to the current design.
    if (ui.tc->count() > 0
        && !Tspform::ask(
            QStringLiteral("Det er nødvendigt at lukke alle åbne elementer, hvis der skal skiftes design.\r"
                           "Skal alle aktuelle elementer som Klipbord og Stifinder lukkes nu?"))) {
        ui.designBox->setCurrentText(designName);
        return;
    }
    const QList<QMdiSubWindow *> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    // The children are closed newest first, in reverse creation order.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->close();
    // If the new style fails, the old name is restored in the box, but the children closed above
    // stay closed.
    if (!applyVisualStyle(chosen)) {
        Tinfform::showMessage(QStringLiteral("Der opstod en fejl i designskift."));
        ui.designBox->setCurrentText(designName);
        return;
    }
    designName = chosen;
}

// Resets window size, position, panels, pages and options to fixed standard values, then pushes
// the top panel, tree width and tool line to every open explorer.
void Tmainform::infbutSEClick()
{
    setMinimumWidth(1228);
    resize(1228, 700);
    ui.panelCheck1->setItemIndex(0);
    ui.panelCheck2->setItemIndex(0);
    if (ui.panelV->isHidden())
        aPanelVExecute();
    if (ui.panelH->isHidden())
        aPanelHExecute();
    move(400, 160);
    ui.notesPage->setNotatPanelHeight(200);
    findPage->setBgPanelHeight(200);
    ui.panelBog2->setCurrentIndex(0);
    ui.panelBog1->setCurrentIndex(4);
    Vistoppanel = true;
    strukturWidth = 280;
    strukFunk = 2;
    ui.redskabsCheck->setItemIndex(2);
    ui.FremFormCheck->setItemIndex(0);
    ui.Fontbox->setItemIndex(2);
    maxElementer = 120;
    ui.maxFindEdit->setText(QStringLiteral("120"));
    for (QCheckBox *c : {ui.sfOpstartsCheck, ui.rydCheck, ui.sideCheck, ui.LukCheck, ui.papirkurvCheck, ui.opdaterCheck,
                         ui.DragDropCheck, ui.CheckStrukturLinjer})
        c->setChecked(true);
    ui.kopiCheck->setChecked(false);
    ui.spmBox->setItemIndex(0);
    ui.resultBox->setItemIndex(0);
    for (QWidget *child : explorers()) {
        auto *w = static_cast<Twinform *>(child);
        w->controls().toppanel->setVisible(Vistoppanel);
        w->setTreeWidth(strukturWidth);
        w->setRedskabslinje();
    }
}
