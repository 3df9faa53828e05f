// Writing every byte: signals, full non-blocking pipes and partial writes only delay it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "runtime/write_all.hpp"

namespace kalvor {
namespace {

using namespace std::chrono_literals;

// The smallest pipe the kernel makes: a few kilobytes fill it.
constexpr int smallPipeSize = 4096;
constexpr std::size_t manyPipesFull = 256 * 1024;
constexpr int interruptions = 5;
constexpr auto readerPause = 50ms;

std::string patternOf(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + i % 23 + i / 4096 % 3);
    }
    return bytes;
}

std::string readToEnd(int descriptor)
{
    std::string received;
    char chunk[1024];
    ssize_t count = 0;
    while ((count = read(descriptor, chunk, sizeof chunk)) != 0) {
        if (count > 0) {
            received.append(chunk, static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            break;
        }
    }
    return received;
}

// A pipe of the smallest size; the writing end non-blocking when asked.
class SmallPipe {
public:
    explicit SmallPipe(bool nonBlockingWriter)
    {
        int ends[2];
        if (pipe(ends) != 0) {
            return;
        }
        reader_ = ends[0];
        writer_ = ends[1];
        fcntl(writer_, F_SETPIPE_SZ, smallPipeSize);
        if (nonBlockingWriter) {
            fcntl(writer_, F_SETFL, fcntl(writer_, F_GETFL) | O_NONBLOCK);
        }
    }

    SmallPipe(const SmallPipe&) = delete;
    SmallPipe& operator=(const SmallPipe&) = delete;

    ~SmallPipe()
    {
        closeWriter();
        if (reader_ >= 0) {
            close(reader_);
        }
    }

    int reader() const { return reader_; }
    int writer() const { return writer_; }

    void closeWriter()
    {
        if (writer_ >= 0) {
            close(writer_);
            writer_ = -1;
        }
    }

private:
    int reader_ = -1;
    int writer_ = -1;
};

volatile std::sig_atomic_t signalsCaught = 0;

void countSignal(int)
{
    signalsCaught = signalsCaught + 1;
}

// SIGUSR1 caught without SA_RESTART, as SDL catches SIGTERM: a blocked write
// or poll it interrupts fails with EINTR or returns what it wrote so far.
class InterruptingSignal {
public:
    InterruptingSignal()
    {
        signalsCaught = 0;
        struct sigaction action {};
        action.sa_handler = countSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(SIGUSR1, &action, &previous_);
    }

    InterruptingSignal(const InterruptingSignal&) = delete;
    InterruptingSignal& operator=(const InterruptingSignal&) = delete;

    ~InterruptingSignal() { sigaction(SIGUSR1, &previous_, nullptr); }

private:
    struct sigaction previous_ {};
};

class PausedReader : public ::testing::TestWithParam<bool> {};

// The reader: a child process that pauses, signals the writer now and then,
// and at last reads everything. Exits 0 when it got exactly `expected`.
[[noreturn]] void readAfterInterrupting(pid_t writer, int descriptor, const std::string& expected)
{
    // The pipe is full long before this: every signal finds the writer waiting.
    for (int i = 0; i < interruptions; ++i) {
        std::this_thread::sleep_for(readerPause);
        kill(writer, SIGUSR1);
    }
    std::_Exit(readToEnd(descriptor) == expected ? 0 : 1);
}

TEST_P(PausedReader, GetsEveryByteInOrderThoughSignalsInterruptTheWriter)
{
    const bool nonBlocking = GetParam();
    SmallPipe pipe{nonBlocking};
    ASSERT_GE(pipe.writer(), 0);
    const InterruptingSignal signal;
    const std::string bytes = patternOf(manyPipesFull);

    const pid_t writer = getpid();
    const pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        pipe.closeWriter();
        readAfterInterrupting(writer, pipe.reader(), bytes);
    }
    const std::size_t written = writeAll(pipe.writer(), bytes);
    const int flagsAfter = fcntl(pipe.writer(), F_GETFL);
    pipe.closeWriter();
    int status = 0;
    waitpid(reader, &status, 0);

    EXPECT_EQ(written, bytes.size());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader did not get every byte in order";
    EXPECT_EQ(signalsCaught, interruptions);
    EXPECT_EQ((flagsAfter & O_NONBLOCK) != 0, nonBlocking) << "the descriptor's flags changed";
}

INSTANTIATE_TEST_SUITE_P(BlockingAndNonBlocking, PausedReader, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "NonBlockingWriter" : "BlockingWriter";
                         });

// Descriptors that can take no byte: the bytes are dropped at once, and the
// caller goes on.
struct RefusingCase {
    const char* name;
    int (*open)();
    bool leftOpen;
};

int pipeWithoutReader()
{
    int ends[2];
    if (pipe(ends) != 0) {
        return -1;
    }
    close(ends[0]);
    return ends[1];
}

int fullDevice()
{
    return ::open("/dev/full", O_WRONLY);
}

int readOnlyDescriptor()
{
    return ::open("/dev/null", O_RDONLY);
}

// The number of a descriptor that was open a moment ago.
int closedDescriptor()
{
    const int descriptor = ::open("/dev/null", O_WRONLY);
    close(descriptor);
    return descriptor;
}

TEST(RefusingDescriptor, DropsTheBytesAndReturns)
{
    // A reader that is gone must not end the process.
    const auto previousPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    const RefusingCase cases[] = {
        {"pipe without a reader", pipeWithoutReader, true},
        {"/dev/full", fullDevice, true},
        {"read-only descriptor", readOnlyDescriptor, true},
        {"closed descriptor", closedDescriptor, false},
    };
    const std::string bytes = patternOf(manyPipesFull);
    for (const RefusingCase& refusing : cases) {
        SCOPED_TRACE(refusing.name);
        const int descriptor = refusing.open();
        ASSERT_GE(descriptor, 0);
        EXPECT_EQ(writeAll(descriptor, bytes), 0u);
        if (refusing.leftOpen) {
            close(descriptor);
        }
    }
    std::signal(SIGPIPE, previousPipeHandler);
}

}  // namespace
}  // namespace kalvor
