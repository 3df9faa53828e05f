// The event wait copies one SDL event, byte for byte, into all four views.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "runtime/event_wait.hpp"
#include "sdl_events.hpp"

namespace kalvor {
namespace {

// Each view on its own heap block, so the sanitizer sees a copy past a view's end.
struct SeparateViews {
    std::unique_ptr<KeyboardView> keyboard = std::make_unique<KeyboardView>();
    std::unique_ptr<MotionView> motion = std::make_unique<MotionView>();
    std::unique_ptr<ButtonView> button = std::make_unique<ButtonView>();
    std::unique_ptr<WheelView> wheel = std::make_unique<WheelView>();

    EventRecord record() { return EventRecord{0, keyboard.get(), motion.get(), button.get(), wheel.get()}; }
};

// The event with every byte after its type set to a pattern, so each copied byte can be told apart.
SDL_Event patterned(Uint32 type)
{
    SDL_Event event;
    auto* bytes = reinterpret_cast<unsigned char*>(&event);
    for (std::size_t i = 0; i < sizeof event; ++i) {
        bytes[i] = static_cast<unsigned char>(i + 1);
    }
    event.type = type;
    return event;
}

bool sameBytes(const void* view, const void* event, std::size_t count)
{
    return std::memcmp(view, event, count) == 0;
}

using EventWait = testing::SdlVideoTest;

class EventWaitFillsViews : public testing::SdlVideoTest, public ::testing::WithParamInterface<Uint32> {};

TEST_P(EventWaitFillsViews, WithTheEventsLeadingBytes)
{
    SDL_Event sent = patterned(GetParam());
    testing::push(sent);

    SeparateViews views;
    EventRecord record = views.record();
    ASSERT_EQ(rt_wait_event(&record), &record);

    // The queue stamps its own time on the event; every other byte arrives as sent.
    sent.common.timestamp = views.wheel->timestamp;
    EXPECT_EQ(record.type, GetParam());
    EXPECT_TRUE(sameBytes(views.keyboard.get(), &sent, 32));
    EXPECT_TRUE(sameBytes(views.motion.get(), &sent, 36));
    EXPECT_TRUE(sameBytes(views.button.get(), &sent, 28));
    EXPECT_TRUE(sameBytes(views.wheel.get(), &sent, 44));
    EXPECT_EQ(views.keyboard->type, record.type);
    EXPECT_EQ(views.motion->type, record.type);
    EXPECT_EQ(views.button->type, record.type);
    EXPECT_EQ(views.wheel->type, record.type);
}

// A wheel, a key down, and kinds the game does not handle.
INSTANTIATE_TEST_SUITE_P(Kinds, EventWaitFillsViews,
                         ::testing::Values(SDL_MOUSEWHEEL, SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_USEREVENT));

TEST_F(EventWait, WheelEventCarriesItsPreciseAmountsAndPointerPosition)
{
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.y = -3;
    event.wheel.preciseY = -2.5F;
    event.wheel.mouseX = 123;
    event.wheel.mouseY = 456;
    testing::push(event);

    SeparateViews views;
    EventRecord record = views.record();
    ASSERT_EQ(rt_wait_event(&record), &record);

    EXPECT_EQ(record.type, mouseWheelEventType);
    EXPECT_EQ(views.wheel->y, -3);
    EXPECT_EQ(views.wheel->preciseY, -2.5F);
    EXPECT_EQ(views.wheel->mouseX, 123);
    EXPECT_EQ(views.wheel->mouseY, 456);
}

TEST_F(EventWait, KeyDownCarriesItsKeyCode)
{
    testing::push(testing::keyEvent(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S));

    SeparateViews views;
    EventRecord record = views.record();
    ASSERT_EQ(rt_wait_event(&record), &record);

    EXPECT_EQ(record.type, keyDownEventType);
    EXPECT_EQ(views.keyboard->keysym.sym, keyCodeS);
    // The same four bytes under the wheel layout, which nothing reads for a key.
    EXPECT_EQ(views.wheel->y, keyCodeS);
}

TEST_F(EventWait, QuitFillsTheTypeLikeAnyOtherEvent)
{
    testing::push(testing::typedEvent(SDL_QUIT));

    SeparateViews views;
    EventRecord record = views.record();
    ASSERT_EQ(rt_wait_event(&record), &record);

    EXPECT_EQ(record.type, quitEventType);
    EXPECT_EQ(views.keyboard->type, quitEventType);
    EXPECT_EQ(views.wheel->type, quitEventType);
}

}  // namespace
}  // namespace kalvor
