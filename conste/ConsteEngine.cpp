// Constellation operations that need the rest of the engine: keeping the points on their
// moving stars, and the entry commands that take the selected star and the view centre.
#include "Hipparcos.h"

#include <algorithm>

void Hipparcos::followStarPositions() {
    auto follow = [this](Line& line) {
        // Lines of positions only have no stars to follow.
        const size_t n = std::min(line.starIndices.size(), line.positions.size());
        for (size_t k = 0; k < n; ++k) {
            const int i = line.starIndices[k];
            if (i >= 0 && i <= sunIndex) line.positions[k] = position[i];
        }
    };
    for (Constellation& c : constellations)
        for (Line& line : c.lines)
            follow(line);
    for (Line& line : currentConste.lines)
        follow(line);
    follow(currentLine);
}

void Hipparcos::addSelectedStar() {
    if (picked.index < 0) return;
    addStar(picked.hip);
}

void Hipparcos::finishConstellationAtViewCentre() {
    // The new constellation's name label sits in the direction the user is looking.
    currentConste.ra = rotRA;
    currentConste.dec = rotDEC;
    finishConstellation();
}
