#pragma once

// The star pass's walk over the Sun and the catalogue, shared by the per-star pass, the
// batched pass and the pick. A sink receives, in drawing order:
//   mayDraw(name, p)               asked before a star's look is worked out (p: its catalogue
//                                  position): false skips a star the sink has no use for
//   colour(name, rgba, haloScale)  the colour a star is drawn in (set before the eye test)
//   star(name, size, p)            a star drawn at p with this size (drawStar's arguments)
//   gridLine(d, gv)                the star's line to the grid plane (galactic frame)
// name is the star index, or the Sun's index for the Sun.
#include "Galactic.h"
#include "HippDraw.h"

template <class Sink> void HippDraw::visitSun(Sink& sink) {
    const float m = sunDisplayMagnitude();
    if (!(min_mag < m && m < max_mag)) return;
    const bool oldType = ColorSizeSetting == 0;
    Vector p{};
    float q = 1;
    if (aberrationShown() && (!oldType || relativisticMode)) q = aberrationTransform(p);
    const StarLook look = sunLook(m, sunViewMag, q, oldType);
    // The option that keeps picked stars in their own colour does not apply to the Sun.
    sink.colour(sunIndex, picked.index == sunIndex ? selectionColour : look.rgba, look.haloScale);
    sink.star(sunIndex, look.size, p);
}

template <class Sink> void HippDraw::visitStarPass(Sink& sink) {
    const Vector gv = galacticAxes::fromEquatorial(viewpoint);
    const float h = float(grid_number) * grid_step;
    // Zoomed far out, the 100,000-parsec shell of stars without parallax is left out.
    const bool zoomedOut = projection == 0 ? !(vp_distance < 200000) : !(width_ortho < 150000);
    const bool zeroParallaxShown = HipparcosShowZeroParallax && !zoomedOut;
    const bool eyeAtVp = eyeAtViewpoint();
    const bool gridLines = draw_grid && draw_grid_star_line;

    for (int i = 0; i < starCount; ++i) {
        const float m = displayMagnitude(i);
        if (m < min_mag || m > max_mag) continue;
        if (!HipparcosShowAnyRadialVelocity && radialVelocity[i] == 0) continue;
        if (!HipparcosShowAnyParallaxError && !(parallax[i] > parallaxError[i])) continue;
        if (!zeroParallaxShown && !(parallax[i] > 0.01f)) continue;
        if (!sink.mayDraw(i, position[i])) continue;

        Vector p = position[i];
        const StarLook look = starLook(i, m, p);
        const bool selectionColoured = i == picked.index && !CheckBoxSelectStarColor;
        sink.colour(i, selectionColoured ? selectionColour : look.rgba, look.haloScale);

        if (eyeAtVp && p.x == viewpoint.x && p.y == viewpoint.y && p.z == viewpoint.z) continue;
        if (!show_grid_star_only) sink.star(i, look.size, p);

        const Vector& g = galactic[i];
        const Vector d{g.x - gv.x, g.y - gv.y, g.z - gv.z};
        if (!(-h <= d.x && d.x <= h && -h <= d.y && d.y <= h && -grid_star_height <= d.z &&
              d.z <= grid_star_height))
            continue;
        if (show_grid_star_only) sink.star(i, look.size, p);
        if (gridLines) sink.gridLine(d, gv);
    }
}
