#pragma once
// How a tool window opens: inside the main window as a maximised child with a tab, or
// outside as a free, sizeable window on top of the others without a tab, as its radio
// group on the settings page says. One instance at most; the group is disabled while the
// window exists, because a change would not reach the open window.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class RadioGroup;
class Tmainform;

struct ToolWindowSpec
{
    RadioGroup *group = nullptr; // null: always a child window
    QString geometryFile;        // file name in the settings folder; empty: none kept
    int programNo = -1;          // kind set on activation; -1 leaves ProgramNo as it is
};

// Shows the single instance, creating it with create() when there is none. Returns it.
QWidget *openToolWindow(Tmainform &main, QPointer<QWidget> &instance, const std::function<QWidget *()> &create,
                        const ToolWindowSpec &spec);

// Position of a free tool window: left, top, height; the defaults when the file is missing.
struct ToolGeometry
{
    int left = 20;
    int top = 40;
    int height = 580;
};
ToolGeometry readToolGeometry(const QString &path);
bool writeToolGeometry(const QString &path, const ToolGeometry &g);
