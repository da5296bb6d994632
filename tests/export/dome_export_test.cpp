// Dome export from the export page: every cube complete on disk, each file named by the view
// it shows.
#include "RecorderFixture.h"

#include <QComboBox>
#include <QImage>

namespace {
// Bright pixels in the middle third of an image.
int litInCentre(const QImage& image) {
    int lit = 0;
    for (int y = image.height() / 3; y < 2 * image.height() / 3; ++y)
        for (int x = image.width() / 3; x < 2 * image.width() / 3; ++x)
            lit += qGray(image.pixel(x, y)) > 60;
    return lit;
}
} // namespace

TEST_F(RecorderTest, DomeCubesAreCompleteAndEachFaceShowsItsView) {
    HippUI& e = form->engine();
    enableRecorder(2);
    click("CheckBoxIsDomeCubic");
    EXPECT_EQ(form->domeFace, 1);
    EXPECT_DOUBLE_EQ(e.angle, 90);
    EXPECT_EQ(e.FixVpDistanceZero, 1);
    e.rotRA = 180; // star 0 (RA 0) behind, the pole star above
    e.rotDEC = 0;
    e.star_size = 60; // the pole star a large disc
    click("ButtonRecStop");
    frames(2);
    form->RenderFrame(); // a drag between two cubes: no face, no frame
    EXPECT_EQ(form->currentFrame, 2);
    click("ButtonRecStop");

    std::set<std::string> expected;
    for (const char* view : {"front", "top", "bottom", "left", "right", "back"})
        for (const char* n : {"00000", "00001"})
            expected.insert(std::string("astervane_@") + view + "_#" + n + ".png");
    EXPECT_EQ(files(".png"), expected) << "every face of both cubes, the last one too";

    // The star near the north pole is in the middle of the top face, star 0 in the back face.
    const QImage top((dir / "astervane_@top_#00001.png").c_str());
    const QImage front((dir / "astervane_@front_#00001.png").c_str());
    EXPECT_EQ(top.size(), viewSize());
    EXPECT_GT(litInCentre(top), 20);
    EXPECT_EQ(litInCentre(front), 0);
    EXPECT_GT(litInCentre(QImage((dir / "astervane_@back_#00001.png").c_str())), 20) << "star 0 behind";
}

TEST_F(RecorderTest, StereoDomeWritesTwelveFacesPerCubeInTheChosenStyle) {
    enableRecorder(0);
    click("CheckBoxIsDomeCubic");
    click("CheckBoxDomeCubic3D");
    EXPECT_DOUBLE_EQ(form->engine().nearPlane, 0.05);
    control<QComboBox>("ComboBoxDomeCubicName")->setCurrentIndex(2);
    EXPECT_FALSE(control<QWidget>("EditDomeCubicFileName")->isEnabled());
    click("ButtonRecStop");
    frames(1);
    click("ButtonRecStop");
    std::set<std::string> expected;
    for (int face = 1; face <= 12; ++face)
        expected.insert("C00000_" + std::to_string(face) + ".bmp");
    EXPECT_EQ(files(".bmp"), expected);
    click("CheckBoxDomeCubic3D");
    EXPECT_DOUBLE_EQ(form->engine().nearPlane, 0.01);
}

TEST_F(RecorderTest, FlightOnlyDomeRecordingEndsWithACompleteCube) {
    enableRecorder(2);
    click("CheckBoxRecFlightOnly");
    click("CheckBoxIsDomeCubic");
    control<QLineEdit>("EditSaveAnimationStartFrame")->setText("0");
    control<QLineEdit>("EditSaveAnimationEndFrame")->setText("0");
    form->engine().selectByIndex(0);
    click("ButtonRecStop");
    ASSERT_TRUE(recording());
    const int cubes = form->engine().framesLeft + 1;
    for (int i = 0; i < 1000 && recording(); ++i)
        form->AppIdle();
    EXPECT_FALSE(recording());
    EXPECT_EQ(files(".png").size(), size_t(6 * cubes));
}

TEST_F(RecorderTest, DomeExportIsForImageSequencesOnly) {
    enableRecorder(3);
    click("CheckBoxIsDomeCubic");
    form->recorder().chooseFilmFile = [](const QString&) { return QString("never.avi"); };
    click("ButtonRecStop");
    EXPECT_FALSE(recording());
    EXPECT_FALSE(message().isEmpty());
}
