/*
 * Computes the nested rectangles of a framed control and paints its frames. framedRects derives
 * the rectangles from the size and the optional outer and inner frames. relayout recomputes them
 * at construction, on resize and on a frame change, then tells subclasses through rectsChanged.
 * Painting draws the outer frame into ground, the inner frame into content, then the subclass
 * content; a focus change only repaints.
 */
#include "PreFelter.h"

#include <QPainter>

FramedRects framedRects(QSize size, const TRammeGrundX *outer, const TRammeIndreX *inner)
{
    FramedRects r;
    const int w = size.width(), h = size.height();
    r.ground = QRect(0, 0, w, h);
    if (outer) {
        const int b = outer->Bredde;
        const int cl = outer->NytClientRect ? outer->ClientLodret : 0;
        const int cv = outer->NytClientRect ? outer->ClientVandret : 0;
        // The corners are inclusive: width 200 with a 3-pixel frame and no offsets spans x 3 to
        // 196.
        r.client = QRect(QPoint(b + cl, b + cv), QPoint(w - 1 - b - cl, h - 1 - b - cv));
        r.inner = QRect(QPoint(b, b), QPoint(w - 1 - b, h - 1 - b));
        r.content = QRect(QPoint(b + outer->AfstandV, b + outer->AfstandO),
                          QPoint(w - 1 - b - outer->AfstandH, h - 1 - b - outer->AfstandN));
    } else {
        r.client = r.inner = r.content = r.ground;
    }
    if (inner) {
        const int c = inner->Bredde;
        r.picture = r.content.adjusted(c, c, -c, -c);
        // Cells lie inside the inner frame's width plus its gaps on each side.
        r.cells = r.content.adjusted(c + inner->AfstandLodret, c + inner->AfstandVandret, -c - inner->AfstandLodret,
                                     -c - inner->AfstandVandret);
    } else {
        r.picture = r.cells = r.content;
    }
    return r;
}

// The rectsChanged call here reaches only TPreFelter's own empty version.
TPreFelter::TPreFelter(QWidget *parent) : QWidget(parent) { relayout(); }

void TPreFelter::setRammeYdre(const TRammeGrundX *r)
{
    m_outer = r;
    relayout();
}

void TPreFelter::setRammeIndre(const TRammeIndreX *r)
{
    m_inner = r;
    relayout();
}

void TPreFelter::relayout()
{
    m_rects = framedRects(size(), m_outer, m_inner);
    rectsChanged();
    update();
}

void TPreFelter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TPreFelter::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TPreFelter::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TPreFelter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_outer)
        m_outer->MakeRamme(p, m_rects.ground, frameState(), hasFocus());
    if (m_inner)
        m_inner->MakeRamme(p, m_rects.content, frameState(), hasFocus());
    paintContent(p);
}
