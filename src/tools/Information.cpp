/*
 * Implements the help window, which shows local help pages and keeps a list of visited topics for
 * stepping through them. HelpBrowser only loads resources from the help folder's host path.
 * Tinfoform routes every clicked link through linkClicked, because the browser's own link opening
 * is off: a fragment scrolls, a web address goes to the launcher, a help page loads, and anything
 * else is refused. Visited topics live in the shared Turlform1 list. goToStruktur, LoadHjemmeside
 * and pageShown hand off to each other, and the naviKlikket flag tells a step through that list
 * apart from a new visit.
 */
#include "Information.h"
#include "url1.h"

#include "dialogs/infUnit.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "platform/shell.h"
#include "trees/Struktur.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>

namespace {

// An empty result makes the browser refuse every resource, because loadResource and linkClicked
// both test hostFolder for emptiness.
QString hostFolderOf(const QString &winFolder)
{
    const QByteArray host = platform::toHost(winFolder);
    if (host.isEmpty())
        return {};
    // cleanPath drops the trailing slash, so one is added back to keep the prefix test exact:
    // "/h/help/" matches "/h/help/a.html" but not "/h/helper/a.html".
    return QDir::cleanPath(QFile::decodeName(host)) + QLatin1Char('/');
}

// The themed icon is tried first, and the style's standard pixmap is used where the theme has
// none.
QToolButton *navigationButton(const char *icon, QStyle::StandardPixmap fallback, const QString &hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), parent->style()->standardIcon(fallback)));
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Resolves the name, normalises it to a clean local path and loads it only if that path starts
// with hostFolder.
QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Only files of the help folder: nothing from the net, nothing from elsewhere on the disk.
    // A refusal is an empty resource, not none: for none the document would read the file
    // itself, and a picture that does not load is read by its name from the working folder.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return {};
    // The refusal is a real value: an empty byte array for text, or a 1×1 transparent image for
    // pictures.
    QVariant refused = QVariant::fromValue(QByteArray());
    if (type == QTextDocument::ImageResource) {
        QImage none(1, 1, QImage::Format_ARGB32);
        none.fill(Qt::transparent);
        refused = QVariant::fromValue(none);
    }
    // A relative name is resolved against the current page, so "img/a.png" from "/h/help/x.html"
    // becomes "/h/help/img/a.png".
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile() || hostFolder.isEmpty())
        return refused;
    // cleanPath collapses "..", so "/h/help/../x" becomes "/h/x" and fails the prefix test below.
    const QString path = QDir::cleanPath(url.toLocalFile());
    if (!path.startsWith(hostFolder))
        return refused;
    QVariant r = QTextBrowser::loadResource(type, QUrl::fromLocalFile(path));
    if (type == QTextDocument::ImageResource && !r.isNull() && QImage::fromData(r.toByteArray()).isNull())
        r = QVariant(); // not a picture: it would be read again by its name
    return r.isNull() ? refused : r;
}

// Examples for count and index: (3,0) gives only forward and last enabled, and (3,2) gives only
// first and back. (0,-1), the state after the list is cleared, gives all four off, and (1,0) also
// gives all four off.
Tinfoform::Buttons Tinfoform::buttons(int count, int index)
{
    return {count >= 2 && index > 0, index > 0, index < count - 1, count >= 2 && index < count - 1};
}

Tinfoform::Tinfoform(const QString &infoDir, TStruktur *tree, platform::Launcher &launcher, QWidget *parent)
    : QWidget(parent), m_infoDir(infoDir), m_launcher(launcher), m_tree(tree)
{
    setWindowTitle(QStringLiteral("Information"));
    setObjectName(QStringLiteral("Tinfoform"));
    resize(720, 580);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);

    auto *bar = new QHBoxLayout;
    firstButton = navigationButton("go-first", QStyle::SP_MediaSkipBackward, QStringLiteral("Gå til første"), this);
    backButton = navigationButton("go-previous", QStyle::SP_ArrowBack, QStringLiteral("Tilbage"), this);
    forwardButton = navigationButton("go-next", QStyle::SP_ArrowForward, QStringLiteral("Frem"), this);
    lastButton = navigationButton("go-last", QStyle::SP_MediaSkipForward, QStringLiteral("Gå til sidste"), this);
    addressEdit = new QLineEdit(this);
    addressEdit->setReadOnly(true);
    addressEdit->setObjectName(QStringLiteral("adresseEdit"));
    goButton = navigationButton("view-refresh", QStyle::SP_BrowserReload, QStringLiteral("Opdater/Gå"), this);
    listButton = navigationButton("view-list-details", QStyle::SP_FileDialogDetailedView,
                                  QStringLiteral("Åben urllisten"), this);
    for (QWidget *w : {static_cast<QWidget *>(firstButton), static_cast<QWidget *>(backButton),
                       static_cast<QWidget *>(forwardButton), static_cast<QWidget *>(lastButton)})
        bar->addWidget(w);
    bar->addWidget(addressEdit, 1);
    bar->addWidget(goButton);
    bar->addWidget(listButton);
    l->addLayout(bar);

    // Link opening is turned off so that every click reaches linkClicked and passes its checks.
    browser = new HelpBrowser(this);
    browser->hostFolder = hostFolderOf(infoDir);
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    l->addWidget(browser, 1);
    linkLabel = new QLabel(this);
    linkLabel->setObjectName(QStringLiteral("linkLabel"));
    linkLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    l->addWidget(linkLabel);

    connect(browser, &QTextBrowser::anchorClicked, this, &Tinfoform::linkClicked);
    connect(browser, &QTextBrowser::highlighted, this, [this](const QUrl &url) {
        // Leaving a link emits an empty or invalid URL, which clears the label and the onLink
        // receiver.
        globalUrl = url.isValid() && !url.isEmpty() ? url.toString() : QString();
        linkLabel->setText(globalUrl);
        if (onLink)
            onLink(globalUrl);
    });
    connect(firstButton, &QToolButton::clicked, this, [this] { goToStruktur(0); });
    // With urlIndex at -1, max gives 0, and goToStruktur then ignores it if the list is empty.
    connect(backButton, &QToolButton::clicked, this, [this] { goToStruktur(std::max(0, urlIndex - 1)); });
    connect(forwardButton, &QToolButton::clicked, this, [this] {
        // The target is clamped to the last entry. goToStruktur still rejects a negative result
        // when the list is empty.
        if (Turlform1 *box = Turlform1::instance())
            goToStruktur(std::min(urlIndex + 1, box->antal() - 1));
    });
    connect(lastButton, &QToolButton::clicked, this, [this] {
        if (Turlform1 *box = Turlform1::instance())
            goToStruktur(box->antal() - 1);
    });
    connect(goButton, &QToolButton::clicked, this, [this] {
        const QString name = addressEdit->text().trimmed();
        // A name that does not exist as typed is silently ignored.
        if (!name.isEmpty() && platform::fileExists(m_infoDir + name))
            LoadHjemmeside(name);
    });
    connect(listButton, &QToolButton::clicked, this, [] {
        if (Turlform1 *box = Turlform1::instance()) {
            box->show();
            box->raise();
        }
    });
    connect(addressEdit, &QLineEdit::textChanged, this, &Tinfoform::updateButtons);
    if (Turlform1 *box = Turlform1::instance()) {
        connect(box, &Turlform1::entryChosen, this, &Tinfoform::goToStruktur);
        connect(box, &Turlform1::listCleared, this, [this] {
            urlIndex = -1;
            updateButtons();
        });
        connect(box, &Turlform1::listCleaned, this, [this](int index) {
            urlIndex = index;
            updateButtons();
        });
        // The list outlives this window; after a restart the last entry is the current one.
        urlIndex = box->antal() - 1;
    }
    updateButtons();
}

void Tinfoform::updateButtons()
{
    const Turlform1 *box = Turlform1::instance();
    const Buttons k = buttons(box ? box->antal() : 0, urlIndex);
    firstButton->setEnabled(k.first);
    backButton->setEnabled(k.back);
    forwardButton->setEnabled(k.forward);
    lastButton->setEnabled(k.last);
    goButton->setEnabled(!addressEdit->text().isEmpty());
}

void Tinfoform::LoadHjemmeside(const QString &aHjemmeside)
{
    QString name = aHjemmeside;
    // Only the part after the last backslash is tested for a dot, so "a.b\\Start" becomes
    // "a.b\\Start.html".
    if (!name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1).contains(QLatin1Char('.')))
        name += QStringLiteral(".html");
    Hjemmeside = m_infoDir + name;
    if (!platform::fileExists(Hjemmeside)) {
        showMissing(name);
        return;
    }
    // Hjemmeside is a Windows-style path. toHost turns it into the host file name that the browser
    // opens.
    const QByteArray host = platform::toHost(Hjemmeside);
    browser->setSource(QUrl::fromLocalFile(QFile::decodeName(host)));
    pageShown(name);
}

void Tinfoform::showMissing(const QString &name)
{
    // Clearing the flag keeps the next shown page from being treated as a list step. pageShown is
    // not called, so the visited list is not changed.
    naviKlikket = false;
    addressEdit->setText(name);
    browser->setHtml(QStringLiteral("<h2>Siden mangler</h2><p>Hjælpesiden \"") + name.toHtmlEscaped()
                     + QStringLiteral("\" findes ikke i hjælpemappen ") + m_infoDir.toHtmlEscaped()
                     + QStringLiteral(".</p><p>Installér Vedrolin igen for at få den tilbage.</p>"));
    updateButtons();
}

// Out-of-range indexes and a missing list are ignored, which the button lambdas rely on.
void Tinfoform::goToStruktur(int aIndex)
{
    Turlform1 *box = Turlform1::instance();
    if (!box || aIndex < 0 || aIndex >= box->antal())
        return;
    urlIndex = aIndex;
    // The flag makes pageShown select the existing row instead of adding an entry. It is reset
    // after the load too, because a missing page never reaches pageShown.
    naviKlikket = true;
    LoadHjemmeside(box->side(aIndex));
    naviKlikket = false;
    updateButtons();
}

void Tinfoform::pageShown(const QString &title)
{
    addressEdit->setText(title);
    Turlform1 *box = Turlform1::instance();
    // Showing the same page again without stepping through the list only refreshes the buttons, so
    // a reload adds no duplicate entry.
    if (title.compare(oldUrl, Qt::CaseInsensitive) == 0 && !naviKlikket) {
        updateButtons();
        return;
    }
    oldUrl = title;
    Hjemmeside = m_infoDir + title;
    if (naviKlikket) {
        naviKlikket = false;
        if (box)
            box->urlListe->setCurrentRow(urlIndex);
        updateButtons();
        return;
    }
    if (!box)
        return;
    // "Sub\\Opret.html" gives "Sub\\Opret" for the tree lookup, and "Opret" if the tree has no
    // topic for it. With no dot, left(-1) keeps the whole title.
    const QString name = title.left(title.lastIndexOf(QLatin1Char('.')));
    // A page without a topic in the tree is listed by its own name, so that the entry
    // leads back to it.
    QString topic = m_tree ? m_tree->getNodeTekst(name) : QString();
    if (topic.isEmpty())
        topic = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    int found = -1;
    // There is no break, so when several entries match, the last one becomes current.
    for (int i = 0; i < box->antal(); ++i) {
        if (box->urlListe->item(i)->text().compare(topic, Qt::CaseInsensitive) == 0)
            found = i;
    }
    if (found < 0) {
        box->add(topic, title);
        found = box->antal() - 1;
    }
    urlIndex = found;
    box->urlListe->setCurrentRow(found);
    updateButtons();
}

QString Tinfoform::refusedText(const QString &address)
{
    return QStringLiteral("Adressen \"") + address
           + QStringLiteral(
               "\" kan ikke åbnes.\rHjælpen viser kun sider fra sin egen mappe og åbner kun adresser, der begynder "
               "med http eller https, i browseren.");
}

void Tinfoform::linkClicked(const QUrl &link)
{
    // A bare "#section" link scrolls within the current page.
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
        browser->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl url = link.isRelative() ? browser->source().resolved(link) : link;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // The address is passed fully encoded. A result of 32 or less counts as a failure and is
        // handed to onShellError.
        const int result = platform::shellExecute(m_launcher, QStringLiteral("open"), url.toString(QUrl::FullyEncoded));
        if (result <= 32 && onShellError)
            onShellError(result);
        return;
    }
    const QString path = url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    if (path.isEmpty() || browser->hostFolder.isEmpty() || !path.startsWith(browser->hostFolder)) {
        // Pages show only what the help folder holds; anything else, a script address or
        // a program on the disk, is refused.
        Tinfform::showMessage(refusedText(link.toString()));
        return;
    }
    // The part after the help folder becomes a Windows-style name relative to m_infoDir:
    // "/h/help/sub/a.html" gives "sub\\a.html".
    const QString name = path.mid(browser->hostFolder.size()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext != QLatin1String("html") && ext != QLatin1String("htm")) {
        // A picture or a text of the help folder is not a page: the desktop shows it. Any
        // other file (a script, a program) is not opened at all.
        static const QStringList viewable = {QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                             QStringLiteral("gif"),  QStringLiteral("bmp"), QStringLiteral("svg"),
                                             QStringLiteral("webp"), QStringLiteral("css"), QStringLiteral("txt")};
        if (!viewable.contains(ext) || !platform::fileExists(m_infoDir + name)) {
            Tinfform::showMessage(refusedText(link.toString()));
            return;
        }
        const int result = platform::shellExecute(m_launcher, QStringLiteral("open"), m_infoDir + name);
        if (result <= 32 && onShellError)
            onShellError(result);
        return;
    }
    LoadHjemmeside(name);
    // The fragment is applied after loading, so "page.html#x" scrolls within the new page.
    if (url.hasFragment())
        browser->scrollToAnchor(url.fragment());
}

void Tinfoform::closeEvent(QCloseEvent *event)
{
    // The visited list is a separate window and is closed together with this one.
    if (Turlform1 *box = Turlform1::instance(); box && box->isVisible())
        box->close();
    QWidget::closeEvent(event);
}
