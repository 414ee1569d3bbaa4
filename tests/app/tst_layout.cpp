// Every page of the main window's side panels, the copy-lists window and the dialogs, at
// the program's default size with the desktop's default font: no text may be cut off and
// no page may need a horizontal scroll bar.
#include "app/MAIN.h"
#include "app/calendarlink.h"
#include "app/gallerylink.h"
#include "app/namerules.h"
#include "app/programslink.h"
#include "app/programspage.h"
#include "app/radiogroup.h"
#include "app/shelllinks.h"
#include "app/styles.h"
#include "dialogdriver.h"
#include "dialogs/Fil_info.h"
#include "dialogs/Rename.h"
#include "dialogs/Spm_Eksisterer.h"
#include "dialogs/Spm_Kopiering.h"
#include "dialogs/infUnit.h"
#include "dialogs/progress.h"
#include "dialogs/renameExt.h"
#include "dialogs/spmUnit.h"
#include "engine/renamerules.h"
#include "explorer/win.h"
#include "lists/Kopilisterne.h"
#include "lists/ProgUnit.h"
#include "platform/environment.h"
#include "platform/pathmap.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>

namespace {

bool shown(const QWidget *w, const QWidget *root) { return w->isVisibleTo(root) && w->width() > 0; }

QString navn(const QWidget *w)
{
    const QString text = qobject_cast<const QGroupBox *>(w)         ? static_cast<const QGroupBox *>(w)->title()
                         : qobject_cast<const QLabel *>(w)          ? static_cast<const QLabel *>(w)->text()
                         : qobject_cast<const QAbstractButton *>(w) ? static_cast<const QAbstractButton *>(w)->text()
                                                                    : QString();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
           + QStringLiteral(" \"") + text + QLatin1Char('"');
}

// How much of w's width its window shows: the parents cut it at their left and right
// edges (scroll areas and the main window's MDI area too). Scrolling down is no cut.
int shownWidth(const QWidget *w)
{
    int left = 0, right = w->width();
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        left += p->x();
        right += p->x();
        if (const QWidget *parent = p->parentWidget()) {
            left = std::max(left, 0);
            right = std::min(right, parent->width());
        }
    }
    return std::max(0, right - left);
}

// A scroll area scrolls sideways when its page is wider than its view, or will be once the
// vertical scroll bar its page's height calls for has come (which may be later than now).
bool scrollsSideways(const QScrollArea *area)
{
    if (area->horizontalScrollBar()->maximum() > 0)
        return true;
    if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || !area->widget() || !area->widgetResizable())
        return false;
    const QMargins m = area->contentsMargins();
    const bool lodret = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                        || (area->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
                            && area->widget()->minimumSizeHint().height() > area->height() - m.top() - m.bottom());
    const int bar =
        lodret ? area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar()) : 0;
    return area->widget()->minimumSizeHint().width() > area->width() - m.left() - m.right() - bar;
}

// Tabs with captions side by side: the bar holds them all at their full size, else captions
// are shortened or scrolled away.
QStringList tabsClipped(const QTabBar *bar)
{
    const bool vandret = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth
                         || bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
    if (!vandret || bar->sizeHint().width() <= bar->width())
        return {};
    return {QStringLiteral("tabs \"%1\" are %2 wide, need %3")
                .arg(bar->tabText(0))
                .arg(bar->width())
                .arg(bar->sizeHint().width())};
}

// What is cut off below root: texts of labels and buttons that do not fit, controls that
// run out of their window, scroll areas that scroll sideways.
// besideIconMargin: the few pixels a tool button with its caption beside an icon is
// taken to need beyond its size hint (the side panels are held to it).
QStringList clipped(QWidget *root, int besideIconMargin = 8)
{
    QStringList fejl;
    if (auto *area = qobject_cast<QScrollArea *>(root); area && scrollsSideways(area))
        fejl << QStringLiteral("sideways scroll bar: %1 (%2 wide, needs %3)")
                    .arg(navn(root))
                    .arg(area->width())
                    .arg(area->widget()->minimumSizeHint().width());
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!shown(w, root))
            continue;
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            if (area->horizontalScrollBar()->isVisible() || scrollsSideways(area))
                fejl << QStringLiteral("sideways scroll bar: %1 (%2 wide, needs %3)")
                            .arg(navn(w))
                            .arg(area->width())
                            .arg(area->widget() ? area->widget()->minimumSizeHint().width() : 0);
            continue;
        }
        int behov = 0;
        if (auto *bar = qobject_cast<QTabBar *>(w)) {
            fejl << tabsClipped(bar);
            continue;
        }
        if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (g->title().isEmpty())
                continue;
            behov = g->minimumSizeHint().width();
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
                continue;
            behov = l->sizeHint().width();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            auto *t = qobject_cast<QToolButton *>(w);
            // A button that shows only its icon is cut when it is narrower or lower than
            // the icon it shows.
            if (t && (t->toolButtonStyle() == Qt::ToolButtonIconOnly || t->text().isEmpty()) && !t->icon().isNull()
                && !w->inherits("QToolBarExtension")) {
                if (t->width() < t->iconSize().width() || t->height() < t->iconSize().height())
                    fejl << QStringLiteral("%1 is %2 x %3, its icon %4 x %5")
                                .arg(navn(w))
                                .arg(t->width())
                                .arg(t->height())
                                .arg(t->iconSize().width())
                                .arg(t->iconSize().height());
                else if (shownWidth(w) < w->width())
                    fejl << QStringLiteral("%1 runs out of its window").arg(navn(w));
                continue;
            }
            if (b->text().isEmpty())
                continue;
            if (t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;

            // A tool button shortens its caption with "..." when squeezed; beside an icon
            // it needs a few pixels more than its size hint says under this style.
            behov = !t ? b->minimumSizeHint().width()
                       : t->sizeHint().width()
                             + (t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon ? besideIconMargin : 0);
        } else {
            continue;
        }
        if (w->width() < behov)
            fejl << QStringLiteral("%1 is %2 wide, needs %3").arg(navn(w)).arg(w->width()).arg(behov);
        else if (shownWidth(w) < w->width())
            fejl << QStringLiteral("%1 runs out of its window").arg(navn(w));
    }
    return fejl;
}

// Controls that lie (partly) outside what their window shows: cut at the left or right by
// any parent, or at the bottom by a parent that does not scroll.
QStringList outside(QWidget *root)
{
    QStringList fejl;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!shown(w, root) || w->height() <= 0)
            continue;
        // The inner parts of lists, tables and editors scroll with them.
        bool indeIListe = false;
        int top = 0, bottom = w->height();
        bool lodretSkaaret = false;
        for (const QWidget *p = w; p && p != root->window(); p = p->parentWidget()) {
            const QWidget *parent = p->parentWidget();
            if (parent && qobject_cast<const QAbstractScrollArea *>(parent->parentWidget())
                && !qobject_cast<const QMdiArea *>(parent->parentWidget())
                && parent == static_cast<const QAbstractScrollArea *>(parent->parentWidget())->viewport()) {
                indeIListe = !qobject_cast<const QScrollArea *>(parent->parentWidget());
                break; // scrolling down is no cut
            }
            top += p->y();
            bottom += p->y();
            if (parent && (top < 0 || bottom > parent->height()))
                lodretSkaaret = true;
            top = std::max(top, 0);
            bottom = std::min(bottom, parent ? parent->height() : bottom);
        }
        if (indeIListe)
            continue;
        if (shownWidth(w) < w->width())
            fejl << QStringLiteral("%1 lies partly outside the window at the side").arg(navn(w));
        else if (lodretSkaaret)
            fejl << QStringLiteral("%1 lies partly below the window").arg(navn(w));
    }
    return fejl;
}

// Buttons of the side panels made to show an icon beside their caption, for which the
// theme had none.
QStringList withoutIcon(QWidget *root)
{
    QStringList fejl;
    for (QToolButton *t : root->findChildren<QToolButton *>())
        if (shown(t, root) && t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !t->text().isEmpty()
            && t->icon().isNull())
            fejl << QStringLiteral("%1 has no icon").arg(navn(t));
    return fejl;
}

// Controls side by side in one parent that lie over each other.
QStringList overlapping(QWidget *root)
{
    QStringList fejl;
    QList<QWidget *> foraeldre = root->findChildren<QWidget *>();
    foraeldre.prepend(root);
    for (QWidget *p : std::as_const(foraeldre)) {
        if (!shown(p, root) && p != root)
            continue;
        QList<QWidget *> boern;
        for (QObject *o : p->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow() && shown(w, root) && w->height() > 0)
                boern << w;
        for (int i = 0; i < boern.size(); ++i)
            for (int j = i + 1; j < boern.size(); ++j)
                if (boern[i]->geometry().intersects(boern[j]->geometry()))
                    fejl << QStringLiteral("%1 lies over %2").arg(navn(boern[i]), navn(boern[j]));
    }
    return fejl;
}

// Pictures to look at: VEDROLIN_SHOTS names a folder.
void shot(QWidget *w, const QString &name)
{
    if (const QString mappe = qEnvironmentVariable("VEDROLIN_SHOTS"); !mappe.isEmpty())
        w->grab().save(mappe + QLatin1Char('/') + QString(name).remove(QRegularExpression("[^A-Za-z0-9]"))
                       + QStringLiteral(".png"));
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The desktop's default font, as a new user has it.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        // The program's icons, as it sets them without a desktop session: their sizes count.
        // The offscreen platform alone does not look in the system's icon folders.
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString &p : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                          QStandardPaths::LocateDirectory))
            if (!paths.contains(p))
                paths << p;
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("breeze"));
        // The look the program starts with, also for the tests that make no main window.
        QVERIFY(applyVisualStyle(QStringLiteral("Sky")));
    }

    void mainWindowPagesAtDefaultSize()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        main.resize(1228, 700);
        settle();
        QCOMPARE(main.width(), 1228);
        QStringList fejl;
        for (QTabWidget *bog : {main.controls().panelBog1, main.controls().panelBog2}) {
            for (int i = 0; i < bog->count(); ++i) {
                bog->setCurrentIndex(i);
                settle();
                // Pages with tabs of their own are opened tab by tab.
                QList<QTabWidget *> indre = bog->widget(i)->findChildren<QTabWidget *>();
                if (auto *t = qobject_cast<QTabWidget *>(bog->widget(i)))
                    indre.prepend(t);
                if (indre.isEmpty()) {
                    shot(&main, bog->objectName() + QString::number(i));
                    fejl << (clipped(bog->widget(i)) + withoutIcon(bog->widget(i)))
                                .replaceInStrings(QRegularExpression("^"),
                                                  bog->objectName() + QStringLiteral(" page %1: ").arg(i));
                    continue;
                }
                for (QTabWidget *t : indre) {
                    for (int j = 0; j < t->count(); ++j) {
                        t->setCurrentIndex(j);
                        settle();
                        shot(&main, bog->objectName() + QString::number(i) + t->tabText(j));
                        fejl << (tabsClipped(t->tabBar()) + clipped(t->widget(j)) + withoutIcon(t->widget(j)))
                                    .replaceInStrings(QRegularExpression("^"), bog->objectName()
                                                                                   + QStringLiteral(" page %1 ").arg(i)
                                                                                   + t->tabText(j) + ": ");
                    }
                }
            }
        }
        // The copy-lists window as the program opens it, maximised in the main window.
        main.createClipboard(true);
        settle();
        QVERIFY(main.listeform);
        shot(&main, QStringLiteral("Klipbord"));
        fejl << clipped(main.listeform).replaceInStrings(QRegularExpression("^"), QStringLiteral("Klipbord: "));
        auto *w = qobject_cast<Twinform *>(main.explorers().value(0));
        QVERIFY(w);
        main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        settle();
        shot(&main, QStringLiteral("Stifinder"));
        fejl << clipped(w).replaceInStrings(QRegularExpression("^"), QStringLiteral("Stifinder: "));
        for (const QString &f : std::as_const(fejl))
            qWarning().noquote() << f;
        QVERIFY2(fejl.isEmpty(), "texts cut off, listed above");
        // Another look chosen on the options page keeps the panels' text size.
        QVERIFY(applyVisualStyle(QStringLiteral("Jet")));
        settle();
        for (QWidget *w :
             {static_cast<QWidget *>(main.controls().DelAfterPasteCheck),
              static_cast<QWidget *>(main.controls().spmBox), static_cast<QWidget *>(main.controls().panelBog2)})
            QCOMPARE(w->font().pointSizeF(), 8.0);
        QVERIFY(applyVisualStyle(QStringLiteral("Sky")));
        main.close();
    }

    // Every tool window as the program opens it by default, inside the main window at its
    // default size: each control whole and inside what the window shows, tab by tab.
    void toolWindowsInsideTheMainWindow()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        main.resize(1228, 700);
        settle();
        QStringList fejl;
        const std::pair<QString, std::function<void()>> vinduer[] = {
            {QStringLiteral("Kalender"), [&] { visKalenderExecute(main); }},
            {QStringLiteral("Programmer"), [&] { progInsertExecute(main); }},
            {QStringLiteral("Galleri"), [&] { showGalleryExecute(main); }},
            {QStringLiteral("Genveje"), [&] { showShortcuts(main); }},
            {QStringLiteral("Applets"), [&] { showApplets(main); }},
            {QStringLiteral("WMI"), [&] { showWmi(main); }},
            {QStringLiteral("Mappestruktur"), [&] { main.openMappestruktur(); }},
            {QStringLiteral("Find"), [&] { main.findTekstExecute(); }},
        };
        DialogDriver d; // no window may ask anything on opening
        for (const auto &[hvad, open] : vinduer) {
            open();
            settle();
            QWidget *w = main.activeChild();
            QVERIFY2(w && qobject_cast<QMdiSubWindow *>(w->parentWidget()), qPrintable(hvad));
            QList<QTabWidget *> faner = w->findChildren<QTabWidget *>();
            faner.prepend(nullptr); // the window as it opens
            for (QTabWidget *t : std::as_const(faner)) {
                for (int j = 0; j < (t ? t->count() : 1); ++j) {
                    if (t) {
                        t->setCurrentIndex(j);
                        settle();
                    }
                    const QString sted =
                        hvad + (t ? QStringLiteral(" tab ") + t->tabText(j) : QString()) + QStringLiteral(": ");
                    shot(&main, sted);
                    fejl << (clipped(w, 0) + outside(w)).replaceInStrings(QRegularExpression("^"), sted);
                }
            }
        }
        fejl.removeDuplicates();
        for (const QString &f : std::as_const(fejl))
            qWarning().noquote() << f;
        QCOMPARE(d.count(), 0);
        QVERIFY2(fejl.isEmpty(), "controls cut off or outside their window, listed above");
        main.close();
    }

    // The program list as a user sees it: programs found and missing, with a long caption,
    // on the right panel's page, in the status bar and on the programs window's edit page.
    void programsShowWhole()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        for (const char *navn : {"a", "lang"}) {
            const QString sti = QStringLiteral("C:\\Tools\\") + QLatin1String(navn) + QStringLiteral(".exe");
            TestEnv::makeFolders(QStringLiteral("C:\\Tools"));
            TestEnv::writeFile(sti, "#!/bin/sh\n");
            ::chmod(platform::toHost(sti).constData(), 0755);
        }
        const QString lang = QStringLiteral("Billedbehandlingsprogrammet til de store fotografier");
        TestEnv::makeFolders(QStringLiteral("C:\\Vedrolin\\ole\\Egenskaber"));
        TestEnv::writeFile(QStringLiteral("C:\\Vedrolin\\ole\\Egenskaber\\ProgItem.txt"),
                           "3\r\nA\r\nC:\\Tools\\a.exe\r\n\r\n1\r\nV\xe6k\r\nC:\\Tools\\v\xe6k.exe\r\n\r\n1\r\n"
                               + lang.toLatin1() + "\r\nC:\\Tools\\lang.exe\r\n\r\n1\r\n");
        Tmainform main;
        main.show();
        main.resize(1228, 700);
        settle();
        QStringList fejl;
        ProgramsPage &side = *main.programsPage;
        main.controls().panelBog2->setCurrentWidget(&side);
        settle();
        QListWidget *boks = side.ui.programBox;
        QCOMPARE(boks->count(), 3);
        // A missing program keeps the room of an icon, so that its caption stands in line.
        for (int i = 0; i < boks->count(); ++i)
            if (boks->item(i)->icon().actualSize(boks->iconSize()) != boks->iconSize())
                fejl << QStringLiteral("program \"%1\" has no room for its icon").arg(boks->item(i)->text());
        const auto tekstTop = [boks](int i) {
            // The first row of dark pixels below the icon: where the caption starts.
            const QRect r = boks->visualItemRect(boks->item(i));
            const QImage billede = boks->viewport()->grab(r).toImage();
            const QColor bag = billede.pixelColor(0, 0);
            for (int y = boks->iconSize().height() + 2; y < billede.height(); ++y)
                for (int x = 0; x < billede.width(); ++x)
                    if (std::abs(billede.pixelColor(x, y).lightness() - bag.lightness()) > 100)
                        return y;
            return -1;
        };
        if (tekstTop(1) != tekstTop(0))
            fejl << QStringLiteral("the missing program's caption starts at %1, the others' at %2")
                        .arg(tekstTop(1))
                        .arg(tekstTop(0));
        shot(&main, QStringLiteral("Programmerside"));
        // A long caption is shortened with "…", never cut in the middle of a word.
        QCOMPARE(boks->item(2)->text(), lang);
        const QStringList linjer = side.shownCaption(2).split(QLatin1Char('\n'));
        if (linjer.size() > 2 || !linjer.last().endsWith(QChar(0x2026)))
            fejl << QStringLiteral("the long caption shows as \"%1\"").arg(linjer.join(QLatin1Char('|')));
        for (const QString &linje : linjer)
            if (boks->fontMetrics().horizontalAdvance(linje) > boks->gridSize().width() - 4)
                fejl << QStringLiteral("the caption's line \"%1\" is wider than its place").arg(linje);
        if (side.shownCaption(0) != QStringLiteral("A"))
            fejl << QStringLiteral("the short caption shows as \"%1\"").arg(side.shownCaption(0));
        // The active program's caption in the status bar, whole or shortened with "…".
        side.activateProgram(2);
        settle();
        QLabel *panel = main.controls().infoPanels[0];
        const QString vist = panel->text();
        if (vist != lang && !vist.endsWith(QChar(0x2026)))
            fejl << QStringLiteral("the status bar shows \"%1\"").arg(vist);
        if (panel->fontMetrics().horizontalAdvance(vist) > panel->contentsRect().width())
            fejl << QStringLiteral("the status bar's first panel is %1 wide for \"%2\"")
                        .arg(panel->contentsRect().width())
                        .arg(vist);
        if (panel->width() > 400)
            fejl << QStringLiteral("the status bar's first panel takes %1 pixels").arg(panel->width());
        // So on the page, above the list.
        QLabel *aktive = side.ui.programLabel;
        if (aktive->text() != lang && !aktive->text().endsWith(QChar(0x2026)))
            fejl << QStringLiteral("the page shows \"%1\"").arg(aktive->text());
        if (aktive->fontMetrics().horizontalAdvance(aktive->text()) > aktive->contentsRect().width())
            fejl << QStringLiteral("the page's program label is %1 wide for \"%2\"")
                        .arg(aktive->contentsRect().width())
                        .arg(aktive->text());
        shot(&main, QStringLiteral("Statuslinje"));
        // The edit page of the programs window: the selected row's text can be read.
        progInsertExecute(main);
        settle();
        auto *w = qobject_cast<TProgform *>(main.progform.data());
        QVERIFY(w);
        w->ui.pages->setCurrentIndex(1);
        settle();
        QTreeWidget *liste = w->ui.programListe;
        liste->setCurrentItem(liste->topLevelItem(0));
        // In every look, with the focus in the list and elsewhere.
        for (const QString &stil : visualStyleNames()) {
            QVERIFY(applyVisualStyle(stil));
            for (QWidget *fokus : {static_cast<QWidget *>(liste), static_cast<QWidget *>(w->ui.placeringEdit)}) {
                fokus->setFocus();
                settle();
                const QRect r = liste->visualItemRect(liste->topLevelItem(0));
                const QImage raekke = liste->viewport()->grab(r).toImage();
                const QColor bag = raekke.pixelColor(raekke.width() - 4, raekke.height() / 2);
                int tekst = 0;
                for (int y = 0; y < raekke.height(); ++y)
                    for (int x = 0; x < std::min(raekke.width(), 40); ++x)
                        if (std::abs(raekke.pixelColor(x, y).lightness() - bag.lightness()) > 60)
                            ++tekst;
                if (tekst < 5)
                    fejl << QStringLiteral("%1: the selected row's text cannot be seen on %2").arg(stil, bag.name());
                if (stil == QLatin1String("Jet") || fokus != liste)
                    shot(&main, QStringLiteral("ProgrammerRediger") + stil + QString::number(fokus == liste));
            }
        }
        QVERIFY(applyVisualStyle(QStringLiteral("Sky")));
        for (const QString &f : std::as_const(fejl))
            qWarning().noquote() << f;
        QVERIFY2(fejl.isEmpty(), "programs shown badly, listed above");
        main.close();
    }

    // Tool windows opened outside the main window for the first time: the height they are
    // given (580 pixels), with every control whole and inside.
    void toolWindowsOutsideAtTheirFirstHeight()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        main.resize(1228, 700);
        settle();
        QStringList fejl;
        const std::tuple<QString, RadioGroup *, std::function<void()>> vinduer[] = {
            {QStringLiteral("Kalender"), main.controls().openKalender, [&] { visKalenderExecute(main); }},
            {QStringLiteral("Programmer"), main.controls().openProgrammer, [&] { progInsertExecute(main); }},
            {QStringLiteral("Galleri"), main.controls().openBilleder, [&] { showGalleryExecute(main); }},
            {QStringLiteral("Genveje"), main.controls().openGenveje, [&] { showShortcuts(main); }},
            {QStringLiteral("WMI"), main.controls().openWmi, [&] { showWmi(main); }},
            {QStringLiteral("Mappestruktur"), main.controls().openStrukturer, [&] { main.openMappestruktur(); }},
            {QStringLiteral("Find"), main.controls().openTekstfiler, [&] { main.findTekstExecute(); }},
        };
        DialogDriver d;
        for (const auto &[hvad, valg, open] : vinduer) {
            valg->setItemIndex(1);
            open();
            settle();
            QWidget *w = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top != &main && top->isVisible() && top->parentWidget() == &main)
                    w = top;
            QVERIFY2(w && w->isWindow(), qPrintable(hvad));
            shot(w, hvad + QStringLiteral("Ude"));
            if (w->height() != 580)
                fejl << QStringLiteral("%1 opens %2 high").arg(hvad).arg(w->height());
            fejl << (clipped(w, 0) + outside(w))
                        .replaceInStrings(QRegularExpression("^"), hvad + QStringLiteral(" outside: "));
            w->close();
            settle();
        }
        for (const QString &f : std::as_const(fejl))
            qWarning().noquote() << f;
        QCOMPARE(d.count(), 0);
        QVERIFY2(fejl.isEmpty(), "controls cut off or outside their window, listed above");
        main.close();
    }

    // The tool windows that always open inside the main window, at its default size.
    void appletWindowAtDefaultSize()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        main.resize(1228, 700);
        settle();
        main.controls().winApp->trigger();
        QWidget *wa = main.waForm;
        QVERIFY(wa);
        // Maximised in the main window, whatever the load of the machine.
        QTRY_VERIFY(wa->isVisible() && wa->width() > 500);
        settle();
        QStringList fejl = clipped(wa).replaceInStrings(QRegularExpression("^"), QStringLiteral("Window Applets: "));
        // Every button can be reached: inside the window, or below it in its scroll area.
        for (QToolButton *b : wa->findChildren<QToolButton *>()) {
            if (b->isVisibleTo(wa) && shownWidth(b) < b->width())
                fejl << QStringLiteral("Window Applets: %1 is cut at the right").arg(navn(b));
        }
        for (const QString &f : std::as_const(fejl))
            qWarning().noquote() << f;
        QVERIFY2(fejl.isEmpty(), "controls cut off, listed above");
        main.close();
    }

    // A message about a name the program cannot use lists the characters a name may not
    // hold: in the information box that list reads whole, on one line.
    void nameMessagesKeepTheCharacterListWhole()
    {
        Tinfform box;
        for (const QString &tekst :
             {nameFault(QStringLiteral("a|b"), NameUse::Command),
              nameFault(QStringLiteral("a<b"), NameUse::NoteHeading), renameRules::nameError(QStringLiteral("a:b"))}) {
            box.insertTekst(tekst);
            box.show();
            settle();
            const QString linje = box.Label1->text().split(QLatin1Char('\n')).filter(QStringLiteral("< > |")).value(0);
            QVERIFY2(!linje.isEmpty(), qPrintable(tekst));
            const int bredde = box.Label1->contentsRect().width();
            QVERIFY2(box.Label1->fontMetrics().horizontalAdvance(linje) <= bredde,
                     qPrintable(QStringLiteral("\"%1\" wraps in %2 pixels").arg(linje).arg(bredde)));
            box.hide();
        }
    }

    void dialogsAtTheirSize()
    {
        TestEnv env;
        QStringList fejl;
        const auto tjek = [&](QDialog *d, const QString &hvad) {
            d->show();
            settle();
            shot(d, hvad);
            fejl
                << (clipped(d) + overlapping(d)).replaceInStrings(QRegularExpression("^"), hvad + QStringLiteral(": "));
            d->hide();
        };
        {
            Tkopieringsform k;
            k.LabelSpm->setText(QStringLiteral("Skal valgte elementer kopieres?"));
            k.EditDest->setText(QStringLiteral("C:\\Data\\Arkiv"));
            tjek(&k, QStringLiteral("copy confirmation"));
            k.LabelSpm->setText(QStringLiteral("Skal udvalgte elementer Slettes?"));
            tjek(&k, QStringLiteral("delete confirmation"));
            // The folder and file lists share the box equally.
            QVERIFY(std::abs(k.PanelMapper->width() - k.PanelFiler->width()) <= 2);
        }
        TExistsForm exists;
        tjek(&exists, QStringLiteral("exists decision"));
        Tprogressform progress;
        tjek(&progress, QStringLiteral("copy progress"));
        Tdeleteform sletning;
        tjek(&sletning, QStringLiteral("delete progress"));
        TrenameForm rename;
        rename.prepare(QStringLiteral("C:\\Data"), QStringLiteral("rapport.txt"));
        tjek(&rename, QStringLiteral("rename"));
        TextForm ext;
        ext.prepare(QStringLiteral("C:\\Data"), QStringLiteral(".txt"));
        tjek(&ext, QStringLiteral("type rename"));
        Tfilinfoform info;
        for (int side = 0; side < 3; ++side) {
            info.setSide(side);
            tjek(&info, QStringLiteral("properties page %1").arg(side));
        }
        for (const QString &f : std::as_const(fejl))
            qWarning().noquote() << f;
        QVERIFY2(fejl.isEmpty(), "texts cut off, listed above");
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
