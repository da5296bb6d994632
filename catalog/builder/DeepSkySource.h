#pragma once

// Building the open-cluster and galaxy tables from their source catalogues.

#include "CatalogTables.h"

#include <filesystem>

namespace catalog::builder {

// Every cluster of the fixed-width open-cluster catalogue that has both a distance and an
// apparent diameter, in file order, placed in galactic axes. `skipped` counts the rest.
ClusterTable readClusters(const std::filesystem::path& file, int& skipped);

// Every row of the nearby-galaxy list (name, supergalactic x y z in Mpc, size in kpc).
GalaxyTable readGalaxies(const std::filesystem::path& file);

} // namespace catalog::builder
