// The one way the game gives up: a clear line on standard error and status 1.
#pragma once

namespace kalvor {

// Writes "kalvor: <what>" (and ": <detail>" when detail is not empty) to
// standard error.
void reportError(const char* what, const char* detail = "");

// Writes "kalvor: <what>" (and ": <detail>" when detail is not empty) to
// standard error, writes out what is pending for standard output and ends the
// process with status 1.
[[noreturn]] void exitWithError(const char* what, const char* detail = "");

}  // namespace kalvor
