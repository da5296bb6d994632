#pragma once

#include "TextRasteriser.h"

#include <QFont>

// Text pixels from Qt's font rendering, thresholded to one bit.
class QtTextRasteriser : public TextRasteriser {
public:
    explicit QtTextRasteriser(QFont font);
    TextBitmap rasterise(const std::string& utf8) override;
    const QFont& font() const { return font_; }

    // Text labels (drawText) are 12-point text.
    static constexpr double kLabelPointSize = 12;

    // The Japanese-capable font used for labels and glyphs, at the given point size.
    static QFont labelFont(double pointSize);

private:
    QFont font_;
};
