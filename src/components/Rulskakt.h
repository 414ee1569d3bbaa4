#pragma once
// The scroll shaft: a scroll bar drawn with frame painters, with two end buttons that
// repeat while held, a knob to drag, and the keys of the grid it can drive.
#include "PreFelter.h"

#include <QTimer>

class TKnapPan;

enum class TOrientering
{
    coVandret,
    coLodret
};
enum class TOverRul
{
    orNone,
    orDec,
    orInc,
    orPos
};

struct ShaftGeometry
{
    QRect dec, inc, knob;
    int travelStart = 0;    // first pixel the knob's leading edge can take
    int travel = 0;         // pixels the knob can move
    double perPosition = 0; // pixels per position
};

// Where buttons and knob lie in the shaft rectangle.
ShaftGeometry shaftGeometry(const QRect &shaft, TOrientering o, int posMin, int posMax, int position, int visible,
                            int knapMin, bool knapDim);

class TRulskakt : public TPreRammeCompo
{
    Q_OBJECT
public:
    explicit TRulskakt(QWidget *parent = nullptr);

    TOrientering Orientering = TOrientering::coLodret;
    int PosKnapMin = 4;
    bool PosKnapDim = false;
    int Step = 1;
    int TimerDelay = 400;
    int TimerInterval = 100;
    bool MedMark = true;
    QColor MarkFarve = Qt::black;
    int MarkMargen = 3;
    bool CompoFunktion = false;
    bool FocusOver = false;
    bool NoOverFocus = false;
    QCursor CursorOver = Qt::ArrowCursor;

    // Frames; owned by the caller.
    const TRammeIndreX *RammeIndre = nullptr;
    const TRammeX *RammeKnap = nullptr;
    const TRammeX *RammePos = nullptr;

    // The grid that receives the shaft's keys (and its positions with CompoFunktion).
    void setComponent(TKnapPan *grid) { m_component = grid; }
    TKnapPan *Component() const { return m_component; }

    int PosMin() const { return m_min; }
    int PosMax() const { return m_max; }
    int Position() const { return m_position; }
    int PosVisible() const { return m_visible; }
    void setPosMax(int v);
    void setPosVisible(int v);
    // Clamps, moves the knob and reports.
    void SetPosition(int v);
    // Visible count, maximum and position at once; not reported.
    void NyePos(int posVis, int posMaximum, int nyPos);
    // Moves the knob without reporting; ignored outside the range.
    void NyPosition(int nyPos);

    ShaftGeometry geometry() const;

signals:
    void OnPosition(int position);
    void OnMusOver(TOverRul part);
    void OnMusNede(TOverRul part);
    void OnMusOp(TOverRul part);

protected:
    void paintContent(QPainter &p) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRect shaftRect() const;
    TOverRul partAt(const QPoint &pos) const;
    void changeBy(int delta);
    void report();
    void repeat();
    void paintButton(QPainter &p, const QRect &r, TOverRul part);

    TKnapPan *m_component = nullptr;
    int m_min = 0, m_max = 10, m_position = 0, m_visible = 11;
    TOverRul m_pressed = TOverRul::orNone;
    TOverRul m_over = TOverRul::orNone;
    bool m_pressedInside = false;
    int m_dragStartPos = 0;
    int m_dragStartPixel = 0;
    QTimer m_repeat;
};
