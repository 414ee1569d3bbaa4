#pragma once
// A progress bar that fills in steps of Trin, drawn inside the framed base.
#include "PreFelter.h"
#include "Rulskakt.h"

#include <QImage>

struct ProgressStep
{
    bool redraw = false;     // the filled part is drawn again
    bool background = false; // the background is painted first
    int step = 0;            // the step shown afterwards
};

// What writing a position does to the shown step.
ProgressStep progressStep(int shown, int value, int min, int max, int trin, bool opfrisk);

// Pixels of the filled part along a length of `length`; 0 when the range is empty.
int progressFill(int step, int min, int max, int length);

class TProgressCompo : public TPreRammeCompo
{
    Q_OBJECT
public:
    explicit TProgressCompo(QWidget *parent = nullptr);

    QColor ColorStep = Qt::blue;
    QImage StepBitmap;
    TOrientering Orientering = TOrientering::coVandret;
    bool Opfrisk = false;

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Trin() const { return m_trin; }
    int Position() const { return m_position; }
    int shownStep() const { return m_step; }
    // Changing the range or the step starts again at Min.
    void setMin(int v);
    void setMax(int v);
    void setTrin(int v);
    void setPosition(int v);

signals:
    void OnProgress(int percent);

protected:
    void paintContent(QPainter &p) override;

private:
    void restart();
    int m_min = 0, m_max = 100, m_trin = 5;
    int m_position = 0, m_step = 0;
};
