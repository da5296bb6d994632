// SPDX-License-Identifier: GPL-3.0-or-later
// Star-name lists: how a line splits into a name and a HIP number, and loading a file into
// the name collection and the pick lists.
#include "HippUI.h"
#include "StarNameList.h"
#include "TestSupport.h"
#include "TextFiles.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(StarNameLine, SplitsIntoNameAndHipNumber) {
    const struct {
        const char* line;
        const char* name;
        const char* number;
        int32_t hip;
    } cases[] = {
        {"シリウス:32349", "シリウス", "32349", 32349},
        {" \tシリウス \t: \t32349 ", "シリウス", "32349", 32349}, // blanks on either side of the colon
        {"32349 シリウス", "", "32349シリウス", 32349},           // no colon: the number leads, no name
        {" 69673 アークトゥルス", "", "69673アークトゥルス", 69673},
        {"太陽", "", "太陽", 0},   // no colon: no name, and no digits
        {"太陽:", "太陽", "0", 0}, // the Sun's name gives 0 whatever follows
        {"太陽: 32349", "太陽", "0", 0},
        {"α:Cen:71683", "α:Cen", "71683", 71683}, // split at the last colon
        {"ベガ:xyz", "ベガ", "xyz", 0},           // no digits: 0
        {"カペラ:  24608 (Aa)", "カペラ", "24608(Aa)", 24608},
        {"ベガ:99999999999", "ベガ", "99999999999", 0}, // too long for any HIP number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(listLineName(c.line), c.name);
        EXPECT_EQ(listLineNumber(c.line), c.number);
        EXPECT_EQ(leadingHipNumber(listLineNumber(c.line)), c.hip);
    }
}

TEST(StarNameFile, LoadingFillsTheListsAndReplacesTheNames) {
    HippUI e(testsupport::fixtureTable({{32349, 101.3f, -16.7f, 2.6f}, {91262, 279.2f, 38.8f, 7.7f}}), {},
             {});
    const auto dir = testsupport::tempDir("starnames");
    // A file from the original platform: code page 932, CR LF, an empty line, a star the
    // catalogue lacks, and the Sun.
    const std::string lines = "シリウス:32349\r\n\r\n太陽\r\nない星:77777\r\n32349 シリウスB\r\n";
    std::ofstream(dir / "a.avn", std::ios::binary) << textfiles::utf8ToCp932(lines);
    std::ofstream(dir / "b.avn", std::ios::binary) << "ベガ:91262";

    ASSERT_TRUE(e.loadStarNameFile(dir / "a.avn", true));
    EXPECT_EQ(e.starNameLines,
              (std::vector<std::string>{"シリウス:32349", "", "太陽", "ない星:77777", "32349 シリウスB"}));
    ASSERT_EQ(e.names.size(), 3u) << "the unknown star is skipped, not drawn at some other star";
    EXPECT_EQ(e.names[0].name, "シリウス");
    EXPECT_EQ(e.names[0].hip, 32349);
    EXPECT_EQ(e.names[1].name, "");
    EXPECT_EQ(e.names[1].hip, 0);
    EXPECT_EQ(e.names[2].name, "");
    EXPECT_EQ(e.names[2].hip, 32349);
    EXPECT_EQ(e.hipToIndex.count(77777), 0u);

    ASSERT_TRUE(e.loadStarNameFile(dir / "b.avn", true));
    EXPECT_EQ(e.starNameLines, (std::vector<std::string>{"ベガ:91262"}));
    ASSERT_EQ(e.names.size(), 1u);
    EXPECT_EQ(e.names[0].name, "ベガ");

    EXPECT_FALSE(e.loadStarNameFile(dir / "missing.avn", true));
    EXPECT_EQ(e.names.size(), 1u) << "a file that cannot be read changes nothing";
}
