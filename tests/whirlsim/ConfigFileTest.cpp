// config.ini reading: the key/colon/number lines and what happens with everything else.

#include "ConfigFile.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// Defaults chosen so each case can tell a value that was read from one left alone: a key the
// reading never reaches keeps 0 or 1.0.
struct Values {
    int stereo = 0;
    double shift = 1.0;
    double swap = 1.0;
};

// Binds the three keys to a fresh Values and reads the text from a string stream, so every case
// starts from the defaults and no file is touched.
Values ReadText(const std::string& text) {
    Values values;
    ConfigFile config;
    config.BindInt("stereo", &values.stereo);
    config.BindReal("shift", &values.shift);
    config.BindReal("swap", &values.swap);
    std::istringstream in(text);
    config.Read(in);
    return values;
}

// One row: the label printed for it, the text to read and the three values expected afterwards.
struct Case {
    const char* what;
    std::string text;
    int stereo;
    double shift;
    double swap;
};

class ConfigText : public ::testing::TestWithParam<Case> {};

// Found by gtest through argument-dependent lookup; printing only the label keeps rows such as the
// 5000-character key out of failure reports.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// Some rows stop all reading and some lose only one key: "stereo:on" ends the reading, so swap
// keeps 1, while "stereo:1.9" reads 1 and the shift:3 after it still counts; a line without a
// colon runs on into the next line's key, which is then lost.
const Case kCases[] = {
    {"all three keys", "stereo:1\nshift:2.5\nswap:-1\n", 1, 2.5, -1},
    {"missing final line end", "swap:-1", 0, 1, -1},
    {"empty file", "", 0, 1, 1},
    {"blank before the number", "shift:   0.25\n", 0, 0.25, 1},
    {"windows line ends", "stereo:1\r\nswap:-1\r\n", 1, 1, -1},
    {"keys are case-sensitive", "Stereo:1\nSWAP:-1\n", 0, 1, 1},
    {"keys are not trimmed", " stereo:1\nswap :-1\n", 0, 1, 1},
    {"a line without a colon swallows the next key", "# stereo on\nstereo:1\nswap:-1\n", 0, 1, -1},
    {"unknown keys are skipped with their line", "colour:red\nswap:-1\n", 0, 1, -1},
    {"integer keys stop at the point", "stereo:1.9\nshift:3\n", 1, 3, 1},
    {"a value that is not a number ends the reading", "stereo:on\nswap:-1\n", 0, 1, 1},
    {"the last value wins", "swap:-1\nswap:1\nswap:-1\n", 0, 1, -1},
    {"a key longer than the limit is dropped", std::string(5000, 'k') + ":1\nswap:-1\n", 0, 1, -1},
    {"a lone colon", ":\nshift:2\n", 0, 2, 1},
};

} // namespace

TEST_P(ConfigText, ReadsAsSpecified) {
    const Values values = ReadText(GetParam().text);
    EXPECT_EQ(values.stereo, GetParam().stereo);
    EXPECT_DOUBLE_EQ(values.shift, GetParam().shift);
    EXPECT_DOUBLE_EQ(values.swap, GetParam().swap);
}

// Parameter names may hold only letters, digits and underscores, so rows are named by index rather
// than by their labels.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigText, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ConfigFile, MissingFileLeavesTheDefaults) {
    int stereo = 7;
    ConfigFile config;
    config.BindInt("stereo", &stereo);
    EXPECT_FALSE(config.ReadFile("/nonexistent/config.ini"));
    EXPECT_EQ(stereo, 7);
}

// Seed 7 makes every run read the same texts: even rounds use any byte, odd rounds only characters
// that config lines are made of, each text up to 299 long.
TEST(ConfigFile, EndsOnRandomAndOversizedInput) {
    std::mt19937 random(7);
    const std::string alphabet = "stereoshiftswap:0123456789.-+eE \n\r\t#x";
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 300, ' ');
        for (char& c : text)
            c = round % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
        ReadText(text); // must end, whatever it finds
    }
    ReadText(std::string(1 << 20, 'x'));
    ReadText(std::string(1 << 20, ':'));
    ReadText("shift:" + std::string(100000, '9') + "\nswap:-1\n");
    const Values values = ReadText("stereo:99999999999999999999\nswap:-1\n");
    EXPECT_DOUBLE_EQ(values.swap, 1); // the overflowing number ended the reading
}
