// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's built-in catalogue tables as they are stored beside the programs.
//
// Each table is one little-endian file: a 20-byte header (8-byte magic, format version,
// row count, CRC-32 of everything after the header) followed by one array per field
// (structure of arrays). Strings are stored as an offset array (count + 1 uint32 offsets)
// followed by the bytes, so designations are kept whole. The catalogue builder writes them;
// the program loads them at start. Every number in a table is finite: the writer refuses a
// table that is not, and the loader refuses a file whose checksum or values are wrong, so a
// damaged table stops the program with a message instead of drawing garbage.

#include "Vector.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace catalog {

inline constexpr const char* kStarTableFile = "stars.tbl";
inline constexpr const char* kClusterTableFile = "clusters.tbl";
inline constexpr const char* kGalaxyTableFile = "galaxies.tbl";

// Raised whenever the layout of any table file changes; older files are refused.
inline constexpr uint32_t kTableFormatVersion = 2;

// A table file that is missing or damaged; what() names the file.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The star table. `count` stars at indices 0 … count-1 in ascending RA; every array has
// count + 1 entries, the last one the Sun's slot (hip 0, position 0, vmag -26.74, bv 0.65,
// temperature 5800, 0 elsewhere). Units: degrees, milliarcseconds, mas/yr, km/s, kelvin,
// parsecs and parsecs per year.
struct StarTable {
    int count = 0;
    std::vector<int32_t> hip;
    std::vector<float> ra, dec, vmag, parallax, parallaxError, pmRA, pmDEC, bv, vi, radialVelocity,
        temperature;
    std::vector<Vector> catalogPosition, catalogVelocity;

    int sunIndex() const { return count; }
    // Resizes every array to n stars plus the Sun's slot and fills the Sun's slot.
    void resize(int n);
};

// Open clusters: galactic axes (x toward l = 0°, y toward l = 90°, z toward the north
// galactic pole), parsecs; apparent diameter in arc minutes.
struct ClusterTable {
    std::vector<Vector> clusterPosition;
    std::vector<float> clusterDiameter, clusterDistance;
    std::vector<std::string> clusterName;
    int count() const { return int(clusterName.size()); }
};

// Nearby galaxies: supergalactic axes, megaparsecs; linear size in kiloparsecs (0 unknown).
struct GalaxyTable {
    std::vector<Vector> galaxyPosition;
    std::vector<float> galaxySize;
    std::vector<std::string> galaxyName;
    int count() const { return int(galaxyName.size()); }
};

StarTable loadStarTable(const std::filesystem::path& file);
ClusterTable loadClusterTable(const std::filesystem::path& file);
GalaxyTable loadGalaxyTable(const std::filesystem::path& file);

// Writers replace the file atomically (temporary file, then rename). Failures throw
// TableError naming the file and the reason.
void saveStarTable(const std::filesystem::path& file, const StarTable& table);
void saveClusterTable(const std::filesystem::path& file, const ClusterTable& table);
void saveGalaxyTable(const std::filesystem::path& file, const GalaxyTable& table);

// Writes the three tables into `folder` (kStarTableFile, kClusterTableFile, kGalaxyTableFile)
// as one set: all of them are replaced, or, when any write or rename fails, none is and the
// old files stay as they were.
void saveTables(const std::filesystem::path& folder, const StarTable& stars, const ClusterTable& clusters,
                const GalaxyTable& galaxies);

} // namespace catalog
