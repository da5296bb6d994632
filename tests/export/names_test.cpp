// File names of recorded frames and dome faces, and the flight log's texts.
#include "FlightLog.h"
#include "RecordingNames.h"

#include <gtest/gtest.h>

using namespace recnames;

// The "H" prefix is followed by the frame number zero-padded to seven digits; the extension, dot
// included, comes separately from imageExtension. 1234567 fills all seven digits.
TEST(RecordingNames, SequenceFramesAreNumberedFromZeroInSevenDigits) {
    EXPECT_EQ(sequenceName(0) + imageExtension(Png), "H0000000.png");
    EXPECT_EQ(sequenceName(9) + imageExtension(Png), "H0000009.png");
    EXPECT_EQ(sequenceName(1234567) + imageExtension(Bmp), "H1234567.bmp");
    EXPECT_EQ(sequenceName(12) + imageExtension(Jpg), "H0000012.jpg");
}

// Mono faces are numbered 1 to 6 in the order front, top, bottom, left, right, back. Only
// DomeViewerStyle uses the base name and the face word; the two numbered styles ignore the name
// and pad the frame to five digits.
TEST(RecordingNames, EveryDomeFaceInEveryStyle) {
    const char* mono[6] = {"front", "top", "bottom", "left", "right", "back"};
    for (int face = 1; face <= 6; ++face) {
        SCOPED_TRACE(face);
        EXPECT_EQ(domeFaceName(DomeViewerStyle, "astervane", face, false, 0),
                  std::string("astervane_@") + mono[face - 1] + "_#00000");
        EXPECT_EQ(domeFaceName(FaceThenFrame, "ignored", face, false, 3),
                  "C" + std::to_string(face) + "_00003");
        EXPECT_EQ(domeFaceName(FrameThenFace, "ignored", face, false, 3), "C00003_" + std::to_string(face));
    }
    // Stereo: left eye on odd faces, right eye on even ones, the six views in pairs.
    for (int face = 1; face <= 12; ++face) {
        SCOPED_TRACE(face);
        // Odd faces are the left eye, and faces pair up by (face - 1) / 2: face 1 is leye front,
        // face 2 is reye front, face 3 is leye top.
        const std::string eye = face % 2 == 1 ? "leye" : "reye";
        EXPECT_EQ(domeFaceName(DomeViewerStyle, "dome", face, true, 42),
                  "dome_@" + eye + "@" + mono[(face - 1) / 2] + "_#00042");
        // The numbered styles keep the stereo face number 1–12 as it is, with no eye label.
        EXPECT_EQ(domeFaceName(FaceThenFrame, "", face, true, 42), "C" + std::to_string(face) + "_00042");
        EXPECT_EQ(domeFaceName(FrameThenFace, "", face, true, 42), "C00042_" + std::to_string(face));
    }
}

// Eye 0 is mono, 1 is left and 2 is right. FrameThenFace gives mono no suffix and adds "_2" for
// the right eye.
TEST(RecordingNames, DomeMastersInEveryStyleAndTheirFilms) {
    const struct {
        int style, eye;
        const char* name;
    } cases[] = {{DomeViewerStyle, 0, "dome_@fisheye_#00007"}, {DomeViewerStyle, 1, "dome_@leye@fisheye_#00007"},
                 {DomeViewerStyle, 2, "dome_@reye@fisheye_#00007"}, {FaceThenFrame, 0, "F_00007"},
                 {FaceThenFrame, 1, "F1_00007"},  {FaceThenFrame, 2, "F2_00007"},
                 {FrameThenFace, 0, "F00007"},    {FrameThenFace, 2, "F00007_2"}};
    for (const auto& c : cases)
        EXPECT_EQ(domeMasterName(c.style, "dome", c.eye, 7), c.name);
    // The eye label is inserted before the extension, and the directory is kept; eye 0 leaves the
    // name unchanged.
    EXPECT_EQ(eyeFilmName("/tmp/flight.mp4", 0), "/tmp/flight.mp4");
    EXPECT_EQ(eyeFilmName("/tmp/flight.mp4", 1), "/tmp/flight_left.mp4");
    EXPECT_EQ(eyeFilmName("flight.mkv", 2), "flight_right.mkv");
}

// A larger unit is used only once the value is past the boundary: 3600 s stays "3600.0秒", 86400 s
// stays "24.0時間", 365 days stays "365.0日", while 1.5 × 31536000 = 47304000 becomes "1.5年". With
// one decimal, 59.96 rounds to "60.0".
TEST(FlightLog, DurationsInTheLargestUnitThatFits) {
    const struct {
        long double seconds;
        const char* text;
    } cases[] = {{0, "0.0秒"},        {59.96L, "60.0秒"}, {3600, "3600.0秒"},    {5400, "1.5時間"},
                 {86400, "24.0時間"}, {129600, "1.5日"},  {31536000, "365.0日"}, {47304000, "1.5年"}};
    for (const auto& c : cases)
        EXPECT_EQ(flightlog::durationText(c.seconds), c.text) << double(c.seconds);
}

// The order is frame, face, epoch, RA, DEC, distance, beta, ship and earth time as duration texts,
// then the same two times as plain numbers. Each field, the last one included, is followed by a
// comma.
TEST(FlightLog, LineHoldsEveryValueFollowedByAComma) {
    flightlog::Line l;
    l.frame = 12;
    l.domeFace = 1;
    l.epoch = 1991.25f;
    l.rotRA = 30.5f;
    l.rotDEC = -12.25f;
    l.vpDistance = 0;
    l.beta = 0.5f;
    l.shipTime = 2;
    l.earthTime = 7200;
    EXPECT_EQ(flightlog::format(l), "12,1,1991.25,30.5,-12.25,0,0.5,2.0秒,2.0時間,2,7200,\n");

    // The clocks: coordinate time runs faster by γ.
    flightlog::Clocks clocks;
    // A first argument of 0.6 gives γ = 1/√(1 − 0.36) = 1.25. The ship clock gains 2.0 / 10 = 0.2
    // and the earth clock gains 0.2 × 1.25 = 0.25.
    clocks.advance(0.6L, 2.0L, 10); // γ = 1.25
    EXPECT_NEAR(double(clocks.shipTime), 0.2, 1e-12);
    EXPECT_NEAR(double(clocks.earthTime), 0.25, 1e-12);
    // With a first argument of 0, the same 2.0 and 10 add nothing to the ship clock.
    clocks.advance(0, 2.0L, 10); // standing still: no time passes on either clock
    EXPECT_NEAR(double(clocks.shipTime), 0.2, 1e-12);
}
