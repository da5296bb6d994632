// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation model: placement of points at a constellation's epoch, and line entry.
#include "HippConste.h"

#include "CatalogueLookup.h"

void HippConste::Line::clear() {
    starIndices.clear();
    hipNumbers.clear();
    magnitudes.clear();
    positions.clear();
}

void HippConste::appendPoint(Line& line, int32_t starIndex, int32_t hipNumber, float magnitude,
                             Vector p) const {
    line.starIndices.push_back(starIndex);
    line.hipNumbers.push_back(hipNumber);
    line.magnitudes.push_back(magnitude);
    line.positions.push_back(p);
}

void HippConste::placeAtEpoch(Constellation& c) const {
    // Lines read as positions only have no stars to place; the first line decides.
    if (c.lines.empty() || c.lines.front().starIndices.empty()) return;
    const float t = c.epoch - kCatalogEpoch;
    for (Line& line : c.lines) {
        line.magnitudes.clear();
        line.positions.clear();
        for (const int32_t i : line.starIndices) {
            // An index outside the table (a HIP number the catalogue lacks, looked up by a
            // reader) has no star: the point stays at the origin.
            if (i < 0 || i > sunIndex) {
                line.magnitudes.push_back(0);
                line.positions.push_back(Vector{});
                continue;
            }
            line.magnitudes.push_back(vmag[i]);
            line.positions.push_back(catalogPosition[i] + t * catalogVelocity[i]);
        }
    }
}

void HippConste::addStar(int32_t hipNumber) {
    if (hipNumber == 0) {
        appendPoint(currentLine, sunIndex, 0, kSunMagnitude, Vector{});
        return;
    }
    const int i = catalogueIndexOf(*this, hipNumber);
    if (i < 0) return;
    appendPoint(currentLine, i, hipNumber, vmag[i], position[i]);
}

void HippConste::endLine() {
    currentConste.lines.push_back(currentLine);
    currentLine.clear();
}

void HippConste::finishConstellation() {
    if (!currentLine.empty()) endLine();
    if (currentConste.lines.empty()) return;
    currentConste.color = defaultColor;
    currentConste.epoch = epoch;
    constellations.push_back(std::move(currentConste));
    currentConste.reset();
}

void HippConste::undoPoint() {
    if (currentLine.empty()) return;
    auto dropLast = [](auto& v) {
        if (!v.empty()) v.pop_back();
    };
    dropLast(currentLine.starIndices);
    dropLast(currentLine.hipNumbers);
    dropLast(currentLine.magnitudes);
    dropLast(currentLine.positions);
}

void HippConste::undoLine() {
    if (!currentLine.empty()) {
        currentLine.clear();
        return;
    }
    if (!currentConste.lines.empty()) currentConste.lines.pop_back();
}
