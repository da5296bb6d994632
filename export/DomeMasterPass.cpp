// glWindowPos2i is GL 1.4.
#define GL_GLEXT_PROTOTYPES 1
#include "DomeMasterPass.h"

#include "FrameCapture.h"
#include "HippUI.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = M_PI / 180;

// Unit vector for RA and DEC in degrees: RA 0, DEC 0 gives (1, 0, 0); DEC 90 gives (0, 0, 1).
Vector directionOf(double raDeg, double decDeg) {
    const double r = raDeg * kDegree, d = decDeg * kDegree;
    return {float(std::cos(d) * std::cos(r)), float(std::cos(d) * std::sin(r)), float(std::sin(d))};
}

struct FaceView {
    float ra, dec, twist;
};

// The six views of a cube whose front looks at RA c, DEC e (the face passes' table).
std::array<FaceView, fisheye::kFaces> cubeViews(float c, float e) {
    // Face order is front, up, down, RA+90 and RA−90 twisted by −e and e, then back with DEC
    // negated. With e = 0 the sides need no twist: (c, 0), (c, 90), (c, −90), (c+90, 0), (c−90,
    // 0), (c+180, 0).
    return {{{c, e, 0}, {c, e + 90, 0}, {c, e - 90, 0}, {c + 90, 0, -e}, {c - 90, 0, e}, {c + 180, -e, 0}}};
}

} // namespace

// Reads the whole buffer back, so the viewport must already match the buffer; drawCube sets it
// with e.resize before the first face.
void DomeMasterPass::drawFace(HippUI& e, FrameImage& into) {
    const GLfloat lightPosition[] = {10000, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    e.drawScene();
    glFlush();
    readViewPixels(0, 0, buffer_.width(), buffer_.height(), into);
}

bool DomeMasterPass::drawCube(HippUI& e, int innerSize, const Stereo& stereo, std::string* reason) {
    // One guard pixel on each side: an inner size of 1024 gives 1026 × 1026 faces.
    const int side = innerSize + 2;
    if (!buffer_.resize(side, side, reason)) return false;
    stereo_ = stereo.on;
    for (auto& cube : cubes_)
        cube.innerSize = innerSize;

    // The faces are perspective views from the viewpoint itself, each exactly one face of the
    // cube plus its guard band.
    const float R = e.rotRA, D = e.rotDEC, T = e.twist;
    const double angle = e.angle, vpDistance = e.vp_distance;
    const uint8_t projection = e.projection, viewsPerFrame = e.viewsPerFrame;
    // Each eye's turn in degrees; with the defaults 0.016 and 20, atan(0.0008) ≈ 0.046°. Mono uses
    // 0, so the turns and offsets vanish.
    const float h = stereo_ ? float(std::atan(stereo.separation / stereo.distance) / kDegree) : 0;
    // Shifts the eye by separation across the view, along RA + 90 (eye 0) or RA − 90 (eye 1) in
    // the equatorial plane.
    auto eyeOffset = [&](float side) {
        if (!stereo_) return Vector{};
        const double a = (R + side) * kDegree;
        return Vector{float(stereo.separation * std::cos(a)), float(stereo.separation * std::sin(a)), 0};
    };
    const Vector eyes[2] = {eyeOffset(90), eyeOffset(-90)};
    const float turns[2] = {-h, h};

    buffer_.bind();
    // These overrides are undone at the end from the values saved above; vp_distance 0 draws every
    // face from the viewpoint itself.
    e.projection = 0;
    e.angle = fisheye::guardedFaceField(innerSize);
    e.vp_distance = 0;
    e.viewsPerFrame = stereo_ ? 12 : 6;
    e.cubePass = true;
    e.cubeCentre = directionOf(R, D);
    e.resize(side, side);

    // The first face runs the frame's motions; the rest of the cube follows where they went.
    e.rotRA = R + turns[0];
    e.rotDEC = D;
    e.twist = 0;
    e.eyeOffset = eyes[0];
    drawFace(e, cubes_[0].faces[0]);
    // C, E is where the first face's motions left the front view, with eye 0's turn taken off so
    // both eyes share one centre; the distance moved during that face is added to the saved
    // distance.
    const float C = e.rotRA - turns[0], E = e.rotDEC;
    const double movedDistance = vpDistance + e.vp_distance;
    e.vp_distance = 0;

    for (int eye = 0; eye < (stereo_ ? 2 : 1); ++eye) {
        const auto views = cubeViews(C + turns[eye], E);
        e.eyeOffset = eyes[eye];
        // Eye 0's front face is already drawn, so that eye starts at face 1; eye 1 draws all six.
        for (int f = eye == 0 ? 1 : 0; f < fisheye::kFaces; ++f) {
            e.rotRA = views[size_t(f)].ra;
            e.rotDEC = views[size_t(f)].dec;
            e.twist = views[size_t(f)].twist;
            drawFace(e, cubes_[size_t(eye)].faces[size_t(f)]);
        }
    }
    buffer_.unbind();

    // Twist, angle, projection and views per frame go back to the saved values; the direction and
    // distance keep the frame's motion.
    e.rotRA = C;
    e.rotDEC = E;
    e.twist = T;
    e.eyeOffset = Vector{};
    e.angle = angle;
    e.projection = projection;
    e.vp_distance = movedDistance;
    e.viewsPerFrame = viewsPerFrame;
    e.cubePass = false;
    return true;
}

std::vector<FrameImage> DomeMasterPass::masters(const fisheye::MasterShape& shape) const {
    std::vector<FrameImage> out(stereo_ ? 2 : 1);
    for (size_t eye = 0; eye < out.size(); ++eye)
        fisheye::resampleMaster(shape, cubes_[eye], out[eye]);
    return out;
}

// k is the larger of ceil(width/fit) and ceil(height/fit), so 4096 × 3000 with fit 1000 gives k =
// 5 and 819 × 600. Edge pixels that fill no whole block are dropped. k ≤ 1 returns the image
// unchanged, and an empty image or fit ≤ 0 gives an empty result.
FrameImage shrinkToFit(const FrameImage& image, int fit) {
    if (image.empty() || fit <= 0) return {};
    const int k = std::max((image.width + fit - 1) / fit, (image.height + fit - 1) / fit);
    if (k <= 1) return image;
    FrameImage out;
    out.width = image.width / k;
    out.height = image.height / k;
    out.rgb.resize(size_t(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 3; ++c) {
                // Each sum is at most k·k·255 and is averaged with integer division.
                unsigned sum = 0;
                for (int j = 0; j < k; ++j) {
                    const uint8_t* row = image.row(y * k + j) + size_t(x) * k * 3 + c;
                    for (int i = 0; i < k; ++i)
                        sum += row[i * 3];
                }
                out.rgb[(size_t(y) * out.width + x) * 3 + c] = uint8_t(sum / unsigned(k * k));
            }
    return out;
}

void drawImageCentred(const FrameImage& image, int w, int h) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (image.empty()) return;
    // Saves the enables and the pixel zoom so glPopAttrib restores the caller's.
    glPushAttrib(GL_ENABLE_BIT | GL_PIXEL_MODE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    // Rows are packed RGB with no padding, so unpacking must assume byte alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are kept top first: start at the top row and draw downward.
    glWindowPos2i(std::max(0, (w - image.width) / 2), std::min(h, (h + image.height) / 2));
    glPixelZoom(1, -1);
    glDrawPixels(image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    glPixelZoom(1, 1);
    glPopAttrib();
}
