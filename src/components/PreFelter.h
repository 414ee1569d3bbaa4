#pragma once
// The framed control base: an optional outer frame and (for the grid) an inner frame drawn
// with frame painters, and the rectangles the control's own content lies in.
#include "RammeX.h"

#include <QRect>
#include <QWidget>

struct FramedRects
{
    QRect ground;  // the whole control; the outer frame is drawn into it
    QRect client;  // inside the outer frame, narrowed by its client offsets
    QRect inner;   // inside the outer frame
    QRect content; // inside the outer frame and its spacing
    QRect picture; // content inside the inner frame
    QRect cells;   // picture inside the inner frame's gaps: where the grid lays its cells
};

// Rectangles for a control of the given size; either frame may be absent.
FramedRects framedRects(QSize size, const TRammeGrundX *outer, const TRammeIndreX *inner);

class TPreFelter : public QWidget
{
    Q_OBJECT
public:
    explicit TPreFelter(QWidget *parent = nullptr);

    // Frames are owned by the caller (usually the window) and outlive the control.
    void setRammeYdre(const TRammeGrundX *r);
    void setRammeIndre(const TRammeIndreX *r);
    const TRammeGrundX *RammeYdre() const { return m_outer; }
    const TRammeIndreX *RammeIndre() const { return m_inner; }

    const FramedRects &rects() const { return m_rects; }

protected:
    // Outer frame, inner frame, then the control's own content.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    virtual void paintContent(QPainter &p) = 0;
    // The rectangles changed (size or frames).
    virtual void rectsChanged() {}
    // State passed to the frames: disabled or up.
    int frameState() const { return isEnabled() ? Tilstand::Up : Tilstand::Inactive; }

private:
    void relayout();
    const TRammeGrundX *m_outer = nullptr;
    const TRammeIndreX *m_inner = nullptr;
    FramedRects m_rects;
};

// The same base without the inner frame, for the scroll shaft and the progress bar.
using TPreRammeCompo = TPreFelter;
