// Flights between the stars: starting a flight, the per-frame step with its start delay and
// hold frames, the superluminal frame counts, the take-off creep and the frame rates that
// turn seconds into frames.
#include "Hipparcos.h"

#include <algorithm>
#include <cmath>

namespace {

double distanceBetween(Vector a, Vector b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Truncates toward zero; values that do not fit an int are held in range first.
int truncateFrames(double f) {
    if (std::isnan(f)) return 0;
    return int(std::clamp(f, -1e9, 1e9));
}

// linearFrames for a frame rate: the frames EditMotionMin parsecs take at the flight speed.
float linearFramesFor(const FlightState& s, double rate) {
    const double speed = std::max(s.flightSpeed, 0.0001f);
    return float(std::max(1e-7, s.EditMotionMin / speed * rate));
}

} // namespace

void Hipparcos::prepareFlightFrameRate(bool recording, int recordingRate, int measuredRate) {
    if (recording) {
        const int rate = recordingRate <= 0 ? 30 : recordingRate;
        flightFps = float(rate);
        linearFrames = linearFramesFor(*this, rate);
    } else {
        flightFps = measuredRate * 0.5f;
    }
    if (!(flightFps >= 1)) flightFps = 1;
}

int Hipparcos::smartSpeedingTick(int framesLastSecond, bool recording, int recordingRate) {
    int rate = std::max(1, framesLastSecond);
    if (recording && recordingRate > 0) rate = recordingRate;
    if (CheckBoxSmartSpeeding) linearFrames = linearFramesFor(*this, rate * (recording ? 1.0 : 0.5));
    return rate;
}

void Hipparcos::setSmartSpeeding(bool on) {
    if (on && !CheckBoxSmartSpeeding) savedMotionFrames = truncateFrames(linearFrames);
    if (!on && CheckBoxSmartSpeeding) linearFrames = float(savedMotionFrames);
    CheckBoxSmartSpeeding = on;
}

namespace {

// Shared by both starts: a superluminal flight of f frames toward target.
void beginSuperluminal(FlightState& s, const Vector& viewpoint, int f) {
    if (f <= 0) f = 1;
    const Vector d = s.target - viewpoint;
    s.step = {float(double(d.x) / f), float(double(d.y) / f), float(double(d.z) / f)};
    s.framesLeft = f - 1;
    s.relativisticFlight = false;
}

} // namespace

void Hipparcos::startFlight() {
    if (picked.index < 0) return;
    const double L = distanceBetween(position[picked.index], viewpoint);
    target = picked.position;
    flightStarIndex = picked.index;
    if (relativisticMode && L > 0) {
        const double fps = flightFps;
        startRelativisticFlight(
            truncateFrames(double(rel_flight_time) * fps), truncateFrames(double(rel_acceleration) * fps),
            (long double)rel_flight_time * flightFps, (long double)rel_acceleration * flightFps, L);
    } else {
        if (takeoff_sw && vp_distance == 0) creepCountdown = 10;
        const double lo = EditMotionMin, hi = EditMotionMax;
        const double D = L < lo ? lo : L > hi ? hi : L;
        beginSuperluminal(*this, viewpoint, truncateFrames(D / lo * linearFrames));
    }
    if (relativisticMode && noLandingRel) {
        vp_distance = 0;
        relCreepCounter = 15;
    }
    startDelay = 0;
    holdFrames = 0;
}

void Hipparcos::startTimedFlight(int frames) {
    if (picked.index < 0) return;
    frames = std::max(1, frames);
    const double L = distanceBetween(position[picked.index], viewpoint);
    target = picked.position;
    flightStarIndex = picked.index;
    if (relativisticMode && L > 0) {
        // Ramps limited to leave a cruise frame, in the flight and the plan alike.
        const int a = std::min(truncateFrames(double(rel_acceleration) * flightFps), (frames - 1) / 2);
        startRelativisticFlight(frames, a, frames, a, L);
    } else {
        if (takeoff_sw && vp_distance == 0) creepCountdown = 10;
        beginSuperluminal(*this, viewpoint, frames);
    }
    // A timed hop home does not back the eye away at its end.
    if (relativisticMode && noLandingRel) {
        vp_distance = 0;
        relCreepCounter = 0;
    }
    startDelay = 0;
    holdFrames = 0;
}

void Hipparcos::backToTheSun(int framesPerSecond) {
    flightFps = float(std::max(1, framesPerSecond));
    selectByHip(0);
    startTimedFlight(10);
}

void Hipparcos::takeoffCreep() {
    if (relativisticMode || !takeoff_sw || creepCountdown <= 0) return;
    if (creepStart - 3 >= creepCountdown) vp_distance += creepStep;
    --creepCountdown;
}

void Hipparcos::flightStep() {
    if (startDelay > 0) {
        --startDelay;
    } else if (framesLeft > 0) {
        if (relativisticFlight) {
            advanceRelativisticFlight();
        } else {
            // Computed afresh from the target each frame, so rounding does not accumulate.
            const float f = float(framesLeft);
            viewpoint = {target.x - f * step.x, target.y - f * step.y, target.z - f * step.z};
            --framesLeft;
        }
        updateViewMagnitudes();
    } else if (framesLeft == 0) {
        // Arrival (and the hold frames after it).
        if (relativisticMode || relativisticFlight) {
            beta = 0;
            updateGamma();
        }
        viewpoint = target;
        updateViewMagnitudes();
        if (holdFrames > 0)
            --holdFrames;
        else
            framesLeft = -1;
    }
    turnStep();
}
