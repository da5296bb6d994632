// SPDX-License-Identifier: GPL-3.0-or-later
#include "StarNameList.h"

#include "CatalogueLookup.h"
#include "HippStarName.h"
#include "TextFiles.h"

#include <charconv>

namespace {
// Copies s byte by byte, keeping only bytes not in drop. The drop sets used here are ASCII space
// and tab, which never occur inside a UTF-8 multibyte character, so Japanese names pass through
// unchanged.
std::string withoutChars(std::string_view s, std::string_view drop) {
    std::string out;
    for (const char c : s)
        if (drop.find(c) == std::string_view::npos) out += c;
    return out;
}
} // namespace

std::string listLineName(std::string_view line) {
    // The last colon splits the line, so a name may contain colons of its own: "a:b:123" gives the
    // name "a:b" and the number part "123".
    const size_t colon = line.rfind(':');
    if (colon == std::string_view::npos) return {};
    std::string name = withoutChars(line.substr(0, colon), "\t");
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Tabs were removed everywhere, but spaces only at the ends: " シリウス A :32349" gives "シリウス A".
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string listLineNumber(std::string_view line) {
    // The Sun needs a colon to be recognised: "太陽:" gives "0", whatever follows the colon, while a
    // bare "太陽" has no name part and is read as a number part.
    if (listLineName(line) == "太陽") return "0";
    const size_t colon = line.rfind(':');
    return withoutChars(colon == std::string_view::npos ? line : line.substr(colon + 1), " \t");
}

int32_t leadingHipNumber(std::string_view numberPart) {
    int32_t v = 0;
    // from_chars takes no leading spaces or '+' (spaces are already gone), stops at the first
    // non-digit ("123abc" gives 123), and reports a value too large for int32_t as an error, which
    // gives 0.
    const auto r = std::from_chars(numberPart.data(), numberPart.data() + numberPart.size(), v);
    return r.ec == std::errc() ? v : 0;
}

std::vector<std::string> splitListLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass takes one line: "a\n" gives {"a"}, "\n\n" gives {"", ""}, and "" gives none.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Only a CR just before the line end is removed, so CR LF files give the same lines as LF
        // files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void HippStarName::loadStarNameLines(std::vector<std::string> lines, bool clearFirst) {
    // Without clearFirst the new names are added after the old ones, duplicates included.
    if (clearFirst) clearNames();
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        const int32_t hipNumber = leadingHipNumber(listLineNumber(line));
        // A name is drawn at its own star or not at all.
        if (catalogueIndexOf(*this, hipNumber) < 0) continue;
        addName(hipNumber, listLineName(line));
    }
    // Moved only after the loop, which still reads lines. Empty lines and lines that gave no name
    // are kept too.
    starNameLines = std::move(lines);
}

bool HippStarName::loadStarNameFile(const std::filesystem::path& path, bool clearFirst) {
    const auto text = textfiles::readText(path);
    // The names are cleared inside loadStarNameLines, so a failed read leaves both names and
    // starNameLines as they were.
    if (!text) return false;
    loadStarNameLines(splitListLines(*text), clearFirst);
    return true;
}
