// The event wait copies one SDL event, byte for byte, into all four views.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/event_wait.hpp"

namespace kalvor {
namespace {

class EventWait : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(EventWait, WheelEventFillsEveryViewWithItsLeadingBytes)
{
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.y = -3;
    event.wheel.mouseX = 123;
    event.wheel.mouseY = 456;
    ASSERT_EQ(SDL_PushEvent(&event), 1);

    EventViews views;
    EventRecord record = freshEventRecord(views);
    ASSERT_EQ(rt_wait_event(&record), &record);

    EXPECT_EQ(record.type, mouseWheelEventType);
    EXPECT_EQ(views.wheel.y, -3);
    EXPECT_EQ(views.wheel.mouseX, 123);
    EXPECT_EQ(views.wheel.mouseY, 456);
    EXPECT_EQ(views.keyboard.type, record.type);
    EXPECT_EQ(views.motion.type, record.type);
    EXPECT_EQ(views.button.type, record.type);
}

}  // namespace
}  // namespace kalvor
