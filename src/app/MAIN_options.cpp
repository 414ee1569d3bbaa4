// The main settings: reading them at start, writing them at shutdown, and the handlers
// of the option pages.
#include "MAIN.h"
#include "favoritespage.h"
#include "findpage.h"
#include "notespage.h"
#include "radiogroup.h"
#include "styles.h"

#include "dialogs/infUnit.h"
#include "engine/enginehost.h"
#include "explorer/win.h"
#include "dialogs/spmUnit.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

void Tmainform::connectOptionHandlers()
{
    designBox->addItems(visualStyleNames());
    connect(designBox, &QComboBox::activated, this, &Tmainform::designBoxChange);
    // "Program opstart" and "Fremstillingsform" share the right panel's handler.
    connect(panelCheck1, &RadioGroup::itemChanged, this, &Tmainform::placePanels);
    connect(panelCheck2, &RadioGroup::itemChanged, this, &Tmainform::placePanels);
    connect(opstartCheck, &RadioGroup::itemChanged, this, &Tmainform::placePanels);
    connect(FremFormCheck, &RadioGroup::itemChanged, this, &Tmainform::placePanels);
    // Font size, tool line and tree lines reach every open explorer at once.
    connect(redskabsCheck, &RadioGroup::itemChanged, this, [this](int i) {
        strukFunk = i;
        for (QWidget *w : explorers())
            static_cast<Twinform *>(w)->setRedskabslinje();
    });
    connect(Fontbox, &RadioGroup::itemChanged, this, [this] {
        for (QWidget *w : explorers())
            static_cast<Twinform *>(w)->setFontSize();
    });
    connect(CheckStrukturLinjer, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : explorers())
            static_cast<Twinform *>(w)->controls().MappeStruktur->setLinjer(on);
    });
}

void Tmainform::placePanels()
{
    if (!m_middle)
        return;
    const bool leftOnLeft = panelCheck1->itemIndex() != 1;
    const bool rightOnRight = panelCheck2->itemIndex() != 1;
    m_middle->removeWidget(panelV);
    m_middle->removeWidget(panelH);
    m_middle->removeWidget(m_mdi);
    QList<QWidget *> order;
    if (leftOnLeft)
        order << panelV;
    if (!rightOnRight)
        order << panelH;
    order << m_mdi;
    if (!leftOnLeft)
        order << panelV;
    if (rightOnRight)
        order << panelH;
    for (QWidget *w : order)
        m_middle->addWidget(w, w == m_mdi ? 1 : 0);
    panelBog1->setTabPosition(leftOnLeft ? QTabWidget::West : QTabWidget::East);
    panelBog2->setTabPosition(rightOnRight ? QTabWidget::East : QTabWidget::West);
}

MainSettings Tmainform::currentSettings() const
{
    // Lines that no control holds yet are written back as they were read.
    MainSettings s = m_indlaest;
    s.designName = designName;
    s.opstart = opstartCheck->itemIndex();
    s.height = height();
    s.leftPanel = !panelV->isHidden();
    s.rightPanel = !panelH->isHidden();
    s.width = width();
    s.left = x();
    s.top = y();
    s.rightPage = panelBog2->currentIndex();
    s.leftPage = panelBog1->currentIndex();
    s.LastStrukturNo = mainLink().LastStrukturNo;
    s.medtagPrivat = medtagPrivatCheck->isChecked();
    s.placerPrivat = placerPrivatCheck->isChecked();
    s.fontIndex = Fontbox->itemIndex();
    s.Vistoppanel = Vistoppanel;
    s.strukturWidth = strukturWidth;
    s.maxElementer = maxElementer;
    s.notatPanel = notesPage->notatPanelHeight();
    s.BgPanel = findPage->bgPanelHeight();
    s.exeProgram = exeProgram;
    s.strukFunk = strukFunk;
    s.FremForm = FremFormCheck->itemIndex();
    s.redskabsBog = redskabsBog->currentIndex();
    s.favoritBog = favoritesPage->ui.favoritBog->currentIndex();
    s.GBoxV = GBoxV;
    s.GBoxL = GBoxL;
    s.colIndex = colIndex;
    s.sfOpstarts = sfOpstartsCheck->isChecked();
    s.mappeBox = mappeBox->itemIndex();
    s.sideCheck = sideCheck->isChecked();
    s.OnClickIndex = OnClickIndex;
    s.OnClickCaption = OnClickCaption;
    s.openInfo = openInfo->itemIndex();
    s.openGenveje = openGenveje->itemIndex();
    s.openProgrammer = openProgrammer->itemIndex();
    s.openStrukturer = openStrukturer->itemIndex();
    s.openTekstfiler = openTekstfiler->itemIndex();
    s.openBilleder = openBilleder->itemIndex();
    s.openKalender = openKalender->itemIndex();
    s.funkBog = funkBog->currentIndex();
    s.dosCheck = dosCheck->isChecked();
    for (int i = 0; i < 5; ++i)
        s.slotCaptions[i] = strukLabel[i]->text();
    return s;
}

void Tmainform::applySettings(const MainSettings &s, bool fileExisted)
{
    m_indlaest = s;
    setMinimumWidth(1228);
    resize(1228, height());
    designName = s.designName;
    if (!applyVisualStyle(designName)) {
        designName = QStringLiteral("Sky");
        applyVisualStyle(designName);
    }
    designBox->setCurrentText(designName);
    opstartCheck->setItemIndex(s.opstart);
    // Window size, panels, pages; the Standard values when the mode is Standard.
    resize(width(), s.height);
    if (panelV->isHidden() == s.leftPanel)
        aPanelVExecute();
    if (panelH->isHidden() == s.rightPanel)
        aPanelHExecute();
    if (s.opstart == 1)
        resize(s.width, s.height);
    move(s.left, s.top);
    panelBog2->setCurrentIndex(s.rightPage);
    panelBog1->setCurrentIndex(s.leftPage);
    mainLink().LastStrukturNo = s.LastStrukturNo;
    Vistoppanel = s.Vistoppanel;

    medtagPrivatCheck->setChecked(s.medtagPrivat);
    placerPrivatCheck->setChecked(s.placerPrivat);
    Fontbox->setItemIndex(s.fontIndex);
    strukturWidth = s.strukturWidth;
    maxElementer = s.maxElementer;
    maxFindEdit->setText(QString::number(maxElementer));
    notesPage->setNotatPanelHeight(s.notatPanel);
    findPage->setBgPanelHeight(s.BgPanel);
    exeProgram = s.exeProgram;
    strukFunk = s.strukFunk;
    FremFormCheck->setItemIndex(s.FremForm);
    redskabsBog->setCurrentIndex(s.redskabsBog);
    favoritesPage->ui.favoritBog->setCurrentIndex(s.favoritBog);
    GBoxV = s.GBoxV;
    GBoxL = s.GBoxL;
    colIndex = s.colIndex;
    sfOpstartsCheck->setChecked(s.sfOpstarts);
    mappeBox->setItemIndex(s.mappeBox);
    sideCheck->setChecked(s.sideCheck);
    OnClickIndex = s.OnClickIndex;
    OnClickCaption = s.OnClickCaption;
    openInfo->setItemIndex(s.openInfo);
    openGenveje->setItemIndex(s.openGenveje);
    openProgrammer->setItemIndex(s.openProgrammer);
    openStrukturer->setItemIndex(s.openStrukturer);
    openTekstfiler->setItemIndex(s.openTekstfiler);
    openBilleder->setItemIndex(s.openBilleder);
    openKalender->setItemIndex(s.openKalender);
    funkBog->setCurrentIndex(s.funkBog);
    dosCheck->setChecked(s.dosCheck);
    ghStrukCap = QStringList(6);
    for (int i = 1; i <= 5; ++i) {
        ghStrukCap[i] = s.slotCaptions[i - 1];
        // A slot whose file is gone is empty, whatever the settings remember.
        if (!fileExisted || !platform::fileExists(ghStrukName.value(i))) {
            ghStrukCap[i] = QStringLiteral("Ikke oprettet");
            strukLabel[i - 1]->setCursor(Qt::ArrowCursor);
        }
    }
    leftPageChanged(panelBog1->currentIndex());
    rightPageChanged(panelBog2->currentIndex());
    redskabsCheck->setItemIndex(strukFunk);
}

void Tmainform::hentMainEgenskaber()
{
    platform::TextList list;
    const bool exists = platform::readTextList(optFilnavn, list);
    applySettings(exists ? MainSettings::fromLines(list.lines) : MainSettings(), exists);
}

void Tmainform::gemMainEgenskaber()
{
    platform::writeLines(optFilnavn, currentSettings().toLines());
}

void Tmainform::maxOpKnapClick()
{
    maxElementer += 10;
    maxFindEdit->setText(QString::number(maxElementer));
}

void Tmainform::maxNedKnapClick()
{
    maxElementer = std::max(10, maxElementer - 10);
    maxFindEdit->setText(QString::number(maxElementer));
}

void Tmainform::designBoxChange()
{
    const QString chosen = designBox->currentText();
    if (chosen == designName)
        return;
    if (tc->count() > 0
        && !Tspform::spoerg(QStringLiteral("Det er nødvendigt at lukke alle åbne elementer, hvis der skal skiftes design.\r"
                                           "Skal alle aktuelle elementer som Klipbord og Stifinder lukkes nu?"))) {
        designBox->setCurrentText(designName);
        return;
    }
    const QList<QMdiSubWindow *> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->close();
    if (!applyVisualStyle(chosen)) {
        Tinfform::vis(QStringLiteral("Der opstod en fejl i designskift."));
        designBox->setCurrentText(designName);
        return;
    }
    designName = chosen;
}

void Tmainform::infbutSEClick()
{
    setMinimumWidth(1228);
    resize(1228, 700);
    panelCheck1->setItemIndex(0);
    panelCheck2->setItemIndex(0);
    if (panelV->isHidden())
        aPanelVExecute();
    if (panelH->isHidden())
        aPanelHExecute();
    move(400, 160);
    notesPage->setNotatPanelHeight(200);
    findPage->setBgPanelHeight(200);
    panelBog2->setCurrentIndex(0);
    panelBog1->setCurrentIndex(4);
    Vistoppanel = true;
    strukturWidth = 280;
    strukFunk = 2;
    redskabsCheck->setItemIndex(2);
    FremFormCheck->setItemIndex(0);
    Fontbox->setItemIndex(2);
    maxElementer = 120;
    maxFindEdit->setText(QStringLiteral("120"));
    for (QCheckBox *c : {sfOpstartsCheck, rydCheck, sideCheck, LukCheck, papirkurvCheck, opdaterCheck, DragDropCheck,
                         CheckStrukturLinjer})
        c->setChecked(true);
    kopiCheck->setChecked(false);
    spmBox->setItemIndex(0);
    resultBox->setItemIndex(0);
    for (QWidget *child : explorers()) {
        auto *w = static_cast<Twinform *>(child);
        w->controls().toppanel->setVisible(Vistoppanel);
        w->saetStrukturBredde(strukturWidth);
        w->setRedskabslinje();
    }
}
