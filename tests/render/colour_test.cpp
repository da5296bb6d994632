// Star colour and brightness: the black-body tables against independent colorimetry and
// physics, the lookups, the black-body, old-type and Sun looks. No GL context needed.
#include "StarColour.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Building the black-body tables integrates 5,206 spectra; do it once and hand each test
// its own copy so settings changed by one test never leak into another.
const StarColourModel& builtModel() {
    static const StarColourModel model = [] {
        StarColourModel m;
        m.buildColourTables();
        return m;
    }();
    return model;
}

class ColourModelTest : public ::testing::Test {
protected:
    StarColourModel model = builtModel();
};

struct Chromaticity {
    double x, y;
};

Chromaticity chromaticity(const StarColourModel::Tristimulus& s) {
    const double sum = s.X + s.Y + s.Z;
    return {s.X / sum, s.Y / sum};
}

// Linear sRGB back to XYZ with the published IEC 61966-2-1 matrix, which is not the
// forward matrix the model uses, so a wrong coefficient there shows up here.
StarColourModel::Tristimulus fromLinearRgb(const Vector& c) {
    return {0.4124 * c.x + 0.3576 * c.y + 0.1805 * c.z, 0.2126 * c.x + 0.7152 * c.y + 0.0722 * c.z,
            0.0193 * c.x + 0.1192 * c.y + 0.9505 * c.z};
}

// Same hue: rgb is a positive multiple of the table colour.
void expectHue(const float rgba[4], const Vector& c) {
    const float scale = rgba[1] / c.y;
    EXPECT_GT(scale, 0);
    EXPECT_NEAR(rgba[0], scale * c.x, 1e-5f * std::abs(scale * c.x) + 1e-7f);
    EXPECT_NEAR(rgba[2], scale * c.z, 1e-5f * std::abs(scale * c.z) + 1e-7f);
}

// ---------------------------------------------------------------------------------------
// Planck radiance against laws it must obey, which catch wrong constants or units.

TEST(PlanckRadiance, IntegratesToStefanBoltzmann) {
    // ∫ B dλ = σT⁴/π. σ from the same 1986 constants is 5.67051e-8 W m⁻² K⁻⁴.
    const double T = 5000;
    double integral = 0;
    // Midpoint rule in log λ from 10 nm to 1 mm: the spectrum outside is negligible.
    const int steps = 200000;
    const double a = std::log(10.0), b = std::log(1e6), h = (b - a) / steps;
    for (int i = 0; i < steps; ++i) {
        const double lambdaNm = std::exp(a + (i + 0.5) * h);
        integral += StarColourModel::planck(T, lambdaNm) * lambdaNm * 1e-9 * h;
    }
    EXPECT_NEAR(integral * M_PI / std::pow(T, 4), 5.67051e-8, 5.67051e-8 * 1e-5);
}

TEST(PlanckRadiance, PeaksAtWienWavelength) {
    // λ_max = b / T with b = hc / 4.965114k = 2.897755e-3 m·K: 2,897.8 nm at 1000 K.
    for (double T : {1000.0, 5000.0}) {
        const double expected = 2.897755e6 / T;
        const double below = StarColourModel::planck(T, expected - 1);
        const double at = StarColourModel::planck(T, expected);
        const double above = StarColourModel::planck(T, expected + 1);
        EXPECT_GT(at, below) << T;
        EXPECT_GT(at, above) << T;
    }
}

// ---------------------------------------------------------------------------------------
// Black-body tables against the CIE 1931 chromaticities of the Planckian locus.
//
// Reference points: 2,856 K (CIE illuminant A) x = 0.4476, y = 0.4074; 6,504 K
// x = 0.3135, y = 0.3237. Tolerance 3e-4, made of: the references' rounding to four places
// (5e-5); the model's plain sum at 5 nm steps against the 1 nm integration behind the
// references (about 1e-4 — the constant step only scales X, Y, Z alike, the coarser grid is
// what moves x, y); for the stored table, the 4-digit matrices (1e-4) and straight-line
// interpolation between 100 K entries (5e-5). Faults this catches are far larger: a
// sample shifted by one wavelength step moves x by over 3e-3, a 100 K temperature error
// by 1.5e-3 (6,500 K) to 7.6e-3 (2,856 K), a wrong normalisation or matrix row by more.
constexpr double kLocusTolerance = 3e-4;

struct LocusPoint {
    double T, x, y;
};
constexpr LocusPoint kLocus[] = {{2856, 0.4476, 0.4074}, {6504, 0.3135, 0.3237}};

TEST(ColourTables, BlackBodySumsLieOnPlanckianLocus) {
    for (const LocusPoint& p : kLocus) {
        const Chromaticity c = chromaticity(StarColourModel::blackBodyTristimulus(p.T));
        EXPECT_NEAR(c.x, p.x, kLocusTolerance) << p.T;
        EXPECT_NEAR(c.y, p.y, kLocusTolerance) << p.T;
    }
}

TEST_F(ColourModelTest, StoredColoursInvertToPlanckianLocus) {
    for (const LocusPoint& p : kLocus) {
        // The entries either side of p.T, interpolated in temperature.
        const int j = static_cast<int>((p.T - 500) / 100);
        const double f = (p.T - StarColourModel::colourEntryTemperature(j)) / 100;
        const StarColourModel::Tristimulus a = fromLinearRgb(model.bbColour[j]);
        const StarColourModel::Tristimulus b = fromLinearRgb(model.bbColour[j + 1]);
        const Chromaticity ca = chromaticity(a), cb = chromaticity(b);
        EXPECT_NEAR(ca.x + f * (cb.x - ca.x), p.x, kLocusTolerance) << p.T;
        EXPECT_NEAR(ca.y + f * (cb.y - ca.y), p.y, kLocusTolerance) << p.T;
        // Colours are stored at unit luminance (matrix rounding allows 1e-3).
        EXPECT_NEAR(a.Y, 1, 1e-3) << p.T;
    }
    // The last entry is 1,000,000 K, not 20,900 + 100 K: bluer than any stored star colour.
    const Chromaticity hottest = chromaticity(fromLinearRgb(model.bbColour[205]));
    const Chromaticity reference = chromaticity(StarColourModel::blackBodyTristimulus(1e6));
    EXPECT_NEAR(hottest.x, reference.x, 1e-4);
    EXPECT_NEAR(hottest.y, reference.y, 1e-4);
}

TEST_F(ColourModelTest, LuminanceTableIsRelativeTo6530K) {
    // Entry k is 100 (k + 1) K: 6,500 K (k = 64) is just below the 6,530 K reference,
    // 6,600 K (k = 65) just above.
    EXPECT_LT(model.bbLuminance[64], 1);
    EXPECT_GT(model.bbLuminance[64], 0.95);
    EXPECT_GT(model.bbLuminance[65], 1);
    EXPECT_LT(model.bbLuminance[65], 1.05);
    for (int k = 1; k < StarColourModel::kLuminanceEntries; ++k)
        ASSERT_GE(model.bbLuminance[k], model.bbLuminance[k - 1]) << k;
    // Rayleigh–Jeans side: doubling T from 250,000 K to 500,000 K doubles the radiance
    // up to the factor (e^(x/2) + 1)/2 with x = hc/λkT ≈ 0.10 at 560 nm: about 2.05.
    EXPECT_NEAR(model.bbLuminance[4999] / model.bbLuminance[2499], 2.05, 0.01);
}

// ---------------------------------------------------------------------------------------
// Lookups.

TEST_F(ColourModelTest, FluxLooksUpTheCellBelowInsideTheTable) {
    struct Case {
        float m, expected;
    };
    const Case cases[] = {
        {0, 1},
        {5, 0.01f},
        {-0.01f, 1.047129f},      // (−0.01 + 25)·20 = 499.8 truncates to cell 499: m = −0.05
        {0.049f, 1},              // cell 500 still
        {24.999f, 1.047129e-10f}, // last cell, m = 24.95
        {25, 1e-10f},             // outside: exact 10^(−0.4 m)
        {-25, 1e10f},
        {30, 1e-12f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(model.flux(c.m), c.expected, c.expected * 2e-6f) << c.m;
}

TEST(ColourLookups, ColourIndexTruncatesAndLimits) {
    struct Case {
        float T;
        int j;
    };
    const Case cases[] = {
        {21000, 205}, // 21,000 K and hotter take the 1,000,000 K colour
        {20990, 204}, // the 20,900 K entry
        {6500, 60},   {6599, 60}, {600, 1}, {599, 0}, {450, 0}, // −0.5 truncates toward zero
        {0, 0},       {1e6, 205},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarColourModel::colourIndex(c.T), c.j) << c.T;
}

TEST_F(ColourModelTest, LuminanceLookupTruncatesToTheEntryBelow) {
    EXPECT_EQ(model.luminance(6599), model.bbLuminance[64]);
    EXPECT_EQ(model.luminance(6600), model.bbLuminance[65]);
    EXPECT_EQ(model.luminance(100), model.bbLuminance[0]);
    EXPECT_EQ(model.luminance(500000), model.bbLuminance[4999]);
    // Out of the table's range the nearest end answers rather than memory outside it.
    EXPECT_EQ(model.luminance(50), model.bbLuminance[0]);
    EXPECT_EQ(model.luminance(2e6), model.bbLuminance[4999]);
}

TEST(SrgbEncode, FollowsEachBranchOfTheCurve) {
    const StarColourModel model;
    auto curve = [](double x) { return 1.055 * std::pow(x, 1 / 2.4) - 0.055; };
    struct Case {
        float x;
        double expected;
    };
    const Case cases[] = {
        {-0.5f, 0},
        {0, 0},
        {0.002f, 12.92 * 0.002},
        {0.00304f, 12.92 * 0.00304}, // last value of the linear part
        // Below the table's second cell the curve itself is used: faint stars between the
        // linear part and 0.005 must not turn black.
        {0.004f, curve(0.004)},
        {0.005f, curve(0.005)},
        {0.5f, curve(0.5)},
        {0.5049f, curve(0.5)},  // 100.98 truncates to cell 100
        {4.999f, curve(4.995)}, // last cell
        {5, curve(5)},          // exact formula from 5 up
        {10, curve(10)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(model.srgbEncode(c.x), c.expected, 2e-6) << c.x;
}

// ---------------------------------------------------------------------------------------
// starColour and the black-body look.

TEST_F(ColourModelTest, VisualSixThousandFiveHundredKelvinAtMagnitudesZeroAndFive) {
    // S = 8: magnitude 0 is L = 64 square pixels, too bright to show at full colour, so
    // the excess goes into size: √(64 / bbPeak) ≈ 8.2 pixels at the colour's peak intensity.
    float rgba[4];
    float m = 0, T = 6500;
    float sizeFactor = model.starColour(m, T, 1, rgba);
    EXPECT_NEAR(sizeFactor, 8.2f, 0.05f);
    EXPECT_FLOAT_EQ(sizeFactor, std::sqrt(64 / model.bbPeak[60]));
    const float full = model.srgbEncode(model.bbPeak[60]);
    EXPECT_FLOAT_EQ(rgba[0], full * model.bbColour[60].x);
    EXPECT_FLOAT_EQ(rgba[1], full * model.bbColour[60].y);
    EXPECT_FLOAT_EQ(rgba[2], full * model.bbColour[60].z);
    EXPECT_EQ(rgba[3], 1);
    // Largest component: encoded peak 0.980 × largest linear component 1.043.
    EXPECT_NEAR(std::max({rgba[0], rgba[1], rgba[2]}), 1.02f, 0.01f);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(T, 6500);

    // Magnitude 5: L = 0.64, dimmer than the peak: one pixel, intensity L itself.
    m = 5;
    sizeFactor = model.starColour(m, T, 1, rgba);
    EXPECT_EQ(sizeFactor, 1);
    const float dim = model.srgbEncode(0.64f);
    EXPECT_FLOAT_EQ(rgba[0], dim * model.bbColour[60].x);
    EXPECT_FLOAT_EQ(rgba[2], dim * model.bbColour[60].z);
}

TEST_F(ColourModelTest, StarsFainterThanMinBwmagTakeTheWhiteColour) {
    float rgba[4];
    // 4.52 shares flux cell 590 with 4.5, so it is not fainter in the table's terms.
    float m = 4.52f, T = 3000;
    model.starColour(m, T, 1, rgba);
    EXPECT_EQ(T, 3000);
    expectHue(rgba, model.bbColour[25]);

    m = 4.6f;
    model.starColour(m, T, 1, rgba);
    EXPECT_EQ(T, 6500);
    expectHue(rgba, model.bbColour[60]);

    // The threshold follows the setting.
    model.min_bwmag = 6;
    T = 3000;
    model.starColour(m, T, 1, rgba);
    EXPECT_EQ(T, 3000);
}

TEST_F(ColourModelTest, HotStarsSwitchToTheMillionKelvinColourAt21000K) {
    float rgba[4];
    float m = 1, T = 21000;
    model.starColour(m, T, 1, rgba);
    expectHue(rgba, model.bbColour[205]);
    T = 20990;
    model.starColour(m, T, 1, rgba);
    expectHue(rgba, model.bbColour[204]);
    // Entries 204 and 205 differ visibly (20,900 K against 1,000,000 K).
    EXPECT_GT(std::abs(model.bbColour[205].z - model.bbColour[204].z), 0.1f);
}

TEST_F(ColourModelTest, ColourEmphasisStretchesTemperatures) {
    EXPECT_EQ(StarColourModel::emphasisedTemperature(1700), 1700);
    EXPECT_EQ(StarColourModel::emphasisedTemperature(6500), 6500);
    EXPECT_EQ(StarColourModel::emphasisedTemperature(4100), 2900);

    // The star look applies it: a 4,100 K star is drawn with the 2,900 K colour (entry 24).
    StarLook look = model.blackBodyLook(1, 4100, 1, false, 4.5f);
    expectHue(look.rgba, model.bbColour[36]);
    model.color_emphasis = 1;
    look = model.blackBodyLook(1, 4100, 1, false, 4.5f);
    expectHue(look.rgba, model.bbColour[24]);
}

TEST_F(ColourModelTest, DopplerFactorShiftsTemperatureAndBrightness) {
    // m' = m − 2.5 log₁₀(Y(qT) / Y(T) / d), where d = q for q ≥ 0.99 and q² below.
    struct Case {
        float q, T, expectedT, d;
    };
    const Case cases[] = {
        {2, 6000, 12000, 2},       {0.995f, 6000, 5970, 0.995f},
        {0.5f, 6000, 3000, 0.25f}, {100, 6000, 500000, 100}, // limited to 500,000 K
        {3, 400000, 500000, 3},
    };
    for (const Case& c : cases) {
        float rgba[4];
        float m = 1, T = c.T;
        model.starColour(m, T, c.q, rgba);
        EXPECT_EQ(T, c.expectedT) << c.q;
        const double expectedM =
            1 - 2.5 * std::log10(model.luminance(c.expectedT) / model.luminance(c.T) / c.d);
        EXPECT_NEAR(m, expectedM, 1e-4) << c.q;
    }

    // q = 1 leaves m and T alone.
    float rgba[4];
    float m = 1.23f, T = 4321;
    model.starColour(m, T, 1, rgba);
    EXPECT_EQ(m, 1.23f);
    EXPECT_EQ(T, 4321);

    // Limited below at 100 K. So cold a body gives no visible light at all (m = +∞), which
    // would trigger the white colour, so that is switched off to see the temperature.
    model.min_bwmag = 1000;
    T = 6000;
    model.starColour(m, T, 0.001f, rgba);
    EXPECT_EQ(T, 100);
    EXPECT_TRUE(std::isinf(m) && m > 0);
}

TEST_F(ColourModelTest, GammaCompressionTableMeetsTheFormula) {
    model.display_gamma = 2;
    model.display_refsize = 7;
    auto direct = [&](double L) {
        const double r2 = model.display_refsize * model.display_refsize;
        return r2 * std::pow(L / r2, 1 / model.display_gamma);
    };
    // Grid points of the table are exact: 64 → 49·√(64/49) = 56.
    EXPECT_NEAR(model.compressBrightness(64), 56, 1e-4);
    // Either side of the boundary 99.99 (last table cell 9998 = 99.98, formula above):
    // both within the table's 0.01 step of the formula.
    EXPECT_NEAR(model.compressBrightness(99.985f), direct(99.98), 1e-4);
    EXPECT_NEAR(model.compressBrightness(99.99f), direct(99.99), 1e-4);
    EXPECT_NEAR(model.compressBrightness(99.985f), model.compressBrightness(99.99f), 0.01);
    EXPECT_NEAR(model.compressBrightness(400), direct(400), 1e-3);

    // starColour draws with the compressed brightness: L = 64 becomes 56.
    float rgba[4];
    float m = 0, T = 6500;
    EXPECT_FLOAT_EQ(model.starColour(m, T, 1, rgba), std::sqrt(56 / model.bbPeak[60]));

    // A change of γ or of R rebuilds the table.
    model.display_gamma = 0.5f;
    EXPECT_NEAR(model.compressBrightness(10), direct(10), 1e-4);
    model.display_refsize = 3;
    EXPECT_NEAR(model.compressBrightness(10), direct(10), 1e-4);
    // γ = 1 is the identity without the table's truncation.
    model.display_gamma = 1;
    EXPECT_EQ(model.compressBrightness(10.005f), 10.005f);
}

TEST_F(ColourModelTest, PhotographicSizesByMagnitudeAndDimsByGreyLevel) {
    model.ColorSizeSetting = 1;
    // Magnitude 5 at 6,500 K: size S − m = 3, peak intensity dimmed by g = 1.075 − 0.375.
    StarLook look = model.blackBodyLook(5, 6500, 1, false, 4.5f);
    EXPECT_FLOAT_EQ(look.size, 3);
    const float e = 0.7f * model.srgbEncode(model.bbPeak[60]);
    EXPECT_NEAR(look.rgba[0], e * model.bbColour[60].x, 1e-6f);
    EXPECT_NEAR(look.rgba[1], e * model.bbColour[60].y, 1e-6f);
    EXPECT_NEAR(look.rgba[2], e * model.bbColour[60].z, 1e-6f);
    EXPECT_EQ(look.haloScale, 1.6f);

    // A red star is widened by √(bbPeak[60] / bbPeak[t]) to make up for its held-back
    // intensity; brighter than magnitude 1 the grey level stays 1.
    look = model.blackBodyLook(0.5f, 3000, 1, false, 4.5f);
    EXPECT_FLOAT_EQ(look.size, std::sqrt(model.bbPeak[60] / model.bbPeak[25]) * 7.5f);
    EXPECT_GT(look.size, 7.5f);
    EXPECT_FLOAT_EQ(look.rgba[0], model.srgbEncode(model.bbPeak[25]) * model.bbColour[25].x);

    // The size uses the temperature after the white colour rule: a faint red star is sized
    // as 6,500 K.
    look = model.blackBodyLook(6, 3000, 1, false, 4.5f);
    EXPECT_FLOAT_EQ(look.size, 2);

    // Old type in relativistic mode takes this path and draws the same.
    model.ColorSizeSetting = 0;
    const StarLook old = model.blackBodyLook(0.5f, 3000, 1, false, 4.5f);
    EXPECT_FLOAT_EQ(old.size, std::sqrt(model.bbPeak[60] / model.bbPeak[25]) * 7.5f);
}

TEST_F(ColourModelTest, PolygonDiscsLargerThanTheLimitAreTranslucent) {
    // Visual magnitude 0 at 6,500 K is 8.17 pixels.
    EXPECT_EQ(model.blackBodyLook(0, 6500, 1, true, 4.5f).rgba[3], 0.6f);
    EXPECT_EQ(model.blackBodyLook(0, 6500, 1, false, 4.5f).rgba[3], 1);
    EXPECT_EQ(model.blackBodyLook(0, 6500, 1, true, 9).rgba[3], 1);
}

// ---------------------------------------------------------------------------------------
// Old model: grey level tinted by B−V and V−I. Expected values worked by hand; V (the
// catalogue magnitude) differs from the display magnitude m throughout so that mixing the
// two shows. Default emphasis settings: emph_blue = emph_red = 2, thresholds 1.0 / 0.8,
// factors 12, 36 (bright) and 12, 12 (dim).

TEST_F(ColourModelTest, OldTypeTintsByColourIndices) {
    struct Case {
        const char* what;
        bool emphasis;
        float m, V, BV, VI;
        float R, G, B;
    };
    const Case cases[] = {
        // g = 1; k = 8; G = 7.8/8; R = G·8/8.1 = 7.8/8.1
        {"blue", false, 1, 2, -0.2f, -0.1f, 0.962963f, 0.975f, 1},
        // g = 0.85; k = 10; R = 0.85·10/10.05; B = 0.85·10/10.1
        {"BV >= 0, VI < 0", false, 3, 4, 0.1f, -0.05f, 0.845771f, 0.85f, 0.841584f},
        // g = 0.925; k = 12; G = 0.925·10.4/12; B = G·12/13.5 = 0.925·10.4/13.5
        {"red", false, 2, 1, 1.5f, 1.6f, 0.925f, 0.801667f, 0.712593f},
        // emphasis: k = 1 + 2 = 3; G = 0.925·1.4/3; B = 0.925·1.4/4.5
        {"red emphasised", true, 2, 1, 1.5f, 1.6f, 0.925f, 0.431667f, 0.287778f},
        // g = 1 (m = 0.5) meets threshold_bright: k = 2; G = (−1.2 + 2)/2 = 0.4;
        // R = 0.4·2/(2 + 1.8) = 0.8/3.8
        {"bright blue emphasised", true, 0.5f, 0, -0.1f, -0.05f, 0.210526f, 0.4f, 1},
        // g = 0.925 between thresholds: k = 5; B = 1.1·0.925 = 1.0175;
        // G = (−1.2 + 5)·1.0175/5 = 0.7733; R = G·5/(5 + 0.6)
        {"mid blue emphasised", true, 2, 3, -0.1f, -0.05f, 0.690446f, 0.7733f, 1.0175f},
        // g = 0.775 below threshold_dark: k = 7; G = 0.775·6.9/7; R = 0.775·6.9/7.05
        {"dim blue emphasised", true, 4, 5, -0.1f, -0.05f, 0.758511f, 0.763929f, 0.775f},
    };
    for (const Case& c : cases) {
        model.color_emphasis = c.emphasis;
        const StarLook look = model.oldTypeLook(c.m, 1000, c.V, c.BV, c.VI);
        EXPECT_NEAR(look.rgba[0], c.R, 1e-5f) << c.what;
        EXPECT_NEAR(look.rgba[1], c.G, 1e-5f) << c.what;
        EXPECT_NEAR(look.rgba[2], c.B, 1e-5f) << c.what;
        EXPECT_EQ(look.rgba[3], 1) << c.what;
        EXPECT_FLOAT_EQ(look.size, 8 - c.m) << c.what;
        EXPECT_EQ(look.haloScale, 1.0f) << c.what;
    }

    // A grey level equal to threshold_dark takes the dim branch (B stays g, no 1.1 boost):
    // g = 1; k = 3 + 2; G = 4.9/5; R = 4.9/5.05.
    model.color_emphasis = 1;
    model.threshold_bright = 2;
    model.threshold_dark = 1;
    const StarLook edge = model.oldTypeLook(1, 1000, 3, -0.1f, -0.05f);
    EXPECT_NEAR(edge.rgba[0], 0.970297f, 1e-5f);
    EXPECT_NEAR(edge.rgba[1], 0.98f, 1e-5f);
    EXPECT_NEAR(edge.rgba[2], 1, 1e-5f);
}

TEST_F(ColourModelTest, OldTypeDrawsAlphaCentauriHalfTransparent) {
    EXPECT_EQ(model.oldTypeLook(0, 71681, 1.35f, 0.9f, 0.88f).rgba[3], 0.5f);   // B
    EXPECT_EQ(model.oldTypeLook(0, 71683, -0.01f, 0.71f, 0.69f).rgba[3], 0.5f); // A
    EXPECT_EQ(model.oldTypeLook(0, 71682, 1, 0.5f, 0.5f).rgba[3], 1);
}

// ---------------------------------------------------------------------------------------
// The Sun.

TEST_F(ColourModelTest, SunOldTypeUsesItsOwnSizeAndColourIndices) {
    // m = 4.83, seen at M = 1.2 from the viewpoint: g = 1.075 − 0.36225 = 0.71275;
    // size (m − S)²/(S − 1) = 3.17²/7; V−I = 0 leaves G = g; B = g·12.2/12.85.
    const StarLook look = model.sunLook(4.83f, 1.2f, 1, true);
    EXPECT_NEAR(look.rgba[0], 0.71275f, 1e-6f);
    EXPECT_NEAR(look.rgba[1], 0.71275f, 1e-6f);
    EXPECT_NEAR(look.rgba[2], 0.676697f, 1e-6f);
    EXPECT_EQ(look.rgba[3], 1);
    EXPECT_NEAR(look.size, 1.435557f, 1e-5f);
    EXPECT_EQ(look.haloScale, 1.0f);
}

TEST_F(ColourModelTest, SunBlackBodyIsA5800KStarWithoutEmphasisOrGrey) {
    // Emphasis would move 5,800 K to 5,202 K; the Sun keeps 5,800 K.
    model.color_emphasis = 1;
    float rgba[4];
    float m = 4.83f, T = 5800;
    const float sizeFactor = model.starColour(m, T, 1, rgba);

    StarLook sun = model.sunLook(4.83f, 1.2f, 1, false);
    EXPECT_FLOAT_EQ(sun.size, sizeFactor);
    for (int c = 0; c < 4; ++c)
        EXPECT_FLOAT_EQ(sun.rgba[c], rgba[c]);
    EXPECT_EQ(sun.haloScale, 1.6f);

    // Photographic: size S − m and no grey factor (a star would be dimmed by 0.71).
    model.ColorSizeSetting = 1;
    m = 4.83f;
    T = 5800;
    model.starColour(m, T, 1, rgba);
    sun = model.sunLook(4.83f, 1.2f, 1, false);
    EXPECT_FLOAT_EQ(sun.size, 8 - 4.83f);
    for (int c = 0; c < 3; ++c)
        EXPECT_FLOAT_EQ(sun.rgba[c], rgba[c]);

    // A Doppler factor shifts the Sun like a star: 5,800 K × 2 = 11,600 K (entry 111).
    model.min_bwmag = 25;
    sun = model.sunLook(4.83f, 1.2f, 2, false);
    expectHue(sun.rgba, model.bbColour[111]);
}

} // namespace
