// The fresh event record: type 0 over four zero-filled views of their full sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/event_views.hpp"

namespace kalvor {
namespace {

// The bytes are compared against a zero vector of the same size.
bool allZero(const void* view, std::size_t size)
{
    const std::vector<unsigned char> zeros(size, 0);
    return std::memcmp(view, zeros.data(), size) == 0;
}

TEST(FreshEventRecord, ZeroesEveryViewOverItsWholeLayout)
{
    EventViews views;
    // Filling with 0xAB first means only bytes the function actually writes can read back as zero.
    std::memset(&views, 0xAB, sizeof views);

    const EventRecord record = freshEventRecord(views);

    EXPECT_EQ(record.type, 0u);
    // These are assertions because the zero checks below read through these pointers.
    ASSERT_EQ(record.keyboardView, &views.keyboard);
    ASSERT_EQ(record.motionView, &views.motion);
    ASSERT_EQ(record.buttonView, &views.button);
    ASSERT_EQ(record.wheelView, &views.wheel);
    // The sizes are each view's full layout (32, 36, 28 and 44 bytes), not just the fields the
    // game reads.
    EXPECT_TRUE(allZero(record.keyboardView, 32));
    EXPECT_TRUE(allZero(record.motionView, 36));
    EXPECT_TRUE(allZero(record.buttonView, 28));
    EXPECT_TRUE(allZero(record.wheelView, 44));
}

}  // namespace
}  // namespace kalvor
