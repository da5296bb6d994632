#pragma once

#include "TDObject.h"
#include "TextBitmap.h"

#include <array>
#include <memory>
#include <string>

// Screen overlay in the lower-left corner: a ring of ten segments that fills as simulated time
// passes through a period, and a label with the time-scale text and the current object's name.
class Panel : public TDObject {
public:
    Panel() = default;
    ~Panel() override = default;

    // Must run while the model-view matrix is the identity.
    void Draw() override;
    void Update(double dt) override;

    void SetupName(const char* s);
    void SetupTimeScale(const char* s);
    void SetupTimer(double period);

    const std::string& Name() const { return name_; }
    const std::string& TimeScale() const { return timeScale_; }
    const TextBitmap* Label() const { return label_.get(); }
    double Phase() const { return phase_; }
    double SegmentAlpha(int i) const { return alphas_[static_cast<std::size_t>(i)]; }

    static constexpr int kSegments = 10;
    static constexpr const char* kFontFace = "ＭＳ ゴシック";
    static constexpr int kFontHeight = 20;

private:
    void BuildLabel();

    std::string name_;
    std::string timeScale_;
    std::unique_ptr<TextBitmap> label_;
    double period_ = 0;
    std::array<double, kSegments> alphas_{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    double size_ = 0.02;
    double phase_ = 0;
};
