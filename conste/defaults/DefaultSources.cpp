// SPDX-License-Identifier: GPL-3.0-or-later
#include "DefaultSources.h"

#include "SourceText.h"

#include <charconv>

namespace defaults {

using catalog::builder::LineReader;
using catalog::builder::SourceError;
using catalog::builder::trim;

namespace {

// ["9640", "5447*", …]
std::vector<int32_t> parsePolyline(const LineReader& reader, std::string_view line) {
    // Precondition: line is non-empty. parseFigures trims lines and skips blank ones before
    // calling, which matters because front() and back() need a character. The brackets are
    // stripped, then each pass takes the text between the next two double quotes, drops one
    // trailing '*', parses it and skips past the next comma. So `["9640", "5447*"]` gives {9640,
    // 5447}, and "[]" gives an empty polyline.
    if (line.front() != '[' || line.back() != ']') reader.fail("expected a list of HIP numbers");
    std::vector<int32_t> hips;
    std::string_view rest = line.substr(1, line.size() - 2);
    while (!trim(rest).empty()) {
        const size_t open = rest.find('"');
        // close is npos both when there is no opening quote and when the opening quote is
        // unmatched, so both cases fail with the one message.
        const size_t close = open == std::string_view::npos ? open : rest.find('"', open + 1);
        if (close == std::string_view::npos) reader.fail("expected a quoted HIP number");
        std::string_view number = rest.substr(open + 1, close - open - 1);
        // Only one asterisk is removed; an empty quoted string goes on to from_chars and fails
        // there.
        if (!number.empty() && number.back() == '*') number.remove_suffix(1);
        int32_t hip = 0;
        const auto r = std::from_chars(number.data(), number.data() + number.size(), hip);
        // Rejects text from_chars cannot read, values beyond int32_t, trailing characters such as
        // "12a", and zero or negative numbers.
        if (r.ec != std::errc() || r.ptr != number.data() + number.size() || hip <= 0)
            reader.fail("bad HIP number \"" + std::string(number) + "\"");
        hips.push_back(hip);
        rest = rest.substr(close + 1);
        const size_t comma = rest.find(',');
        // Whatever lies between the closing quote and the comma is skipped; with no further comma
        // the list ends.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return hips;
}

// Checks only the NNNN-NN-NN shape, with digits and with dashes at offsets 4 and 7; the ranges of
// the fields are not checked.
bool isDate(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t k : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[k] < '0' || s[k] > '9') return false;
    return true;
}

// Splits on the space character only, so tabs stay inside words; runs of spaces yield no empty
// words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && line[k] == ' ')
            ++k;
        const size_t start = k;
        while (k < line.size() && line[k] != ' ')
            ++k;
        if (k > start) out.push_back(line.substr(start, k - start));
    }
    return out;
}

} // namespace

// A "*" line opens a new figure named by the trimmed rest of the line, and every later non-comment
// line adds a polyline to the latest figure. Repeated header names give separate figures.
std::vector<Figure> parseFigures(const std::filesystem::path& file, std::string_view text) {
    std::vector<Figure> figures;
    LineReader reader(file, text);
    std::string_view raw;
    while (reader.next(raw)) {
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '*') {
            figures.push_back(Figure{std::string(trim(line.substr(1))), {}});
            continue;
        }
        if (figures.empty()) reader.fail("a polyline before the first \"* Name\" header");
        figures.back().polylines.push_back(parsePolyline(reader, line));
    }
    return figures;
}

std::vector<NamedStar> parseNamedStars(const std::filesystem::path& file, std::string_view text) {
    std::vector<NamedStar> stars;
    LineReader reader(file, text);
    std::string_view line;
    while (reader.next(line)) {
        if (trim(line).empty() || line.front() == '#' || line.front() == '$') continue;
        // The ASCII name fills the first 18 columns; the other columns are found from the
        // date column back, because the UTF-8 columns before them vary in byte width.
        const auto w = words(line);
        // The first word shaped like a date marks the date column; HIP sits four words before it
        // and the magnitude six. With the date at word 9, HIP is w[5] and the magnitude w[3].
        size_t date = 0;
        while (date < w.size() && !isDate(w[date]))
            ++date;
        // Seven words must precede the date so that w[date - 6] and w[date - 4] exist.
        if (date == w.size() || date < 7) reader.fail("expected the columns up to the date");
        const std::string_view hip = w[date - 4];
        // "_" in the HIP column marks a name without a HIP number; the row is dropped, not
        // reported as an error.
        if (hip == "_") continue;
        NamedStar star;
        // The name is the first 18 bytes of the untrimmed line, trimmed; a shorter line is used
        // whole.
        star.name = std::string(trim(line.substr(0, std::min<size_t>(18, line.size()))));
        star.hip = int32_t(reader.number(hip, "HIP"));
        star.magnitude = float(reader.number(w[date - 6], "mag"));
        stars.push_back(std::move(star));
    }
    return stars;
}

std::string readSource(const std::filesystem::path& folder, const char* relativePath) {
    const auto file = catalog::builder::findSourceFile(folder, relativePath);
    // The message names the relative path joined to the folder, not any ".gz" variant.
    if (!file) throw SourceError((folder / relativePath).string() + ": not found");
    return catalog::builder::readSourceFile(*file);
}

} // namespace defaults
