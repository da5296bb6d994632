// Automatic motions of the view (distance or map width, RA, DEC, epoch) and view turns.
#include "Hipparcos.h"
#include "SphericalAngles.h"

#include <algorithm>
#include <cmath>

namespace {

// One automatic distance step: linear below 150, then a·u per cent of (value + 1) per
// frame; from 10¹³ up nothing changes.
double autoDistanceStep(double v, double au) {
    if (v < 150) return v + au;
    if (v < 1e13) return v + (v + 1) * au * 0.01;
    return v;
}

// Brings an angle into [lo, lo + 360] as repeated ±360 steps would (an angle above the
// range stops at its top, one below it at its bottom or inside). Huge values are reduced
// first so that the steps stay few.
float wrapInto(float x, float lo) {
    if (!std::isfinite(x)) return x;
    if (std::fabs(x) > 1e5f) x = std::fmod(x, 360.0f);
    const float hi = lo + 360;
    while (x > hi)
        x -= 360;
    while (x < lo)
        x += 360;
    return x;
}

} // namespace

void Hipparcos::runAutomaticMotions() {
    if (autoVpDis != 0) {
        const double au = double(autoVpDisUnit) * autoVpDis;
        if (projection == 0) {
            if (!(relativisticMode && FixVpDistanceZero)) vp_distance = autoDistanceStep(vp_distance, au);
        } else if (projection == 1 && width_ortho < 1e13) {
            width_ortho = autoDistanceStep(width_ortho, au);
            if (width_ortho <= 0) width_ortho = 0.1;
            near_ortho = far_ortho = width_ortho / 2;
        }
    }
    if (autoRA != 0) {
        rotRA += autoRA * autoRAUnit;
        if (rotRA > 360) rotRA -= 360;
        if (rotRA < -360) rotRA += 360;
    }
    if (autoDEC != 0) {
        // The view centre passes over the poles: the same ±360 window as RA.
        rotDEC += autoDEC * autoDECUnit;
        if (rotDEC > 360) rotDEC -= 360;
        if (rotDEC < -360) rotDEC += 360;
    }
    if (autoPm != 0) setEpoch(epoch + autoPm * autoPmUnit);
}

void Hipparcos::turnView(float ra, float dec) {
    if (!std::isfinite(ra) || !std::isfinite(dec)) return;
    rotRA = wrapInto(rotRA, 0);
    rotDEC = wrapInto(rotDEC, -180);
    ra = wrapInto(ra, 0);
    dec = wrapInto(dec, -180);
    turnTargetRA = ra;
    turnTargetDEC = dec;
    // Taken as they stand: a turn from 350° to 10° runs 340° back.
    turnStepRA = (ra - rotRA) / turnFrames;
    turnStepDEC = (dec - rotDEC) / turnFrames;
    turnCounter = int(turnFrames - 1);
}

void Hipparcos::turnStep() {
    if (turnCounter < 0) return;
    // Set outright from the target, so the last step lands on it exactly.
    rotRA = turnTargetRA - turnCounter * turnStepRA;
    rotDEC = turnTargetDEC - turnCounter * turnStepDEC;
    --turnCounter;
}

void Hipparcos::lookAtStar(int hipNumber) {
    Vector star{};
    if (hipNumber != 0) {
        const auto it = hipToIndex.find(hipNumber);
        if (it == hipToIndex.end()) return;
        star = position[it->second];
    }
    const double dx = double(star.x) - viewpoint.x, dy = double(star.y) - viewpoint.y,
                 dz = double(star.z) - viewpoint.z;
    const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (r == 0) return;
    const SphericalAngles angles = sphericalAngles(dx, dy, dz);
    constexpr double deg = 180 / M_PI;
    turnView(float(angles.azimuth * deg), float(90 - angles.polar * deg));
}

void Hipparcos::lookAtPickedStar() {
    if (picked.index >= 0) lookAtStar(picked.hip);
}
