#pragma once

#include <limits>

// Special-relativistic flight in extended precision: the speed profile of a flight, the
// distance a planned flight covers, and the solvers that fit the maximum speed or the time
// compression to a distance. Pure functions; the engine applies them in Relativity.cpp.
namespace relativity {

// Light speed in parsecs per second: one light year per 365-day year, 3.26 light years to
// the parsec.
inline constexpr long double kLightSpeed = 1.0L / (3.26L * 365.0L * 86400.0L);

// β at frame e of a flight of n frames, a of them accelerating and a decelerating, that
// cruises at betaMax: a quadratic rise, the cruise, a quadratic fall; never negative.
long double profileSpeed(long double betaMax, long double e, long double n, long double a);

// γβ, the proper velocity in units of light speed; infinite at β ≥ 1.
long double properVelocity(long double beta);

// Parsecs moved in one frame at speed beta, when k proper seconds pass per real second and
// fps frames are drawn per real second: γβ·c times the frame's proper time k/fps.
long double frameDistance(long double beta, long double k, long double fps);

// The frames a solver plans a flight with (not truncated). A flight needs at least one
// cruise frame between its ramps, so ramps of half the flight or more are shortened to
// (n − 1)/2 (the flight keeps its set duration).
struct FramePlan {
    long double n = 0, a = 0;
};
FramePlan makePlan(long double n, long double a);
inline FramePlan planFrames(long double flightTime, long double accelTime, long double fps) {
    return makePlan(flightTime * fps, accelTime * fps);
}

// Parsecs a planned flight covers: the frame distances of frames 0 … n−1 summed. The sum only
// grows, so it stops as soon as it reaches `enough`.
long double plannedDistance(long double betaMax, long double k, long double fps, FramePlan plan,
                            long double enough = std::numeric_limits<long double>::infinity());

// The maximum speed whose flight covers `distance`: the candidates 1 − 0.1^x, x = 0.01, 0.02, …,
// are tried until one covers it; the answer is the largest speed that still falls short,
// found by narrowing the last step (a whole step is about a percent of the distance, many
// frames). 0 (the classical limit: a uniform flight) when the first candidate covers it;
// 1 when no speed below light does.
long double solveMaxSpeed(long double distance, long double k, long double fps, FramePlan plan);

// The time compression whose flight covers `distance`: candidates 10^v, v = 0, 0.01, …, then
// the last step narrowed likewise (down towards 0 when k = 1 already covers it). With
// betaMax = 0 the flight is uniform whatever k is, so there is nothing to solve and
// `current` comes back unchanged.
long double solveTimeCompression(long double distance, long double betaMax, long double fps, FramePlan plan,
                                 long double current);

} // namespace relativity
