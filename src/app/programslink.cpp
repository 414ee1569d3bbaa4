/*
 * Ties the program list to the main window. MainProgHost answers the programs window from
 * Tmainform's controls and forwards its reports. progInsertExecute opens that window through
 * openToolWindow, and programMenuClick handles what the program menu reports.
 */
#include "programslink.h"
#include "MAIN.h"
#include "programspage.h"
#include "toolwindow.h"

#include "dialogs/infUnit.h"
#include "lists/MenuFiler.h"
#include "lists/ProgUnit.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

// Adapter that turns each ProgHost call into a read or call on the main window.
class MainProgHost : public QObject, public ProgHost
{
public:
    MainProgHost(Tmainform &main, QObject *owner) : QObject(owner), m(main) {}

    // Yields an empty path when the main window has no EditSti control.
    QString pathText() const override { return m.controls().EditSti ? m.controls().EditSti->text() : QString(); }
    void programsChanged() override { m.programsPage->fillProgramBox(); }
    void showProgramPage() override { m.controls().panelBog2->setCurrentIndex(3); }
    void InfoHelp(const QString &page, const QString &title) override { m.InfoHelp(page, title); }
    QList<QAction *> webLinks() const override
    {
        return {m.controls().ordlevoUrlen, m.controls().pixaroUrlen, m.controls().webUrl};
    }

private:
    Tmainform &m;
};

} // namespace

void progInsertExecute(Tmainform &main)
{
    openToolWindow(main, main.progform,
                   [&main]() -> QWidget * {
                       // The host lives as long as the window it serves.
                       auto *holder = new QObject(&main);
                       auto *host = new MainProgHost(main, holder);
                       auto *w = new TProgform(*host, *main.MenuExe);
                       QObject::connect(w, &QObject::destroyed, holder, &QObject::deleteLater);
                       return w;
                   },
                   {main.controls().openProgrammer, QStringLiteral("Programmer.txt"), 4});
}

void programMenuClick(Tmainform &main, QAction *item, const QString &caption, bool found)
{
    // A null item reports a change of the list, so the programs page grid is refilled.
    if (!item) {
        main.programsPage->fillProgramBox();
        return;
    }
    if (!found) {
        // The menu removes the entry after this and reports the change.
        Tinfform::showMessage(caption + QStringLiteral(" blev ikke fundet.\rDet vil blive slettet fra listen."));
        return;
    }
    // A found program becomes exeProgram from the menu's current program, and is then shown and
    // started like the page's Program button.
    main.exeProgram = main.MenuExe->AktuelleProgram();
    main.InfoProg(caption);
    main.programsPage->progOpen2Execute();
}
