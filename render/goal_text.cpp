// The counter text of a goal line: "CC / TT", two digits each, traced as it is built.
#include "render/goal_text.hpp"

#include <array>
#include <string_view>

namespace kalvor {

namespace {

// '{' yields nothing, '}' yields the last digit of the next argument, every
// other character is copied.
constexpr std::string_view goalTextTemplate = "{}{} / {}{}";

}  // namespace

OwnedBuffer formatGoalText(std::int32_t count, std::int32_t target)
{
    const std::array<std::int32_t, 4> arguments{count / 10, count, target / 10, target};
    std::array<std::int32_t, goalTextTemplate.size()> characters{};
    std::size_t produced = 0;
    std::size_t argument = 0;
    for (const char c : goalTextTemplate) {
        if (c == '{') {
            continue;
        }
        if (c == '}') {
            characters[produced++] = '0' + arguments[argument++] % 10;
        } else {
            characters[produced++] = c;
        }
    }
    return buildTracedBuffer(std::span<const std::int32_t>(characters.data(), produced));
}

}  // namespace kalvor
