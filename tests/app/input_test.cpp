// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard and pointer input of the main window, as a user types and clicks.
#include "GLView.h"
#include "KeyMap.h"
#include "TConsteToolForm.h"
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

// The first number of each fixture row is the HIP number that selectByHip and the F1 test use.
// Index 0 is HIP 32349, at RA 0, DEC 0.
struct InputTest : ::testing::Test {
    std::filesystem::path dir = testsupport::tempDir("input");
    std::unique_ptr<TSDIAppForm> form;
    void SetUp() override {
        TSDIAppForm::Tables t;
        t.stars = testsupport::fixtureTable(
            {{32349, 0, 0, 2.637f, -1.44f}, {11767, 30, 60, 130, 1.97f}, {5, 10, -5, 50, 4}});
        // No automatic constellation or star-name file: the model starts empty.
        std::ofstream(dir / "AstervaneSDI.INI") << "[HippToolForm]\nAutoConsteFile=\nAutoStarNameFile=\n";
        form = std::make_unique<TSDIAppForm>(std::move(t), dir / "AstervaneSDI.INI");
    }
    HippUI& e() { return form->engine(); }
    // Sends each character to characterTyped in turn, as typed text, without going through the Qt
    // key events.
    void type(const char* keys) {
        for (const char* k = keys; *k; ++k)
            form->characterTyped(QChar(*k));
    }
};

} // namespace

// The values a fresh form starts with, given a settings file that has only the two empty file
// keys.
TEST_F(InputTest, StartsInTheDocumentedState) {
    EXPECT_EQ(e().magnitude, 2);
    EXPECT_FLOAT_EQ(e().max_mag, 7.5f);
    EXPECT_FLOAT_EQ(e().star_size, 8.0f);
    EXPECT_EQ(e().HipparcosShowAnyRadialVelocity, 1);
    EXPECT_EQ(e().HipparcosShowAnyParallaxError, 1);
    EXPECT_EQ(e().HipparcosShowZeroParallax, 1);
    EXPECT_EQ(e().draw_star_names, 1);
    EXPECT_EQ(e().consteVisible, 1);
    EXPECT_EQ(e().consteNameVisible, 0) << "a first start shows no constellation names";
    EXPECT_EQ(form->scaleVisible, 1);
    EXPECT_EQ(form->clickMode, 0);
    EXPECT_TRUE(form->action("HipparcosMagVisual")->isChecked());
    EXPECT_FALSE(form->action("HipparcosScaleShow")->isEnabled()) << "perspective mode";
    // The window starts at 589 by 530 pixels.
    EXPECT_EQ(form->size(), QSize(589, 530));
}

// Each case is a key string and a check run on the form after those keys are typed.
TEST_F(InputTest, TypedCharactersChangeTheEngine) {
    const struct {
        const char* keys;
        std::function<void(TSDIAppForm&, HippUI&)> check;
    } cases[] = {
        {"0", [](TSDIAppForm&, HippUI& e) { EXPECT_FLOAT_EQ(e.max_mag, 0.5f); }},
        {"8", [](TSDIAppForm&, HippUI& e) { EXPECT_FLOAT_EQ(e.max_mag, 8.5f); }},
        {"9", [](TSDIAppForm&, HippUI& e) { EXPECT_FLOAT_EQ(e.max_mag, 20.0f); }},
        {"-", [](TSDIAppForm&, HippUI& e) { EXPECT_FLOAT_EQ(e.max_mag, -0.5f); }},
        {"Z",
         [](TSDIAppForm& f, HippUI& e) {
             // Z switches to absolute magnitude. It sets the limit to −2, hides stars with any
             // parallax error, and moves the menu check from visual to absolute.
             EXPECT_EQ(e.magnitude, 1);
             EXPECT_FLOAT_EQ(e.max_mag, -2.0f);
             EXPECT_EQ(e.HipparcosShowAnyParallaxError, 0);
             EXPECT_TRUE(f.action("HipparcosMagAbsolute")->isChecked());
             EXPECT_FALSE(f.action("HipparcosMagVisual")->isChecked());
         }},
        {"ZQ",
         [](TSDIAppForm&, HippUI& e) {
             // Q after Z goes back to visual magnitude.
             EXPECT_EQ(e.magnitude, 0);
             EXPECT_EQ(e.HipparcosShowAnyParallaxError, 1) << "leaving absolute shows them again";
         }},
        {"m",
         [](TSDIAppForm& f, HippUI& e) {
             // m switches to projection 1, where back-to-centre is disabled. A second m returns to
             // 0.
             EXPECT_EQ(e.projection, 1);
             EXPECT_FALSE(f.action("HipparcosBackToCenter")->isEnabled());
         }},
        {"mm", [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.projection, 0); }},
        {"t", [](TSDIAppForm& f, HippUI&) { EXPECT_EQ(f.clickMode, 1); }},
        {"tp", [](TSDIAppForm& f, HippUI&) { EXPECT_EQ(f.clickMode, 0); }},
        {"u", [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.line_distance_unit, 1); }},
        {"uu", [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.line_distance_unit, 2); }},
        {"uuu", [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.line_distance_unit, 0); }},
        {"G", [](TSDIAppForm&, HippUI& e) { EXPECT_TRUE(e.draw_grid && e.draw_grid_star_line); }},
        {"GG", [](TSDIAppForm&, HippUI& e) { EXPECT_TRUE(e.draw_grid && !e.draw_grid_star_line); }},
        {"GGG", [](TSDIAppForm&, HippUI& e) { EXPECT_TRUE(!e.draw_grid && !e.draw_grid_star_line); }},
        {"gg",
         [](TSDIAppForm&, HippUI& e) {
             // Two g presses show galaxies without names and draw our galaxy. Four presses turn
             // all three off.
             EXPECT_EQ(e.show_galaxies, 1);
             EXPECT_EQ(e.show_galaxy_names, 0);
             EXPECT_EQ(e.draw_our_galaxy, 1);
         }},
        {"gggg",
         [](TSDIAppForm&, HippUI& e) {
             EXPECT_EQ(e.show_galaxies + e.show_galaxy_names, 0);
             EXPECT_EQ(e.draw_our_galaxy, 0);
         }},
        {"ooo",
         [](TSDIAppForm&, HippUI& e) {
             // Three o presses hide the clusters but show their names.
             EXPECT_EQ(e.show_open_cluster, 0);
             EXPECT_EQ(e.show_open_cluster_name, 1);
         }},
        {"HV",
         [](TSDIAppForm&, HippUI& e) {
             // H hides the Hipparcos stars and V turns on colour emphasis.
             EXPECT_EQ(e.show_hipparcos_stars, 0);
             EXPECT_EQ(e.color_emphasis, 1);
         }},
        {"rrrv", [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.autoPm, 2); }},
        {"rrrf", [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.autoPm, 0); }},
        {"aaaaaaaaaaaa",
         [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.autoRA, -10) << "track bars stop at ±10"; }},
        {"dds", [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.autoRA, 0); }},
        {"czc", [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.autoDEC, 1); }},
        {"eeqw", [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.autoVpDis, 0); }},
        {"eeq", [](TSDIAppForm&, HippUI& e) { EXPECT_EQ(e.autoVpDis, 1); }},
        {"X",
         [](TSDIAppForm&, HippUI& e) {
             // X picks the Sun, which has no HIP number.
             EXPECT_EQ(e.picked.index, e.sunIndex);
             EXPECT_EQ(e.picked.hip, 0);
         }},
        {"lNnR",
         [](TSDIAppForm& f, HippUI& e) {
             // l hides constellation lines, N shows their names and n hides star names. R is
             // ignored because the form starts in perspective mode; after m it hides the scale
             // bar.
             EXPECT_EQ(e.consteVisible, 0);
             EXPECT_EQ(e.consteNameVisible, 1);
             EXPECT_EQ(e.draw_star_names, 0);
             EXPECT_EQ(f.scaleVisible, 1) << "the scale bar command works in map mode only";
             EXPECT_FALSE(f.action("HipparcosStarNameVisible")->isChecked());
         }},
        {"mR", [](TSDIAppForm& f, HippUI&) { EXPECT_EQ(f.scaleVisible, 0); }},
        {"S",
         [](TSDIAppForm&, HippUI& e) {
             // Unlike X, S also starts a flight.
             EXPECT_EQ(e.picked.index, e.sunIndex);
             EXPECT_EQ(e.framesLeft, 9) << "back to the Sun in 10 frames";
         }},
    };
    // SetUp runs again for every case. It rewrites the settings file and builds a new form, so no
    // case sees keys typed in another.
    for (const auto& c : cases) {
        SetUp();
        type(c.keys);
        // The trace is added after typing, so it labels the check's failures.
        SCOPED_TRACE(c.keys);
        c.check(*form, e());
    }
}

// F resets both the automatic proper-motion setting and the epoch changed here.
TEST_F(InputTest, EpochKeyReturnsToTheCatalogueEpoch) {
    e().autoPm = 3;
    e().setEpoch(2500);
    type("F");
    EXPECT_EQ(e().autoPm, 0);
    EXPECT_FLOAT_EQ(e().epoch, 1991.25f);
}

TEST_F(InputTest, KeysAreIgnoredOverTheLivePanel) {
    // While the mouse is over the live panel, typed characters and released keys are dropped.
    // Every value stays at its start value.
    form->mouseOverLivePanel = true;
    type("9mt");
    form->keyReleased(vk::Space, false);
    EXPECT_FLOAT_EQ(e().max_mag, 7.5f);
    EXPECT_EQ(e().projection, 0);
    EXPECT_EQ(form->clickMode, 0);
}

TEST_F(InputTest, ReleasedKeys) {
    // Ctrl + numeric-pad * three times: −setting, 0, +setting.
    const double s = form->stereoSeparationSetting;
    // Ctrl plus numeric-pad * cycles −s, 0, +s, starting from the separation the engine has at
    // start.
    form->keyReleased(vk::Multiply, true);
    EXPECT_DOUBLE_EQ(e().stereoSeparation, -s);
    form->keyReleased(vk::Multiply, true);
    EXPECT_DOUBLE_EQ(e().stereoSeparation, 0);
    form->keyReleased(vk::Multiply, true);
    EXPECT_DOUBLE_EQ(e().stereoSeparation, s);
    form->keyReleased(vk::Multiply, false);
    EXPECT_DOUBLE_EQ(e().stereoSeparation, s) << "without Ctrl nothing happens";

    // Space switches to line drawing, then breaks lines; Backspace removes the last star.
    form->keyReleased(vk::Space, false);
    // Space first switches to line-drawing mode 2.
    EXPECT_EQ(form->clickMode, 2);
    e().selectByHip(32349);
    // Two stars make a line of two HIP numbers, and Backspace drops the last one. With star 5
    // added, Space ends the line into the current constellation, and Return stores that
    // constellation.
    form->HipparcosAddLineExecute();
    e().selectByHip(11767);
    form->HipparcosAddLineExecute();
    EXPECT_EQ(e().currentLine.hipNumbers.size(), 2u);
    form->keyReleased(vk::Back, false);
    EXPECT_EQ(e().currentLine.hipNumbers.size(), 1u);
    e().selectByHip(5);
    form->HipparcosAddLineExecute();
    form->keyReleased(vk::Space, false);
    EXPECT_TRUE(e().currentLine.hipNumbers.empty());
    EXPECT_EQ(e().currentConste.lines.size(), 1u);
    form->keyReleased(vk::Return, false);
    EXPECT_EQ(e().constellations.size(), 1u);

    // Ctrl+M hides and shows the menu bar.
    form->keyReleased(vk::M, true);
    EXPECT_FALSE(form->action("WindowShowMenu")->isChecked());
    form->keyReleased(vk::M, true);
    EXPECT_TRUE(form->action("WindowShowMenu")->isChecked());
}

TEST_F(InputTest, F1StartsTheExternalProgramWithTheHipNumber) {
    // The script writes its first argument to hip.txt, so the file shows whether F1 ran the
    // program and with which HIP number.
    const auto out = dir / "hip.txt";
    const auto script = dir / "show-star.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << out.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    form->ExecFilePathHIP = script.string();
    form->keyReleased(vk::F1, false); // nothing selected
    // With nothing selected, F1 must start nothing: after 300 ms the file still does not exist.
    QTest::qWait(300);
    EXPECT_FALSE(std::filesystem::exists(out));

    e().selectByIndex(0); // the first catalogue star
    form->keyReleased(vk::F1, false);
    // The check polls for up to 50 × 20 ms = 1 s, then waits 50 ms more so the script can finish
    // writing.
    for (int i = 0; i < 50 && !std::filesystem::exists(out); ++i)
        QTest::qWait(20);
    QTest::qWait(50);
    std::ifstream in(out);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "32349");

    // With an empty program path, F1 runs nothing even though a star is selected.
    form->ExecFilePathHIP.clear();
    std::filesystem::remove(out);
    form->keyReleased(vk::F1, false);
    QTest::qWait(200);
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(InputTest, ScenarioArrowsStepThroughEntries) {
    // Index −1 means no entry is shown. Left at −1 stays there, and Right moves to the first
    // entry.
    form->scenarioLines = {"a.avl", "b.avl"};
    form->scenarioIndex = -1;
    form->keyReleased(vk::Left, false);
    EXPECT_EQ(form->scenarioIndex, -1);
    form->keyReleased(vk::Right, false);
    EXPECT_EQ(form->scenarioIndex, 0);
    // A constellation drawn since the entry was shown is not dropped without asking.
    e().constellations.emplace_back();
    int asked = 0;
    auto answer = TConsteToolForm::SaveAnswer::cancel;
    // The save question is replaced by a counter that returns the answer the test chooses.
    form->consteToolForm()->askToSave = [&] {
        ++asked;
        return answer;
    };
    // Cancel keeps the entry and the drawn constellation.
    form->keyReleased(vk::Left, false);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form->scenarioIndex, 0) << "cancelled: the entry stays";
    EXPECT_EQ(e().constellations.size(), 1u);
    answer = TConsteToolForm::SaveAnswer::discard;
    // Discard lets Left move to −1.
    form->keyReleased(vk::Left, false);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form->scenarioIndex, -1);
    EXPECT_TRUE(e().constellations.empty()) << "index -1 removes every constellation line";
    form->keyReleased(vk::Left, false);
    EXPECT_EQ(form->scenarioIndex, -1);
    // Three Right presses from −1 go to 0, then 1, then stay at 1.
    form->keyReleased(vk::Right, false);
    form->keyReleased(vk::Right, false);
    form->keyReleased(vk::Right, false);
    EXPECT_EQ(form->scenarioIndex, 1) << "stops at the last entry";
    // In line-drawing mode the arrows do not change the entry.
    form->clickMode = 2;
    form->keyReleased(vk::Left, false);
    EXPECT_EQ(form->scenarioIndex, 1) << "not while drawing lines";
}

// Real key events sent to the view reach the same handlers as typed characters.
TEST_F(InputTest, KeysReachTheWindowThroughTheView) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::keyClick(form->view(), '9');
    EXPECT_FLOAT_EQ(e().max_mag, 20.0f);
    QTest::keyClick(form->view(), 'm');
    EXPECT_EQ(e().projection, 1);
    QTest::keyClick(form->view(), Qt::Key_Space);
    EXPECT_EQ(form->clickMode, 2);
}

TEST_F(InputTest, DoubleClickPicksAndFliesInFlightMode) {
    form->resize(640, 480);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::qWait(100);
    // Star 0 sits straight ahead at RA 0, DEC 0: the centre of the view.
    const QPoint centre(form->view()->width() / 2, form->view()->height() / 2);
    // A double click at the centre picks HIP 32349. A framesLeft of −1 means no flight was
    // started.
    QTest::mouseDClick(form->view(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(e().picked.hip, 32349);
    EXPECT_EQ(e().framesLeft, -1) << "simple select does not fly";

    // In travelling mode, at a measured 60 frames per second, the same double click starts a
    // flight and sets flightFps to 30.
    form->HipparcosTravelingModeExecute();
    form->frameRate.framesPerSecond = 60;
    QTest::mouseDClick(form->view(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(e().picked.hip, 32349);
    EXPECT_GE(e().framesLeft, 0) << "a double click in flight mode starts the flight";
    EXPECT_FLOAT_EQ(e().flightFps, 30) << "flight seconds turn into frames at the measured rate";

    // A double click near the corner hits no star.
    QTest::mouseDClick(form->view(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(e().picked.index, -1) << "empty sky clears the selection";
}
