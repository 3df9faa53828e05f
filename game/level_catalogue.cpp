// The eight fixed levels, built with empty boards at start-up.
#include "game/level_catalogue.hpp"

#include "game/color_mask.hpp"

namespace kalvor {

namespace {

// Defines the eight levels in play order: each has a name, a square board of fixed cell count and
// a span over a static goal array. The goal arrays are constexpr with static storage, so each
// Level's span stays valid however the catalogue is moved or copied.
constexpr Goal gentleIntroductionGoals[] = {{Red, 9}, {Green, 9}, {Blue, 9}};
constexpr Goal cutItOutGoals[] = {{Red, 4}, {Green, 4}, {Blue, 4}};
constexpr Goal blendingColorsGoals[] = {{Yellow, 9}, {Red, 16}};
constexpr Goal fadesToGrayGoals[] = {{Gray, 9}};
constexpr Goal moreColorsGoals[] = {{Red, 9},    {Green, 4},  {Blue, 4}, {Cyan, 6},
                                    {Purple, 6}, {Yellow, 6}, {Gray, 6}};
constexpr Goal rainbowGoals[] = {{Blue, 5}, {Cyan, 3}, {Green, 2}, {Gray, 1}, {Yellow, 3}, {Red, 5}};
constexpr Goal coldAsIceGoals[] = {{Cyan, 12}, {Blue, 4}, {Gray, 9}};
constexpr Goal poisonRiverGoals[] = {{Purple, 20}, {Green, 1}, {Cyan, 1}, {Blue, 1}, {Red, 1}, {Gray, 1}};

Level emptyLevel(const char* name, std::uint64_t cells, std::span<const Goal> goals)
{
    return Level{name, OwnedBuffer{rt_buffer_new(cells)}, goals};
}

}  // namespace

LevelCatalogue buildLevelCatalogue()
{
    // The cell counts are squares with sides 6, 4, 5, 3, 7, 5, 5 and 5; "More colors" asks for 41
    // of its 49 cells across all seven colours, so a cleared board keeps 8 cells Empty.
    return LevelCatalogue{
        emptyLevel("A gentle introduction", 36, gentleIntroductionGoals),
        emptyLevel("Cut it out", 16, cutItOutGoals),
        emptyLevel("Blending colors!", 25, blendingColorsGoals),
        emptyLevel("Everything fades to gray", 9, fadesToGrayGoals),
        emptyLevel("More colors", 49, moreColorsGoals),
        emptyLevel("Rainbow to eternity", 25, rainbowGoals),
        emptyLevel("Cold as ice", 25, coldAsIceGoals),
        emptyLevel("Poison river", 25, poisonRiverGoals),
    };
}

}  // namespace kalvor
