// Help in the main window: the topic tree of left page 3, the information window, the
// information buttons of the side pages, the web-search box and the download links.
#include "MAIN.h"
#include "consoles.h"
#include "helppage.h"
#include "rules/infobuttons.h"
#include "rules/websearch.h"
#include "toolwindow.h"

#include "platform/shell.h"
#include "rules/structurefile.h"
#include "tools/Information.h"
#include "trees/Struktur.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The caption and hint are read as UTF-8 and the object name as Latin-1. The tooltip repeats the
// status tip.
QAction *urlAction(QObject *owner, const char *name, const char *caption, const char *hint)
{
    auto *a = new QAction(QString::fromUtf8(caption), owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setStatusTip(QString::fromUtf8(hint));
    a->setToolTip(a->statusTip());
    return a;
}

// Uses the theme's information icon, or the style's message-box icon when the theme has none.
QToolButton *infoButton(const QString &hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information"),
                                parent->style()->standardIcon(QStyle::SP_MessageBoxInformation)));
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAutoRaise(true);
    return b;
}

// The page's own layout, looking through a scroll area.
QBoxLayout *pageLayout(QWidget *page)
{
    // A page without a layout gets a new vertical one. An existing layout that is not a box layout
    // gives null here, and callers then skip the page.
    if (auto *area = qobject_cast<QScrollArea *>(page); area && area->widget())
        page = area->widget();
    if (!page->layout())
        new QVBoxLayout(page);
    return qobject_cast<QBoxLayout *>(page->layout());
}

// The check goes by the signal's signature through the meta object, so a page of any class that
// declares it qualifies.
bool hasHelpSignal(const QWidget *page)
{
    return page->metaObject()->indexOfSignal("helpRequested(QString,QString)") >= 0;
}

} // namespace

// The actions are made before the search edit exists. Their handlers read ui.findEdit only when
// triggered, and by then this method has created it.
QWidget *Tmainform::buildWebSearch(QWidget *parent)
{
    ui.youtubeUrl = urlAction(this, "youtubeUrl", "YouTube", "Indfør søgetekst og søg på YouTube");
    ui.tarnivoUrl = urlAction(this, "tarnivoUrl", "Pelvadi", "Hjemmeside: Tarnivo");
    ui.googleUrl = urlAction(this, "googleUrl", "Google", "Indfør søgetekst og søg på Google");
    ui.webUrl = urlAction(this, "webUrl", "Linkvaro", "Download Linkvaro");
    ui.ordlevoUrlen = urlAction(this, "ordlevoUrlen", "Ordlevo", "Download Ordlevo");
    ui.pixaroUrlen = urlAction(this, "pixaroUrlen", "Pixaro", "Download Pixaro");
    const std::pair<QAction *, WebSearch> searches[] = {
        {ui.youtubeUrl, WebSearch::YouTube}, {ui.tarnivoUrl, WebSearch::Tarnivo}, {ui.googleUrl, WebSearch::Google}};
    for (const auto &[action, kind] : searches)
        connect(action, &QAction::triggered, this, [this, kind] { openAddress(searchUrl(kind, ui.findEdit->text())); });
    // Each download action keeps its own path literal, and downloadUrl turns it into an address
    // when the action is triggered.
    const std::pair<QAction *, const char *> downloads[] = {
        {ui.webUrl, "/gruppe3_2.asp"}, {ui.ordlevoUrlen, "/gruppe0_13.asp"}, {ui.pixaroUrlen, "/gruppe0_4.asp"}};
    for (const auto &[action, path] : downloads)
        connect(action, &QAction::triggered, this,
                [this, path] { openAddress(downloadUrl(QString::fromLatin1(path))); });

    auto *box = new QWidget(parent);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 6, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Søge tekst"), box));
    ui.findEdit = new QLineEdit(box);
    ui.findEdit->setObjectName(QStringLiteral("findEdit"));
    ui.findEdit->setStatusTip(QStringLiteral("Søgefelt"));
    ui.findEdit->setToolTip(ui.findEdit->statusTip());
    l->addWidget(ui.findEdit);
    auto *row = new QHBoxLayout;
    // Only the three search actions get buttons in the box; the download actions are made and
    // connected here but shown elsewhere.
    for (QAction *a : {ui.youtubeUrl, ui.tarnivoUrl, ui.googleUrl}) {
        auto *b = new QToolButton(box);
        b->setDefaultAction(a);
        b->setMinimumWidth(70);
        row->addWidget(b);
    }
    row->addStretch();
    l->addLayout(row);
    // Enter in the search field triggers the second search action, not the first.
    connect(ui.findEdit, &QLineEdit::returnPressed, ui.tarnivoUrl, &QAction::trigger);
    // Only the first search action follows the text. It starts disabled because the field starts
    // empty.
    connect(ui.findEdit, &QLineEdit::textChanged, this,
            [this](const QString &t) { ui.youtubeUrl->setEnabled(!t.isEmpty()); });
    ui.youtubeUrl->setEnabled(false);
    return box;
}

void Tmainform::openAddress(const QUrl &url)
{
    // A blank search text gives no address: no browser is started for it.
    if (url.isEmpty())
        return;
    openWebAddress(*this, url.toString(QUrl::FullyEncoded));
}

// The information action shows an existing information window as it stands; only when there is
// none does it load the start page.
void Tmainform::connectHelp()
{
    connect(ui.aInfo, &QAction::triggered, this, [this] {
        if (infoform)
            showInfoform();
        else
            InfoHelp(QStringLiteral("Vedrolin.html"), QStringLiteral("Vedrolin"));
    });
    connect(helpPage, &HelpPage::topicActivated, this, [this] {
        // A topic chosen in the tree leaves the keyboard there, so that Down, Enter and Space
        // go on working, also when the information window is made now and takes the focus.
        TStruktur *tree = helpPage->Struktur;
        const bool hadFocus = tree->hasFocus();
        StrukturClick();
        if (hadFocus) {
            tree->setFocus(Qt::OtherFocusReason);
            // Focus is set again after a zero-length timer, so it still wins over any focus change
            // that the event loop delivers once the new window is shown.
            QTimer::singleShot(0, tree, [tree] { tree->setFocus(Qt::OtherFocusReason); });
        }
    });

    // The returned handler captures the table entry by reference, so it relies on kInfoButtons
    // staying alive as long as the buttons do.
    auto ask = [this](const InfoButton &k) {
        return [this, &k] {
            if (k.keepLeftPage)
                ProgramNo = -1;
            InfoHelp(QString::fromUtf8(k.page), QString::fromUtf8(k.topic));
        };
    };
    // Pages that bring their own information button say so with helpRequested; the
    // others get theirs here, at the top of the page.
    QList<QWidget *> connected;
    for (QTabWidget *book : {ui.panelBog1, ui.panelBog2}) {
        for (int i = 0; i < book->count(); ++i) {
            QWidget *page = book->widget(i);
            if (hasHelpSignal(page)) {
                // A string-based connect works for every page class that declares the signal.
                // UniqueConnection keeps a repeated call from adding a second connection.
                connect(page, SIGNAL(helpRequested(QString, QString)), this, SLOT(InfoHelp(QString, QString)),
                        Qt::UniqueConnection);
                connected << page;
            }
        }
    }
    for (const InfoButton &k : kInfoButtons) {
        // Entries without a hint get no button.
        if (!k.hint)
            continue;
        // A negative rightPage puts the button on page 4 of the left book.
        QWidget *page = k.rightPage < 0 ? ui.panelBog1->widget(4) : ui.panelBog2->widget(k.rightPage);
        if (connected.contains(page))
            continue;
        QBoxLayout *l = pageLayout(page);
        if (!l)
            continue;
        auto *row = new QHBoxLayout;
        row->addStretch();
        QToolButton *b = infoButton(QString::fromUtf8(k.hint), l->parentWidget());
        row->addWidget(b);
        // The second button of a page goes above its second list.
        const bool second = &k != kInfoButtons && (&k - 1)->rightPage == k.rightPage;
        l->insertLayout(second ? 3 : 0, row);
        connect(b, &QToolButton::clicked, this, ask(k));
    }
}

void Tmainform::infoLeftClick()
{
    // The topic depends on both the left book's page and the tool book's page.
    const InfoPage s = leftInfoPage(ui.panelBog1->currentIndex(), ui.redskabsBog->currentIndex());
    if (s.keepLeftPage)
        ProgramNo = -1;
    InfoHelp(s.page, s.topic);
}

// An error is reported only when loading fails and the tree has error text.
void Tmainform::loadHelp()
{
    if (!helpPage->hentStruktur(strukturDir) && !helpPage->Struktur->errorText().isEmpty())
        UdskrivInfo(helpPage->Struktur->errorText());
}

// The information window is made on first use. Its link messages go to the status bar and launch
// failures go to ErrorInfo.
Tinfoform *Tmainform::showInfoform()
{
    QWidget *w = openToolWindow(*this, infoform,
                                [this]() -> QWidget * {
                                    auto *f = new Tinfoform(infoDir, helpPage->Struktur, launcher());
                                    f->onLink = [this](const QString &link) { statusBar()->showMessage(link); };
                                    f->onShellError = [this](int result) { ErrorInfo(result); };
                                    return f;
                                },
                                {ui.openInfo, QStringLiteral("Information.txt"), 2});
    return qobject_cast<Tinfoform *>(w);
}

// Topic is ignored. After loading the page, the first tree node whose text matches the page's key,
// ignoring case, is selected and expanded. StrukturClick then loads that node's page again through
// InfoStruk. When no node matches, the page stays loaded and the tree is left as it was.
void Tmainform::InfoHelp(const QString &page, const QString &topic)
{
    Q_UNUSED(topic);
    setTheBooks(3);
    Tinfoform *f = showInfoform();
    if (!f)
        return;
    f->LoadHjemmeside(page);
    const QString name = keyOfPath(page);
    for (QTreeWidgetItem *node : helpPage->Struktur->nodesInTreeOrder()) {
        if (node->text(0).compare(name, Qt::CaseInsensitive) == 0) {
            helpPage->Struktur->setCurrentItem(node);
            node->setExpanded(true);
            StrukturClick();
            break;
        }
    }
}

void Tmainform::InfoStruk(const QString &page, const QString &topic)
{
    if (Tinfoform *f = showInfoform()) {
        f->LoadHjemmeside(page);
        statusBar()->showMessage(topic);
    }
}

void Tmainform::StrukturClick()
{
    const QTreeWidgetItem *node = helpPage->Struktur->currentItem();
    if (!node || !TStruktur::hasData(node))
        return;
    // The first character of the node data is dropped. For example, data of five characters gives
    // a four-character name, and that name plus ".html" becomes the page to load.
    const QString name = TStruktur::nodeData(node).mid(1);
    if (!name.isEmpty())
        InfoStruk(name + QStringLiteral(".html"), name);
}
