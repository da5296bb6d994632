#pragma once

#include "TDObject.h"
#include "TextBitmap.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>
#include <string>

// A star on a circle that carries an OpenGL light (GL_LIGHT0 + n) and is drawn as a coloured
// sphere inside a glow that always faces the viewer.
class FixedStar : public TDObject {
public:
    explicit FixedStar(int n);
    ~FixedStar() override;

    void Draw() override;
    void Update(double dt) override;
    void SetBroadcastPropInt(const char* name, int value) override;
    const char* GetPropString(const char* name) override;

    void CalcOrbit(double angle);
    void CalcOrbit(double angle, TDVECTOR& out);
    void SetupName(const char* text);

    int LightNumber() const { return light_; }
    const TextBitmap* NameLabel() const { return label_.get(); }

    float pos[4] = {0, 0, 0, 1};
    float ambient[4] = {0, 0, 0, 1};
    float diffuse[4] = {1, 1, 1, 1};
    float specular[4] = {0, 0, 0, 0};
    float materialAmbient[4] = {1, 1, 1, 1};
    float materialSpecular[4] = {0, 0, 0, 0};
    TDVECTOR a_axis;
    TDVECTOR b_axis;
    TDVECTOR spin;
    double spin_w = 0;
    double orbit_w = 0;
    double r = 0;
    double theta = 0;
    double phi = 0;
    double d = 1;
    double ratio = 0.7;
    double time_scale = 1;
    int name_show = 1;
    int orbit_show = 1;
    int body_show = 1;

    static constexpr int kOrbitSegments = 100;

private:
    // Every OpenGL offers at least eight lights; a star numbered outside them shines on nothing.
    bool HasLight() const { return light_ >= 0 && light_ < 8; }
    void DrawGlow();

    int light_;
    std::string name_;
    std::unique_ptr<TextBitmap> label_;
    GLUquadric* quadric_ = nullptr;
};
