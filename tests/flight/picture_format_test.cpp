// Numbers in picture formats: every window field and label writes numbers this way.
#include "PictureFormat.h"

#include <gtest/gtest.h>

TEST(PictureFormat, Table) {
    const struct {
        long double value;
        const char* picture;
        const char* text;
    } cases[] = {
        // optional and required digits
        {1.5L, "###0.##", "1.5"},
        {2.0L, "###0.##", "2"},
        {0.5L, "#0.00", "0.50"},
        {0.25L, "#.##", ".25"},
        {0, "#######", ""}, // nothing required, nothing written
        {32349, "#######", "32349"},
        {0, "##0", "0"},
        {3.0L, "####################0", "3"},
        {1234567.0L, "0", "1234567"}, // the integer part is never cut
        // rounding: half away from zero, carries into the integer part
        {12.345L, "#0.0", "12.3"},
        {12.35L, "#0.#", "12.4"},
        {0.04L, "#0.#", "0"},
        {0.96L, "#0.#", "1"},
        {99.996L, "#0.00", "100.00"},
        {2.6375L, "##0.###", "2.638"},
        {359.9996L, "##0.###", "360"},
        // negative numbers; no sign on a value that rounds to zero
        {-2.5L, "#0.0", "-2.5"},
        {-1.44L, "###0.##", "-1.44"},
        {-16.7161L, "##0.###", "-16.716"},
        {-0.01L, "#0.0", "0.0"},
        {-0.004L, "##0.##", "0"},
        {-12.35L, "#0.#", "-12.4"},
        // very large values are written out in full
        {1e20L, "##########0.###", "100000000000000000000"},
        {-1e38L, "##########0.##", "-100000000000000000000000000000000000000"},
        {123456789012.5L, "##########0.###", "123456789012.5"},
        // very small values
        {1e-30L, "0.######", "0"},
        {1e-5L, "0.##########", "0.00001"},
        {0.9999L, "0.###", "1"},
        {4.9e-7L, "0.######", "0"},
        {5e-7L, "0.######", "0.000001"},
        // 18 significant digits: 1 − 10⁻¹⁹ is 1, 1 − 10⁻¹⁷ is not
        {0.9999999999L, "#0.###################", "0.9999999999"},
        {1 - 1e-19L, "#0.###################", "1"},
        {1 - 1e-17L, "#0.###################", "0.99999999999999999"},
        {0.9999999999L, "#0.0#####################", "0.9999999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPicture(c.value, c.picture), c.text) << double(c.value) << " " << c.picture;
}

TEST(PictureFormat, NotANumberAndInfinities) {
    EXPECT_EQ(formatPicture(std::numeric_limits<long double>::quiet_NaN(), "#0.0"), "NAN");
    EXPECT_EQ(formatPicture(std::numeric_limits<long double>::infinity(), "#0.0"), "INF");
    EXPECT_EQ(formatPicture(-std::numeric_limits<long double>::infinity(), "#0.0"), "-INF");
}
