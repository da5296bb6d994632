// Flight display texts and the motion unit boxes.
#include "FlightTexts.h"

#include <gtest/gtest.h>

// The speed-limit text keeps every given digit, up to eighteen nines followed by a plus sign when
// beta is within 1e-19 of one.
TEST(FlightTexts, RelativityPanels) {
    EXPECT_EQ(maxSpeedText(0.9999999999L), "0.9999999999c");
    EXPECT_EQ(maxSpeedText(0.5L), "0.5c");
    EXPECT_EQ(maxSpeedText(1 - 1e-19L), "0.999999999999999999+c");
    EXPECT_EQ(maxSpeedText(0), "0c(classical limit)");

    // Durations are flightTime × k seconds: 181 × 20 = 3620 s is past an hour, so it becomes
    // hours, while 3600 s stays in seconds; 2.6 × 20 = 52 s shows its factor rounded to 3.
    const struct {
        long double betaMax, k;
        float flightTime;
        const char* text;
    } durations[] = {
        {0.9L, 1, 20, "20秒(1倍速)"},
        {0.9L, 180, 20, "3600秒(180倍速)"},     // 3600 s is not above an hour
        {0.9L, 181, 20, "1時間(181倍速)"},      // 3620 s
        {0.9L, 4500, 20, "1日(4500倍速)"},      // 90,000 s
        {0.9L, 2e6L, 20, "1.3年(2000000倍速)"}, // 4e7 s
        {0.9L, 2.6L, 20, "52秒(3倍速)"},
        {0, 5, 20, "--"},
    };
    for (const auto& c : durations)
        EXPECT_EQ(durationText(c.betaMax, c.k, c.flightTime), c.text) << c.text;

    // Proper times get one decimal: 3601 s is 1.0 hours, and 63,072,000 s (730 days) is 2.0 years
    // of 365 days.
    const struct {
        long double properTime;
        const char* text;
    } times[] = {{0, "0.0秒"}, {59.94L, "59.9秒"}, {3601, "1.0時間"}, {90000, "1.0日"}, {63072000, "2.0年"}};
    for (const auto& c : times)
        EXPECT_EQ(properTimeText(0.9L, c.properTime), c.text);
    // A zero speed limit gives the dash whatever the proper time.
    EXPECT_EQ(properTimeText(0, 100), "--");
}

// Each step closer to light speed adds decimals, so the shown percentage never rounds up to 100;
// from 1 − 1e-19 on, the text is fixed with a suffix.
TEST(FlightTexts, CurrentSpeedDecimalsGrowTowardLightSpeed) {
    const struct {
        long double beta;
        const char* text;
    } cases[] = {
        {0, "0.00%"},
        {0.5L, "50.00%"},
        {0.9999L, "99.99%"},
        {0.99995L, "99.995%"},             // up to 0.99999: three decimals
        {0.9999994L, "99.99994%"},         // up to 0.9999999: five
        {0.99999999L, "99.999999%"},       // exactly a bound: six
        {1 - 2e-15L, "99.9999999999998%"}, // fifteen nines' bound passed: 14 decimals
        {1 - 1e-17L, "99.999999999999999%"},
        {1 - 1e-19L, "99.9999999999999999%以上"},
        {1, "99.9999999999999999%以上"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(currentSpeedText(c.beta), c.text) << double(c.beta);
}

// Long betas round to 0.205672, while short ones such as 0.99999 print unchanged.
TEST(FlightTexts, AberrationFieldAndUnitBoxes) {
    EXPECT_EQ(aberrationBetaText(0), "0");
    EXPECT_EQ(aberrationBetaText(0.99999L), "0.99999");
    EXPECT_EQ(aberrationBetaText(0.2056717652757185L), "0.205672");

    // Leading blanks and a sign are accepted and text after the number is ignored; a string with
    // no number, empty included, gives 0.
    const struct {
        const char* text;
        float unit;
    } units[] = {{"1000", 1000}, {"  0.01", 0.01f}, {"\t5年", 5}, {"+2.5x", 2.5f},
                 {"-3", -3},     {"abc", 0},        {"", 0}};
    for (const auto& c : units)
        EXPECT_FLOAT_EQ(motionUnitFromText(c.text), c.unit) << c.text;
}
