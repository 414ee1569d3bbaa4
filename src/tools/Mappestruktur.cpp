/*
 * Manages folder structures, which are named lists of folders stored as one text file per
 * structure, "<name>.txt", in the host's mappestrukturDir. The first tab lists structure names.
 * Picking one reads its file into the folder list, from which the host can draw a bullet or level
 * tree, open a folder, or delete the file. The second tab edits a name and an ordered folder list
 * and writes them back with escaped lines, which strukturListeClick unescapes on reading. The
 * redigeret flag tracks unsaved edits. updateActions recomputes every action's enabled state after
 * each change and on a 250 ms timer, because the host's current path (EditSti) changes outside
 * this window.
 */
#include "Mappestruktur.h"

#include "pathcheck.h"

#include "dialogs/hintedbuttons.h"
#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Rows 19 pixels high: a small filled circle, the text 14 pixels in, a silver line under.
class CircleRows : public QStyledItemDelegate
{
public:
    CircleRows(QColor fill, QColor outline, QObject *parent)
        : QStyledItemDelegate(parent), m_fill(fill), m_outline(outline)
    {}

    // The width grows by 14 pixels for the text indent. The height is fixed at 19, which is what
    // makes setUniformItemSizes in list() valid.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 14, 19};
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        p->save();
        if (o.state & QStyle::State_Selected)
            p->fillRect(o.rect, o.palette.highlight());
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(m_outline);
        p->setBrush(m_fill);
        // The circle sits 6 pixels in with a radius of 3.5, covering pixels 2.5 to 9.5, so it
        // stays clear of the text that starts at 14.
        p->drawEllipse(QPointF(o.rect.left() + 6, o.rect.center().y() + 0.5), 3.5, 3.5);
        // The pen is set to the selected or normal text colour so the text stays readable on the
        // highlight filled above.
        p->setPen(o.state & QStyle::State_Selected ? o.palette.highlightedText().color() : o.palette.text().color());
        p->drawText(o.rect.adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, o.text);
        p->setPen(QColor(0xC0, 0xC0, 0xC0));
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        // The save and restore keep the pen, brush and antialiasing from leaking into the painting
        // of other rows.
        p->restore();
    }

private:
    QColor m_fill, m_outline;
};

const QColor kPaleGreen(0xC0, 0xDC, 0xC0);
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

QListWidget *list(const QString &hint, QColor fill, QColor outline, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setStatusTip(hint);
    l->setToolTip(hint);
    l->setItemDelegate(new CircleRows(fill, outline, l));
    l->setUniformItemSizes(true);
    return l;
}

QAction *action(const QString &caption, const QString &hint, QObject *owner)
{
    auto *a = new QAction(caption, owner);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    return a;
}

QToolButton *button(QAction *a, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(90);
    return b;
}

QStringList texts(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out.append(l->item(i)->text());
    return out;
}

} // namespace

// Keeps only the part after the last backslash, slash or colon, then drops the last extension.
// "C:\\a\\Mine.txt" gives "Mine", "x.y.z" gives "x.y", and ".txt" or "   " gives an empty string.
QString structureName(const QString &typed)
{
    qsizetype cut = -1;
    for (const QChar sep : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')})
        cut = std::max(cut, typed.lastIndexOf(sep));
    QString name = typed.mid(cut + 1);
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
        name.truncate(dot);
    // A name is used as typed, blanks and all; only blanks alone are no name.
    return name.trimmed().isEmpty() ? QString() : name;
}

Tmappestrukturform::Tmappestrukturform(FolderStructureHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    pathBox = new PathCheck(this); // before anything that updates the actions
    setWindowTitle(QStringLiteral("Mappestruktur"));
    auto *l = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    ui.heading = new QLabel(QStringLiteral("Mappestrukturer"), this);
    ui.heading->setStyleSheet(QStringLiteral("font-weight: bold"));
    top->addWidget(ui.heading);
    top->addStretch();
    ui.infoButton = hintedToolButton(QStringLiteral("Information"), QStringLiteral("Information: Opret"), this);
    top->addWidget(ui.infoButton);
    // The Stifinder button is added only when the host provides that action.
    if (QAction *stifinder = m_host.aStifinder()) {
        auto *b = new QToolButton(this);
        b->setDefaultAction(stifinder);
        top->addWidget(b);
    }
    ui.closeButton = hintedToolButton(QStringLiteral("Luk"), QStringLiteral("Luk boksen"), this);
    top->addWidget(ui.closeButton);
    l->addLayout(top);

    ui.Bog = new QTabWidget(this);
    ui.Bog->addTab(buildStructuresPage(), QStringLiteral("Strukturer"));
    ui.Bog->addTab(buildEditPage(), QStringLiteral("Opret og rediger strukturer"));
    l->addWidget(ui.Bog, 1);

    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { m_host.InfoHelp(QStringLiteral("Opret.html"), QStringLiteral("opret")); });
    connect(ui.closeButton, &QToolButton::clicked, this, [this] {
        // Inside an MDI area, the subwindow is closed instead of just this widget, so no empty
        // frame is left behind.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    // The enabling rules follow the path box too, which changes outside this window.
    connect(pathBox, &PathCheck::answered, this,
            [this] { ui.aktuelleMappe->setEnabled(pathBox->isFolder(m_host.EditSti())); });
    // Polling picks up changes to EditSti, which emits nothing this window listens to.
    ui.idle = new QTimer(this);
    ui.idle->setInterval(250);
    connect(ui.idle, &QTimer::timeout, this, &Tmappestrukturform::updateActions);
    ui.idle->start();
    updateActions();
    // The window gets at least 620 by 580 pixels, even if the layout asks for less.
    resize(sizeHint().expandedTo(QSize(620, 580)));
}

Tmappestrukturform::~Tmappestrukturform() = default;

QWidget *Tmappestrukturform::buildStructuresPage()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    auto *lists = new QHBoxLayout;
    ui.strukturListe = list(QStringLiteral("Indførte strukturer"), kPaleGreen, kPaleGreen, page);
    ui.strukturMappeListe = list(QStringLiteral("Indførte mapper"), kSkyBlue, kPaleGreen, page);
    lists->addWidget(ui.strukturListe, 1);
    lists->addWidget(ui.strukturMappeListe, 2);
    l->addLayout(lists, 1);
    ui.bulletStructure = action(QStringLiteral("Punktstruktur"), QStringLiteral("Konstruer en punktstruktur"), this);
    ui.levelStructure = action(QStringLiteral("Niveaustruktur"), QStringLiteral("Konstruer en niveaustruktur"), this);
    ui.editSelected = action(QStringLiteral("Rediger valgte"), QStringLiteral("Rediger valgte struktur"), this);
    ui.deleteSelected = action(QStringLiteral("Slet valgte"), QStringLiteral("Slet valgte struktur"), this);
    ui.showFolder = action(QStringLiteral("Vis mappe"), QStringLiteral("Vis mappen hvor strukturfilerne ligger"), this);
    ui.opdater = action(QStringLiteral("Opdater"), QStringLiteral("Genindlæs mappestrukturer"), this);
    // Two rows of three: one row of six is wider than the window between the main window's panels.
    auto *row = new QHBoxLayout;
    auto *grid = new QGridLayout;
    int i = 0;
    for (QAction *a :
         {ui.bulletStructure, ui.levelStructure, ui.editSelected, ui.deleteSelected, ui.showFolder, ui.opdater}) {
        // i/3 and i%3 place the six actions at rows 0 and 1, columns 0 to 2.
        grid->addWidget(button(a, page), i / 3, i % 3);
        ++i;
    }
    row->addLayout(grid);
    row->addStretch();
    l->addLayout(row);

    // Three signals reload the same folder list, so one click may reload it more than once. Each
    // run clears the list first, so the result is the same.
    connect(ui.strukturListe, &QListWidget::itemClicked, this, &Tmappestrukturform::strukturListeClick);
    connect(ui.strukturListe, &QListWidget::currentRowChanged, this, &Tmappestrukturform::strukturListeClick);
    connect(ui.strukturListe, &QListWidget::itemSelectionChanged, this, &Tmappestrukturform::strukturListeClick);
    connect(ui.strukturMappeListe, &QListWidget::itemDoubleClicked, this,
            &Tmappestrukturform::strukturMappeListeDblClick);
    // false selects the bullet structure and true the level structure, as showTree passes on to
    // the host.
    connect(ui.bulletStructure, &QAction::triggered, this, [this] { showTree(false); });
    connect(ui.levelStructure, &QAction::triggered, this, [this] { showTree(true); });
    connect(ui.editSelected, &QAction::triggered, this, &Tmappestrukturform::editSelectedClick);
    connect(ui.deleteSelected, &QAction::triggered, this, &Tmappestrukturform::deleteSelectedClick);
    connect(ui.showFolder, &QAction::triggered, this, &Tmappestrukturform::showFolderClick);
    connect(ui.opdater, &QAction::triggered, this, [this] { m_host.loadMappeStruktur(); });
    return page;
}

QWidget *Tmappestrukturform::buildEditPage()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Strukturnavn"), page));
    ui.EditGem = new QLineEdit(page);
    ui.EditGem->setPlaceholderText(QStringLiteral("Indfør strukturnavn og gem"));
    nameRow->addWidget(ui.EditGem, 1);
    l->addLayout(nameRow);
    ui.strukturListeMapper = list(QStringLiteral("Valgte mapper"), kPaleGreen, kPaleGreen, page);
    l->addWidget(ui.strukturListeMapper, 1);
    ui.addFolder = action(QStringLiteral("Indfør mappe"), QStringLiteral("Indfør ny mappe i strukturen"), this);
    ui.aktuelleMappe =
        action(QStringLiteral("Aktuelle mappe"), QStringLiteral("Indfør aktuelle mappe i strukturen"), this);
    ui.removeFolder = action(QStringLiteral("Fjern mappe"), QStringLiteral("Fjern valgte mappe fra strukturen"), this);
    ui.op = action(QStringLiteral("OP"), QStringLiteral("Flyt valgte element op"), this);
    ui.ned = action(QStringLiteral("Ned"), QStringLiteral("Flyt valgte element ned"), this);
    ui.prepare =
        action(QStringLiteral("Klargør til ny"),
               QStringLiteral("Klargør til helt ny struktur: Husk at gemme først, hvis noget er forandret!"), this);
    ui.saveStructure = action(QStringLiteral("Gem strukturen"), QStringLiteral("Gem strukturen med valgte navn"), this);
    auto *row1 = new QHBoxLayout;
    for (QAction *a : {ui.addFolder, ui.aktuelleMappe, ui.removeFolder, ui.op, ui.ned})
        row1->addWidget(button(a, page));
    row1->addStretch();
    l->addLayout(row1);
    auto *row2 = new QHBoxLayout;
    for (QAction *a : {ui.prepare, ui.saveStructure})
        row2->addWidget(button(a, page));
    row2->addStretch();
    l->addLayout(row2);

    connect(ui.addFolder, &QAction::triggered, this, &Tmappestrukturform::addFolderClick);
    connect(ui.aktuelleMappe, &QAction::triggered, this, [this] { appendFolder(m_host.EditSti()); });
    connect(ui.removeFolder, &QAction::triggered, this, &Tmappestrukturform::removeFolderClick);
    connect(ui.op, &QAction::triggered, this, [this] { move(-1); });
    connect(ui.ned, &QAction::triggered, this, [this] { move(1); });
    connect(ui.prepare, &QAction::triggered, this, &Tmappestrukturform::prepareClick);
    connect(ui.saveStructure, &QAction::triggered, this, &Tmappestrukturform::saveStructureClick);
    // textEdited fires only for typing, not for setText, so filling the name from
    // editSelectedClick does not mark the structure as edited. A name typed over an empty list
    // does not mark it either.
    connect(ui.EditGem, &QLineEdit::textEdited, this, [this] {
        if (ui.strukturListeMapper->count() > 0)
            redigeret = true;
        updateActions();
    });
    connect(ui.strukturListeMapper, &QListWidget::currentRowChanged, this, &Tmappestrukturform::updateActions);
    return page;
}

// ---------------------------------------------------------------------------------------
// Page "Strukturer"

// The structure the user picked: a row that is current without being selected (as the
// list leaves one after a refill) is no choice.
QListWidgetItem *Tmappestrukturform::selectedStructure() const
{
    QListWidgetItem *item = ui.strukturListe->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

// Clearing drops the selection, so edit and delete stay disabled until a structure is picked
// again.
void Tmappestrukturform::setStructureNames(const QStringList &names)
{
    ui.strukturListe->clear();
    ui.strukturListe->addItems(names);
    updateActions();
}

void Tmappestrukturform::strukturListeClick()
{
    ui.strukturMappeListe->clear();
    QListWidgetItem *item = selectedStructure();
    if (!item) {
        updateActions();
        return;
    }
    // Blank lines and lines of a damaged file are no folders.
    for (const QString &line : platform::readLines(m_host.mappestrukturDir() + item->text() + QStringLiteral(".txt"))) {
        // A line is kept only if it is not blank and has no control character or U+FFFD. A line
        // holding a tab is therefore dropped, as is text that decoded badly.
        const bool sound = !line.trimmed().isEmpty() && std::none_of(line.begin(), line.end(), [](QChar c) {
            return c.unicode() < 0x20 || c == QChar::ReplacementCharacter;
        });
        if (sound)
            ui.strukturMappeListe->addItem(platform::unescapeLineValue(line));
    }
    updateActions();
}

void Tmappestrukturform::strukturMappeListeDblClick()
{
    if (QListWidgetItem *item = ui.strukturMappeListe->currentItem())
        m_host.showFolder(item->text());
}

void Tmappestrukturform::showTree(bool level)
{
    // The minimums, one folder for a bullet tree and two for a level tree, match the enabling in
    // updateActions, so the guard only matters for a trigger that bypasses the enabled state.
    const QStringList folders = texts(ui.strukturMappeListe);
    if (folders.size() >= (level ? 2 : 1))
        m_host.showTree(folders, level);
}

void Tmappestrukturform::editSelectedClick()
{
    QListWidgetItem *item = selectedStructure();
    if (!item)
        return;
    // The folders are copied from the list shown on the first tab, not re-read from the file.
    ui.strukturListeMapper->clear();
    ui.strukturListeMapper->addItems(texts(ui.strukturMappeListe));
    ui.EditGem->setText(item->text());
    ui.Bog->setCurrentIndex(1);
    // The copy matches the saved file, so nothing counts as edited yet.
    redigeret = false;
    updateActions();
}

void Tmappestrukturform::deleteSelectedClick()
{
    QListWidgetItem *item = selectedStructure();
    if (!item)
        return;
    const QString name = item->text();
    // Nothing is touched unless the user confirms. The file is then checked and deleted, with a
    // message for each failure.
    if (!Tspform::ask(QStringLiteral("Skal elementet\r") + name + QStringLiteral("\rslettes permanent?")))
        return;
    const QString file = m_host.mappestrukturDir() + name + QStringLiteral(".txt");
    if (!platform::fileExists(file)) {
        Tinfform::showMessage(QStringLiteral("Filen blev ikke fundet."));
        return;
    }
    if (platform::deleteFile(file) != platform::FsResult::Ok) {
        Tinfform::showMessage(QStringLiteral("Filen kunne ikke slettes."));
        return;
    }
    // After a delete, both lists and the name are emptied whatever the edit tab held, and the host
    // reloads the structure names.
    ui.strukturMappeListe->clear();
    ui.strukturListeMapper->clear();
    ui.EditGem->clear();
    m_host.loadMappeStruktur();
}

void Tmappestrukturform::showFolderClick()
{
    QString folder = m_host.mappestrukturDir();
    // One trailing backslash is removed before the host opens the folder: "C:\\S\\" becomes
    // "C:\\S".
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    m_host.showFolder(folder);
}

// ---------------------------------------------------------------------------------------
// Page "Opret og rediger strukturer"

void Tmappestrukturform::appendFolder(const QString &folder)
{
    // An empty path adds nothing, so an empty answer from chooseFolder leaves the list and
    // redigeret unchanged.
    if (folder.isEmpty())
        return;
    ui.strukturListeMapper->addItem(folder);
    redigeret = true;
    updateActions();
}

void Tmappestrukturform::insertFolder(const QString &folder)
{
    // The edit tab is shown first so the user sees the added folder.
    ui.Bog->setCurrentIndex(1);
    appendFolder(folder);
}

void Tmappestrukturform::addFolderClick()
{
    appendFolder(m_host.chooseFolder(QStringLiteral("Vælg mappe"), m_host.EditSti()));
}

void Tmappestrukturform::removeFolderClick()
{
    const int row = ui.strukturListeMapper->currentRow();
    if (row < 0)
        return;
    // takeItem hands ownership of the item to the caller, so it is deleted here.
    delete ui.strukturListeMapper->takeItem(row);
    redigeret = true;
    updateActions();
}

// step is -1 for up and +1 for down. Taking the item out and inserting it at `to` works both ways:
// in four rows, moving row 2 down inserts at 3 into the three that remain, which appends it.
void Tmappestrukturform::move(int step)
{
    const int row = ui.strukturListeMapper->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= ui.strukturListeMapper->count())
        return;
    QListWidgetItem *item = ui.strukturListeMapper->takeItem(row);
    ui.strukturListeMapper->insertItem(to, item);
    // The moved item stays current, so repeated clicks keep moving the same folder.
    ui.strukturListeMapper->setCurrentRow(to);
    redigeret = true;
    updateActions();
}

void Tmappestrukturform::prepareClick()
{
    // Confirmation is asked for only when there are unsaved edits.
    if (redigeret && !Tspform::ask(QStringLiteral("Der er rediget i strukturen!\rSkal der klargøres alligevel?")))
        return;
    ui.EditGem->clear();
    ui.strukturListeMapper->clear();
    redigeret = false;
    updateActions();
}

void Tmappestrukturform::saveStructureClick()
{
    const QString name = structureName(ui.EditGem->text());
    if (name.isEmpty()) {
        Tinfform::showMessage(QStringLiteral("Indfør et strukturnavn."));
        return;
    }
    // A name can pass structureName and still hold control characters. These are rejected before
    // they become part of a file name.
    if (const QString fault = platform::controlCharFault(name, QStringLiteral("Strukturnavnet")); !fault.isEmpty()) {
        Tinfform::showMessage(fault);
        return;
    }
    const QString file = m_host.mappestrukturDir() + name + QStringLiteral(".txt");
    // An existing file is overwritten only after the user confirms.
    if (platform::fileExists(file)
        && !Tspform::ask(QStringLiteral("Skal filen\r") + name + QStringLiteral(".txt\roverskrives?")))
        return;
    if (!platform::writeLines(file, platform::escapeLineValues(texts(ui.strukturListeMapper)))) {
        Tinfform::showMessage(QStringLiteral("Strukturen kunne ikke gemmes."));
        return;
    }
    // After a successful write, both pages are emptied and the host reloads the names, so the new
    // structure appears in the list with nothing selected.
    ui.strukturListe->clear();
    ui.strukturMappeListe->clear();
    ui.strukturListeMapper->clear();
    ui.EditGem->clear();
    m_host.loadMappeStruktur();
    redigeret = false;
    updateActions();
}

void Tmappestrukturform::updateActions()
{
    const int folders = ui.strukturMappeListe->count();
    const bool chosen = selectedStructure() != nullptr;
    ui.bulletStructure->setEnabled(folders >= 1);
    ui.levelStructure->setEnabled(folders >= 2);
    ui.editSelected->setEnabled(chosen);
    ui.deleteSelected->setEnabled(chosen);
    const QString sti = m_host.EditSti();
    // look runs on every call, including each timer tick. The answered handler in the constructor
    // applies the same isFolder rule again when PathCheck reports.
    pathBox->look(sti);
    ui.aktuelleMappe->setEnabled(pathBox->isFolder(sti));
    const int row = ui.strukturListeMapper->currentRow();
    ui.removeFolder->setEnabled(row >= 0);
    ui.op->setEnabled(row > 0);
    // Down is enabled only for a current row above the last one. Up is enabled only for a row
    // below the first.
    ui.ned->setEnabled(row >= 0 && row < ui.strukturListeMapper->count() - 1);
    ui.prepare->setEnabled(!ui.EditGem->text().isEmpty() || ui.strukturListeMapper->count() > 0);
    // Saving needs both unsaved edits and a name. Whether the name is valid is checked only when
    // saving.
    ui.saveStructure->setEnabled(redigeret && !ui.EditGem->text().isEmpty());
}
