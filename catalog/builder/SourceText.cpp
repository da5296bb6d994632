#include "SourceText.h"

#include <charconv>
#include <cmath>
#include <zlib.h>

namespace catalog::builder {

std::string readSourceFile(const std::filesystem::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in) throw SourceError(file.string() + ": cannot open the file");
    gzbuffer(in, 1 << 18);
    std::string text;
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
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
        if (n == 0) break;
        text.append(chunk, size_t(n));
    }
    // A gzip file cut short reads as a clean end; zlib flags it on close.
    if (gzclose(in) != Z_OK)
        throw SourceError(file.string() + ": the compressed file is damaged or truncated");
    return text;
}

std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

void splitFields(std::string_view line, char separator, std::vector<std::string_view>& fields) {
    fields.clear();
    for (;;) {
        size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return;
        line.remove_prefix(at + 1);
    }
}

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

std::optional<double> LineReader::optionalNumber(std::string_view field, std::string_view column) const {
    std::string_view text = trim(field);
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1); // from_chars takes no plus sign
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        fail("column " + std::string(column) + ": '" + std::string(trim(field)) + "' is not a number");
    return value;
}

double LineReader::number(std::string_view field, std::string_view column) const {
    auto value = optionalNumber(field, column);
    if (!value) fail("column " + std::string(column) + " is empty");
    return *value;
}

Columns::Columns(const LineReader& reader, std::string_view header, char separator)
    : reader_(reader), separator_(separator) {
    std::vector<std::string_view> fields;
    splitFields(header, separator, fields);
    for (auto f : fields)
        names_.emplace_back(trim(f));
}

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

size_t Columns::operator[](std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return i;
    reader_.fail("the header has no column " + std::string(name));
}

} // namespace catalog::builder
