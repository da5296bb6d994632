#pragma once

#include "Vector.h"

#include <cstdint>

// Flight machinery shared by the superluminal and relativistic modes, the superluminal
// settings and the relativistic settings and flight quantities.
//
// A flight is idle (framesLeft -1), waiting (startDelay > 0), moving (framesLeft > 0) or
// holding at the target (framesLeft 0 with holdFrames > 0).
struct FlightState {
    Vector target{};        // where the flight ends
    Vector step{};          // per-frame displacement (superluminal) or unit direction (relativistic)
    int framesLeft = -1;    // frames still to move; -1 when no flight runs
    int startDelay = 0;     // frames to wait before moving (flight-only recordings)
    int holdFrames = 0;     // frames to stay at the target after arrival
    float flightFps = 1;    // frames per second that turn seconds into frames; at least 1
    int creepCountdown = 0; // frames left of the take-off creep
    int creepStart = 15;
    float creepStep = 0.01f; // parsecs

    // --- superluminal settings ---
    float flightSpeed = 3.07f; // parsecs per second
    bool CheckBoxSmartSpeeding = true;
    float linearFrames = 10;    // frames a flight of EditMotionMin parsecs or less takes
    float EditMotionMin = 0.5f; // parsecs
    float EditMotionMax = 1000; // parsecs
    bool takeoff_sw = false;    // no landing on arrival: the eye backs away at take-off
    int savedMotionFrames = 10; // linearFrames to restore when smart speeding is turned off

    // --- relativistic settings ---
    uint8_t RelAutoCalc = 0;                   // solved quantity: 0 maximum speed, 1 time compression
    float rel_acceleration = 3;                // seconds of acceleration (and of deceleration)
    float rel_flight_time = 20;                // real seconds a flight lasts
    long double rel_speed_max = 0.9999999999L; // βmax, fraction of light speed
    long double rel_time_shortening = 1.0L;    // k: proper seconds per real second
    bool noLandingRel = false;                 // the eye backs away during the last part of the flight

    // --- relativistic flight quantities ---
    int totalFrames = 0;        // N
    int accelFrames = 0;        // A
    long double properTime = 0; // traveller's elapsed proper time, seconds
    int relCreepCounter = 15;   // the eye backs away during the last 10 × this many frames

    // The flight in progress: whether it follows the relativistic profile (fixed at its start,
    // so a mode change in flight does not reinterpret step), the star it heads for, and, for
    // relativistic flights, where it started and how far it has gone (extended precision, so
    // that hundreds of tiny steps do not accumulate single-precision rounding).
    bool relativisticFlight = false;
    int flightStarIndex = -1;
    Vector flightOrigin{};
    long double travelled = 0;

    // The flight clock: seconds on a steady clock at the image being drawn, set by the frame
    // loop. A relativistic flight on screen keeps to its set duration by it, whatever the
    // frame rate: its planned frames advance with the clock (several in a slow image, part of
    // one in a fast image). Negative: one planned frame per image, as recordings need.
    double flightClock = -1;
    double flightClockStart = -1; // the clock at the flight's first moving image

    // Edit-field rules of the settings; each returns whether the value was taken.
    bool setLinearFrames(float v) {
        if (!(v > 0)) return false;
        linearFrames = v;
        return true;
    }
    bool setMotionMin(float v) {
        if (!(v > 0)) return false;
        EditMotionMin = v;
        return true;
    }
    bool setMotionMax(float v) {
        if (!(v > EditMotionMin)) return false;
        EditMotionMax = v;
        return true;
    }
    // The speed field raises anything below 0.0001 pc/s to 0.0001.
    void setFlightSpeed(float v) { flightSpeed = v >= 0.0001f ? v : 0.0001f; }
};
