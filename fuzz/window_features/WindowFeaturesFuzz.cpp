// Reads arbitrary bytes as a window feature string. Every key is a non-empty,
// lower-case (double-byte characters as they are), space-trimmed text without
// separators; no value holds a separator; the result says whether the map
// holds a pair; and the map's own pairs written back as "key=value;" read into
// the same map whenever no value needs its apostrophes kept.

#include "designer/web/WindowFeatures.h"
#include "platform/base/AnsiText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "window_features_fuzz: %s\n", what);
        std::abort();
    }
}

bool PlainValue(const std::string& value)
{
    return !value.empty() && value.front() != '\'' && value.back() != '\'';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    FeatureMap map;
    const bool found = CWindowFeatures::ParseWindowFeatures(text, map);
    Check(found == !map.empty(), "the result does not match the map");
    bool plain = true;
    std::string written;
    for (const auto& [key, value] : map) {
        Check(!key.empty() && key.front() != ' ' && key.back() != ' ', "an empty or untrimmed key");
        Check(key.find_first_of(",;=:") == std::string::npos, "a key holding a separator");
        Check(base::LowerAscii(key) == key, "a key in upper case");
        Check(value.find_first_of(",;") == std::string::npos, "a value holding a separator");
        plain = plain && PlainValue(value);
        written += key + "=" + value + ";";
    }
    if (plain && found) {
        FeatureMap again;
        Check(CWindowFeatures::ParseWindowFeatures(written, again) && again == map, "the map does not read back");
    }
    CWindowFeatures::Number(text);
    CWindowFeatures::Flag(text);
    return 0;
}
