// Known solutions of the eight levels, read from level_solutions.txt.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kalvor::testing {

struct Stroke {
    std::int32_t level;
    std::int32_t hoverCol;
    std::int32_t hoverRow;
    std::int32_t colour;  // 1 red, 2 green, 4 blue
};

// Every stroke of every level, in play order. Empty when the file is missing.
inline std::vector<Stroke> loadLevelSolutions()
{
    std::vector<Stroke> strokes;
    std::ifstream file(KALVOR_LEVEL_SOLUTIONS_FILE);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Stroke stroke{};
        if (fields >> stroke.level >> stroke.hoverCol >> stroke.hoverRow >> stroke.colour) {
            strokes.push_back(stroke);
        }
    }
    return strokes;
}

}  // namespace kalvor::testing
