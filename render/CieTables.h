#pragma once

// One sample of the CIE 1931 2° colour-matching functions.
struct CieSample {
    float wavelength; // nm
    float x, y, z;    // x̄, ȳ, z̄
};

constexpr int kCieSampleCount = 95;

// 360 … 830 nm in 5 nm steps.
extern const CieSample cie1931Observer[kCieSampleCount];
