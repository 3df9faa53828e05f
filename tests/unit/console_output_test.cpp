// Standard output through the game's own buffer: whole, in order, and written out before the game ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "runtime/console_output.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

// Far more than the buffer holds, with a text longer than the buffer in the middle.
constexpr int manyLines = 1000;
constexpr std::size_t longTextLength = 10000;

TEST(ConsoleOutput, EverythingArrivesInOrderAcrossFullBuffersAndLongTexts)
{
    testing::StdoutCapture capture;
    std::string expected;
    const auto write = [&expected](const std::string& text) {
        writeConsole(text);
        expected += text;
    };
    for (int i = 0; i < manyLines; ++i) {
        write("set: " + std::to_string(i) + " = 48\n");
        if (i == manyLines / 2) {
            write(std::string(longTextLength, 'x') + "\n");
            write("");
        }
    }
    write("no font!!\n");
    EXPECT_EQ(capture.text(), expected);
}

}  // namespace
}  // namespace kalvor
