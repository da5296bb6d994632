#pragma once

#include "FrameImage.h"

#include <QImage>
#include <QRect>
#include <QString>

class QPrinter;

// The picture that screen save and print share: the main window's client area as painted,
// with the star map read back from the view laid over its top.
namespace screencapture {

// clientImage: the client area as the window paints it; view: the star map's pixels, which
// cover the client area's top rows.
QImage compose(const QImage& clientImage, const FrameImage& view);
// The printed picture fills the page inside 40-unit margins; the aspect ratio is not kept.
QRect printTarget(const QRect& page);
// Writes a 24-bit BMP through a temporary file; on failure reason says why.
bool saveBmp(const QString& path, const QImage& image, QString* reason);
// One page with the picture stretched into printTarget.
bool print(QPrinter& printer, const QImage& image, QString* reason);

} // namespace screencapture
