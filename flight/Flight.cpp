// Flights between the stars.
#include "Hipparcos.h"

void Hipparcos::takeoffCreep() {}

void Hipparcos::flightStep() {}
