#pragma once
// The information buttons of the main window: which help page and topic each one shows.
#include <QString>

struct InfoPage
{
    QString page;
    QString topic;
    bool keepLeftPage = false; // the left page is not switched to the topic tree
};

// "Information om aktuelle side": by the left page shown and, on page 2, its option page.
InfoPage leftInfoPage(int leftPage, int optionPage);

struct InfoButton
{
    const char *hint;
    int rightPage; // -1: left page 4
    const char *page;
    const char *topic;
    bool keepLeftPage;
};
// Every information button of the side pages, in the order of the pages.
extern const InfoButton kInfoButtons[11];
