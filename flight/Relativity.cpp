// Relativistic flight: the speed profile, the parameter solvers, the relativistic start and
// the per-frame advance with the traveller's proper time.
#include "Relativity.h"
#include "Hipparcos.h"

#include <algorithm>
#include <cmath>

namespace relativity {

long double profileSpeed(long double betaMax, long double e, long double n, long double a) {
    long double b;
    if (e < a) {
        const long double r = (a - e) / a;
        b = betaMax * (1 - r * r);
    } else if (e <= n - a) {
        b = betaMax;
    } else {
        const long double r = (e - (n - a)) / a;
        b = betaMax * (1 - r * r);
    }
    return b > 0 ? b : 0;
}

long double properVelocity(long double beta) {
    if (beta >= 1) return std::numeric_limits<long double>::infinity();
    // (1 − β)(1 + β) keeps its precision where 1 − β² would lose it near light speed.
    return beta / std::sqrt((1 - beta) * (1 + beta));
}

long double frameDistance(long double beta, long double k, long double fps) {
    return properVelocity(beta) * kLightSpeed * (k / fps);
}

FramePlan makePlan(long double n, long double a) {
    n = std::max(n, 1.0L);
    if (2 * a >= n) a = (n - 1) / 2;
    return {n, std::max(a, 0.0L)};
}

long double plannedDistance(long double betaMax, long double k, long double fps, FramePlan plan,
                            long double enough) {
    const long double n = plan.n, a = plan.a;
    // The last frame index below n, and the last cruise frame.
    const long double lastFrame = std::ceil(n) - 1;
    const long double lastCruise = std::min(std::floor(n - a), lastFrame);
    long double sum = 0;
    for (long double j = 0; j <= lastFrame; ++j) {
        if (j >= a && j <= n - a) {
            // Cruise frames all move alike.
            sum += (lastCruise - j + 1) * frameDistance(betaMax, k, fps);
            j = lastCruise;
        } else {
            sum += frameDistance(profileSpeed(betaMax, j, n, a), k, fps);
        }
        if (sum >= enough) break;
    }
    return sum;
}

namespace {

// Bisects between a value known to fall short and one known to cover, keeping the largest
// value found that falls short.
template <class Covers> long double narrow(long double shortOf, long double covering, Covers covers) {
    for (int i = 0; i < 200; ++i) {
        const long double mid = shortOf + (covering - shortOf) / 2;
        if (mid == shortOf || mid == covering) break;
        (covers(mid) ? covering : shortOf) = mid;
    }
    return shortOf;
}

} // namespace

long double solveMaxSpeed(long double distance, long double k, long double fps, FramePlan plan) {
    const auto speedAt = [](long double x) { return 1 - std::pow(0.1L, x); };
    const auto covers = [&](long double x) {
        const long double b = speedAt(x);
        // A candidate equal to light speed has an infinite frame distance.
        return b >= 1 || plannedDistance(b, k, fps, plan, distance) >= distance;
    };
    float x = 0;
    float lastShort = 0;
    for (;;) {
        x += 0.01f;
        if (covers(x) || x > 40) break;
        lastShort = x;
    }
    if (lastShort == 0) return 0;
    // When even the fastest speed below light falls short, the flight saturates at light
    // speed: its cruise then spreads the remaining way over the cruise frames.
    const long double fastest = std::nextafter(1.0L, 0.0L);
    if (plannedDistance(fastest, k, fps, plan, distance) < distance) return 1;
    return speedAt(narrow(lastShort, x, covers));
}

long double solveTimeCompression(long double distance, long double betaMax, long double fps, FramePlan plan,
                                 long double current) {
    if (!(betaMax > 0)) return current;
    const long double b = betaMax >= 1 ? 1.0L : betaMax;
    const auto covers = [&](long double k) {
        return !std::isfinite(k) || plannedDistance(b, k, fps, plan, distance) >= distance;
    };
    float v = -0.01f;
    bool anyShort = false;
    for (;;) {
        v += 0.01f;
        if (covers(std::pow(10.0L, v)) || v > 5000) break;
        anyShort = true;
    }
    const long double coarse = std::pow(10.0L, v - 0.01L);
    // At light speed the cruise covers any distance whatever k is, and a zero distance is
    // covered by every k: keep the coarse answer.
    if (b >= 1 || !(distance > 0)) return coarse;
    const long double covering = std::pow(10.0L, v);
    if (!std::isfinite(covering)) return coarse;
    const long double k = narrow(anyShort ? coarse : 0.0L, covering, covers);
    return k > 0 ? k : covering;
}

} // namespace relativity

using relativity::FramePlan;

namespace {

double distanceBetween(Vector a, Vector b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

void Hipparcos::solveFor(long double planN, long double planA, double distance) {
    const FramePlan plan = relativity::makePlan(planN, planA);
    if (RelAutoCalc == 0)
        rel_speed_max = relativity::solveMaxSpeed(distance, rel_time_shortening, flightFps, plan);
    else
        rel_time_shortening =
            relativity::solveTimeCompression(distance, rel_speed_max, flightFps, plan, rel_time_shortening);
}

void Hipparcos::solveMaxSpeed() {
    if (picked.index < 0) return;
    const FramePlan plan = relativity::planFrames(rel_flight_time, rel_acceleration, flightFps);
    rel_speed_max = relativity::solveMaxSpeed(distanceBetween(position[picked.index], viewpoint),
                                              rel_time_shortening, flightFps, plan);
}

void Hipparcos::solveTimeCompression() {
    if (picked.index < 0) return;
    const FramePlan plan = relativity::planFrames(rel_flight_time, rel_acceleration, flightFps);
    rel_time_shortening =
        relativity::solveTimeCompression(distanceBetween(position[picked.index], viewpoint), rel_speed_max,
                                         flightFps, plan, rel_time_shortening);
}

void Hipparcos::solveSelected() {
    if (RelAutoCalc == 0)
        solveMaxSpeed();
    else
        solveTimeCompression();
}

void Hipparcos::relativitySliderMoved(int position) {
    if (RelAutoCalc == 0) {
        rel_time_shortening = std::pow(10.0L, 0.1L * position);
        solveMaxSpeed();
    } else {
        rel_speed_max = 1 - std::pow(0.1L, 0.1L * (position + 1));
        solveTimeCompression();
    }
}

bool Hipparcos::setRelAcceleration(float seconds) {
    if (!(seconds >= 0)) return false;
    rel_acceleration = seconds;
    solveSelected();
    return true;
}

bool Hipparcos::setRelFlightTime(float seconds) {
    if (!(seconds >= 0)) return false;
    rel_flight_time = seconds;
    solveSelected();
    return true;
}

bool Hipparcos::setRelSpeedMax(long double betaMax) {
    if (!(betaMax >= 0 && betaMax < 1)) return false;
    rel_speed_max = betaMax;
    if (RelAutoCalc == 1) solveTimeCompression();
    return true;
}

bool Hipparcos::setRelTimeShortening(long double k) {
    if (!(k > 0)) return false;
    rel_time_shortening = k;
    if (RelAutoCalc == 0) solveMaxSpeed();
    return true;
}

void Hipparcos::startRelativisticFlight(int n, int a, long double planN, long double planA, double distance) {
    // Ramps as long as the flight leave no cruise between them: they are shortened to leave
    // one, as the solver's plan shortens them, so that the flight keeps its set duration and
    // covers the distance it was planned for.
    n = std::max(n, 1);
    a = std::max(a, 0);
    if (2 * a >= n) {
        a = (n - 1) / 2;
        planN = n;
        planA = a;
    }
    totalFrames = n;
    accelFrames = a;
    framesLeft = n - 1;
    solveFor(planN, planA, distance);
    beta = 0;
    updateGamma();
    properTime = 0;
    const double len = distanceBetween(target, viewpoint);
    step = len > 0 ? Vector{float((double(target.x) - viewpoint.x) / len),
                            float((double(target.y) - viewpoint.y) / len),
                            float((double(target.z) - viewpoint.z) / len)}
                   : Vector{};
    relativisticFlight = true;
    flightOrigin = viewpoint;
    travelled = 0;
    flightClockStart = -1;
}

Vector Hipparcos::relativisticFlightPosition(long double along) const {
    const double t = double(along);
    return {float(flightOrigin.x + t * step.x), float(flightOrigin.y + t * step.y),
            float(flightOrigin.z + t * step.z)};
}

long double Hipparcos::relativisticFrameDistance(int e) const {
    const long double b = relativity::profileSpeed(rel_speed_max, e, totalFrames, accelFrames);
    if (rel_speed_max <= 0 || b >= 1) {
        // A uniform flight (classical limit), or the light-speed cruise: spread the rest of
        // the way over the frames left (of the cruise).
        const double rest = distanceBetween(position[flightStarIndex], relativisticFlightPosition(travelled));
        const int frames = rel_speed_max <= 0 ? framesLeft : std::max(1, framesLeft - accelFrames);
        return rest / frames;
    }
    return relativity::frameDistance(b, rel_time_shortening, flightFps);
}

void Hipparcos::advanceRelativisticFlight() {
    // Planned frames moved by the end of this image: one more than before, or as many as
    // the flight clock has run since the first moving image (never back, never past the end).
    const int moved = totalFrames - 1 - framesLeft;
    double due = moved + 1;
    if (flightClock >= 0) {
        if (flightClockStart < 0) flightClockStart = flightClock;
        due = std::clamp((flightClock - flightClockStart) * flightFps + 1, double(moved), double(totalFrames - 1));
    }
    while (framesLeft > 0 && totalFrames - framesLeft <= due) {
        travelled += relativisticFrameDistance(totalFrames - 1 - framesLeft);
        // No landing: the eye backs away during the last 10 × relCreepCounter frames.
        if (noLandingRel && 10 * relCreepCounter > framesLeft) vp_distance += 0.1 * double(creepStep);
        --framesLeft;
    }
    // Between two planned frames the traveller is part of the way into the next one.
    const int whole = totalFrames - 1 - framesLeft;
    const double part = framesLeft > 0 ? due - whole : 0;
    const long double shown = due - 1; // the frame whose speed and clock the image shows
    beta = relativity::profileSpeed(rel_speed_max, shown, totalFrames, accelFrames);
    // The star pass of this image must see the γ of this frame's β.
    updateGamma();
    properTime = shown * (rel_time_shortening / flightFps);
    const long double along = part > 0 ? travelled + part * relativisticFrameDistance(whole) : travelled;
    viewpoint = relativisticFlightPosition(along);
}
