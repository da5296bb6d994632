#pragma once

#include "HippData.h"

#include <cstdint>

// Star names loaded from star-name files, drawn beside their stars.
class HippStarName : public virtual HippData {
public:
    explicit HippStarName(std::shared_ptr<const catalog::StarTable> table) : HippData(std::move(table)) {}
    ~HippStarName() override = default;

    uint8_t draw_star_names = 0;
};
