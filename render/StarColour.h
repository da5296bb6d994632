#pragma once

#include "Vector.h"

#include <cstdint>
#include <vector>

// Colour and on-screen size of one drawn star.
struct StarLook {
    float rgba[4];   // 0..1 floats (may exceed 1 before GL clamps; kept as computed)
    float size;      // pixels, before the star drawing clamps it
    float haloScale; // 1.6 black-body path, 1.0 old model
};

// How a star's magnitude and colour data become the colour and size it is drawn with.
//
// Two families of colour models:
// - black body (ColorSizeSetting 2 visual, 1 photographic): every star takes the colour of
//   a black body at its temperature; brightness shows as size (visual) or size and intensity
//   (photographic). Doppler shifts of colour and brightness apply here.
// - old type (ColorSizeSetting 0): grey level from the magnitude, tinted by B−V and V−I.
// The caller chooses the path: blackBodyLook for models 2 and 1 and for every model in
// relativistic mode (where old type then behaves like photographic), oldTypeLook for old
// type in superluminal mode; sunLook for the Sun in every case.
//
// No GL calls. fluxTable and srgbTable are built by the constructor; the black-body tables
// by buildColourTables, which must run before any look-up (the engine calls it from
// initGL). gammaTable is rebuilt lazily for the current display_gamma and display_refsize.
class StarColourModel {
public:
    static constexpr int kFluxEntries = 1000;
    static constexpr int kSrgbEntries = 1000;
    static constexpr int kColourEntries = 206;     // 500 … 20,900 K by 100 K, then 1,000,000 K
    static constexpr int kLuminanceEntries = 5000; // 100 … 500,000 K by 100 K
    static constexpr int kGammaEntries = 10000;

    StarColourModel();
    void buildColourTables();

    // Settings: engine fields under these exact names (settings keys use them).
    uint8_t ColorSizeSetting = 2; // 2 visual, 1 photographic, 0 old type
    float star_size = 8;          // S: size of a magnitude-0 star, shared with the star drawing
    float display_gamma = 1.0f;   // γ: brightness compression
    float display_refsize = 7.0f; // R: size at which the compression leaves brightness alone
    float min_bwmag = 4.5f;       // fainter stars are drawn with the 6500 K (white) colour
    uint8_t color_emphasis = 0;
    float emph_blue = 2, emph_red = 2, threshold_bright = 1.0f, threshold_dark = 0.8f,
          multi_bright_green = 12, multi_bright_red = 36, multi_dark_green = 12, multi_dark_red = 12;

    // Tables (public: tests and the star window read them).
    float fluxTable[kFluxEntries];   // entry i: 10^(−0.4 m) for m = i/20 − 25
    float srgbTable[kSrgbEntries];   // entry i: (0.005 i)^(1/2.4)
    Vector bbColour[kColourEntries]; // linear RGB of a black body of luminance 1
    float bbPeak[kColourEntries];    // 1 / largest component of bbColour (1 when none exceeds 1)
    std::vector<float> bbLuminance;  // entry k: luminance at 100 (k+1) K relative to 6530 K
    std::vector<float> gammaTable;   // entry i: R² (i / (100 R²))^(1/γ)

    // The brightness of magnitude m as an area, coloured for temperature T, shifted by the
    // Doppler factor q (1 when none). Fills rgba and returns the size factor; m and T come
    // back as seen (Doppler-shifted; T is 6500 for stars drawn colourless).
    float starColour(float& m, float& T, float q, float rgba[4]);
    float srgbEncode(float x) const;
    // Black-body spectral radiance, W·sr⁻¹·m⁻³, at T kelvin and wavelength lambdaNm nm.
    static double planck(double T, double lambdaNm);
    float flux(float m) const;       // 10^(−0.4 m): table lookup inside (−25, 25), else exact
    float luminance(float T) const;  // Y(T) relative to 6530 K, T limited to [100, 500,000]
    static int colourIndex(float T); // bbColour entry of temperature T

    // Per-star procedures. The caller has already applied aberration and passes its Doppler
    // factor q (1 when none); polygonStars/minPolygonSize are the star drawing settings
    // StarPolygon and min_polygon_size (alpha 0.6 rule).
    StarLook blackBodyLook(float m, float temperature, float q, bool polygonStars, float minPolygonSize);
    StarLook oldTypeLook(float m, int hip, float V, float BV, float VI) const;
    // The Sun: m is the Sun's magnitude for the mode, sunViewMag its apparent magnitude from the
    // viewpoint; oldType true when the colour model is old type (either motion mode).
    StarLook sunLook(float m, float sunViewMag, float q, bool oldType);

    // Helpers of the procedures above, public for the star window and tests.
    struct Tristimulus {
        double X, Y, Z;
    };
    // Sums over the colour-matching samples of radiance × x̄, ȳ, z̄ (5 nm steps, unweighted).
    static Tristimulus blackBodyTristimulus(double T);
    static double colourEntryTemperature(int j); // T of bbColour entry j
    // The brightness compression for γ and R (identity when γ is 1).
    float compressBrightness(float L);
    // Colour emphasis: stretches temperatures around 1700 K (1700 → 1700, 6500 → 6500).
    static float emphasisedTemperature(float T);
    // Grey level of the photographic and old models: brighter than magnitude 1 is full.
    static float greyLevel(float m);

private:
    void rebuildGammaTable();
    bool visual() const { return ColorSizeSetting == 2; }

    // The γ and R gammaTable was built with; NaN until it is built.
    float gammaTableGamma_;
    float gammaTableRefsize_;
};
