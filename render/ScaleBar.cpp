// The map-mode scale bar: its label text, the automatic length, and its drawing.
#include "ScaleBar.h"
#include "Hipparcos.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace scalebar {

std::string scaleBarLabel(float scaleLength, bool automaticUnit, const std::string& fieldText,
                          const std::string& unitText) {
    if (!automaticUnit) return fieldText + unitText;
    // Converts parsecs to light years at 3.26 per parsec.
    const double lightYears = double(scaleLength) * 3.26;
    char text[64];
    if (scaleLength >= 0.3f) {
        // Rounds down with 0.1 of slack, so 0.92 parsecs (2.9992 light years) reads "3". 1 parsec
        // gives 3.26 and reads "3".
        std::snprintf(text, sizeof text, "%.0f", std::floor(lightYears + 0.1));
    } else {
        // One optional decimal, rounded half away from zero.
        const long long tenths = std::llround(lightYears * 10);
        // For 0.25 parsecs: 0.815 light years rounds to 8 tenths, giving whole 0 and decimal 8, so
        // the label reads "0.8".
        const long long whole = tenths / 10, decimal = std::llabs(tenths % 10);
        // When whole is 0, the integer carries no sign for a negative value, so the minus is added
        // here.
        const char* sign = tenths < 0 && whole == 0 ? "-" : "";
        if (decimal == 0)
            std::snprintf(text, sizeof text, "%lld", whole);
        else
            std::snprintf(text, sizeof text, "%s%lld.%lld", sign, whole, decimal);
    }
    return std::string(text) + "光年";
}

std::string autoScale(double width_ortho, const std::string& fieldText) {
    static const struct {
        double below;
        const char* text;
    } steps[] = {{0.5, "0.1"},      {10, "1"},          {100, "10"},          {1e3, "100"},
                 {1e4, "1000"},     {1e5, "10000"},     {1e6, "100000"},      {1e7, "1000000"},
                 {1e8, "10000000"}, {1e9, "100000000"}, {1e10, "1000000000"}, {1e11, "10000000000"}};
    // The first threshold above the width wins: a width of 50 gives "10". A NaN width fails every
    // comparison and falls through.
    for (const auto& s : steps)
        if (width_ortho < s.below) return s.text;
    return fieldText;
}

} // namespace scalebar

void Hipparcos::drawScaleBar(float scaleLength, const std::string& label) {
    // Draws only in the orthographic map projection.
    if (projection != 1) return;
    const double W = width_ortho;
    const double aspect = double(viewportHeight) / double(viewportWidth);
    const double z = 0.01 - near_ortho;
    const double x = 0.4 * W, S = scaleLength;
    // The bar and tick heights scale with width times aspect, so they keep their place on screen.
    // Each tick is 0.01·W·aspect long.
    const double bar = 0.3 * W * aspect, tick = 0.29 * W * aspect;

    glPushMatrix();
    // With the map projection's own quarter turn this puts +x to the left, +y down.
    glRotated(90, 0, 0, 1);
    glColor4ub(255, 255, 255, 255);
    glRasterPos3d(x, 0.27 * W * aspect, z);
    drawText(label);
    // Draws three segments: the right tick, the bar running S to the left, then the left tick.
    glBegin(GL_LINES);
    glVertex3d(x, bar, z);
    glVertex3d(x, tick, z);
    glVertex3d(x, bar, z);
    glVertex3d(x - S, bar, z);
    glVertex3d(x - S, bar, z);
    glVertex3d(x - S, tick, z);
    glEnd();
    glPopMatrix();
}
