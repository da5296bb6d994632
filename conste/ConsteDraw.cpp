// Drawing the constellation lines and names.
#include "Hipparcos.h"

void Hipparcos::drawLines() {}

void Hipparcos::drawNames() {}

void Hipparcos::followStarPositions() {}
