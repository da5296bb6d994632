#pragma once

// Small engines for flight tests: fixture stars at exact positions, and frame stepping.

#include "HippUI.h"
#include "TestSupport.h"

#include <cmath>
#include <memory>
#include <vector>

namespace flighttest {

// An engine over stars placed exactly at the given positions (HIP numbers 1, 2, …).
inline std::unique_ptr<HippUI> engineAt(const std::vector<Vector>& positions) {
    std::vector<testsupport::FixtureStar> stars;
    for (size_t i = 0; i < positions.size(); ++i)
        stars.push_back({int(i) + 1, 0, 0, 10});
    auto table = testsupport::fixtureTable(stars);
    for (size_t i = 0; i < positions.size(); ++i)
        table->catalogPosition[i] = positions[i];
    return std::make_unique<HippUI>(table, catalog::ClusterTable{}, catalog::GalaxyTable{});
}

// The per-frame flight work of an image: the take-off creep, then the flight step.
inline void frame(HippUI& e) {
    e.takeoffCreep();
    e.flightStep();
}

// Frames until the flight is over (framesLeft −1), at most `limit`.
inline int framesToFinish(HippUI& e, int limit = 1000000) {
    int n = 0;
    while (e.framesLeft >= 0 && n < limit) {
        frame(e);
        ++n;
    }
    return n;
}

inline double distance(Vector a, Vector b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace flighttest
