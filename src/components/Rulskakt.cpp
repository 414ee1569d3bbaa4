/*
 * Implements a scroll bar. shaftGeometry places the two end buttons and the knob in the shaft from
 * the range, position and visible count, and hit tests, drags and painting all get it through
 * geometry. Pressing an end button steps once and starts a timer that repeats the step while the
 * pointer stays on that button. Dragging the knob converts pixels to positions with perPosition.
 * Keys and wheel go to the attached grid when there is one, and position changes go either to that
 * grid or out through OnPosition.
 */
#include "Rulskakt.h"
#include "KnapPan.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QWheelEvent>

ShaftGeometry shaftGeometry(const QRect &shaftIn, TOrientering o, int posMin, int posMax, int position, int visible,
                            int knapMin, bool knapDim)
{
    // Worked out vertically; a horizontal shaft is the same turned.
    const bool across = o == TOrientering::coVandret;
    // A horizontal shaft has its x and y swapped so that the same vertical arithmetic serves both
    // orientations; the results are swapped back at the end.
    const QRect shaft = across ? QRect(shaftIn.top(), shaftIn.left(), shaftIn.height(), shaftIn.width()) : shaftIn;
    ShaftGeometry g;
    const int side = shaft.width();
    g.dec = QRect(shaft.left(), shaft.top(), side, side);
    g.inc = QRect(shaft.left(), shaft.bottom() - side + 1, side, side);
    const int trackTop = g.dec.bottom() + 1;
    const int trackLength = qMax(g.inc.top() - trackTop, 0);
    // One pixel clear of each button.
    int travel = qMax(trackLength - 2, 0);
    g.travelStart = trackTop + 1;
    const int range = posMax - posMin;
    int knob;
    // For a 17 by 160 vertical shaft with range 10 and 11 visible: each button takes 17 pixels and
    // travel is 124. The knob gets 124 * 11 / 21, truncated to 64, which leaves 60 pixels of
    // travel and 6 pixels per position.
    if (knapDim) {
        knob = knapMin;
    } else {
        const double share = qMin(1.0, double(qMax(visible, 1)) / double(range + qMax(visible, 1)));
        knob = qMax(int(travel * share), knapMin);
    }
    // A knob larger than the track is cut to the track's size, which leaves no travel.
    knob = qMin(knob, travel);
    travel -= knob;
    g.travel = travel;
    // With a range of 0 or 1, the whole travel counts as one position.
    g.perPosition = range > 1 ? double(travel) / range : travel;
    const int offset = int((qBound(posMin, position, posMax) - posMin) * g.perPosition);
    g.knob = QRect(shaft.left(), g.travelStart + offset, side, knob);
    if (across) {
        auto turn = [](const QRect &r) { return QRect(r.top(), r.left(), r.height(), r.width()); };
        g.dec = turn(g.dec);
        g.inc = turn(g.inc);
        g.knob = turn(g.knob);
    }
    return g;
}

TRulskakt::TRulskakt(QWidget *parent) : TPreRammeCompo(parent)
{
    resize(17, 160);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    connect(&m_repeat, &QTimer::timeout, this, &TRulskakt::repeat);
}

QRect TRulskakt::shaftRect() const
{
    QRect r = rects().content;
    if (RammeIndre) {
        // The shaft lies inside the inner frame's rings and gaps; AfstandLodret narrows it at left
        // and right, and AfstandVandret at top and bottom.
        const int c = RammeIndre->Bredde;
        r.adjust(c + RammeIndre->AfstandLodret, c + RammeIndre->AfstandVandret, -c - RammeIndre->AfstandLodret,
                 -c - RammeIndre->AfstandVandret);
    }
    return r;
}

ShaftGeometry TRulskakt::geometry() const
{
    return shaftGeometry(shaftRect(), Orientering, m_min, m_max, m_position, m_visible, PosKnapMin, PosKnapDim);
}

void TRulskakt::setPosMax(int v)
{
    // The maximum never drops below the minimum, and the position is pulled back into the new
    // range.
    m_max = qMax(v, m_min);
    m_position = qBound(m_min, m_position, m_max);
    update();
}

void TRulskakt::setPosVisible(int v)
{
    m_visible = qMax(v, 1);
    update();
}

void TRulskakt::NyePos(int posVis, int posMaximum, int nyPos)
{
    m_visible = qMax(posVis, 1);
    m_max = qMax(posMaximum, m_min);
    m_position = qBound(m_min, nyPos, m_max);
    update();
}

void TRulskakt::NyPosition(int nyPos)
{
    if (nyPos == m_position || nyPos < m_min || nyPos > m_max)
        return;
    m_position = nyPos;
    update();
}

void TRulskakt::SetPosition(int v)
{
    v = qBound(m_min, v, m_max);
    if (v == m_position)
        return;
    m_position = v;
    update();
    report();
}

void TRulskakt::report()
{
    // With a grid attached but CompoFunktion off, the position still goes out through OnPosition.
    if (m_component && CompoFunktion)
        m_component->NytStartNr(m_position, true);
    else
        emit OnPosition(m_position);
}

void TRulskakt::changeBy(int delta) { SetPosition(m_position + delta); }

void TRulskakt::repeat()
{
    // The first repeat comes after TimerDelay, which is set at press; after that the timer ticks
    // every TimerInterval, and a step is taken only while the pointer is on the held button.
    m_repeat.setInterval(TimerInterval);
    if (m_pressedInside)
        changeBy(m_pressed == TOverRul::orDec ? -Step : Step);
}

TOverRul TRulskakt::partAt(const QPoint &pos) const
{
    const ShaftGeometry g = geometry();
    // Buttons are tested before the knob; the track around the knob matches nothing, so pressing
    // the track does not move the position.
    if (g.dec.contains(pos))
        return TOverRul::orDec;
    if (g.inc.contains(pos))
        return TOverRul::orInc;
    if (g.knob.contains(pos))
        return TOverRul::orPos;
    return TOverRul::orNone;
}

void TRulskakt::keyPressEvent(QKeyEvent *event)
{
    // With a grid attached, every key goes to the grid, arrows included.
    if (m_component) {
        m_component->handleKey(event->key());
        return;
    }
    const bool across = Orientering == TOrientering::coVandret;
    switch (event->key()) {
    case Qt::Key_End: SetPosition(m_max); break;
    case Qt::Key_Home: SetPosition(m_min); break;
    case Qt::Key_Left: changeBy(-1); break;
    case Qt::Key_Right: changeBy(1); break;
    // Horizontally, Up raises the position; vertically, Up lowers it, moving the knob towards the
    // top.
    case Qt::Key_Up: changeBy(across ? 1 : -1); break;
    case Qt::Key_Down: changeBy(across ? -1 : 1); break;
    default: TPreRammeCompo::keyPressEvent(event);
    }
}

void TRulskakt::wheelEvent(QWheelEvent *event)
{
    if (m_component) {
        m_component->handleWheel(event);
        return;
    }
    // Counts whole 120-unit notches, so smaller deltas are dropped by the division; a forward turn
    // lowers the position by Step per notch.
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        changeBy(-notches * Step);
    event->accept();
}

void TRulskakt::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const TOverRul part = partAt(pos);
    m_pressed = part;
    emit OnMusNede(part);
    if (part == TOverRul::orDec || part == TOverRul::orInc) {
        m_pressedInside = true;
        changeBy(part == TOverRul::orDec ? -Step : Step);
        // The first step is taken at once, and the timer waits TimerDelay before repeating.
        m_repeat.setInterval(TimerDelay);
        m_repeat.start();
    } else if (part == TOverRul::orPos) {
        m_dragStartPos = m_position;
        m_dragStartPixel = Orientering == TOrientering::coLodret ? pos.y() : pos.x();
    }
    update();
}

void TRulskakt::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_pressed == TOverRul::orPos) {
        const double per = geometry().perPosition;
        const int moved = (Orientering == TOrientering::coLodret ? pos.y() : pos.x()) - m_dragStartPixel;
        // The position follows the pointer's distance from where the drag began, truncated: at 6
        // pixels per position, 20 pixels move it by 3. With no travel, the knob cannot be dragged.
        if (per > 0)
            SetPosition(m_dragStartPos + int(moved / per));
        return;
    }
    if (m_pressed == TOverRul::orDec || m_pressed == TOverRul::orInc) {
        // Leaving the held button stops the repeat; coming back starts it again.
        const bool inside = partAt(pos) == m_pressed;
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            if (inside)
                m_repeat.start();
            else
                m_repeat.stop();
            update();
        }
        return;
    }
    const TOverRul part = partAt(pos);
    if (part != m_over) {
        m_over = part;
        setCursor(part == TOverRul::orNone ? QCursor(Qt::ArrowCursor) : CursorOver);
        emit OnMusOver(part);
        if (FocusOver && !NoOverFocus && part != TOverRul::orNone)
            setFocus(Qt::MouseFocusReason);
        update();
    }
}

void TRulskakt::mouseReleaseEvent(QMouseEvent *event)
{
    const TOverRul part = partAt(event->position().toPoint());
    m_repeat.stop();
    // The interval goes back to TimerDelay, so the next press waits again before it repeats.
    m_repeat.setInterval(TimerDelay);
    m_pressed = TOverRul::orNone;
    m_pressedInside = false;
    m_over = part;
    // The part reported is the one under the pointer at release, which may differ from the part
    // that was pressed.
    emit OnMusOp(part);
    update();
}

void TRulskakt::leaveEvent(QEvent *event)
{
    TPreRammeCompo::leaveEvent(event);
    // Hover is cleared only while nothing is pressed.
    if (m_pressed == TOverRul::orNone && m_over != TOverRul::orNone) {
        m_over = TOverRul::orNone;
        update();
    }
}

void TRulskakt::paintButton(QPainter &p, const QRect &r, TOverRul part)
{
    const bool down = m_pressed == part && m_pressedInside;
    const int state = !isEnabled()     ? Tilstand::Inactive
                      : down           ? Tilstand::Down
                      : m_over == part ? Tilstand::Over
                                       : Tilstand::Up;
    if (RammeKnap)
        RammeKnap->MakeRamme(p, r, state, false);
    if (!MedMark)
        return;
    // A pressed button draws its arrow one pixel further in.
    const int m = MarkMargen + (down ? 1 : 0);
    const QRect a = r.adjusted(m, m, -m, -m);
    if (a.width() < 2 || a.height() < 2)
        return;
    QPolygon tri;
    const bool across = Orientering == TOrientering::coVandret;
    const bool towardsStart = part == TOverRul::orDec;
    // The decrease arrow points up in a vertical shaft and left in a horizontal one; the increase
    // arrow points the opposite way.
    if (!across && towardsStart)
        tri << QPoint(a.left(), a.bottom()) << QPoint(a.right(), a.bottom()) << QPoint(a.center().x(), a.top());
    else if (!across)
        tri << QPoint(a.left(), a.top()) << QPoint(a.right(), a.top()) << QPoint(a.center().x(), a.bottom());
    else if (towardsStart)
        tri << QPoint(a.right(), a.top()) << QPoint(a.right(), a.bottom()) << QPoint(a.left(), a.center().y());
    else
        tri << QPoint(a.left(), a.top()) << QPoint(a.left(), a.bottom()) << QPoint(a.right(), a.center().y());
    p.save();
    p.setPen(MarkFarve);
    p.setBrush(MarkFarve);
    p.drawPolygon(tri);
    p.restore();
}

void TRulskakt::paintContent(QPainter &p)
{
    if (RammeIndre)
        RammeIndre->MakeRamme(p, rects().content, frameState(), hasFocus());
    const ShaftGeometry g = geometry();
    paintButton(p, g.dec, TOverRul::orDec);
    paintButton(p, g.inc, TOverRul::orInc);
    if (RammePos && g.knob.isValid()) {
        const int state = !isEnabled()                   ? Tilstand::Inactive
                          : m_pressed == TOverRul::orPos ? Tilstand::Down
                          : m_over == TOverRul::orPos    ? Tilstand::Over
                                                         : Tilstand::Up;
        // Only the knob frame is given the focus flag, so a focus ring can appear on the knob but
        // never on the end buttons.
        RammePos->MakeRamme(p, g.knob, state, hasFocus());
    }
}
