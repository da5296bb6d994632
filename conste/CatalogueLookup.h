// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HippData.h"

#include <cstdint>

// The star index of the star with this HIP number (0: the Sun), or -1 when the catalogue
// has no such star. The HIP lookup may hold numbers that are not in the catalogue (lookups
// with operator[] insert them as star 0), so only a star that really carries the number
// counts.
inline int catalogueIndexOf(const HippData& data, int32_t hipNumber) {
    const auto it = data.hipToIndex.find(hipNumber);
    if (it == data.hipToIndex.end()) return -1;
    const int i = it->second;
    if (i < 0 || i > data.sunIndex || data.hip[i] != hipNumber) return -1;
    return i;
}
