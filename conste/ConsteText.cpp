// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation text: what the editor page shows and what the files hold.
//
// A block per constellation: "Name:", "Pos:", "Epoch:", "Visible:" and "Color4ub:" lines,
// then a "Lines: {" block of positions (y, z, x and magnitude per point, "-1" after each
// line) for programs that only want coordinates, and a "HIP: {" block of HIP numbers from
// which the points are rebuilt when the text is read back.
#include "CatalogueLookup.h"
#include "HippConste.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// Numbers are written and read the same way whatever the user's locale.
std::string fixed2(float v) {
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    return {buf, r.ptr};
}

// At most six significant digits. An exponent would read back as two numbers ("1e-05" is
// "1" and "-05"), so such values are written with six decimals instead.
std::string general6(float v) {
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    if (std::memchr(buf, 'e', size_t(r.ptr - buf)))
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return {buf, r.ptr};
}

std::string rightAligned9(const std::string& s) {
    return s.size() >= 9 ? s : std::string(9 - s.size(), ' ') + s;
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading decimal number of a token (0 when it has none).
float leadingFloat(std::string_view token) {
    float v = 0;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    return r.ec == std::errc() ? v : 0.0f;
}

// The leading decimal integer of a token (0 when it has none or it does not fit).
int32_t leadingInteger(std::string_view token) {
    int32_t v = 0;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    return r.ec == std::errc() ? v : 0;
}

// Maximal runs of the characters that pass the test.
template <typename Test> std::vector<std::string_view> tokens(std::string_view line, Test inToken) {
    std::vector<std::string_view> out;
    size_t start = std::string_view::npos;
    for (size_t k = 0; k <= line.size(); ++k) {
        const bool in = k < line.size() && inToken(line[k]);
        if (in && start == std::string_view::npos) start = k;
        if (!in && start != std::string_view::npos) {
            out.push_back(line.substr(start, k - start));
            start = std::string_view::npos;
        }
    }
    return out;
}

bool contains(std::string_view line, std::string_view key) {
    return line.find(key) != std::string_view::npos;
}

} // namespace

std::string HippConste::writeText() const {
    std::string out;
    // Only the label direction of the first block comes before an "Epoch:" line; from that
    // line on every number has two decimals.
    bool fixedNotation = false;
    for (const Constellation& c : constellations) {
        out += "Name:  " + c.name + "\n";
        auto direction = [&](float v) { return fixedNotation ? fixed2(v) : general6(v); };
        out += "Pos:   " + direction(c.ra) + "  " + direction(c.dec) + "\n";
        out += "Epoch: " + fixed2(c.epoch) + "\n";
        fixedNotation = true;
        out += std::string("Visible:  ") + (c.visible ? "1" : "0") + "\n";
        out += "Color4ub: " + std::to_string(c.color[0]) + "  " + std::to_string(c.color[1]) + "  " +
               std::to_string(c.color[2]) + "  " + std::to_string(c.color[3]) + "\n";
        const bool firstHasPoints = !c.lines.empty() && !c.lines.front().positions.empty();
        if (firstHasPoints) {
            out += "Lines: {\n";
            for (const Line& line : c.lines) {
                for (size_t k = 0; k < line.positions.size(); ++k) {
                    const Vector p = line.positions[k];
                    const float magnitude = k < line.magnitudes.size() ? line.magnitudes[k] : 0.0f;
                    for (const float v : {p.y, p.z, p.x, magnitude})
                        out += "  " + rightAligned9(fixed2(v));
                    out += "\n";
                }
                out += "-1\n";
            }
            out += "}\n";
        }
        const bool firstHasHip = !c.lines.empty() && !c.lines.front().hipNumbers.empty();
        if (firstHasHip) {
            out += "HIP: {\n";
            for (const Line& line : c.lines) {
                for (const int32_t h : line.hipNumbers)
                    out += "  " + std::to_string(h) + "\n";
                out += "-1\n";
            }
            out += "}\n\n";
        }
    }
    return out;
}

void HippConste::readText(const std::string& text) {
    reader_ = TextReader{};
    std::string line;
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            readTextLine(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) readTextLine(line);
    if (!reader_.conste.name.empty() || !reader_.conste.lines.empty()) closeReaderConstellation();
}

void HippConste::readTextLine(const std::string& line) {
    Constellation& c = reader_.conste;
    if (contains(line, "Name:")) {
        if (!c.name.empty() || !c.lines.empty()) closeReaderConstellation();
        // Just after the key when the key starts the line.
        const size_t start = line.find_first_not_of(' ', 5);
        reader_.conste.name = start == std::string::npos ? std::string() : line.substr(start);
    }
    if (contains(line, "Pos:")) {
        const auto numbers = tokens(line, isNumberChar);
        if (numbers.size() > 0) c.ra = leadingFloat(numbers[0]);
        if (numbers.size() > 1) c.dec = leadingFloat(numbers[1]);
    }
    if (contains(line, "Epoch:")) {
        const auto numbers = tokens(line, isNumberChar);
        c.epoch = numbers.empty() ? 0.0f : leadingFloat(numbers[0]);
        reader_.epochGiven = 1;
    }
    if (contains(line, "Visible:")) c.visible = contains(line, "0") ? 0 : 1;
    if (contains(line, "Color4ub:")) {
        // Token 0 is the "4" of the key itself.
        const auto digits = tokens(line, isDigit);
        for (size_t k = 1; k < digits.size() && k <= 4; ++k) {
            // The low byte of the number, also when it is too long for any integer type.
            unsigned lowByte = 0;
            for (const char d : digits[k])
                lowByte = (lowByte * 10 + unsigned(d - '0')) & 0xFF;
            c.color[k - 1] = uint8_t(lowByte);
        }
        reader_.colorGiven = 1;
    }
    if (contains(line, "Lines:") && c.lines.empty()) reader_.block = TextBlock::lines;
    if (contains(line, "HIP:")) {
        // The HIP numbers replace positions read from a Lines block, also those of a line the
        // block left open.
        reader_.block = TextBlock::hip;
        c.lines.clear();
        reader_.line.clear();
    }
    if (reader_.block == TextBlock::lines)
        readLinesRow(line);
    else if (reader_.block == TextBlock::hip)
        readHipRow(line);
}

void HippConste::readLinesRow(const std::string& row) {
    float held[3] = {0, 0, 0};
    int count = 0;
    // The closing brace ends a line that has points; otherwise it counts as a 0.
    auto handle = [&](std::string_view token, bool brace) {
        const int i = count++;
        if ((brace || token == "-1") && !reader_.line.empty()) {
            closeReaderLine();
            return;
        }
        const float v = brace ? 0.0f : leadingFloat(token);
        if (i < 3) {
            held[i] = v;
        } else if (i == 3) {
            // A line holds HIP points or position-only points, never both (a HIP block left
            // open before this one gave it its points).
            if (!reader_.line.hipNumbers.empty()) reader_.line.clear();
            // Rows hold y, z, x and the magnitude.
            reader_.line.positions.push_back(Vector{held[2], held[0], held[1]});
            reader_.line.magnitudes.push_back(v);
        }
    };
    size_t start = std::string::npos;
    for (size_t k = 0; k <= row.size(); ++k) {
        const char c = k < row.size() ? row[k] : ' ';
        if (c == '}') {
            // Replaces a number that was being read.
            reader_.block = TextBlock::none;
            handle("}", true);
            return;
        }
        if (isNumberChar(c)) {
            if (start == std::string::npos) start = k;
        } else if (start != std::string::npos) {
            handle(std::string_view(row).substr(start, k - start), false);
            start = std::string::npos;
        }
    }
}

void HippConste::readHipRow(const std::string& row) {
    auto handle = [&](std::string_view token) {
        if (token == "-1")
            closeReaderLine(); // also an empty line
        else
            appendHipPoint(leadingInteger(token));
    };
    size_t start = std::string::npos;
    for (size_t k = 0; k <= row.size(); ++k) {
        const char c = k < row.size() ? row[k] : ' ';
        const bool in = isDigit(c) || c == '-';
        if (in) {
            if (start == std::string::npos) start = k;
            continue;
        }
        if (start != std::string::npos) {
            handle(std::string_view(row).substr(start, k - start));
            start = std::string::npos;
        }
        if (c == '}') {
            reader_.block = TextBlock::none;
            // Points after the last "-1" belong to this constellation, not to the next one.
            if (!reader_.line.empty()) closeReaderLine();
            return;
        }
    }
}

void HippConste::appendHipPoint(int32_t hipNumber) {
    // A number the catalogue lacks has no star to draw a line to: the point is left out.
    const int i = catalogueIndexOf(*this, hipNumber);
    if (i < 0) return;
    // Position-only points of a Lines block left open do not mix with HIP points.
    if (reader_.line.hipNumbers.size() != reader_.line.positions.size()) reader_.line.clear();
    appendPoint(reader_.line, i, hipNumber, vmag[i], position[i]);
}

void HippConste::closeReaderLine() {
    reader_.conste.lines.push_back(std::move(reader_.line));
    reader_.line.clear();
}

void HippConste::closeReaderConstellation() {
    Constellation& c = reader_.conste;
    if (reader_.epochGiven) placeAtEpoch(c);
    if (!reader_.colorGiven) c.color = defaultColor;
    constellations.push_back(std::move(c));
    c.reset();
    reader_.epochGiven = 0;
    reader_.colorGiven = 0;
}
