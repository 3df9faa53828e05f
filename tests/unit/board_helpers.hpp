// Boards, catalogues and expected trace text for the unit tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/level.hpp"
#include "game/level_selection.hpp"
#include "runtime/buffer.hpp"

namespace kalvor::testing {

using Cells = std::vector<std::uint8_t>;

// A Buffer holding exactly the given cells.
inline OwnedBuffer boardOf(const Cells& cells)
{
    OwnedBuffer board{rt_buffer_new(cells.size())};
    if (!cells.empty()) {
        std::memcpy(bufferData(board.get()), cells.data(), cells.size());
    }
    return board;
}

inline Cells cellsOf(const OwnedBuffer& board)
{
    const auto bytes = bufferBytes(board);
    return Cells(bytes.begin(), bytes.end());
}

// cellCount cells: the first `count` of each (colour, count) pair in turn, the rest Empty.
inline Cells cellsWithCounts(std::size_t cellCount, std::initializer_list<std::pair<std::uint8_t, std::size_t>> runs)
{
    Cells cells;
    for (const auto& [colour, count] : runs) {
        cells.insert(cells.end(), count, colour);
    }
    cells.resize(cellCount, 0);
    return cells;
}

// The trace lines that storing these values at indexes 0, 1, ... writes.
inline std::string traceLinesOf(const std::vector<std::int32_t>& values)
{
    std::string lines;
    for (std::size_t i = 0; i < values.size(); ++i) {
        lines += "set: " + std::to_string(i) + " = " + std::to_string(values[i]) + "\n";
    }
    return lines;
}

inline std::string traceLinesOf(const Cells& cells)
{
    return traceLinesOf(std::vector<std::int32_t>(cells.begin(), cells.end()));
}

// The board addresses of every Level, to tell a replaced Buffer from a kept one.
inline std::array<const std::uint64_t*, levelCount> boardAddresses(const LevelCatalogue& catalogue)
{
    std::array<const std::uint64_t*, levelCount> addresses{};
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        addresses[i] = catalogue[i].board.get();
    }
    return addresses;
}

// Only the board at levelIndex is a new Buffer; every other level keeps its own.
inline void expectOnlyBoardReplaced(const std::array<const std::uint64_t*, levelCount>& before,
                                    const LevelCatalogue& after, std::size_t levelIndex)
{
    const auto afterAddresses = boardAddresses(after);
    for (std::size_t position = 0; position < afterAddresses.size(); ++position) {
        if (position == levelIndex) {
            EXPECT_NE(afterAddresses[position], before[position]);
        } else {
            EXPECT_EQ(afterAddresses[position], before[position]) << position;
        }
    }
}

inline LevelCatalogue withBoard(LevelCatalogue catalogue, std::int32_t levelIndex, const Cells& cells)
{
    return replaceBoard(std::move(catalogue), levelIndex, boardOf(cells));
}

}  // namespace kalvor::testing
