// Texts of the star page.
#include "StarTexts.h"

#include "PictureFormat.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace startexts {

namespace {

// An integer below 10 with a leading zero.
std::string twoDigits(int v) {
    // Pads one-digit values to two characters: 9 gives "09", 12 stays "12".
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string rightAligned(const std::string& s, size_t width) {
    // Pads on the left with spaces up to width; a longer string comes back whole, never cut.
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Seconds in fixed point: below 10 a leading "0" and a field one narrower.
std::string seconds(double s, int decimals, int width) {
    // A fixed buffer; snprintf cuts any longer text to fit it. For example, seconds(3.5, 2, 5)
    // writes "0" and then "%4.2f", giving "03.50".
    char buf[64];
    if (s < 10)
        std::snprintf(buf, sizeof buf, "0%*.*f", width - 1, decimals, s);
    else
        std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, s);
    return buf;
}

// The caption's tail: magnitude, distance in light years and absolute magnitude.
std::string magnitudeAndDistance(double viewMagnitude, double viewDistanceParsecs, double absoluteMagnitude) {
    // A distance in parsecs times 3.262 gives light years, so 2.64 parsecs shows as "8.6".
    return formatPicture(viewMagnitude, "###0.##") + "等 " +
           formatPicture(viewDistanceParsecs * 3.262, "###0.#") +
           "光年 (絶対等級:" + formatPicture(absoluteMagnitude, "###0.##") + "等)";
}

std::string withoutChars(std::string_view text, std::string_view chars) {
    std::string out;
    for (char c : text)
        if (chars.find(c) == std::string_view::npos) out += c;
    return out;
}

} // namespace

std::string formatRA(double ra) {
    // Dividing degrees by 15 gives hours. For 213.915: h=14, m=int(3.915*4)=15,
    // s=(3.915-3.75)*240=39.6, giving "14 15 39.60".
    const int h = int(ra / 15);
    const int m = int((ra - 15 * h) * 60 / 15);
    const double s = (ra - 15 * h - 15.0 * m / 60) * 3600 / 15;
    return rightAligned(twoDigits(h), 2) + rightAligned(twoDigits(m), 3) + rightAligned(seconds(s, 2, 5), 6);
}

std::string formatDEC(double dec) {
    // int() cuts toward zero, so -0.5 gives d=0. The sign is therefore taken from dec, not d, and
    // the minutes and seconds are made positive with it.
    const int d = int(dec); // toward zero
    const int sign = dec >= 0 ? 1 : -1;
    const int m = int((dec - d) * sign * 60);
    const double s = (dec * sign - d * sign - m / 60.0) * 3600;
    std::string degrees;
    // The dec test keeps -0.5 (d=0) out of this branch, so it shows "-00 30 00.0".
    if (dec >= 0 && d < 10)
        degrees = "+0" + std::to_string(d);
    else if (d >= 10)
        degrees = "+" + std::to_string(d);
    else if (dec < 0 && d > -10)
        degrees = "-0" + std::to_string(-d);
    else
        degrees = std::to_string(d);
    return rightAligned(degrees, 3) + rightAligned(twoDigits(m), 3) + rightAligned(seconds(s, 1, 4), 5);
}

std::string listLineName(std::string_view line) {
    // The last colon splits the line, so a name may itself hold colons.
    const size_t colon = line.rfind(':');
    if (colon == std::string_view::npos) return "";
    std::string name = withoutChars(line.substr(0, colon), "\t");
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string listLineNumber(std::string_view line) {
    // The Sun's line always yields "0", whatever its number part holds.
    if (listLineName(line) == "太陽") return "0";
    const size_t colon = line.rfind(':');
    // Without a colon the whole line loses its blanks, so " 32349 シリウス" becomes "32349シリウス", which
    // leadingHipNumber reads as 32349.
    return withoutChars(colon == std::string_view::npos ? line : line.substr(colon + 1), " \t");
}

int leadingHipNumber(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    // A sign counts only as the first character.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min<long long>(v * 10 + (text[i] - '0'), INT_MAX);
    return int(negative ? -v : v);
}

std::string displayName(std::string_view line) {
    std::string name = listLineName(line);
    // A line with a colon returns its name part even when that part is empty.
    if (!name.empty() || line.find(':') != std::string_view::npos) return name;
    // "  7588 アケルナル": the text after the number.
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) return "";
    size_t j = i;
    while (j < line.size() && line[j] >= '0' && line[j] <= '9')
        ++j;
    // A line with no leading digits gives its whole trimmed text.
    if (j == i) return std::string(line.substr(i, line.find_last_not_of(" \t") - i + 1));
    const size_t k = line.find_first_not_of(" \t", j);
    // A line that holds only a number gives an empty name.
    if (k == std::string_view::npos) return "";
    return std::string(line.substr(k, line.find_last_not_of(" \t") - k + 1));
}

std::string starCaption(int hip, const std::vector<std::string>& listLines, double viewMagnitude,
                        double viewDistanceParsecs, double absoluteMagnitude) {
    // This is the label when no list line matches. Each later match replaces it, so the last
    // matching line wins.
    std::string label = formatPicture(hip, "#######") + "  ";
    for (const std::string& line : listLines) {
        const std::string number = listLineNumber(line);
        // A line matches by the leading integer of its number part, so trailing text after the
        // digits is ignored.
        if (leadingHipNumber(number) != hip) continue;
        // A "name:HIP" line gives its two parts; a built-in " 32349 シリウス" line would glue
        // number and name together, so it gives the number and the name after it.
        if (line.find(':') != std::string::npos)
            label = number + " " + listLineName(line) + " ";
        else
            label = std::to_string(hip) + " " + displayName(line) + " ";
    }
    return label + magnitudeAndDistance(viewMagnitude, viewDistanceParsecs, absoluteMagnitude);
}

std::string sunCaption(double viewMagnitude, double viewDistanceParsecs, double absoluteMagnitude) {
    return "太陽" + magnitudeAndDistance(viewMagnitude, viewDistanceParsecs, absoluteMagnitude);
}

} // namespace startexts
