#include "progress.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QProgressBar *bar(QWidget *parent, const char *name, int height = -1)
{
    auto *b = new QProgressBar(parent);
    b->setObjectName(QLatin1String(name));
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    if (height > 0)
        b->setFixedHeight(height);
    return b;
}

QLabel *label(const QString &text, QWidget *parent, const char *name)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QFrame *streg(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// The source or delete folders: a check list the user only reads.
QListWidget *tjekliste(QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QStringLiteral("listbox"));
    l->setEnabled(false);
    return l;
}

} // namespace

void setBarValue(QProgressBar *bar, int value)
{
    if (bar->value() == value)
        return;
    // While updates are off the bar's own repaint does nothing; turning them on again
    // schedules an ordinary update.
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------------------------------

TProgressFrame::TProgressFrame(QWidget *parent, const QString &caption, int minHeight) : QDialog(parent)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedWidth(400);
    setMinimumHeight(minHeight);
    resize(400, minHeight);
}

void TProgressFrame::addListe(const QString &folder)
{
    auto *item = new QListWidgetItem(folder, m_liste);
    item->setFlags(Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

void TProgressFrame::tickListe(int i)
{
    if (QListWidgetItem *item = m_liste->item(i))
        item->setCheckState(Qt::Checked);
}

void TProgressFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->frameGeometry()
                             : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    move(area.center() - QPoint(width() / 2, height() / 2));
}

// ---------------------------------------------------------------------------------------

Tprogressform::Tprogressform(QWidget *parent)
    : TProgressFrame(parent, QStringLiteral("Kopierer mapper og filer"), 362), Singleton<Tprogressform>(this)
{
    setObjectName(QStringLiteral("progressform"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    side = new QTabWidget(this);
    auto *page = new QWidget;
    side->addTab(page, QStringLiteral("Proces"));
    outer->addWidget(side, 1);

    auto *l = new QVBoxLayout(page);
    l->setSpacing(4);
    LabelInfo = label(QStringLiteral("Kopierings information"), page, "LabelInfo");
    l->addWidget(LabelInfo);
    pBar = bar(page, "pBar");
    l->addWidget(pBar);
    auto *rest = new QHBoxLayout;
    LabelProcent = label(QStringLiteral("0%"), page, "LabelProcent");
    LabelTekst = label(QStringLiteral(" Resterende elementer: "), page, "LabelTekst");
    LabelResterende = label(QString(), page, "LabelResterende");
    rest->addWidget(LabelProcent);
    rest->addWidget(LabelTekst);
    rest->addWidget(LabelResterende, 1);
    l->addLayout(rest);
    pBarAll = bar(page, "pBarAll");
    l->addWidget(pBarAll);

    auto *aktiv = new QHBoxLayout;
    pBarAktiv = bar(page, "pBarAktiv", 8);
    aktiv->addWidget(pBarAktiv, 1);
    stopButton = new QPushButton(QStringLiteral("Stop"), page);
    stopButton->setObjectName(QStringLiteral("stopButton"));
    stopButton->setToolTip(QStringLiteral("Stop processen på eget ansvar idet kopieringen ikke fuldføres"));
    stopButton->setStatusTip(stopButton->toolTip());
    stopButton->setAutoDefault(false);
    aktiv->addWidget(stopButton);
    l->addLayout(aktiv);
    infoBar = new QStatusBar(page);
    infoBar->setObjectName(QStringLiteral("infoBar"));
    infoBar->setSizeGripEnabled(false);
    infoPanel0 = label(QStringLiteral(" Indlæste mapper"), infoBar, "infoPanel0");
    infoPanel0->setMinimumWidth(100);
    infoPanel1 = label(QString(), infoBar, "infoPanel1");
    infoBar->addWidget(infoPanel0);
    infoBar->addWidget(infoPanel1, 1);
    l->addWidget(infoBar);
    l->addWidget(streg(page));

    l->addWidget(label(QStringLiteral("Destination"), page, "destinationLabel"));
    destinationEdit = new QLineEdit(page);
    destinationEdit->setObjectName(QStringLiteral("destinationEdit"));
    destinationEdit->setReadOnly(true);
    l->addWidget(destinationEdit);
    kildeLabel = label(QStringLiteral("Kildemapper"), page, "kildeLabel");
    l->addWidget(kildeLabel);
    listbox = m_liste = tjekliste(page);
    l->addWidget(listbox, 1);

    infoLabel = label(QString(), this, "infoLabel");
    outer->addWidget(infoLabel);

    connect(stopButton, &QPushButton::clicked, this, [this] { FCancel = true; });
}

void Tprogressform::showEvent(QShowEvent *event)
{
    FCancel = false;
    TProgressFrame::showEvent(event);
}

void Tprogressform::hideEvent(QHideEvent *event)
{
    FCancel = false;
    TProgressFrame::hideEvent(event);
}

// ---------------------------------------------------------------------------------------

Tdeleteform::Tdeleteform(QWidget *parent)
    : TProgressFrame(parent, QStringLiteral("Sletter mapper og filer"), 338), Singleton<Tdeleteform>(this)
{
    setObjectName(QStringLiteral("deleteform"));
    auto *l = new QVBoxLayout(this);
    l->setSpacing(4);
    destLabel = label(QStringLiteral("Der slettes til papirkurv / Sletningen er permanent"), this, "destLabel");
    l->addWidget(destLabel);
    l->addWidget(streg(this));
    LabelInfo = label(QString(), this, "LabelInfo");
    l->addWidget(LabelInfo);
    auto *rest = new QHBoxLayout;
    LabelProcent = label(QStringLiteral("0%"), this, "LabelProcent");
    LabelTekst = label(QStringLiteral(" Resterende elementer: "), this, "LabelTekst");
    LabelResterende = label(QString(), this, "LabelResterende");
    rest->addWidget(LabelProcent);
    rest->addWidget(LabelTekst);
    rest->addWidget(LabelResterende, 1);
    l->addLayout(rest);
    proBar = bar(this, "proBar");
    l->addWidget(proBar);
    l->addWidget(streg(this));
    mapperLabel = label(QStringLiteral("Følgende mapper slettes"), this, "mapperLabel");
    l->addWidget(mapperLabel);
    listbox = m_liste = tjekliste(this);
    l->addWidget(listbox, 1);
}
