// The texture reader: correct pixels for good files, and no crash or overread for bad ones.

#include "BmpImage.h"
#include "BmpFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

using Rgb = std::array<std::uint8_t, 3>;

Rgb Pattern(int x, int y) {
    return {static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(100 + y), 200};
}

BmpImage Read(const std::vector<std::uint8_t>& file) {
    return BmpImage(file.data(), file.size());
}

// Pixel data of a loaded image may only come from the file: its size must fit.
void ExpectConsistent(const BmpImage& image, std::size_t fileSize) {
    if (!image.IsLoaded()) return;
    EXPECT_GT(image.Width(), 0);
    EXPECT_GT(image.Height(), 0);
    EXPECT_LE(static_cast<std::size_t>(image.Width()) * image.Height() * 3, fileSize);
}

} // namespace

TEST(BmpImage, RowsWithPaddingLoadWithCorrectColours) {
    // Width 3: 9 bytes of pixels and 3 of padding per row.
    const auto file = MakeBmp(3, 2, Pattern);
    ASSERT_EQ(file.size(), 54u + 2 * 12);
    const BmpImage image = Read(file);
    ASSERT_TRUE(image.IsLoaded());
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(image.Red(x, y), 10 + x);
            EXPECT_EQ(image.Green(x, y), 100 + y);
            EXPECT_EQ(image.Blue(x, y), 200);
        }
}

TEST(BmpImage, TopDownFilesAreTurnedBottomUp) {
    const BmpImage image = Read(MakeBmp(2, -3, Pattern));
    ASSERT_TRUE(image.IsLoaded());
    EXPECT_EQ(image.Height(), 3);
    EXPECT_EQ(image.Green(1, 0), 100);
    EXPECT_EQ(image.Green(1, 2), 102);
}

TEST(BmpImage, LongerInformationHeaderUsesTheDataOffset) {
    auto file = MakeBmp(2, 2, Pattern);
    // Grow the information header to 108 bytes (a later BMP version): 68 bytes before the pixels.
    file.insert(file.begin() + 54, 68, 0xEE);
    file[14] = 108;
    file[10] = 54 + 68;
    const BmpImage image = Read(file);
    ASSERT_TRUE(image.IsLoaded());
    EXPECT_EQ(image.Red(1, 1), 11);
    EXPECT_EQ(image.Green(1, 1), 101);
}

TEST(BmpImage, RefusesWhatIsNotAnUncompressed24BitImage) {
    auto plain = [] { return MakeBmp(4, 4, Pattern); };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    std::vector<Case> cases;
    cases.push_back({"32 bits per pixel", MakeBmp(4, 4, Pattern, 32)});
    auto notBm = plain();
    notBm[1] = 'A';
    cases.push_back({"no BM", notBm});
    auto compressed = plain();
    compressed[30] = 1;
    cases.push_back({"compressed", compressed});
    auto zeroWidth = plain();
    zeroWidth[18] = 0;
    cases.push_back({"width 0", zeroWidth});
    auto negativeWidth = plain();
    negativeWidth[21] = 0x80;
    cases.push_back({"negative width", negativeWidth});
    auto zeroHeight = plain();
    zeroHeight[22] = 0;
    cases.push_back({"height 0", zeroHeight});
    auto huge = plain();
    huge[20] = 0x7F; // width about 8 million: far more pixels than the file holds
    cases.push_back({"width beyond the file", huge});
    auto hugeHeight = plain();
    hugeHeight[24] = 0x10; // height about a million rows
    cases.push_back({"height beyond the file", hugeHeight});
    auto shortHeader = plain();
    shortHeader[14] = 12;
    cases.push_back({"core header", shortHeader});
    auto badOffset = plain();
    badOffset[14] = 108;
    badOffset[10] = 20;
    cases.push_back({"data offset inside the header", badOffset});
    for (const auto& c : cases)
        EXPECT_FALSE(Read(c.file).IsLoaded()) << c.what;
}

TEST(BmpImage, TruncatedFilesAreRefusedAtEveryLength) {
    const auto file = MakeBmp(5, 3, Pattern);
    const std::size_t stride = 16;
    // The last row's padding may be missing; a single byte of pixels may not.
    const std::size_t shortest = 54 + 2 * stride + 15;
    for (std::size_t length = 0; length < file.size(); ++length) {
        const BmpImage image(file.data(), length);
        EXPECT_EQ(image.IsLoaded(), length >= shortest) << "length " << length;
    }
}

TEST(BmpImage, SurvivesARandomCorpus) {
    std::mt19937 random(20240601);
    const auto seed = MakeBmp(7, 5, Pattern);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> file;
        switch (round % 3) {
        case 0: { // a valid file with a few header bytes changed
            file = seed;
            const int flips = 1 + round % 4;
            for (int i = 0; i < flips; ++i)
                file[random() % 54] = static_cast<std::uint8_t>(byte(random));
            break;
        }
        case 1: { // a valid header over random or missing pixels
            file.assign(seed.begin(), seed.begin() + 54);
            file.resize(54 + random() % 200);
            for (std::size_t i = 54; i < file.size(); ++i)
                file[i] = static_cast<std::uint8_t>(byte(random));
            break;
        }
        default: // noise that starts with BM
            file.resize(random() % 160);
            for (auto& b : file)
                b = static_cast<std::uint8_t>(byte(random));
            if (file.size() >= 2) file[0] = 'B', file[1] = 'M';
        }
        ExpectConsistent(Read(file), file.size());
    }
}

TEST(BmpImage, ReadsFilesAndRefusesMissingOnes) {
    const auto path = std::filesystem::temp_directory_path() / "whirlsim_bmp_test.bmp";
    const auto file = MakeBmp(4, 2, Pattern);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    EXPECT_TRUE(BmpImage(path.string()).IsLoaded());
    std::filesystem::remove(path);
    EXPECT_FALSE(BmpImage(path.string()).IsLoaded());
    EXPECT_FALSE(BmpImage(std::filesystem::temp_directory_path().string()).IsLoaded());
}

// An image larger than a texture may be is refused from its header, before its pixels take any
// memory: the files here are valid, their pixels a hole in the file.
TEST(BmpImage, ImagesLargerThanATextureMayBeAreRefusedFromTheHeader) {
    const auto path = std::filesystem::temp_directory_path() / "whirlsim_bmp_size_test.bmp";
    const struct {
        int width, height, maxSide;
        bool loads;
    } cases[] = {
        {16384, 16384, BmpImage::kMaxSide, false}, // 805 MB of pixels, 3.2 GB as a texture
        {BmpImage::kMaxSide + 1, 1, BmpImage::kMaxSide, false},
        {1, -(BmpImage::kMaxSide + 1), BmpImage::kMaxSide, false},
        {BmpImage::kMaxSide, 4097, BmpImage::kMaxSide, false}, // each side fits, the area does not
        {BmpImage::kMaxSide, 2, BmpImage::kMaxSide, true},
        {65, 8, 64, false}, // beyond what the GL takes
        {64, 64, 64, true},
        {16, 16, 1 << 20, true}, // a larger GL limit does not lift the reader's own
        {BmpImage::kMaxSide + 1, 1, 1 << 20, false},
    };
    for (const auto& c : cases) {
        WriteSparseBmp(path, c.width, c.height);
        const BmpImage image(path.string(), c.maxSide);
        EXPECT_EQ(image.IsLoaded(), c.loads)
            << c.width << " x " << c.height << " with GL limit " << c.maxSide;
    }
    std::filesystem::remove(path);
}
