// Dome masters from the export page: the controls, the images and films written, the preview in
// the view, and their settings keys.
#include "FilmProbe.h"
#include "RecorderFixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QSpinBox>

#include <fstream>

namespace {
// Bright pixels within r of (x, y).
int litNear(const QImage& image, int x, int y, int r) {
    int lit = 0;
    for (int j = std::max(0, y - r); j < std::min(image.height(), y + r); ++j)
        for (int i = std::max(0, x - r); i < std::min(image.width(), x + r); ++i)
            lit += qGray(image.pixel(i, j)) > 60;
    return lit;
}
} // namespace

struct DomeMasterTest : RecorderTest {
    void switchMastersOn(int fileType) {
        HippUI& e = form->engine();
        enableRecorder(fileType);
        EXPECT_FALSE(control<QWidget>("CheckBoxDomeFisheye")->isEnabled()) << "only with dome export";
        click("CheckBoxIsDomeCubic");
        EXPECT_FALSE(control<QWidget>("SpinEditFisheyeSize")->isEnabled()) << "only with the choice on";
        click("CheckBoxDomeFisheye");
        for (const char* name : {"CheckBoxDomeFisheyeFaces", "SpinEditFisheyeSize", "SpinEditFisheyeField",
                                 "SpinEditFisheyeTilt"})
            EXPECT_TRUE(control<QWidget>(name)->isEnabled()) << name;
        control<QSpinBox>("SpinEditFisheyeSize")->setValue(1024);
        e.rotRA = 0; // star 0 straight ahead, star 1 at the pole above
        e.rotDEC = 0;
        e.star_size = 60;
    }
};

TEST_F(DomeMasterTest, MastersShowTheSkyAroundTheViewAndTheFacesWhenAsked) {
    switchMastersOn(2);
    click("ButtonRecStop");
    frames(2);
    click("ButtonRecStop");
    EXPECT_EQ(files(".png"),
              (std::set<std::string>{"astervane_@fisheye_#00000.png", "astervane_@fisheye_#00001.png"}));
    const QImage master((dir / "astervane_@fisheye_#00001.png").c_str());
    ASSERT_EQ(master.size(), QSize(1024, 1024));
    EXPECT_GT(litNear(master, 512, 512, 40), 20) << "star 0 ahead in the centre";
    EXPECT_GT(litNear(master, 512, 10, 40), 5) << "the pole star at the top of the circle";
    EXPECT_EQ(litNear(master, 20, 20, 20), 0) << "outside the circle is black";

    // Tilted by 90°: the pole above the viewer moves to the centre, the view direction to the
    // bottom edge. The faces are written beside the masters.
    control<QDoubleSpinBox>("SpinEditFisheyeTilt")->setValue(90);
    click("CheckBoxDomeFisheyeFaces");
    for (const auto& f : files(".png"))
        std::filesystem::remove(dir / f);
    click("ButtonRecStop");
    frames(1);
    click("ButtonRecStop");
    EXPECT_EQ(files(".png").size(), 7u) << "six faces and the master";
    EXPECT_TRUE(files(".png").count("astervane_@back_#00000.png"));
    const QImage tilted((dir / "astervane_@fisheye_#00000.png").c_str());
    EXPECT_GT(litNear(tilted, 512, 512, 40), 5) << "the pole star in the centre";
    EXPECT_EQ(litNear(tilted, 512, 512 - 300, 60), 0);
    EXPECT_GT(litNear(tilted, 512, 1000, 30), 5) << "star 0 at the bottom edge";
}

TEST_F(DomeMasterTest, FilmsTakeTheMastersAsFrames) {
    switchMastersOn(3);
    const auto film = dir / "dome.avi";
    form->recorder().chooseFilmFile = [&](const QString&) { return QString::fromStdString(film.string()); };
    click("ButtonRecStop");
    ASSERT_TRUE(recording()) << message().toStdString();
    frames(3);
    click("ButtonRecStop");
    const FilmInfo info = probeFilm(film);
    ASSERT_TRUE(info.opened);
    EXPECT_EQ(info.width, 1024);
    EXPECT_EQ(info.height, 1024);
    EXPECT_EQ(info.decodedFrames, 3);
}

TEST_F(DomeMasterTest, TheViewPreviewsTheMasterWhileTheChoiceIsOn) {
    switchMastersOn(2);
    // Recording hides the live-show panel: the view takes the client area once laid out.
    QApplication::processEvents();
    form->RenderFrame();
    // The client area is the view: the disc fills its smaller side, the corners stay black,
    // and the pole star 89° above the view direction shows near the top of the disc.
    QImage shown = form->captureClientImage();
    ASSERT_FALSE(shown.isNull());
    const int cx = shown.width() / 2, cy = shown.height() / 2, top = cy - std::min(cx, cy);
    EXPECT_GT(litNear(shown, cx, cy, 20), 5) << "star 0 in the middle of the disc";
    EXPECT_GT(litNear(shown, cx, top + 12, 12), 0) << "the pole star at the top of the disc";
    EXPECT_EQ(litNear(shown, 3, 3, 3), 0);
    EXPECT_EQ(form->currentFrame, 0) << "a preview is no recorded frame";

    click("CheckBoxDomeFisheye");
    shown = form->captureClientImage();
    EXPECT_EQ(litNear(shown, cx, top + 12, 12), 0) << "the ordinary 90° view again";
}

TEST_F(DomeMasterTest, SettingsKeysKeepTheChoicesWithinTheirLimits) {
    StarWindowSettings& s = form->toolSettings;
    s.domeFisheye = true;
    s.domeFisheyeFaces = true;
    s.fisheyeSize = 4096;
    s.fisheyeField = 220;
    s.fisheyeTilt = 22.5;
    const auto setup = dir / "dome.avp";
    ASSERT_TRUE(form->writeAllSettings(setup));
    const std::string text = [&] {
        std::ifstream in(setup);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    for (const char* line : {"CheckBoxDomeFisheye=1", "CheckBoxDomeFisheyeFaces=1", "fisheye_size=4096",
                             "fisheye_field=220", "fisheye_tilt=22.5"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    s = StarWindowSettings{};
    ASSERT_TRUE(form->openSetupFile(setup));
    EXPECT_TRUE(s.domeFisheye);
    EXPECT_TRUE(s.domeFisheyeFaces);
    EXPECT_EQ(s.fisheyeSize, 4096);
    EXPECT_DOUBLE_EQ(s.fisheyeField, 220);
    EXPECT_DOUBLE_EQ(s.fisheyeTilt, 22.5);
    EXPECT_EQ(control<QSpinBox>("SpinEditFisheyeSize")->value(), 4096) << "the page shows what was read";

    std::ofstream(setup) << "[HippToolForm]\nfisheye_size=100001\nfisheye_field=90\nfisheye_tilt=-5\n";
    ASSERT_TRUE(form->openSetupFile(setup));
    EXPECT_EQ(s.fisheyeSize, 8192);
    EXPECT_DOUBLE_EQ(s.fisheyeField, 180);
    EXPECT_DOUBLE_EQ(s.fisheyeTilt, 0);
}
