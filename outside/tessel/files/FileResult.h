#pragma once

// The outcome of reading or writing a report file: success, or a message
// that says why not, fit to show to the user (English, code page 936). A
// save that succeeded lists what the format could not hold.

#include "outside/tessel/files/LeftOut.h"

#include <string>

namespace tessel {

struct FileResult {
    bool ok = false;
    std::string error;
    CLeftOut leftOut;

    static FileResult Success() { return { true, {}, {} }; }
    static FileResult Failure(std::string why) { return { false, std::move(why), {} }; }
    explicit operator bool() const { return ok; }
};

} // namespace tessel
