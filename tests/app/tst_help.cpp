// Help in the running program: F1, the topic tree, the information buttons, the
// information window with its visited list and links, the URL box and the web search.
#include "app/MAIN.h"
#include "app/helppage.h"
#include "app/radiogroup.h"
#include "dialogdriver.h"
#include "lists/Kopilisterne.h"
#include "platform/environment.h"
#include "platform/textfile.h"
#include "rules/infobuttons.h"
#include "testenv.h"
#include "tools/Information.h"
#include "tools/kalenderform.h"
#include "tools/url1.h"
#include "trees/Struktur.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrlQuery>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Help folder in the program's drive-letter form. TestEnv::writeFile and env.hostOf translate it
// to the host path, so a page written here is one that InfoHelp can load by name.
const QString kHelpDir = u"C:\\Vedrolin\\Program\\Stifinder\\tekstfiler\\"_s;

// Captions of the URL box list in row order. It reads the Turlform1 singleton that each Fixture
// creates, so call it only while a Fixture is alive.
QStringList visited()
{
    QStringList out;
    for (int i = 0; i < Turlform1::instance()->urlListe->count(); ++i)
        out << Turlform1::instance()->urlListe->item(i)->text();
    return out;
}

// Four characters for first, back, forward and last, '1' when enabled. For example, "1100" means
// only first and back are enabled, as when the current entry is the last of the list.
QString navigation(const Tinfoform &f)
{
    QString s;
    for (const QToolButton *b : {f.firstButton, f.backButton, f.forwardButton, f.lastButton})
        s += b->isEnabled() ? u'1' : u'0';
    return s;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Members are built in declaration order, so the test environment exists before the
        // launcher and the main window and is torn down after them.
        TestEnv env;
        RecordingLauncher recorder;
        // Gives tests one name, f.launcher, for reading the starts the main window recorded.
        RecordingLauncher *launcher = &recorder;
        std::unique_ptr<Tmainform> main;
        // ownInstallation is applied before prepareUserLayout so the layout is built on it. The
        // URL box is parented to the main window and stores its size in the main window's option
        // folder.
        explicit Fixture(bool ownInstallation = false)
        {
            if (ownInstallation)
                env.useOwnInstallation();
            platform::prepareUserLayout({});
            main = std::make_unique<Tmainform>(recorder);
            (new Turlform1(main.get()))->setOptfilnavn(main->OptMappe + u"\\urlboks1.txt"_s);
            main->show();
            main->activateWindow();
            // Key clicks and focus checks need an active window, so every test verifies this flag
            // before anything else.
            active = QTest::qWaitForWindowActive(main.get());
        }
        // Default is overwritten in the constructor body once the window has been shown.
        bool active = false; // the window took the focus; each test checks it first
        // Null while no information window exists. shown() then gives an empty string, so
        // comparisons fail instead of crashing.
        Tinfoform *info() const { return qobject_cast<Tinfoform *>(main->infoform.data()); }
        QString shown() const { return info() ? info()->addressEdit->text() : QString(); }
        TStruktur *tree() const { return main->helpPage->Struktur; }
    };

private slots:
    void f1ShowsTheStartPageAndATopicClickShowsItsPage()
    {
        Fixture f;
        QVERIFY(f.active);
        // The topic tree of the help page is expected to hold 31 elements at start.
        QCOMPARE(f.main->helpPage->antalLabel->text(), u"Antal Elementer: 31"_s);
        QTest::keyClick(f.main.get(), Qt::Key_F1);
        QVERIFY(f.info());
        // F1 with no information window opens it on the start page and selects the matching topic
        // in the tree.
        QCOMPARE(f.shown(), u"Vedrolin.html"_s);
        QVERIFY(f.info()->browser->toPlainText().contains(u"Vedrolin"_s));
        QCOMPARE(f.tree()->currentItem()->text(0), u"Vedrolin"_s);
        QCOMPARE(f.main->controls().panelBog1->currentIndex(), 3);

        // findItems returns an empty list when the caption is absent; value(0) then gives null,
        // which the next check catches.
        QTreeWidgetItem *kalender = f.tree()->findItems(u"Kalender"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(kalender);
        f.tree()->scrollToItem(kalender);
        // Scrolling first makes the item's rectangle lie inside the viewport, so the click at its
        // centre hits the item.
        QTest::mouseClick(f.tree()->viewport(), Qt::LeftButton, {}, f.tree()->visualItemRect(kalender).center());
        QCOMPARE(f.shown(), u"Kalender.html"_s);
        // The start page and the clicked topic are both recorded, in visiting order.
        QCOMPARE(visited(), (QStringList{u"Vedrolin"_s, u"Kalender"_s}));

        // Enter on the tree does the same as a click; F1 again only shows the window.
        f.tree()->setCurrentItem(f.tree()->findItems(u"Dos"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0));
        QTest::keyClick(f.tree(), Qt::Key_Return);
        QCOMPARE(f.shown(), u"Dos.html"_s);
        // A second F1 keeps the current page instead of going back to the start page.
        QTest::keyClick(f.main.get(), Qt::Key_F1);
        QCOMPARE(f.shown(), u"Dos.html"_s);
    }

    // The first click on a topic makes the information window; the keyboard stays in the
    // tree, so that Down, Enter and Space go on choosing topics.
    void theKeyboardStaysInTheTopicTree()
    {
        Fixture f;
        QVERIFY(f.active);
        f.main->controls().panelBog1->setCurrentIndex(3);
        // Confirms that the click below is what creates the information window.
        QVERIFY(!f.info());
        QTreeWidgetItem *kalender = f.tree()->findItems(u"Kalender"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(kalender);
        f.tree()->scrollToItem(kalender);
        QTest::mouseClick(f.tree()->viewport(), Qt::LeftButton, {}, f.tree()->visualItemRect(kalender).center());
        QCOMPARE(f.shown(), u"Kalender.html"_s);
        // Lets queued focus changes from the new window settle before the keyboard focus is
        // checked.
        QTest::qWait(50);
        QCOMPARE(QApplication::focusWidget(), f.tree());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTreeWidgetItem *next = f.tree()->currentItem();
        QVERIFY(next && next != kalender);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The expected page is the node data minus its first character, with ".html" appended.
        QCOMPARE(f.shown(), TStruktur::nodeData(next).mid(1) + u".html"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(f.shown(), u"Kalender.html"_s);
        QCOMPARE(QApplication::focusWidget(), f.tree());
    }

    void everyInformationButtonShowsItsPage()
    {
        Fixture f;
        QVERIFY(f.active);
        QHash<QString, int> seen;
        // Entries without a hint are skipped. A negative rightPage means the button sits on page 4
        // of the left book; otherwise it sits on that page of the right book.
        for (const InfoButton &k : kInfoButtons) {
            if (!k.hint)
                continue;
            QTabWidget *book = k.rightPage < 0 ? f.main->controls().panelBog1 : f.main->controls().panelBog2;
            const int page = k.rightPage < 0 ? 4 : k.rightPage;
            book->setCurrentIndex(page);
            QList<QToolButton *> buttons;
            // Collects every button on the page whose tooltip equals the hint, in findChildren
            // order.
            for (QToolButton *b : book->widget(page)->findChildren<QToolButton *>()) {
                if (b->toolTip() == QString::fromUtf8(k.hint))
                    buttons << b;
            }
            // seen counts the entries already tested with the same page and hint. Two such entries
            // therefore click buttons[0] and then buttons[1], and QVERIFY2 fails with the page
            // name if too few buttons exist.
            const QString key = QString::number(page) + QString::fromUtf8(k.hint);
            QVERIFY2(buttons.size() > seen[key], k.page);
            // The left book is reset to page 0 before each click. This way keepLeftPage shows as 0
            // (left page kept) versus 3 (left book switched).
            f.main->controls().panelBog1->setCurrentIndex(0);
            f.main->ProgramNo = 1;
            buttons[seen[key]++]->click();
            QCOMPARE(f.shown(), QString::fromUtf8(k.page));
            QCOMPARE(f.main->controls().panelBog1->currentIndex(), k.keepLeftPage ? 0 : 3);
        }
    }

    void helpOfToolWindowsAndClosing()
    {
        Fixture f;
        QVERIFY(f.active);
        f.main->controls().visKalender->trigger();
        qobject_cast<Tkalenderform *>(f.main->kalenderform.data())->ui.infoButton->click();
        QCOMPARE(f.shown(), u"Kalender.html"_s);
        // The clipboard window's info action leads to its own help page and adds it to the visited
        // list.
        f.main->createClipboard(true)->ButtonInfo->trigger();
        QCOMPARE(f.shown(), u"Klipbord.html"_s);
        Turlform1::instance()->show();
        f.info()->listButton->click();
        QVERIFY(Turlform1::instance()->isVisible());
        // Closing the window hides the box; the visited list stays.
        f.main->infoform->parentWidget()->close();
        // The window is deleted later. Flushing deferred deletes lets the infoform guard read null
        // right away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.main->infoform);
        QVERIFY(!Turlform1::instance()->isVisible());
        QCOMPARE(visited(), (QStringList{u"Kalender"_s, u"Klipbord"_s}));
        // A new window carries on from the list.
        f.main->controls().aInfo->trigger();
        // A new window appends the start page to the surviving list and stands on it, the last
        // entry, hence "1100".
        QCOMPARE(visited(), (QStringList{u"Kalender"_s, u"Klipbord"_s, u"Vedrolin"_s}));
        QCOMPARE(navigation(*f.info()), u"1100"_s);
    }

    void outsideTheMainWindowItKeepsItsPlace()
    {
        Fixture f;
        QVERIFY(f.active);
        // Option index 1 opens the information window as a top-level window, not inside the main
        // window.
        f.main->controls().openInfo->setItemIndex(1);
        f.main->controls().aInfo->trigger();
        QVERIFY(f.info() && f.info()->isWindow());
        QCOMPARE(f.main->ProgramNo, 2);
        QVERIFY(!f.main->controls().openInfo->isEnabled());
        // On close, the position goes to Information.txt as its first two lines, x then y.
        f.info()->move(60, 70);
        f.info()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.main->infoform);
        QVERIFY(f.main->controls().openInfo->isEnabled());
        QCOMPARE(platform::readLines(f.main->OptMappe + u"\\Information.txt"_s).mid(0, 2),
                 (QStringList{u"60"_s, u"70"_s}));
    }

    void theLeftPanelButtonKeepsTheLeftPage()
    {
        Fixture f;
        QVERIFY(f.active);
        struct Case
        {
            int left, option;
            QString page;
        };
        // Each case gives the left page, the tool book option and the page expected. For example,
        // left 2 with option 1 shows Egenskaber2.html.
        const Case cases[] = {{1, 0, u"Gemte strukturer.html"_s}, {2, 1, u"Egenskaber2.html"_s},
                              {2, 2, u"Egenskaber.html"_s},       {2, 0, u"Egenskaber1.html"_s},
                              {0, 0, u"Funktioner.html"_s},       {4, 0, u"Stifinder.html"_s}};
        for (const Case &c : cases) {
            f.main->controls().panelBog1->setCurrentIndex(c.left);
            f.main->controls().redskabsBog->setCurrentIndex(c.option);
            f.main->ProgramNo = 1;
            f.main->infoLeftClick();
            QCOMPARE(f.shown(), c.page);
            QCOMPARE(f.main->controls().panelBog1->currentIndex(), c.left);
        }
        // A topic whose caption is not its page name is found by the page.
        QCOMPARE(visited(), (QStringList{u"Gemte strukturer"_s, u"Side 2"_s, u"Egenskaber"_s, u"Side 1"_s,
                                         u"Funktioner"_s, u"Stifinder"_s}));
        // Index 3 is zero-based: the fourth entry, "Side 1", whose page is Egenskaber1.html.
        f.info()->goToStruktur(3);
        QCOMPARE(f.shown(), u"Egenskaber1.html"_s);
        // A page without a topic of its own is still shown; the tree keeps its selection.
        f.tree()->setCurrentItem(f.tree()->topLevelItem(0));
        // Hjemmeside has no topic, so no tree item is selected and the previous selection stays.
        f.main->InfoHelp(u"Hjemmeside.html"_s, u"Hjemmeside"_s);
        QCOMPARE(f.shown(), u"Hjemmeside.html"_s);
        QCOMPARE(f.tree()->currentItem(), f.tree()->topLevelItem(0));
    }

    void visitedListAndNavigation()
    {
        Fixture f;
        QVERIFY(f.active);
        f.main->InfoHelp(u"Stifinder.html"_s, u"Stifinder"_s);
        Tinfoform &w = *f.info();
        // With a single entry every navigation button is disabled.
        QCOMPARE(navigation(w), u"0000"_s);
        // Stifinder is already listed, so loading it again adds no entry and moves urlIndex back
        // to 0. Forward and last then become enabled, hence "0011".
        w.LoadHjemmeside(u"Kalender.html"_s);
        w.LoadHjemmeside(u"Stifinder.html"_s);
        QCOMPARE(visited(), (QStringList{u"Stifinder"_s, u"Kalender"_s}));
        QCOMPARE(w.urlIndex, 0);
        QCOMPARE(navigation(w), u"0011"_s);
        w.forwardButton->click();
        QCOMPARE(f.shown(), u"Kalender.html"_s);
        QCOMPARE(w.urlIndex, 1);
        QCOMPARE(navigation(w), u"1100"_s);
        QCOMPARE(Turlform1::instance()->urlListe->currentRow(), 1);
        // With two entries, index 5 is out of range and is ignored.
        w.goToStruktur(5); // beyond the last: nothing happens
        QCOMPARE(w.urlIndex, 1);
        w.firstButton->click();
        QCOMPARE(f.shown(), u"Stifinder.html"_s);
        // "Opdater/Gå" shows the page of the address field again, without a new list entry.
        w.browser->clear();
        w.goButton->click();
        QVERIFY(w.browser->toPlainText().contains(u"Kommandolinjen"_s));
        QCOMPARE(visited(), (QStringList{u"Stifinder"_s, u"Kalender"_s}));
        // A double-click in the box goes to that entry.
        Turlform1 *box = Turlform1::instance();
        // The signal is emitted directly, so no mouse position within the list is needed.
        emit box->urlListe->itemDoubleClicked(box->urlListe->item(1));
        QCOMPARE(f.shown(), u"Kalender.html"_s);
        // "Rens liste" keeps the current entry; "Slet liste" disables the whole bar.
        box->add(u"Kalender"_s, u"Kalender.html"_s);
        box->add(u"stifinder"_s, u"Stifinder.html"_s);
        box->urlListe->setCurrentRow(1);
        box->cleanButton->click();
        QCOMPARE(box->infoBar->text(), u"Der blev slettet 2 dobbeltgængere"_s);
        QCOMPARE(visited(), (QStringList{u"Stifinder"_s, u"Kalender"_s}));
        QCOMPARE(w.urlIndex, 1);
        // Each new duplicate is removed by the next clean; a clean with none reports that none
        // were found.
        box->add(u"KALENDER"_s, u"Kalender.html"_s);
        box->cleanButton->click();
        QCOMPARE(box->infoBar->text(), u"Der blev slettet 1 dobbeltgænger"_s);
        box->cleanButton->click();
        QCOMPARE(box->infoBar->text(), u"Der var ingen dobbeltgængere"_s);
        // Emptying the list resets urlIndex to -1, disables all navigation and disables the delete
        // button itself.
        box->sletKnap->click();
        QCOMPARE(box->antal(), 0);
        QCOMPARE(w.urlIndex, -1);
        QCOMPARE(navigation(w), u"0000"_s);
        QVERIFY(!box->sletKnap->isEnabled());
    }

    void missingPagesAndPagesWithoutExtension()
    {
        Fixture f;
        QVERIFY(f.active);
        // A missing page shows a message in the browser and is not added to the visited list.
        f.main->InfoHelp(u"Findes ikke.html"_s, u"Findes ikke"_s);
        QVERIFY(f.info()->browser->toPlainText().contains(u"Hjælpesiden \"Findes ikke.html\" findes ikke"_s));
        QCOMPARE(visited(), QStringList());
        // A name without an extension gets ".html" appended and still selects its topic.
        f.main->InfoHelp(u"WMI"_s, u"WMI"_s);
        QCOMPARE(f.shown(), u"WMI.html"_s);
        QCOMPARE(f.tree()->currentItem()->text(0), u"WMI"_s);
    }

    void linksStayInsideTheHelpOrGoToTheBrowser()
    {
        // True calls useOwnInstallation before the layout is prepared; this test then writes its
        // own page into the help folder.
        Fixture f(true);
        QVERIFY(f.active);
        TestEnv::writeFile(
            kHelpDir + u"Prøve.html"_s,
            "<html><head><link rel=\"stylesheet\" href=\"vedrolin.css\" /></head><body>"
            "<a href=\"Kalender.html#top\">K</a> <img src=\"http://example.com/x.png\" /></body></html>");
        f.main->InfoHelp(u"Prøve.html"_s, u"Prøve"_s);
        Tinfoform &w = *f.info();
        HelpBrowser *b = w.browser;
        // Pictures from the web and files outside the help folder load as empty data. A style
        // sheet named relative to the page loads from the help folder.
        QVERIFY(
            b->loadResource(QTextDocument::ImageResource, QUrl(u"http://example.com/x.png"_s)).toByteArray().isEmpty());
        QVERIFY(b->loadResource(QTextDocument::HtmlResource, QUrl::fromLocalFile(u"/etc/hostname"_s))
                    .toByteArray()
                    .isEmpty());
        QVERIFY(!b->loadResource(QTextDocument::StyleSheetResource, QUrl(u"vedrolin.css"_s)).toByteArray().isEmpty());

        // Hovering a link stores it in globalUrl; an empty URL clears it.
        emit b->highlighted(QUrl(u"Kalender.html"_s));
        QCOMPARE(w.globalUrl, u"Kalender.html"_s);
        emit b->highlighted(QUrl());
        QCOMPARE(w.globalUrl, QString());

        // A link inside the help shows the page without its fragment and starts nothing. An https
        // link is handed whole to the launcher as its only argument.
        emit b->anchorClicked(QUrl(u"Kalender.html#top"_s));
        QCOMPARE(f.shown(), u"Kalender.html"_s);
        QVERIFY(f.launcher->starts.isEmpty());
        emit b->anchorClicked(QUrl(u"https://example.com/side?a=1"_s));
        QCOMPARE(f.launcher->starts.size(), 1);
        QCOMPARE(f.launcher->starts[0].args, QStringList{u"https://example.com/side?a=1"_s});

        // Both the javascript link and the file link outside the help folder are refused with one
        // OK dialog each. The launcher count stays at 1.
        DialogDriver d;
        d.expect().press(u"OK"_s);
        d.expect().press(u"OK"_s);
        emit b->anchorClicked(QUrl(u"javascript:alert(1)"_s));
        emit b->anchorClicked(QUrl::fromLocalFile(u"/usr/bin/env"_s));
        QVERIFY(d.waitForDialogs(2));
        QCOMPARE(d.text(0), Tinfoform::refusedText(u"javascript:alert(1)"_s).replace(u'\r', u'\n'));
        QVERIFY(d.text(1).startsWith(u"Adressen \"file:///usr/bin/env\" kan ikke åbnes."_s));
        QCOMPARE(f.launcher->starts.size(), 1);
        QCOMPARE(f.shown(), u"Kalender.html"_s);
    }

    // What a page shows comes from the help folder only: a picture or style sheet elsewhere
    // on the disk is neither shown nor read, one of the help folder is.
    void pagesShowNothingFromOutsideTheHelpFolder()
    {
        Fixture f(true);
        QVERIFY(f.active);
        // Pure red marks anything read from disk: the outside picture, the outside style sheet,
        // and the one allowed picture.
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString outside = QFile::decodeName(f.env.hostOf(u"C:\\Ude"_s));
        QDir().mkpath(outside);
        QVERIFY(red.save(outside + u"/rød.png"_s));
        TestEnv::writeFile(u"C:\\Ude\\rød.css"_s, "body { background-color: #ff0000; color: #ff0000; }\n");
        // hostOf maps the help folder to its host path; the picture saved there is the only one a
        // page may show.
        const QString help = QFile::decodeName(f.env.hostOf(kHelpDir)) + u'/';
        QVERIFY(red.save(help + u"Billeder/rød.png"_s));
        // One "../" per slash in the help path climbs to the root; outside.mid(1) then drops the
        // leading slash. For example, help "/h/t/" has three slashes and gives "../../../"
        // followed by "u/rød.png" for outside "/u".
        const QString up = QString(u"../"_s).repeated(help.count(u'/'));
        const struct
        {
            QByteArray page;
            bool red;
        } cases[] = {
            {"<img src=\"" + QUrl::fromLocalFile(outside + u"/rød.png"_s).toEncoded() + "\" />", false},
            {"<img src=\"" + up.toUtf8() + outside.mid(1).toUtf8() + "/rød.png\" />", false},
            {"<img src=\"" + outside.toUtf8() + "/rød.png\" />", false},
            {"<img src=\"Billeder/rød.png\" />", true},
        };
        // Grabs the browser viewport and scans every pixel for exact red.
        const auto hasRed = [&f] {
            const QImage shot = f.info()->browser->viewport()->grab().toImage();
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixel(x, y) == qRgb(255, 0, 0))
                        return true;
            return false;
        };
        int n = 0;
        for (const auto &c : cases) {
            const QString name = u"Side%1.html"_s.arg(++n);
            // Every page also links the outside style sheet. Red text or background from it would
            // therefore make even the last case fail on any text not covered by the picture.
            TestEnv::writeFile(kHelpDir + name, "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\""
                                                    + QUrl::fromLocalFile(outside + u"/rød.css"_s).toEncoded()
                                                    + "\" /></head><body><p>Tekst</p><p>" + c.page
                                                    + "</p></body></html>");
            f.main->InfoHelp(name, name);
            QCOMPARE(f.shown(), name);
            // Lets the new page lay out and paint before the viewport is grabbed.
            QCoreApplication::processEvents();
            QVERIFY2(hasRed() == c.red, c.page.constData());
        }
    }

    // A link to a file of the help folder that is not a page is shown by the desktop, not
    // as text; it does not enter the visited list. Other files are refused.
    void linksToFilesThatAreNotPages()
    {
        Fixture f(true);
        QVERIFY(f.active);
        // A script file inside the help folder, used to check that being in the folder alone is
        // not enough.
        TestEnv::writeFile(kHelpDir + u"kør.vbs"_s, "echo x\n");
        f.main->InfoHelp(u"Kalender.html"_s, u"Kalender"_s);
        HelpBrowser *b = f.info()->browser;
        const QStringList before = visited();
        // A picture and a style sheet of the help folder go to the desktop opener with their host
        // paths, one start each.
        emit b->anchorClicked(QUrl(u"Billeder/hovedvindue.png"_s));
        emit b->anchorClicked(QUrl(u"vedrolin.css"_s));
        QCOMPARE(f.launcher->starts.size(), 2);
        QCOMPARE(f.launcher->starts[0].program, u"/usr/bin/xdg-open"_s);
        QCOMPARE(f.launcher->starts[0].args,
                 QStringList{QFile::decodeName(f.env.hostOf(kHelpDir + u"Billeder\\hovedvindue.png"_s))});
        QCOMPARE(f.launcher->starts[1].args,
                 QStringList{QFile::decodeName(f.env.hostOf(kHelpDir + u"vedrolin.css"_s))});
        DialogDriver d;
        d.expect().press(u"OK"_s);
        // The script is refused with a dialog; no start is made, and the shown page and the
        // visited list stay unchanged.
        emit b->anchorClicked(QUrl(u"kør.vbs"_s));
        QVERIFY(d.waitForDialogs(1));
        QVERIFY(d.text().startsWith(u"Adressen \"kør.vbs\" kan ikke åbnes."_s));
        QCOMPARE(f.launcher->starts.size(), 2);
        QCOMPARE(f.shown(), u"Kalender.html"_s);
        QCOMPARE(visited(), before);
        QVERIFY(b->toPlainText().contains(u"Kalender"_s));
    }

    // In the main window at its default size no page needs a sideways scroll bar.
    void pagesFitTheWindowAtTheDefaultSize()
    {
        Fixture f;
        QVERIFY(f.active);
        // Pages are measured with the main window at its default size.
        f.main->resize(1228, 700);
        const QString help = QFile::decodeName(f.env.hostOf(kHelpDir));
        const QStringList pages = QDir(help).entryList({u"*.html"_s}, QDir::Files);
        // More than 20 pages confirms the listing really found the help folder.
        QVERIFY(pages.size() > 20);
        QStringList wide;
        for (const QString &page : pages) {
            f.main->InfoHelp(page, page);
            QCOMPARE(f.shown(), page);
            // Several rounds let the layout finish before the scroll bar range is read.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            // A positive maximum means the page needs a sideways scroll bar.
            if (f.info()->browser->horizontalScrollBar()->maximum() > 0)
                wide << page;
        }
        QVERIFY2(wide.isEmpty(), qPrintable(wide.join(u", "_s)));
    }

    void urlBoxSize()
    {
        TestEnv env;
        const QString file = u"C:\\urlboks1.txt"_s;
        struct Case
        {
            QByteArray content;
            QSize size;
        };
        // A missing or non-numeric height or width, or an empty file, gives 260 by 380. A saved
        // size below 200 by 300, such as 100 by 100, is read as 200 by 300.
        const Case cases[] = {{"300\r\n420\r\n", {300, 420}},
                              {"300\r\n", {260, 380}},
                              {"x\r\ny\r\n", {260, 380}},
                              {"", {260, 380}},
                              {"100\r\n100\r\n", {200, 300}}};
        for (const Case &c : cases) {
            TestEnv::writeFile(file, c.content);
            Turlform1 box;
            box.setOptfilnavn(file);
            QCOMPARE(box.size(), c.size);
        }
        Turlform1 box;
        box.setOptfilnavn(file);
        box.resize(310, 410);
        box.show();
        // Closing the box writes its size as two CRLF-terminated lines, width first.
        box.closeButton->click();
        QCOMPARE(TestEnv::readFile(file), "310\r\n410\r\n");
    }

    void webSearchAndDownloads()
    {
        Fixture f;
        QVERIFY(f.active);
        // The YouTube action needs search text, while Google is enabled from the start. Text of
        // blanks only starts nothing.
        QVERIFY(!f.main->controls().youtubeUrl->isEnabled());
        QVERIFY(f.main->controls().googleUrl->isEnabled());
        f.main->controls().findEdit->setText(u"   "_s);
        f.main->controls().googleUrl->trigger();
        f.main->controls().tarnivoUrl->trigger();
        QVERIFY(f.launcher->starts.isEmpty());

        // The text holds plus, ampersand, hash, question mark and a non-ASCII character, each of
        // which must survive URL encoding.
        const QString text = u"C++ & #1? ½"_s;
        f.main->controls().findEdit->setText(text);
        QVERIFY(f.main->controls().youtubeUrl->isEnabled());
        f.main->controls().youtubeUrl->trigger();
        f.main->controls().googleUrl->trigger();
        // Return in the search box adds a third search, whose query value is prefixed with
        // "tarnivo.dk: ". The three actions that follow open fixed pages.
        QTest::keyClick(f.main->controls().findEdit, Qt::Key_Return);
        f.main->controls().webUrl->trigger();
        f.main->controls().ordlevoUrlen->trigger();
        f.main->controls().pixaroUrlen->trigger();
        QCOMPARE(f.launcher->starts.size(), 6);
        struct Want
        {
            QString path, key, value;
        };
        const Want want[] = {{u"/results"_s, u"search_query"_s, text},
                             {u"/search"_s, u"q"_s, text},
                             {u"/search"_s, u"q"_s, u"tarnivo.dk: "_s + text}};
        for (int i = 0; i < 3; ++i) {
            // StrictMode rejects badly encoded input; no fragment means the hash was encoded
            // rather than cutting the URL.
            const QUrl url(f.launcher->starts[i].args.value(0), QUrl::StrictMode);
            QVERIFY(url.isValid());
            QCOMPARE(url.scheme(), u"https"_s);
            QCOMPARE(url.path(), want[i].path);
            QVERIFY(!url.hasFragment());
            // A plus would read as a blank on the search page.
            QVERIFY(!url.query(QUrl::FullyEncoded).contains(u'+'));
            // Exactly one query item proves the ampersand did not split the query.
            const QUrlQuery q(url);
            QCOMPARE(q.queryItems().size(), 1);
            QCOMPARE(q.queryItemValue(want[i].key, QUrl::FullyDecoded), want[i].value);
        }
        // The last three starts open fixed pages whatever the search text is.
        const char *paths[] = {"/gruppe3_2.asp", "/gruppe0_13.asp", "/gruppe0_4.asp"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.launcher->starts[3 + i].args.value(0), u"https://www.tarnivo.dk"_s + QLatin1String(paths[i]));
    }
};

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
