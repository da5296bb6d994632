// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation text: what writeText writes, how readText reads it back, and how the
// reader copes with text written by hand or by other programs.
#include "HippUI.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Constellation = HippConste::Constellation;
using Line = HippConste::Line;

// Three moving stars, so that epochs make a difference.
std::shared_ptr<catalog::StarTable> movingStars() {
    // Each row's fifth value is the magnitude the text writer prints for that star: 3.5 for HIP 10
    // in the layout test below.
    return testsupport::fixtureTable({
        {10, 10, 5, 20, 3.5f, {0.01f, 0.02f, -0.01f}},
        {20, 40, -5, 50, 1.5f, {-0.02f, 0.0f, 0.03f}},
        {30, 80, 20, 8, 6.0f, {0.0f, 0.05f, 0.0f}},
    });
}

// %g keeps at most six significant digits and drops trailing zeros, so the expected strings read
// "e1991.25" and "e2000", not padded decimals.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// One constellation in a line of text: name, visibility, colour, epoch, label direction,
// then each line as HIP numbers ("hip 10 20") or, without HIP numbers, as x/y/z@magnitude.
std::string describe(const Constellation& c) {
    // The name is quoted so that kept blanks stay visible, as in 'E  ' below.
    std::string s = "'" + c.name + "' v" + std::to_string(c.visible) + " rgba";
    for (const uint8_t b : c.color)
        s += " " + std::to_string(b);
    s += " e" + number(c.epoch) + " at " + number(c.ra) + "," + number(c.dec);
    for (const Line& l : c.lines) {
        s += " |";
        // A line with HIP numbers is described by them alone; its positions are compared in the
        // round-trip test instead.
        if (!l.hipNumbers.empty()) {
            s += " hip";
            for (const int32_t h : l.hipNumbers)
                s += " " + std::to_string(h);
        } else {
            // An empty line adds nothing after its " |", which is how a line closed with no points
            // shows up, as in case H.
            for (size_t k = 0; k < l.positions.size(); ++k)
                s += " " + number(l.positions[k].x) + "/" + number(l.positions[k].y) + "/" +
                     number(l.positions[k].z) + "@" + number(l.magnitudes.at(k));
        }
    }
    return s;
}

// Kept in the engine's order, so each expected list also checks the order in which constellations
// were read.
std::vector<std::string> describeAll(const HippConste& e) {
    std::vector<std::string> out;
    for (const Constellation& c : e.constellations)
        out.push_back(describe(c));
    return out;
}

} // namespace

TEST(ConsteText, WritesTheBlocksInTheirExactLayout) {
    HippUI e(movingStars(), {}, {});
    Constellation hips;
    hips.name = "Example";
    hips.ra = 83.8222f;
    hips.dec = 0.000012f; // would be 1.2e-05 in general notation, which reads back as two numbers
    hips.color = {90, 90, 255, 255};
    // HIP 0 is the Sun, written at the origin with magnitude -26.74.
    e.addStar(10);
    e.addStar(0);
    e.endLine();
    // Closing a line that has no points leaves an empty line, written as a second "-1" in both the
    // Lines and HIP blocks.
    e.endLine(); // an empty second line
    // Only the copies in e.constellations are written; the entry state itself never appears in the
    // text.
    hips.lines = e.currentConste.lines;
    Constellation positions;
    positions.name = "Plain";
    positions.visible = 0;
    positions.ra = 88.7937f;
    positions.epoch = 2000;
    positions.color = {1, 2, 3, 4};
    // No star indices or HIP numbers, so this constellation gets a Lines block and no HIP block.
    positions.lines.push_back(Line{{}, {}, {0.45f}, {Vector{1.5f, -20.25f, 3}}});
    e.constellations = {hips, positions};

    // Index 0 is HIP 10 at the current epoch; its Lines row must show this position.
    const Vector star = e.position[0];
    // Rows are y, z, x, magnitude, each as %9.2f after two blanks.
    auto row = [](float y, float z, float x, float m) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "  %9.2f  %9.2f  %9.2f  %9.2f\n", double(y), double(z), double(x),
                      double(m));
        return std::string(buf);
    };
    // The first block writes Pos with six significant digits in fixed notation, while later blocks
    // use two decimals: 88.7937 becomes "88.79" and the unset dec "0.00".
    const std::string expected = "Name:  Example\n"
                                 "Pos:   83.8222  0.000012\n"
                                 "Epoch: 1991.25\n"
                                 "Visible:  1\n"
                                 "Color4ub: 90  90  255  255\n"
                                 "Lines: {\n" +
                                 row(star.y, star.z, star.x, 3.5f) + row(0, 0, 0, -26.74f) +
                                 "-1\n"
                                 "-1\n"
                                 "}\n"
                                 "HIP: {\n"
                                 "  10\n"
                                 "  0\n"
                                 "-1\n"
                                 "-1\n"
                                 "}\n"
                                 "\n"
                                 "Name:  Plain\n"
                                 "Pos:   88.79  0.00\n"
                                 "Epoch: 2000.00\n"
                                 "Visible:  0\n"
                                 "Color4ub: 1  2  3  4\n"
                                 "Lines: {\n"
                                 "     -20.25       3.00       1.50       0.45\n"
                                 "-1\n"
                                 "}\n";
    EXPECT_EQ(e.writeText(), expected);
}

TEST(ConsteText, WrittenTextReadsBackAtEachConstellationsEpoch) {
    HippUI e(movingStars(), {}, {});
    // An epoch away from the catalogue's and from both constellation epochs, so positions taken
    // from the wrong epoch would differ.
    e.setEpoch(2500);
    for (const int hip : {10, 20, 30})
        e.addStar(hip);
    e.endLine();
    // The Sun starts the second line; HIP 30 follows it before the constellation is finished.
    e.addStar(0);
    e.addStar(30);
    e.currentConste.name = "オリオン座";
    e.finishConstellationAtViewCentre();
    Constellation& first = e.constellations[0];
    first.epoch = 1800;
    // The positions are recomputed for 1800, and the read-back positions must equal these, not the
    // ones for 2500.
    e.placeAtEpoch(first);
    first.ra = 83.8222f;
    first.dec = -5.391f;
    first.visible = 0;
    first.color = {200, 10, 30, 255};
    // Same stars, own epoch: the reader must place each block at its own Epoch line.
    Constellation second = first;
    second.name = "Second";
    second.ra = 12.3456f;
    second.epoch = 2100;
    e.placeAtEpoch(second);
    e.constellations.push_back(second);
    // A copy, since clearing and reading replace the elements the references would point to.
    const auto written = e.constellations;

    const std::string text = e.writeText();
    // readText appends to what is there, so the engine is emptied first to compare index by index.
    e.clearConstellations();
    e.readText(text);
    ASSERT_EQ(e.constellations.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Constellation &before = written[i], &after = e.constellations[i];
        EXPECT_EQ(after.name, before.name);
        EXPECT_EQ(after.visible, before.visible);
        EXPECT_EQ(after.color, before.color);
        EXPECT_FLOAT_EQ(after.epoch, before.epoch);
        ASSERT_EQ(after.lines.size(), before.lines.size());
        for (size_t k = 0; k < after.lines.size(); ++k) {
            EXPECT_EQ(after.lines[k].hipNumbers, before.lines[k].hipNumbers);
            EXPECT_EQ(after.lines[k].starIndices, before.lines[k].starIndices);
            EXPECT_EQ(after.lines[k].magnitudes, before.lines[k].magnitudes);
            // Recomputed at the constellation's own epoch, not taken from the Lines block.
            EXPECT_EQ(after.lines[k].positions, before.lines[k].positions);
        }
    }
    // The first block keeps six significant digits, later ones two decimals.
    EXPECT_FLOAT_EQ(e.constellations[0].ra, 83.8222f);
    EXPECT_FLOAT_EQ(e.constellations[0].dec, -5.391f);
    // 12.3456 written with two decimals is "12.35", and -5.391 becomes "-5.39".
    EXPECT_FLOAT_EQ(e.constellations[1].ra, 12.35f);
    EXPECT_FLOAT_EQ(e.constellations[1].dec, -5.39f);
}

// In the first case a point row is read as y, z, x, magnitude, so "-1 5 6 7" gives x 6, y -1, z 5
// with magnitude 7.
TEST(ConsteText, ReaderToleratesWhatPeopleAndOtherProgramsWrite) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"a Lines block alone keeps its positions, y z x turned back into x y z; a -1 that starts a "
         "point is a coordinate",
         "Name:  A\nLines: {\n  -1  5  6  7\n  2.00  3.00  1.00  4.50\n-1\n}\n",
         {"'A' v1 rgba 7 8 9 255 e1991.25 at 0,0 | 6/-1/5@7 1/2/3@4.5"}},
        {"a missing colour is the default colour, a missing epoch the catalogue epoch",
         "Name:  B\nHIP: {\n  10\n  20\n-1\n}\n",
         {"'B' v1 rgba 7 8 9 255 e1991.25 at 0,0 | hip 10 20"}},
        {"any 0 on the Visible line hides",
         "Name: a\nVisible:  1\nName: b\nVisible:  0\nName: c\nVisible: 10\n",
         {"'a' v1 rgba 7 8 9 255 e1991.25 at 0,0", "'b' v0 rgba 7 8 9 255 e1991.25 at 0,0",
          "'c' v0 rgba 7 8 9 255 e1991.25 at 0,0"}},
        {"colour bytes are the low bytes of the numbers",
         "Name: C\nColor4ub: 300  0  0  255\n",
         {"'C' v1 rgba 44 0 0 255 e1991.25 at 0,0"}},
        {"HIP 0 is the Sun",
         "Name: S\nHIP: {\n  0\n  30\n-1\n}\n",
         {"'S' v1 rgba 7 8 9 255 e1991.25 at 0,0 | hip 0 30"}},
        {"two blocks of one name are two constellations",
         "Name: D\nName: D\n",
         {"'D' v1 rgba 7 8 9 255 e1991.25 at 0,0", "'D' v1 rgba 7 8 9 255 e1991.25 at 0,0"}},
        {"text before the first name belongs to the first constellation; keys repeat in any order",
         "Color4ub: 1 2 3 4\r\nPos: 10 20\r\nName:   E  \r\nPos: 30.5 -40\r\nEpoch: 2000\r\nVisible: 1",
         {"'E  ' v1 rgba 1 2 3 4 e2000 at 30.5,-40"}},
        {"malformed numbers give their leading digits or 0",
         "Name: F\nPos: x12y 3.4.5\nEpoch: none\n",
         {"'F' v1 rgba 7 8 9 255 e0 at 12,3.4"}},
        {"a HIP block replaces the positions of a Lines block",
         "Name: G\nLines: {\n  1 2 3 4\n-1\n}\nHIP: {\n  20\n-1\n}\n",
         {"'G' v1 rgba 7 8 9 255 e1991.25 at 0,0 | hip 20"}},
        {"numbers the catalogue lacks are left out; -1 closes even an empty line",
         "Name: H\nHIP: {\n  10\n  77777\n  20\n-1\n-1\n  x\n}\n",
         {"'H' v1 rgba 7 8 9 255 e1991.25 at 0,0 | hip 10 20 |"}},
        {"points after the last -1 stay in their own constellation",
         "Name: I\nHIP: {\n  10\n-1\n  20  30 }\nName: J\n",
         {"'I' v1 rgba 7 8 9 255 e1991.25 at 0,0 | hip 10 | hip 20 30",
          "'J' v1 rgba 7 8 9 255 e1991.25 at 0,0"}},
        {"a block without a name or lines is not kept", "Pos: 1 2\nEpoch: 2000\nVisible: 0\n", {}},
        {"a line never mixes HIP points with positions of a block left open",
         "Name: M\nLines: {\n  1 2 3 4\nHIP: {\n  10\n-1\n  20\nName: N\nLines: {\n  1 2 3 4\n-1\n}\n",
         {"'M' v1 rgba 7 8 9 255 e1991.25 at 0,0 | hip 10",
          "'N' v1 rgba 7 8 9 255 e1991.25 at 0,0 | 3/1/2@4"}},
    };
    // A new engine for each case, so no constellation from an earlier case is carried over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HippUI e(movingStars(), {}, {});
        // A colour unlike any in the texts, so a block without Color4ub shows plainly as 7 8 9
        // 255; colour bytes take the low byte, so 300 gives 300 - 256 = 44.
        e.defaultColor = {7, 8, 9, 255};
        e.readText(c.text);
        EXPECT_EQ(describeAll(e), c.expected);
        for (const Constellation& read : e.constellations)
            for (const Line& l : read.lines) {
                // Every line read keeps one magnitude per position and either no HIP numbers or
                // one per position.
                EXPECT_EQ(l.positions.size(), l.magnitudes.size());
                EXPECT_TRUE(l.hipNumbers.empty() || l.hipNumbers.size() == l.positions.size()) << read.name;
            }
    }
}

TEST(ConsteText, ReadingAppendsAndPlacesPointsAtTheGivenEpoch) {
    HippUI e(movingStars(), {}, {});
    // With no Epoch line the reader uses the current epoch, so the expected positions are
    // e.position at 2300.
    e.setEpoch(2300);
    const std::string text = "Name: K\nHIP: {\n  10\n  20\n-1\n}\n";
    e.readText(text);
    // Without an "Epoch:" line the points are where the stars are now.
    EXPECT_EQ(e.constellations[0].lines[0].positions, (std::vector<Vector>{e.position[0], e.position[1]}));
    // An explicit catalogue epoch places the points at catalogPosition, whatever the engine's
    // current epoch.
    e.readText("Name: L\nEpoch: 1991.25\nHIP: {\n  10\n  20\n-1\n}\n");
    ASSERT_EQ(e.constellations.size(), 2u) << "reading never removes constellations";
    EXPECT_EQ(e.constellations[1].lines[0].positions,
              (std::vector<Vector>{e.catalogPosition[0], e.catalogPosition[1]}));
    // The entry state is neither written nor touched.
    e.addStar(30);
    // addStar(30) leaves an open line; writing and reading back the two finished constellations
    // makes four and leaves that open line unchanged.
    e.readText(e.writeText());
    EXPECT_EQ(e.constellations.size(), 4u);
    EXPECT_EQ(e.currentLine.hipNumbers, (std::vector<int32_t>{30}));
}
