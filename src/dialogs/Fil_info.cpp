/*
 * Shows the properties of a file, a drive or a folder in one non-modal dialog that stays on top,
 * with one tab page for each. Each of showFile, showDrive and showFolder fills the labels of its
 * page, locks the tab widget to that page through setSide, then shows and raises the window; a
 * click on another tab is turned back. On the file page the read-only and hidden check boxes
 * enable the Anvend action, and apply writes only the attributes that differ from the file's.
 * Status tips and the Information button reach the rest of the program only through the onHint and
 * onInfoHelp callbacks, and the two arrow actions widen or narrow the fixed-size window.
 */
#include "Fil_info.h"

#include "dialogs/infUnit.h"
#include "platform/files.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Width set by the collapse action. It lies below kMinBredde, so right after a collapse
// opdaterBredde disables the collapse action (350 > 360 is false).
constexpr int kNarrowWidth = 350;
constexpr int kExpandStep = 140;
// Bounds that opdaterBredde checks. The expand action stays enabled while the width is below
// kMaxBredde, so from 350 the steps run 490, 630 and on up to 1890, and one more step, to 2030,
// disables it.
constexpr int kMaxBredde = 1921;
constexpr int kMinBredde = 360;

// A frameless read-only line edit: the text can be selected and scrolled but not changed, which
// suits names and paths longer than the field.
QLineEdit *readOnlyEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFrame(false);
    return edit;
}

// Plain-text format keeps a value holding characters such as '<' from being read as rich text; the
// mouse may select the value for copying.
QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QFrame *line(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Uses the first theme icon name that resolves, in the order given, and falls back to the style's
// standard pixmap only when none does; parent supplies the style, so it must not be null.
QLabel *picture(const QString &name, const QStringList &themeNames, QStyle::StandardPixmap fallback, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(32, 32);
    QIcon icon;
    for (const QString &n : themeNames) {
        icon = QIcon::fromTheme(n);
        if (!icon.isNull())
            break;
    }
    if (icon.isNull())
        icon = parent->style()->standardIcon(fallback);
    label->setPixmap(icon.pixmap(32, 32));
    return label;
}

// A page: the picture and name field on top, then caption/value rows split by lines.
struct Side
{
    QWidget *page;
    QGridLayout *grid;
    int row = 0;

    // Each top, rule and add call fills the next grid row, so a page reads top to bottom in call
    // order. Column 0 holds captions at least 80 pixels wide and column 1 takes all extra width.
    explicit Side(QWidget *p) : page(p), grid(new QGridLayout(p))
    {
        grid->setContentsMargins(12, 12, 12, 12);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(5);
        grid->setColumnMinimumWidth(0, 80);
        grid->setColumnStretch(1, 1);
    }
    void top(QLabel *pic, QLineEdit *name)
    {
        grid->addWidget(pic, row, 0, Qt::AlignLeft);
        grid->addWidget(name, row++, 1);
    }
    void rule() { grid->addWidget(line(page), row++, 0, 1, 2); }
    // With an empty caption the value starts in column 0 and spans both columns, as the drive
    // page's progress bar does; otherwise the caption is aligned to the top so it stays beside the
    // first line of a wrapped value.
    void add(const QString &caption, QWidget *value)
    {
        if (!caption.isEmpty())
            grid->addWidget(new QLabel(caption, page), row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(value, row++, caption.isEmpty() ? 0 : 1, 1, caption.isEmpty() ? 2 : 1);
    }
    // The stretch goes on the row after the last one, so it takes the spare height and the filled
    // rows stay packed at the top of the page.
    void end() { grid->setRowStretch(row, 1); }
};

} // namespace

Tfilinfoform::Tfilinfoform(QWidget *parent) : QDialog(parent), Singleton<Tfilinfoform>(this)
{
    setObjectName(QStringLiteral("Tfilinfoform"));
    setWindowTitle(QStringLiteral("Fil egenskaber"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint
                   | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);

    Bog = new QTabWidget(this);
    Bog->setObjectName(QStringLiteral("Bog"));
    Bog->setUsesScrollButtons(false);

    // "Fil"
    side1 = new QWidget;
    side1->setObjectName(QStringLiteral("side1"));
    ikonBox = new QLabel(side1);
    ikonBox->setObjectName(QStringLiteral("ikonBox"));
    ikonBox->setFixedSize(32, 32);
    EditFilnavn = readOnlyEdit(QStringLiteral("EditFilnavn"), side1);
    EditPath = readOnlyEdit(QStringLiteral("EditPath"), side1);
    LabelFiltype = valueLabel(QStringLiteral("LabelFiltype"), side1);
    LabelSize = valueLabel(QStringLiteral("LabelSize"), side1);
    LabelSize->setWordWrap(true);
    LabelOprettet = valueLabel(QStringLiteral("LabelOprettet"), side1);
    LabelForandret = valueLabel(QStringLiteral("LabelForandret"), side1);
    LabelAabnet = valueLabel(QStringLiteral("LabelAabnet"), side1);
    cbReadOnly = new QCheckBox(QStringLiteral("Skrivebeskyttet"), side1);
    cbReadOnly->setObjectName(QStringLiteral("cbReadOnly"));
    cbHidden = new QCheckBox(QStringLiteral("Skjult"), side1);
    cbHidden->setObjectName(QStringLiteral("cbHidden"));
    aAnvend = new QAction(QStringLiteral("Anvend"), this);
    aAnvend->setObjectName(QStringLiteral("aAnvend"));
    aAnvend->setStatusTip(QStringLiteral("Sæt de nye attributværdier"));
    ApplyButton = new QPushButton(aAnvend->text(), side1);
    ApplyButton->setObjectName(QStringLiteral("AnvendKnap"));
    ApplyButton->setStatusTip(aAnvend->statusTip());
    ApplyButton->setToolTip(aAnvend->statusTip());
    connect(ApplyButton, &QPushButton::clicked, aAnvend, &QAction::trigger);
    // The button mirrors the action's enabled state, so disabling aAnvend after apply also greys
    // out the button.
    connect(aAnvend, &QAction::changed, ApplyButton, [this] { ApplyButton->setEnabled(aAnvend->isEnabled()); });
    connect(aAnvend, &QAction::triggered, this, &Tfilinfoform::apply);
    // A change of either check box makes Anvend available; apply disables it again once it has
    // run.
    connect(cbReadOnly, &QCheckBox::toggled, aAnvend, [this] { aAnvend->setEnabled(true); });
    connect(cbHidden, &QCheckBox::toggled, aAnvend, [this] { aAnvend->setEnabled(true); });
    {
        Side s(side1);
        s.top(ikonBox, EditFilnavn);
        s.rule();
        s.add(QStringLiteral("Placering:"), EditPath);
        s.add(QStringLiteral("Filtype:"), LabelFiltype);
        s.add(QStringLiteral("Størrelse:"), LabelSize);
        s.rule();
        s.add(QStringLiteral("Oprettet:"), LabelOprettet);
        s.add(QStringLiteral("Ændret:"), LabelForandret);
        s.add(QStringLiteral("Åbnet:"), LabelAabnet);
        s.rule();
        auto *attributes = new QWidget(side1);
        auto *row = new QGridLayout(attributes);
        row->setContentsMargins(0, 0, 0, 0);
        row->setVerticalSpacing(2);
        row->addWidget(cbReadOnly, 0, 0);
        row->addWidget(cbHidden, 1, 0);
        row->setColumnStretch(1, 1);
        row->addWidget(ApplyButton, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
        s.add(QStringLiteral("Attributter:"), attributes);
        s.end();
    }
    Bog->addTab(side1, QStringLiteral("Fil"));

    // "Drev"
    Side2 = new QWidget;
    Side2->setObjectName(QStringLiteral("Side2"));
    ImageDrive =
        picture(QStringLiteral("ImageDrive"), {QStringLiteral("drive-harddisk")}, QStyle::SP_DriveHDIcon, Side2);
    EditDisknavn = readOnlyEdit(QStringLiteral("EditDisknavn"), Side2);
    LabelType = valueLabel(QStringLiteral("LabelType"), Side2);
    LabelFilsystem = valueLabel(QStringLiteral("LabelFilsystem"), Side2);
    LabelAnvendtSpace = valueLabel(QStringLiteral("LabelAnvendtSpace"), Side2);
    LabelFreeSpace = valueLabel(QStringLiteral("LabelFreeSpace"), Side2);
    LabelKapasitet = valueLabel(QStringLiteral("LabelKapasitet"), Side2);
    for (QLabel *l : {LabelAnvendtSpace, LabelFreeSpace, LabelKapasitet})
        l->setWordWrap(true);
    ProgressBar = new QProgressBar(Side2);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    {
        Side s(Side2);
        s.top(ImageDrive, EditDisknavn);
        s.rule();
        s.add(QStringLiteral("Type:"), LabelType);
        s.add(QStringLiteral("Filsystem:"), LabelFilsystem);
        s.rule();
        s.add(QStringLiteral("Anvendt plads:"), LabelAnvendtSpace);
        s.add(QStringLiteral("Ledig plads:"), LabelFreeSpace);
        s.rule();
        s.add(QStringLiteral("Kapasitet:"), LabelKapasitet);
        s.add(QString(), ProgressBar);
        s.end();
    }
    Bog->addTab(Side2, QStringLiteral("Drev"));

    // "Mappe"
    Side3 = new QWidget;
    Side3->setObjectName(QStringLiteral("Side3"));
    Image1 = picture(QStringLiteral("Image1"), {QStringLiteral("folder")}, QStyle::SP_DirIcon, Side3);
    EditMappenavn = readOnlyEdit(QStringLiteral("EditMappenavn"), Side3);
    LabelPlacering = valueLabel(QStringLiteral("LabelPlacering"), Side3);
    LabelPlacering->setWordWrap(true);
    LabelMappeSize = valueLabel(QStringLiteral("LabelMappeSize"), Side3);
    LabelMappeSize->setWordWrap(true);
    LabelMappeIndhold = valueLabel(QStringLiteral("LabelMappeIndhold"), Side3);
    LabeloprettelsesDato = valueLabel(QStringLiteral("LabeloprettelsesDato"), Side3);
    {
        Side s(Side3);
        s.top(Image1, EditMappenavn);
        s.rule();
        s.add(QStringLiteral("Placering:"), LabelPlacering);
        s.add(QStringLiteral("Størrelse:"), LabelMappeSize);
        s.add(QStringLiteral("Indeholder:"), LabelMappeIndhold);
        s.rule();
        s.add(QStringLiteral("Oprettet:"), LabeloprettelsesDato);
        s.end();
    }
    Bog->addTab(Side3, QStringLiteral("Mappe"));

    // Only the engine's page can be seen.
    connect(Bog, &QTabWidget::currentChanged, this, [this](int index) {
        // A tab change not made by setSide snaps back to the page the last show call chose. While
        // SideNummer is outside the range of tabs, any tab may be chosen.
        if (index != SideNummer && SideNummer >= 0 && SideNummer < Bog->count())
            Bog->setCurrentIndex(SideNummer);
    });

    // Bottom row.
    ButtonInfo = new QPushButton(QStringLiteral("Information"), this);
    ButtonInfo->setObjectName(QStringLiteral("ButtonInfo"));
    ButtonInfo->setStatusTip(QStringLiteral("Information om drev, fil og mappe egenskaber"));
    ButtonInfo->setToolTip(ButtonInfo->statusTip());
    ButtonInfo->setAutoDefault(false);
    connect(ButtonInfo, &QPushButton::clicked, this, &Tfilinfoform::infoClick);

    Button2 = new QPushButton(QStringLiteral("Luk"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setStatusTip(QStringLiteral("Luk egenskabsboksen"));
    Button2->setToolTip(Button2->statusTip());
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);

    aSammenfold = new QAction(QStringLiteral("<"), this);
    aSammenfold->setObjectName(QStringLiteral("aSammenfold"));
    aSammenfold->setStatusTip(QStringLiteral("Gør boksen mindre"));
    aSammenfold->setToolTip(aSammenfold->statusTip());
    aSammenfold->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    connect(aSammenfold, &QAction::triggered, this, [this] {
        // The collapse sets the width outright rather than by a step, then refreshes which of the
        // two width actions are enabled.
        setFixedWidth(kNarrowWidth);
        opdaterBredde();
    });
    aUdfold = new QAction(QStringLiteral(">"), this);
    aUdfold->setObjectName(QStringLiteral("aUdfold"));
    aUdfold->setStatusTip(QStringLiteral("Gør boksen større"));
    aUdfold->setToolTip(aUdfold->statusTip());
    aUdfold->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    connect(aUdfold, &QAction::triggered, this, [this] {
        // Each expand adds kExpandStep to the current width; setFixedWidth keeps the window from
        // being resized by hand between steps.
        setFixedWidth(width() + kExpandStep);
        opdaterBredde();
    });
    auto *mindre = new QToolButton(this);
    mindre->setObjectName(QStringLiteral("SammenfoldKnap"));
    mindre->setDefaultAction(aSammenfold);
    auto *stoerre = new QToolButton(this);
    stoerre->setObjectName(QStringLiteral("UdfoldKnap"));
    stoerre->setDefaultAction(aUdfold);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 8);
    bottom->addWidget(ButtonInfo);
    bottom->addStretch(1);
    bottom->addWidget(mindre);
    bottom->addWidget(stoerre);
    bottom->addWidget(Button2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    auto *bogRamme = new QHBoxLayout;
    bogRamme->setContentsMargins(8, 0, 8, 0);
    bogRamme->addWidget(Bog);
    layout->addLayout(bogRamme, 1);
    layout->addLayout(bottom);

    // The dialog starts at ClientWidth by ClientHeight; opdaterBredde then enables the arrow
    // actions for that width.
    setFixedSize(ClientWidth, ClientHeight);
    opdaterBredde();
}

void Tfilinfoform::setSide(int side)
{
    // SideNummer is set before the tab is switched, so the currentChanged handler already sees the
    // new page as the chosen one and does not turn the switch back.
    SideNummer = side;
    Bog->setCurrentIndex(side);
}

void Tfilinfoform::showFile(const FileProperties &p)
{
    ikonBox->setPixmap(p.icon);
    // The title is set on each call because showDrive and showFolder change it.
    setWindowTitle(QStringLiteral("Fil egenskaber"));
    setSide(0);
    // Filnavn keeps the full path for apply; the fields only show the name and the folder.
    Filnavn = p.path;
    EditFilnavn->setText(p.name);
    // The cursor goes to the start so a long name or path shows its beginning rather than its end.
    EditFilnavn->setCursorPosition(0);
    EditPath->setText(p.folder);
    EditPath->setCursorPosition(0);
    LabelFiltype->setText(p.kind);
    LabelSize->setText(p.size);
    LabelOprettet->setText(p.created);
    LabelForandret->setText(p.modified);
    LabelAabnet->setText(p.accessed);
    cbReadOnly->setChecked(p.readOnly);
    cbHidden->setChecked(p.hidden);
    show();
    raise();
}

void Tfilinfoform::showDrive(const DriveProperties &p)
{
    setWindowTitle(QStringLiteral("Drev egenskaber"));
    setSide(1);
    EditDisknavn->setText(p.name);
    LabelType->setText(p.type);
    LabelFilsystem->setText(p.fileSystem);
    LabelAnvendtSpace->setText(p.used);
    LabelFreeSpace->setText(p.free);
    LabelKapasitet->setText(p.capacity);
    ProgressBar->setValue(p.usedPercent);
    show();
    raise();
}

void Tfilinfoform::showFolder(const FolderProperties &p)
{
    setWindowTitle(QStringLiteral("Mappe egenskaber"));
    setSide(2);
    EditMappenavn->setText(p.name);
    EditMappenavn->setCursorPosition(0);
    LabelPlacering->setText(p.location);
    // Size and contents go through setFolderCount, the same method that can set only these two
    // labels while the page is shown.
    setFolderCount(p.size, p.content);
    LabeloprettelsesDato->setText(p.created);
    show();
    raise();
}

void Tfilinfoform::setFolderCount(const QString &size, const QString &content)
{
    LabelMappeSize->setText(size);
    LabelMappeIndhold->setText(content);
}

void Tfilinfoform::opdaterBredde()
{
    // Both actions are recomputed from the current width; this runs after every width change and
    // on each show.
    aUdfold->setEnabled(width() < kMaxBredde);
    aSammenfold->setEnabled(width() > kMinBredde);
}

void Tfilinfoform::apply()
{
    // When the file no longer exists nothing is written and no message is shown; Anvend is
    // disabled all the same.
    if (platform::fileExists(Filnavn)) {
        platform::EntryInfo info;
        // A failed read, or a failed read-only write, leaves ok false, so no later write is tried
        // and the error message is shown once.
        bool ok = platform::entryInfo(Filnavn, info);
        // Only what the user changed is written; every other attribute stays as it is.
        if (ok && info.readOnly != cbReadOnly->isChecked())
            ok = platform::setReadOnly(Filnavn, cbReadOnly->isChecked()) == platform::FsResult::Ok;
        if (ok && info.hidden != cbHidden->isChecked())
            ok = platform::setHidden(Filnavn, cbHidden->isChecked()) == platform::FsResult::Ok;
        if (!ok)
            Tinfform::showMessage(QStringLiteral(
                "Der opstod en fejl.\rStien er muligvist invalid, eller der er muligvist ikke adgang til filen.\r"));
    }
    aAnvend->setEnabled(false);
}

void Tfilinfoform::infoClick()
{
    // Without an onInfoHelp callback the button does nothing, and a SideNummer outside 0 to 2
    // calls nothing either.
    if (!onInfoHelp)
        return;
    switch (SideNummer) {
    case 0: onInfoHelp(QStringLiteral("Fil egenskaber.html"), QStringLiteral("Fil")); break;
    case 1: onInfoHelp(QStringLiteral("Drev egenskaber.html"), QStringLiteral("Drev")); break;
    case 2: onInfoHelp(QStringLiteral("Mappe egenskaber.html"), QStringLiteral("Mappe")); break;
    default: break;
    }
}

bool Tfilinfoform::event(QEvent *event)
{
    // A free window's hints do not reach the main window's status bar by themselves.
    if (event->type() == QEvent::StatusTip) {
        if (onHint)
            onHint(static_cast<QStatusTipEvent *>(event)->tip());
        // The tip is consumed even when onHint is not set, so it never goes on to the parent
        // window.
        return true;
    }
    return QDialog::event(event);
}

void Tfilinfoform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the main window (or the screen when there is none).
    QRect area;
    // The owner's top-level window frame is used, so a dialog parented to a child widget is still
    // centred on the whole main window; with neither an owner nor a screen the position is left as
    // it is.
    if (QWidget *owner = parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen *screen = this->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    // Runs after the base show handling so the arrow actions match the width the dialog is shown
    // at.
    opdaterBredde();
}
