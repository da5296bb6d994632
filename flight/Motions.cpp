// Automatic motions of the view.
#include "Hipparcos.h"

void Hipparcos::runAutomaticMotions() {}
