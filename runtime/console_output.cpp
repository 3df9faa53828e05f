// Standard output: the trace and the missing-font line, delivered whole and in order.
#include "runtime/console_output.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <span>

#include "runtime/write_all.hpp"

namespace kalvor {

namespace {

// Larger than the trace of the busiest frame, so a frame usually leaves in one write.
constexpr std::size_t consoleBufferSize = 4096;
// A trace line ("set: ", 20 digits, " = ", 11 characters, the newline) with room to spare.
constexpr std::size_t formattedLineCapacity = 64;

// The game has one thread; this is standard output's buffer, as stdio would keep it.
struct PendingOutput {
    std::array<char, consoleBufferSize> bytes;
    std::size_t length = 0;
};

PendingOutput pending;

}  // namespace

void flushConsole()
{
    writeAll(STDOUT_FILENO, std::span<const char>{pending.bytes.data(), pending.length});
    pending.length = 0;
}

void writeConsole(std::string_view text)
{
    if (text.empty()) {
        return;
    }
    if (text.size() > pending.bytes.size() - pending.length) {
        flushConsole();
    }
    if (text.size() > pending.bytes.size()) {
        writeAll(STDOUT_FILENO, std::span<const char>{text.data(), text.size()});
        return;
    }
    std::memcpy(pending.bytes.data() + pending.length, text.data(), text.size());
    pending.length += text.size();
}

void printConsole(const char* format, ...)
{
    char line[formattedLineCapacity];
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length > 0) {
        writeConsole(std::string_view{line, std::min(static_cast<std::size_t>(length), sizeof line - 1)});
    }
}

}  // namespace kalvor
