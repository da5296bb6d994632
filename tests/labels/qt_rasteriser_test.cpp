// The application's font renderer behind text labels: Japanese text in the 12-point label
// font becomes a one-bit bitmap with real glyphs.
#include "QtTextRasteriser.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>

namespace {

bool bit(const TextBitmap& b, int x, int y) {
    return b.bits[size_t(y) * b.bytesPerRow() + x / 8] & (0x80 >> (x % 8));
}

} // namespace

TEST(QtTextRasteriser, JapaneseLabelIsTwelvePointTextWithInk) {
    const QFont font = QtTextRasteriser::labelFont(QtTextRasteriser::kLabelPointSize);
    ASSERT_EQ(QFontInfo(font).family(), QStringLiteral("Noto Sans CJK JP")) << "the label font is installed";
    QtTextRasteriser rasteriser(font);
    const TextBitmap b = rasteriser.rasterise("天の川銀河");

    // 12 points at the screen's resolution.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    const int em = QFontInfo(font).pixelSize();
    EXPECT_NEAR(em, dpi * 12 / 72, 1);
    EXPECT_EQ(b.height, QFontMetrics(font).height());
    EXPECT_GE(b.height, em);
    ASSERT_EQ(b.bits.size(), size_t(b.bytesPerRow()) * b.height);
    // Five full-width characters, one em each.
    EXPECT_NEAR(b.advance, 5 * em, 2);
    EXPECT_GE(b.width, b.advance);

    // Ink: the rows it covers span about one em, inside the bitmap, above the descent.
    int inked = 0, top = -1, bottom = b.height;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (bit(b, x, y)) {
                ++inked;
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
    ASSERT_GT(inked, 0);
    const int inkHeight = top - bottom + 1;
    EXPECT_GE(inkHeight, int(0.7 * em));
    EXPECT_LE(inkHeight, int(1.1 * em) + 1);
    EXPECT_LT(inked, b.width * b.height / 2) << "glyphs, not filled boxes";
    EXPECT_GE(b.descent, 0);
    EXPECT_LE(bottom, b.descent + 2) << "the glyphs reach down to about the baseline";
}

TEST(QtTextRasteriser, EmptyTextIsABlankBitmap) {
    QtTextRasteriser rasteriser(QtTextRasteriser::labelFont(QtTextRasteriser::kLabelPointSize));
    const TextBitmap b = rasteriser.rasterise("");
    EXPECT_EQ(b.advance, 0);
    ASSERT_EQ(b.bits.size(), size_t(b.bytesPerRow()) * b.height);
    for (uint8_t byte : b.bits)
        EXPECT_EQ(byte, 0);
}
