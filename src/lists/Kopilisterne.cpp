/*
 * A clipboard window with two checkable lists, folders on the left and files on the right, each in
 * a splitter pane under its own row of tool buttons. Every button is a QAction whose triggered
 * signal either works on the lists here or calls into the ClipboardHost, which also holds the copy
 * options. The options, the left pane's width and the line-choice box are read from
 * listeEgenskaber.txt in the host's option folder at construction, and written back whenever one
 * of them changes and on close. Row insertions, removals and resets in either list, and selection
 * changes, refresh the host's counts and which actions are enabled.
 */
#include "Kopilisterne.h"
#include "flowlayout.h"

#include "copylistwatch.h"
#include "dialogs/infUnit.h"
#include "engine/enginehost.h"
#include "engine/helpers.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Makes an action owned by owner whose tool tip and status tip both carry hint; the icon is looked
// up in the theme by name and is null when the theme lacks it.
QAction *handling(QObject *owner, const QString &caption, const QString &hint, const char *icon)
{
    auto *a = new QAction(QIcon::fromTheme(QLatin1String(icon)), caption, owner);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    return a;
}

// Wraps an action in a flat button that shows icon and caption side by side and follows the
// action's enabled state, text and icon.
QToolButton *toolButton(QAction *a, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    // Never narrower than icon and caption: squeezed to its size hint the style already
    // shortens the caption with "...".
    b->setMinimumWidth(b->sizeHint().width() + 12);
    return b;
}

} // namespace

// Builds the actions, then the layout, then the connections, and reads the settings last: hentOpt
// needs the splitter and selectCheck to exist, and listsChanged runs at the end so counts and
// action states match the lists as they stand.
Tlisteform::Tlisteform(ClipboardHost *host, QWidget *parent) : ChildWindow(parent), m_host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("listeform"));
    setWindowTitle(QStringLiteral("Klipbord"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("edit-paste"), style()->standardIcon(QStyle::SP_FileDialogListView)));
    // opstart stays true until the first FormActivate, which tells the host it is the first
    // activation.
    opstart = true;
    // The settings file sits in the host's option folder, joined with a backslash.
    optfilnavn = m_host->OptMappe() + QStringLiteral("\\listeEgenskaber.txt");

    BeregnSize =
        handling(this, QStringLiteral("Info"),
                 QStringLiteral("Informer om størrelsen på valgte elementer i klipbordet"), "dialog-information");
    ButtonInfo = handling(this, QString(), QStringLiteral("Information: Klipbord"), "help-contents");
    // This action has no caption, so a missing theme icon would leave an empty button; the style's
    // help icon stands in.
    if (ButtonInfo->icon().isNull())
        ButtonInfo->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    selectAlle =
        handling(this, QStringLiteral("Alle"), QStringLiteral("Vælg alle mapper til Sæt ind"), "edit-select-all");
    selectIngen =
        handling(this, QStringLiteral("Ingen"), QStringLiteral("Fravælg alle mapper til Sæt ind"), "edit-select-none");
    sletAlt1 =
        handling(this, QStringLiteral("Ryd"), QStringLiteral("Slet alle afkrydsede elementer i listen"), "edit-clear");
    sletValgteFraListe = handling(this, QStringLiteral("Fjern"),
                                  QStringLiteral("Fjern alle afkrydsede og valgte mapper fra listen"), "list-remove");
    selectAlle2 =
        handling(this, QStringLiteral("Alle"), QStringLiteral("Vælg alle filer til Sæt ind"), "edit-select-all");
    selectIngen2 =
        handling(this, QStringLiteral("Ingen"), QStringLiteral("Fravælg alle filer til Sæt ind"), "edit-select-none");
    sletAlt2 =
        handling(this, QStringLiteral("Ryd"), QStringLiteral("Slet alle afkrydsede elementer i listen"), "edit-clear");
    sletValgteFraListe2 = handling(this, QStringLiteral("Fjern"),
                                   QStringLiteral("Fjern alle afkrydsede og valgte filer fra listen"), "list-remove");
    sletBeggeLister = handling(this, QStringLiteral("Slet begge lister"),
                               QStringLiteral("Sletter alle elementer uanset afkrydsning"), "edit-delete");
    StifinderEks = handling(this, QStringLiteral("Eksisterende Stifinder"),
                            QStringLiteral("Vælg destination i eksisterende Stifinder"), "system-file-manager");
    StifinderNy =
        handling(this, QStringLiteral("Ny Stifinder"), QStringLiteral("Vælg destination i ny Stifinder"), "window-new");
    changedNames = handling(this, QStringLiteral("Navne"),
                            QStringLiteral("Vis de navne, som sidste Sæt ind ændrede for drevet"), "dialog-warning");

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto *top = new QHBoxLayout;
    top->addWidget(toolButton(BeregnSize, this));
    sizeLabel = new QLabel(QStringLiteral("Ukendt"), this);
    sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
    mapperLabel = new QLabel(QStringLiteral("Ukendt"), this);
    mapperLabel->setObjectName(QStringLiteral("mapperLabel"));
    filerLabel = new QLabel(QStringLiteral("Ukendt"), this);
    filerLabel->setObjectName(QStringLiteral("filerLabel"));
    top->addWidget(sizeLabel);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("Mapper: "), this));
    top->addWidget(mapperLabel);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("Filer: "), this));
    top->addWidget(filerLabel);
    top->addStretch();
    top->addWidget(toolButton(ButtonInfo, this));
    l->addLayout(top);

    splitter = new QSplitter(Qt::Horizontal, this);
    listePanel = new QWidget(splitter);
    auto *vl = new QVBoxLayout(listePanel);
    vl->setContentsMargins(0, 0, 0, 0);
    // The button rows go on in a second line where a list is narrow: between the main
    // window's panels the two rows side by side are wider than the window.
    auto *vk = new FlowLayout(nullptr, 2);
    for (QAction *a : {selectAlle, selectIngen, sletAlt1, sletValgteFraListe})
        vk->addWidget(toolButton(a, listePanel));
    vl->addLayout(vk);
    Mappeliste = newList(QStringLiteral("Mappenavn"));
    Mappeliste->setObjectName(QStringLiteral("Mappeliste"));
    vl->addWidget(Mappeliste, 1);
    auto *hoejre = new QWidget(splitter);
    auto *hl = new QVBoxLayout(hoejre);
    hl->setContentsMargins(0, 0, 0, 0);
    auto *hk = new FlowLayout(nullptr, 2);
    for (QAction *a : {selectAlle2, selectIngen2, sletAlt2, sletValgteFraListe2, sletBeggeLister, changedNames})
        hk->addWidget(toolButton(a, hoejre));
    hl->addLayout(hk);
    Filliste = newList(QStringLiteral("Filnavn"));
    Filliste->setObjectName(QStringLiteral("Filliste"));
    hl->addWidget(Filliste, 1);
    splitter->addWidget(listePanel);
    splitter->addWidget(hoejre);
    // Only the file pane grows as the window widens, so the folder pane keeps its saved width.
    splitter->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    l->addWidget(splitter, 1);

    auto *bund = new QHBoxLayout;
    bund->addWidget(new QLabel(QStringLiteral("Vælg destination"), this));
    bund->addWidget(toolButton(StifinderEks, this));
    bund->addWidget(toolButton(StifinderNy, this));
    bund->addStretch();
    selectCheck = new QCheckBox(QStringLiteral("Linjevalg"), this);
    selectCheck->setObjectName(QStringLiteral("selectCheck"));
    selectCheck->setToolTip(QStringLiteral("Ved elementvalg vælg hele linjen"));
    selectCheck->setStatusTip(selectCheck->toolTip());
    // On by default; hentOpt may turn it off from the settings file.
    selectCheck->setChecked(true);
    bund->addWidget(selectCheck);
    l->addLayout(bund);

    connect(selectAlle, &QAction::triggered, this, [this] { setAll(Mappeliste, true); });
    connect(selectIngen, &QAction::triggered, this, [this] { setAll(Mappeliste, false); });
    connect(sletAlt1, &QAction::triggered, this, [this] { deleteChecked(Mappeliste); });
    connect(sletValgteFraListe, &QAction::triggered, this, [this] { deleteSelected(Mappeliste); });
    connect(selectAlle2, &QAction::triggered, this, [this] { setAll(Filliste, true); });
    connect(selectIngen2, &QAction::triggered, this, [this] { setAll(Filliste, false); });
    connect(sletAlt2, &QAction::triggered, this, [this] { deleteChecked(Filliste); });
    connect(sletValgteFraListe2, &QAction::triggered, this, [this] { deleteSelected(Filliste); });
    connect(sletBeggeLister, &QAction::triggered, this, &Tlisteform::sletBeggeListerExecute);
    connect(StifinderEks, &QAction::triggered, this, [this] { m_host->StifinderEks(); });
    connect(StifinderNy, &QAction::triggered, this, [this] { m_host->StifinderNy(); });
    connect(BeregnSize, &QAction::triggered, this, [this] { m_host->BeregnSize(); });
    connect(changedNames, &QAction::triggered, this, &Tlisteform::showChangedNames);
    // The engine's rename news only changes whether the Navne action is enabled.
    connect(&engineEvents(), &EngineEvents::namesChangedForDrive, this, &Tlisteform::opdaterHandlinger);
    connect(ButtonInfo, &QAction::triggered, this,
            [this] { m_host->InfoHelp(QStringLiteral("Klipbord.html"), QStringLiteral("Klipbord")); });
    // clicked, not toggled: setChecked from hentOpt does not emit clicked, so only the user's
    // click applies and saves the choice.
    connect(selectCheck, &QCheckBox::clicked, this, [this] {
        lineChoice();
        gemOpt();
        selectCheck->clearFocus();
    });
    // Each drag stores the left pane's width and saves it at once.
    connect(splitter, &QSplitter::splitterMoved, this, [this] {
        m_bredde = listePanel->width();
        gemOpt();
    });
    // Counting follows the models' row signals, so rows added or taken from anywhere update the
    // counts and the actions.
    for (QTreeWidget *t : {Mappeliste, Filliste}) {
        QAbstractItemModel *model = t->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, &Tlisteform::listsChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &Tlisteform::listsChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &Tlisteform::listsChanged);
        connect(t, &QTreeWidget::itemSelectionChanged, this, &Tlisteform::opdaterHandlinger);
    }

    m_watch = new CopyListWatch(Mappeliste, Filliste, this);

    // Settings are read after the connections exist, and lineChoice on the next line applies the
    // saved line choice.
    hentOpt();
    lineChoice();
    listsChanged();
}

Tlisteform::~Tlisteform()
{
    // The lists empty themselves as they go; nobody is left to count them.
    for (QTreeWidget *t : {Mappeliste, Filliste}) {
        // Destroying the trees' items emits row signals; cutting them here keeps listsChanged and
        // opdaterHandlinger from running once the window's destructor has begun.
        t->model()->disconnect(this);
        t->disconnect(this);
    }
}

// Column 0 is a fixed 48-pixel column with no header text, holding the check boxes that setAll,
// deleteChecked and deleteSelected read; column 1 carries the caption and takes all remaining
// width.
QTreeWidget *Tlisteform::newList(const QString &caption)
{
    auto *t = new QTreeWidget(this);
    t->setColumnCount(2);
    t->setHeaderLabels({QString(), caption});
    t->setRootIsDecorated(false);
    // Extended selection lets ctrl and shift pick several rows for Fjern.
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setUniformRowHeights(true);
    t->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    t->header()->setStretchLastSection(true);
    t->setColumnWidth(0, 48);
    // Grid lines between the rows and the columns.
    t->setStyleSheet(QStringLiteral(
        "QTreeView::item { border-bottom: 1px solid palette(midlight);"
        " border-right: 1px solid palette(midlight); }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    return t;
}

// ---------------------------------------------------------------------------------------
// Settings

void Tlisteform::hentOpt()
{
    // No settings file yet: the default 250-pixel pane, which setPanelBredde writes out at once,
    // and the host's options are left as they are.
    if (!platform::fileExists(optfilnavn)) {
        setPanelBredde(250);
        return;
    }
    const QStringList lines = platform::readLines(optfilnavn);
    const auto tal = [&lines](int i, int standard) {
        bool ok = false;
        const int v = lines.value(i).trimmed().toInt(&ok);
        return ok ? v : standard;
    };
    CopyOptions o = m_host->options();
    o.kopiCheck = tal(0, o.kopiCheck) == 1;
    o.rydCheck = tal(1, o.rydCheck) == 1;
    o.LukCheck = tal(2, o.LukCheck) == 1;
    o.papirkurvCheck = tal(3, o.papirkurvCheck) == 1;
    o.DragDropCheck = tal(4, o.DragDropCheck) == 1;
    o.opdaterCheck = tal(5, o.opdaterCheck) == 1;
    // Clamped to their ranges: a saved 5 for spmBox becomes 2, a -1 for resultBox becomes 0.
    o.spmBox = qBound(0, tal(6, o.spmBox), 2);
    o.resultBox = qBound(0, tal(7, o.resultBox), 3);
    m_host->setOptions(o);
    selectCheck->setChecked(tal(9, 1) == 1);
    // setPanelBredde saves, so reading also rewrites the file with the clamped values.
    setPanelBredde(qMax(50, tal(8, 250)));
}

void Tlisteform::gemOpt() const
{
    // The line order must match hentOpt's indexes 0 to 9; the width comes from m_bredde, not from
    // the splitter.
    const CopyOptions o = m_host->options();
    const auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    platform::writeLines(optfilnavn,
                         {b(o.kopiCheck), b(o.rydCheck), b(o.LukCheck), b(o.papirkurvCheck), b(o.DragDropCheck),
                          b(o.opdaterCheck), QString::number(o.spmBox), QString::number(o.resultBox),
                          QString::number(m_bredde), b(selectCheck->isChecked())});
}

void Tlisteform::setPanelBredde(int bredde)
{
    m_bredde = bredde;
    // The right pane takes what remains, at least 1 pixel: a 600-pixel splitter with width 250
    // gives sizes 250 and 350.
    splitter->setSizes({bredde, qMax(1, splitter->width() - bredde)});
    gemOpt(); // a change of the panel's size is saved at once
}

// ---------------------------------------------------------------------------------------
// The lists

void Tlisteform::listsChanged()
{
    // Hands both counts to the host's showCount, then brings the enabled states in line with them.
    m_host->showCount(Mappeliste->topLevelItemCount(), Filliste->topLevelItemCount());
    opdaterHandlinger();
}

void Tlisteform::opdaterHandlinger()
{
    const bool mapper = Mappeliste->topLevelItemCount() > 0;
    const bool filer = Filliste->topLevelItemCount() > 0;
    // Tick, untick and Ryd need entries in their own list; Fjern needs a selection instead, since
    // it removes selected ticked rows.
    for (QAction *a : {selectAlle, selectIngen, sletAlt1})
        a->setEnabled(mapper);
    for (QAction *a : {selectAlle2, selectIngen2, sletAlt2})
        a->setEnabled(filer);
    // Runs at every change of the lists: no list of their entries is built here.
    sletValgteFraListe->setEnabled(Mappeliste->selectionModel()->hasSelection());
    sletValgteFraListe2->setEnabled(Filliste->selectionModel()->hasSelection());
    // Clearing both lists and picking a destination need something in either list.
    for (QAction *a : {sletBeggeLister, StifinderEks, StifinderNy})
        a->setEnabled(mapper || filer);
    // Navne follows whether the engine's last paste renamed anything.
    changedNames->setEnabled(!engineEvents().lastNamesChanged.isEmpty());
}

void Tlisteform::showChangedNames()
{
    const QStringList &navne = engineEvents().lastNamesChanged;
    if (navne.isEmpty())
        return;
    // The box grows with its text: a long list is shown in part and counted.
    constexpr int vises = 30;
    QString tekst = navne.size() == 1 ? QStringLiteral("Sidste Sæt ind ændrede 1 navn for drevet:\r")
                                      : QStringLiteral("Sidste Sæt ind ændrede ") + QString::number(navne.size())
                                            + QStringLiteral(" navne for drevet:\r");
    tekst += navne.mid(0, vises).join(QLatin1Char('\r'));
    if (navne.size() > vises)
        tekst += QStringLiteral("\r... og ") + QString::number(navne.size() - vises) + QStringLiteral(" flere.");
    // Why, in the words of the rename rule.
    tekst += QStringLiteral(
        "\rDrevet tillader ikke tegnene \\ / : * ? \" < > | og ikke punktum eller mellemrum sidst i navnet.");
    Tinfform::showMessage(tekst);
}

// Sets every row's column-0 check box; a row with no check box gets one.
void Tlisteform::setAll(QTreeWidget *list, bool tick)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
}

void Tlisteform::deleteChecked(QTreeWidget *list)
{
    // Goes from the last row back so taking a row does not shift the rows still to be checked;
    // each take emits rowsRemoved and so reaches listsChanged.
    for (int i = list->topLevelItemCount() - 1; i >= 0; --i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            delete list->takeTopLevelItem(i);
}

void Tlisteform::deleteSelected(QTreeWidget *list)
{
    // laveste ends as the lowest removed index, because the loop runs downward.
    int laveste = -1;
    for (int i = list->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        // Only rows both selected and ticked go; a selected row that is not ticked stays.
        if (item->isSelected() && item->checkState(0) == Qt::Checked) {
            delete list->takeTopLevelItem(i);
            laveste = i;
        }
    }
    // Nothing removed or nothing left: the selection stays as it is.
    if (laveste < 0 || list->topLevelItemCount() == 0)
        return;
    list->clearSelection();
    // Selects the row that moved into the lowest removed slot, or the new last row; removing rows
    // 2 and 4 of 5 leaves 3 rows and selects index 2, the former row 3.
    QTreeWidgetItem *next = list->topLevelItem(qMin(laveste, list->topLevelItemCount() - 1));
    list->setCurrentItem(next);
    next->setSelected(true);
}

void Tlisteform::sletBeggeListerExecute()
{
    // clear resets the models, which listsChanged hears through modelReset.
    Mappeliste->clear();
    Filliste->clear();
}

void Tlisteform::ClearCopyLister()
{
    // Only when the host's rydCheck option is on; then the ticked rows of both lists go, as with
    // Ryd.
    if (!m_host->options().rydCheck)
        return;
    deleteChecked(Mappeliste);
    deleteChecked(Filliste);
}

void Tlisteform::showSize(qint64 totalSize, int antalMapper, int antalFiler)
{
    // SizeTekst formats the byte total; the counts are shown as plain numbers.
    sizeLabel->setText(SizeTekst(totalSize));
    mapperLabel->setText(QString::number(antalMapper));
    filerLabel->setText(QString::number(antalFiler));
}

void Tlisteform::lineChoice()
{
    // SelectRows highlights the whole line on a click, SelectItems only the cell clicked.
    const auto adfaerd = selectCheck->isChecked() ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems;
    Mappeliste->setSelectionBehavior(adfaerd);
    Filliste->setSelectionBehavior(adfaerd);
}

// ---------------------------------------------------------------------------------------
// Activation and closing

void Tlisteform::FormActivate()
{
    // After closeEvent has run, activations no longer reach the host.
    if (m_closed)
        return;
    // foerste is true only on the first activation after construction.
    const bool foerste = opstart;
    opstart = false;
    m_host->activated(windowTitle(), foerste);
    // Inside an MDI sub-window, each activation that finds the window not maximised maximises it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && !sub->isMaximized())
        sub->showMaximized();
}

void Tlisteform::closeEvent(QCloseEvent *event)
{
    // m_closed keeps a second close event from saving and telling the host again.
    if (!m_closed) {
        m_closed = true;
        gemOpt();
        m_host->closed(windowTitle());
    }
    // Accepted every time, so the close is never refused.
    event->accept();
}

// Hints go straight to the host's HintInfo.
void Tlisteform::showHint(const QString &hint) { m_host->HintInfo(hint); }
