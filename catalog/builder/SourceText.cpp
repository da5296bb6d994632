// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceText.h"

#include <charconv>
#include <cmath>
#include <zlib.h>

namespace catalog::builder {

// The plain path is tried before the ".gz" one, so a folder holding both reads the plain file. The
// error_code keeps an unreadable or missing folder from throwing; it just counts as no file.
std::optional<std::filesystem::path> findSourceFile(const std::filesystem::path& folder,
                                                    const std::filesystem::path& relative) {
    std::error_code ec;
    std::filesystem::path plain = folder / relative;
    if (std::filesystem::is_regular_file(plain, ec)) return plain;
    std::filesystem::path compressed = plain;
    compressed += ".gz";
    if (std::filesystem::is_regular_file(compressed, ec)) return compressed;
    return std::nullopt;
}

// zlib's gzopen and gzread also read a file that is not gzip as it is, so one function serves both
// kinds.
std::string readSourceFile(const std::filesystem::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in) throw SourceError(file.string() + ": cannot open the file");
    gzbuffer(in, 1 << 18);
    std::string text;
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // If the size cannot be read, nothing is reserved and the string grows as it reads.
    if (!ec) text.reserve(size_t(size) * 3); // compressed catalogues inflate about 2.5×
    char chunk[1 << 16];
    for (;;) {
        int n = gzread(in, chunk, sizeof chunk);
        if (n < 0) {
            int code = 0;
            std::string why = gzerror(in, &code);
            gzclose(in);
            throw SourceError(file.string() + ": cannot read the file (" + why + ")");
        }
        // A gzread result of 0 is the end of the data; a gzip stream cut short also ends here,
        // which is why gzclose is checked below.
        if (n == 0) break;
        text.append(chunk, size_t(n));
    }
    // A gzip file cut short reads as a clean end; zlib flags it on close.
    if (gzclose(in) != Z_OK)
        throw SourceError(file.string() + ": the compressed file is damaged or truncated");
    // Every catalogue ends its last line; a plain file cut in the middle of one does not.
    if (!text.empty() && text.back() != '\n')
        throw SourceError(file.string() + ": the last line has no line end: the file was cut short");
    return text;
}

// Only spaces, tabs and CR count as padding, so an all-blank field returns an empty view that
// callers treat as missing.
std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// This always yields at least one field: "" gives one empty field, "a,,b" gives three, and "a,"
// gives "a" and "".
void splitFields(std::string_view line, char separator, std::vector<std::string_view>& fields) {
    fields.clear();
    for (;;) {
        size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return;
        line.remove_prefix(at + 1);
    }
}

// The views point into the text the reader was given, so that string must outlive every line and
// field. lineNumber_ becomes 1 on the first line, so messages count from 1.
bool LineReader::next(std::string_view& line) {
    if (rest_.empty()) return false;
    size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber_;
    return true;
}

void LineReader::fail(const std::string& what) const {
    throw SourceError(file_.string() + ":" + std::to_string(lineNumber_) + ": " + what);
}

namespace {

// to_chars without a format gives the shortest text that reads back to the same double, so 90
// prints as "90".
std::string numberText(double v) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

} // namespace

// from_chars accepts "inf" and "nan", and isfinite turns those into the not-a-number error. The
// range includes both ends: 60 passes when max is 60.
std::optional<double> LineReader::optionalNumber(std::string_view field, std::string_view column, double min,
                                                 double max) const {
    std::string_view text = trim(field);
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1); // from_chars takes no plus sign
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        fail("column " + std::string(column) + ": '" + std::string(trim(field)) + "' is not a number");
    if (value < min || value > max)
        fail("column " + std::string(column) + ": " + std::string(trim(field)) + " is outside " +
             numberText(min) + " to " + numberText(max));
    return value;
}

// Unlike optionalNumber, a blank field here is an error.
double LineReader::number(std::string_view field, std::string_view column, double min, double max) const {
    auto value = optionalNumber(field, column, min, max);
    if (!value) fail("column " + std::string(column) + " is empty");
    return *value;
}

// The value is parsed as a double, so "12.0" gives 12 but "12.5", 0 and anything above 2147483647
// fail.
int32_t LineReader::hipNumber(std::string_view field, std::string_view column) const {
    double hip = number(field, column);
    if (hip != std::floor(hip) || hip < 1 || hip > 2147483647.0)
        fail("column " + std::string(column) + ": '" + std::string(trim(field)) + "' is not a HIP number");
    return int32_t(hip);
}

// Header names are trimmed, so "HIP ; RV" still finds "RV".
Columns::Columns(const LineReader& reader, std::string_view header, char separator)
    : reader_(reader), separator_(separator) {
    std::vector<std::string_view> fields;
    splitFields(header, separator, fields);
    for (auto f : fields)
        names_.emplace_back(trim(f));
}

// Blank lines are skipped before the field count is checked, so they are never counted as rows.
bool Columns::nextRow(LineReader& lines, std::vector<std::string_view>& fields) const {
    std::string_view line;
    while (lines.next(line)) {
        if (trim(line).empty()) continue;
        splitFields(line, separator_, fields);
        if (fields.size() != names_.size())
            lines.fail(std::to_string(fields.size()) + " fields where the header has " +
                       std::to_string(names_.size()));
        return true;
    }
    return false;
}

// With a repeated header name, the first match wins. The failure reports the reader's current
// line, which is the header line while columns are being looked up.
size_t Columns::operator[](std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return i;
    reader_.fail("the header has no column " + std::string(name));
}

} // namespace catalog::builder
