/*
 * Builds the question shown before copying, moving or deleting: folder and file lists, the
 * destination, a question with a picture, Nej and Ja, and two arrows that widen or narrow the box.
 * skalElementerKopieres and skalElementerSlettes set the title, text and picture, fill the lists,
 * then block in exec and return true only for Ja. Every width change goes through nyBredde, which
 * clamps the width, splits it between the lists and updates the arrows. At construction a width
 * can come from a per-user options file.
 */
#include "Spm_Kopiering.h"

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a captioned list panel and hands the new list back through box, so the caller gets both
// the panel for the splitter and the list to fill.
QWidget *listePanel(const QString &caption, QListWidget *&box, const char *name, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(caption, panel));
    box = new QListWidget(panel);
    box->setObjectName(QLatin1String(name));
    box->setFocusPolicy(Qt::NoFocus); // the lists are not in the tab order
    l->addWidget(box, 1);
    return panel;
}

} // namespace

Tkopieringsform::Tkopieringsform(QWidget *parent) : QDialog(parent), Singleton<Tkopieringsform>(this)
{
    setObjectName(QStringLiteral("kopieringsform"));
    setWindowTitle(QStringLiteral("Kopiering/Flytning/Sletning"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    setFixedHeight(350);
    setMinimumWidth(MinBredde);
    setMaximumWidth(MaxBredde);
    resize(MinBredde, 350);

    auto *l = new QVBoxLayout(this);
    splitter = new QSplitter(Qt::Horizontal, this);
    PanelMapper = listePanel(QStringLiteral("Mapper:"), mappeBox, "mappeBox", splitter);
    PanelFiler = listePanel(QStringLiteral("Filer:"), filBox, "filBox", splitter);
    splitter->addWidget(PanelMapper);
    splitter->addWidget(PanelFiler);
    // The two lists share the width equally, however wide the box is made.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    // Equal values just mean equal halves; the splitter scales them to the width it actually has.
    splitter->setSizes({MinBredde, MinBredde});
    l->addWidget(splitter, 1);

    l->addWidget(new QLabel(QStringLiteral("Destignationsmappe:"), this));
    EditDest = new QLineEdit(this);
    EditDest->setObjectName(QStringLiteral("EditDest"));
    EditDest->setReadOnly(true);
    l->addWidget(EditDest);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    l->addWidget(rule);

    // The question on a row of its own, so that the buttons never squeeze it.
    auto *spm = new QHBoxLayout;
    auto *spmBillede = new QLabel(this);
    spmBillede->setPixmap(
        QIcon::fromTheme(QStringLiteral("dialog-question"), style()->standardIcon(QStyle::SP_MessageBoxQuestion))
            .pixmap(32, 32));
    spm->addWidget(spmBillede);
    LabelSpm = new QLabel(this);
    LabelSpm->setObjectName(QStringLiteral("LabelSpm"));
    LabelSpm->setWordWrap(true);
    spm->addWidget(LabelSpm, 1);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    spm->addWidget(Image1);
    l->addLayout(spm);

    auto *knapper = new QHBoxLayout;
    knapper->addStretch();
    nejKnap = new QPushButton(QStringLiteral("Nej"), this);
    nejKnap->setObjectName(QStringLiteral("nejKnap"));
    jaKnap = new QPushButton(QStringLiteral("Ja"), this);
    jaKnap->setObjectName(QStringLiteral("jaKnap"));
    knapper->addWidget(nejKnap);
    knapper->addWidget(jaKnap);
    aUdfold = new QAction(QIcon::fromTheme(QStringLiteral("zoom-in"), style()->standardIcon(QStyle::SP_ArrowRight)),
                          QString(), this);
    aUdfold->setToolTip(QStringLiteral("Gør boksen større"));
    aUdfold->setStatusTip(aUdfold->toolTip());
    aSammenfold = new QAction(QIcon::fromTheme(QStringLiteral("zoom-out"), style()->standardIcon(QStyle::SP_ArrowLeft)),
                              QString(), this);
    aSammenfold->setToolTip(QStringLiteral("Gør boksen mindre"));
    aSammenfold->setStatusTip(aSammenfold->toolTip());
    for (QAction *a : {aUdfold, aSammenfold}) {
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        knapper->addWidget(b);
    }
    l->addLayout(knapper);

    // Ja ends exec with 1 and Nej with 2. The question methods turn only 1 into true, so closing
    // the box also counts as no.
    connect(nejKnap, &QPushButton::clicked, this, [this] { done(2); });
    connect(jaKnap, &QPushButton::clicked, this, [this] { done(1); });
    // Each arrow steps the width by 140 pixels, and nyBredde clamps the result.
    connect(aUdfold, &QAction::triggered, this, [this] { nyBredde(width() + 140); });
    connect(aSammenfold, &QAction::triggered, this, [this] { nyBredde(width() - 140); });

    const QString bruger = platform::environment().userName;
    // Without a user name no options file is read, and the box keeps MinBredde.
    if (!bruger.isEmpty()) {
        optFilnavn = QStringLiteral("C:\\Vedrolin\\") + bruger + QStringLiteral("\\Egenskaber\\Spm_kopiering.txt");
        loadWidths(optFilnavn);
    }
    // Called even when no file was read, so the arrows match the starting width.
    updateButtons();
}

void Tkopieringsform::loadWidths(const QString &aFilnavn)
{
    // A missing file, or a first line that is not a whole number (an empty file included), leaves
    // the width unchanged. A line such as " 700 " gives 700, which nyBredde then clamps.
    if (!platform::fileExists(aFilnavn))
        return;
    const QStringList lines = platform::readLines(aFilnavn);
    bool ok = false;
    const int bredde = lines.value(0).trimmed().toInt(&ok);
    if (ok)
        nyBredde(bredde);
    // The file panel fills what the folder panel leaves, so line 2 changes nothing visible.
}

void Tkopieringsform::nyBredde(int bredde)
{
    resize(qBound(MinBredde, bredde, MaxBredde), height());
    // The lists share the width less 21. Example: at 600 the folder list gets 289 and the file
    // list gets 290, because an odd remainder goes to the files. qMax keeps the file list at 1 or
    // more.
    const int mapper = (width() - 21) / 2;
    splitter->setSizes({mapper, qMax(1, width() - 21 - mapper)});
    updateButtons();
}

void Tkopieringsform::updateButtons()
{
    aUdfold->setEnabled(width() < 1675);
    aSammenfold->setEnabled(width() > MinBredde);
}

void Tkopieringsform::setPicture(int index)
{
    // The pictures of the main window's 32-pixel list that these questions use.
    Image1Index = index;
    const char *navn = "edit-copy";
    QStyle::StandardPixmap reserve = QStyle::SP_FileDialogNewFolder;
    // Only 4, 7 and 8 have their own picture. Any other index, such as the 2 used for copying,
    // shows the copy picture.
    switch (index) {
    case 4:
        navn = "user-trash";
        reserve = QStyle::SP_TrashIcon;
        break;
    case 7:
        navn = "edit-cut";
        reserve = QStyle::SP_ArrowRight;
        break;
    case 8:
        navn = "edit-delete";
        reserve = QStyle::SP_DialogDiscardButton;
        break;
    default: break;
    }
    // Uses the desktop theme's icon when there is one, otherwise the style's standard icon.
    Image1->setPixmap(QIcon::fromTheme(QLatin1String(navn), style()->standardIcon(reserve)).pixmap(32, 32));
}

void Tkopieringsform::fill(const QStringList &filelist, const QStringList &mappelist)
{
    // Both lists are cleared first, so items from an earlier question do not remain.
    filBox->clear();
    filBox->addItems(filelist);
    mappeBox->clear();
    mappeBox->addItems(mappelist);
}

bool Tkopieringsform::skalElementerKopieres(const QString &aDestDir, const QStringList &filelist,
                                            const QStringList &mappelist)
{
    // deleteAfterCopy picks the move wording and picture over the copy ones; the lists and
    // destination are filled the same way either way.
    if (deleteAfterCopy) {
        setWindowTitle(QStringLiteral("Flytning af elementer"));
        LabelSpm->setText(QStringLiteral("Skal valgte elementer flyttes?"));
        setPicture(7);
    } else {
        setWindowTitle(QStringLiteral("Kopiering af elementer"));
        LabelSpm->setText(QStringLiteral("Skal valgte elementer kopieres?"));
        setPicture(2);
    }
    fill(filelist, mappelist);
    EditDest->setText(aDestDir);
    // Ja gets the focus, so Enter agrees to the copy or move.
    jaKnap->setFocus();
    return exec() == 1;
}

bool Tkopieringsform::skalElementerSlettes(const QStringList &filelist, const QStringList &mappelist, bool tilPapirkurv)
{
    setWindowTitle(QStringLiteral("Sletning af elementer"));
    LabelSpm->setText(QStringLiteral("Skal udvalgte elementer Slettes?"));
    // 4 is used for the recycle bin and 8 for permanent deletion, and the destination field says
    // which.
    setPicture(tilPapirkurv ? 4 : 8);
    fill(filelist, mappelist);
    EditDest->setText(tilPapirkurv ? QStringLiteral("Papirkurv")
                                   : QStringLiteral("Ingen: Elementerne slettes permanent."));
    // Here Nej gets the focus, so a bare Enter keeps the items.
    nejKnap->setFocus();
    return exec() == 1;
}
