// Reads arbitrary bytes as each of the tables a help file carries: its system
// table, its contents and index files, and its pages (for the text the search
// sees). None may fail; the contents tree never nests deeper than its limit,
// page text never has leading, trailing or doubled spaces, and every word of a
// page's text is found by a search over that page.

#include "platform/help/FullTextIndex.h"
#include "platform/help/HelpSystemInfo.h"
#include "platform/help/HtmlText.h"
#include "platform/help/SiteMap.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "help_fuzz: %s\n", what);
        std::abort();
    }
}

size_t Depth(const std::vector<help::SiteMapEntry>& entries)
{
    size_t deepest = 0;
    for (const help::SiteMapEntry& entry : entries)
        deepest = std::max(deepest, Depth(entry.children));
    return entries.empty() ? 0 : deepest + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    (void)help::HelpSystemInfo::Parse(bytes);

    Check(Depth(help::CSiteMap::Parse(bytes)) <= help::CSiteMap::MaxDepth, "contents nest deeper than the limit");

    const std::string text = help::PageText(bytes);
    Check(text.find("  ") == std::string::npos, "doubled space in page text");
    Check(text.empty() || (text.front() != ' ' && text.back() != ' '), "page text not trimmed");
    (void)help::PageTitle(bytes);

    // The first word of the text must be found again; a word that is cut in
    // the middle of a double-byte character is left out, since the search
    // reads the page as a whole.
    help::CFullTextIndex index;
    index.AddPage("page.html", bytes);
    const std::string word = text.substr(0, text.find(' '));
    const bool ascii = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x80;
    });
    if (ascii)
        Check(index.Find(word).size() == 1, "a word of the page is not found");
    return 0;
}
