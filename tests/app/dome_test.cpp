// Dome cube passes: every face drawn with its view, one frame per cube, the view restored.
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The view state captured for one saved frame: the dome face number, RA, DEC and twist in degrees,
// the stereo eye offset, and how many views make up that frame.
struct Face {
    int face;
    float ra, dec, twist;
    Vector eyeOffset;
    int viewsPerFrame;
};

// A main window that notes the view of every saved frame.
class RecordingForm : public TSDIAppForm {
public:
    using TSDIAppForm::TSDIAppForm;
    std::vector<Face> saved;
    // Runs for each frame the form saves and copies the current face and the engine's view. The
    // tests can then check every face after AppIdle returns.
    void saveRecordedFrame() override {
        const HippUI& e = engine();
        saved.push_back({domeFace, e.rotRA, e.rotDEC, e.twist, e.eyeOffset, e.viewsPerFrame});
    }
};

struct DomeTest : ::testing::Test {
    std::unique_ptr<RecordingForm> form;
    // Each test starts with one star and a shown window. The view is at RA 30, DEC 20, twist 5,
    // and a 100-frame recording is at frame 3, so frames are saved and the frame counter's advance
    // can be checked.
    void SetUp() override {
        TSDIAppForm::Tables t;
        t.stars = testsupport::fixtureTable({{1, 0, 0, 10}});
        form =
            std::make_unique<RecordingForm>(std::move(t), testsupport::tempDir("dome") / "AstervaneSDI.INI");
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->engine().rotRA = 30;
        form->engine().rotDEC = 20;
        form->engine().twist = 5;
        form->framesToRecord = 100;
        form->currentFrame = 3;
    }
};

// std::remainder maps an angle difference into the range −180 to 180. So an RA of 390 against an
// expected 30 gives remainder(360, 360) = 0 and passes.
float wrap(float a) {
    return std::remainder(a, 360.0f);
}

} // namespace

TEST_F(DomeTest, SixFacesShareOneFrameAndRestoreTheView) {
    form->domeFace = 1;
    // One advance of 0.1° moves RA from 30 to 30.1, which is R below.
    form->engine().autoRA = 2; // 0.1° a frame: the cube advances it once
    const int drawnBefore = form->frameRate.framesDrawn;
    form->AppIdle();
    ASSERT_EQ(form->saved.size(), 6u);
    const float R = 30.1f, D = 20;
    // Faces 2 and 3 tilt DEC by ±90. Faces 4 and 5 turn RA by ±90 at DEC 0 and carry the tilt as
    // twist −D and +D. Face 6 looks backwards at RA+180 with DEC −D.
    const Face expected[6] = {{1, 30, 20, 0, {}, 6},    {2, R, D + 90, 0, {}, 6},
                              {3, R, D - 90, 0, {}, 6}, {4, R + 90, 0, -D, {}, 6},
                              {5, R - 90, 0, D, {}, 6}, {6, R + 180, -D, 0, {}, 6}};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f + 1);
        EXPECT_EQ(form->saved[f].face, expected[f].face);
        // The first face's RA is not compared. Faces 2 to 6 are compared with R modulo 360 through
        // wrap.
        if (f > 0) {
            EXPECT_NEAR(wrap(form->saved[f].ra - expected[f].ra), 0, 1e-4);
        }
        EXPECT_NEAR(form->saved[f].dec, expected[f].dec, 1e-4);
        EXPECT_NEAR(form->saved[f].twist, expected[f].twist, 1e-4);
        EXPECT_EQ(form->saved[f].viewsPerFrame, 6);
    }
    // Six views count as one frame: currentFrame goes 3 → 4 and framesDrawn rises by one. Then
    // domeFace sits one past the last face, the advanced RA and the twist of 5 are back, and
    // cubePass and viewsPerFrame are reset.
    EXPECT_EQ(form->currentFrame, 4) << "a cube is one frame";
    EXPECT_EQ(form->frameRate.framesDrawn, drawnBefore + 1);
    EXPECT_EQ(form->domeFace, 7);
    EXPECT_NEAR(form->engine().rotRA, R, 1e-4);
    EXPECT_FLOAT_EQ(form->engine().twist, 5);
    EXPECT_FALSE(form->engine().cubePass);
    EXPECT_EQ(form->engine().viewsPerFrame, 1);
}

TEST_F(DomeTest, TwelveFacesAlternateEyesAndDoNotTurnTheView) {
    form->domeFace = form->domeStereoFace = 1;
    form->AppIdle();
    ASSERT_EQ(form->saved.size(), 12u);
    // h is the angle that a 0.016 eye offset subtends at distance 20: atan(0.0008) ≈ 0.0008 rad ≈
    // 0.0458°.
    const float h = float(std::atan(0.016 / 20) * 180 / M_PI);
    for (size_t f = 0; f < 12; ++f) {
        const Face& face = form->saved[f];
        EXPECT_EQ(face.face, int(f) + 1);
        EXPECT_EQ(face.viewsPerFrame, 12);
        // Odd faces: the eye to the east of the view direction, RA offset −h.
        const float side = (f % 2 == 0) ? 90 : -90;
        EXPECT_NEAR(face.eyeOffset.x, 0.016 * std::cos((30 + side) * M_PI / 180), 1e-6);
        EXPECT_NEAR(face.eyeOffset.y, 0.016 * std::sin((30 + side) * M_PI / 180), 1e-6);
    }
    // The first two faces are the same direction for the two eyes, at 30 − h and 30 + h. Face 3
    // has DEC 20 + 90 = 110. Face 11 is the backward view for the first eye, at RA 210 − h and DEC
    // −20.
    EXPECT_NEAR(form->saved[0].ra, 30 - h, 1e-4);
    EXPECT_NEAR(form->saved[1].ra, 30 + h, 1e-4);
    EXPECT_NEAR(form->saved[2].dec, 110, 1e-4);
    EXPECT_NEAR(form->saved[10].ra, 30 + 180 - h, 1e-4);
    EXPECT_NEAR(form->saved[10].dec, -20, 1e-4);
    // Repeated passes leave the view where it was.
    form->domeFace = form->domeStereoFace = 1;
    // Two more twelve-face passes; after three passes in all the view must be back at RA 30, DEC
    // 20, twist 5 with no eye offset.
    form->AppIdle();
    form->domeFace = form->domeStereoFace = 1;
    form->AppIdle();
    EXPECT_NEAR(form->engine().rotRA, 30, 1e-3);
    EXPECT_NEAR(form->engine().rotDEC, 20, 1e-4);
    EXPECT_FLOAT_EQ(form->engine().twist, 5);
    EXPECT_EQ(form->engine().eyeOffset, Vector{});
    // Both face counters end one past the twelfth face.
    EXPECT_EQ(form->domeFace, 13);
    EXPECT_EQ(form->domeStereoFace, 13);
}

TEST_F(DomeTest, RecordingEndsWithTheFirstFace) {
    form->domeFace = 1;
    form->currentFrame = form->framesToRecord; // the last frame was written already
    // The recording is already at its last frame, so this pass saves no face. The recording is
    // stopped, yet the face counter still runs on to 7.
    form->AppIdle();
    EXPECT_TRUE(form->saved.empty());
    EXPECT_EQ(form->framesToRecord, 0) << "the recording stopped";
    EXPECT_EQ(form->domeFace, 7);
}
