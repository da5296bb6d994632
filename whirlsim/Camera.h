#pragma once

#include "TDObject.h"

// Orbits a look point (the object's position) at distance r, polar angle t from +z and azimuth p
// from +x toward +y. Follows an object and glides from one object to the next.
class Camera : public TDObject {
public:
    Camera() = default;
    ~Camera() override = default;

    // Sets the mono view.
    void Draw() override;
    // Advances a glide and recomputes the eye; dt is not used.
    void Update(double dt) override;
    virtual void DrawLeft();
    virtual void DrawRight();

    void Pan(int dx, int dy);
    void Zoom(int dx, int dy);
    void DefaultLookObject(TDObject* object);
    void DefaultLookPos(TDVECTOR point);
    void SetRTP(double r_, double t_, double p_);

    const TDVECTOR& Eye() const { return eye_; }
    const TDVECTOR& Up() const { return up_; }
    const TDVECTOR& LookPoint() const { return position; }
    TDObject* LookObject() const { return lookObject_.get(); }
    TDObject* GlideTarget() const { return glideTarget_.get(); }
    int GlideCount() const { return glideCount_; }

    double r = 10;
    double t = 0;
    double p = 0;
    double cam_pan_brk = 500;
    double cam_zoom_brk = 10;
    double stereo_shift = 1;
    double stereo_swap = 1;
    bool gliding = false;

    static constexpr int kGlideSteps = 30;

private:
    void ComputeEye();
    void LookFrom(double shift);
    void StopGlide();

    TDVECTOR eye_{0, 0, 10};
    TDVECTOR up_{1, 0, 0};
    // References only: an object the script deletes simply stops being followed.
    ObjectRef lookObject_;
    ObjectRef glideTarget_;
    TDVECTOR glideStart_;
    int glideCount_ = 0;
    double glideFraction_ = 0;
};
