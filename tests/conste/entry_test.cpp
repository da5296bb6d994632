// Line entry and placement of constellation points, without drawing.
#include "HippUI.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using testsupport::fixtureTable;

namespace {

using Line = HippConste::Line;

// Three stars that move, so that epochs make a difference.
std::shared_ptr<catalog::StarTable> movingStars() {
    return fixtureTable({
        {10, 10, 5, 20, 3.5f, {0.01f, 0.02f, -0.01f}},
        {20, 40, -5, 50, 1.5f, {-0.02f, 0.0f, 0.03f}},
        {30, 80, 20, 8, 6.0f, {0.0f, 0.05f, 0.0f}},
    });
}

struct EntryTest : ::testing::Test {
    HippUI e{movingStars(), {}, {}};

    // The line being entered and the closed lines, by HIP number.
    std::vector<int32_t> open() const { return e.currentLine.hipNumbers; }
    std::vector<std::vector<int32_t>> closed() const {
        std::vector<std::vector<int32_t>> out;
        for (const Line& l : e.currentConste.lines)
            out.push_back(l.hipNumbers);
        return out;
    }
};

void expectConsistent(const Line& l) {
    EXPECT_EQ(l.starIndices.size(), l.positions.size());
    EXPECT_EQ(l.hipNumbers.size(), l.positions.size());
    EXPECT_EQ(l.magnitudes.size(), l.positions.size());
}

} // namespace

TEST_F(EntryTest, AddStarRecordsTheStarAsItIsNow) {
    e.setEpoch(2100);
    e.addStar(20);
    e.addStar(0);
    e.addStar(20); // the same star again is allowed
    const Line& l = e.currentLine;
    expectConsistent(l);
    EXPECT_EQ(l.starIndices, (std::vector<int32_t>{1, e.sunIndex, 1}));
    EXPECT_EQ(l.hipNumbers, (std::vector<int32_t>{20, 0, 20}));
    EXPECT_EQ(l.magnitudes, (std::vector<float>{1.5f, -26.74f, 1.5f}));
    // At the current epoch, not the catalogue's.
    EXPECT_EQ(l.positions[0], e.position[1]);
    EXPECT_FALSE(l.positions[0] == e.catalogPosition[1]);
    EXPECT_EQ(l.positions[1], (Vector{0, 0, 0}));
}

TEST_F(EntryTest, NumbersNotInTheCatalogueAddNothing) {
    // A lookup elsewhere may have put an unknown number into the HIP lookup (as star 0).
    e.hipToIndex[99];
    for (const int32_t hip : {99, 12345, -1})
        e.addStar(hip);
    EXPECT_TRUE(e.currentLine.empty());
    EXPECT_TRUE(e.currentLine.starIndices.empty());
}

TEST_F(EntryTest, BreaksAndUndoSteps) {
    // Undo at the empty state does nothing.
    e.undoPoint();
    e.undoLine();
    EXPECT_TRUE(open().empty());
    EXPECT_TRUE(closed().empty());

    e.addStar(10);
    e.addStar(20);
    e.endLine();
    EXPECT_TRUE(open().empty());
    EXPECT_EQ(closed(), (std::vector<std::vector<int32_t>>{{10, 20}}));

    // Undo point on an empty line never reaches into closed lines.
    e.undoPoint();
    EXPECT_EQ(closed(), (std::vector<std::vector<int32_t>>{{10, 20}}));

    // A break with no point closes an empty line.
    e.endLine();
    EXPECT_EQ(closed(), (std::vector<std::vector<int32_t>>{{10, 20}, {}}));

    e.addStar(30);
    e.addStar(10);
    e.undoPoint();
    EXPECT_EQ(open(), (std::vector<int32_t>{30}));
    expectConsistent(e.currentLine);

    // Undo line empties the open line first, then removes closed lines one by one.
    e.undoLine();
    EXPECT_TRUE(open().empty());
    EXPECT_EQ(closed().size(), 2u);
    e.undoLine();
    EXPECT_EQ(closed(), (std::vector<std::vector<int32_t>>{{10, 20}}));
    e.undoLine();
    EXPECT_TRUE(closed().empty());

    // Finished constellations are out of reach of both undo steps.
    e.addStar(10);
    e.addStar(30);
    e.finishConstellation();
    e.undoLine();
    e.undoPoint();
    ASSERT_EQ(e.constellations.size(), 1u);
    EXPECT_EQ(e.constellations[0].lines.at(0).hipNumbers, (std::vector<int32_t>{10, 30}));
}

TEST_F(EntryTest, FinishMovesTheConstellationToTheFinishedList) {
    // Nothing entered: nothing happens.
    e.finishConstellation();
    EXPECT_TRUE(e.constellations.empty());

    e.defaultColor = {1, 2, 3, 255};
    e.setEpoch(2000);
    e.rotRA = 84;
    e.rotDEC = -3;
    e.addStar(10);
    e.addStar(20);
    e.finishConstellationAtViewCentre();

    ASSERT_EQ(e.constellations.size(), 1u);
    const HippConste::Constellation& c = e.constellations[0];
    ASSERT_EQ(c.lines.size(), 1u);
    EXPECT_EQ(c.lines[0].hipNumbers, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(c.color, (HippConste::Color4ub{1, 2, 3, 255}));
    EXPECT_EQ(c.nameColor, (HippConste::Color4ub{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(c.epoch, 2000);
    EXPECT_FLOAT_EQ(c.ra, 84);
    EXPECT_FLOAT_EQ(c.dec, -3);
    EXPECT_FLOAT_EQ(c.offsetOverride, -1);
    EXPECT_EQ(c.visible, 1);
    EXPECT_EQ(c.nameVisible, 1);

    // The entry state starts afresh.
    EXPECT_TRUE(e.currentLine.empty());
    EXPECT_TRUE(e.currentConste.lines.empty());
    EXPECT_FLOAT_EQ(e.currentConste.ra, 0);

    // A second finish with nothing new changes nothing; closed lines alone are enough.
    e.finishConstellation();
    EXPECT_EQ(e.constellations.size(), 1u);
    e.addStar(30);
    e.endLine();
    e.finishConstellation();
    EXPECT_EQ(e.constellations.size(), 2u);

    e.clearConstellations();
    EXPECT_TRUE(e.constellations.empty());
}

TEST_F(EntryTest, AddSelectedStarNeedsASelection) {
    e.addSelectedStar();
    EXPECT_TRUE(e.currentLine.empty());
    e.selectByHip(30);
    e.addSelectedStar();
    e.selectByHip(0);
    e.addSelectedStar();
    e.selectByHip(12345); // picks nothing: clears the selection
    e.addSelectedStar();
    EXPECT_EQ(open(), (std::vector<int32_t>{30, 0}));
}

TEST_F(EntryTest, PlaceAtEpochUsesTheConstellationsOwnEpoch) {
    e.setEpoch(2100); // the catalogue epoch does not matter
    e.addStar(10);
    e.addStar(30);
    e.addStar(0);
    e.finishConstellation();
    HippConste::Constellation& c = e.constellations[0];
    c.lines[0].magnitudes.assign(3, 99.0f);

    const struct { float epoch; } epochs[] = {{1991.25f}, {2091.25f}, {1891.25f}};
    for (const auto& ep : epochs) {
        c.epoch = ep.epoch;
        e.placeAtEpoch(c);
        const Line& l = c.lines[0];
        expectConsistent(l);
        EXPECT_EQ(l.hipNumbers, (std::vector<int32_t>{10, 30, 0}));
        EXPECT_EQ(l.magnitudes, (std::vector<float>{3.5f, 6.0f, -26.74f}));
        const float t = ep.epoch - 1991.25f;
        for (int k = 0; k < 2; ++k) {
            const int i = l.starIndices[k];
            const Vector want = e.catalogPosition[i] + t * e.catalogVelocity[i];
            EXPECT_NEAR(l.positions[k].x, want.x, 1e-5) << ep.epoch;
            EXPECT_NEAR(l.positions[k].y, want.y, 1e-5) << ep.epoch;
            EXPECT_NEAR(l.positions[k].z, want.z, 1e-5) << ep.epoch;
        }
        EXPECT_EQ(l.positions[2], (Vector{0, 0, 0}));
    }
}

TEST_F(EntryTest, PlaceAtEpochKeepsLinesWithoutStars) {
    HippConste::Constellation empty;
    empty.epoch = 2500;
    e.placeAtEpoch(empty);
    EXPECT_TRUE(empty.lines.empty());

    // Positions only in the first line: the whole constellation stays as it is.
    HippConste::Constellation c;
    c.epoch = 2500;
    c.lines.push_back({{}, {}, {2.5f}, {{1, 2, 3}}});
    c.lines.push_back({{0}, {10}, {3.5f}, {{7, 8, 9}}});
    e.placeAtEpoch(c);
    EXPECT_EQ(c.lines[0].positions[0], (Vector{1, 2, 3}));
    EXPECT_EQ(c.lines[1].positions[0], (Vector{7, 8, 9}));
    EXPECT_EQ(c.lines[0].magnitudes[0], 2.5f);
}
