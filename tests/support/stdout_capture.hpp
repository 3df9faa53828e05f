// Captures what the code under test writes to standard output.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace kalvor::testing {

// Redirects standard output to a temporary file until text() is called.
class StdoutCapture {
public:
    StdoutCapture()
    {
        std::fflush(stdout);
        file_ = std::tmpfile();
        saved_ = dup(fileno(stdout));
        dup2(fileno(file_), fileno(stdout));
    }

    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    ~StdoutCapture()
    {
        restore();
        std::fclose(file_);
    }

    // Everything written since the capture began; ends the capture.
    std::string text()
    {
        restore();
        std::string captured;
        std::rewind(file_);
        char chunk[4096];
        std::size_t read = 0;
        while ((read = std::fread(chunk, 1, sizeof chunk, file_)) > 0) {
            captured.append(chunk, read);
        }
        return captured;
    }

private:
    void restore()
    {
        if (saved_ >= 0) {
            std::fflush(stdout);
            dup2(saved_, fileno(stdout));
            close(saved_);
            saved_ = -1;
        }
    }

    std::FILE* file_ = nullptr;
    int saved_ = -1;

};

}  // namespace kalvor::testing
