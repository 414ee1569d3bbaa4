#pragma once
// The frame painter: nested one-pixel rings drawn into a rectangle, with a frame type and a
// ring colour for each state of the control that owns it. The drawn controls of this
// library draw every border through one of these.
#include <QColor>
#include <QList>
#include <QRect>

class QPainter;

enum class TRammeXType
{
    rtIngen,
    rtUd,
    rtInd,
    rtRifletUd,
    rtRifletInd
};

// Control states as the controls pass them.
namespace Tilstand {
constexpr int Inactive = 0;
constexpr int Up = 1;
constexpr int Down = 2;
constexpr int Over = 3;
constexpr int DownHeld = 4; // drawn like Down
} // namespace Tilstand

class TRammeX
{
public:
    virtual ~TRammeX() = default;

    TRammeXType Art = TRammeXType::rtIngen;
    TRammeXType ArtUaktiv = TRammeXType::rtIngen;
    TRammeXType ReaktionNede = TRammeXType::rtInd;
    TRammeXType ReaktionOver = TRammeXType::rtUd;
    int Bredde = 1;
    int BreddeDybde = 0;
    int BreddeRifler = 0;
    bool MedFeltFarve = true;
    QColor FarveFelt; // button face unless set
    QColor FarveRamme = Qt::black;
    QColor FarveAktiv = Qt::black;
    QColor FarveOver = Qt::black;
    QColor FarveUaktiv = QColor(128, 128, 128);
    QColor FarveLys;    // button highlight unless set
    QColor FarveSkygge; // button shadow unless set
    bool MedOmrids = false;
    QColor FarveOmrids = Qt::black;
    bool FocusRamme = false;
    bool SomListe = false;
    bool TilpasAlign = false;

    TRammeX();

    // Rings drawn for the focus state, the extra focus ring included.
    int ringCount(bool focus) const { return Bredde + ((FocusRamme && focus) ? 1 : 0); }

    // Draws the frame for a control state (Tilstand) into r; focus says whether the
    // focus frame applies. Rings run on r's outermost pixels and inwards.
    void MakeRamme(QPainter &p, const QRect &r, int tilstand, bool focus) const;
};

// The outer frame of a control: space inside it on each side and how it narrows the client.
class TRammeGrundX : public TRammeX
{
public:
    int AfstandO = 0; // top
    int AfstandN = 0; // bottom
    int AfstandH = 0; // right
    int AfstandV = 0; // left
    bool NytClientRect = true;
    int ClientLodret = 0;
    int ClientVandret = 0;
};

// An inner frame; for a cell grid AfstandLodret is the gap between columns and
// AfstandVandret the gap between rows.
class TRammeIndreX : public TRammeX
{
public:
    int AfstandVandret = 1;
    int AfstandLodret = 1;
};

// A cell frame: the space between the frame and the cell's content.
class TRammeFeltX : public TRammeIndreX
{
public:
    int Margen = 0;
};

// What one ring looks like.
enum class RingKind
{
    Plain,
    Raised,
    Sunken
};

// The ring kinds from the outside in for a frame type, n rings, depth d and ridge group
// size; the painting and its tests share it.
QList<RingKind> ringKinds(TRammeXType type, int n, int depth, int ridgeGroup);
