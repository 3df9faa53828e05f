// Ends the game with a message when it cannot go on at all.
#include "runtime/fatal.hpp"

#include <cstdio>
#include <cstdlib>

#include "runtime/console_output.hpp"

namespace kalvor {

void reportError(const char* what, const char* detail)
{
    if (detail != nullptr && detail[0] != '\0') {
        std::fprintf(stderr, "kalvor: %s: %s\n", what, detail);
    } else {
        std::fprintf(stderr, "kalvor: %s\n", what);
    }
}

void exitWithError(const char* what, const char* detail)
{
    reportError(what, detail);
    // Every trace line written so far stays.
    flushConsole();
    std::exit(1);
}

}  // namespace kalvor
