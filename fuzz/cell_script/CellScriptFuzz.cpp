// Reads arbitrary bytes as a stored cell script. A body found is a piece of
// the text, a text without a SCRIPT element is its own body, and a refusal
// always says why.

#include "outside/tessel/script/GridScript.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "cell_script_fuzz: %s\n", what);
        std::abort();
    }
}

bool HasScriptElement(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text.find("<SCRIPT") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string body;
    std::string error;
    if (!tessel::CGridScript::CellScriptBody(text, body, error)) {
        Check(!error.empty(), "a refusal without its reason");
        Check(HasScriptElement(text), "a text without SCRIPT element refused");
        return 0;
    }
    Check(text.find(body) != std::string::npos, "a body that is not in the text");
    if (!HasScriptElement(text))
        Check(body == text, "a text without SCRIPT element is not its own body");
    return 0;
}
