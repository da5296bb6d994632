#pragma once

#include "CatalogTables.h"

#include <vector>

class GlyphBatch;

// The two catalogues outside the star table. Their data live here; their drawing (display
// lists and the GL passes) is in the engine's render folder.

// Open clusters of the Milky Way. Positions in galactic axes, parsecs, relative to the Sun.
class DAML02 {
public:
    explicit DAML02(catalog::ClusterTable table);
    virtual ~DAML02();

    const catalog::ClusterTable table;
    // Linear radius that half the apparent diameter subtends at the cluster's distance.
    std::vector<float> clusterRadius;
    // 2 fine, 1 medium, anything else the coarse sphere.
    int sphereResolution = 0;
    // Unit spheres of 20 × 20, 64 × 64 and 128 × 128 slices and stacks.
    unsigned sphereLists[3] = {0, 0, 0};

    // Labels show at most this many characters of a designation.
    static constexpr size_t kLabelLength = 17;
    // Spheres wholly outside the view are not sent to GL; the image is the same.
    bool skipOutsideView = true;

    // --- drawing, in the current model-view frame (galactic axes, parsecs) ---
    void buildSphereLists();
    // The sphere list sphereResolution chooses.
    unsigned sphereList() const;
    void drawSpheres() const;
    void drawPoints() const;
    void drawLabels(GlyphBatch& batch) const;
};

// Nearby galaxies. Positions in supergalactic axes, megaparsecs; sizes in kiloparsecs.
class NBG1988 {
public:
    explicit NBG1988(catalog::GalaxyTable table);
    virtual ~NBG1988();

    const catalog::GalaxyTable table;
    // Galaxies are also drawn as spheres (with show_galaxies).
    uint8_t draw_galaxy_surface = 0;
    // Unit sphere of 20 × 20 slices and stacks.
    unsigned sphereList = 0;
    // Spheres wholly outside the view are not sent to GL; the image is the same.
    bool skipOutsideView = true;

    // --- drawing, in the current model-view frame (supergalactic axes, megaparsecs) ---
    void buildSphereList();
    // Spheres (with draw_galaxy_surface) and a point for every galaxy.
    void drawMarks() const;
    void drawLabels(GlyphBatch& batch) const;
};

// The supergalactic frame in galactic axes: a supergalactic vector v becomes
// Rz(kLongitude)·Rx(kTilt)·v, so that supergalactic x points to galactic longitude 137.39°
// on the galactic equator and supergalactic z to longitude 47.39°, latitude 6.32°.
namespace supergalacticAxes {
inline constexpr double kLongitude = 137.39; // degrees about galactic z
inline constexpr double kTilt = 83.68;       // degrees about x, applied first
} // namespace supergalacticAxes
