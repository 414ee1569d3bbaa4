#pragma once
// One rule for every window whose commands let events through (the engine pumps messages,
// dialogs run their own loops): while a command of a window runs, the window stays. A close
// asked for meanwhile is remembered and carried out once the last running command has ended,
// so a command always finishes its work on a window that is still there.
//
// Every command, and every entry point that may let events through, holds a CommandScope for
// its whole run; scopes nest. A window's closeEvent asks deferClose() first.
#include <QPointer>
#include <QWidget>

class CommandScope
{
public:
    explicit CommandScope(QWidget *window);
    ~CommandScope();
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;

    // Commands of the window running now.
    static bool running(const QWidget *window);
    // Commands of any window running now.
    static bool anyRunning();

    // For closeEvent. Whose: the window's own commands, or those of every window (a main
    // window whose close takes its children along). True when the close must wait: it is
    // then remembered and comes by itself when those commands have ended.
    enum class Whose
    {
        Own,
        All
    };
    static bool deferClose(QWidget *window, Whose whose = Whose::Own);

private:
    const QWidget *m_key; // the count's key, even should the window be gone
    QPointer<QWidget> m_window;
};
