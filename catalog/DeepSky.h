#pragma once

#include "CatalogTables.h"

#include <vector>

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
    unsigned sphereLists[3] = {0, 0, 0};
};

// Nearby galaxies. Positions in supergalactic axes, megaparsecs; sizes in kiloparsecs.
class NBG1988 {
public:
    explicit NBG1988(catalog::GalaxyTable table);
    virtual ~NBG1988();

    const catalog::GalaxyTable table;
    uint8_t draw_galaxy_surface = 0;
    unsigned sphereList = 0;
};
