/*
 * Encodes a FrameImage as BMP, JPEG or PNG bytes and writes them to a file. encode picks the
 * encoder by recording file type and returns an empty string on any failure; write treats empty
 * bytes as the failure and hands the rest to textfiles::writeAtomically.
 */
#include "ImageFiles.h"

#include "RecordingNames.h"
#include "TextFiles.h"

#include <QBuffer>
#include <QImage>

#include <stb_image_write.h>

namespace imagefiles {

namespace {
// stb_image_write callback: appends each chunk to the std::string passed as its context.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

std::string encodeJpeg(const FrameImage& image) {
    // The stride width * 3 matches FrameImage's unpadded rows.
    const QImage view(image.rgb.data(), image.width, image.height, image.width * 3, QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save returns empty bytes, which write reports as an encoding failure.
    if (!view.save(&buffer, "JPG", 100)) return {};
    return bytes.toStdString();
}
} // namespace

std::string encode(const FrameImage& image, int fileType) {
    if (image.empty()) return {};
    std::string out;
    switch (fileType) {
    case recnames::Bmp:
        if (!stbi_write_bmp_to_func(appendBytes, &out, image.width, image.height, 3, image.rgb.data()))
            out.clear();
        return out;
    case recnames::Jpg:
        return encodeJpeg(image);
    // Every type other than Bmp and Jpg, including values outside the known ones, is written as
    // PNG.
    default:
        if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 3, image.rgb.data(),
                                    image.width * 3))
            out.clear();
        return out;
    }
}

bool write(const std::filesystem::path& path, const FrameImage& image, int fileType, std::string* reason) {
    const std::string bytes = encode(image, fileType);
    // Empty images also end here, since encode returns nothing for them.
    if (bytes.empty()) {
        if (reason) *reason = "the image could not be encoded";
        return false;
    }
    return textfiles::writeAtomically(path, bytes, reason);
}

} // namespace imagefiles
