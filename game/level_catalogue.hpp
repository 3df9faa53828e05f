// The eight fixed levels, built with empty boards at start-up.
#pragma once

#include "game/level.hpp"

namespace kalvor {

LevelCatalogue buildLevelCatalogue();

}  // namespace kalvor
