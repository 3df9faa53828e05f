// Writing every byte to a descriptor, however the descriptor makes us wait.
#include "runtime/write_all.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kalvor {

namespace {

constexpr int waitForever = -1;

// Sleeps until the descriptor can take more bytes, or says something else
// happened (a signal, an error, a hang-up); the next write tells which.
void waitUntilWritable(int descriptor)
{
    pollfd watched{descriptor, POLLOUT, 0};
    poll(&watched, 1, waitForever);
}

}  // namespace

std::size_t writeAll(int descriptor, std::span<const char> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
        } else if (result < 0 && errno == EINTR) {
            continue;
        } else if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitUntilWritable(descriptor);
        } else {
            // The reader is gone or the file takes no more: nothing to wait for.
            break;
        }
    }
    return written;
}

}  // namespace kalvor
