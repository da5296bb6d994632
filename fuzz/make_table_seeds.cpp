// Writes the seeds of the catalogue-table fuzz target: a few real rows of each built table, in
// the current table format. Usage: fuzz_make_table_seeds TABLE_FOLDER OUT_FOLDER

#include "CatalogTables.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

// Copies the listed rows in the order given, duplicates included; every index must lie within all.
template <class T> std::vector<T> Rows(const std::vector<T>& all, const std::vector<int>& rows) {
    std::vector<T> out;
    for (int row : rows)
        out.push_back(all[static_cast<std::size_t>(row)]);
    return out;
}

// Evenly spaced row indices from 0 to count - 1. For count 100 and wanted 5: 99·i/4 gives 0, 24,
// 49, 74 and 99. For count 3 it stops at three rows, 0, 0 and 1, duplicates included; for count 0
// it returns none.
std::vector<int> Spread(int count, int wanted) {
    std::vector<int> rows;
    for (int i = 0; i < wanted && i < count; ++i)
        rows.push_back(static_cast<int>(static_cast<long long>(count - 1) * i / std::max(wanted - 1, 1)));
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TABLE_FOLDER OUT_FOLDER\n", argv[0]);
        // Status 2 for wrong usage, 1 for any exception raised by loading or saving.
        return 2;
    }
    const std::filesystem::path in = argv[1], out = argv[2];
    std::filesystem::create_directories(out);
    try {
        const catalog::StarTable stars = catalog::loadStarTable(in / catalog::kStarTableFile);
        std::vector<int> rows = Spread(stars.count, 5);
        for (int i = 0; i < stars.count; ++i)
            if (stars.hip[static_cast<std::size_t>(i)] == 32349) rows.push_back(i); // Sirius
        catalog::StarTable few;
        // The table is sized for the catalogue rows before the Sun's row is appended, so the count
        // covers only those rows and the Sun's entry comes last.
        few.resize(static_cast<int>(rows.size()));
        rows.push_back(stars.sunIndex());
        few.hip = Rows(stars.hip, rows);
        // Every column goes through the same row list, so the copied columns stay row-aligned.
        for (auto [to, from] : {std::pair{&few.ra, &stars.ra},
                                {&few.dec, &stars.dec},
                                {&few.vmag, &stars.vmag},
                                {&few.parallax, &stars.parallax},
                                {&few.parallaxError, &stars.parallaxError},
                                {&few.pmRA, &stars.pmRA},
                                {&few.pmDEC, &stars.pmDEC},
                                {&few.bv, &stars.bv},
                                {&few.vi, &stars.vi},
                                {&few.radialVelocity, &stars.radialVelocity},
                                {&few.temperature, &stars.temperature}})
            *to = Rows(*from, rows);
        few.catalogPosition = Rows(stars.catalogPosition, rows);
        few.catalogVelocity = Rows(stars.catalogVelocity, rows);
        catalog::saveStarTable(out / "stars.tbl", few);

        const catalog::ClusterTable clusters = catalog::loadClusterTable(in / catalog::kClusterTableFile);
        const std::vector<int> clusterRows = Spread(clusters.count(), 4);
        catalog::ClusterTable someClusters;
        // The cluster columns share clusterRows for the same reason; the galaxy columns below
        // share galaxyRows.
        someClusters.clusterPosition = Rows(clusters.clusterPosition, clusterRows);
        someClusters.clusterDiameter = Rows(clusters.clusterDiameter, clusterRows);
        someClusters.clusterDistance = Rows(clusters.clusterDistance, clusterRows);
        someClusters.clusterName = Rows(clusters.clusterName, clusterRows);
        catalog::saveClusterTable(out / "clusters.tbl", someClusters);

        const catalog::GalaxyTable galaxies = catalog::loadGalaxyTable(in / catalog::kGalaxyTableFile);
        const std::vector<int> galaxyRows = Spread(galaxies.count(), 4);
        catalog::GalaxyTable someGalaxies;
        someGalaxies.galaxyPosition = Rows(galaxies.galaxyPosition, galaxyRows);
        someGalaxies.galaxySize = Rows(galaxies.galaxySize, galaxyRows);
        someGalaxies.galaxyName = Rows(galaxies.galaxyName, galaxyRows);
        catalog::saveGalaxyTable(out / "galaxies.tbl", someGalaxies);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
