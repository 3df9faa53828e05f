// Process preparation: closed standard streams land on /dev/null, failed allocations end the game.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "runtime/process_setup.hpp"

namespace kalvor {
namespace {

// The number of descriptors open in this process.
int openDescriptorCount()
{
    DIR* directory = opendir("/proc/self/fd");
    if (directory == nullptr) {
        return -1;
    }
    int count = 0;
    while (readdir(directory) != nullptr) {
        ++count;
    }
    closedir(directory);
    return count;
}

bool isDevNull(int descriptor)
{
    struct stat opened {};
    struct stat devNull {};
    return fstat(descriptor, &opened) == 0 && stat("/dev/null", &devNull) == 0 && S_ISCHR(opened.st_mode) &&
           opened.st_rdev == devNull.st_rdev;
}

bool sameFile(const struct stat& before, int descriptor)
{
    struct stat now {};
    return fstat(descriptor, &now) == 0 && now.st_dev == before.st_dev && now.st_ino == before.st_ino &&
           now.st_rdev == before.st_rdev;
}

// Closes `closed`, opens what is missing, and exits 0 when every closed stream
// is now /dev/null, every open one is the file it was, and no descriptor is left over.
[[noreturn]] void closeThenOpen(const std::vector<int>& closed)
{
    struct stat before[3] {};
    for (int stream = 0; stream < 3; ++stream) {
        fstat(stream, &before[stream]);
    }
    const int countBefore = openDescriptorCount();
    for (const int stream : closed) {
        close(stream);
    }
    openClosedStandardStreams();
    bool good = openDescriptorCount() == countBefore;
    for (int stream = 0; stream < 3; ++stream) {
        const bool wasClosed = std::find(closed.begin(), closed.end(), stream) != closed.end();
        good = good && (wasClosed ? isDevNull(stream) : sameFile(before[stream], stream));
    }
    std::_Exit(good ? 0 : 3);
}

TEST(StandardStreams, ClosedOnesAreOpenedOnDevNullAndOpenOnesKept)
{
    const std::vector<int> closedSets[] = {{}, {1}, {0, 1}, {2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : closedSets) {
        SCOPED_TRACE(::testing::PrintToString(closed));
        EXPECT_EXIT(closeThenOpen(closed), ::testing::ExitedWithCode(0), "");
    }
}

// Makes one allocation fail: a request for the whole address space, which
// no allocator on any machine can meet (the C library refuses anything over
// PTRDIFF_MAX), volatile so that it is really made. AddressSanitizer's operator
// new reports a failure itself and never asks the handler; there the handler
// is called as operator new would call it.
void failAnAllocation()
{
#if defined(__SANITIZE_ADDRESS__)
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
        std::_Exit(2);
    }
    handler();
#else
    volatile std::size_t size = std::numeric_limits<std::size_t>::max();
    void* volatile block = ::operator new(size);
    ::operator delete(block);
#endif
}

struct AllocationSetUp {
    const char* name;
    void (*prepare)();
};

TEST(FailedAllocation, EndsWithTheMessageAndStatusOne)
{
    // The handler's own installer, and main's first call that installs it.
    const AllocationSetUp setUps[] = {
        {"endGameOnFailedAllocation", endGameOnFailedAllocation},
        {"prepareProcess", prepareProcess},
    };
    for (const AllocationSetUp& setUp : setUps) {
        SCOPED_TRACE(setUp.name);
        EXPECT_EXIT(
            {
                setUp.prepare();
                failAnAllocation();
            },
            ::testing::ExitedWithCode(1), "^kalvor: out of memory: an allocation failed\n$");
    }
}

}  // namespace
}  // namespace kalvor
