// The runtime's small routines: byte widening, the standard streams, zero, null test, integer print.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdio>
#include <string>
#include <utility>

#include "runtime/small_routines.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

TEST(SmallRoutines, ByteOfWidensWithoutSign)
{
    // The cases 128 and 255 would come out negative if the byte were sign-extended.
    const std::array<std::pair<std::uint8_t, std::int32_t>, 5> cases{
        {{0, 0}, {7, 7}, {127, 127}, {128, 128}, {255, 255}}};
    for (const auto& [byte, widened] : cases) {
        EXPECT_EQ(rt_byte_of(byte), widened);
    }
}

TEST(SmallRoutines, StreamsAreTheProcessStandardStreams)
{
    EXPECT_EQ(rt_stdin(), stdin);
    EXPECT_EQ(rt_stdout(), stdout);
    EXPECT_EQ(rt_stderr(), stderr);
}

TEST(SmallRoutines, ZeroAndNullTest)
{
    EXPECT_EQ(rt_zero(), 0);
    const int anything = 0;
    // The result is an int flag, 1 for null and 0 otherwise.
    EXPECT_EQ(rt_is_null(nullptr), 1);
    EXPECT_EQ(rt_is_null(&anything), 0);
}

TEST(SmallRoutines, PrintIntWritesTheDecimalAndANewline)
{
    // All four prints land in one capture. INT_MIN and INT_MAX cover both ends of a 32-bit int.
    testing::StdoutCapture capture;
    rt_print_int(0);
    rt_print_int(-7);
    rt_print_int(INT_MIN);
    rt_print_int(INT_MAX);
    EXPECT_EQ(capture.text(), "0\n-7\n-2147483648\n2147483647\n");
}

}  // namespace
}  // namespace kalvor
