// Reading and checking the numbers typed into the star window's fields.
#include "FieldRules.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace fieldrules {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The extent of the number at text[i…]: digits, an optional point and fraction, and an
// exponent only when digits follow it. Returns the end, or i when no digit is there.
size_t numberEnd(std::string_view text, size_t i) {
    size_t j = i, digits = 0;
    while (j < text.size() && isDigit(text[j]))
        ++j, ++digits;
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && isDigit(text[j]))
            ++j, ++digits;
    }
    if (digits == 0) return i;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        size_t k = j + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (k < text.size() && isDigit(text[k])) {
            while (k < text.size() && isDigit(text[k]))
                ++k;
            j = k;
        }
    }
    return j;
}

// The decimal order of magnitude of a number too large or too small for a double: the
// place of its first significant digit, moved by its exponent.
long decimalOrder(const std::string& number) {
    const size_t e = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) return 0;
    long order = first < point ? long(point - first) : -long(first - point);
    if (e != std::string::npos)
        order += std::clamp(std::strtol(number.c_str() + e + 1, nullptr, 10), -1000000000L, 1000000000L);
    return order;
}

} // namespace

long double leadingNumberExtended(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t end = numberEnd(text, i);
    if (end == i) return 0;
    // from_chars does not take a bare leading point; its result does not depend on the locale.
    std::string digits(text.substr(i, end - i));
    if (digits[0] == '.') digits.insert(0, 1, '0');
    long double v = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (result.ec == std::errc::result_out_of_range)
        v = decimalOrder(digits) > 0 ? std::numeric_limits<long double>::infinity() : 0.0L;
    return negative ? -v : v;
}

double leadingNumber(std::string_view text) {
    const long double v = leadingNumberExtended(text);
    // Beyond the range of a double is an infinity like any other too large number.
    if (v > std::numeric_limits<double>::max()) return std::numeric_limits<double>::infinity();
    if (v < -std::numeric_limits<double>::max()) return -std::numeric_limits<double>::infinity();
    return double(v);
}

int leadingInteger(std::string_view text) {
    const double v = std::trunc(leadingNumber(text));
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}

bool wrapDegrees(double& v, double lo, double hi) {
    if (!std::isfinite(v)) return false;
    // Large angles are first reduced, so that the turns below stay few.
    if (std::fabs(v) > 1e6) v = std::fmod(v, 360.0);
    while (v > hi)
        v -= 360;
    while (v < lo)
        v += 360;
    return true;
}

} // namespace fieldrules
