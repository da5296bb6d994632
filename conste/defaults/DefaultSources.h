// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The published sources of the default sky: constellation figures and star names.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace defaults {

// Paths inside the catalogue source folder (a ".gz" beside either is read as well).
inline constexpr const char* kFigureSource = "constellations/constellation_lines_iau.dat";
inline constexpr const char* kStarNameSource = "star_names/iau_wgsn_star_names.txt";

// One stick figure: the name of its "* Name" header and its polylines of HIP numbers.
// A constellation drawn in separate parts has one figure per part ("SerpensA",
// "SerpensB").
struct Figure {
    std::string name;
    std::vector<std::vector<int32_t>> polylines;
};

// Reads the figure file: "#" comments, "* Name" headers, and one JSON array of HIP numbers
// as strings per polyline ("677*": the star belongs to a neighbouring constellation).
// Throws catalog::builder::SourceError naming the line on anything else.
std::vector<Figure> parseFigures(const std::filesystem::path& file, std::string_view text);

// A star of the IAU catalogue of star names that has a HIP number.
struct NamedStar {
    std::string name; // the ASCII name, e.g. "Rigil Kentaurus"
    int32_t hip = 0;
    float magnitude = 0;
};

// Reads the star-name catalogue (fixed columns, "#" comments); names without a HIP number
// are left out. Throws catalog::builder::SourceError naming the line when a row is damaged.
std::vector<NamedStar> parseNamedStars(const std::filesystem::path& file, std::string_view text);

// The content of a source file inside the folder, plain or gzipped ("<path>.gz").
std::string readSource(const std::filesystem::path& folder, const char* relativePath);

} // namespace defaults
