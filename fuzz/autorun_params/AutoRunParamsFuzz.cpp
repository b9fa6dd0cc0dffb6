// Splits arbitrary bytes as the parameters of an AutoRun entry, as the
// updater does before it starts the program (a blank in front, so that the
// program name is empty and every word is an argument). No argument is longer
// than the text; a plain text (ASCII without quotes or backslashes) splits at
// its blanks and tabs exactly.

#include "platform/system/CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "autorun_params_fuzz: %s\n", what);
        std::abort();
    }
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t at = text.find_first_not_of(" \t");
    while (at != std::string::npos) {
        const std::size_t end = text.find_first_of(" \t", at);
        words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = text.find_first_not_of(" \t", end);
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string param(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> arguments = sys::SplitCommandLine(" " + param);
    Check(!arguments.empty() && arguments[0].empty(), "the program name is not empty");
    for (const std::string& argument : arguments)
        Check(argument.size() <= param.size(), "an argument longer than the text");
    const bool ascii
        = std::all_of(param.begin(), param.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && param.find_first_of("\"\\") == std::string::npos) {
        std::vector<std::string> words = Words(param);
        words.insert(words.begin(), std::string());
        Check(arguments == words, "plain words do not split at the blanks");
    }
    return 0;
}
