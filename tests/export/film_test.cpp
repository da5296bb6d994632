// Films written with FilmWriter and read back with FFmpeg: frame count, size, rate, codec,
// and the picture's orientation and colours where the codec keeps them exactly.
#include "FilmProbe.h"
#include "FilmWriter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Red top half, blue bottom half, a green first column: orientation and channel order show.
FrameImage pattern(int w, int h) {
    // The pixels are packed row by row from the top, three bytes (R, G, B) each, with no row
    // padding; the size_t cast keeps w * h * 3 from being worked out in int.
    FrameImage f;
    f.width = w;
    f.height = h;
    f.rgb.resize(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel (x, y) starts at byte (y * w + x) * 3; in a 161-wide frame, pixel (80, 5)
            // starts at (5 * 161 + 80) * 3 = 2655.
            uint8_t* p = f.rgb.data() + (size_t(y) * w + x) * 3;
            // Column 0 is green whatever the row. The halves split at h / 2, so for h = 121 rows
            // 0–59 are red and rows 60–120 are blue: the odd middle row goes to the blue half.
            p[0] = x == 0 ? 0 : y < h / 2 ? 255 : 0;
            p[1] = x == 0 ? 255 : 0;
            p[2] = x == 0 ? 0 : y < h / 2 ? 0 : 255;
        }
    return f;
}

// Matches the exact name against FilmWriter::aviEncoders(). It serves both as the check of that
// list and as the guard that skips cases whose encoder this build cannot use.
bool hasEncoder(const std::string& name) {
    for (const FilmEncoder& e : FilmWriter::aviEncoders())
        if (e.name == name) return true;
    return false;
}

// One film to write and what must be read back from it. width and height are what the writer is
// given; filmWidth and filmHeight may be smaller when the container trims them.
struct FilmCase {
    const char* file;
    const char* encoder; // AVI only
    int width, height;   // frames given
    const char* codec;   // as FFmpeg reads it back
    int filmWidth, filmHeight;
    bool exact; // lossless: pixels compared
};

} // namespace

// Only checks that these three are present; the list may hold others.
TEST(FilmWriter, OffersTheCommonAviEncoders) {
    for (const char* name : {"mjpeg", "ffv1", "mpeg4"})
        EXPECT_TRUE(hasEncoder(name)) << name;
}

TEST(FilmWriter, FilmsReadBackWithTheirFramesSizeRateAndCodec) {
    const auto dir = testsupport::tempDir("films");
    // An empty encoder leaves the choice to the writer, which by the expected codecs means
    // rawvideo for .avi, h264 for .mp4 and ffv1 for .mkv. The 161x121 size tests odd edges
    // wherever a case is expected to keep them.
    const FilmCase cases[] = {
        {"raw.avi", "", 161, 121, "rawvideo", 161, 121, true},
        {"mjpeg.avi", "mjpeg", 160, 120, "mjpeg", 160, 120, false},
        {"ffv1.avi", "ffv1", 161, 121, "ffv1", 161, 121, true},
        {"mpeg4.avi", "mpeg4", 160, 120, "mpeg4", 160, 120, false},
        {"h264.avi", "libx264", 160, 120, "h264", 160, 120, false},
        // H.264 in MP4 needs even sizes: the odd edge is dropped.
        {"film.mp4", "", 161, 121, "h264", 160, 120, false},
        {"film.mkv", "", 161, 121, "ffv1", 161, 121, true},
    };
    for (const FilmCase& c : cases) {
        SCOPED_TRACE(c.file);
        // An empty encoder string fails the first test, so the writer's own choices always run.
        if (*c.encoder && !hasEncoder(c.encoder)) continue; // not built into this FFmpeg
        FilmSettings s;
        s.path = dir / c.file;
        s.width = c.width;
        s.height = c.height;
        s.fps = 24;
        s.encoder = c.encoder;
        FilmWriter writer;
        FilmError stage = FilmError::None;
        std::string reason;
        ASSERT_TRUE(writer.open(s, &stage, &reason)) << reason;
        const FrameImage frame = pattern(c.width, c.height);
        // Seven identical frames must all come back as seven decoded frames, so close() has to
        // flush any frames an encoder still holds.
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(writer.write(frame, &reason)) << reason;
        ASSERT_TRUE(writer.close(&reason)) << reason;

        const FilmInfo info = probeFilm(s.path);
        ASSERT_TRUE(info.opened);
        EXPECT_EQ(info.decodedFrames, 7);
        EXPECT_EQ(info.width, c.filmWidth);
        EXPECT_EQ(info.height, c.filmHeight);
        // A rate of 24 must be stored as exactly 24/1, not as an approximation.
        EXPECT_EQ(info.rateNum, 24);
        EXPECT_EQ(info.rateDen, 1);
        EXPECT_EQ(info.codec, c.codec);
        // This is an assertion because the pixel lookups below use first.width to find bytes, and
        // a wrong width would index the wrong place.
        ASSERT_EQ(info.first.width, c.filmWidth);
        const auto pixel = [&](int x, int y) {
            return info.first.rgb.data() + (size_t(y) * info.first.width + x) * 3;
        };
        // Lossy codecs may drift up to 40 levels per channel; for example, a red read back as
        // (230, 20, 15) still passes.
        const int tolerance = c.exact ? 0 : 40;
        auto near = [&](const uint8_t* p, int r, int g, int b) {
            return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                   std::abs(p[2] - b) <= tolerance;
        };
        // Both sample points stay clear of the green column and of the colour boundary. Row 5 is
        // red and row filmHeight - 5 (115 or 116) is blue for both 120 and 121 rows.
        EXPECT_TRUE(near(pixel(80, 5), 255, 0, 0)) << "top is red";
        EXPECT_TRUE(near(pixel(80, c.filmHeight - 5), 0, 0, 255)) << "bottom is blue";
        // Only lossless films are expected to keep a single-pixel green column exact.
        if (c.exact) {
            EXPECT_TRUE(near(pixel(0, 3), 0, 255, 0)) << "first column green";
        }
    }
}

// The film size is fixed at open; a later frame of 100x30 is still accepted and comes out at
// 64x48. The frame rate is left at FilmSettings' default.
TEST(FilmWriter, FramesOfAnotherSizeAreScaledToTheFilm) {
    const auto dir = testsupport::tempDir("films-resize");
    FilmSettings s;
    s.path = dir / "resized.avi";
    s.width = 64;
    s.height = 48;
    FilmWriter writer;
    std::string reason;
    // Passing nullptr for the stage is allowed when the caller does not need it.
    ASSERT_TRUE(writer.open(s, nullptr, &reason)) << reason;
    EXPECT_TRUE(writer.write(pattern(64, 48), &reason));
    EXPECT_TRUE(writer.write(pattern(100, 30), &reason)) << "the window was resized while recording";
    ASSERT_TRUE(writer.close(&reason));
    const FilmInfo info = probeFilm(s.path);
    EXPECT_EQ(info.decodedFrames, 2);
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
}

// One writer is reused across two failed opens, and each failure must set its own stage.
TEST(FilmWriter, FailuresSayWhereTheyHappened) {
    const auto dir = testsupport::tempDir("films-fail");
    FilmSettings s;
    s.width = 64;
    s.height = 48;
    FilmWriter writer;
    FilmError stage = FilmError::None;
    std::string reason;

    // The parent folder does not exist, so the failure is reported at the OpenFile stage.
    s.path = dir / "no-such-folder" / "film.avi";
    EXPECT_FALSE(writer.open(s, &stage, &reason));
    EXPECT_EQ(stage, FilmError::OpenFile);
    EXPECT_FALSE(reason.empty());

    // The folder exists this time, so the file can be created; the unknown encoder makes the open
    // fail later, at CreateCompressedStream, and the half-made file must be removed.
    s.path = dir / "unknown.avi";
    s.encoder = "no-such-encoder";
    EXPECT_FALSE(writer.open(s, &stage, &reason));
    EXPECT_EQ(stage, FilmError::CreateCompressedStream);
    EXPECT_FALSE(std::filesystem::exists(s.path)) << "a film that could not start leaves no file";
    EXPECT_FALSE(writer.isOpen());
    // Writing after a failed open is refused rather than attempted.
    EXPECT_FALSE(writer.write(pattern(64, 48), &reason));
}
