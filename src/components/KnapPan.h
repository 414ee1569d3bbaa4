#pragma once
// A grid of equal cells showing one page of a longer list of items, each cell drawn like a
// button with a frame and a picture; the user selects a cell with the mouse or the
// keyboard and pages or scrolls through the items. Subclasses draw the pictures.
#include "PreFelter.h"
#include "rules/thumbnailgrid.h"

class TKnapPan : public TPreFelter
{
    Q_OBJECT
public:
    explicit TKnapPan(QWidget *parent = nullptr);

    // The cell frame; none means no frames and no gaps. Owned by the caller.
    void setRammeFelt(const TRammeFeltX *r);
    const TRammeFeltX *RammeFelt() const { return m_rammeFelt; }

    int AntalVandret() const { return m_v; }
    int AntalLodret() const { return m_l; }
    int Antal() const { return m_antal; }
    int AntalIalt() const { return m_antalIalt; }
    int StartNr() const { return m_startNr; }
    int SlutNr() const { return m_startNr + m_antal - 1; }
    int ANr() const { return m_aNr; }
    int FeltBredde() const { return m_layout.FeltBredde; }
    int FeltHojde() const { return m_layout.FeltHojde; }
    const QList<TFeltRec> &fields() const { return m_layout.fields; }

    bool FocusOver = true;
    bool FocusInOut = true;
    bool RulRundt = true;
    bool AlleOppe = false;
    bool NoOverFocus = false;
    bool FocusReguler = false;
    bool NoMouse = false;

    // New counts (below 1 become 1): page start 0, no selection, cells laid out again and
    // the items loaded again.
    void NyeFelterVL(int aVandret, int aLodret);
    // Moves the page start; reports OnStartNr when opkald.
    void NytStartNr(int nytNr, bool opkald);
    void InitAlleUp();
    void InitFocus(int nr);
    // The grid's key handling, also for a scroll shaft that hands its keys on.
    bool handleKey(int key);
    // The mouse wheel, also for the scroll shaft: one row per notch, a page with Ctrl.
    void handleWheel(QWheelEvent *event);

signals:
    void OnMus(Qt::MouseButton button, int nr);
    void OnMusKlik(int nr);
    void OnMusOp(int nr);
    void OnNewDown(int nr);
    void OnStartNr(int nr);
    void OnAntalIalt(int antal);
    void OnKey(int key, int nr);
    // The cells got a new size (the control was resized or re-laid).
    void cellSizeChanged(int width, int height);

protected:
    void paintContent(QPainter &p) override;
    void rectsChanged() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    // Draws the picture of item nr into cell f.
    virtual void paintPicture(QPainter &p, const TFeltRec &f, int nr) = 0;
    // The items are to be loaded again (counts or cells changed).
    virtual void reload() = 0;
    // The page moved; items to show are [StartNr, SlutNr].
    virtual void pageChanged() {}
    // The cell layout changed size with the items kept.
    virtual void cellsResized() {}
    // Sets the item count after a load.
    void setAntalIalt(int n);
    void resetPage();
    void repaintItem(int nr);

private:
    int cellAt(const QPoint &pos) const;
    void setHighlight(int cell);
    void relayCells();

    const TRammeFeltX *m_rammeFelt = nullptr;
    int m_v = 1, m_l = 1;
    int m_antal = 1, m_antalIalt = 1;
    int m_startNr = 0;
    int m_aNr = -1;
    int m_pressed = -1;
    bool m_inPageChange = false;
    int m_wheelRest = 0; // a fine-grained wheel's turn short of a notch
    CellLayout m_layout;
};
