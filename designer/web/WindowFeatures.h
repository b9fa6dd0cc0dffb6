#pragma once

// Window feature strings of the command URLs ("width=300;height=200",
// "left:10,caption='News'"): pairs KEY=VALUE or KEY:VALUE separated by "," or
// ";". Keys are lower-cased and trimmed of spaces; a value keeps its case and
// spaces, less one leading and one trailing apostrophe. Pairs with an empty
// key or value are skipped; a later pair replaces an earlier one of the same
// key.

#include <map>
#include <optional>
#include <string>

using FeatureMap = std::map<std::string, std::string>;

class CWindowFeatures {
public:
    // Clears `map` and reads the text into it; true when it holds a pair.
    static bool ParseWindowFeatures(const std::string& text, FeatureMap& map);

    // A boolean feature value: "true", "yes", "1" are on, "false", "no", "0"
    // off (letter case and surrounding spaces ignored); anything else neither.
    static std::optional<bool> Flag(const std::string& value);

    // A number feature value read as the C library's atoi does, 0 when it
    // has no number (and without overflow: out of range reads as the limit).
    static int Number(const std::string& value);
};
