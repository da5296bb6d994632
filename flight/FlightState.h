#pragma once

#include "Vector.h"

// Flight machinery shared by the superluminal and relativistic modes, and the
// superluminal settings.
struct FlightState {
    Vector target{};         // where the flight ends
    Vector step{};           // per-frame displacement (superluminal) or unit direction (relativistic)
    int framesLeft = -1;     // frames still to move; -1 when no flight runs
    int startDelay = 0;      // frames to wait before moving (flight-only recordings)
    int holdFrames = 0;      // frames to stay at the target after arrival
    float flightFps = 1;     // frames per second that turn seconds into frames; at least 1
    int creepCountdown = 0;  // frames left of the take-off creep
    int creepStart = 15;
    float creepStep = 0.01f; // parsecs

    float flightSpeed = 3.07f;    // parsecs per second
    bool CheckBoxSmartSpeeding = true;
    float linearFrames = 10;      // frames a flight of EditMotionMin parsecs or less takes
    float EditMotionMin = 0.5f;   // parsecs
    float EditMotionMax = 1000;   // parsecs
    bool takeoff_sw = false;      // no landing on arrival
};
