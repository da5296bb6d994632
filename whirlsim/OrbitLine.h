#pragma once

#include "TDVector.h"

#include <GL/gl.h>

// The orbit of a body as a closed green line of `segments` pieces, drawn unlit. Body
// provides CalcOrbit(angle, out) for angles 0 … 2π.
template <class Body>
void drawOrbitLine(Body& body, int segments) {
    constexpr double twoPi = 6.28318530717958;
    glDisable(GL_LIGHTING);
    glColor3f(0.0f, 0.8f, 0.0f);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i <= segments; ++i) {
        TDVECTOR p;
        body.CalcOrbit(i * (twoPi / segments), p);
        glVertex3d(p.x, p.y, p.z);
    }
    glEnd();
    glEnable(GL_LIGHTING);
}
