// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the published source catalogues: whole files (gzip or plain), lines, fields and
// numbers, with errors that point at the file and line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace catalog::builder {

// A source file that is missing, unreadable or malformed; what() names the file (and line).
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The source file `relative` in `folder`, plain or compressed: the path itself when it exists,
// else the path with ".gz" added when that exists, else nothing.
std::optional<std::filesystem::path> findSourceFile(const std::filesystem::path& folder,
                                                    const std::filesystem::path& relative);

// The whole content of a source file; gzip files are inflated (plain files pass through).
// A file that does not end with a line end was cut short and is refused.
std::string readSourceFile(const std::filesystem::path& file);

// The range of a 32-bit float: every number a table stores must stay finite in it.
inline constexpr double kFloatMax = 3.4028234663852886e38;

std::string_view trim(std::string_view s);

// Splits at every separator; fields are not trimmed.
void splitFields(std::string_view line, char separator, std::vector<std::string_view>& fields);

// Walks a file's lines (LF or CRLF endings) and reports problems as "file:line: …".
class LineReader {
public:
    LineReader(std::filesystem::path file, std::string_view text) : file_(std::move(file)), rest_(text) {}

    // The next line without its ending; false at the end of the text.
    bool next(std::string_view& line);
    int lineNumber() const { return lineNumber_; }
    const std::filesystem::path& file() const { return file_; }

    [[noreturn]] void fail(const std::string& what) const;

    // A number field; blank (only spaces) gives nothing. Anything else that is not a decimal
    // number from `min` to `max` is an error naming the column; the default range is what a
    // table can store.
    std::optional<double> optionalNumber(std::string_view field, std::string_view column,
                                         double min = -kFloatMax, double max = kFloatMax) const;
    double number(std::string_view field, std::string_view column, double min = -kFloatMax,
                  double max = kFloatMax) const;
    // A HIP catalogue number: a whole number from 1 up.
    int32_t hipNumber(std::string_view field, std::string_view column) const;

private:
    std::filesystem::path file_;
    std::string_view rest_;
    int lineNumber_ = 0;
};

// Column positions of a delimited file, found by name in its header line.
class Columns {
public:
    Columns(const LineReader& reader, std::string_view header, char separator);
    // The index of a column the file must have.
    size_t operator[](std::string_view name) const;
    size_t size() const { return names_.size(); }
    // The fields of the next non-blank line; a line whose field count differs from the
    // header's is an error. False at the end of the file.
    bool nextRow(LineReader& lines, std::vector<std::string_view>& fields) const;

private:
    const LineReader& reader_;
    char separator_;
    std::vector<std::string> names_;
};

} // namespace catalog::builder
