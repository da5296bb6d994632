#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts of the star page: catalogue coordinates, the star-list lines that the HIP field
// and the live-show star list offer, and the one-line description of the selected star
// that the main window's caption shows. UTF-8.
namespace startexts {

// Right ascension in degrees [0, 360) as hours, minutes and seconds: "14 15 39.70".
std::string formatRA(double raDegrees);
// Declination in degrees as signed degrees, minutes and seconds: "+19 10 56.6", "-00 30 00.0".
std::string formatDEC(double decDegrees);

// The two parts of a star-list line ("name:HIP"). The name part: the text before the last
// ":" without tabs and without leading and trailing spaces; empty without a ":". The
// number part: the text after the last ":" (the whole line without one) with every space
// and tab removed; "0" when the name part is exactly "太陽" (the Sun).
std::string listLineName(std::string_view line);
std::string listLineNumber(std::string_view line);
// The leading decimal integer of a text (an optional sign, then digits); 0 without one.
int leadingHipNumber(std::string_view text);

// The name a line gives its star, for showing beside the HIP number: the name part, or for
// a line without ":" what follows its leading number (" 32349 シリウス" gives "シリウス").
std::string displayName(std::string_view line);

// What the caption says about a selected star (not the Sun): the HIP number, or the number
// and name of the last list line naming that star, then the magnitude and distance seen
// from the viewpoint and the absolute magnitude:
// "32349 シリウス -1.44等 8.6光年 (絶対等級:1.45等)".
std::string starCaption(int hip, const std::vector<std::string>& listLines, double viewMagnitude,
                        double viewDistanceParsecs, double absoluteMagnitude);
// The same for the Sun: "太陽-26.74等 0光年 (絶対等級:4.83等)".
std::string sunCaption(double viewMagnitude, double viewDistanceParsecs, double absoluteMagnitude);

} // namespace startexts
