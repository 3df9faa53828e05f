// Small runtime routines kept for completeness of the runtime's interface.
#pragma once

#include <cstdint>
#include <cstdio>

namespace kalvor {

std::int32_t rt_byte_of(std::uint8_t value);
std::FILE* rt_stdin();
std::FILE* rt_stdout();
std::FILE* rt_stderr();
std::int32_t rt_zero();
std::int32_t rt_is_null(const void* address);
// Prints value and a newline to standard output.
void rt_print_int(std::int32_t value);

}  // namespace kalvor
