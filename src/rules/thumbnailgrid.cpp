/*
 * Grid rules that need no window. layoutCells places equal cells with gaps, fittedRect shrinks a
 * picture into a cell, and navigate turns a key into a new selected cell and page start, using
 * clampStart to keep the page inside the items.
 */
#include "thumbnailgrid.h"

#include <cmath>

CellLayout layoutCells(const QRect &area, int v, int l, const CellFrame &frame)
{
    v = qMax(v, 1);
    l = qMax(l, 1);
    const int gapX = frame.present ? frame.gapX : 0;
    const int gapY = frame.present ? frame.gapY : 0;
    const int inset = frame.present ? frame.width + frame.margin : 0;
    // Gaps come off first, then the width is split evenly: width 102, v 3, gapX 5 gives w 92,
    // cells 30 wide, and x0 one pixel in, with the last spare pixel on the right.
    const int w = qMax(area.width() - (v - 1) * gapX, 0);
    const int h = qMax(area.height() - (l - 1) * gapY, 0);
    CellLayout out;
    out.FeltBredde = w / v;
    out.FeltHojde = h / l;
    const int x0 = area.left() + (w % v) / 2;
    const int y0 = area.top() + (h % l) / 2;
    out.fields.reserve(v * l);
    for (int row = 0; row < l; ++row) {
        for (int col = 0; col < v; ++col) {
            TFeltRec f;
            f.Nummer = row * v + col;
            f.YR = QRect(x0 + col * (out.FeltBredde + gapX), y0 + row * (out.FeltHojde + gapY), out.FeltBredde,
                         out.FeltHojde);
            // Hit tests use the cell shrunk by frame width plus margin on every side.
            f.IR = f.YR.adjusted(inset, inset, -inset, -inset);
            out.fields << f;
        }
    }
    return out;
}

QRect fittedRect(QSize picture, QSize inner, int margin, bool centred)
{
    const int pw = picture.width(), ph = picture.height();
    if (pw <= 0 || ph <= 0)
        return {};
    const int w0 = inner.width() - 2 * margin;
    const int h0 = inner.height() - 2 * margin;
    if (w0 <= 0 || h0 <= 0)
        return {};
    // A factor is 1 when the picture already fits, so it is never enlarged: a 400x200 picture in
    // 110x110 with margin 5 gets f 0.25 and the rectangle (5, 30, 100, 50).
    const double fx = w0 < pw ? double(w0) / pw : 1.0;
    const double fy = h0 < ph ? double(h0) / ph : 1.0;
    const double f = qMin(fx, fy);
    // Halves go to even, and a thin picture keeps at least one pixel.
    const int tw = qMax(1, int(std::nearbyint(pw * f)));
    const int th = qMax(1, int(std::nearbyint(ph * f)));
    const int ox = (centred && tw < w0) ? (w0 - tw) / 2 : 0;
    const int oy = (centred && th < h0) ? (h0 - th) / 2 : 0;
    return QRect(ox + margin, oy + margin, tw, th);
}

// With total 30 and count 12 the start stays in 0..18; with fewer items than cells it is 0.
int clampStart(int start, int count, int total) { return qBound(0, start, qMax(total - count, 0)); }

NavigationResult navigate(const NavigationState &s, NavigationKey key)
{
    NavigationResult r;
    r.StartNr = s.StartNr;
    r.ANr = s.ANr;
    if (s.Antal <= 0 || key == NavigationKey::Other)
        return r;
    const int V = qMax(s.V, 1), L = qMax(s.L, 1);
    int a = s.ANr;
    // A selection past the last item is moved back onto the last item.
    if (s.StartNr + a >= s.AntalIalt)
        a = s.AntalIalt - s.StartNr - 1;

    int t = a;
    switch (key) {
    case NavigationKey::Right: t = a + 1; break;
    case NavigationKey::Left: t = a - 1; break;
    case NavigationKey::Up:
        // Leaving cell 0 upward gives a negative target, which wraps or scrolls below; with V 4
        // and L 3, Up from cell 2 gives 9.
        if (a == 0)
            t = a - V;
        else if (a < V)
            t = V * L + a - V - 1; // bottom row, one column to the left
        else
            t = a - V;
        break;
    case NavigationKey::Down:
        // Down from the last cell goes past the page; on the bottom row, V 4 and L 3, cell 9 goes
        // to 2.
        if (a + 1 == V * L)
            t = a + V;
        else if (a < V * L - V)
            t = a + V;
        else
            t = (a % V) + 1; // top row, one column to the right
        break;
    // Targets count from the page start, so -StartNr stands for item 0.
    case NavigationKey::Home: t = s.RulRundt ? 0 : -s.StartNr; break;
    case NavigationKey::End: t = s.RulRundt ? s.Antal - 1 : s.AntalIalt - 1; break;
    case NavigationKey::PageUp:
    case NavigationKey::PageDown: {
        // A page key moves only the page start and keeps the selected cell.
        const int step = key == NavigationKey::PageUp ? -s.Antal : s.Antal;
        r.handled = true;
        r.StartNr = clampStart(s.StartNr + step, s.Antal, s.AntalIalt);
        r.ANr = a;
        return r;
    }
    case NavigationKey::Other: return r;
    }

    r.handled = true;
    int cell = t;
    if (s.RulRundt) {
        if (cell < 0)
            cell = s.Antal - 1;
        else if (cell >= s.Antal)
            cell = 0;
    } else {
        // Without wrapping, the page scrolls until the target item is on it: with Antal 12 and
        // StartNr 12, Left from cell 0 gives StartNr 11, cell 0.
        cell = qBound(0, t, s.Antal - 1);
        const int item = s.StartNr + t;
        const int last = s.StartNr + s.Antal - 1;
        if (item < s.StartNr)
            r.StartNr = qMax(item, 0);
        else if (item > last)
            r.StartNr = clampStart(item - s.Antal + 1, s.Antal, s.AntalIalt);
    }
    r.ANr = cell;
    return r;
}
