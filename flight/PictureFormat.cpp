// Numbers in picture formats.
#include "PictureFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string formatPicture(long double value, std::string_view picture) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";

    const size_t dot = picture.find('.');
    const std::string_view intPicture = picture.substr(0, dot);
    const std::string_view fracPicture = dot == std::string_view::npos ? "" : picture.substr(dot + 1);
    size_t minInt = 0, minFrac = 0;
    // Each '0' in the picture is a required digit: integer zeros set the least number of integer
    // digits, fraction zeros the least number of decimals kept.
    for (char c : intPicture)
        minInt += c == '0';
    for (char c : fracPicture)
        minFrac += c == '0';
    const size_t maxFrac = fracPicture.size();

    // 18 significant digits: d.ddddddddddddddddde±x
    char buf[64];
    // "%.17Le" of the magnitude writes one digit, a point and 17 more digits, then the exponent;
    // the sign is added back at the end.
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    std::string digits;
    digits += buf[0];
    const char* p = buf + 2;
    while (*p != 'e')
        digits += *p++;
    const long exponent = std::strtol(p + 1, nullptr, 10);

    // Digits before the point, then split into the integer and fraction digits.
    long point = exponent + 1;
    if (point < 0) {
        digits.insert(0, size_t(-point), '0');
        point = 0;
    }
    // Beyond 18 digits the integer part is filled with zeros: 1e20 needs 21 digits, so 3 zeros are
    // appended.
    if (size_t(point) > digits.size()) digits.append(size_t(point) - digits.size(), '0');
    std::string whole = digits.substr(0, size_t(point));
    std::string frac = digits.substr(size_t(point));

    if (frac.size() > maxFrac) {
        // Rounds half away from zero by checking only the first digit dropped. Example: 0.996 with
        // "#0.##" keeps "99", the carry turns it into "00", and an empty whole part becomes "1".
        const bool up = frac[maxFrac] >= '5';
        frac.resize(maxFrac);
        if (up) {
            // Carry through the fraction, then the integer digits.
            size_t i = frac.size();
            bool carry = true;
            while (carry && i > 0) {
                if (frac[--i] == '9') {
                    frac[i] = '0';
                } else {
                    ++frac[i];
                    carry = false;
                }
            }
            i = whole.size();
            while (carry && i > 0) {
                if (whole[--i] == '9') {
                    whole[i] = '0';
                } else {
                    ++whole[i];
                    carry = false;
                }
            }
            if (carry) whole.insert(0, 1, '1');
        }
    }
    // Trailing zeros are dropped down to minFrac, and leading zeros are dropped before padding to
    // minInt, so a picture of only "#" prints 0 as "".
    while (frac.size() > minFrac && frac.back() == '0')
        frac.pop_back();
    const size_t firstNonZero = whole.find_first_not_of('0');
    whole.erase(0, firstNonZero == std::string::npos ? whole.size() : firstNonZero);
    if (whole.size() < minInt) whole.insert(0, minInt - whole.size(), '0');

    // A negative value that rounds to all zeros gets no minus sign, so no "-0" text appears.
    const bool zero =
        whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
    std::string out = value < 0 && !zero ? "-" : "";
    out += whole;
    if (!frac.empty()) out += "." + frac;
    return out;
}
