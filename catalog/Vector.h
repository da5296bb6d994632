#pragma once

// A position or velocity in parsecs (or parsecs per year), single precision.
// Equatorial axes with the origin at the Sun: x toward RA 0° DEC 0°, y toward RA 90°,
// z toward the north celestial pole.
struct Vector {
    float x = 0, y = 0, z = 0;

    friend Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector operator*(float s, Vector a) { return {s * a.x, s * a.y, s * a.z}; }
    friend bool operator==(Vector a, Vector b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};
