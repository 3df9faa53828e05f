// Makes the process safe to run before anything else opens a file or allocates.
#include "runtime/process_setup.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>

#include "runtime/fatal.hpp"

namespace kalvor {

namespace {

// The three standard descriptors, 0, 1 and 2, visited in this order so that a closed lower one
// gets the first /dev/null that open hands out.
constexpr int standardStreams[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};

// A descriptor counts as closed only when F_GETFD fails with EBADF; any other failure leaves it
// treated as open and untouched.
bool isClosed(int descriptor)
{
    return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

[[noreturn]] void failedAllocationHandler()
{
    exitWithError("out of memory", "an allocation failed");
}

}  // namespace

void openClosedStandardStreams()
{
    int devNull = -1;
    // Example: with standard output and error closed, open returns 1 and serves standard output
    // directly, then dup2(1, 2) fills standard error.
    for (const int stream : standardStreams) {
        if (!isClosed(stream)) {
            continue;
        }
        if (devNull < 0) {
            // The lowest free number: often the closed stream itself.
            devNull = open("/dev/null", O_RDWR);
            if (devNull < 0) {
                exitWithError("cannot open /dev/null", std::strerror(errno));
            }
        }
        // dup2 is skipped when open already landed on this very stream's number.
        if (devNull != stream && dup2(devNull, stream) < 0) {
            exitWithError("cannot open /dev/null", std::strerror(errno));
        }
    }
    // Only a spare copy above 2 is closed; a descriptor that landed on 0, 1 or 2 is now that
    // stream and must stay open.
    if (devNull > STDERR_FILENO) {
        close(devNull);
    }
}

void endGameOnFailedAllocation()
{
    // operator new calls this handler on failure, so an allocation ends the game with
    // exitWithError instead of throwing.
    std::set_new_handler(failedAllocationHandler);
}

void prepareProcess()
{
    openClosedStandardStreams();
    endGameOnFailedAllocation();
    // With SIGPIPE ignored, a write to a vanished reader fails with an error instead of killing
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace kalvor
