/*
 * Builds the paste and delete progress windows on a shared frame. TProgressFrame makes the rows
 * both windows need through its make helpers, which also keep the widgets in its members. A
 * subclass constructor must therefore call all four helpers before clearRows, setTotals,
 * setPercent or setBar is used. Tprogressform adds per-file, folder-count and stop controls, and
 * Tdeleteform adds the destination and folder captions. The engine calls prepare first and then
 * feeds values through the view methods, with setBarValue keeping each bar change from repainting
 * at once.
 */
#include "progress.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A 0–100 bar without its text; the height is fixed only when it is given above zero.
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

QFrame *rule(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// The source or delete folders: a check list the user only reads.
QListWidget *checkList(QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QStringLiteral("listbox"));
    l->setEnabled(false);
    return l;
}

} // namespace

void setBarValue(QProgressBar *bar, int value)
{
    // The same value needs nothing, and no update is scheduled.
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
    // Not modal, so the event loop keeps running and the user can reach Stop and other windows
    // while the engine works.
    setModal(false);
    setFixedWidth(400);
    setMinimumHeight(minHeight);
    resize(400, minHeight);
}

QLabel *TProgressFrame::makeInfoLabel(QWidget *parent, const QString &text)
{
    return LabelInfo = label(text, parent, "LabelInfo");
}

QHBoxLayout *TProgressFrame::makeRemainingRow(QWidget *parent)
{
    auto *rest = new QHBoxLayout;
    LabelProcent = label(QStringLiteral("0%"), parent, "LabelProcent");
    LabelTekst = label(QStringLiteral(" Resterende elementer: "), parent, "LabelTekst");
    LabelResterende = label(QString(), parent, "LabelResterende");
    rest->addWidget(LabelProcent);
    rest->addWidget(LabelTekst);
    rest->addWidget(LabelResterende, 1);
    return rest;
}

// m_bar is the bar that setBar and clearRows move; a bar made with bar() directly, such as pBar,
// is not reached by them.
QProgressBar *TProgressFrame::makeBar(QWidget *parent, const char *name) { return m_bar = bar(parent, name); }

QListWidget *TProgressFrame::makeList(QWidget *parent) { return listbox = checkList(parent); }

void TProgressFrame::clearRows()
{
    listbox->clear();
    m_bar->setValue(0);
    LabelInfo->clear();
    LabelProcent->setText(QStringLiteral("0%"));
    LabelResterende->clear();
}

void TProgressFrame::addList(const QString &folder)
{
    auto *item = new QListWidgetItem(folder, listbox);
    // Only checkable, not enabled, so the item shows greyed and clicks cannot tick it.
    item->setFlags(Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

void TProgressFrame::tickList(int i)
{
    // An index beyond the list gives no item and is ignored.
    if (QListWidgetItem *item = listbox->item(i))
        item->setCheckState(Qt::Checked);
}

void TProgressFrame::setTotals(const QString &info, const QString &remaining)
{
    LabelInfo->setText(info);
    LabelResterende->setText(remaining);
}

void TProgressFrame::setPercent(int percent, const QString &remaining)
{
    LabelProcent->setText(QString::number(percent) + QLatin1Char('%'));
    LabelResterende->setText(remaining);
}

void TProgressFrame::setBar(int percent) { setBarValue(m_bar, percent); }

void TProgressFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The owner's top-level window, so a dialog parented to a child widget still centres on the
    // whole window.
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area =
        owner ? owner->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    // For example, an owner frame at (0,0) sized 1200×800 has its centre at (599,399), so a
    // 400×362 window moves to (399,218).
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
    l->addWidget(makeInfoLabel(page, QStringLiteral("Kopierings information")));
    // Made with bar(), not makeBar, so setBar leaves it alone; setFilePercent drives it.
    pBar = bar(page, "pBar");
    l->addWidget(pBar);
    l->addLayout(makeRemainingRow(page));
    // The bar that setBar drives, for the whole paste.
    pBarAll = makeBar(page, "pBarAll");
    l->addWidget(pBarAll);

    auto *aktiv = new QHBoxLayout;
    // An 8-pixel strip for the folder count.
    pBarAktiv = bar(page, "pBarAktiv", 8);
    aktiv->addWidget(pBarAktiv, 1);
    stopButton = new QPushButton(QStringLiteral("Stop"), page);
    stopButton->setObjectName(QStringLiteral("stopButton"));
    stopButton->setToolTip(QStringLiteral("Stop processen på eget ansvar idet kopieringen ikke fuldføres"));
    stopButton->setStatusTip(stopButton->toolTip());
    // Enter in the window never presses Stop.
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
    l->addWidget(rule(page));

    l->addWidget(label(QStringLiteral("Destination"), page, "destinationLabel"));
    destinationEdit = new QLineEdit(page);
    destinationEdit->setObjectName(QStringLiteral("destinationEdit"));
    destinationEdit->setReadOnly(true);
    l->addWidget(destinationEdit);
    kildeLabel = label(QStringLiteral("Kildemapper"), page, "kildeLabel");
    l->addWidget(kildeLabel);
    l->addWidget(makeList(page), 1);

    // Outside the tab widget, under it, for setSummary's text.
    infoLabel = label(QString(), this, "infoLabel");
    outer->addWidget(infoLabel);

    // Only sets the flag; the copy stops when it next reads stopRequested.
    connect(stopButton, &QPushButton::clicked, this, [this] { FCancel = true; });
}

void Tprogressform::prepare(const QString &title, const QString &sourcesCaption, const QString &destination,
                            int folders)
{
    setWindowTitle(title);
    kildeLabel->setText(sourcesCaption);
    clearRows();
    // At least 1, because a 0..0 range would turn the bar into a busy indicator; with 0 folders
    // the maximum is 1.
    pBarAktiv->setMaximum(qMax(1, folders));
    pBarAktiv->setValue(0);
    pBar->setValue(0);
    destinationEdit->setText(destination);
    infoLabel->clear();
    infoPanel1->clear();
}

void Tprogressform::setFoldersCounted(int folders, bool done)
{
    // Written in the default locale, with its digit grouping.
    infoPanel1->setText(QLocale().toString(folders));
    // Done fills the bar. Otherwise a count above the maximum leaves the bar where it is; for
    // example, with a maximum of 10 and 12 counted, it keeps its last value until done.
    if (done)
        pBarAktiv->setValue(pBarAktiv->maximum());
    else if (folders <= pBarAktiv->maximum())
        setBarValue(pBarAktiv, folders);
}

void Tprogressform::setFilePercent(int percent) { setBarValue(pBar, percent); }

int Tprogressform::filePercent() const { return pBar->value(); }

void Tprogressform::setSummary(const QString &text) { infoLabel->setText(text); }

void Tprogressform::showEvent(QShowEvent *event)
{
    // Each showing starts without a stop left over from the last operation.
    FCancel = false;
    TProgressFrame::showEvent(event);
}

void Tprogressform::hideEvent(QHideEvent *event)
{
    // Cleared on hide too, so a stop made during one run never reaches the next.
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
    // Placeholder; prepare replaces it with the real destination text.
    destLabel = label(QStringLiteral("Der slettes til papirkurv / Sletningen er permanent"), this, "destLabel");
    l->addWidget(destLabel);
    l->addWidget(rule(this));
    l->addWidget(makeInfoLabel(this, QString()));
    l->addLayout(makeRemainingRow(this));
    // Made through makeBar, so setBar moves this bar.
    proBar = makeBar(this, "proBar");
    l->addWidget(proBar);
    l->addWidget(rule(this));
    mapperLabel = label(QStringLiteral("Følgende mapper slettes"), this, "mapperLabel");
    l->addWidget(mapperLabel);
    l->addWidget(makeList(this), 1);
}

void Tdeleteform::prepare(const QString &destination, const QString &foldersCaption)
{
    clearRows();
    destLabel->setText(destination);
    mapperLabel->setText(foldersCaption);
}

void Tdeleteform::present()
{
    // Raised as well as shown, unlike the frame's present, so a window left behind comes to the
    // front.
    show();
    raise();
}
