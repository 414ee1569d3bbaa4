/*
 * Builds the "Urlboks" dialog in code: a list of visited topics, each item holding its page under
 * a custom role, buttons to empty or de-duplicate it, and a status line for hints and clean-up
 * results. Buttons are enabled from the list model's insert, remove and reset signals, so every
 * way of changing the list updates them. A double-click emits the row index. The box's size is
 * read from the settings file when its path is set and written back on each hide.
 */
#include "url1.h"
#include "dialogs/hintedbuttons.h"

#include "platform/textfile.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusTipEvent>

namespace {

// The item's text is the topic; the page it was visited as sits under this role.
constexpr int kPageRole = Qt::UserRole + 1;

} // namespace

Turlform1::Turlform1(QWidget *parent) : QDialog(parent), Singleton<Turlform1>(this)
{
    setWindowTitle(QStringLiteral("Urlboks"));
    setMinimumSize(200, 300);
    resize(260, 380);
    auto *l = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Besøgte sider"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold"));
    l->addWidget(heading);
    urlListe = new QListWidget(this);
    urlListe->setObjectName(QStringLiteral("urlListe"));
    l->addWidget(urlListe, 1);
    auto *row = new QHBoxLayout;
    sletKnap = hintedPushButton(QStringLiteral("Slet liste"), QStringLiteral("Slet alle urls fra listen"), this);
    cleanButton =
        hintedPushButton(QStringLiteral("Rens liste"), QStringLiteral("Rens listen for dobbeltgængere"), this);
    closeButton = hintedPushButton(QStringLiteral("Luk"), QStringLiteral("Luk urlboksen"), this);
    row->addWidget(sletKnap);
    row->addWidget(cleanButton);
    row->addStretch();
    row->addWidget(closeButton);
    l->addLayout(row);
    infoBar = new QLabel(this);
    infoBar->setObjectName(QStringLiteral("infoBar"));
    infoBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->addWidget(infoBar);

    connect(urlListe, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { emit entryChosen(urlListe->row(item)); });
    connect(sletKnap, &QPushButton::clicked, this, &Turlform1::deleteList);
    connect(cleanButton, &QPushButton::clicked, this, [this] {
        QListWidgetItem *current = urlListe->currentItem();
        // With no current item an empty name is passed, so only an entry with empty text could be
        // selected again.
        const int n = cleanList(current ? current->text() : QString());
        infoBar->setText(n == 0   ? QStringLiteral("Der var ingen dobbeltgængere")
                         : n == 1 ? QStringLiteral("Der blev slettet 1 dobbeltgænger")
                                  : QStringLiteral("Der blev slettet ") + QString::number(n)
                                        + QStringLiteral(" dobbeltgængere"));
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Listening to the model rather than to add, deleteList and cleanList also catches clear() and
    // takeItem().
    connect(urlListe->model(), &QAbstractItemModel::rowsInserted, this, &Turlform1::updateButtons);
    connect(urlListe->model(), &QAbstractItemModel::rowsRemoved, this, &Turlform1::updateButtons);
    connect(urlListe->model(), &QAbstractItemModel::modelReset, this, &Turlform1::updateButtons);
    // The list starts empty, so both list buttons start disabled.
    updateButtons();
}

bool Turlform1::event(QEvent *e)
{
    // Hints of the box's own controls are shown in its status line.
    if (e->type() == QEvent::StatusTip)
        infoBar->setText(static_cast<QStatusTipEvent *>(e)->tip());
    return QDialog::event(e);
}

Turlform1::~Turlform1()
{
    // The list empties its model while the dialog's children go, after this part of the
    // dialog is gone: it must no longer reach the buttons' update.
    urlListe->model()->disconnect(this);
}

void Turlform1::setOptfilnavn(const QString &path)
{
    optfilnavn = path;
    hentOpt();
}

void Turlform1::hentOpt()
{
    const QStringList lines = platform::readLines(optfilnavn);
    bool okW = false, okH = false;
    // A missing line gives an empty string and a failed toInt, so a short or absent file keeps the
    // default 260x380. Widths below the minimum are raised: "100" and "500" give 200x500.
    const int w = lines.value(0).trimmed().toInt(&okW);
    const int h = lines.value(1).trimmed().toInt(&okH);
    if (okW && okH && w > 0 && h > 0)
        resize(std::max(w, minimumWidth()), std::max(h, minimumHeight()));
}

void Turlform1::gemOpt()
{
    // Until setOptfilnavn is called there is nowhere to write, so nothing is saved.
    if (!optfilnavn.isEmpty())
        platform::writeLines(optfilnavn, {QString::number(width()), QString::number(height())});
}

void Turlform1::add(const QString &topic, const QString &page)
{
    auto *item = new QListWidgetItem(topic, urlListe);
    item->setData(kPageRole, page);
}

QString Turlform1::side(int index) const
{
    const QListWidgetItem *item = urlListe->item(index);
    if (!item)
        return {};
    const QString page = item->data(kPageRole).toString();
    // An out-of-range index gives an empty string; an entry added with an empty page falls back to
    // its topic, so "Applets" gives "Applets.html".
    return page.isEmpty() ? item->text() + QStringLiteral(".html") : page;
}

int Turlform1::antal() const { return urlListe->count(); }

void Turlform1::deleteList()
{
    urlListe->clear();
    emit listCleared();
}

int Turlform1::cleanList(const QString &current)
{
    int removed = 0;
    // Walking backwards means takeItem(i) only shifts rows already checked; each row is compared
    // with earlier rows only, so the first of each topic stays. With A, b, a, B: B goes (matches
    // b), then a (matches A), leaving A, b and returning 2.
    for (int i = urlListe->count() - 1; i > 0; --i) {
        const QString text = urlListe->item(i)->text();
        for (int j = 0; j < i; ++j) {
            if (urlListe->item(j)->text().compare(text, Qt::CaseInsensitive) == 0) {
                delete urlListe->takeItem(i);
                ++removed;
                break;
            }
        }
    }
    int index = -1;
    // The first case-insensitive match wins; with none, listCleaned gets -1 and the selection is
    // left as it is.
    for (int i = 0; i < urlListe->count() && index < 0; ++i) {
        if (urlListe->item(i)->text().compare(current, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index >= 0)
        urlListe->setCurrentRow(index);
    emit listCleaned(index);
    return removed;
}

void Turlform1::updateButtons()
{
    sletKnap->setEnabled(urlListe->count() > 0);
    // Cleaning needs at least two entries to find a repeat.
    cleanButton->setEnabled(urlListe->count() > 1);
}

void Turlform1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres on the owner's top-level window; with no parent the position is left to Qt.
    if (QWidget *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
}

void Turlform1::hideEvent(QHideEvent *event)
{
    gemOpt();
    QDialog::hideEvent(event);
}
