// Flight display texts and the motion unit boxes.
#include "FlightTexts.h"

#include <charconv>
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
    for (char c : intPicture)
        minInt += c == '0';
    for (char c : fracPicture)
        minFrac += c == '0';
    const size_t maxFrac = fracPicture.size();

    // 18 significant digits: d.ddddddddddddddddde±x
    char buf[64];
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
    if (size_t(point) > digits.size()) digits.append(size_t(point) - digits.size(), '0');
    std::string whole = digits.substr(0, size_t(point));
    std::string frac = digits.substr(size_t(point));

    if (frac.size() > maxFrac) {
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
    while (frac.size() > minFrac && frac.back() == '0')
        frac.pop_back();
    const size_t firstNonZero = whole.find_first_not_of('0');
    whole.erase(0, firstNonZero == std::string::npos ? whole.size() : firstNonZero);
    if (whole.size() < minInt) whole.insert(0, minInt - whole.size(), '0');

    const bool zero =
        whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
    std::string out = value < 0 && !zero ? "-" : "";
    out += whole;
    if (!frac.empty()) out += "." + frac;
    return out;
}

namespace {

// A duration in seconds in the largest fitting unit.
std::string durationIn(long double seconds, std::string_view picture) {
    if (seconds > 31536000) return formatPicture(seconds / 31536000, picture) + "年";
    if (seconds > 86400) return formatPicture(seconds / 86400, picture) + "日";
    if (seconds > 3600) return formatPicture(seconds / 3600, picture) + "時間";
    return formatPicture(seconds, picture) + "秒";
}

} // namespace

std::string maxSpeedText(long double betaMax) {
    const std::string t = formatPicture(betaMax, "#0.###################");
    if (t == "1") return "0.999999999999999999+c";
    if (betaMax != 0) return t + "c";
    return "0c(classical limit)";
}

std::string durationText(long double betaMax, long double k, float flightTime) {
    if (betaMax == 0) return "--";
    return durationIn(k * flightTime, "#0.#") + "(" + formatPicture(k, "####################0") + "倍速)";
}

std::string currentSpeedText(long double beta) {
    // "#0.00" up to 0.9999; one more decimal for each further nine of the bound up to
    // fifteen nines; then 14 decimals up to the largest double below 1, 15 above it.
    static const long double bounds[] = {0.99999L,          0.999999L,         0.9999999L,
                                         0.99999999L,       0.999999999L,      0.9999999999L,
                                         0.99999999999L,    0.999999999999L,   0.9999999999999L,
                                         0.99999999999999L, 0.999999999999999L};
    int decimals = 15;
    if (beta <= 0.9999L) {
        decimals = 2;
    } else {
        for (int i = 0; i < 11; ++i)
            if (beta <= bounds[i]) {
                decimals = i + 3;
                break;
            }
        if (decimals == 15 && beta <= (long double)std::nextafter(1.0, 0.0)) decimals = 14;
    }
    const std::string picture = decimals == 2 ? "#0.00" : "#0." + std::string(size_t(decimals), '#');
    const std::string t = formatPicture(100 * beta, picture);
    if (t == "100") return "99.9999999999999999%以上";
    return t + "%";
}

std::string properTimeText(long double betaMax, long double properTime) {
    if (betaMax == 0) return "--";
    return durationIn(properTime, "#0.0");
}

std::string aberrationBetaText(long double beta) {
    return formatPicture(beta, "0.######");
}

float motionUnitFromText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '+') ++i;
    float v = 0;
    const std::from_chars_result read = std::from_chars(text.data() + i, text.data() + text.size(), v);
    return read.ec == std::errc() ? v : 0.0f;
}
