// The main window as a user starts it: settings read at start, the GL view, the frame loop,
// the scenario file, settings written at close.
#include "GLView.h"
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

TSDIAppForm::Tables fixtureTables() {
    TSDIAppForm::Tables t;
    t.stars = testsupport::fixtureTable({{32349, 101.28f, -16.71f, 2.637f, -1.44f}, {1, 0, 0, 100}});
    return t;
}

void writeFile(const std::filesystem::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}

} // namespace

TEST(MainWindow, StartsReadsSettingsDrawsFramesAndWritesSettingsAtClose) {
    const auto dir = testsupport::tempDir("mainwindow");
    const auto ini = dir / "AstervaneSDI.INI";
    writeFile(dir / "orion.avl", "");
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
    EXPECT_EQ(form.scenarioIndex, -1);
    EXPECT_EQ(form.setupFileName, "Untitled");
    EXPECT_FLOAT_EQ(form.scaleLength, 10);

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(300);
    EXPECT_GT(form.frameRate.framesDrawn + form.frameRate.framesLastSecond, 5)
        << "the idle loop draws frames";
    EXPECT_EQ(form.engine().viewportWidth, float(form.view()->width() & ~1));
    EXPECT_EQ(int(form.engine().viewportWidth) % 2, 0);

    form.move(50, 60);
    form.close();
    IniFile written(ini);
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
    writeFile(ini, "[MainForm]\nScenarioFilePath=" + (dir / "gone.txt").string() + "\nStereo=1\n");
    TSDIAppForm form(fixtureTables(), ini);
    EXPECT_TRUE(form.ScenarioFilePath.empty());
    EXPECT_TRUE(form.scenarioLines.empty());
    // Xvfb offers no quad-buffered visual: the view runs in mono with a depth buffer.
    EXPECT_FALSE(form.stereoOn);
    EXPECT_EQ(form.engine().viewsPerFrame, 1);
    EXPECT_GE(form.view()->format().depthBufferSize(), 24);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(100);
    EXPECT_GT(form.frameRate.framesDrawn + form.frameRate.framesLastSecond, 0);
}

TEST(MainWindow, FrameLoopRestsWhileNothingMovesAndWakesOnInputAnywhere) {
    const auto dir = testsupport::tempDir("frameloop");
    TSDIAppForm form(fixtureTables(), dir / "AstervaneSDI.INI");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY_WITH_TIMEOUT(!form.frameLoopRunning(), 10000);
    const long atRest = form.frameRate.framesTotal;
    QTest::qWait(300);
    EXPECT_EQ(form.frameRate.framesTotal, atRest) << "a still sky is not drawn again";

    // A typed key wakes the loop, and the view shows what it changed.
    QTest::keyClick(&form, Qt::Key_5);
    EXPECT_FLOAT_EQ(form.engine().max_mag, 5.5f);
    EXPECT_TRUE(form.frameLoopRunning());
    QTRY_VERIFY(form.frameRate.framesTotal > atRest);
    QTRY_VERIFY_WITH_TIMEOUT(!form.frameLoopRunning(), 5000);

    // Input to any other window of the program wakes it too.
    QLineEdit other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTRY_VERIFY_WITH_TIMEOUT(!form.frameLoopRunning(), 5000);
    QTest::keyClick(&other, Qt::Key_A);
    EXPECT_TRUE(form.frameLoopRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!form.frameLoopRunning(), 5000);

    // Changes without input ask for frames; a running motion keeps them coming until it stops.
    form.engine().autoRA = 2;
    form.requestFrames();
    QTest::qWait(600);
    EXPECT_TRUE(form.frameLoopRunning());
    const long moving = form.frameRate.framesTotal;
    QTRY_VERIFY(form.frameRate.framesTotal > moving + 3);
    form.engine().autoRA = 0;
    QTRY_VERIFY_WITH_TIMEOUT(!form.frameLoopRunning(), 5000);
    form.close();
}

TEST(MainWindow, FrameLoopNeverRestsWhileSomethingMovesByItself) {
    const auto dir = testsupport::tempDir("frameloop-moving");
    TSDIAppForm form(fixtureTables(), dir / "AstervaneSDI.INI");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const struct {
        const char* what;
        std::function<void(TSDIAppForm&, HippUI&)> start, stop;
    } cases[] = {
        {"recording", [](TSDIAppForm& f, HippUI&) { f.framesToRecord = 1000000; },
         [](TSDIAppForm& f, HippUI&) { f.toggleRecording(); }},
        {"dome recording, six faces",
         [](TSDIAppForm& f, HippUI&) {
             f.domeFace = 1;
             f.framesToRecord = 1000000;
         },
         [](TSDIAppForm& f, HippUI&) { f.toggleRecording(); }},
        {"dome recording, twelve faces",
         [](TSDIAppForm& f, HippUI&) {
             f.domeFace = f.domeStereoFace = 1;
             f.framesToRecord = 1000000;
         },
         [](TSDIAppForm& f, HippUI&) { f.toggleRecording(); }},
        {"flight",
         [](TSDIAppForm&, HippUI& e) {
             e.selectByIndex(0);
             e.linearFrames = 1e6f;
             e.startFlight();
         },
         [](TSDIAppForm&, HippUI& e) { e.framesLeft = -1; }},
        {"flight waiting to start", [](TSDIAppForm&, HippUI& e) { e.startDelay = 1000000; },
         [](TSDIAppForm&, HippUI& e) { e.startDelay = 0; }},
        {"view turn",
         [](TSDIAppForm&, HippUI& e) {
             e.turnFrames = 1e6f;
             e.turnView(e.rotRA + 90, 0);
         },
         [](TSDIAppForm&, HippUI& e) { e.turnCounter = -1; }},
        {"turning in RA", [](TSDIAppForm&, HippUI& e) { e.autoRA = 1; }, [](TSDIAppForm&, HippUI& e) { e.autoRA = 0; }},
        {"turning in DEC", [](TSDIAppForm&, HippUI& e) { e.autoDEC = 1; },
         [](TSDIAppForm&, HippUI& e) { e.autoDEC = 0; }},
        {"eye distance", [](TSDIAppForm&, HippUI& e) { e.autoVpDis = 1; },
         [](TSDIAppForm&, HippUI& e) { e.autoVpDis = 0; }},
        {"epoch", [](TSDIAppForm&, HippUI& e) { e.autoPm = 1; }, [](TSDIAppForm&, HippUI& e) { e.autoPm = 0; }},
        {"aberration auto step", [](TSDIAppForm& f, HippUI&) { f.aberrationStep = 1; },
         [](TSDIAppForm& f, HippUI&) { f.aberrationStep = 0; }},
    };
    for (const auto& c : cases) {
        QTRY_VERIFY_WITH_TIMEOUT(!form.frameLoopRunning(), 10000);
        c.start(form, form.engine());
        form.requestFrames(); // as the control that started it would, through its input
        // Well past the few frames a request alone buys.
        QTest::qWait(700);
        EXPECT_TRUE(form.frameLoopRunning()) << c.what;
        const long drawn = form.frameRate.framesTotal;
        QTest::qWait(300);
        EXPECT_GT(form.frameRate.framesTotal, drawn) << c.what << ": frames keep coming";
        c.stop(form, form.engine());
        QTRY_VERIFY_WITH_TIMEOUT(!form.frameLoopRunning(), 5000);
        form.domeFace = form.domeStereoFace = 0;
    }
    form.close();
}
