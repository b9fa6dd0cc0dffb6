#pragma once

// The updater's command line: "Verup.exe <length> [--no-window]", as Mendor
// starts it (" " + the length of the description in the hand-off block).
// "/q" and "-q" say --no-window too.

#include <cstddef>
#include <string>

namespace verup {

struct UpdaterArguments {
    std::size_t length = 0; // bytes of the description in the block
    bool window = true; // show the window when there is a display
};

// The length argument as a number of bytes: decimal digits only, above 0.
bool ParseLength(const std::string& argument, std::size_t& length);

// False when the length is missing or given twice, or an argument is unknown.
bool ParseArguments(int argc, char** argv, UpdaterArguments& arguments);

} // namespace verup
