/*
 * Builds the rename box. The frame's constructor sets the title, font and sizes, makeEdit and
 * makeButtons create the controls, and TrenameForm lays them out and then calls fitToLayout. The
 * caller fills the fields through prepare before exec, which returns 1 for Omdøb and 2 for
 * Annuller, Escape or the close button. Key presses in the new-name field pass through
 * eventFilter, and status tips go on to the owner's window through event.
 */
#include "Rename.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TRenameFrame::TRenameFrame(QWidget *parent, const QString &caption, int fontPixels, int clientHeight) : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(fontPixels);
    setFont(f);
    // Only the width may grow.
    setMinimumWidth(484);
    setFixedHeight(clientHeight);
    resize(484, clientHeight);
}

QLineEdit *TRenameFrame::makeEdit(const QString &name, bool readOnly)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    // Read-only fields take the focus only by click, so Tab skips them, but their text can still
    // be selected and copied.
    if (readOnly)
        edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

void TRenameFrame::makeButtons()
{
    annullerKnap = new QPushButton(QStringLiteral("Annuller"), this);
    annullerKnap->setObjectName(QStringLiteral("annullerKnap"));
    annullerKnap->setStatusTip(QStringLiteral("Annuller og luk boksen"));
    annullerKnap->setToolTip(annullerKnap->statusTip());
    // 75 by 25 pixels, wider when the style needs more room for the caption.
    annullerKnap->setFixedSize(std::max(75, annullerKnap->sizeHint().width()), 25);
    // Annuller gives 2, the same code reject gives, so callers need only tell 1 from 2.
    connect(annullerKnap, &QPushButton::clicked, this, [this] { done(2); });

    okKnap = new QPushButton(QStringLiteral("Omdøb"), this);
    okKnap->setObjectName(QStringLiteral("okKnap"));
    okKnap->setStatusTip(QStringLiteral("Omdøb og luk boksen"));
    okKnap->setToolTip(okKnap->statusTip());
    okKnap->setFixedSize(std::max(75, okKnap->sizeHint().width()), 25);
    connect(okKnap, &QPushButton::clicked, this, [this] { done(1); });

    // newEdit must already exist, since the filter is installed on it here, so the constructor
    // creates the fields before calling this.
    newEdit->installEventFilter(this);
}

void TRenameFrame::fitToLayout()
{
    // Needs the layout already installed. Example: with a 101-pixel height and a layout needing
    // 110, the height becomes fixed at 110, while a smaller need keeps 101.
    const QSize need = layout()->totalMinimumSize();
    setMinimumWidth(std::max(minimumWidth(), need.width()));
    setFixedHeight(std::max(height(), need.height()));
    resize(std::max(width(), minimumWidth()), height());
}

void TRenameFrame::prepare(const QString &mappe, const QString &gammelt)
{
    mappeEdit->setText(mappe);
    oldEdit->setText(gammelt);
    newEdit->clear();
    newEdit->setFocus();
}

void TRenameFrame::reject() { done(2); }

void TRenameFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set again once the box is shown, so typing lands in the new name whichever control held the
    // focus before.
    newEdit->setFocus();
}

bool TRenameFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == newEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter are consumed here, so the dialog's default-button handling never sees
        // them and only the focus moves.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            okKnap->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TRenameFrame::event(QEvent *event)
{
    // The buttons' hints belong in the main window's status bar, not in this box.
    if (event->type() == QEvent::StatusTip && parentWidget()) {
        QCoreApplication::sendEvent(parentWidget()->window(), event);
        return true;
    }
    return QDialog::event(event);
}

TrenameForm::TrenameForm(QWidget *parent)
    : TRenameFrame(parent, QStringLiteral("Omdøb"), 11, 101), Singleton<TrenameForm>(this)
{
    setObjectName(QStringLiteral("renameForm"));
    mappeEdit = makeEdit(QStringLiteral("mappeEdit"), true);
    oldEdit = makeEdit(QStringLiteral("oldEdit"), true);
    oldEdit->setFixedWidth(189);
    newEdit = makeEdit(QStringLiteral("newEdit"), false);
    newEdit->setFixedWidth(189);
    makeButtons();

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(new QLabel(QStringLiteral("Mappe"), this), 0, 0);
    grid->addWidget(mappeEdit, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Navn"), this), 1, 0);
    grid->addWidget(oldEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nyt navn"), this), 1, 2, Qt::AlignRight);
    grid->addWidget(newEdit, 1, 3);
    // Both name fields are fixed at 189 pixels and only column 4, which just the folder field
    // reaches, stretches, so widening the box lengthens the folder field alone.
    grid->setColumnStretch(4, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(annullerKnap);
    buttons->addWidget(okKnap);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(5);
    layout->addLayout(grid);
    layout->addWidget(line);
    layout->addLayout(buttons);
    setTabOrder(newEdit, okKnap);
    setTabOrder(okKnap, annullerKnap);
    // Last, because the layout must be installed on the box before its needs can be measured.
    fitToLayout();
}
