// The batch renderer: its command line, and the frames it writes against the flight's own
// frame count.
#include "FilmProbe.h"
#include "RenderOptions.h"
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Splits on single spaces and drops empty pieces, so "a  b" gives {"a", "b"}, a trailing space
// adds nothing, and an empty line gives an empty vector.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        // find returns npos once no space is left; min clamps it to the line's end so the last
        // word is still taken.
        const size_t j = std::min(line.find(' ', i), line.size());
        if (j > i) out.push_back(line.substr(i, j - i));
        // Steps past the space; after the last word i becomes size() + 1 and the loop ends.
        i = j + 1;
    }
    return out;
}

} // namespace

// Each line must yield an Error whose message contains the listed phrase and fits on one line.
// Checking containment lets a message carry more detail than the phrase.
TEST(RenderArguments, BadCommandLinesSayWhatIsWrong) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"--render --fly-to 32349 --out x --bogus", "unknown option --bogus"},
        {"--render --out x", "--fly-to HIP is required"},
        {"--render --fly-to 32349", "--out PATH is required"},
        {"--render --fly-to sirius --out x", "--fly-to takes a HIP number"},
        {"--render --fly-to 32349 --out x --fps 0", "--fps takes 1 to 240"},
        {"--render --fly-to 32349 --out x --fps", "--fps needs a value"},
        {"--render --fly-to 32349 --out x --size 1920", "--size takes WIDTHxHEIGHT"},
        {"--render --fly-to 32349 --out x --size 1920x-4", "--size takes WIDTHxHEIGHT"},
        {"--render --fly-to 32349 --out x --dome 8", "--dome takes 6 or 12"},
        {"--render --fly-to 32349 --out x --fisheye 1000", "--fisheye takes an even size"},
        {"--render --fly-to 32349 --out x --fisheye 2049", "--fisheye takes an even size"},
        {"--render --fly-to 32349 --out x --fisheye 2048 --tilt 91", "--tilt takes 0 to 90"},
        {"--render --fly-to 32349 --out x --fisheye 2048 --field 120", "--field takes 180 to 360"},
        {"--render --fly-to 32349 --out f.mp4 --size 1921x1080", "H.264 (.mp4) needs an even width"},
        {"--render --fly-to 32349 --out f.mp4 --dome 6", "cube faces are written as images"},
        {"--render --fly-to 32349 --out d --faces", "--faces needs --fisheye"},
        {"--fly-to 32349 --out d --help --bogus", "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const RenderCommand r = parseRenderArguments(words(c.line));
        EXPECT_EQ(r.kind, RenderCommand::Error) << c.line;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << c.line << " → " << r.message;
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << "one line: " << r.message;
    }
}

TEST(RenderArguments, GoodCommandLines) {
    RenderCommand r = parseRenderArguments(
        words("--render --setup a.avp --fly-to 32349 --fps 25 --size 1921x1081 --fisheye 4096 --tilt 12.5 "
              "--field 200 --faces --out out/"));
    ASSERT_EQ(r.kind, RenderCommand::Render) << r.message;
    const RenderOptions& o = r.options;
    EXPECT_EQ(o.setup, "a.avp");
    EXPECT_EQ(o.hip, 32349);
    EXPECT_EQ(o.fps, 25);
    EXPECT_EQ(o.width, 1921);
    EXPECT_EQ(o.height, 1081);
    // No --dome is given, yet dome must be 6: --fisheye alone is expected to select the mono cube.
    EXPECT_EQ(o.dome, 6) << "masters alone draw a mono cube";
    EXPECT_EQ(o.fisheye, 4096);
    EXPECT_DOUBLE_EQ(o.tilt, 12.5);
    EXPECT_DOUBLE_EQ(o.field, 200);
    EXPECT_TRUE(o.faces);
    // An --out ending in a slash is a folder, so film is false and the odd 1921x1081 size, which
    // .mp4 rejects, passes.
    EXPECT_FALSE(o.film) << "a folder: odd sizes are fine for images";

    // The upper-case .MKV extension still makes a film.
    r = parseRenderArguments(words("--render --fly-to 32349 --out Flight.MKV --dome 12 --fisheye 2048"));
    ASSERT_EQ(r.kind, RenderCommand::Render) << r.message;
    EXPECT_TRUE(r.options.film);
    EXPECT_EQ(r.options.dome, 12);

    EXPECT_EQ(parseRenderArguments(words("--render --help")).kind, RenderCommand::Help);
    // Without --render the window starts and the toolkit's own options pass.
    EXPECT_EQ(parseRenderArguments(words("-platform offscreen")).kind, RenderCommand::Interactive);
    // An empty argument list also starts the window.
    EXPECT_EQ(parseRenderArguments({}).kind, RenderCommand::Interactive);
}

// The main window as the batch renderer makes it: default state, never shown, a small sky with
// Sirius 2.6 parsecs away.
struct BatchRenderTest : ::testing::Test {
    std::unique_ptr<TSDIAppForm> form;
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = testsupport::tempDir((std::string("batch-") + info->name()).c_str());
        TSDIAppForm::Tables t;
        // This table must match the one in flightFrames so that both engines fly the same path.
        t.stars = testsupport::fixtureTable({{32349, 101.28f, -16.71f, 2.637f, -1.44f}, {1, 0, 0, 100}});
        form = std::make_unique<TSDIAppForm>(std::move(t), fs::path());
    }

    // The frames of a flight to Sirius as the flight machinery counts them: a second window's
    // engine started the same way, stepped until the flight is over.
    int flightFrames(int fps) {
        TSDIAppForm::Tables t;
        t.stars = testsupport::fixtureTable({{32349, 101.28f, -16.71f, 2.637f, -1.44f}, {1, 0, 0, 100}});
        // A second window with an identical table, so stepping its flight leaves the window under
        // test untouched.
        TSDIAppForm twin(std::move(t), fs::path());
        HippUI& e = twin.engine();
        e.selectByHip(32349);
        e.prepareFlightFrameRate(true, fps, fps);
        e.startFlight();
        // The export page's holds of the window under test (a field of 0 holds nothing).
        const int before = std::atoi(form->toolSettings.EditSaveAnimationStartFrame.c_str());
        const int after = std::atoi(form->toolSettings.EditSaveAnimationEndFrame.c_str());
        if (before > 0) e.startDelay = before;
        // For example, an end field of 10 gives 11 hold frames, the "10 + 11" that the first test
        // relies on.
        if (after > 0) e.holdFrames = after + 1;
        int n = 0;
        // Counts steps until framesLeft turns negative. The 100000 cap stops a flight that never
        // ends, and then 100000 is returned.
        while (e.framesLeft >= 0 && n < 100000) {
            e.flightStep();
            ++n;
        }
        return n;
    }

    int render(const std::string& line, std::string* reason) {
        RenderCommand c = parseRenderArguments(words(line));
        EXPECT_EQ(c.kind, RenderCommand::Render) << c.message;
        // Progress output goes to /dev/null, which exists only on POSIX systems, so the test log
        // stays quiet.
        std::FILE* quiet = std::fopen("/dev/null", "w");
        const int status = form->renderFlight(c.options, quiet, reason);
        std::fclose(quiet);
        return status;
    }

    // Lists every entry, whatever its extension, so any stray file changes the count.
    std::set<std::string> files(const fs::path& folder) const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.insert(e.path().filename().string());
        return out;
    }
};

// The twin engine gives the count at 30 fps. The folder must hold exactly that many PNGs, numbered
// from H0000000 with seven digits.
TEST_F(BatchRenderTest, ImageSequenceHasOneFramePerFlightFrame) {
    const int expected = flightFrames(30);
    ASSERT_GT(expected, 21) << "the holds alone are 10 + 11 frames";
    std::string reason;
    ASSERT_EQ(
        render("--render --fly-to 32349 --fps 30 --size 64x48 --out " + (dir / "seq").string(), &reason), 0)
        << reason;
    const std::set<std::string> names = files(dir / "seq");
    EXPECT_EQ(int(names.size()), expected);
    EXPECT_TRUE(names.count("H0000000.png"));
    char last[32];
    // Numbering starts at zero, so a count of 250 ends at H0000249.png.
    std::snprintf(last, sizeof last, "H%07d.png", expected - 1);
    EXPECT_TRUE(names.count(last)) << last;
    const QImage first((dir / "seq" / "H0000000.png").c_str());
    EXPECT_EQ(first.size(), QSize(64, 48));
    // The window under test has also run its own flight to the end.
    EXPECT_LT(form->engine().framesLeft, 0) << "the flight is over";
}

TEST_F(BatchRenderTest, FilmHasTheFlightsFrameCountAndSize) {
    const int expected = flightFrames(24);
    std::string reason;
    const fs::path film = dir / "flight.mp4";
    ASSERT_EQ(render("--render --fly-to 32349 --fps 24 --size 96x64 --out " + film.string(), &reason), 0)
        << reason;
    const FilmInfo info = probeFilm(film);
    ASSERT_TRUE(info.opened);
    EXPECT_EQ(info.codec, "h264");
    EXPECT_EQ(info.width, 96);
    EXPECT_EQ(info.height, 64);
    EXPECT_EQ(info.decodedFrames, expected);
    // The rate is compared as a ratio, so both 24/1 and 48/2 pass.
    EXPECT_EQ(info.rateNum, 24 * info.rateDen);
}

TEST_F(BatchRenderTest, StereoMastersAndFacesNamedAsTheExportPageNamesThem) {
    // Zeroing both fields makes flightFrames add no holds to the expected count.
    form->toolSettings.EditSaveAnimationStartFrame = "0";
    form->toolSettings.EditSaveAnimationEndFrame = "0";
    const int expected = flightFrames(5);
    std::string reason;
    ASSERT_EQ(render("--render --fly-to 32349 --fps 5 --dome 12 --fisheye 1024 --faces --out " +
                         (dir / "dome").string(),
                     &reason),
              0)
        << reason;
    const std::set<std::string> names = files(dir / "dome");
    // With --dome 12 and --faces, each frame gives six faces per eye plus one master per eye.
    EXPECT_EQ(int(names.size()), expected * 14) << "12 faces and 2 masters a frame";
    for (const char* n : {"astervane_@leye@front_#00000.png", "astervane_@reye@back_#00000.png",
                          "astervane_@leye@fisheye_#00000.png", "astervane_@reye@fisheye_#00000.png"})
        EXPECT_TRUE(names.count(n)) << n;
    const QImage master((dir / "dome" / "astervane_@leye@fisheye_#00000.png").c_str());
    EXPECT_EQ(master.size(), QSize(1024, 1024));
    // Pixel (2, 2) lies outside the circle inscribed in the 1024-pixel master.
    EXPECT_EQ(qGray(master.pixel(2, 2)), 0) << "outside the circle is black";
}

TEST_F(BatchRenderTest, TargetsAndPlacesThatCannotBeUsed) {
    // A plain file where a folder must be makes both creating a subfolder and writing a film
    // inside it fail.
    const fs::path file = dir / "plain-file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    const struct {
        std::string line;
        const char* says;
    } cases[] = {
        {"--render --fly-to 999999 --out " + (dir / "a").string(), "unknown HIP number 999999"},
        {"--render --fly-to 32349 --out " + (file / "sub").string(), "cannot make the folder"},
        {"--render --fly-to 32349 --out " + (file / "f.mp4").string(), "cannot write the film"},
    };
    for (const auto& c : cases) {
        std::string reason;
        // Each unusable target or place must return status 2 and name the reason.
        EXPECT_EQ(render(c.line, &reason), 2) << c.line;
        EXPECT_NE(reason.find(c.says), std::string::npos) << c.line << " → " << reason;
    }
}
