// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The default sky that a first start shows: default.avl (the constellation figures with
// their Japanese names) and default.avn (the Japanese names of the named stars), built from
// the published sources when the program is built.

#include "CatalogTables.h"
#include "DefaultSources.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace defaults {

inline constexpr const char* kConstellationFile = "default.avl";
inline constexpr const char* kStarNameFile = "default.avn";

// How many of the brightest named stars must have a Japanese name.
inline constexpr size_t kRequiredStarNames = 150;

// The constellation text of the figures: one constellation per Japanese name (the parts of
// a constellation drawn in parts join), each polyline a line of the stars the table holds,
// the name label at the centre of the figure's largest part, at the catalogue epoch in the
// default colour. Stars the table lacks split their polyline and are reported in warnings.
// Throws std::runtime_error when a figure has no Japanese name.
std::string defaultConstellationText(std::shared_ptr<const catalog::StarTable> stars,
                                     const std::vector<Figure>& figures, std::vector<std::string>& warnings);

// The star-name lines: the Sun first, then "<Japanese name>:<HIP>" for every named star in
// the table that has a Japanese name, in the order of the Japanese names. Throws
// std::runtime_error when one of the `required` brightest named stars in the table has no
// Japanese name.
std::vector<std::string> defaultStarNameLines(const catalog::StarTable& stars, std::vector<NamedStar> named,
                                              std::vector<std::string>& warnings,
                                              size_t required = kRequiredStarNames);

// astervane-defaults: `--sources DIR --stars FILE --out DIR`; returns the exit status.
int runDefaultsTool(const std::vector<std::string>& args, const std::filesystem::path& defaultSources,
                    std::ostream& out, std::ostream& err);

} // namespace defaults
