// The page "Filtre" of "Find tekst": the file types its filter box offers.
#include "findis.h"

#include "findhost.h"
#include "findisdetail.h"

#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/textfile.h"
#include "platform/winpath.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds the page as a widget parented to this window. Its parts are the checkable type tree, the
// two entry fields with the insert button, a grid of five buttons and the side panel. Each control
// is wired to the methods below before the page is returned.
QWidget *Tfindform::buildFilterPage()
{
    auto *side = new QWidget(this);
    auto *lay = new QHBoxLayout(side);
    auto *venstre = new QVBoxLayout;
    venstre->addWidget(new QLabel(S("Afkryds filtyper der skal være tilgængelige i Filterboksen."), side));

    // Column 0 holds the caption and carries the check box that rows() reads as the selected flag;
    // column 1 holds the type mask.
    typeliste = new QTreeWidget(side);
    typeliste->setObjectName(QStringLiteral("typeliste"));
    typeliste->setColumnCount(2);
    typeliste->setHeaderLabels({S("Tekst"), S("Type")});
    typeliste->setRootIsDecorated(false);
    typeliste->setColumnWidth(0, 200);
    // The rows keep the order the move buttons give them, which is also the order fillFilterBox
    // hands on, so a header click must not reorder them.
    typeliste->header()->setSectionsClickable(false);
    venstre->addWidget(typeliste, 1);

    auto *r1 = new QHBoxLayout;
    typeTextEdit = new QLineEdit(side);
    typeTextEdit->setPlaceholderText(S("Tekst"));
    typeEdit = new QLineEdit(side);
    typeEdit->setPlaceholderText(S("Type"));
    insertButton = new QToolButton(side);
    // When the icon theme has no "list-add", the style's down arrow is used instead.
    insertButton->setIcon(QIcon::fromTheme(QStringLiteral("list-add"), style()->standardIcon(QStyle::SP_ArrowDown)));
    insertButton->setStatusTip(S("Indfør i listen"));
    insertButton->setToolTip(S("Indfør i listen"));
    r1->addWidget(new QLabel(S("Tekst"), side));
    r1->addWidget(typeTextEdit, 1);
    r1->addWidget(new QLabel(S("Type"), side));
    r1->addWidget(typeEdit);
    r1->addWidget(insertButton);
    venstre->addLayout(r1);

    // Two rows: inside the main window, between its panels, one row would squeeze the captions.
    auto *r2 = new QGridLayout;
    upButton = hintedButton("Flyt valgte op", "Flyt valgte op", side);
    downButton = hintedButton("Flyt valgte ned", "Flyt valgte ned", side);
    deleteTypeButton = hintedButton("Slet valgte", "Slet valgte punkt fra listen", side);
    defaultButton =
        hintedButton("Standard", "Slet nuværende liste og hent standardlisten, der automatisk gemmes", side);
    gemKnap = hintedButton("Gem", "Gem listen og luk", side);
    // Position i goes to row i / 3, column i % 3: up, down and delete fill row 0 (i = 0..2), and
    // default and save fill row 1 (i = 3, 4 give columns 0, 1).
    int i = 0;
    for (QPushButton *b : {upButton, downButton, deleteTypeButton, defaultButton, gemKnap}) {
        r2->addWidget(b, i / 3, i % 3);
        ++i;
    }
    venstre->addLayout(r2);
    lay->addLayout(venstre, 1);

    auto *panel = new QGroupBox(S("Åben alle"), side);
    panel->setMaximumWidth(220);
    auto *pl = new QVBoxLayout(panel);
    for (const char *t :
         {"Denne funktion kræver at der er indført et program, der kan åbne dokumenter, der sendes som "
          "parametre til programmet.",
          "Programmet skal endvidere være valgt som det aktive program.",
          "Tekstfiler kan altid åbnes med programmet Ordlevo.",
          "Indfør programmet ved Andre funktioner: Indfør og vælg der derefter som det aktive program i "
          "Højre panelet."}) {
        auto *l = new QLabel(S(t), panel);
        l->setWordWrap(true);
        pl->addWidget(l);
    }
    // The action belongs to the window rather than the panel, and the tool button only shows it.
    auto *Ordlevo = new QAction(S("Download programmet"), this);
    Ordlevo->setObjectName(QStringLiteral("Ordlevo"));
    Ordlevo->setStatusTip(S("Download programmet, hvis du ikke har det allerede"));
    auto *link = new QToolButton(panel);
    link->setDefaultAction(Ordlevo);
    link->setAutoRaise(true);
    pl->addWidget(link);
    pl->addStretch(1);
    lay->addWidget(panel);

    connect(Ordlevo, &QAction::triggered, this,
            [this] { m_host.openWebPage(QStringLiteral("https://www.vedrolin.dk/gruppe0_13.asp")); });
    // itemChanged fires both for a toggled check box and for an edited cell, so either one enables
    // saving.
    connect(typeliste, &QTreeWidget::itemChanged, this, &Tfindform::rowsChanged);
    connect(typeliste, &QTreeWidget::itemSelectionChanged, this, &Tfindform::updateButtons);
    connect(upButton, &QPushButton::clicked, this, [this] { moveType(-1); });
    connect(downButton, &QPushButton::clicked, this, [this] { moveType(1); });
    connect(insertButton, &QToolButton::clicked, this, &Tfindform::insertType);
    connect(typeEdit, &QLineEdit::returnPressed, this, &Tfindform::insertType);
    connect(deleteTypeButton, &QPushButton::clicked, this, &Tfindform::deleteType);
    connect(defaultButton, &QPushButton::clicked, this, &Tfindform::loadDefaults);
    connect(gemKnap, &QPushButton::clicked, this, &Tfindform::saveTypes);
    return side;
}

// --- The file types --------------------------------------------------------------------

void Tfindform::fillTypeRows()
{
    // Adding an item and setting its check state emits itemChanged. Without the blocker, refilling
    // would run rowsChanged and mark a freshly loaded list as unsaved.
    const QSignalBlocker block(typeliste);
    typeliste->clear();
    for (const FilType &t : std::as_const(filliste)) {
        auto *item = new QTreeWidgetItem(typeliste, {t.text, t.mask});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, t.selected ? Qt::Checked : Qt::Unchecked);
    }
}

// The entries come from the tree as it stands, and the same list is kept in m_filterTypes so that
// ErExtListet can count box indexes in exactly these types. The visible item count equals the
// entry count, so the whole list drops down without scrolling.
void Tfindform::fillFilterBox()
{
    m_filterTypes = rows();
    filterBox->clear();
    filterBox->addItems(filterEntries(m_filterTypes));
    filterBox->setMaxVisibleItems(filterBox->count());
}

// Reads the tree top to bottom, so the order of the returned list is the displayed order, and a
// row counts as selected only when its box is checked.
QList<FilType> Tfindform::rows() const
{
    QList<FilType> out;
    for (int i = 0; i < typeliste->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = typeliste->topLevelItem(i);
        out.append({it->text(0), it->text(1), it->checkState(0) == Qt::Checked});
    }
    return out;
}

// Any change to the tree makes the list differ from the file, so saving becomes possible until
// saveTypes or loadDefaults disables it again.
void Tfindform::rowsChanged()
{
    gemKnap->setEnabled(true);
    updateButtons();
}

// Edits on this page that have not been saved yet are not in the box. The index therefore has to
// be counted in m_filterTypes rather than in the current tree rows. When no index is found, the
// box is left as it was.
bool Tfindform::ErExtListet(const QString &aaExt)
{
    // The filter box shows the types it was filled from; the index is counted in those.
    const int i = tickedIndex(m_filterTypes, aaExt);
    if (i < 0)
        return false;
    filterBox->setCurrentIndex(i);
    return true;
}

// step is -1 for up and +1 for down. The current item must also be selected. Take and insert: with
// rows A, B, C, moving A down takes it out (B, C) and inserts it at 1, giving B, A, C. Moving the
// first row up gives j = -1 and does nothing.
void Tfindform::moveType(int step)
{
    QTreeWidgetItem *it = typeliste->currentItem();
    if (!it || !it->isSelected())
        return;
    const int i = typeliste->indexOfTopLevelItem(it);
    const int j = i + step;
    if (j < 0 || j >= typeliste->topLevelItemCount())
        return;
    typeliste->takeTopLevelItem(i);
    typeliste->insertTopLevelItem(j, it);
    // Taking the item out clears it as current, so it is set again to keep the next move working
    // on the same row.
    typeliste->setCurrentItem(it);
    rowsChanged();
}

// Both fields must be filled. The new row is appended at the end, already checked, and the focus
// returns to the caption field for the next entry.
void Tfindform::insertType()
{
    if (typeTextEdit->text().isEmpty() || typeEdit->text().isEmpty())
        return;
    // A pasted line break would split the entry in the list file.
    for (const QString &text : {typeTextEdit->text(), typeEdit->text()}) {
        if (const QString fault = platform::controlCharFault(text); !fault.isEmpty()) {
            Tinfform::showMessage(fault);
            return;
        }
    }
    auto *item = new QTreeWidgetItem(typeliste, {typeTextEdit->text(), normaliseType(typeEdit->text())});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    typeTextEdit->clear();
    typeEdit->clear();
    typeTextEdit->setFocus();
    rowsChanged();
}

// Removes the row from the tree only; the list file is rewritten when saveTypes or loadDefaults
// writes it.
void Tfindform::deleteType()
{
    QTreeWidgetItem *it = typeliste->currentItem();
    if (!it || !it->isSelected()) {
        Tinfform::showMessage(S("Der er ikke valgt en filtype!"));
        return;
    }
    if (!Tspform::ask(S("Skal filtypen:\r") + it->text(0) + S("\rslettes permanent?")))
        return;
    delete it;
    rowsChanged();
}

// The defaults are written to the file at once and both the tree and the filter box are refilled
// from them. The save button is then disabled, because the tree now matches the file.
void Tfindform::loadDefaults()
{
    if (!Tspform::ask(S("Der vil muligvist blive fjernet typer, der er indført senere!\rSkal standardlisten hentes "
                        "alligevel?")))
        return;
    filliste = defaultFileTypes();
    saveFileTypes(typelistenavn, filliste);
    fillTypeRows();
    fillFilterBox();
    gemKnap->setEnabled(false);
    updateButtons();
}

// filliste takes the rows before the write. On a failed write, the filter box keeps its old
// entries and the save button stays enabled for another try.
void Tfindform::saveTypes()
{
    filliste = rows();
    if (!saveFileTypes(typelistenavn, filliste)) {
        Tinfform::showMessage(S("Listen kunne ikke gemmes."));
        return;
    }
    fillFilterBox();
    gemKnap->setEnabled(false);
    updateButtons();
}
