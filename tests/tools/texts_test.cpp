// How the star window reads its fields and writes the star page: pure text rules.
#include "FieldRules.h"
#include "StarTexts.h"

#include <gtest/gtest.h>

#include <cmath>

// Only the longest numeric prefix counts: "12.5abc" gives 12.5, "1e" drops the unfinished exponent
// and gives 1, and "1,5" stops at the comma. Text with no leading number gives 0, full-width
// digits included, and so does the underflowing "1e-400".
TEST(FieldRules, LeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},    {"abc", 0},     {"-", 0},      {".", 0},      {"12.5abc", 12.5}, {"  -3", -3},
        {"+7", 7},  {".5", 0.5},    {"5.", 5},     {"1e3", 1000}, {"1e", 1},         {"2e-3pc", 0.002},
        {"1,5", 1}, {"0.15", 0.15}, {"1e-400", 0}, {"-0", 0},     {"32.6 ly", 32.6}, {"１２", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(fieldrules::leadingNumber(c.text), c.value) << '"' << c.text << '"';
    // An exponent past the range of a double yields infinity with its sign kept, not 0 and not a
    // clamped value.
    EXPECT_TRUE(std::isinf(fieldrules::leadingNumber("1e999")));
    EXPECT_LT(fieldrules::leadingNumber("-1e999"), 0);
    // The integer reader truncates toward zero, 12.7 to 12 and -12.7 to -12, and saturates at
    // INT_MAX when the value lies beyond int.
    EXPECT_EQ(fieldrules::leadingInteger("12.7"), 12);
    EXPECT_EQ(fieldrules::leadingInteger("-12.7"), -12);
    EXPECT_EQ(fieldrules::leadingInteger("1e30"), INT_MAX);
    EXPECT_EQ(fieldrules::leadingNumberExtended("0.999999999999999999"), 0.999999999999999999L)
        << "speeds keep decimals a double would lose";
}

// Values move by whole 360-degree turns until they fall inside the closed range, whatever its
// width. So 400 in [-360, 360] becomes 40, -725 needs two turns to reach -5, and 360 or -180
// sitting on a bound stay put.
TEST(FieldRules, WrapMovesByWholeTurns) {
    const struct {
        double value, lo, hi, wrapped;
    } cases[] = {
        {370, 0, 360, 10},    {-30, 0, 360, 330},     {360, 0, 360, 360},
        {0, 0, 360, 0},       {190, -180, 180, -170}, {-540, -180, 180, -180},
        {400, -360, 360, 40}, {-725, -360, 360, -5},  {1e9 + 30, 0, 360, std::fmod(1e9 + 30, 360.0)},
    };
    for (const auto& c : cases) {
        double v = c.value;
        EXPECT_TRUE(fieldrules::wrapDegrees(v, c.lo, c.hi));
        EXPECT_NEAR(v, c.wrapped, 1e-9) << c.value << " in [" << c.lo << ", " << c.hi << "]";
    }
    double infinite = INFINITY;
    EXPECT_FALSE(fieldrules::wrapDegrees(infinite, 0, 360)) << "an infinity has no angle";
}

TEST(StarTexts, CatalogueCoordinates) {
    const struct {
        double ra;
        const char* text;
    } ras[] = {
        {213.9154, "14 15 39.70"}, {0, "00 00 00.00"}, {101.2875, "06 45 09.00"}, {359.99, "23 59 57.60"}};
    for (const auto& c : ras)
        EXPECT_EQ(startexts::formatRA(c.ra), c.text) << c.ra;
    // Declinations always carry a sign, so -0.5 shows as -00 30 00.0 and 0 shows as +00. For
    // -16.7161: 0.7161 × 60 = 42.97 gives 42 min, and 0.966 × 60 = 57.96 is shown as 58.0 s.
    const struct {
        double dec;
        const char* text;
    } decs[] = {
        {19.1824, "+19 10 56.6"},  {-0.5, "-00 30 00.0"},   {5.5, "+05 30 00.0"},  {0, "+00 00 00.0"},
        {-16.7161, "-16 42 58.0"}, {-10.25, "-10 15 00.0"}, {-9.5, "-09 30 00.0"}, {89.9999, "+89 59 59.6"},
    };
    for (const auto& c : decs)
        EXPECT_EQ(startexts::formatDEC(c.dec), c.text) << c.dec;
}

// A line splits at its last colon, with blanks trimmed, and an empty part after the colon reads as
// "0". Without a colon, the name is empty and the number is the line with its blanks removed; the
// shown name is then the text after the leading digits.
TEST(StarTexts, StarListLines) {
    const struct {
        const char* line;
        const char* name;
        const char* number;
        int hip;
        const char* shown; // the name shown beside the HIP field
    } cases[] = {
        {"シリウス:32349", "シリウス", "32349", 32349, "シリウス"},
        {" \tシリウス  :  32349 ", "シリウス", "32349", 32349, "シリウス"},
        {" 32349 シリウス", "", "32349シリウス", 32349, "シリウス"},
        {"102098 デネブ", "", "102098デネブ", 102098, "デネブ"},
        {"太陽", "", "太陽", 0, "太陽"},
        {"太陽:", "太陽", "0", 0, "太陽"},
        {"a:b:123", "a:b", "123", 123, "a:b"},
        {"名前:abc", "名前", "abc", 0, "名前"},
        {"", "", "", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(startexts::listLineName(c.line), c.name) << c.line;
        EXPECT_EQ(startexts::listLineNumber(c.line), c.number) << c.line;
        EXPECT_EQ(startexts::leadingHipNumber(startexts::listLineNumber(c.line)), c.hip) << c.line;
        EXPECT_EQ(startexts::displayName(c.line), c.shown) << c.line;
    }
}

// Distances come in parsecs and are shown in light years to one decimal: 2.637 × 3.26 ≈ 8.6, and
// 50 gives 163.1. A number missing from the list leaves an empty name between two spaces, and
// 0.505 rounds to 0.51.
TEST(StarTexts, Captions) {
    const std::vector<std::string> builtIn = {" 24436 リゲル", " 32349 シリウス"};
    EXPECT_EQ(startexts::starCaption(32349, builtIn, -1.44, 2.637, 1.45),
              "32349 シリウス -1.44等 8.6光年 (絶対等級:1.45等)");
    EXPECT_EQ(startexts::starCaption(32349, {"シリウス:32349", "天狼星:32349"}, -1.44, 2.637, 1.45),
              "32349 天狼星 -1.44等 8.6光年 (絶対等級:1.45等)")
        << "the last line naming the star wins";
    EXPECT_EQ(startexts::starCaption(5, builtIn, 4, 50, 0.505), "5  4等 163.1光年 (絶対等級:0.51等)");
    EXPECT_EQ(startexts::sunCaption(-26.74, 0, 4.83), "太陽-26.74等 0光年 (絶対等級:4.83等)");
}
