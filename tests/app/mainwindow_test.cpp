// The main window as a user starts it: settings read at start, the GL view, the frame loop,
// the scenario file, settings written at close.
#include "GLView.h"
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// A two-row star table, enough for the form to start and draw.
TSDIAppForm::Tables fixtureTables() {
    TSDIAppForm::Tables t;
    t.stars = testsupport::fixtureTable({{32349, 101.28f, -16.71f, 2.637f, -1.44f}, {1, 0, 0, 100}});
    return t;
}

void writeFile(const std::filesystem::path& p, const std::string& s) {
    // Binary mode, so the "\n" line ends reach the file unchanged on every platform.
    std::ofstream(p, std::ios::binary) << s;
}

} // namespace

TEST(MainWindow, StartsReadsSettingsDrawsFramesAndWritesSettingsAtClose) {
    const auto dir = testsupport::tempDir("mainwindow");
    const auto ini = dir / "AstervaneSDI.INI";
    writeFile(dir / "orion.avl", "");
    // The first scenario line is a label, two spaces and a path. The second is a path alone, which
    // gets an empty label.
    writeFile(dir / "scenario.txt", "Orion  " + (dir / "orion.avl").string() + "\nbare-path\n");
    writeFile(ini, "[MainForm]\nLeft=30\nTop=40\nWidth=641\nHeight=480\nStereoSeparation=0.0002\n"
                   "ScenarioFilePath=" +
                       (dir / "scenario.txt").string() +
                       "\nExecFilePathHIP=/bin/true\n"
                       "Custom=kept\n");

    TSDIAppForm form(fixtureTables(), ini);
    EXPECT_EQ(form.windowTitle(), "Astervane2");
    EXPECT_FALSE(form.startingUp);
    EXPECT_FLOAT_EQ(form.stereoSeparationSetting, 0.0002f);
    EXPECT_DOUBLE_EQ(form.engine().stereoSeparation, double(0.0002f));
    EXPECT_EQ(form.ExecFilePathHIP, "/bin/true");
    EXPECT_EQ(form.scenarioLabels, (std::vector<std::string>{"Orion", ""}));
    EXPECT_EQ(form.scenarioLines, (std::vector<std::string>{(dir / "orion.avl").string(), "bare-path"}));
    // No scenario entry is chosen at start.
    EXPECT_EQ(form.scenarioIndex, -1);
    EXPECT_EQ(form.setupFileName, "Untitled");
    EXPECT_FLOAT_EQ(form.scaleLength, 10);

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(300);
    // Both frame counters are added, so frames counted before and after a one-second roll-over
    // both show.
    EXPECT_GT(form.frameRate.framesDrawn + form.frameRate.framesLastSecond, 5)
        << "the idle loop draws frames";
    // The viewport width is the GL view's width with its lowest bit cleared, for example 641 →
    // 640, so it is always even.
    EXPECT_EQ(form.engine().viewportWidth, float(form.view()->width() & ~1));
    EXPECT_EQ(int(form.engine().viewportWidth) % 2, 0);

    // Moving the window before closing shows that the close writes the current position, 50, and
    // not the 30 read at start.
    form.move(50, 60);
    form.close();
    IniFile written(ini);
    // A key the program does not know survives the write at close.
    EXPECT_EQ(written.readString("MainForm", "Custom", ""), "kept");
    EXPECT_EQ(written.readString("MainForm", "StereoSeparation", ""), "0.0002")
        << "unchanged: as the file had it";
    EXPECT_FALSE(written.readBool("MainForm", "FullWindow", true));
    EXPECT_EQ(written.readInteger("MainForm", "Width", 0), form.width());
    EXPECT_EQ(written.readInteger("MainForm", "Left", 0), 50);
}

TEST(MainWindow, MissingScenarioFileIsClearedAndStereoFallsBackToMono) {
    const auto dir = testsupport::tempDir("mainwindow2");
    const auto ini = dir / "AstervaneSDI.INI";
    // The scenario path names a file that is never created, and Stereo asks for stereo.
    writeFile(ini, "[MainForm]\nScenarioFilePath=" + (dir / "gone.txt").string() + "\nStereo=1\n");
    TSDIAppForm form(fixtureTables(), ini);
    EXPECT_TRUE(form.ScenarioFilePath.empty());
    EXPECT_TRUE(form.scenarioLines.empty());
    // Xvfb offers no quad-buffered visual: the view runs in mono with a depth buffer.
    EXPECT_FALSE(form.stereoOn);
    // Mono rendering draws one view per frame.
    EXPECT_EQ(form.engine().viewsPerFrame, 1);
    EXPECT_GE(form.view()->format().depthBufferSize(), 24);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(100);
    EXPECT_GT(form.frameRate.framesDrawn + form.frameRate.framesLastSecond, 0);
}
