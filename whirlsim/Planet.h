#pragma once

#include "TDObject.h"
#include "TextBitmap.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>
#include <string>

// A body on a Kepler ellipse around its parent that spins about an axis. Angles of the orbit are
// in radians, the spin angle in degrees.
class Planet : public TDObject {
public:
    Planet();
    ~Planet() override;

    void Draw() override;
    void Update(double dt) override;
    void SetBroadcastPropInt(const char* name, int value) override;
    void SetBroadcastPropDouble(const char* name, double value) override;
    const char* GetPropString(const char* name) override;

    // Moves the planet to the orbit point of eccentric anomaly E.
    void CalcOrbit(double E);
    // Writes the orbit point of eccentric anomaly E into out; the position stays.
    void CalcOrbit(double E, TDVECTOR& out);
    // 1 on success or for no file, 0 when the file is not a usable 24-bit BMP, is larger than a
    // texture may be, or does not fit in memory.
    int SetupTexture(const char* file);
    // The largest texture side the GL takes, at most the reader's own limit.
    static int MaxTextureSide();
    void SetupName(const char* text);

    bool HasTexture() const { return texture_ != 0 || textureWidth_ > 0; }
    const TextBitmap* NameLabel() const { return label_.get(); }

    TDVECTOR a_axis{1, 0, 0};
    TDVECTOR b_axis{0, 1, 0};
    TDVECTOR spin{0, 0, 1};
    double spin_w = 360;
    double r = 10;
    double phi = 0;
    double e = 0;
    double d = 1;
    double t = 0;
    double orbit_w = 0.628318530717958;
    double time_scale = 1;
    int orbit_show = 1;
    int name_show = 1;
    int body_show = 1;
    int head_light = 0;
    float materialAmbient[4] = {1, 1, 1, 1};
    float materialSpecular[4] = {0.7f, 0.7f, 0.7f, 0};

    static constexpr int kOrbitSegments = 80;

private:
    void ReleaseTexture();
    void UploadTexture();

    std::string name_;
    std::unique_ptr<TextBitmap> label_;
    // Texture pixels wait here until a draw can upload them into a texture object.
    std::vector<float> texturePixels_;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    GLuint texture_ = 0;
    GLUquadric* quadric_ = nullptr;
};
