/*
 * Builds the commands page with two tabs. The first shows the main window's command list and the
 * description file of the clicked entry, with buttons to reorder, sort, delete and save. The
 * second is where a command and its description are written. The list object belongs to the main
 * window and is reached through list(). Each move, sort or delete enables Gem until the list file
 * is written. A click in the list reaches showDescription through the callback set in connectList,
 * which also records the file's encoding and whether it may be edited. aRediger carries that state
 * to the insert tab, and aInsertDos writes the file back in the same encoding. updateActions runs
 * after every change of selection, rows or fields.
 */
#include "commandspage.h"
#include "MAIN.h"
#include "commandlist.h"
#include "consoles.h"
#include "dialogs/hintedbuttons.h"
#include "memofile.h"
#include "namerules.h"
#include "pagecontrols.h"

#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "lists/HisDirUnit.h"
#include "platform/files.h"
#include "platform/shell.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Each entry: a small red square before its caption and a thin silver line under it.
class CommandDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The item's text is taken out before the style draws the item, so the style paints only
        // the background and selection and the text is not drawn twice. Without a style, no
        // background is drawn.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        const QRect r = option.rect;
        p->save();
        const int side = 6;
        p->fillRect(QRect(r.left() + 4, r.center().y() - side / 2, side, side), Qt::red);
        p->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                        : option.palette.text().color());
        // The text starts 16 px in, made of 4 px margin, the 6 px square and a 6 px gap, and ends
        // 2 px before the right edge.
        p->drawText(r.adjusted(4 + side + 6, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        p->setPen(QColor(192, 192, 192));
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The 16 extra pixels of width match the room taken by the square and its gaps before the
        // text.
        return {s.width() + 16, s.height() + 4};
    }
};

QToolButton *actionButton(QAction *a, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setDefaultAction(a);
    // A button shows only the icon when its action has no text, as for the up and down arrows, and
    // only the text otherwise.
    b->setToolButtonStyle(a->text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    return b;
}

QToolButton *textButton(const QString &caption, const QString &hint, QWidget *parent)
{
    QToolButton *b = hintedButton(hint, parent);
    b->setText(caption);
    return b;
}

// The suffix every command caption carries, and which aRediger strips before editing.
const QString kTxt = QStringLiteral(".txt");

} // namespace

QString googleSearchUrl(const QString &text)
{
    // The text goes in as typed, except what would end or change the query value.
    QString value;
    // '%' is escaped too, so text that already looks like an escape is sent literally. Example:
    // "50% a+b & c#1" becomes "50%25 a%2Bb %26 c%231", with the spaces left as they are.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '%': value += QStringLiteral("%25"); break;
        case '&': value += QStringLiteral("%26"); break;
        case '#': value += QStringLiteral("%23"); break;
        case '+': value += QStringLiteral("%2B"); break;
        default: value += c;
        }
    }
    return QStringLiteral("https://www.google.com/search?q=") + value;
}

CommandsPage::CommandsPage(Tmainform &main, QWidget *parent) : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("commandsPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    ui.bog = new QTabWidget(this);
    ui.bog->setDocumentMode(true);
    ui.bog->addTab(buildListPage(), QStringLiteral("Dos kommandoer"));
    ui.bog->addTab(buildInsertPage(), QStringLiteral("Indfør kommandoer"));
    outer->addWidget(ui.bog);

    // The console buttons call free functions that work on the main window, not on this page.
    connect(ui.consoleDosButton, &QToolButton::clicked, this, [this] { konsolDosKnapClick(m_main); });
    connect(ui.konsolPowerShellKnap, &QToolButton::clicked, this, [this] { konsolPowerShellKnapClick(m_main); });
    connect(ui.aRediger, &QAction::triggered, this, &CommandsPage::aRedigerExecute);
    connect(ui.sorterButton, &QPushButton::clicked, this, &CommandsPage::sorterButtonClick);
    connect(ui.aSletAltDos, &QAction::triggered, this, &CommandsPage::aSletAltDosExecute);
    connect(ui.aSletDos, &QAction::triggered, this, &CommandsPage::aSletDosExecute);
    connect(ui.aDosOp, &QAction::triggered, this, &CommandsPage::aDosOpExecute);
    connect(ui.aDosNed, &QAction::triggered, this, &CommandsPage::aDosNedExecute);
    connect(ui.gemDosKnap, &QPushButton::clicked, this, &CommandsPage::gemDosKnapClick);
    connect(ui.dosInfoButton, &QToolButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("Dos.html"), QStringLiteral("Dos")); });
    connect(ui.googleUrlDos, &QAction::triggered, this, &CommandsPage::googleUrlDosExecute);
    connect(ui.aInsertDos, &QAction::triggered, this, &CommandsPage::aInsertDosExecute);
    connect(ui.aNyDos, &QAction::triggered, this, &CommandsPage::aNyDosExecute);

    connect(ui.dosBoxen, &QListWidget::itemSelectionChanged, this, &CommandsPage::updateActions);
    connect(ui.dosBoxen->model(), &QAbstractItemModel::rowsInserted, this, &CommandsPage::updateActions);
    connect(ui.dosBoxen->model(), &QAbstractItemModel::rowsRemoved, this, &CommandsPage::updateActions);
    connect(ui.dosBoxen->model(), &QAbstractItemModel::modelReset, this, &CommandsPage::updateActions);
    connect(ui.dosEdit, &QLineEdit::textChanged, this, &CommandsPage::updateActions);
    connect(ui.dosMemo, &QPlainTextEdit::textChanged, this, &CommandsPage::updateActions);
    connect(ui.dosMemo, &QPlainTextEdit::modificationChanged, this, &CommandsPage::updateActions);
    // Called once here so that the actions start in the right state before any signal has come.
    updateActions();
}

CommandsPage::~CommandsPage()
{
    // The controls go after this part of the page; their last signals must not reach it.
    for (QObject *sender : std::initializer_list<QObject *>{ui.dosBoxen, ui.dosBoxen->model(), ui.dosEdit, ui.dosMemo})
        sender->disconnect(this);
}

QWidget *CommandsPage::buildListPage()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    // MemoDos is read-only and at most 120 px high. It shows the description of the clicked
    // command.
    ui.MemoDos = new QPlainTextEdit(page);
    ui.MemoDos->setObjectName(QStringLiteral("MemoDos"));
    ui.MemoDos->setReadOnly(true);
    ui.MemoDos->setMaximumHeight(120);
    l->addWidget(ui.MemoDos);
    ui.dosBoxen = new QListWidget(page);
    ui.dosBoxen->setObjectName(QStringLiteral("dosBoxen"));
    ui.dosBoxen->setItemDelegate(new CommandDelegate(ui.dosBoxen));
    l->addWidget(ui.dosBoxen, 1);

    ui.consoleDosButton = textButton(QStringLiteral("Dos"), QStringLiteral("Åben en dos-konsol"), page);
    ui.consoleDosButton->setObjectName(QStringLiteral("konsolDosKnap"));
    ui.konsolPowerShellKnap =
        textButton(QStringLiteral("PowerShell"), QStringLiteral("Åben en PowerShell-konsol"), page);
    ui.konsolPowerShellKnap->setObjectName(QStringLiteral("konsolPowerShellKnap"));
    ui.aRediger = pageAction(page, "aRediger", QStringLiteral("Rediger"), QStringLiteral("Rediger valgte"));
    ui.sorterButton =
        hintedPushButton(QStringLiteral("Sorter"),
                         QStringLiteral("Sorter listen alfabetisk. Tryk Gem for at bevare listen som sorteret"), page);
    ui.aSletAltDos = pageAction(page, "aSletAltDos", QStringLiteral("Slet alt"),
                                QStringLiteral("Sletter alle kommandoer, der er indført i listen"));
    ui.aSletDos = pageAction(page, "aSletDos", QStringLiteral("Slet valgte"), QStringLiteral("Slet valgte"));
    ui.aDosOp = pageAction(page, "aDosOp", QString(), QStringLiteral("Flyt valgte op"));
    ui.aDosOp->setIcon(QIcon::fromTheme(QStringLiteral("go-up"), style()->standardIcon(QStyle::SP_ArrowUp)));
    ui.aDosNed = pageAction(page, "aDosNed", QString(), QStringLiteral("Flyt valgte ned"));
    ui.aDosNed->setIcon(QIcon::fromTheme(QStringLiteral("go-down"), style()->standardIcon(QStyle::SP_ArrowDown)));
    ui.gemDosKnap = hintedPushButton(QStringLiteral("Gem"), QStringLiteral("Gem listen med aktuelle rækkefølge"), page);
    ui.gemDosKnap->setObjectName(QStringLiteral("gemDosKnap"));
    // Gem starts disabled, because a freshly loaded list is the same as its file.
    ui.gemDosKnap->setEnabled(false);
    ui.dosInfoButton = textButton(QStringLiteral("Dos info"), QStringLiteral("Information: Dos"), page);

    auto *consoles = new QHBoxLayout;
    consoles->addWidget(ui.consoleDosButton);
    consoles->addWidget(ui.konsolPowerShellKnap);
    consoles->addStretch();
    consoles->addWidget(ui.dosInfoButton);
    l->addLayout(consoles);
    auto *order = new QHBoxLayout;
    order->addWidget(actionButton(ui.aDosOp, page));
    order->addWidget(actionButton(ui.aDosNed, page));
    order->addWidget(ui.sorterButton);
    order->addWidget(ui.gemDosKnap);
    order->addStretch();
    l->addLayout(order);
    auto *edit = new QHBoxLayout;
    edit->addWidget(actionButton(ui.aRediger, page));
    edit->addWidget(actionButton(ui.aSletDos, page));
    edit->addWidget(actionButton(ui.aSletAltDos, page));
    edit->addStretch();
    l->addLayout(edit);
    return page;
}

QWidget *CommandsPage::buildInsertPage()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->addWidget(new QLabel(QStringLiteral("Kommando"), page));
    auto *row = new QHBoxLayout;
    ui.dosEdit = new QLineEdit(page);
    ui.dosEdit->setObjectName(QStringLiteral("dosEdit"));
    ui.dosEdit->setPlaceholderText(QStringLiteral("Indfør den nye kommando her"));
    row->addWidget(ui.dosEdit, 1);
    ui.googleUrlDos = pageAction(page, "googleUrlDos", QStringLiteral("Google"), QStringLiteral("Søg på Google"));
    ui.googleUrlDos->setIcon(
        QIcon::fromTheme(QStringLiteral("internet-web-browser"), style()->standardIcon(QStyle::SP_DriveNetIcon)));
    auto *google = new QToolButton(page);
    google->setDefaultAction(ui.googleUrlDos);
    row->addWidget(google);
    l->addLayout(row);
    l->addWidget(new QLabel(QStringLiteral("Beskrivelse"), page));
    ui.dosMemo = new QPlainTextEdit(page);
    ui.dosMemo->setObjectName(QStringLiteral("dosMemo"));
    l->addWidget(ui.dosMemo, 1);
    ui.aInsertDos =
        pageAction(page, "aInsertDos", QStringLiteral("Gem"), QStringLiteral("Indfør kommandoen i kommandolisten"));
    ui.aNyDos = pageAction(page, "aNyDos", QStringLiteral("Ny"), QStringLiteral("Klargør til ny kommando"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(actionButton(ui.aInsertDos, page));
    buttons->addWidget(actionButton(ui.aNyDos, page));
    buttons->addStretch();
    l->addLayout(buttons);
    ui.dosCheck = new QCheckBox(QStringLiteral("Klargør til ny efter gem"), page);
    ui.dosCheck->setObjectName(QStringLiteral("dosCheck"));
    l->addWidget(ui.dosCheck);
    return page;
}

// The list belongs to the main window and may be null; every caller checks for that.
TReopenFilerY *CommandsPage::list() const { return m_main.dosFiler; }

void CommandsPage::connectList(TReopenFilerY *list)
{
    if (!list)
        return;
    // Only the file name is used; the caption argument is ignored. Setting the callback replaces
    // any earlier one.
    list->OnListeKlik = [this](const QString &, const QString &filnavn) { showDescription(filnavn); };
}

void CommandsPage::loadList()
{
    TReopenFilerY *l = list();
    if (!l)
        return;
    // Whether a list file existed is checked before loading, because that decides if the list is
    // seeded from dosMappe.
    const bool hadFile = !l->Itemfile().isEmpty() && platform::pathExists(l->Itemfile());
    l->HentReopenFiler();
    if (!hadFile) {
        fillCommandListFromFolder(*l, m_main.dosMappe);
        sortCommandList(*l);
        l->GemReopenFiler();
        // The menu is rebuilt here as well, because sortCommandList rebuilds it only when
        // something moved.
        l->MakeListeMenu();
    }
    ui.gemDosKnap->setEnabled(false);
    updateActions();
}

void CommandsPage::showDescription(const QString &file)
{
    MemoText memo;
    // On a read failure a message is shown, but the memo text, encoding and edit flag are still
    // taken from what readMemoFile left in memo.
    if (!readMemoFile(file, memo))
        Tinfform::showMessage(QStringLiteral("Filen kunne ikke læses.\rFilnavn:\r") + file);
    ui.MemoDos->setPlainText(memo.text);
    m_shownEncoding = int(memo.encoding);
    m_shownEditable = memo.editable;
}

int CommandsPage::selectedRow() const
{
    const int row = ui.dosBoxen->currentRow();
    // The current row can be set while no item is selected; in that case -1 is returned, just as
    // for no row at all.
    return row >= 0 && ui.dosBoxen->item(row)->isSelected() ? row : -1;
}

void CommandsPage::selectRow(int row)
{
    if (row >= 0 && row < ui.dosBoxen->count())
        ui.dosBoxen->setCurrentRow(row);
}

void CommandsPage::updateActions()
{
    const int row = selectedRow();
    const int count = ui.dosBoxen->count();
    const QString command = ui.dosEdit->text();
    const bool memoEmpty = ui.dosMemo->document()->isEmpty();
    ui.aRediger->setEnabled(row >= 0);
    ui.aSletDos->setEnabled(row >= 0);
    ui.aSletAltDos->setEnabled(count > 0);
    // Example: with 3 rows, row 0 enables only Ned, row 2 enables only Op, and no selection
    // disables both.
    ui.aDosOp->setEnabled(row > 0);
    ui.aDosNed->setEnabled(row >= 0 && row < count - 1);
    // Gem on the insert tab needs a command and a description, and at least one of them must be
    // changed since the last load or save.
    ui.aInsertDos->setEnabled(!command.isEmpty() && !memoEmpty
                              && (ui.dosEdit->isModified() || ui.dosMemo->document()->isModified()));
    ui.aNyDos->setEnabled(!command.isEmpty() || !memoEmpty);
    ui.googleUrlDos->setEnabled(!command.isEmpty());
}

void CommandsPage::aRedigerExecute()
{
    const int row = selectedRow();
    if (row < 0 || !list())
        return;
    // Refused when the shown file was not plain text, as recorded by showDescription.
    if (!m_shownEditable) {
        // Saving would change bytes the user did not edit.
        Tinfform::showMessage(QStringLiteral(
            "Kommandofilen indeholder andet end tekst og vises kun. Den kan slettes, men ikke rettes herfra."));
        return;
    }
    // The shown file's encoding is kept so that saving writes the command file back in the same
    // encoding.
    m_editEncoding = m_shownEncoding;
    QString command = list()->GetCaption(row);
    // The ".txt" ending is matched without regard to case and removed before the command is
    // edited.
    if (command.endsWith(kTxt, Qt::CaseInsensitive))
        command.chop(kTxt.size());
    ui.dosEdit->setText(command);
    // Both fields are marked unchanged, so Gem stays disabled until the user edits one of them.
    ui.dosEdit->setModified(false);
    ui.dosMemo->setPlainText(ui.MemoDos->toPlainText());
    ui.dosMemo->document()->setModified(false);
    ui.bog->setCurrentIndex(1);
    updateActions();
}

void CommandsPage::aInsertDosExecute()
{
    // The enabled state is refreshed first and then used as a guard, so a trigger that arrives
    // while the fields are incomplete does nothing.
    updateActions();
    TReopenFilerY *l = list();
    if (!ui.aInsertDos->isEnabled() || !l)
        return;
    const QString command = ui.dosEdit->text();
    // Refused before anything is written: the command names its file.
    const QString fault = nameFault(command, NameUse::Command);
    if (!fault.isEmpty()) {
        Tinfform::showMessage(fault);
        return;
    }
    if (!memoTextReadsBackSame(ui.dosMemo->toPlainText())) {
        Tinfform::showMessage(QStringLiteral("Beskrivelsen kan ikke gemmes,\rfordi den indeholder et kontroltegn."));
        return;
    }
    const QString caption = command + kTxt;
    const QString path = m_main.dosMappe + commandFileName(command);
    // A full list would push its last command out unseen: refuse before anything is written.
    bool listed = false;
    // A command whose file is already in the list, compared without regard to case, needs no free
    // place. Example: with Filantal 20 and 20 entries, a new path is refused but an existing one
    // is accepted.
    for (int i = 0; i < l->Antal() && !listed; ++i)
        listed = l->GetFilnavn(i).compare(path, Qt::CaseInsensitive) == 0;
    if (!listed && l->Antal() >= l->Filantal()) {
        Tinfform::showMessage(QStringLiteral("Kommandolisten er fuld (%1 kommandoer).\r"
                                             "Slet en kommando fra listen, før en ny gemmes.")
                                  .arg(l->Filantal()));
        return;
    }
    if (platform::fileExists(path)
        && !Tspform::ask(QStringLiteral("Filen ") + caption + QStringLiteral(" eksisterer allerede.\r")
                         + QStringLiteral("Skal den overskrives?")))
        return;
    // The description file is written before the list entry is added, so a failed write leaves the
    // list unchanged.
    if (!writeMemoFile(path, ui.dosMemo->toPlainText(), platform::TextEncoding(m_editEncoding))) {
        // Both fields keep their text, still marked as changed.
        Tinfform::showMessage(QStringLiteral("Kommandoen kunne ikke gemmes.\rFilnavn:\r") + path);
        return;
    }
    l->InsertItem(path, caption);
    // Gem on the list tab is disabled only if the whole list file was saved.
    if (l->GemReopenFiler())
        ui.gemDosKnap->setEnabled(false);
    else
        Tinfform::showMessage(QStringLiteral("Kommandolisten kunne ikke gemmes.\rFilnavn:\r") + l->Itemfile());
    ui.dosEdit->setModified(false);
    ui.dosMemo->document()->setModified(false);
    if (ui.dosCheck->isChecked())
        aNyDosExecute();
    updateActions();
}

void CommandsPage::aNyDosExecute()
{
    ui.dosEdit->clear();
    ui.dosEdit->setModified(false);
    ui.dosEdit->setPlaceholderText(QStringLiteral("Indfør ny kommando"));
    ui.dosMemo->clear();
    // New files are then written with encoding 0 rather than that of the last edited file.
    m_editEncoding = 0;
    ui.dosMemo->document()->setModified(false);
    ui.dosEdit->setFocus();
    updateActions();
}

void CommandsPage::googleUrlDosExecute()
{
    if (ui.dosEdit->text().isEmpty())
        return;
    // The search uses the command text with only the query-breaking characters escaped by
    // googleSearchUrl.
    openWebAddress(m_main, googleSearchUrl(ui.dosEdit->text()));
}

void CommandsPage::move(bool up)
{
    TReopenFilerY *l = list();
    const int row = selectedRow();
    if (!l || row < 0)
        return;
    // When the list refuses the move, for example on the top row going up, nothing else changes.
    if (!(up ? l->flytOp(row) : l->flytNed(row)))
        return;
    l->MakeListeMenu();
    // The selection follows the moved entry. The list is not saved here; Gem is enabled instead.
    selectRow(up ? row - 1 : row + 1);
    ui.gemDosKnap->setEnabled(true);
    updateActions();
}

void CommandsPage::sorterButtonClick()
{
    TReopenFilerY *l = list();
    if (!l)
        return;
    // Gem is enabled only when the sort moved something; otherwise the user is told that the list
    // was already sorted.
    if (sortCommandList(*l))
        ui.gemDosKnap->setEnabled(true);
    else
        Tinfform::showMessage(
            QStringLiteral("Listen var sorteret i forvejen.\rDer blev altså ikke flyttet nogen elementer."));
    updateActions();
}

void CommandsPage::aSletDosExecute()
{
    TReopenFilerY *l = list();
    const int row = selectedRow();
    if (!l || row < 0)
        return;
    // Only the list entry is removed here; the page does not delete the command file itself.
    l->DeleteItem(row);
    // The same row stays selected, or the new last row. Example: deleting row 4 of 5 selects row
    // 3. Deleting the only entry gives -1, and the description is cleared.
    const int next = std::min(row, l->Antal() - 1);
    selectRow(next);
    if (next >= 0 && platform::fileExists(l->GetFilnavn(next)))
        showDescription(l->GetFilnavn(next));
    else
        ui.MemoDos->clear();
    ui.gemDosKnap->setEnabled(true);
    updateActions();
}

void CommandsPage::aSletAltDosExecute()
{
    TReopenFilerY *l = list();
    if (!l || l->Antal() == 0)
        return;
    // If SletAlleItems returns false, the page and the Gem button stay as they were.
    if (!l->SletAlleItems())
        return;
    ui.MemoDos->clear();
    ui.gemDosKnap->setEnabled(true);
    updateActions();
}

void CommandsPage::gemDosKnapClick()
{
    TReopenFilerY *l = list();
    if (!l)
        return;
    // On a failure Gem stays enabled, so the save can be tried again.
    if (!l->GemReopenFiler()) {
        Tinfform::showMessage(QStringLiteral("Kommandolisten kunne ikke gemmes.\rFilnavn:\r") + l->Itemfile());
        return;
    }
    ui.gemDosKnap->setEnabled(false);
}
