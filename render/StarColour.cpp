#include "StarColour.h"

#include "CieTables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Physical constants of the radiance formula.
constexpr double kLightSpeed = 299792458.0; // m/s
constexpr double kPlanck = 6.6260755e-34;   // J·s
constexpr double kBoltzmann = 1.380658e-23; // J/K

constexpr float kWhiteTemperature = 6500; // colour of stars too faint to show colour
constexpr int kWhiteEntry = 60;           // bbColour entry of 6500 K
constexpr double kLuminanceReference = 6530;
constexpr float kMinTemperature = 100, kMaxTemperature = 500000;

// HIP numbers of α Centauri A and B, drawn half transparent in the old model.
constexpr int kAlphaCenA = 71683, kAlphaCenB = 71681;

// The Sun's colour indices for the old model.
constexpr float kSunBV = 0.65f, kSunVI = 0.0f;

constexpr float kBlackBodyHalo = 1.6f, kOldHalo = 1.0f;
constexpr float kPolygonAlpha = 0.6f;

} // namespace

StarColourModel::StarColourModel()
    : bbColour{}, bbPeak{}, gammaTableGamma_(std::numeric_limits<float>::quiet_NaN()),
      gammaTableRefsize_(std::numeric_limits<float>::quiet_NaN()) {
    for (int i = 0; i < kFluxEntries; ++i)
        fluxTable[i] = float(std::pow(100.0, -(i - 500) / 100.0));
    for (int i = 0; i < kSrgbEntries; ++i)
        srgbTable[i] = float(std::pow(0.005 * i, 1 / 2.4));
}

double StarColourModel::planck(double T, double lambdaNm) {
    const double lambda = lambdaNm * 1e-9;
    // expm1 is exp(x) − 1 without the cancellation at very high temperatures.
    return 2 * kPlanck * kLightSpeed * kLightSpeed / std::pow(lambda, 5) /
           std::expm1(kPlanck * kLightSpeed / (lambda * kBoltzmann * T));
}

StarColourModel::Tristimulus StarColourModel::blackBodyTristimulus(double T) {
    Tristimulus s{0, 0, 0};
    for (const CieSample& c : cie1931Observer) {
        const double b = planck(T, c.wavelength);
        s.X += b * c.x;
        s.Y += b * c.y;
        s.Z += b * c.z;
    }
    return s;
}

double StarColourModel::colourEntryTemperature(int j) {
    return j == kColourEntries - 1 ? 1000000.0 : 500.0 + 100.0 * j;
}

void StarColourModel::buildColourTables() {
    for (int j = 0; j < kColourEntries; ++j) {
        const Tristimulus s = blackBodyTristimulus(colourEntryTemperature(j));
        const double x = s.X / s.Y, y = 1, z = s.Z / s.Y;
        // XYZ to linear sRGB (D65 white).
        const Vector rgb{float(3.241 * x - 1.5374 * y - 0.4986 * z),
                         float(-0.9692 * x + 1.876 * y + 0.0416 * z),
                         float(0.0556 * x - 0.204 * y + 1.057 * z)};
        bbColour[j] = rgb;
        // The factor that brings the brightest component down to 1; colours inside the
        // gamut keep factor 1.
        const float peak = std::max({1.0f, rgb.x, rgb.y, rgb.z});
        bbPeak[j] = 1 / peak;
    }

    const double y0 = blackBodyTristimulus(kLuminanceReference).Y;
    bbLuminance.resize(kLuminanceEntries);
    for (int k = 0; k < kLuminanceEntries; ++k)
        bbLuminance[k] = float(blackBodyTristimulus(100.0 * (k + 1)).Y / y0);
}

float StarColourModel::flux(float m) const {
    if (m > -25 && m < 25) {
        // Float rounding can carry m just below 25 onto index 1000.
        const int i = std::min(static_cast<int>((m + 25) * 20), kFluxEntries - 1);
        return fluxTable[i];
    }
    return std::pow(100.0f, -m / 5);
}

float StarColourModel::luminance(float T) const {
    if (bbLuminance.empty()) return 1; // tables not built yet: no change of brightness
    // Written so that NaN also lands on an end instead of an undefined conversion.
    if (!(T >= kMinTemperature)) T = kMinTemperature;
    if (T > kMaxTemperature) T = kMaxTemperature;
    return bbLuminance[static_cast<int>(T / 100) - 1];
}

int StarColourModel::colourIndex(float T) {
    // Truncation toward zero, limited to the table (21,000 K and above: 1,000,000 K).
    // Limiting before the conversion keeps infinities and NaN defined.
    const float u = (T - 500) / 100;
    if (!(u >= 0)) return 0;
    if (u >= kColourEntries - 1) return kColourEntries - 1;
    return static_cast<int>(u);
}

float StarColourModel::srgbEncode(float x) const {
    if (x < 0) return 0;
    if (x <= 0.00304f) return 12.92f * x;
    // The table's first cell holds 0, which would turn every intensity below 0.005 black:
    // that short stretch uses the curve itself.
    if (x < 0.005f) return 1.055f * std::pow(x, 1 / 2.4f) - 0.055f;
    if (x < 5) return 1.055f * srgbTable[static_cast<int>(200 * x)] - 0.055f;
    return 1.055f * std::pow(x, 1 / 2.4f) - 0.055f;
}

float StarColourModel::emphasisedTemperature(float T) {
    const float u = (T - 1700) / 4800;
    return 1700 + 4800 * u * u;
}

float StarColourModel::greyLevel(float m) {
    return std::min(1.075f - 0.075f * m, 1.0f);
}

void StarColourModel::rebuildGammaTable() {
    const float r2 = display_refsize * display_refsize;
    gammaTable.resize(kGammaEntries);
    for (int i = 0; i < kGammaEntries; ++i)
        gammaTable[i] = r2 * std::pow(i / (100 * r2), 1 / display_gamma);
    gammaTableGamma_ = display_gamma;
    gammaTableRefsize_ = display_refsize;
}

float StarColourModel::compressBrightness(float L) {
    if (display_gamma == 1) return L;
    if (display_gamma != gammaTableGamma_ || display_refsize != gammaTableRefsize_) rebuildGammaTable();
    if (L >= 0 && L < 99.99f) return gammaTable[static_cast<int>(100 * L)];
    const float r2 = display_refsize * display_refsize;
    return r2 * std::pow(L / r2, 1 / display_gamma);
}

float StarColourModel::starColour(float& m, float& T, float q, float rgba[4]) {
    const float s2 = star_size * star_size;
    // Brightness as an area in square pixels.
    float L = s2 * flux(m);

    if (q != 1) {
        const float shifted = std::clamp(q * T, kMinTemperature, kMaxTemperature);
        L = q >= 0.99f ? L / q : L / (q * q);
        L = L * luminance(shifted) / luminance(T);
        T = shifted;
        m = -2.5f * std::log10(L / s2);
    }

    if (s2 * flux(min_bwmag) > L) T = kWhiteTemperature;
    const int t = colourIndex(T);

    L = compressBrightness(L);

    const float v = L / bbPeak[t];
    float sizeFactor, intensity;
    if (v > 1 || !visual()) {
        // Brighter than the colour can show at full intensity: the excess goes into size.
        sizeFactor = std::sqrt(v);
        intensity = bbPeak[t];
    } else {
        sizeFactor = 1;
        intensity = L;
    }

    const float e = srgbEncode(intensity);
    rgba[0] = e * bbColour[t].x;
    rgba[1] = e * bbColour[t].y;
    rgba[2] = e * bbColour[t].z;
    rgba[3] = 1;
    return sizeFactor;
}

StarLook StarColourModel::blackBodyLook(float m, float temperature, float q, bool polygonStars,
                                        float minPolygonSize) {
    StarLook look{};
    float T = color_emphasis ? emphasisedTemperature(temperature) : temperature;
    const float sizeFactor = starColour(m, T, q, look.rgba);
    if (visual()) {
        look.size = sizeFactor;
    } else {
        // Photographic: size grows linearly with brightness in magnitudes, widened for
        // colours whose peak factor holds back their intensity.
        look.size = std::sqrt(bbPeak[kWhiteEntry] / bbPeak[colourIndex(T)]) * (star_size - m);
        const float g = greyLevel(m);
        for (int c = 0; c < 3; ++c)
            look.rgba[c] *= g;
    }
    if (polygonStars && look.size > minPolygonSize) look.rgba[3] = kPolygonAlpha;
    look.haloScale = kBlackBodyHalo;
    return look;
}

StarLook StarColourModel::oldTypeLook(float m, int hip, float V, float BV, float VI) const {
    const float g = greyLevel(m);
    float R = g, G = g, B = g;

    if (BV < 0) {
        if (!color_emphasis) {
            const float k = V + 6;
            G = G * (BV + k) / k;
            R = G * k / (k - VI);
        } else {
            const float k = V + emph_blue;
            if (g >= threshold_bright) {
                G = G * (BV * multi_bright_green + k) / k;
                R = G * k / (k - VI * multi_bright_red);
            } else if (g > threshold_dark) {
                B = 1.1f * B;
                G = (BV * multi_dark_green + k) * B / k;
                R = G * k / (k - VI * multi_dark_red);
            } else {
                G = G * (BV + k) / k;
                R = G * k / (k - VI);
            }
        }
    } else if (VI < 0) {
        const float k = V + 6;
        R = R * k / (k - VI);
        B = B * k / (BV + k);
    } else {
        const float k = V + (color_emphasis ? emph_red : 11);
        G = G * (k - VI) / k;
        B = G * k / (BV + k);
    }

    const bool alphaCentauri = hip == kAlphaCenA || hip == kAlphaCenB;
    return StarLook{{R, G, B, alphaCentauri ? 0.5f : 1.0f}, star_size - m, kOldHalo};
}

StarLook StarColourModel::sunLook(float m, float sunViewMag, float q, bool oldType) {
    if (oldType) {
        const float g = greyLevel(m);
        const float M = sunViewMag;
        const float G = g * (M - kSunVI + 11) / (M + 11);
        const float B = G * (M + 11) / (kSunBV + M + 11);
        const float size = (m - star_size) * (m - star_size) / (star_size - 1);
        return StarLook{{g, G, B, 1}, size, kOldHalo};
    }
    StarLook look{};
    float T = 5800; // the Sun is never emphasised
    const float sizeFactor = starColour(m, T, q, look.rgba);
    look.size = visual() ? sizeFactor : star_size - m;
    look.haloScale = kBlackBodyHalo;
    return look;
}
