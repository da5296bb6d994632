// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commands of astervane-catalog: `build` turns the source catalogues into the tables,
// `info` shows what the tables hold.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace catalog::builder {

// The source files, relative to the source folder; each may also be there compressed, with
// ".gz" added to its name (findSourceFile).
inline constexpr const char* kStarSource = "hipparcos/hip_merged.csv.gz";
inline constexpr const char* kRadialVelocitySource = "radial_velocities/pulkovo_III_252_table8.tsv";
inline constexpr const char* kClusterSource = "open_clusters/daml02_clusters.txt";
inline constexpr const char* kGalaxySource = "galaxies/nearby_galaxies_sg.csv";

struct ToolDefaults {
    std::filesystem::path sources; // used when `build` gets no --sources
    std::filesystem::path tables;  // output of `build` and input of `info` by default
};

// Runs one command line (without the program name); returns the exit status.
int runCatalogTool(const std::vector<std::string>& args, const ToolDefaults& defaults, std::ostream& out,
                   std::ostream& err);

} // namespace catalog::builder
