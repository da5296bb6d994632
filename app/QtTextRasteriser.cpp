/*
 * Turns UTF-8 text into a one-bit bitmap with its rows from the bottom up. Qt draws the text white
 * on a black grayscale image in the stored font, with its baseline at the ascent. Each pixel at
 * 128 or above then sets its bit, most significant bit first within each byte. The advance and
 * descent come from the font's metrics, so the caller can place the bitmap on a baseline.
 */
#include "QtTextRasteriser.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

QtTextRasteriser::QtTextRasteriser(QFont font) : font_(std::move(font)) {}

QFont QtTextRasteriser::labelFont(double pointSize) {
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPointSizeF(pointSize);
    // Hard edges: the bitmap keeps one bit per pixel.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

TextBitmap QtTextRasteriser::rasterise(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    const QFontMetrics metrics(font_);
    TextBitmap bitmap;
    bitmap.advance = metrics.horizontalAdvance(text);
    // Advance keeps the true width, even zero. The bitmap is at least one pixel wide and high, so
    // an empty string still gets a buffer of zero bits.
    bitmap.width = std::max(1, bitmap.advance);
    bitmap.height = std::max(1, metrics.height());
    bitmap.descent = metrics.descent();
    if (text.isEmpty()) {
        bitmap.bits.assign(size_t(bitmap.bytesPerRow()) * bitmap.height, 0);
        return bitmap;
    }

    QImage image(bitmap.width, bitmap.height, QImage::Format_Grayscale8);
    image.fill(0);
    {
        // The painter closes at the brace, which ends its drawing before the rows are read below.
        QPainter painter(&image);
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), text);
    }
    const int stride = bitmap.bytesPerRow();
    bitmap.bits.assign(size_t(stride) * bitmap.height, 0);
    for (int y = 0; y < bitmap.height; ++y) {
        // glBitmap rows run from the bottom up.
        const uchar* row = image.constScanLine(bitmap.height - 1 - y);
        uint8_t* out = bitmap.bits.data() + size_t(y) * stride;
        for (int x = 0; x < bitmap.width; ++x)
            if (row[x] >= 128) out[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    return bitmap;
}
