/*
 * Turns a position into a shown step that moves only by whole multiples of Trin, and draws that
 * step as a filled bar inside the framed base. Each setter stores its value and goes back to Min.
 * setPosition asks progressStep whether the shown step changes and repaints only then.
 * paintContent converts the shown step to pixels with progressFill.
 */
#include "ProgressCompo.h"

#include <QPainter>

#include <cmath>

ProgressStep progressStep(int shown, int value, int min, int max, int trin, bool opfrisk)
{
    ProgressStep r;
    r.step = shown;
    const int p = qBound(min, value, qMax(min, max));
    const int t = qMax(trin, 1);
    // The shown step stays until the clamped position is a full step away from it, then snaps down
    // to a multiple of t. For example, shown 0, value 12 and trin 5 give step 10; going back from
    // 10, a value of 7 keeps 10, and 4 gives 0 with the background repainted.
    if (p > shown) {
        if (p < shown + t)
            return r;
        r.background = opfrisk;
    } else if (p < shown) {
        if (p > shown - t)
            return r;
        r.background = true;
    } else {
        return r;
    }
    r.redraw = true;
    r.step = (p / t) * t;
    return r;
}

int progressFill(int step, int min, int max, int length)
{
    if (max <= min || length <= 0)
        return 0;
    // Rounds to the nearest pixel: step 50 in 0..100 over 110 pixels fills 55.
    return qBound(0, int(std::lround(double(step - min) / (max - min) * length)), length);
}

TProgressCompo::TProgressCompo(QWidget *parent) : TPreRammeCompo(parent) { resize(110, 30); }

void TProgressCompo::restart()
{
    m_position = m_step = m_min;
    update();
}

void TProgressCompo::setMin(int v)
{
    m_min = v;
    restart();
}

void TProgressCompo::setMax(int v)
{
    m_max = v;
    restart();
}

void TProgressCompo::setTrin(int v)
{
    m_trin = qMax(v, 1);
    restart();
}

void TProgressCompo::setPosition(int v)
{
    const int clamped = qBound(m_min, v, qMax(m_min, m_max));
    // Nothing happens when the clamped value equals the clamped stored position and is already the
    // shown step.
    if (clamped == qBound(m_min, m_position, qMax(m_min, m_max)) && clamped == m_step)
        return;
    m_position = v;
    const ProgressStep s = progressStep(m_step, v, m_min, m_max, m_trin, Opfrisk);
    if (s.redraw) {
        m_step = s.step;
        update();
    }
    if (m_max != m_min)
        emit OnProgress(int(std::lround(m_position * 100.0 / (m_max - m_min))));
}

void TProgressCompo::paintContent(QPainter &p)
{
    const QRect c = rects().content;
    if (Orientering == TOrientering::coVandret) {
        const int w = progressFill(m_step, m_min, m_max, c.width());
        if (w <= 0)
            return;
        const QRect r(c.left(), c.top(), w, c.height());
        if (StepBitmap.isNull())
            p.fillRect(r, ColorStep);
        else
            p.drawImage(r, StepBitmap);
    } else {
        const int h = progressFill(m_step, m_min, m_max, c.height());
        if (h <= 0)
            return;
        // Vertically the bar grows upwards from the bottom edge.
        const QRect r(c.left(), c.bottom() - h + 1, c.width(), h);
        if (StepBitmap.isNull())
            p.fillRect(r, ColorStep);
        else
            p.drawImage(r, StepBitmap);
    }
}
