#pragma once
// The main window's name-search panel as the engine's name search fills it. The main
// window points these at its own lists and controls; null members are left alone.
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;

struct TFindPanel
{
    // Puts a found folder or file at the top of its list (findDir, findFiler).
    std::function<void(const QString &path, const QString &caption)> findDir;
    std::function<void(const QString &path, const QString &caption)> findFiler;
    QProgressBar *findBar = nullptr;
    QLineEdit *BarEdit = nullptr;
    QLabel *mapperOverskrift = nullptr;
    QLabel *filerOverskrift = nullptr;
    int maxElementer = 100;
    // Called at least every 50 ms while a search walks, so that the windows repaint and
    // answer; returning true stops the search where it is.
    std::function<bool()> keepAlive;
    int keepAliveMs = 40; // the least time between two calls
};

TFindPanel &findPanel();
