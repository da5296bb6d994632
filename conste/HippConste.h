// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HippData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Constellation lines between stars: the model, its placement at epochs, and line entry.
//
// A constellation is a list of polylines whose points are tied to catalogue stars. The user
// enters one line at a time (currentLine); a break closes it into the constellation being
// entered (currentConste); finishing moves that constellation to the finished list.
class HippConste : public virtual HippData {
public:
    // R, G, B, A bytes.
    using Color4ub = std::array<uint8_t, 4>;

    static constexpr Color4ub kDefaultLineColor = {90, 90, 255, 255};
    // The Sun's magnitude recorded when it is added to a line.
    static constexpr float kSunMagnitude = -26.74f;

    // One polyline. The four arrays run in parallel, one entry per point, except for a line
    // read as positions only (from a constellation text without HIP numbers), which has no
    // star indices and no HIP numbers.
    struct Line {
        std::vector<int32_t> starIndices; // star index of each point; sunIndex is the Sun
        std::vector<int32_t> hipNumbers;  // HIP number of each point; 0 is the Sun
        std::vector<float> magnitudes;    // catalogue magnitude of each point's star
        std::vector<Vector> positions;    // parsecs, equatorial axes

        size_t pointCount() const { return positions.size(); }
        bool empty() const { return positions.empty(); }
        void clear();
    };

    struct Constellation {
        uint8_t visible = 1;     // its lines are drawn
        uint8_t nameVisible = 1; // its name is drawn
        std::string name;
        std::vector<Line> lines; // in entry order
        Color4ub color = kDefaultLineColor;
        Color4ub nameColor = {255, 255, 255, 255};
        float epoch = kCatalogEpoch; // epoch at which the points were placed
        float ra = 0;                // direction of the name label, degrees
        float dec = 0;
        float labelDistance = 1.0f; // distance of the name label from the origin, parsecs
        // Gap angle for this constellation alone, degrees; negative: consteOffset applies.
        float offsetOverride = -1;

        // Back to the defaults above: no name, no lines.
        void reset() { *this = Constellation{}; }
    };

    explicit HippConste(std::shared_ptr<const catalog::StarTable> table) : HippData(std::move(table)) {}
    ~HippConste() override = default;

    float lineWidth = 1.5f;                    // pixels, every constellation line
    Color4ub penColor = {0, 255, 0, 255};      // the line being entered
    Color4ub tempColor = {255, 255, 0, 255};   // lines of the constellation being entered
    Color4ub defaultColor = kDefaultLineColor; // given to a constellation when it is finished
    std::vector<Constellation> constellations; // finished constellations, in order
    Constellation currentConste;               // the constellation being entered
    Line currentLine;                          // the line being entered

    float consteOffset = 0.25f;      // gap angle at the ends of each drawn segment, degrees
    float consteOffsetSlope = 0.65f; // widening of the gap for large stars
    float consteOffsetLimit = 10.0f; // a gap is at most 1/limit of its segment

    uint8_t consteVisible = 1;      // lines shown
    uint8_t consteNameVisible = 1;  // names shown
    uint8_t syncEpochConste = 1;    // lines follow the catalogue epoch
    uint8_t line_distance_unit = 0; // distance labels: 0 none, 1 parsecs, 2 light years

    // Recomputes the points of c at c.epoch from the catalogue positions and velocities,
    // whatever the current epoch. Lines holding positions only are kept as they are.
    void placeAtEpoch(Constellation& c) const;
    // Removes every finished constellation; the entry state stays.
    void clearConstellations() { constellations.clear(); }

    // --- constellation text (the editor's text and the files' content) ---
    // The finished constellations as constellation text with LF line ends; the entry state
    // is not included.
    std::string writeText() const;
    // Appends the constellations the text describes to the finished ones. The reader is
    // tolerant: unknown lines are ignored, missing keys keep their defaults, malformed
    // numbers give their leading digits or 0.
    void readText(const std::string& text);

    // --- line entry ---
    // Appends the star with this HIP number (0: the Sun) to the line being entered, at its
    // current position; a number that is not in the catalogue adds nothing.
    void addStar(int32_t hipNumber);
    // Closes the line being entered into the constellation being entered, even when empty.
    void endLine();
    // Closes the open line, then moves the constellation being entered (if it has lines) to
    // the finished list in defaultColor at the current epoch.
    void finishConstellation();
    // Removes the last point of the line being entered; closed lines are never touched.
    void undoPoint();
    // Empties the line being entered, or, when it is empty, removes the last closed line.
    void undoLine();

private:
    // Scratch state of readText.
    enum class TextBlock : uint8_t { none, lines, hip };
    struct TextReader {
        uint8_t epochGiven = 0;
        uint8_t colorGiven = 0;
        TextBlock block = TextBlock::none;
        Constellation conste;
        Line line;
    } reader_;
    void readTextLine(const std::string& line);
    void readLinesRow(const std::string& row);
    void readHipRow(const std::string& row);
    void appendHipPoint(int32_t hipNumber);
    void closeReaderLine();
    void closeReaderConstellation();

    void appendPoint(Line& line, int32_t starIndex, int32_t hipNumber, float magnitude, Vector p) const;
};
