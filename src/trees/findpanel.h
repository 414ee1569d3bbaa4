#pragma once
// The name-search panel as the explorer's name search fills it. Its owner points these at
// its own controls; null members are left alone. What is found is told through
// engineEvents().
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;

struct TFindPanel
{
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
