/*
 * Paints frames as nested one-pixel rings. ringKinds decides from the frame type which rings are
 * raised, sunken or plain. MakeRamme picks the type and ring colour from the control state, fills
 * the face, draws the rings from the outside in and then adds the outline. The highlight, shadow
 * and face colours start from the application palette.
 */
#include "RammeX.h"

#include <QGuiApplication>
#include <QList>
#include <QPainter>
#include <QPalette>

TRammeX::TRammeX()
{
    const QPalette pal = QGuiApplication::palette();
    FarveFelt = pal.color(QPalette::Button);
    FarveLys = pal.color(QPalette::Light);
    FarveSkygge = pal.color(QPalette::Dark);
}

QList<RingKind> ringKinds(TRammeXType type, int n, int depth, int ridgeGroup)
{
    QList<RingKind> out;
    if (n <= 0)
        return out;
    const bool inverted = type == TRammeXType::rtInd || type == TRammeXType::rtRifletInd;
    const RingKind outer = inverted ? RingKind::Sunken : RingKind::Raised;
    const RingKind inner = inverted ? RingKind::Raised : RingKind::Sunken;
    switch (type) {
    case TRammeXType::rtIngen: out.fill(RingKind::Plain, n); break;
    case TRammeXType::rtUd:
    case TRammeXType::rtInd:
        // Without a depth every ring is outer-shaded; otherwise the first depth rings are
        // outer-shaded, the last depth inner-shaded and the rest plain, so rtUd with n 4 and depth
        // 1 gives Raised, Plain, Plain, Sunken.
        for (int i = 1; i <= n; ++i) {
            if (depth < 1 || i <= depth)
                out << outer;
            else if (i > n - depth)
                out << inner;
            else
                out << RingKind::Plain;
        }
        break;
    case TRammeXType::rtRifletUd:
    case TRammeXType::rtRifletInd: {
        // Groups of d outer-shaded, k plain and d inner-shaded rings until n are drawn.
        const int d = qMax(depth, 0);
        // Without a group size or a depth, d is 0 and k is n, so the result is n plain rings;
        // depth 1 with group size 4 gives groups of Raised, Plain, Plain, Sunken.
        const int k = (ridgeGroup < 1 || depth < 1) ? n : qMax(ridgeGroup - 2 * d, 0);
        if (d + k + d == 0) {
            out.fill(RingKind::Plain, n);
            break;
        }
        while (out.size() < n) {
            for (int i = 0; i < d; ++i)
                out << outer;
            for (int i = 0; i < k; ++i)
                out << RingKind::Plain;
            for (int i = 0; i < d; ++i)
                out << inner;
        }
        break;
    }
    }
    return out;
}

void TRammeX::MakeRamme(QPainter &p, const QRect &r, int tilstand, bool focus) const
{
    // Inactive and any state not listed below keep the inactive type and colour.
    TRammeXType type = ArtUaktiv;
    QColor ring = FarveUaktiv;
    switch (tilstand) {
    case Tilstand::Up:
        type = Art;
        ring = FarveRamme;
        break;
    case Tilstand::Down:
    case Tilstand::DownHeld:
        type = ReaktionNede;
        ring = FarveAktiv;
        break;
    case Tilstand::Over:
        type = ReaktionOver;
        ring = FarveOver;
        break;
    default: break;
    }
    if (!r.isValid())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The face is filled before the rings so that the rings lie on top of it.
    if (SomListe)
        p.fillRect(r, ring);
    else if (MedFeltFarve)
        p.fillRect(r, FarveFelt);

    QRect q = r;
    for (RingKind kind : ringKinds(type, ringCount(focus), BreddeDybde, BreddeRifler)) {
        if (!q.isValid())
            break;
        // Plain rings use the state's ring colour on all four sides.
        QColor lt = ring, rb = ring;
        if (kind == RingKind::Raised) {
            lt = FarveLys;
            rb = FarveSkygge;
        } else if (kind == RingKind::Sunken) {
            lt = FarveSkygge;
            rb = FarveLys;
        }
        // Left and top first; right and bottom own the two far corners.
        p.fillRect(QRect(q.left(), q.top(), 1, q.height()), lt);
        p.fillRect(QRect(q.left(), q.top(), q.width(), 1), lt);
        p.fillRect(QRect(q.right(), q.top(), 1, q.height()), rb);
        p.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), rb);
        // Each ring moves one pixel inwards; the loop ends early once the rectangle has no room
        // left.
        q.adjust(1, 1, -1, -1);
    }
    // The outline is drawn after the rings, over the outermost one.
    if (MedOmrids || (FocusRamme && focus)) {
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), FarveOmrids);
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), FarveOmrids);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), FarveOmrids);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), FarveOmrids);
    }
    p.restore();
}
