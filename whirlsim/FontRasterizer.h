#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Renders UTF-8 text to an 8-bit coverage image with FreeType, in a font that fontconfig picks
// for the requested face name, preferring Japanese-capable fonts so that planet names in Japanese
// show up whatever face a script asks for.
class FontRasterizer {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage; // width × height, top row first
    };

    // face may be null for the default font. The image is cut off at maxWidth pixels; the text
    // beyond is not looked at. Returns an empty image when no font can be found.
    static Image Render(const std::string& utf8, const char* face, int pixelHeight, int maxWidth);
};
