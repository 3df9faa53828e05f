// Giving up: one line on standard error, what was traced kept, status 1.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "runtime/console_output.hpp"
#include "runtime/fatal.hpp"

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
    std::FILE* output = std::tmpfile();
    ASSERT_NE(output, nullptr);
    // Only the child's own trace is to reach the file.
    flushConsole();
    EXPECT_EXIT(
        {
            dup2(fileno(output), STDOUT_FILENO);
            writeConsole("set: 0 = 48\nset: 1 = 57\n");
            exitWithError("out of memory", "cannot make a buffer");
        },
        ::testing::ExitedWithCode(1), "^kalvor: out of memory: cannot make a buffer\n$");
    std::string written(64, '\0');
    const ssize_t length = pread(fileno(output), written.data(), written.size(), 0);
    written.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    EXPECT_EQ(written, "set: 0 = 48\nset: 1 = 57\n");
    std::fclose(output);
}

}  // namespace
}  // namespace kalvor
