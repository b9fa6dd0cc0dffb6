// Parses arbitrary bytes as a command URL. A command has a name without "("
// that the URL carries right after its prefix, and at least one argument;
// every argument is a piece of the argument text, which has as many commas
// as there are splits.

#include "designer/web/CommandUrl.h"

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
        std::fprintf(stderr, "command_url_fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string url(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments = { "stale" };
    const std::string name = CCommandUrl::ParseCommandUrl(url, arguments);
    if (name.empty()) {
        Check(arguments.empty(), "arguments without a command");
        return 0;
    }
    Check(CCommandUrl::IsCommandUrl(url), "a command from a URL that is none");
    Check(name.find('(') == std::string::npos, "a name holding \"(\"");
    Check(url.back() == ')', "a command without its final \")\"");
    const std::size_t prefix = url.find(':') + 1;
    Check(
        url.compare(prefix, name.size(), name) == 0 && url[prefix + name.size()] == '(', "the name is not the body's");
    const std::string text = url.substr(prefix + name.size() + 1, url.size() - prefix - name.size() - 2);
    Check(!arguments.empty(), "a command without arguments");
    const auto commas = static_cast<std::size_t>(std::count(text.begin() + (text.empty() ? 0 : 1), text.end(), ','));
    Check(arguments.size() == commas + 1, "arguments do not match the commas");
    for (const std::string& argument : arguments)
        Check(text.find(argument) != std::string::npos, "an argument that is not in the text");
    return 0;
}
