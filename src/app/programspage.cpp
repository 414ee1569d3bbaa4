/*
 * Builds the programs page: an icon grid of MenuExe's programs, a label for the chosen program,
 * and buttons that start it or run the active explorer's current file. A click makes a row
 * MenuExe's current program and Tmainform's exeProgram. A double-click or the Program button
 * starts exeProgram with a parameter from programParameter. Captions under icons are wrapped by
 * captionLines through CaptionDelegate, and ElidedLabel shortens the label to its width.
 */
#include "programspage.h"
#include "MAIN.h"
#include "sidelists.h"

#include "explorer/win.h"
#include "lists/MenuFiler.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// The room of a caption under its icon.
int captionWidth(const QListWidget *list) { return list->gridSize().width() - 4; }

// The caption in lines that fit the width: whole words while they fit, the last line
// shortened with "…" where the rest does not.
QString captionLines(const QString &caption, const QFontMetrics &fm, int width, int maxLines)
{
    // For example, with a width that fits "Lang tekst" but not "Lang tekst editor", the caption
    // gives "Lang tekst" and then "editor".
    QStringList lines;
    QString rest = caption.simplified();
    while (!rest.isEmpty()) {
        // On the last allowed line, or when the rest fits, the rest goes on this line shortened
        // with an ellipsis and the loop ends.
        if (int(lines.size()) == maxLines - 1 || fm.horizontalAdvance(rest) <= width) {
            lines << fm.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // As many whole words as fit; a single word too long for the line is shortened.
        int cut = -1;
        // simplified left single spaces and none at the start. Each space is tried in turn until
        // the text before it no longer fits, and cut keeps the last one that did.
        for (int i = rest.indexOf(QLatin1Char(' ')); i > 0; i = rest.indexOf(QLatin1Char(' '), i + 1)) {
            if (fm.horizontalAdvance(rest.left(i)) > width)
                break;
            cut = i;
        }
        // With no space, or a first word too wide, the rest is elided on this line, even if fewer
        // than maxLines lines are used.
        if (cut < 0) {
            lines << fm.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << rest.left(cut);
        // Skips the one space at the cut.
        rest = rest.mid(cut + 1);
    }
    return lines.join(QLatin1Char('\n'));
}

// Draws each caption as captionLines makes it: the view's own wrapping breaks long words
// anywhere and cuts what does not fit without a sign.
class CaptionDelegate : public QStyledItemDelegate
{
public:
    explicit CaptionDelegate(QListWidget *list) : QStyledItemDelegate(list), m_list(list) {}

protected:
    // The text is changed in the style option, so painting and size hints both use the wrapped
    // caption.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = captionLines(option->text, option->fontMetrics, captionWidth(m_list), 2);
    }

private:
    QListWidget *m_list;
};

} // namespace

void ElidedLabel::setFullText(const QString &text)
{
    m_full = text;
    elide();
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    // The full text is kept in m_full and shortened again to the current content width, with the
    // width clamped so it is never negative.
    const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, contentsRect().width()));
    // setText runs only on a real change, since each call relays out the label.
    if (shown != text())
        setText(shown);
}

// With an active explorer its selection is used verbatim, even when empty. Otherwise the path is
// wrapped in quotes, for example C:\Data becomes "C:\Data", or the result is empty.
QString programParameter(bool explorerActive, const QString &selection, const QString &sti)
{
    if (explorerActive)
        return selection;
    if (!sti.isEmpty())
        return QLatin1Char('"') + sti + QLatin1Char('"');
    return {};
}

ProgramsPage::ProgramsPage(Tmainform &main, QWidget *parent) : QWidget(parent), m(main)
{
    setObjectName(QStringLiteral("programsPage"));
    auto *l = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *programLabel = new ElidedLabel(this);
    programLabel->setFullText(QStringLiteral("Valgte program"));
    ui.programLabel = programLabel;
    ui.programLabel->setObjectName(QStringLiteral("programLabel"));
    ui.programLabel->setStatusTip(QStringLiteral("Aktive program"));
    ui.programLabel->setToolTip(ui.programLabel->statusTip());
    top->addWidget(ui.programLabel, 1);
    ui.infoButton = new QToolButton(this);
    ui.infoButton->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information")));
    ui.infoButton->setText(QStringLiteral("Info"));
    ui.infoButton->setToolTip(QStringLiteral("Information: Programmer"));
    ui.infoButton->setStatusTip(ui.infoButton->toolTip());
    ui.infoButton->setAutoRaise(true);
    connect(ui.infoButton, &QToolButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("Programmer.html"), QStringLiteral("Programmer")); });
    top->addWidget(ui.infoButton);
    l->addLayout(top);

    ui.programBox = new QListWidget(this);
    ui.programBox->setObjectName(QStringLiteral("programBox"));
    ui.programBox->setViewMode(QListView::IconMode);
    ui.programBox->setIconSize(QSize(32, 32));
    // The 74 pixel grid leaves captionWidth 70 pixels for each caption.
    ui.programBox->setGridSize(QSize(74, 64));
    ui.programBox->setResizeMode(QListView::Adjust);
    ui.programBox->setMovement(QListView::Static);
    ui.programBox->setWordWrap(true);
    ui.programBox->setItemDelegate(new CaptionDelegate(ui.programBox));
    ui.programBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.programBox->setStatusTip(QStringLiteral("Klik på program for at gøre det til aktive program"));
    ui.programBox->setToolTip(ui.programBox->statusTip());
    connect(ui.programBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { activateProgram(ui.programBox->row(item)); });
    // exeProgram is set from the row's file first. activateProgram then replaces it with MenuExe's
    // current program when the row has a file name, and the program starts.
    connect(ui.programBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m.exeProgram = m.MenuExe->GetFilnavn(ui.programBox->row(item));
        activateProgram(ui.programBox->row(item));
        progOpen2Execute();
    });
    l->addWidget(ui.programBox, 1);

    ui.progOpen2 = new QAction(QIcon::fromTheme(QStringLiteral("system-run")), QStringLiteral("Program"), this);
    ui.progOpen2->setStatusTip(QStringLiteral("Åben valgte program eventuelt med valgt/valgte fil/filer"));
    ui.progOpen2->setToolTip(ui.progOpen2->statusTip());
    connect(ui.progOpen2, &QAction::triggered, this, &ProgramsPage::progOpen2Execute);
    ui.ProgInsert2 = new QAction(QIcon::fromTheme(QStringLiteral("list-add")), QStringLiteral("Indfør"), this);
    ui.ProgInsert2->setStatusTip(QStringLiteral("Indfør eller rediger programmer"));
    ui.ProgInsert2->setToolTip(ui.ProgInsert2->statusTip());
    // Indfør only forwards to the main window's progInsert action.
    connect(ui.ProgInsert2, &QAction::triggered, m.controls().progInsert, &QAction::trigger);
    ui.OpenFil2 = new QAction(QStringLiteral("Kør"), this);
    ui.OpenFil2->setStatusTip(QStringLiteral("Kør aktuelle fil"));
    ui.OpenFil2Edit = new QAction(QStringLiteral("Rediger"), this);
    ui.OpenFil2Edit->setStatusTip(QStringLiteral("Rediger aktuelle fil, hvis muligt"));
    // 0 runs the file and 1 edits it; the number is stored in fileRunNumber before runFilname.
    connect(ui.OpenFil2, &QAction::triggered, this, [this] { OpenFil2Execute(0); });
    connect(ui.OpenFil2Edit, &QAction::triggered, this, [this] { OpenFil2Execute(1); });
    auto *buttons = new QHBoxLayout;
    ui.progOpenKnap = new sidelists::CaptionButton(this);
    ui.progOpenKnap->setDefaultAction(ui.progOpen2);
    ui.progOpenKnap->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The menu lists the programs with their small icons; choosing one starts it.
    ui.programMenu = new QMenu(ui.progOpenKnap);
    ui.progOpenKnap->setMenu(ui.programMenu);
    // The button part starts the chosen program, and its arrow opens the program menu.
    ui.progOpenKnap->setPopupMode(QToolButton::MenuButtonPopup);
    buttons->addWidget(ui.progOpenKnap);
    auto *insert = new sidelists::CaptionButton(this);
    insert->setDefaultAction(ui.ProgInsert2);
    insert->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buttons->addWidget(insert);

    buttons->addStretch();
    l->addLayout(buttons);
    auto *fil = new QHBoxLayout;
    for (QAction *a : {ui.OpenFil2, ui.OpenFil2Edit}) {
        a->setToolTip(a->statusTip());
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        fil->addWidget(b);
    }
    fil->addStretch();
    l->addLayout(fil);
}

void ProgramsPage::fillProgramBox()
{
    // Repaints are held off while the list is rebuilt, and turned back on at the end.
    ui.programBox->setUpdatesEnabled(false);
    ui.programBox->clear();
    // Row i stays MenuExe index i, which the click handlers rely on when they pass a row as an
    // index.
    for (int i = 0; i < m.MenuExe->Filantal(); ++i) {
        QIcon icon = m.MenuExe->Icon(i);
        if (icon.isNull()) {
            // A program whose file is gone keeps an icon's room, so its caption stands in line.
            QPixmap blank(ui.programBox->iconSize());
            blank.fill(Qt::transparent);
            icon = QIcon(blank);
        }
        auto *item = new QListWidgetItem(icon, m.MenuExe->GetCaption(i), ui.programBox);
        item->setToolTip(m.MenuExe->GetFilnavn(i));
        item->setStatusTip(m.MenuExe->GetFilnavn(i));
    }
    ui.programBox->setUpdatesEnabled(true);
}

QString ProgramsPage::shownCaption(int row) const
{
    const QListWidgetItem *item = ui.programBox->item(row);
    // The same two-line text the delegate paints, or an empty string for a row that does not
    // exist.
    return item ? captionLines(item->text(), ui.programBox->fontMetrics(), captionWidth(ui.programBox), 2) : QString();
}

void ProgramsPage::activateProgram(int index)
{
    const QString path = m.MenuExe->GetFilnavn(index);
    // A row without a file name changes neither the current program nor the label.
    if (path.isEmpty())
        return;
    m.MenuExe->setAktuelleProgram(path);
    m.exeProgram = m.MenuExe->AktuelleProgram();
    m.InfoProg(m.MenuExe->getAktuelleCaption());
}

void ProgramsPage::progOpen2Execute()
{
    if (m.exeProgram.isEmpty())
        return;
    Twinform *w = m.activeExplorer();
    // The selection is asked for only when there is an active explorer with a funkX.
    const QString selection = w && w->funkX ? w->funkX->makeParamString() : QString();
    m.OpenFilMedProgram(m.exeProgram, programParameter(w != nullptr, selection, m.controls().EditSti->text()));
}

void ProgramsPage::OpenFil2Execute(int runNumber)
{
    Twinform *w = m.activeExplorer();
    // Runs nothing unless the active explorer has a current file name.
    if (!w || !w->funkX || w->funkX->Filnavn().isEmpty())
        return;
    m.fileRunNumber = runNumber;
    m.runFilname(w->funkX->Filnavn());
}

void ProgramsPage::updateActions()
{
    ui.progOpen2->setEnabled(!m.exeProgram.isEmpty());
    // The file buttons are enabled only while funkNo is 1 and an explorer is active.
    const bool fil = m.funkNo == 1 && m.activeExplorer();
    ui.OpenFil2->setEnabled(fil);
    ui.OpenFil2Edit->setEnabled(fil);
}
