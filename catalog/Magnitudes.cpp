// Viewpoint magnitudes and the magnitude modes.
#include "HippDraw.h"

#include <cmath>

void HippDraw::updateViewMagnitudes() {
    ++viewMagGeneration_;
    const Vector v = viewpoint;
    const float d = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    viewDistance[sunIndex] = d;
    if (d != 0) sunViewMag = 4.83f - 5.0f - 5.0f * std::log10(1.0f / d);
    viewMag[sunIndex] = d != 0 ? sunViewMag : -26.74f;
    for (int i = 0; i < starCount; ++i) {
        if (parallax[i] > 0.01f) {
            const Vector& p = position[i];
            const float dx = p.x - v.x, dy = p.y - v.y, dz = p.z - v.z;
            const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
            // A star exactly at the viewpoint keeps its previous values.
            if (r != 0) {
                viewDistance[i] = r;
                viewMag[i] = absMag[i] - 5.0f - 5.0f * std::log10(1.0f / r);
            }
        } else {
            viewMag[i] = vmag[i];
        }
    }
}

void HippDraw::selectMagnitudeMode(int mode, float presetMaxMag, float presetSize) {
    if (mode != 0 && mode != 1 && mode != 2) return;
    if (mode == 1) {
        max_mag = presetMaxMag;
        star_size = presetSize;
        magnitude = 1;
        // Absolute magnitudes of stars whose parallax error is as large as the parallax
        // mean nothing: hide them.
        HipparcosShowAnyParallaxError = 0;
        return;
    }
    if (magnitude == 1) HipparcosShowAnyParallaxError = 1;
    max_mag = presetMaxMag;
    star_size = presetSize;
    magnitude = uint8_t(mode);
}
