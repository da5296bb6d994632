#include "Planet.h"

#include "BmpImage.h"
#include "OrbitLine.h"
#include "PropertyName.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The period uses this decimal of 2π, not the full-precision value.
constexpr double kTwoPi = 6.28318530717958;

} // namespace

Planet::Planet() : quadric_(gluNewQuadric()) {}

Planet::~Planet() {
    ReleaseTexture();
    if (quadric_) gluDeleteQuadric(quadric_);
}

void Planet::CalcOrbit(double E) {
    CalcOrbit(E, position);
}

void Planet::CalcOrbit(double E, TDVECTOR& out) {
    // The parent sits at a focus of the ellipse.
    out = a_axis * ((std::cos(E) - e) * r) + b_axis * (std::sqrt(1 - e * e) * std::sin(E) * r);
}

void Planet::Update(double dt) {
    t += dt * time_scale;
    const double period = kTwoPi / orbit_w;
    if (t > period) t -= period;
    const double M = orbit_w * t;
    double E = M;
    for (int i = 0; i < 5; ++i)
        E = E - (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    CalcOrbit(E);
    phi += dt * spin_w * time_scale;
    if (phi > 360) phi -= 360;
    UpdateChildren(dt);
}

void Planet::Draw() {
    if (orbit_show) drawOrbitLine(*this, kOrbitSegments);

    glPushMatrix();
    glTranslated(position.x, position.y, position.z);
    // Children orbit this planet but do not spin with it.
    DrawChildren();
    glRotated(phi, spin.x, spin.y, spin.z);

    if (body_show) {
        UploadTexture();
        if (texture_) {
            glBindTexture(GL_TEXTURE_2D, texture_);
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_CULL_FACE);
            gluQuadricTexture(quadric_, GL_TRUE);
        } else {
            gluQuadricTexture(quadric_, GL_FALSE);
        }
        if (head_light) {
            glDisable(GL_LIGHTING);
            glColor4f(1, 1, 1, 1);
        } else {
            glEnable(GL_LIGHTING);
            glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, materialAmbient);
            glMaterialfv(GL_FRONT, GL_SPECULAR, materialSpecular);
        }
        gluSphere(quadric_, d, 50, 50);
        if (head_light) glEnable(GL_LIGHTING);
        if (texture_) {
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_CULL_FACE);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
    }

    if (name_show && label_) {
        // Row 1 of the model-view matrix is the direction that points up on the screen.
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        const double lift = 1.5 * d;
        glRasterPos3d(m[1] * lift, m[5] * lift, m[9] * lift);
        label_->Draw();
    }
    glPopMatrix();
}

void Planet::SetBroadcastPropInt(const char* name, int value) {
    TDObject::SetBroadcastPropInt(name, value);
    if (PropertyName::Is(name, "name_show"))
        name_show = value;
    else if (PropertyName::Is(name, "orbit_show"))
        orbit_show = value;
    else if (PropertyName::Is(name, "head_light"))
        head_light = value;
    else if (PropertyName::Is(name, "body_show"))
        body_show = value;
}

void Planet::SetBroadcastPropDouble(const char* name, double value) {
    TDObject::SetBroadcastPropDouble(name, value);
    if (PropertyName::Is(name, "time_scale")) time_scale = value;
}

const char* Planet::GetPropString(const char* name) {
    return PropertyName::Is(name, "name") ? name_.c_str() : nullptr;
}

void Planet::SetupName(const char* text) {
    name_ = text ? text : "";
    label_ = std::make_unique<TextBitmap>(name_, nullptr, TextBitmap::kDefaultHeight);
}

int Planet::SetupTexture(const char* file) {
    ReleaseTexture();
    if (!file) return 1;
    try {
        // An image the GL cannot take as a texture is refused before its pixels are read.
        const BmpImage image(file, MaxTextureSide());
        if (!image.IsLoaded()) return 0;
        texturePixels_.resize(static_cast<std::size_t>(image.Width()) * image.Height() * 3);
        std::size_t i = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                texturePixels_[i++] = image.Red(x, y) * 0.003921569f;
                texturePixels_[i++] = image.Green(x, y) * 0.003921569f;
                texturePixels_[i++] = image.Blue(x, y) * 0.003921569f;
            }
        }
        textureWidth_ = image.Width();
        textureHeight_ = image.Height();
    } catch (const std::bad_alloc&) {
        // Not enough memory for this image: the planet stays untextured and the program goes on.
        ReleaseTexture();
        return 0;
    }
    return 1;
}

int Planet::MaxTextureSide() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    // Without a GL context there is no answer; the reader's own limit holds.
    return side > 0 ? std::min<int>(side, BmpImage::kMaxSide) : BmpImage::kMaxSide;
}

void Planet::UploadTexture() {
    if (texturePixels_.empty()) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Clamped to the edge texels, not to a black border: the border would darken the poles and
    // draw a dark seam where the map's two ends meet.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, textureWidth_, textureHeight_, 0, GL_RGB, GL_FLOAT,
                 texturePixels_.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    texturePixels_.clear();
    texturePixels_.shrink_to_fit();
}

void Planet::ReleaseTexture() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    std::vector<float>().swap(texturePixels_);
    textureWidth_ = textureHeight_ = 0;
}
