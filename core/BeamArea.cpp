/*
 * Builds the beam's quadrilateral: each end pixel's centre is pushed half a step outward and
 * offset half the thickness across, with the corner order set by a cross product.
 */
#include "core/BeamArea.h"

#include <algorithm>
#include <cmath>

namespace korimbo::core {

std::array<PointF, 4> BeamArea(PointF from, PointF to, double scale)
{
    const PointF direction { to.x - from.x, to.y - from.y };
    const bool wide = std::abs(direction.x) >= std::abs(direction.y);
    // Steps of a layout pixel along the longer axis.
    const double steps = std::max(std::abs(wide ? direction.x : direction.y) / scale, 1.0);
    // A half step past each centre covers the end pixels whole; from (0,0) to (10,4) at scale 2
    // gives 5 steps and a half step of (1, 0.4).
    const PointF halfStep { direction.x * (0.5 / steps), direction.y * (0.5 / steps) };
    const double thickness = std::max(1.0, scale);
    const PointF halfAcross = wide ? PointF { 0, thickness / 2 } : PointF { thickness / 2, 0 };
    const auto at = [](PointF base, PointF along, double alongSign, PointF across, double acrossSign) {
        return PointF { base.x + alongSign * along.x + acrossSign * across.x,
            base.y + alongSign * along.y + acrossSign * across.y };
    };
    const PointF start = at(from, halfStep, -1, halfAcross, -1);
    const PointF startAcross = at(from, halfStep, -1, halfAcross, 1);
    const PointF end = at(to, halfStep, 1, halfAcross, -1);
    const PointF endAcross = at(to, halfStep, 1, halfAcross, 1);
    // In that example the sign is 10 > 0, so the corners go start, startAcross, endAcross, end.
    const bool clockwise = direction.x * halfAcross.y - direction.y * halfAcross.x > 0;
    if (clockwise)
        return { start, startAcross, endAcross, end };
    return { start, end, endAcross, startAcross };
}

}
