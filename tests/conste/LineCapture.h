#pragma once

// What one constellation line pass draws, read back in world coordinates: GL feedback
// under a plain orthographic transform (the world cube of half-size `extent` about
// `centre`), mapped back through the same transform. The engine's own view still decides the eye, the stereo
// depth and the aberration; only the GL matrices are ours.

#include "HippUI.h"

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

namespace constetest {

struct Segment {
    Vector a, b;
    std::array<float, 4> rgba;
};

struct Label {
    std::string text;
    Vector at; // raster position
    std::array<float, 4> rgba;
};

struct Capture {
    std::vector<Segment> segments;
    std::vector<Label> labels;
};

// Glyph lists 1000 … 1254 that report their character by pass-through and their raster
// position by an empty bitmap, so that feedback shows the label texts and places.
inline void buildReportingGlyphLists() {
    static const GLubyte pixel = 0x80; // an empty bitmap would not be compiled
    for (int c = 0; c < 255; ++c) {
        glNewList(GLuint(1000 + c), GL_COMPILE);
        glPassThrough(GLfloat(c));
        glBitmap(1, 1, 0, 0, 0, 0, &pixel);
        glEndList();
    }
}

template <class Draw> Capture capture(HippUI& e, Vector centre, double extent, Draw draw) {
    e.updateViewAxisCache();
    glViewport(0, 0, 2, 2);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -extent, extent);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(-centre.x, -centre.y, -centre.z);

    std::vector<GLfloat> buffer(1 << 18);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw(e);
    const int n = glRenderMode(GL_RENDER);

    // Window coordinates of the 2 × 2 viewport back to world coordinates.
    const auto world = [&](const GLfloat* v) {
        return Vector{float(centre.x + (v[0] - 1) * extent), float(centre.y + (v[1] - 1) * extent),
                      float(centre.z - (2 * v[2] - 1) * extent)};
    };
    const auto colour = [](const GLfloat* v) { return std::array<float, 4>{v[3], v[4], v[5], v[6]}; };
    constexpr int kVertex = 7;
    Capture out;
    std::string pending;
    for (int i = 0; i < n;) {
        const GLfloat token = buffer[i];
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            const GLfloat* v = &buffer[i + 1];
            out.segments.push_back({world(v), world(v + kVertex), colour(v)});
            i += 1 + 2 * kVertex;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            pending += char(int(buffer[i + 1]));
            i += 2;
        } else if (token == GL_BITMAP_TOKEN) {
            // One character drawn at a raster position: a new position starts a new label.
            const Vector at = world(&buffer[i + 1]);
            if (out.labels.empty() || !(out.labels.back().at == at))
                out.labels.push_back({"", at, colour(&buffer[i + 1])});
            out.labels.back().text += pending;
            pending.clear();
            i += 1 + kVertex;
        } else if (token == GL_POINT_TOKEN || token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            i += 1 + kVertex;
        } else if (token == GL_POLYGON_TOKEN) {
            i += 2 + int(buffer[i + 1]) * kVertex;
        } else {
            i += 2;
        }
    }
    return out;
}

inline Capture captureLines(HippUI& e, double extent, Vector centre = {}) {
    return capture(e, centre, extent, [](HippUI& engine) { engine.drawLines(); });
}

} // namespace constetest
