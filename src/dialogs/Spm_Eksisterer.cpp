/*
 * Builds the box that asks what to do when a pasted file meets one with the same name: read-only
 * folder and file fields, four radio choices, a check box and OK. The radio ids 0 to 3 are the
 * index read by resultIndex and set by setResultIndex. Every change of choice, and each showing,
 * recalculates whether the check box is visible. OK ends exec with 1, and each showing centres the
 * box over its owner's window.
 */
#include "Spm_Eksisterer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Caption labels drawn in navy through a style sheet.
QLabel *navy(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: navy;"));
    return l;
}

} // namespace

TExistsForm::TExistsForm(QWidget *parent) : QDialog(parent), Singleton<TExistsForm>(this)
{
    setObjectName(QStringLiteral("ExistsForm"));
    setWindowTitle(QStringLiteral("Bestem handling"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);
    setFixedHeight(320);
    setMinimumWidth(410);
    resize(410, 320);

    auto *l = new QVBoxLayout(this);
    l->addWidget(navy(QStringLiteral("Mappenavn"), this));
    dirEdit = new QLineEdit(this);
    dirEdit->setObjectName(QStringLiteral("dirEdit"));
    dirEdit->setReadOnly(true);
    l->addWidget(dirEdit);
    l->addWidget(navy(QStringLiteral("Filnavn"), this));
    filEdit = new QLineEdit(this);
    filEdit->setObjectName(QStringLiteral("filEdit"));
    filEdit->setReadOnly(true);
    l->addWidget(filEdit);

    auto *midt = new QHBoxLayout;
    auto *spm = new QLabel(QStringLiteral("Hvis der findes filer med samme navn, hvad skal der så gøres?"), this);
    spm->setWordWrap(true);
    midt->addWidget(spm, 1);
    resultGroup = new QGroupBox(QStringLiteral("Handling"), this);
    resultGroup->setObjectName(QStringLiteral("resultBox"));
    auto *g = new QGridLayout(resultGroup);
    resultBox = new QButtonGroup(this);
    const char *items[] = {"Overskriv ingen", "Overskriv alle", "Opret kopier", "Spørg hver gang"};
    for (int i = 0; i < 4; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(items[i]), resultGroup);
        // The button id equals the position in items, so checkedId gives the index directly.
        resultBox->addButton(r, i);
        g->addWidget(r, i % 2, i / 2); // two columns, filled top to bottom
    }
    midt->addWidget(resultGroup, 2);
    l->addLayout(midt, 1);

    auto *bund = new QHBoxLayout;
    auto *billede = new QLabel(this);
    billede->setPixmap(
        QIcon::fromTheme(QStringLiteral("dialog-question"), style()->standardIcon(QStyle::SP_MessageBoxQuestion))
            .pixmap(32, 32));
    bund->addWidget(billede);
    checkOverskriv = new QCheckBox(QStringLiteral("Overskriv denne fil"), this);
    checkOverskriv->setObjectName(QStringLiteral("checkOverskriv"));
    checkOverskriv->setChecked(true);
    bund->addWidget(checkOverskriv);
    bund->addStretch();
    okKnap = new QPushButton(QStringLiteral("OK"), this);
    okKnap->setObjectName(QStringLiteral("okKnap"));
    okKnap->setDefault(true);
    bund->addWidget(okKnap);
    l->addLayout(bund);

    // Starts on Spørg hver gang, which also shows the check box; the group is exclusive, so from
    // here on one choice stays checked.
    setResultIndex(3);
    connect(okKnap, &QPushButton::clicked, this, [this] { done(1); });
    // idToggled fires for the button turned off as well as the one turned on; the handler only
    // reads the current choice, so running twice is harmless.
    connect(resultBox, &QButtonGroup::idToggled, this, [this] { showOverwriteCheck(); });
}

int TExistsForm::resultIndex() const { return resultBox->checkedId(); }

void TExistsForm::setResultIndex(int i)
{
    // An id with no button leaves the choice as it was, but the check box is still brought in line
    // with it.
    if (QAbstractButton *b = resultBox->button(i))
        b->setChecked(true);
    showOverwriteCheck();
}

void TExistsForm::showOverwriteCheck() { checkOverskriv->setVisible(resultIndex() == 3); }

void TExistsForm::showEvent(QShowEvent *event)
{
    // Done before showing, so the check box already matches the choice when the box appears.
    showOverwriteCheck();
    QDialog::showEvent(event);
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area =
        owner ? owner->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    // Centres on the owner's frame, else on the screen's free area, else on 1024 by 768. Example:
    // an owner frame at 100,100 of 800 by 600 has its centre at 499,399, so a 410 by 320 box moves
    // to 294,239.
    move(area.center() - QPoint(width() / 2, height() / 2));
}
