// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Japanese names the default sky shows, written by the project.

#include <optional>
#include <string_view>
#include <utility>

namespace defaults {

// The constellation's Japanese name for a figure header of the figure file ("Orion" →
// "オリオン座"); the parts of a constellation drawn in parts share one name. Empty when the
// table has none.
std::string_view japaneseConstellationName(std::string_view figure);

// The label direction (RA, DEC in degrees) of a constellation whose figure has no lines:
// the centre of its area of the sky.
std::optional<std::pair<float, float>> labelDirectionWithoutFigure(std::string_view figure);

// The katakana name of a star, by its IAU name ("Sirius" → "シリウス"); empty when the
// table has none.
std::string_view japaneseStarName(std::string_view iauName);

// The Sun's entry of the star-name file.
inline constexpr std::string_view kSunName = "太陽";

} // namespace defaults
