#pragma once

#include <string>

// Text rules of the map-mode scale bar. The bar itself is Hipparcos::drawScaleBar.
namespace scalebar {

// Parsecs in one light year, as the scale field converts it.
inline constexpr double kParsecsPerLightYear = 0.30674846625766873;

// The label above the bar. With the automatic unit: the length in light years (parsecs ×
// 3.26) followed by "光年" — whole numbers from 0.3 parsecs up, one optional decimal below.
// With a fixed unit: the scale field's text followed by the unit list's text.
std::string scaleBarLabel(float scaleLength, bool automaticUnit, const std::string& fieldText,
                          const std::string& unitText);

// The scale field's text for a map width: a power of ten below the width ("0.1" below 0.5);
// fieldText unchanged from 10^11 up (and for a width that is not a number).
std::string autoScale(double width_ortho, const std::string& fieldText);

// The scale length in parsecs for the field's value: light years with the light-year and
// automatic units, parsecs otherwise.
inline float scaleLengthFromField(double value, bool inLightYears) {
    return float(inLightYears ? value * kParsecsPerLightYear : value);
}

} // namespace scalebar
