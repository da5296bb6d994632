#pragma once

#include "CatalogTables.h"
#include "Vector.h"

#include <map>
#include <memory>
#include <vector>

// Run-time star data shared by the whole engine: the read-only star table, and what
// changes while the program runs — each star's position at the current epoch, the same in
// galactic axes, the epoch itself, and the HIP-number lookup. Every engine class derives
// virtually from this, so one copy exists.
//
// Star indices run 0 … starCount-1 in ascending RA; index starCount (sunIndex) is the Sun.
// Per-star arrays have starCount + 1 entries. Loops over stars never include the Sun.
class HippData {
public:
    static constexpr float kCatalogEpoch = 1991.25f;
    static constexpr float kNoParallaxDistance = 100000.0f;

    explicit HippData(std::shared_ptr<const catalog::StarTable> table);
    HippData(const HippData&) = delete;
    HippData& operator=(const HippData&) = delete;
    virtual ~HippData();

    // Moves every star to newEpoch along its space velocity; returns the epoch in force.
    float setEpoch(float newEpoch);

    const std::shared_ptr<const catalog::StarTable> table;
    const int starCount;
    const int sunIndex;

    // The stored catalogue fields, read directly by star index.
    const int32_t* const hip;
    const float* const ra;
    const float* const dec;
    const float* const vmag;
    const float* const parallax;
    const float* const parallaxError;
    const float* const pmRA;
    const float* const pmDEC;
    const float* const bv;
    const float* const vi;
    const float* const radialVelocity;
    const float* const temperature;
    const Vector* const catalogPosition;
    const Vector* const catalogVelocity;

    // Derived at construction.
    std::vector<float> absMag;
    std::vector<float> distance;

    // Changing with the epoch.
    std::vector<Vector> position;
    std::vector<Vector> galactic;
    float epoch = kCatalogEpoch;

    // HIP number → star index; 0 → the Sun. Lookups with operator[] insert a missing
    // number with index 0 (find-or-insert), as the star fields and commands expect.
    std::map<int, int> hipToIndex;

private:
    void updateGalactic();
};
