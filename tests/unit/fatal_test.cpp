// Giving up: one line on standard error, what was traced kept, status 1.
#include <gtest/gtest.h>

#include "runtime/console_output.hpp"
#include "runtime/fatal.hpp"
#include "stdout_capture.hpp"

namespace kalvor {
namespace {

struct ErrorLineCase {
    const char* detail;
    const char* line;
};

TEST(ExitWithError, WritesOneLineToStandardErrorAndEndsWithStatusOne)
{
    // SDL leaves no error text at times: the line then ends after what failed.
    const ErrorLineCase cases[] = {
        {"no events in this test", "^kalvor: the event wait failed: no events in this test\n$"},
        {"", "^kalvor: the event wait failed\n$"},
        {nullptr, "^kalvor: the event wait failed\n$"},
    };
    for (const ErrorLineCase& errorLine : cases) {
        SCOPED_TRACE(errorLine.line);
        EXPECT_EXIT(exitWithError("the event wait failed", errorLine.detail), ::testing::ExitedWithCode(1),
                    errorLine.line);
    }
}

TEST(ExitWithError, WritesOutTheTracePendingForStandardOutput)
{
    // The child that gives up shares the capture's file.
    testing::StdoutCapture capture;
    EXPECT_EXIT(
        {
            writeConsole("set: 0 = 48\nset: 1 = 57\n");
            exitWithError("out of memory", "cannot make a buffer");
        },
        ::testing::ExitedWithCode(1), "^kalvor: out of memory: cannot make a buffer\n$");
    EXPECT_EQ(capture.text(), "set: 0 = 48\nset: 1 = 57\n");
}

}  // namespace
}  // namespace kalvor
