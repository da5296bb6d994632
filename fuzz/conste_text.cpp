// SPDX-License-Identifier: GPL-3.0-or-later
// Constellation text on arbitrary bytes: decoded as the program decodes its files, read into
// the constellations of a small star table (HIP 1 to 3 and the Sun), written back and read
// again. Every line read must hold its points consistently.

#include "HippConste.h"
#include "TextFiles.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::shared_ptr<const catalog::StarTable> threeStars() {
    auto t = std::make_shared<catalog::StarTable>();
    t->resize(3);
    for (int i = 0; i < 3; ++i) {
        t->hip[size_t(i)] = i + 1;
        t->vmag[size_t(i)] = float(i);
        t->parallax[size_t(i)] = 100;
        t->catalogPosition[size_t(i)] = Vector{float(i + 1), 2, 3};
        t->catalogVelocity[size_t(i)] = Vector{0.01f, 0, 0};
    }
    return t;
}

void checkLines(const HippConste& sky) {
    for (const auto& c : sky.constellations)
        for (const auto& line : c.lines) {
            if (line.positions.size() != line.magnitudes.size()) std::abort();
            if (line.hipNumbers.size() != line.starIndices.size()) std::abort();
            if (!line.hipNumbers.empty() && line.hipNumbers.size() != line.positions.size()) std::abort();
            for (const int32_t i : line.starIndices)
                if (i < 0 || i > sky.sunIndex) std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static HippConste sky(threeStars());
    sky.clearConstellations();
    sky.readText(textfiles::decode(std::string(reinterpret_cast<const char*>(data), size)));
    checkLines(sky);
    const std::string written = sky.writeText();
    sky.clearConstellations();
    sky.readText(written);
    checkLines(sky);
    return 0;
}
