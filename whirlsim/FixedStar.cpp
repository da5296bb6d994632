/*
 * Moves a star around its circle and draws it with its light. The constructor sends the light's
 * colours once. Each Update sets the position from theta, then advances theta and the spin angle
 * phi by their rates. Each Draw translates to that position, sends the light position again, and
 * draws the children in the star's frame, then the unlit sphere with its glow ring and the name
 * label.
 */
#include "FixedStar.h"

#include "OrbitLine.h"
#include "PropertyName.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.28318530717958;
constexpr double kGlowStep = 0.1570796326794895; // 2π / 40
constexpr int kGlowQuads = 40;

} // namespace

FixedStar::FixedStar(int n) : light_(n), quadric_(gluNewQuadric()) {
    // Colours reach the light only here; the position is sent again at every draw.
    if (HasLight()) {
        const GLenum light = GL_LIGHT0 + light_;
        glLightfv(light, GL_POSITION, pos);
        glLightfv(light, GL_AMBIENT, ambient);
        glLightfv(light, GL_DIFFUSE, diffuse);
        glLightfv(light, GL_SPECULAR, specular);
    }
    // Lighting is switched on even when the star has no light of its own.
    glEnable(GL_LIGHTING);
}

FixedStar::~FixedStar() {
    if (quadric_) gluDeleteQuadric(quadric_);
}

void FixedStar::CalcOrbit(double angle) {
    CalcOrbit(angle, position);
}

void FixedStar::CalcOrbit(double angle, TDVECTOR& out) {
    // The point is r·cos·a_axis + r·sin·b_axis, a circle of radius r about the origin when the
    // axes are unit length and perpendicular.
    out = a_axis * (std::cos(angle) * r) + b_axis * (std::sin(angle) * r);
}

void FixedStar::Update(double dt) {
    // The position uses theta from before this step's advance.
    CalcOrbit(theta);
    theta += orbit_w * time_scale * dt;
    if (theta > kTwoPi) theta -= kTwoPi;
    phi += spin_w * time_scale * dt;
    if (phi > 360) phi -= 360;
    UpdateChildren(dt);
}

void FixedStar::Draw() {
    if (orbit_show) drawOrbitLine(*this, kOrbitSegments);

    glPushMatrix();
    glTranslated(position.x, position.y, position.z);
    if (HasLight()) {
        // The position is sent after the translation, so the light sits at pos in the star's own
        // frame.
        glLightfv(GL_LIGHT0 + light_, GL_POSITION, pos);
        glEnable(GL_LIGHT0 + light_);
    }
    DrawChildren();

    if (body_show) {
        // The sphere is drawn unlit in the ambient material colour, so its look depends on no
        // light; DrawGlow switches lighting back on.
        glDisable(GL_LIGHTING);
        glColor4fv(materialAmbient);
        gluSphere(quadric_, d * ratio, 40, 40);
        DrawGlow();
    }

    if (name_show && label_) {
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        const double lift = 1.5 * d;
        // The second row of the modelview rotation is the object-space direction that maps to
        // screen up, so the label starts 1.5 d above the star's centre on screen.
        glRasterPos3d(m[1] * lift, m[5] * lift, m[9] * lift);
        label_->Draw();
    }
    glPopMatrix();
}

void FixedStar::DrawGlow() {
    glPushMatrix();
    // Multiplying by the transpose of the rotation part leaves only the translation, so the
    // ring lies in the screen plane.
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const GLdouble inverse[16] = {m[0], m[4], m[8], 0, m[1], m[5], m[9], 0, m[2], m[6], m[10], 0, 0, 0, 0, 1};
    glMultMatrixd(inverse);
    // Depth writes stay off while the translucent ring is drawn, so the ring hides nothing drawn
    // after it.
    glDepthMask(GL_FALSE);
    // With d = 1 and ratio 0.7, the sphere has radius 0.7 and the ring runs from 0.7 to 1. Over 40
    // quads of 9° each, the ring fades from the ambient colour to transparent black.
    const double inner = d * ratio;
    const double outer = d;
    glBegin(GL_QUADS);
    for (int k = 0; k < kGlowQuads; ++k) {
        const double a0 = k * kGlowStep;
        const double a1 = (k + 1) * kGlowStep;
        glColor4fv(materialAmbient);
        glVertex3d(inner * std::cos(a0), inner * std::sin(a0), 0);
        glColor4f(0, 0, 0, 0);
        glVertex3d(outer * std::cos(a0), outer * std::sin(a0), 0);
        glVertex3d(outer * std::cos(a1), outer * std::sin(a1), 0);
        glColor4fv(materialAmbient);
        glVertex3d(inner * std::cos(a1), inner * std::sin(a1), 0);
    }
    glEnd();
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glPopMatrix();
}

void FixedStar::SetBroadcastPropInt(const char* name, int value) {
    TDObject::SetBroadcastPropInt(name, value);
    if (PropertyName::Is(name, "name_show"))
        name_show = value;
    else if (PropertyName::Is(name, "orbit_show"))
        orbit_show = value;
}

const char* FixedStar::GetPropString(const char* name) {
    // The pointer stays valid until SetupName replaces the name.
    return PropertyName::Is(name, "name") ? name_.c_str() : nullptr;
}

void FixedStar::SetupName(const char* text) {
    name_ = text ? text : "";
    label_ = std::make_unique<TextBitmap>(name_, nullptr, TextBitmap::kDefaultHeight);
}
