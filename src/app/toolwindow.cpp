/*
 * Opens a tool window once and keeps it in step with the main window. It runs either as an MDI
 * child with a tab, or as a free window above the main window whose position and height are kept
 * in a small geometry file. openToolWindow picks the mode from the tool's radio group: no group,
 * or index 0, means internal. ToolWindowGuard, owned by the window, disables that group while the
 * window lives, reacts to activation and close, and enables the group again when the window goes.
 */
#include "toolwindow.h"

#include "MAIN.h"
#include "radiogroup.h"

#include "platform/textfile.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

ToolGeometry readToolGeometry(const QString &path)
{
    ToolGeometry g;
    const QStringList lines = platform::readLines(path);
    bool ok[3] = {false, false, false};
    const int v[3] = {lines.value(0).trimmed().toInt(&ok[0]), lines.value(1).trimmed().toInt(&ok[1]),
                      lines.value(2).trimmed().toInt(&ok[2])};
    if (ok[0] && ok[1] && ok[2] && v[2] > 0) {
        g.left = v[0];
        g.top = v[1];
        g.height = v[2];
    }
    return g;
}

bool writeToolGeometry(const QString &path, const ToolGeometry &g)
{
    // Other lines of the file (a tool may keep more there) stay as they are.
    QStringList lines = platform::readLines(path);
    // Short files are padded to three lines so the assignments below have entries to write; the
    // result is whatever writeLines reports.
    while (lines.size() < 3)
        lines.append(QString());
    lines[0] = QString::number(g.left);
    lines[1] = QString::number(g.top);
    lines[2] = QString::number(g.height);
    return platform::writeLines(path, lines);
}

namespace {

// Keeps a tool window's side of the protocol with the main window.
class ToolWindowGuard : public QObject
{
public:
    // Parented to the window, so the guard and its filter go when the window is deleted. The group
    // stays disabled until then.
    ToolWindowGuard(Tmainform &main, QWidget *window, const ToolWindowSpec &spec, bool internal)
        : QObject(window), m_main(main), m_window(window), m_spec(spec), m_group(spec.group), m_internal(internal)
    {
        window->installEventFilter(this);
        if (spec.group)
            spec.group->setEnabled(false);
    }
    ~ToolWindowGuard() override
    {
        // A free window can outlive the main window's controls when both go at the end.
        if (m_group)
            m_group->setEnabled(true);
    }

    // An internal window gets its tab once, on its first activation. Each activation sets
    // ProgramNo when the spec gives a value of 0 or more, and focuses the tab named by the window
    // title.
    void activated()
    {
        if (m_internal && !m_tabbed) {
            m_tabbed = true;
            m_main.InsertTab();
            m_main.SetTCindex();
        }
        if (m_spec.programNo >= 0)
            m_main.ProgramNo = m_spec.programNo;
        if (m_internal)
            m_main.fokusTab(m_window->windowTitle());
    }

protected:
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        // Events are only observed, never consumed: this always returns false.
        if (obj != m_window)
            return false;
        // Internal windows are activated through the MDI area's signal instead, connected in
        // openToolWindow.
        if (event->type() == QEvent::WindowActivate && !m_internal)
            activated();
        if (event->type() == QEvent::Close) {
            // An internal window's tab is closed by its title. A free window saves its x, y and
            // height to its geometry file in the options folder; its width is fixed.
            if (m_internal)
                m_main.CloseTab(m_window->windowTitle());
            else if (!m_spec.geometryFile.isEmpty())
                writeToolGeometry(m_main.OptMappe + QLatin1Char('\\') + m_spec.geometryFile,
                                  {m_window->x(), m_window->y(), m_window->height()});
        }
        return false;
    }

private:
    Tmainform &m_main;
    QWidget *m_window;
    ToolWindowSpec m_spec;
    // A QPointer, so the destructor finds null when the group was deleted first.
    QPointer<RadioGroup> m_group;
    bool m_internal;
    bool m_tabbed = false;
};

} // namespace

QWidget *openToolWindow(Tmainform &main, QPointer<QWidget> &instance, const std::function<QWidget *()> &create,
                        const ToolWindowSpec &spec)
{
    // A window that is already open is brought forward instead of being created: its subwindow is
    // activated and maximized, or a free window is shown and raised.
    if (instance) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(instance->parentWidget())) {
            main.mdiArea()->setActiveSubWindow(sub);
            sub->showMaximized();
        } else {
            instance->show();
            instance->raise();
            instance->activateWindow();
        }
        return instance;
    }
    QWidget *w = create();
    if (!w)
        return nullptr;
    instance = w;
    // The mode is chosen once here; changing the group later does not move a window that is
    // already open.
    const bool internal = !spec.group || spec.group->itemIndex() == 0;
    auto *guard = new ToolWindowGuard(main, w, spec, internal);
    if (internal) {
        w->setMinimumHeight(0);
        QMdiSubWindow *sub = main.addChild(w);
        QObject::connect(main.mdiArea(), &QMdiArea::subWindowActivated, guard, [guard, sub](QMdiSubWindow *active) {
            if (active == sub)
                guard->activated();
        });
        main.mdiArea()->setActiveSubWindow(sub);
        if (main.mdiArea()->activeSubWindow() == sub)
            guard->activated();
    } else {
        // Free windows are owned by the main window but are top-level and stay on top.
        // WA_DeleteOnClose deletes the window on close, which clears instance through its
        // QPointer, so the next call creates a new window.
        w->setParent(&main, Qt::Window | Qt::WindowStaysOnTopHint);
        w->setAttribute(Qt::WA_DeleteOnClose);
        // As low as the main window may be, but never above the height a window opens
        // with when it has no geometry file yet (580), which would then be overruled.
        w->setMinimumHeight(std::min(main.minimumHeight(), ToolGeometry().height));
        const ToolGeometry g = spec.geometryFile.isEmpty()
                                   ? ToolGeometry()
                                   : readToolGeometry(main.OptMappe + QLatin1Char('\\') + spec.geometryFile);
        w->move(g.left, g.top);
        // The height never goes below the minimum, and the width the window has now becomes its
        // maximum.
        w->resize(w->width(), std::max(g.height, w->minimumHeight()));
        w->setMaximumWidth(w->width());
        w->show();
        guard->activated();
    }
    return w;
}
