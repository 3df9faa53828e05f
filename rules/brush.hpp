// Which cells lie under the 3x3 brush centred on the hovered cell.
#pragma once

#include <cstdint>

#include "rules/layout_constants.hpp"

namespace kalvor {

// True when the cell's row and column each differ from the hovered cell's by
// at most brushRadius. Differences are taken in 64 bits so no hover overflows.
constexpr bool isUnderBrush(std::int32_t hoverCol, std::int32_t hoverRow, std::int32_t column, std::int32_t row)
{
    const std::int64_t columnDistance = static_cast<std::int64_t>(hoverCol) - column;
    const std::int64_t rowDistance = static_cast<std::int64_t>(hoverRow) - row;
    return columnDistance >= -brushRadius && columnDistance <= brushRadius && rowDistance >= -brushRadius &&
           rowDistance <= brushRadius;
}

}  // namespace kalvor
