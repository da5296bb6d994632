#pragma once

#include <cstdint>

// Settings of the star drawing. The names are the settings keys they are stored under.
struct StarDrawSettings {
    uint8_t show_hipparcos_stars = 1;
    float max_mag = 20;     // faintest magnitude drawn
    float min_mag = -100;   // brightest magnitude drawn
    float pointsize_max = 45;
    uint8_t PointBitmap = 0;   // bitmap discs instead of GL points
    uint8_t StarPolygon = 0;   // stars above min_polygon_size as polygon discs
    float min_polygon_size = 4.5f;
    int PolygonSize = 0;       // -4 … 6
    int PolygonResolution = 0; // 0 … 3: 8, 16, 32, 64 segments
    uint8_t HipparcosShowAnyRadialVelocity = 0;
    uint8_t HipparcosShowAnyParallaxError = 0;
    uint8_t HipparcosShowZeroParallax = 0;
    uint8_t show_grid_star_only = 0;
    uint8_t draw_grid = 0;
    uint8_t draw_grid_star_line = 0;
    int grid_number = 10;
    float grid_step = 1.0f;
    float grid_star_height = 10.0f;
    // CheckBoxSmoothing sets both: alpha blending, and point and line smoothing.
    uint8_t blending = 1;
    uint8_t smoothing = 1;
    float selectionColour[4] = {0, 1, 0, 1};
    uint8_t CheckBoxSelectStarColor = 0; // picked stars keep their own colour
    uint8_t domeCorrection = 0;          // enlarges off-axis points while dome faces are exported

    // Polygon disc scale factors per PolygonSize step -4 … 6: perspective, map.
    static constexpr float kPolygonFactorPerspective[11] = {0.013f, 0.014f, 0.017f, 0.02f, 0.023f, 0.026f,
                                                            0.03f,  0.04f,  0.055f, 0.075f, 0.1f};
    static constexpr float kPolygonFactorMap[11] = {0.7f, 0.75f, 0.9f, 1.05f, 1.2f, 1.4f,
                                                    1.7f, 2.0f,  2.4f, 3.2f,  4.5f};
};
