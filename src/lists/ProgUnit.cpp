/*
 * Builds the "Programmer" window on two tabs: one adds a program from the host's current path with
 * a menu text and start option, or from suggested known programs; the other reorders and removes
 * entries of the shared TMenuExeFiler. Additions and removals go into that object and are written
 * to its list file at once. Moves only change the list in memory and set listeForandret; they are
 * written by Gem, by leaving the Rediger page or by closing. A 200 ms timer reruns updateActions,
 * which holds the enabling rules.
 */
#include "ProgUnit.h"

#include "MenuFiler.h"

#include "dialogs/infUnit.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/programs.h"
#include "platform/textfile.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCommandLinkButton>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Creates an action owned by owner, with the hint as both status tip and tool tip.
QAction *handling(QObject *owner, const QString &caption, const QString &hint)
{
    auto *a = new QAction(caption, owner);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    return a;
}

QToolButton *actionButton(QAction *a, QWidget *parent, const char *icon)
{
    auto *b = new QToolButton(parent);
    b->setDefaultAction(a);
    // The icon is set on the action, not the button, so the button shows it through its default
    // action.
    if (icon)
        a->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    return b;
}

} // namespace

// A path ending in lowercase ".exe" is accepted; another casing such as "A.EXE" is refused; any
// other path is accepted only when isProgram is true, and an empty path never.
bool canChooseExeFile(const QString &path, bool isProgram)
{
    if (path.isEmpty())
        return false;
    if (path.endsWith(QLatin1String(".exe")))
        return true;
    if (path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return false;
    return isProgram;
}

// m_known is built in the initializer list, from the default application for video/mp4, before
// buildNytProgram makes a button for each known program.
TProgform::TProgform(ProgHost &host, TMenuExeFiler &menuExe, QWidget *parent)
    : QWidget(parent), m_host(host), m_menu(menuExe),
      m_known(knownPrograms(platform::defaultApplication(QStringLiteral("video/mp4"))))
{
    setObjectName(QStringLiteral("TProgform"));
    setWindowTitle(QStringLiteral("Programmer"));
    ui.aExeFile = handling(this, QStringLiteral("Vælg program exefil"),
                           QStringLiteral("Vælg en program exefil for at indføre programmet"));
    ui.aInsertProgram =
        handling(this, QStringLiteral("Tilføj programmet"), QStringLiteral("Kræver et filnavn samt en menutekst"));
    // These three have no text and show only the icons actionButton gives them, with the hint as
    // tip.
    ui.AFlytOp = handling(this, QString(), QStringLiteral("Flyt op"));
    ui.AFlytNed = handling(this, QString(), QStringLiteral("Flyt ned"));
    ui.AGem = handling(this, QString(), QStringLiteral("Gem"));
    ui.ADelprog = handling(this, QStringLiteral("Fjern program"), QStringLiteral("Fjern program"));
    connect(ui.aExeFile, &QAction::triggered, this, &TProgform::aExeFileExecute);
    connect(ui.aInsertProgram, &QAction::triggered, this, &TProgform::aInsertProgramExecute);
    connect(ui.AFlytOp, &QAction::triggered, this, &TProgform::AFlytOpExecute);
    connect(ui.AFlytNed, &QAction::triggered, this, &TProgform::AFlytNedExecute);
    connect(ui.AGem, &QAction::triggered, this, &TProgform::AGemExecute);
    connect(ui.ADelprog, &QAction::triggered, this, &TProgform::ADelprogExecute);

    auto *l = new QVBoxLayout(this);
    ui.pages = new QTabWidget(this);
    ui.pages->addTab(buildNytProgram(), QStringLiteral("Nyt program"));
    ui.pages->addTab(buildEdit(), QStringLiteral("Rediger"));
    connect(ui.pages, &QTabWidget::currentChanged, this, &TProgform::pageChange);
    l->addWidget(ui.pages, 1);
    auto *bund = new QHBoxLayout;
    ui.infoButton = new QPushButton(QStringLiteral("&Information"), this);
    ui.closeButton = new QPushButton(QStringLiteral("&Luk"), this);
    connect(ui.infoButton, &QPushButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("Indfør.html"), QStringLiteral("Indfør")); });
    // Inside the main window the frame closes, which closes this window first.
    connect(ui.closeButton, &QPushButton::clicked, this, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    bund->addStretch();
    bund->addWidget(ui.infoButton);
    bund->addWidget(ui.closeButton);
    l->addLayout(bund);

    // Enabling rules are evaluated while the program is idle, as everywhere else.
    m_idle = new QTimer(this);
    m_idle->setInterval(200);
    connect(m_idle, &QTimer::timeout, this, &TProgform::updateActions);
    m_idle->start();
    // Run once now so the controls are right before the first timer tick.
    updateActions();
}

TProgform::~TProgform() = default;

QWidget *TProgform::buildNytProgram()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    auto *filRow = new QHBoxLayout;
    ui.filEdit = new QLineEdit(page);
    ui.filEdit->setObjectName(QStringLiteral("filEdit"));
    // Read-only: the name comes only from aExeFile, which copies the host's path when that file
    // exists.
    ui.filEdit->setReadOnly(true);
    ui.filEdit->setPlaceholderText(QStringLiteral("Exe-filnavn"));
    ui.openKnap = actionButton(ui.aExeFile, page, "document-open");
    ui.openKnap->setObjectName(QStringLiteral("openKnap"));
    filRow->addWidget(ui.filEdit, 1);
    filRow->addWidget(ui.openKnap);
    form->addRow(QStringLiteral("Filnavn"), filRow);
    auto *capRow = new QHBoxLayout;
    ui.CapEdit = new QLineEdit(page);
    ui.CapEdit->setObjectName(QStringLiteral("CapEdit"));
    ui.CapEdit->setPlaceholderText(QStringLiteral("Programnavn"));
    ui.IconDis = new QLabel(page);
    ui.IconDis->setPixmap(QIcon::fromTheme(QStringLiteral("application-x-executable")).pixmap(32, 32));
    capRow->addWidget(ui.CapEdit, 1);
    capRow->addWidget(ui.IconDis);
    form->addRow(QStringLiteral("Menu tekst"), capRow);
    l->addLayout(form);
    ui.maxTekstCheck = new QCheckBox(QStringLiteral("Start programmet maximeret"), page);
    l->addWidget(ui.maxTekstCheck);
    // A separate button forwarding to the action; updateActions copies the action's enabled state
    // onto it.
    ui.insertButton = new QCommandLinkButton(ui.aInsertProgram->text(), page);
    ui.insertButton->setObjectName(QStringLiteral("insertKnap"));
    ui.insertButton->setStatusTip(ui.aInsertProgram->statusTip());
    ui.insertButton->setToolTip(ui.aInsertProgram->statusTip());
    connect(ui.insertButton, &QCommandLinkButton::clicked, ui.aInsertProgram, &QAction::trigger);
    l->addWidget(ui.insertButton);
    auto *tilfoejet = new QHBoxLayout;
    tilfoejet->addWidget(new QLabel(QStringLiteral("Tilføjet program:"), page));
    ui.addText = new QLabel(page);
    ui.addText->setObjectName(QStringLiteral("addText"));
    tilfoejet->addWidget(ui.addText, 1);
    l->addLayout(tilfoejet);
    for (const char *t :
         {"1. Vælg det program der skal indføres, altså en exe-fil.", "Det kan indføres via struktur 2.",
          "2. Indfør det navn der skal anvendes i forbindelse med programmet.", "3. Tilføj programmet.",
          "Programmernes rækkefølge kan bestemmes på rediger siden."}) {
        auto *label = new QLabel(QString::fromUtf8(t), page);
        label->setWordWrap(true);
        l->addWidget(label);
    }

    // The known programs: buttons shown only for what a check finds.
    auto *kendte = new QGroupBox(page);
    auto *kl = new QVBoxLayout(kendte);
    ui.checkButton = new QPushButton(QStringLiteral("Check for programmer"), kendte);
    ui.checkButton->setObjectName(QStringLiteral("checkKnap"));
    ui.checkButton->setStatusTip(QStringLiteral("Hvis disse programmer ikke er indførte vises de til indføring"));
    ui.checkButton->setToolTip(ui.checkButton->statusTip());
    connect(ui.checkButton, &QPushButton::clicked, this, &TProgform::checkButtonClick);
    kl->addWidget(ui.checkButton);
    auto *grupper = new QHBoxLayout;
    QHash<QString, QVBoxLayout *> kolonner;
    for (const KnownProgram &p : m_known) {
        // A reference into the hash, so the first program of each group creates its column with a
        // bold heading; columns appear in the order their groups first occur in m_known.
        QVBoxLayout *&k = kolonner[p.group];
        if (!k) {
            k = new QVBoxLayout;
            auto *overskrift = new QLabel(p.group, kendte);
            overskrift->setStyleSheet(QStringLiteral("font-weight: bold"));
            k->addWidget(overskrift);
            grupper->addLayout(k);
        }
        auto *b = new QPushButton(p.caption, kendte);
        b->setObjectName(p.button);
        if (!p.hint.isEmpty()) {
            b->setStatusTip(p.hint);
            b->setToolTip(p.hint);
        }
        // Hidden until checkButtonClick finds a path for it.
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, name = p.button] { programButtonClick(name); });
        // Keyed by button name; checkButtonClick and programButtonClick find buttons and
        // suggestions through this name.
        ui.programButtons.insert(p.button, b);
        k->addWidget(b);
    }
    // Hash order does not matter here: each column just gets a stretch under its buttons.
    for (QVBoxLayout *k : std::as_const(kolonner))
        k->addStretch();
    kl->addLayout(grupper);
    // The link row is only added when the host supplies actions.
    const QList<QAction *> links = m_host.webLinks();
    if (!links.isEmpty()) {
        auto *row = new QHBoxLayout;
        for (QAction *a : links) {
            auto *b = new QToolButton(kendte);
            b->setDefaultAction(a);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            row->addWidget(b);
        }
        row->addStretch();
        kl->addLayout(row);
    }
    l->addWidget(kendte);
    l->addStretch();
    return page;
}

QWidget *TProgform::buildEdit()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    ui.placeringEdit = new QLineEdit(page);
    ui.placeringEdit->setObjectName(QStringLiteral("placeringEdit"));
    ui.placeringEdit->setReadOnly(true);
    form->addRow(QStringLiteral("Placering"), ui.placeringEdit);
    l->addLayout(form);
    auto *midt = new QHBoxLayout;
    ui.programListe = new QTreeWidget(page);
    ui.programListe->setObjectName(QStringLiteral("programListe"));
    ui.programListe->setHeaderLabels({QStringLiteral("Programmer")});
    ui.programListe->setRootIsDecorated(false);
    ui.programListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.programListe->setStyleSheet(QStringLiteral("QTreeWidget::item { border-bottom: 1px solid silver; }"
                                                  "QTreeWidget::item:selected { background: palette(highlight);"
                                                  " color: palette(highlighted-text); }"));
    // The viewport receives the mouse presses; eventFilter uses them to clear the path field on
    // clicks outside any row.
    ui.programListe->viewport()->installEventFilter(this);
    connect(ui.programListe, &QTreeWidget::itemClicked, this, [this] { listClick(); });
    connect(ui.programListe, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *cur) {
        // A null current item, as when fillList clears the list, is ignored.
        if (cur)
            listClick();
    });
    midt->addWidget(ui.programListe, 1);
    auto *knapper = new QVBoxLayout;
    ui.flytOp = actionButton(ui.AFlytOp, page, "go-up");
    ui.flytNed = actionButton(ui.AFlytNed, page, "go-down");
    ui.gemKnap = actionButton(ui.AGem, page, "document-save");
    for (QToolButton *b : {ui.flytOp, ui.flytNed, ui.gemKnap})
        knapper->addWidget(b);
    knapper->addStretch();
    midt->addLayout(knapper);
    l->addLayout(midt, 1);
    auto *prog = new QHBoxLayout;
    prog->addWidget(new QLabel(QStringLiteral("Program"), page));
    ui.fileText = new QLabel(page);
    ui.fileText->setObjectName(QStringLiteral("fileText"));
    prog->addWidget(ui.fileText, 1);
    l->addLayout(prog);
    auto *slet = new QHBoxLayout;
    ui.sletKnap = new QPushButton(ui.ADelprog->text(), page);
    ui.sletKnap->setObjectName(QStringLiteral("sletKnap"));
    connect(ui.sletKnap, &QPushButton::clicked, ui.ADelprog, &QAction::trigger);
    ui.spmLabel = new QLabel(page);
    ui.spmLabel->setObjectName(QStringLiteral("spmLabel"));
    ui.jaKnap = new QPushButton(QStringLiteral("Ja"), page);
    ui.jaKnap->setToolTip(QStringLiteral("Bekræft sletning af program fra listen"));
    ui.jaKnap->setStatusTip(ui.jaKnap->toolTip());
    ui.nejKnap = new QPushButton(QStringLiteral("Nej"), page);
    ui.nejKnap->setToolTip(QStringLiteral("Annuller sletning af program fra listen"));
    ui.nejKnap->setStatusTip(ui.nejKnap->toolTip());
    connect(ui.jaKnap, &QPushButton::clicked, this, &TProgform::jaKnapClick);
    connect(ui.nejKnap, &QPushButton::clicked, this, &TProgform::nejKnapClick);
    slet->addWidget(ui.sletKnap);
    slet->addWidget(ui.spmLabel, 1);
    slet->addWidget(ui.jaKnap);
    slet->addWidget(ui.nejKnap);
    l->addLayout(slet);
    // The confirmation row starts hidden.
    showQuestion(false);
    return page;
}

// Returns the row of the current item only when it is also selected, else -1; rows match m_menu
// indices because fillList adds every entry in order.
int TProgform::selectedRow() const
{
    QTreeWidgetItem *cur = ui.programListe->currentItem();
    if (!cur || !cur->isSelected())
        return -1;
    return ui.programListe->indexOfTopLevelItem(cur);
}

void TProgform::updateActions()
{
    const QString sti = m_host.pathText();
    // The program-file check runs only for a non-empty path.
    ui.aExeFile->setEnabled(canChooseExeFile(sti, !sti.isEmpty() && platform::isProgramFile(sti)));
    ui.aInsertProgram->setEnabled(!ui.filEdit->text().isEmpty() && !ui.CapEdit->text().isEmpty());
    ui.insertButton->setEnabled(ui.aInsertProgram->isEnabled());
    const int valgt = selectedRow();
    ui.AFlytOp->setEnabled(valgt > 0);
    // With 3 rows: row 0 can only move down, row 2 only up, row 1 both ways; with nothing selected
    // neither is enabled.
    ui.AFlytNed->setEnabled(valgt >= 0 && valgt < ui.programListe->topLevelItemCount() - 1);
    ui.AGem->setEnabled(listeForandret);
    // The list is disabled while the Ja/Nej question shows, which turns deletion off until it is
    // answered.
    ui.ADelprog->setEnabled(SletNr >= 0 && ui.programListe->isEnabled());
    ui.sletKnap->setEnabled(ui.ADelprog->isEnabled());
}

void TProgform::clearFields()
{
    ui.filEdit->clear();
    ui.CapEdit->clear();
    ui.maxTekstCheck->setChecked(false);
}

void TProgform::aExeFileExecute()
{
    ui.addText->clear();
    const QString sti = m_host.pathText();
    // A path that is not an existing file leaves the field as it was.
    if (platform::fileExists(sti))
        ui.filEdit->setText(sti);
    updateActions();
}

void TProgform::aInsertProgramExecute()
{
    // The checks run in order and stop at the first fault, each with a message; a missing menu
    // text or a control-character fault puts focus on the text field, a missing file or a
    // duplicate clears the fields.
    const QString fil = ui.filEdit->text();
    if (fil.isEmpty()) {
        Tinfform::showMessage(QStringLiteral("Der mangler et filnavn!"));
        ui.openKnap->setFocus();
        return;
    }
    if (!platform::fileExists(fil)) {
        Tinfform::showMessage(QStringLiteral("Filen: ") + fil + QStringLiteral("\rkunne ikke findes!"));
        clearFields();
        return;
    }
    const QString tekst = ui.CapEdit->text();
    if (tekst.isEmpty()) {
        Tinfform::showMessage(QStringLiteral("Der mangler en menu tekst!"));
        ui.CapEdit->setFocus();
        return;
    }
    if (const QString fault = platform::controlCharFault(tekst, QStringLiteral("Menuteksten")); !fault.isEmpty()) {
        Tinfform::showMessage(fault);
        ui.CapEdit->setFocus();
        return;
    }
    // Compared without case, so the same path in another casing counts as already listed.
    if (m_menu.indexOf(fil) >= 0) {
        Tinfform::showMessage(QStringLiteral("Programmet er allerede indført!"));
        clearFields();
        return;
    }
    // Added with no parameters, then written at once and the host is told.
    m_menu.InsertItem(fil, tekst, QString(),
                      ui.maxTekstCheck->isChecked() ? progitem::ShowMaximized : progitem::ShowNormal);
    m_menu.GemProgrammer();
    m_host.programsChanged();
    // addText shows the menu text of the last program added.
    ui.addText->setText(tekst);
    clearFields();
    updateActions();
}

void TProgform::checkButtonClick()
{
    // Suggestions are rebuilt from scratch on each check, so a stale path from an earlier check
    // never stays behind.
    m_suggestions.clear();
    // A Windows program on a Windows drive need not carry an execute bit; a program of
    // this system must.
    const auto exists = [](const QString &p) {
        return p.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? platform::fileExists(p)
                                                                      : platform::isProgramFile(p);
    };
    // Passed to suggestions so that already listed programs can be left out.
    const auto listed = [this](const QString &p) { return m_menu.indexOf(p) >= 0; };
    for (const KnownProgram &p : m_known) {
        const QString sti = suggestions(p, exists, listed);
        QPushButton *b = ui.programButtons.value(p.button);
        // Visibility follows the result: a known program with no suggested path hides its button.
        b->setVisible(!sti.isEmpty());
        if (!sti.isEmpty())
            m_suggestions.insert(p.button, sti);
    }
    if (m_suggestions.isEmpty())
        Tinfform::showMessage(QStringLiteral("Der blev ikke fundet forslag\rtil indføring af programmer."));
}

void TProgform::programButtonClick(const QString &knapNavn)
{
    const QString sti = m_suggestions.value(knapNavn);
    QString tekst;
    // The menu text comes from the last known program with this button name.
    for (const KnownProgram &p : std::as_const(m_known))
        if (p.button == knapNavn)
            tekst = p.menuText;
    // The button and suggestion go before the duplicate test, so each press uses the suggestion up
    // even when nothing is added.
    if (QPushButton *b = ui.programButtons.value(knapNavn))
        b->hide();
    m_suggestions.remove(knapNavn);
    // Listed meanwhile (by hand, or the button pressed twice): nothing is added twice.
    if (sti.isEmpty() || m_menu.indexOf(sti) >= 0)
        return;
    m_host.showProgramPage();
    m_menu.InsertItem(sti, tekst, QString(), progitem::ShowNormal);
    m_menu.GemProgrammer();
    m_host.programsChanged();
}

// Lists every entry, including those whose file is missing and which the menu leaves out, so row i
// is entry i.
void TProgform::fillList()
{
    ui.programListe->clear();
    for (int i = 0; i < m_menu.Filantal(); ++i)
        ui.programListe->addTopLevelItem(new QTreeWidgetItem({m_menu.GetCaption(i)}));
}

void TProgform::pageChange(int index)
{
    // Leaving the order page with unsaved moves saves them, as closing does: the list
    // in memory has them already, and the program page must not show another order.
    if (m_previousPage == 1 && listeForandret)
        AGemExecute();
    // m_previousPage records the current page for the next change; listeForandret is cleared
    // whether or not a save was needed.
    m_previousPage = index;
    listeForandret = false;
    // Entering Rediger clears the choice and reloads the list, so SletNr never points at a row of
    // an older order.
    if (index == 1) {
        SletNr = -1;
        ui.fileText->clear();
        fillList();
    }
    updateActions();
}

void TProgform::listClick()
{
    const int i = selectedRow();
    if (i < 0)
        return;
    // SletNr is the row that Fjern program and the Ja button act on.
    SletNr = i;
    ui.fileText->setText(m_menu.GetCaption(i));
    ui.placeringEdit->setText(m_menu.GetFilnavn(i));
    updateActions();
}

bool TProgform::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.programListe->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *me = static_cast<QMouseEvent *>(event);
        // A press outside any row clears only the path field; the event still goes on to the list.
        if (!ui.programListe->itemAt(me->position().toPoint()))
            ui.placeringEdit->clear();
    }
    return QWidget::eventFilter(watched, event);
}

void TProgform::AFlytOpExecute()
{
    const int i = selectedRow();
    // flytOp refuses row 0 and -1 (nothing selected), so nothing changes then.
    if (!m_menu.flytOp(i))
        return;
    fillList();
    listeForandret = true;
    // The moved entry is now one row up; e.g. row 2 becomes row 1. Setting it current also selects
    // it, and the currentItemChanged handler runs listClick, moving SletNr and the labels with it.
    ui.programListe->setCurrentItem(ui.programListe->topLevelItem(i - 1));
    updateActions();
}

void TProgform::AFlytNedExecute()
{
    const int i = selectedRow();
    if (!m_menu.flytNed(i))
        return;
    fillList();
    listeForandret = true;
    // Same for a move down: e.g. row 1 becomes row 2.
    ui.programListe->setCurrentItem(ui.programListe->topLevelItem(i + 1));
    updateActions();
}

void TProgform::AGemExecute()
{
    // Writing is followed by a fresh read, so the list and icons show what the file now holds.
    m_menu.GemProgrammer();
    m_menu.HentProgrammer();
    m_host.programsChanged();
    listeForandret = false;
    // The list is rebuilt below, so the old choice is dropped.
    SletNr = -1;
    ui.fileText->clear();
    ui.placeringEdit->clear();
    fillList();
    updateActions();
}

void TProgform::showQuestion(bool vis)
{
    // While the question shows, the list is disabled so the row to delete cannot change underneath
    // it.
    ui.spmLabel->setVisible(vis);
    ui.jaKnap->setVisible(vis);
    ui.nejKnap->setVisible(vis);
    ui.programListe->setEnabled(!vis);
    ui.sletKnap->setEnabled(!vis && SletNr >= 0);
}

void TProgform::ADelprogExecute()
{
    if (SletNr < 0)
        return;
    // The question names the entry through the caption listClick put in fileText.
    ui.spmLabel->setText(QStringLiteral("Vil du fjerne programmet\n") + ui.fileText->text() + QStringLiteral("?"));
    showQuestion(true);
    updateActions();
}

void TProgform::jaKnapClick()
{
    if (SletNr >= 0) {
        // Unsaved moves are in the list already; removing writes them with it.
        m_menu.DeleteItem(SletNr);
        // DeleteItem has already written the file and sent Klik; SletNr is cleared and the list
        // rebuilt so no row refers to the removed entry.
        SletNr = -1;
        m_menu.GemProgrammer();
        listeForandret = false;
        fillList();
        ui.placeringEdit->clear();
    }
    // Whether or not an entry was removed, the caption is cleared and the question closed.
    ui.fileText->clear();
    showQuestion(false);
    updateActions();
}

void TProgform::nejKnapClick()
{
    // Nej only hides the question; SletNr keeps its row, so the same entry can be asked about
    // again.
    showQuestion(false);
    updateActions();
}

void TProgform::closeEvent(QCloseEvent *event)
{
    // Unsaved moves are written before the window closes, as when leaving the Rediger page.
    if (listeForandret)
        AGemExecute();
    QWidget::closeEvent(event);
}
