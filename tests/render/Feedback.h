// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a drawing sends to GL, captured in feedback mode under the engine's scene
// transform: primitives with window coordinates and colours.

#include "HippUI.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace rendertest {

// One GL_3D_COLOR feedback vertex: window x, y, depth and RGBA in 0..1.
struct FeedbackVertex {
    double x, y, z;
    float rgba[4];
};
struct Primitive {
    GLfloat token;
    std::vector<FeedbackVertex> v;
};

// Everything draw() sends to GL under the engine's scene transform in a width × height
// view, as feedback.
inline std::vector<Primitive> capture(HippUI& e, int width, int height, const std::function<void()>& draw) {
    // The view is sized and its caches refreshed before feedback starts, so the transforms applied
    // below match the requested size.
    e.resize(width, height);
    e.updateViewAxisCache();
    e.updateGamma();
    // 4M floats; if draw() writes more, glRenderMode returns a negative count, which the check
    // after drawing reports.
    std::vector<GLfloat> buffer(1 << 22);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    // Push and pop leave the caller's modelview matrix as it was.
    glPushMatrix();
    glLoadIdentity();
    e.applyViewRotation();
    e.applySceneTranslation();
    draw();
    glPopMatrix();
    // Number of floats written; the parse below walks exactly that many.
    const int n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    std::vector<Primitive> out;
    auto vertex = [&](int& i) {
        // Each vertex takes seven floats: x, y, z, then r, g, b, a.
        FeedbackVertex v{buffer[i],
                         buffer[i + 1],
                         buffer[i + 2],
                         {buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]}};
        i += 7;
        return v;
    };
    for (int i = 0; i < n;) {
        Primitive p{buffer[i++], {}};
        int count = 0;
        // Points, bitmaps and pixel operations carry one vertex and lines two; polygons are
        // preceded by their vertex count; any other token is treated as a pass-through whose
        // single value is skipped, leaving a primitive with no vertices.
        if (p.token == GL_POINT_TOKEN || p.token == GL_BITMAP_TOKEN || p.token == GL_DRAW_PIXEL_TOKEN ||
            p.token == GL_COPY_PIXEL_TOKEN)
            count = 1;
        else if (p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN)
            count = 2;
        else if (p.token == GL_POLYGON_TOKEN)
            count = int(buffer[i++]);
        else
            ++i; // pass-through value
        for (int k = 0; k < count; ++k)
            p.v.push_back(vertex(i));
        // Reset lines are folded into plain lines so that filtering by GL_LINE_TOKEN finds them
        // all.
        if (p.token == GL_LINE_RESET_TOKEN) p.token = GL_LINE_TOKEN;
        out.push_back(std::move(p));
    }
    return out;
}

// Compares in 0..255 units within half a step; alpha defaults to opaque.
inline bool hasColour(const FeedbackVertex& v, int r, int g, int b, int a = 255) {
    const int c[4] = {r, g, b, a};
    for (int k = 0; k < 4; ++k)
        if (std::abs(v.rgba[k] * 255 - float(c[k])) > 0.5f) return false;
    return true;
}

// Keeps the primitives with this token, in drawing order.
inline std::vector<Primitive> only(const std::vector<Primitive>& all, GLfloat token) {
    std::vector<Primitive> out;
    for (const auto& p : all)
        if (p.token == token) out.push_back(p);
    return out;
}

} // namespace rendertest
