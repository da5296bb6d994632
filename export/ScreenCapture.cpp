/*
 * Builds, saves and prints the window picture. compose lays the view's rows over a 24-bit copy of
 * the client image, saveBmp encodes the picture in memory and passes the bytes to an atomic file
 * write, and print stretches it into the page's margin rectangle. Each failure is described
 * through an optional reason pointer.
 */
#include "ScreenCapture.h"

#include "TextFiles.h"

#include <QBuffer>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cstring>

namespace screencapture {

QImage compose(const QImage& clientImage, const FrameImage& view) {
    QImage out = clientImage.convertToFormat(QImage::Format_RGB888);
    // With no client image, a black canvas the size of the view is made so the star map still
    // appears.
    if (out.isNull() && !view.empty()) {
        out = QImage(view.width, view.height, QImage::Format_RGB888);
        out.fill(Qt::black);
    }
    // The copy is clipped to the overlap: a view 800 pixels wide on a 640-pixel picture copies 640
    // × 3 = 1920 bytes per row.
    const int rows = std::min(view.height, out.height());
    const int bytes = std::min(view.width, out.width()) * 3;
    for (int y = 0; y < rows; ++y)
        std::memcpy(out.scanLine(y), view.row(y), size_t(bytes));
    return out;
}

QRect printTarget(const QRect& page) {
    // A 1000 × 800 page gives the rectangle from (40, 40) to (960, 760).
    return QRect(QPoint(40, 40), QPoint(page.width() - 40, page.height() - 40));
}

bool saveBmp(const QString& path, const QImage& image, QString* reason) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) {
        if (reason) *reason = "the picture could not be encoded";
        return false;
    }
    std::string why;
    if (textfiles::writeAtomically(path.toStdString(), bytes.toStdString(), &why)) return true;
    if (reason) *reason = QString::fromStdString(why);
    return false;
}

bool print(QPrinter& printer, const QImage& image, QString* reason) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (reason) *reason = "the printer could not start the document";
        return false;
    }
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    painter.drawImage(printTarget(QRect(0, 0, page.width(), page.height())), image);
    if (!painter.end()) {
        if (reason) *reason = "the document could not be finished";
        return false;
    }
    return true;
}

} // namespace screencapture
