/*
 * Lays out and drives the button grid. relayCells turns the cells rectangle, the column and row
 * counts and the optional cell frame into a CellLayout. m_startNr is the page's first item and
 * m_antal the number of cells in use. m_aNr is the highlighted cell and m_pressed the cell held by
 * the mouse, both counted from the page start. Keys move through navigate(), and the wheel and
 * callers move through NytStartNr. Each page move calls pageChanged and reports OnStartNr.
 * paintContent frames each cell by its state, then hands the item to paintPicture.
 */
#include "KnapPan.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TKnapPan::TKnapPan(QWidget *parent) : TPreFelter(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // TPreFelter's constructor calls rectsChanged before this class exists, so only the base
    // version runs; the layout has to be made here.
    relayCells();
}

void TKnapPan::setRammeFelt(const TRammeFeltX *r)
{
    m_rammeFelt = r;
    relayCells();
    update();
}

void TKnapPan::rectsChanged()
{
    // Sizes are compared so that cellsResized and cellSizeChanged fire only when the cell size
    // changes, not on every relayout.
    const int oldW = m_layout.FeltBredde, oldH = m_layout.FeltHojde;
    relayCells();
    if (m_layout.FeltBredde != oldW || m_layout.FeltHojde != oldH) {
        cellsResized();
        emit cellSizeChanged(m_layout.FeltBredde, m_layout.FeltHojde);
    }
}

void TKnapPan::relayCells()
{
    CellFrame frame;
    if (m_rammeFelt) {
        frame.present = true;
        frame.width = m_rammeFelt->Bredde;
        frame.gapX = m_rammeFelt->AfstandLodret;
        frame.gapY = m_rammeFelt->AfstandVandret;
        frame.margin = m_rammeFelt->Margen;
    }
    m_layout = layoutCells(rects().cells, m_v, m_l, frame);
}

void TKnapPan::setAntalIalt(int n)
{
    m_antalIalt = qMax(n, 0);
    // A 3×2 grid with 4 items uses 4 cells; with 10 items it uses 6, and the start is clamped
    // against the total.
    m_antal = qMin(m_antalIalt, m_v * m_l);
    m_startNr = clampStart(m_startNr, m_antal, m_antalIalt);
    // The highlight is dropped if it now points past the cells in use.
    if (m_aNr >= m_antal)
        m_aNr = -1;
    update();
}

void TKnapPan::resetPage()
{
    m_startNr = 0;
    m_aNr = -1;
    m_pressed = -1;
}

void TKnapPan::NyeFelterVL(int aVandret, int aLodret)
{
    m_v = qMax(aVandret, 1);
    m_l = qMax(aLodret, 1);
    resetPage();
    m_antal = qMin(m_antalIalt, m_v * m_l);
    relayCells();
    update();
    // Reload comes last, so the subclass loads with the new counts and layout already set.
    reload();
}

void TKnapPan::NytStartNr(int nytNr, bool opkald)
{
    // The flag stops a handler of the signals below from moving the page again while the move is
    // in progress. A negative start, or a grid with no cells in use, is ignored.
    if (m_inPageChange || nytNr < 0 || m_antal <= 0)
        return;
    nytNr = clampStart(nytNr, m_antal, m_antalIalt);
    if (nytNr == m_startNr)
        return;
    m_inPageChange = true;
    m_startNr = nytNr;
    update();
    pageChanged();
    if (opkald)
        emit OnStartNr(m_startNr);
    // The highlight keeps its cell, so the item under it changed and is reported.
    if (m_aNr >= 0)
        emit OnNewDown(m_startNr + m_aNr);
    m_inPageChange = false;
}

void TKnapPan::InitAlleUp()
{
    m_aNr = -1;
    m_pressed = -1;
    update();
}

void TKnapPan::InitFocus(int nr)
{
    if (nr >= 0 && nr < m_antal)
        setHighlight(nr);
}

void TKnapPan::setHighlight(int cell)
{
    if (cell == m_aNr)
        return;
    const int old = m_aNr;
    m_aNr = cell;
    // Only the old and the new cell are repainted.
    if (old >= 0 && old < m_layout.fields.size())
        update(m_layout.fields[old].YR);
    if (cell >= 0 && cell < m_layout.fields.size())
        update(m_layout.fields[cell].YR);
}

void TKnapPan::repaintItem(int nr)
{
    // nr is an item number: it is turned into a cell of the page, and items off the page are
    // ignored.
    const int cell = nr - m_startNr;
    if (cell >= 0 && cell < m_antal && cell < m_layout.fields.size())
        update(m_layout.fields[cell].YR);
}

static NavigationKey navigationKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Right: return NavigationKey::Right;
    case Qt::Key_Left: return NavigationKey::Left;
    case Qt::Key_Up: return NavigationKey::Up;
    case Qt::Key_Down: return NavigationKey::Down;
    case Qt::Key_Home: return NavigationKey::Home;
    case Qt::Key_End: return NavigationKey::End;
    case Qt::Key_PageUp: return NavigationKey::PageUp;
    case Qt::Key_PageDown: return NavigationKey::PageDown;
    default: return NavigationKey::Other;
    }
}

bool TKnapPan::handleKey(int key)
{
    // These keys are reported even when FocusOver is off, with the highlighted item or -1 when
    // none is highlighted.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert || key == Qt::Key_Delete) {
        emit OnKey(key, m_aNr >= 0 ? m_startNr + m_aNr : -1);
        return true;
    }
    if (!FocusOver)
        return false;
    NavigationState s;
    s.V = m_v;
    s.L = m_l;
    s.Antal = m_antal;
    s.AntalIalt = m_antalIalt;
    s.StartNr = m_startNr;
    s.ANr = m_aNr;
    s.RulRundt = RulRundt;
    const NavigationKey k = navigationKeyOf(key);
    const NavigationResult r = navigate(s, k);
    if (!r.handled)
        return false;
    // The same reporting as NytStartNr, but without its re-entry guard.
    if (r.StartNr != m_startNr) {
        m_startNr = r.StartNr;
        update();
        pageChanged();
        emit OnStartNr(m_startNr);
    }
    setHighlight(r.ANr);
    if (r.ANr >= 0)
        emit OnNewDown(m_startNr + r.ANr);
    return true;
}

void TKnapPan::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event->key()))
        TPreFelter::keyPressEvent(event);
}

int TKnapPan::cellAt(const QPoint &pos) const
{
    for (int i = 0; i < m_antal && i < m_layout.fields.size(); ++i)
        if (m_layout.fields[i].IR.contains(pos))
            return i;
    return -1;
}

void TKnapPan::mousePressEvent(QMouseEvent *event)
{
    // With no cells in use or NoMouse set, the press is ignored and focus is not taken.
    if (m_antal <= 0 || NoMouse)
        return;
    setFocus(Qt::MouseFocusReason);
    const int cell = cellAt(event->position().toPoint());
    if (cell < 0)
        return;
    m_pressed = cell;
    setHighlight(cell);
    // setHighlight returns early when the cell is already highlighted, yet the pressed look still
    // needs a repaint.
    update(m_layout.fields[cell].YR);
}

void TKnapPan::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed < 0)
        return;
    const int pressed = m_pressed;
    m_pressed = -1;
    update(m_layout.fields[pressed].YR);
    const int cell = cellAt(event->position().toPoint());
    // Only a release over the pressed cell counts as a click. Otherwise the highlight is cleared
    // and OnMusOp gets the item under the release, or -1.
    if (cell == pressed) {
        emit OnMusKlik(m_startNr + cell);
        emit OnMus(event->button(), m_startNr + cell);
    } else {
        setHighlight(-1);
        emit OnMusOp(cell >= 0 ? m_startNr + cell : -1);
    }
}

void TKnapPan::wheelEvent(QWheelEvent *event) { handleWheel(event); }

void TKnapPan::handleWheel(QWheelEvent *event)
{
    // Accepted even when nothing scrolls, so the wheel does not pass to the parent.
    event->accept();
    if (m_antal <= 0 || m_antalIalt <= m_antal)
        return;
    const QPoint d = event->angleDelta();
    // Fine-grained turns add up: deltas of 40, 40 and 40 make one notch of 120 on the third.
    // Integer division truncates toward zero, so -130 gives one notch back with -10 left over.
    m_wheelRest += d.y() != 0 ? d.y() : d.x();
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0)
        return;
    m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    // With 3 columns and start 6, one notch away from the user gives 3. Ctrl moves a whole page
    // instead; turning toward the user raises the start, which NytStartNr clamps.
    const int unit = event->modifiers() & Qt::ControlModifier ? m_antal : m_v;
    // Turning away from the user (a positive delta) goes back towards the first picture.
    NytStartNr(qMax(m_startNr - notches * unit, 0), true);
}

void TKnapPan::paintContent(QPainter &p)
{
    // An empty clip means no clip, and every cell is drawn.
    const QRect dirty = p.clipBoundingRect().toAlignedRect();
    for (int i = 0; i < m_antal && i < m_layout.fields.size(); ++i) {
        const TFeltRec &f = m_layout.fields[i];
        if (!dirty.isEmpty() && !dirty.intersects(f.YR))
            continue;
        // Disabled wins over pressed, pressed over highlighted, and highlighted over up.
        int sit = Tilstand::Up;
        if (!isEnabled())
            sit = Tilstand::Inactive;
        else if (i == m_pressed)
            sit = Tilstand::Down;
        else if (i == m_aNr)
            sit = Tilstand::Over;
        const bool fokus = i == m_aNr;
        if (m_rammeFelt)
            m_rammeFelt->MakeRamme(p, f.YR, sit, fokus && sit > 1);
        paintPicture(p, f, m_startNr + i);
    }
}
