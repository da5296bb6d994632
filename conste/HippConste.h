#pragma once

#include "HippData.h"

// Constellation lines between stars: the model, its placement at epochs, and line entry.
class HippConste : public virtual HippData {
public:
    explicit HippConste(std::shared_ptr<const catalog::StarTable> table) : HippData(std::move(table)) {}
    ~HippConste() override = default;

    float hipp_conste_offset = 0.25f;       // gap angle at the stars, degrees
    float hipp_conste_offset_slope = 0.65f; // gap widening
    float hipp_conste_offset_limit = 10.0f; // gap limit
};
