// Buffers, the traced store and the trace lines it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "board_helpers.hpp"
#include "runtime/buffer.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

using testing::Cells;

class NewBuffer : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(NewBuffer, HoldsZeroBytesOfTheGivenLengthAndPrintsNothing)
{
    testing::StdoutCapture capture;
    // Allocation happens inside the capture, so it must write nothing to standard output.
    const OwnedBuffer buffer{rt_buffer_new(GetParam())};
    EXPECT_EQ(capture.text(), "");
    EXPECT_EQ(bufferLength(buffer.get()), GetParam());
    EXPECT_EQ(testing::cellsOf(buffer), Cells(GetParam(), 0));
}

// Length 0 is included: an empty buffer must still report its length and hold no bytes.
INSTANTIATE_TEST_SUITE_P(Lengths, NewBuffer, ::testing::Values(0u, 1u, 9u, 25u, 49u, 200u));

struct ResizeCase {
    std::uint64_t from;
    std::uint64_t to;
};

class ResizeBuffer : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeBuffer, KeepsTheBytesBothLengthsShare)
{
    const auto [from, to] = GetParam();
    // Fills the cells with 1, 2, 3, ..., so a byte moved or dropped by the resize shows up. No
    // case exceeds 200, so the bytes never wrap.
    Cells cells(from);
    std::iota(cells.begin(), cells.end(), std::uint8_t{1});
    // The test releases its owner before the call and wraps only the pointer that rt_buffer_resize
    // returns.
    std::uint64_t* buffer = testing::boardOf(cells).release();

    testing::StdoutCapture capture;
    buffer = rt_buffer_resize(bufferData(buffer), to);
    const OwnedBuffer resized{buffer};
    EXPECT_EQ(capture.text(), "");

    ASSERT_EQ(bufferLength(resized.get()), to);
    // Only the shared prefix is compared. For example, 200 to 2 keeps bytes 1 and 2, 4 to 100
    // keeps 1 to 4, and 5 to 0 compares nothing beyond the length.
    const std::uint64_t kept = std::min(from, to);
    EXPECT_EQ(Cells(bufferData(resized.get()), bufferData(resized.get()) + kept),
              Cells(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(kept)));
}

// 200 to 2 is the first resize of every traced build; the others grow or shrink by one and by much.
INSTANTIATE_TEST_SUITE_P(Lengths, ResizeBuffer,
                         ::testing::Values(ResizeCase{200, 2}, ResizeCase{10, 4}, ResizeCase{2, 3},
                                           ResizeCase{4, 100}, ResizeCase{49, 49}, ResizeCase{5, 0}));

struct StoreCase {
    std::uint64_t index;
    std::int32_t value;
    const char* line;
    // The trace line shows the full int, but only its low 8 bits are stored.
    std::uint8_t storedByte;
};

class TracedStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(TracedStore, PrintsTheGivenValueAndStoresItsLowByte)
{
    const StoreCase& store = GetParam();
    // Eight bytes, so every case index from 0 to 7 fits.
    const OwnedBuffer buffer{rt_buffer_new(8)};

    testing::StdoutCapture capture;
    EXPECT_EQ(rt_buffer_store_traced(bufferData(buffer.get()), store.index, store.value), 1);
    EXPECT_EQ(capture.text(), store.line);

    // Only the stored index may change; every other byte stays zero.
    Cells expected(8, 0);
    expected[store.index] = store.storedByte;
    EXPECT_EQ(testing::cellsOf(buffer), expected);
}

// The wider cases show the truncation: 300 is stored as 300 - 256 = 44, -1 as 255, and INT_MIN as
// 0, while each line still prints the given value.
INSTANTIATE_TEST_SUITE_P(Values, TracedStore,
                         ::testing::Values(StoreCase{4, 0, "set: 4 = 0\n", 0}, StoreCase{0, 7, "set: 0 = 7\n", 7},
                                           StoreCase{7, 47, "set: 7 = 47\n", 47},
                                           StoreCase{3, 300, "set: 3 = 300\n", 44},
                                           StoreCase{5, -1, "set: 5 = -1\n", 255},
                                           StoreCase{6, INT_MIN, "set: 6 = -2147483648\n", 0}));

// Index 2 is stored twice. Both lines appear in call order and the later value, 6, stays. Index 1
// is never stored and stays 0.
TEST(TracedStore, LinesFollowTheOrderOfTheStores)
{
    const OwnedBuffer buffer{rt_buffer_new(3)};
    testing::StdoutCapture capture;
    rt_buffer_store_traced(bufferData(buffer.get()), 2, 5);
    rt_buffer_store_traced(bufferData(buffer.get()), 0, 1);
    rt_buffer_store_traced(bufferData(buffer.get()), 2, 6);
    EXPECT_EQ(capture.text(), "set: 2 = 5\nset: 0 = 1\nset: 2 = 6\n");
    EXPECT_EQ(testing::cellsOf(buffer), (Cells{1, 0, 6}));
}

// The copy is the 7 data bytes plus a zero, 8 bytes in all. The source buffer must be left as it
// was.
TEST(BufferCopy, GivesTheDataBytesAndATerminatingZero)
{
    const Cells counter{'0', '0', ' ', '/', ' ', '0', '9'};
    const OwnedBuffer buffer = testing::boardOf(counter);
    const OwnedText text{rt_buffer_copy(bufferData(buffer.get()))};
    EXPECT_EQ(std::memcmp(text.get(), "00 / 09", 8), 0);
    EXPECT_EQ(testing::cellsOf(buffer), counter);
}

// Four bytes are compared, so the zero inside the data is copied and the copy still ends with its
// own zero. The copy follows the buffer's length, not the first zero byte.
TEST(BufferCopy, CopiesZeroBytesInsideTheDataToo)
{
    const OwnedBuffer buffer = testing::boardOf(Cells{'a', 0, 'b'});
    const OwnedText text{rt_buffer_copy(bufferData(buffer.get()))};
    EXPECT_EQ(std::memcmp(text.get(), "a\0b\0", 4), 0);
}

// An empty buffer gives a text whose first byte is the terminating zero.
TEST(BufferCopy, OfAnEmptyBufferIsAnEmptyText)
{
    const OwnedBuffer buffer{rt_buffer_new(0)};
    const OwnedText text{rt_buffer_copy(bufferData(buffer.get()))};
    EXPECT_EQ(text.get()[0], '\0');
}

// Widening a 32-bit value to 64 bits keeps the sign. INT_MIN stays -2147483648 and does not become
// a large positive number.
TEST(IntWiden, SignExtends)
{
    const std::array<std::pair<std::int32_t, std::int64_t>, 6> cases{{
        {0, 0},
        {49, 49},
        {-1, -1},
        {-49, -49},
        {INT_MIN, -2147483648LL},
        {INT_MAX, 2147483647LL},
    }};
    for (const auto& [value, widened] : cases) {
        EXPECT_EQ(rt_int_widen(value), widened) << value;
    }
}

TEST(TracedBuild, SevenElementsGiveTheCounterText)
{
    // These are the character codes of "00 / 09": 48 is '0', 32 is space, 47 is '/' and 57 is '9'.
    const std::array<std::int32_t, 7> elements{48, 48, 32, 47, 32, 48, 57};
    testing::StdoutCapture capture;
    const OwnedBuffer buffer = buildTracedBuffer(elements);
    EXPECT_EQ(capture.text(),
              "set: 0 = 48\nset: 1 = 48\nset: 2 = 32\nset: 3 = 47\nset: 4 = 32\nset: 5 = 48\nset: 6 = 57\n");
    // The built buffer has exactly 7 bytes, with no terminator, so the memcmp compares 7 bytes.
    ASSERT_EQ(bufferLength(buffer.get()), 7u);
    EXPECT_EQ(std::memcmp(bufferData(buffer.get()), "00 / 09", 7), 0);
}

class TracedBuild : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TracedBuild, PrintsOneLinePerElementInIndexOrderAndEndsAtItsLength)
{
    // Cell-like values 0 to 7, zeros included: an empty cell is traced as well.
    std::vector<std::int32_t> elements(GetParam());
    // (i * 5) % 8 gives 0, 5, 2, 7, 4, 1, 6, 3 and then repeats. Values are not in index order, so
    // a line printed out of order or with the wrong index fails.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        elements[i] = static_cast<std::int32_t>((i * 5) % 8);
    }
    testing::StdoutCapture capture;
    const OwnedBuffer buffer = buildTracedBuffer(elements);
    // One "set: i = v" line is expected per element, in index order, including elements whose
    // value is 0.
    EXPECT_EQ(capture.text(), testing::traceLinesOf(elements));
    ASSERT_EQ(bufferLength(buffer.get()), GetParam());
    EXPECT_EQ(testing::cellsOf(buffer), Cells(elements.begin(), elements.end()));
}

// Includes 2, the smallest case, and a range of larger lengths up to 49.
INSTANTIATE_TEST_SUITE_P(Sizes, TracedBuild, ::testing::Values(2u, 7u, 9u, 16u, 25u, 36u, 49u));

}  // namespace
}  // namespace kalvor
