#pragma once

// Building the star table from the merged Hipparcos file and the radial-velocity
// compilation.

#include "CatalogTables.h"

#include <filesystem>

namespace catalog::builder {

// V−I predicted from B−V for stars the catalogue gives no V−I: a quadratic fitted by least
// squares on the stars that have both. B−V is clamped to the fitted range first, so the
// curve is never extrapolated.
struct ViFromBv {
    double c0 = 0, c1 = 0, c2 = 0;
    double bvMin = 0, bvMax = 0;
    int fittedOn = 0;
    double rms = 0; // root-mean-square residual over the fitted stars, magnitudes
    double operator()(double bv) const;
};

struct StarBuildReport {
    int stars = 0;
    int withRadialVelocity = 0;
    int withoutBv = 0;
    int viFromBv = 0; // stars whose V−I comes from the fitted relation
    ViFromBv viFit;
};

// Every row of `starsFile` in its order (ascending RA), with radial velocities merged by
// HIP number from `radialVelocityFile`. Throws SourceError naming the file on bad input.
StarTable buildStarTable(const std::filesystem::path& starsFile,
                         const std::filesystem::path& radialVelocityFile, StarBuildReport& report);

// What a star without B−V is given: a neutral white in both colour models.
inline constexpr float kUnknownBv = 0.0f;
inline constexpr float kUnknownBvTemperature = 6500.0f;

} // namespace catalog::builder
