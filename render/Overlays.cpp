// Grid, axes, the Milky Way disc, and star names.
#include "Hipparcos.h"

void Hipparcos::drawOverlays() {}

void Hipparcos::drawStarNames() {}
