/*
 * Reads the updater's command line: window switches in any number and exactly one positive decimal
 * length.
 */
#include "outside/verup/UpdaterArguments.h"

namespace verup {

bool ParseLength(const std::string& argument, std::size_t& length)
{
    // More than 12 characters is refused before any digit is read; "0" and "000" parse to 0 and
    // are refused.
    if (argument.empty() || argument.size() > 12)
        return false;
    length = 0;
    for (char c : argument) {
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    return length > 0;
}

bool ParseArguments(int argc, char** argv, UpdaterArguments& arguments)
{
    bool lengthGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Window switches may repeat; a second number fails ParseLength's turn and is refused as
        // unknown.
        if (argument == "--no-window" || argument == "/q" || argument == "-q")
            arguments.window = false;
        else if (!lengthGiven && ParseLength(argument, arguments.length))
            lengthGiven = true;
        else
            return false;
    }
    return lengthGiven;
}

} // namespace verup
