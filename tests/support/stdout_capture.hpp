// Captures, or silences, what the code under test writes to standard output.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "runtime/console_output.hpp"

namespace kalvor::testing {

// Writes out what the game and stdio hold for standard output.
inline void flushStandardOutput()
{
    flushConsole();
    std::fflush(stdout);
}

// Points standard output at another file descriptor until restored.
class StdoutRedirect {
public:
    explicit StdoutRedirect(int target)
    {
        flushStandardOutput();
        saved_ = dup(STDOUT_FILENO);
        dup2(target, STDOUT_FILENO);
    }

    StdoutRedirect(const StdoutRedirect&) = delete;
    StdoutRedirect& operator=(const StdoutRedirect&) = delete;

    ~StdoutRedirect() { restore(); }

    void restore()
    {
        if (saved_ >= 0) {
            flushStandardOutput();
            dup2(saved_, STDOUT_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }

private:
    int saved_ = -1;
};

// Redirects standard output to a temporary file and reads it back.
class StdoutCapture {
public:
    StdoutCapture() : file_(std::tmpfile()), redirect_(fileno(file_)) {}

    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    ~StdoutCapture()
    {
        redirect_.restore();
        std::fclose(file_);
    }

    // Everything written since the capture began (or the last take); ends the capture.
    std::string text()
    {
        redirect_.restore();
        return written();
    }

    // What was written since the capture began or the last take; the capture
    // goes on with an empty file, so each step's output can be seen on its own.
    std::string take()
    {
        flushStandardOutput();
        std::string captured = written();
        if (!captured.empty() && (ftruncate(fileno(file_), 0) != 0 || lseek(fileno(file_), 0, SEEK_SET) != 0)) {
            captured += "<the capture file cannot be emptied>";
        }
        return captured;
    }

private:
    std::string written() const
    {
        struct stat status {};
        if (fstat(fileno(file_), &status) != 0 || status.st_size == 0) {
            return {};
        }
        std::string captured(static_cast<std::size_t>(status.st_size), '\0');
        const ssize_t read = pread(fileno(file_), captured.data(), captured.size(), 0);
        captured.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
        return captured;
    }

    std::FILE* file_;
    StdoutRedirect redirect_;
};

// Sends standard output (the trace) to /dev/null while it lives.
class StdoutSilenced {
public:
    StdoutSilenced() : null_(open("/dev/null", O_WRONLY)), redirect_(null_) {}

    StdoutSilenced(const StdoutSilenced&) = delete;
    StdoutSilenced& operator=(const StdoutSilenced&) = delete;

    ~StdoutSilenced()
    {
        redirect_.restore();
        close(null_);
    }

private:
    int null_;
    StdoutRedirect redirect_;
};

}  // namespace kalvor::testing
