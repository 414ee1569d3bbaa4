/*
 * Maps the main window's information buttons to help pages and topics. leftInfoPage chooses by the
 * left page shown, while kInfoButtons gives one fixed page and topic for each side-page button.
 */
#include "infobuttons.h"

InfoPage leftInfoPage(int leftPage, int optionPage)
{
    // Page 2 depends on its option page: options 1 and 2 have pages of their own, and any other
    // value gives the base page under the topic Egenskaber. Any page past 3, or a negative one,
    // falls to Stifinder. Every result keeps the left page.
    switch (leftPage) {
    case 0: return {QStringLiteral("Funktioner.html"), QStringLiteral("Funktioner"), true};
    case 1: return {QStringLiteral("Gemte strukturer.html"), QStringLiteral("Gemte strukturer"), true};
    case 2:
        if (optionPage == 1)
            return {QStringLiteral("Egenskaber2.html"), QStringLiteral("Egenskaber2"), true};
        if (optionPage == 2)
            return {QStringLiteral("Egenskaber.html"), QStringLiteral("Egenskaber"), true};
        return {QStringLiteral("Egenskaber1.html"), QStringLiteral("Egenskaber"), true};
    case 3: return {QStringLiteral("Information.html"), QStringLiteral("Information"), true};
    default: return {QStringLiteral("Stifinder.html"), QStringLiteral("Stifinder"), true};
    }
}

// Two entries share right page 2 and the plain hint, one for favourite folders and one for
// favourite files. Only the clipboard entry keeps the left page, and only the last entry has no
// hint.
const InfoButton kInfoButtons[11] = {
    {"Information: Klipbordet", -1, "Klipbordet.html", "Klipbordet", true},
    {"Information: Aktiverbare mapper", 0, "Aktiverbare mapper.html", "Aktiverbare mapper", false},
    {"Information om Historielisten", 1, "Besøgte mapper.html", "Besøgte mapper", false},
    {"Information", 2, "Favoritmapper.html", "Favoritmapper", false},
    {"Information", 2, "Favoritfiler.html", "Favoritfiler", false},
    {"Information: Programmer", 3, "Programmer.html", "Programmer", false},
    {"Information: Søg", 4, "Søg efter filer og mapper.html", "Søg efter filer og mapper", false},
    {"Information: Notater", 5, "Notater.html", "Notater", false},
    {"Information: Datoer", 6, "Datoer.html", "Datoer", false},
    {"Information: Dos", 7, "Dos.html", "Dos", false},
    {nullptr, -2, "Vedrolin.html", "Vedrolin", false}, // aInfo, when the window is new
};
