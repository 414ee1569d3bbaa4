#pragma once
// The rules of the thumbnail grid that need no window: where the cells lie, where a
// thumbnail sits in its cell, and where a key moves the selection.
#include <QList>
#include <QRect>
#include <QSize>

struct TFeltRec
{
    int Nummer = 0;
    QRect YR;    // the cell with its frame
    QRect IR;    // inside frame and margin: hit tests
    int Sit = 1; // Tilstand
    bool Fokus = false;
    bool Down = false;
};

struct CellLayout
{
    int FeltBredde = 0;
    int FeltHojde = 0;
    QList<TFeltRec> fields;
};

struct CellFrame
{
    bool present = false;
    int width = 0;  // rings
    int gapX = 0;   // between columns
    int gapY = 0;   // between rows
    int margin = 0; // between frame and content
};

// Cells of a v x l grid in the given area, row by row; the left-over pixels are split on
// both sides. Counts below 1 count as 1.
CellLayout layoutCells(const QRect &area, int v, int l, const CellFrame &frame);

// Where a picture of the given size is drawn inside the inner cell size (inside the frame):
// shrunk to fit with its proportions inside the margin, never enlarged, centred. An empty
// picture gives an empty rectangle.
QRect fittedRect(QSize picture, QSize inner, int margin, bool centred = true);

// Grid state the keyboard works on.
struct NavigationState
{
    int V = 1;         // AntalVandret
    int L = 1;         // AntalLodret
    int Antal = 0;     // cells in use
    int AntalIalt = 0; // items in all
    int StartNr = 0;
    int ANr = -1; // selected cell, -1 none
    bool RulRundt = false;
};

enum class NavigationKey
{
    Right,
    Left,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Other
};

struct NavigationResult
{
    bool handled = false; // false: nothing selectable, or a key the grid does not move on
    int StartNr = 0;
    int ANr = -1;
};

// Where a key moves the selection and the page.
NavigationResult navigate(const NavigationState &s, NavigationKey key);

// The page start for NytStartNr-like requests: kept between 0 and AntalIalt - Antal.
int clampStart(int start, int count, int total);
