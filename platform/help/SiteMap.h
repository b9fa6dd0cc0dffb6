#pragma once

// The contents (.hhc) and index (.hhk) files of a compiled help file: HTML
// lists whose items are <OBJECT type="text/sitemap"> elements carrying
// <param name="Name"> and <param name="Local">, nested by <UL>. Texts stay in
// the file's code page; character references become code page 936.

#include <string>
#include <string_view>
#include <vector>

namespace help {

struct SiteMapEntry {
    std::string name;
    // The topic inside the help file ("a.html", "b/c.html#part"); may be empty.
    std::string local;
    std::vector<SiteMapEntry> children;
};

class CSiteMap {
public:
    // Lists nested deeper than this are read as if they were this deep.
    static constexpr size_t MaxDepth = 64;

    // Whatever can be read: a damaged file gives the entries before the damage
    // and never fails.
    static std::vector<SiteMapEntry> Parse(std::string_view text);
};

} // namespace help
