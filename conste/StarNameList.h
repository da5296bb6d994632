// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Lines of a star-name list: a name, a colon and a HIP number ("シリウス:32349"). The star
// window's HIP list and the live-show star list read their items with the same rules.

// The text before the last ":", without tabs and without leading or trailing spaces; empty
// when the line has no ":".
std::string listLineName(std::string_view line);
// The text after the last ":" (the whole line when it has none) without spaces and tabs;
// "0" when the name is "太陽" (the Sun).
std::string listLineNumber(std::string_view line);
// The leading decimal integer of a number part; 0 when it has none.
int32_t leadingHipNumber(std::string_view numberPart);
// The lines of a star-name file (LF or CR LF); a last line without a line end counts,
// a final line end does not start another line.
std::vector<std::string> splitListLines(const std::string& text);
