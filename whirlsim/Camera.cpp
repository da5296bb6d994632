/*
 * Sets the OpenGL view for a camera orbiting its look point, in mono or for each stereo eye.
 * Update first advances any glide, moving the look point from a start toward a target over
 * kGlideSteps updates and then following the target. ComputeEye then turns r, t and p into the eye
 * and up vectors, and LookFrom hands these to gluLookAt.
 */
#include "Camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

void Camera::ComputeEye() {
    if (TDObject* look = lookObject_.get()) position = look->WorldPosition();
    const double st = std::sin(t), ct = std::cos(t), sp = std::sin(p), cp = std::cos(p);
    // With t = 0 the eye sits r above the look point on +z and up is (cos p, sin p, 0); with p = 0
    // that is the default +x.
    eye_ = position + TDVECTOR(st * cp, st * sp, ct) * r;
    up_ = TDVECTOR(ct * cp, ct * sp, -st);
}

void Camera::LookFrom(double shift) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye_.x + shift, eye_.y, eye_.z, position.x + shift, position.y, position.z, up_.x, up_.y,
              up_.z);
}

void Camera::Draw() {
    LookFrom(0.0);
}

// The eyes are shifted along the world x axis, whatever the direction of view.
void Camera::DrawLeft() {
    // A stereo_swap of −1 exchanges the sides the two eyes take.
    LookFrom(-stereo_swap * stereo_shift);
}

void Camera::DrawRight() {
    LookFrom(stereo_swap * stereo_shift);
}

void Camera::StopGlide() {
    gliding = false;
    glideTarget_ = ObjectRef();
    glideCount_ = 0;
    glideFraction_ = 0;
}

void Camera::Update(double) {
    if (gliding) {
        TDObject* target = glideTarget_.get();
        if (!target) {
            // The target was deleted on the way: stay where the glide had got to.
            StopGlide();
        } else if (glideCount_ >= kGlideSteps) {
            // This returns before ComputeEye, so the eye follows the new object from the next
            // Update.
            lookObject_ = target->Ref();
            StopGlide();
            return;
        } else {
            // The glide aims at the target's current position, so a moving target is still
            // reached; the fraction is at most 29/30 here.
            position = glideStart_ * (1 - glideFraction_) + target->WorldPosition() * glideFraction_;
            ++glideCount_;
            glideFraction_ += 1.0 / kGlideSteps;
        }
    }
    ComputeEye();
}

void Camera::Pan(int dx, int dy) {
    // With the default divisor, 500 pixels of mouse travel turn the view by one radian.
    t += dy / cam_pan_brk;
    p -= dx / cam_pan_brk;
    ComputeEye();
}

void Camera::Zoom(int, int dy) {
    r += dy / cam_zoom_brk;
    if (r < 0) r = 0;
    ComputeEye();
}

void Camera::DefaultLookObject(TDObject* object) {
    if (!object) {
        StopGlide();
        lookObject_ = ObjectRef();
        return;
    }
    if (gliding) {
        // A new target during a glide restarts the glide from wherever the look point now is.
        glideStart_ = position;
        glideCount_ = 0;
        glideFraction_ = 0;
        glideTarget_ = object->Ref();
    } else if (TDObject* look = lookObject_.get()) {
        gliding = true;
        glideCount_ = 0;
        glideFraction_ = 0;
        glideStart_ = look->WorldPosition();
        lookObject_ = ObjectRef();
        glideTarget_ = object->Ref();
    } else {
        lookObject_ = object->Ref();
    }
}

void Camera::DefaultLookPos(TDVECTOR point) {
    position = point;
}

void Camera::SetRTP(double r_, double t_, double p_) {
    r = r_;
    t = t_;
    p = p_;
}
