/*
 * Builds the cluster and galaxy catalogues from their loaded tables, and gives each cluster a
 * linear radius of tan(half its diameter) × distance.
 */
#include "DeepSky.h"

#include <cmath>

DAML02::DAML02(catalog::ClusterTable t) : table(std::move(t)), clusterRadius(table.count()) {
    for (int i = 0; i < table.count(); ++i)
        clusterRadius[i] = float(std::tan(M_PI * table.clusterDiameter[i] / 21600.0) * table.clusterDistance[i]);
}

DAML02::~DAML02() = default;

NBG1988::NBG1988(catalog::GalaxyTable t) : table(std::move(t)) {}

NBG1988::~NBG1988() = default;
