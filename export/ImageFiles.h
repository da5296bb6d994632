#pragma once

#include "FrameImage.h"

#include <filesystem>
#include <string>

// Still images of recordings and screen saves.
namespace imagefiles {

// The file's bytes: BMP (24-bit, uncompressed, bottom-up) and PNG with stb_image_write,
// JPEG at quality 100. fileType: the recording file type (0 BMP, 1 JPG, 2 PNG).
std::string encode(const FrameImage& image, int fileType);
// Encodes and writes the file through a temporary file and a rename, so a failed write never
// leaves a broken image. On failure reason (when given) says why.
bool write(const std::filesystem::path& path, const FrameImage& image, int fileType, std::string* reason);

} // namespace imagefiles
