// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HippData.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Star names loaded from star-name files, drawn beside their stars.
class HippStarName : public virtual HippData {
public:
    // One name of the collection.
    struct StarName {
        StarName() = default;
        StarName(int32_t hipNumber, std::string text) : hip(hipNumber), name(std::move(text)) {}
        StarName(const StarName&) = default;
        StarName(StarName&&) = default;
        StarName& operator=(const StarName&) = default;
        StarName& operator=(StarName&&) = default;
        virtual ~StarName() = default;

        uint8_t visible = 1; // set on creation; the name pass draws every entry regardless
        int32_t hip = 0;     // HIP number of the named star; 0 is the Sun
        std::string name;    // UTF-8 text drawn at the star
        std::array<uint8_t, 4> color = {255, 255, 255, 255}; // R, G, B, A
    };

    explicit HippStarName(std::shared_ptr<const catalog::StarTable> table) : HippData(std::move(table)) {}
    ~HippStarName() override = default;

    // In file order; several entries may name the same star, and all of them are drawn.
    std::vector<StarName> names;
    uint8_t draw_star_names = 0;

    // Appends a visible, white name for the star with this HIP number.
    void addName(int32_t hipNumber, const std::string& name) { names.emplace_back(hipNumber, name); }
    void clearNames() { names.clear(); }

    // The lines of the star-name file loaded last, empty lines included: the star window's
    // HIP list and the live-show star list offer them as their items.
    std::vector<std::string> starNameLines;
    // Takes the lines of a star-name file: they become starNameLines, and each non-empty
    // line naming the Sun or a catalogue star becomes a name (after clearing the names when
    // clearFirst). A line whose HIP number the catalogue lacks adds no name.
    void loadStarNameLines(std::vector<std::string> lines, bool clearFirst);
    // Reads a star-name file (UTF-8, or code page 932) and loads its lines; false, with
    // nothing changed, when the file cannot be read.
    bool loadStarNameFile(const std::filesystem::path& path, bool clearFirst);
};
