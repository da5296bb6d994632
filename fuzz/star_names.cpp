// SPDX-License-Identifier: GPL-3.0-or-later
// Star-name files on arbitrary bytes: decoded, split into lines, each line split into a name
// and a HIP number, and loaded into the names of a small star table (HIP 1 to 3 and the Sun).
// Only the Sun and stars of the table may get a name.

#include "HippStarName.h"
#include "StarNameList.h"
#include "TextFiles.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::shared_ptr<const catalog::StarTable> threeStars() {
    auto t = std::make_shared<catalog::StarTable>();
    t->resize(3);
    for (int i = 0; i < 3; ++i)
        t->hip[size_t(i)] = i + 1;
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static HippStarName names(threeStars());
    auto lines = splitListLines(textfiles::decode(std::string(reinterpret_cast<const char*>(data), size)));
    for (const std::string& line : lines) {
        const std::string name = listLineName(line);
        if (name.find('\t') != std::string::npos) std::abort();
        if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) std::abort();
        if (listLineNumber(line).find_first_of(" \t") != std::string::npos) std::abort();
    }
    const size_t count = lines.size();
    names.loadStarNameLines(std::move(lines), true);
    if (names.starNameLines.size() != count || names.names.size() > count) std::abort();
    for (const auto& n : names.names)
        if (n.hip < 0 || n.hip > 3) std::abort();
    return 0;
}
