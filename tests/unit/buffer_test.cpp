// Buffers, the traced store and the trace lines it writes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "runtime/buffer.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

TEST(Buffer, NewBufferHoldsZeroBytesOfTheGivenLength)
{
    const OwnedBuffer buffer{rt_buffer_new(25)};
    EXPECT_EQ(bufferLength(buffer.get()), 25u);
    for (const std::uint8_t byte : bufferBytes(buffer)) {
        EXPECT_EQ(byte, 0);
    }
}

TEST(Buffer, TracedBuildPrintsOneLinePerElementAndEndsAtItsLength)
{
    const std::array<std::int32_t, 7> elements{48, 48, 32, 47, 32, 48, 57};
    testing::StdoutCapture capture;
    const OwnedBuffer buffer = buildTracedBuffer(elements);
    EXPECT_EQ(capture.text(),
              "set: 0 = 48\nset: 1 = 48\nset: 2 = 32\nset: 3 = 47\nset: 4 = 32\nset: 5 = 48\nset: 6 = 57\n");
    ASSERT_EQ(bufferLength(buffer.get()), 7u);
    EXPECT_EQ(std::memcmp(bufferData(buffer.get()), "00 / 09", 7), 0);
}

}  // namespace
}  // namespace kalvor
