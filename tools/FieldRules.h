#pragma once

#include <string_view>

// How the star window's edit boxes read their text and check the value before it is used.
// Every box is read on every change of its text: its leading decimal number, 0 for empty
// or non-numeric text. Then one rule applies: clamp (values outside a range take the nearer
// bound), wrap (360 is added or subtracted until the angle lies in the range) or only-if
// (a value failing the condition is ignored and the setting keeps its previous value).
namespace fieldrules {

// The leading decimal number of text: blanks, an optional sign, digits with an optional
// point and fraction, an optional exponent. 0 when text does not begin with a number; an
// exponent too large for a double gives an infinity.
double leadingNumber(std::string_view text);
// The same in extended precision, for the speeds that are shown with 20 decimals.
long double leadingNumberExtended(std::string_view text);

// The leading number truncated toward zero and held within the range of int.
int leadingInteger(std::string_view text);

inline double clampTo(double v, double lo, double hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

// The angle moved into [lo, hi] by whole turns; a value already inside stays as it is
// (360 stays 360 in [0, 360]). Infinities and not-a-numbers cannot be wrapped: false.
bool wrapDegrees(double& v, double lo, double hi);

} // namespace fieldrules
