#pragma once

#include "HippData.h"

#include <cstdint>

// Constellation lines between stars: the model, its placement at epochs, and line entry.
class HippConste : public virtual HippData {
public:
    explicit HippConste(std::shared_ptr<const catalog::StarTable> table) : HippData(std::move(table)) {}
    ~HippConste() override = default;

    float consteOffset = 0.25f;      // gap angle at the ends of each drawn segment, degrees
    float consteOffsetSlope = 0.65f; // widening of the gap for large stars
    float consteOffsetLimit = 10.0f; // a gap is at most 1/limit of its segment

    uint8_t consteVisible = 1;     // lines shown
    uint8_t consteNameVisible = 1; // names shown
    uint8_t syncEpochConste = 1;   // lines follow the catalogue epoch
    uint8_t line_distance_unit = 0; // distance labels: 0 none, 1 parsecs, 2 light years
};
