#pragma once

#include <string>
#include <string_view>

// A number in a picture format, the one way every window and label writes numbers:
// "#" an optional digit, "0" a required digit, the places after the point the most decimals
// shown (rounded half away from zero), trailing zeros dropped where the picture has "#".
// "###0.##" writes 1.5 as "1.5" and 2 as "2"; a picture of "#" only writes 0 as "".
// Like every extended-precision number shown, the value is first taken to 18 significant
// digits. Infinities and not-a-numbers come out as "INF", "-INF" and "NAN".
std::string formatPicture(long double value, std::string_view picture);
