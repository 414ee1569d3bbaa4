#pragma once
// The main settings file MainEgenskaber.txt: 46 lines, one value each, read once at start
// and written once at shutdown. This is the plain data and its line format; the main
// window applies it to its controls.
#include <QString>
#include <QStringList>

struct MainSettings
{
    QString designName = QStringLiteral("Sky"); // 0
    int opstart = 0;                            // 1: 0 "Standard", 1 "Fleksibel"
    int height = 700;                           // 2
    bool leftPanel = true;                      // 3
    bool rightPanel = true;                     // 4
    int width = 1228;                           // 5
    int left = 400;                             // 6
    int top = 160;                              // 7
    int rightPage = 0;                          // 8
    int leftPage = 0;                           // 9
    int LastStrukturNo = 0;                     // 10
    bool medtagPrivat = false;                  // 11
    bool placerPrivat = true;                   // 12
    int fontIndex = 2;                          // 13: "Lille", "Mellem", "Stor"
    bool Vistoppanel = true;                    // 14
    int strukturWidth = 280;                    // 15
    int maxElementer = 120;                     // 16
    int notatPanel = 200;                       // 17
    int BgPanel = 200;                          // 18
    QString exeProgram;                         // 19
    int strukFunk = 2;                          // 20
    int FremForm = 0;                           // 21
    int favoritBog = 0;                         // 22
    int redskabsBog = 0;                        // 23
    int GBoxV = 2;                              // 24
    int GBoxL = 2;                              // 25
    int colIndex = 0;                           // 26
    bool sfOpstarts = true;                     // 27
    int mappeBox = 1;                           // 28: "Struktur 2"
    bool sideCheck = true;                      // 29
    int OnClickIndex = -1;                      // 30
    QString OnClickCaption;                     // 31
    int openInfo = 0;                           // 32
    int openGenveje = 0;                        // 33
    int openProgrammer = 0;                     // 34
    int openStrukturer = 0;                     // 35
    int openTekstfiler = 0;                     // 36
    int openBilleder = 0;                       // 37
    int openKalender = 0;                       // 38
    int funkBog = 0;                            // 39
    bool dosCheck = false;                      // 40
    QStringList slotCaptions{QStringLiteral("Ikke oprettet"), QStringLiteral("Ikke oprettet"),
                             QStringLiteral("Ikke oprettet"), QStringLiteral("Ikke oprettet"),
                             QStringLiteral("Ikke oprettet")}; // 41..45

    static constexpr int LineCount = 46;

    // Reads the lines of the file. A line that is missing or cannot be read as its kind
    // (text where a number belongs, a value outside its range) keeps the default, so a
    // short or damaged file still starts the program.
    static MainSettings fromLines(const QStringList &lines);
    QStringList toLines() const;

    // The values of the "Standard" start-up for the lines read only in "Fleksibel" mode.
    void applyStandardLayout();
};
