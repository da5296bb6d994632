/*
 * Free vector helpers: right-handed cross product, dot product, Euclidean length, and Normalize,
 * which divides each component by Length.
 */
#include "TDVector.h"

#include <cmath>

TDVECTOR CrossProduct(TDVECTOR a, TDVECTOR b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double DotProduct(TDVECTOR a, TDVECTOR b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TDVECTOR Normalize(TDVECTOR a) {
    const double length = Length(a);
    return {a.x / length, a.y / length, a.z / length};
}

double Length(TDVECTOR a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}
