// Small runtime routines kept for completeness of the runtime's interface.
#include "runtime/small_routines.hpp"

#include <cinttypes>

#include "runtime/console_output.hpp"

namespace kalvor {

std::int32_t rt_byte_of(std::uint8_t value)
{
    return value;
}

std::FILE* rt_stdin()
{
    return stdin;
}

std::FILE* rt_stdout()
{
    return stdout;
}

std::FILE* rt_stderr()
{
    return stderr;
}

std::int32_t rt_zero()
{
    return 0;
}

std::int32_t rt_is_null(const void* address)
{
    return address == nullptr ? 1 : 0;
}

void rt_print_int(std::int32_t value)
{
    printConsole("%" PRIi32 "\n", value);
}

}  // namespace kalvor
