// Rules of the frame loop: frame-rate timer, drawable size, scenario lines.
#include "FrameLoop.h"

#include <gtest/gtest.h>

// The first tick has no earlier second to report, so it shows 0, stores 60 as the last second and
// clears the count.
TEST(FrameRateCounter, UsesTheSecondBeforeTheLastAndCountsEmptySecondsAsOne) {
    FrameRateCounter c;
    c.framesDrawn = 60;
    c.tick(false, 0);
    EXPECT_EQ(c.framesPerSecond, 0);
    EXPECT_EQ(c.framesLastSecond, 60);
    EXPECT_EQ(c.framesDrawn, 0);
    c.framesDrawn = 0; // nothing drawn this second
    // The second tick reports the 60 from the second before. The empty second is stored as 1, not
    // 0.
    c.tick(false, 0);
    EXPECT_EQ(c.framesPerSecond, 60);
    EXPECT_EQ(c.framesLastSecond, 1);
    c.framesDrawn = 30;
    // When recording with a rate of 15, that rate is reported even though 30 frames were drawn.
    // With a rate of 0, the measured 30 from the last second is used instead.
    c.tick(true, 15); // recording at 15 frames per second
    EXPECT_EQ(c.framesPerSecond, 15);
    EXPECT_EQ(c.framesLastSecond, 30);
    c.tick(true, 0); // recording without a usable rate keeps the measured one
    EXPECT_EQ(c.framesPerSecond, 30);
}

// An odd width is rounded down (801 → 800). Width and height are each raised to at least 2 (1 → 2,
// 0 → 2, 3 → 2, a height of −3 → 2). An odd height stays as it is (5 stays 5).
TEST(DrawableClientSize, EvenWidthAndAtLeastTwoPixels) {
    const struct {
        int w, h, ew, eh;
    } cases[] = {{801, 600, 800, 600}, {800, 600, 800, 600}, {1, 5, 2, 5},
                 {0, 0, 2, 2},         {3, 1, 2, 2},         {640, -3, 640, 2}};
    for (const auto& c : cases) {
        const auto [w, h] = drawableClientSize(c.w, c.h);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
    }
}

// The label is the first word and the path is what follows the run of spaces and tabs, inner
// spaces kept. A single word becomes only a path. A word with trailing blanks gives that word as
// label and the whole line as path. A leading blank gives an empty label.
TEST(ScenarioLine, SplitsLabelAndPath) {
    const struct {
        const char* line;
        const char* label;
        const char* path;
    } cases[] = {
        {"orion  /data/orion.avl", "orion", "/data/orion.avl"},
        {"winter\t \t/data/my file.avl", "winter", "/data/my file.avl"},
        {"/data/only-a-path.avl", "", "/data/only-a-path.avl"},
        {"label   ", "label", "label   "},
        {"", "", ""},
        {" leading", "", "leading"},
    };
    for (const auto& c : cases) {
        const ScenarioEntry e = splitScenarioLine(c.line);
        EXPECT_EQ(e.label, c.label) << c.line;
        EXPECT_EQ(e.path, c.path) << c.line;
    }
}
