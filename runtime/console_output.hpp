// Standard output: the trace and the missing-font line, delivered whole and in order.
#pragma once

#include <string_view>

namespace kalvor {

// Adds text to what is pending for standard output. Pending bytes are written
// when they would overflow the buffer and at every flushConsole().
void writeConsole(std::string_view text);

// writeConsole for one formatted line of up to 63 characters (printf's format).
[[gnu::format(printf, 1, 2)]] void printConsole(const char* format, ...);

// Writes every pending byte to standard output. While the reader does not
// read, this waits; bytes the file cannot take at all are dropped.
void flushConsole();

}  // namespace kalvor
