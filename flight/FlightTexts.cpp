// Flight display texts and the motion unit boxes.
#include "FlightTexts.h"

#include <charconv>
#include <cmath>

namespace {

// A duration in seconds in the largest fitting unit.
std::string durationIn(long double seconds, std::string_view picture) {
    // Thresholds are a 365-day year, a day and an hour, each compared with strict "greater than":
    // exactly 86400 seconds still shows in hours, as 24 of them.
    if (seconds > 31536000) return formatPicture(seconds / 31536000, picture) + "年";
    if (seconds > 86400) return formatPicture(seconds / 86400, picture) + "日";
    if (seconds > 3600) return formatPicture(seconds / 3600, picture) + "時間";
    return formatPicture(seconds, picture) + "秒";
}

} // namespace

// Nineteen decimals keep the nines of a β near light speed visible; a β that still rounds to 1 at
// nineteen decimals gets the fixed "+c" text.
std::string maxSpeedText(long double betaMax) {
    const std::string t = formatPicture(betaMax, "#0.###################");
    if (t == "1") return "0.999999999999999999+c";
    // Any nonzero β, negative included, is printed as it came out; only an exact zero reaches the
    // classical-limit text.
    if (betaMax != 0) return t + "c";
    return "0c(classical limit)";
}

std::string durationText(long double betaMax, long double k, float flightTime) {
    if (betaMax == 0) return "--";
    // The multiplier is rounded to a whole number, half away from zero: with k = 2.5 and 20 s, the
    // text is 50 seconds followed by a multiplier of 3.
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
    // Example: β = 0.5 uses "#0.00" and shows "50.00%"; β = 0.99995 is above 0.9999 but not above
    // bounds[0], so decimals = 3 and the text is "99.995%".
    if (beta <= 0.9999L) {
        decimals = 2;
    } else {
        for (int i = 0; i < 11; ++i)
            if (beta <= bounds[i]) {
                decimals = i + 3;
                break;
            }
        // Past every bound, β gets 14 decimals if it does not exceed the largest double below 1,
        // and 15 otherwise.
        if (decimals == 15 && beta <= (long double)std::nextafter(1.0, 0.0)) decimals = 14;
    }
    const std::string picture = decimals == 2 ? "#0.00" : "#0." + std::string(size_t(decimals), '#');
    const std::string t = formatPicture(100 * beta, picture);
    // Rounding can turn a β just below 1 into "100", so that case gets its own text.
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
    // std::from_chars takes neither leading blanks nor a '+', so both are skipped here; a '-' is
    // left for from_chars to read.
    if (i < text.size() && text[i] == '+') ++i;
    float v = 0;
    const std::from_chars_result read = std::from_chars(text.data() + i, text.data() + text.size(), v);
    // Anything after the number is ignored, because only the error code is checked and not
    // read.ptr.
    return read.ec == std::errc() ? v : 0.0f;
}
