#pragma once

#include "PictureFormat.h"

#include <string>
#include <string_view>

// Texts the windows show for flights, and the reading of the motion unit boxes. UTF-8.

// The maximum speed: "0.9999999999c", "0.999999999999999999+c" once it shows as 1,
// "0c(classical limit)" for 0.
std::string maxSpeedText(long double betaMax);
// The traveller's duration of a flight, k × flight time in the largest fitting unit, with
// k: "20秒(1倍速)"; "--" when βmax is 0.
std::string durationText(long double betaMax, long double k, float flightTime);
// The current speed in per cent of light speed, with more decimals the closer β is to 1:
// "50.00%", "99.995%", "99.9999999999999999%以上" once it shows as 100.
std::string currentSpeedText(long double beta);
// The elapsed proper time: "1.0日"; "--" when βmax is 0.
std::string properTimeText(long double betaMax, long double properTime);
// β in the aberration edit field.
std::string aberrationBetaText(long double beta);

// A motion unit box's text read as a decimal number: leading blanks allowed, anything
// after the number ignored, 0 when it does not begin with a number.
float motionUnitFromText(std::string_view text);
