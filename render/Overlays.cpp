// Grid, axes, the Milky Way disc, and star names.
#include "Hipparcos.h"

void Hipparcos::drawGalacticOverlays() {}

void Hipparcos::drawStarNames() {}
