#pragma once

// Reading the text of the help file's HTML pages, which are in code page 936.

#include <string>
#include <string_view>

namespace help {

// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;" and numeric references
// become their characters (in code page 936); anything else stays as written.
std::string DecodeCharacterReferences(std::string_view text);

// The text a reader sees: tags, comments, scripts and style sheets removed,
// references decoded, runs of white space made one space.
std::string PageText(std::string_view html);

// The text of the page's <title>, or empty.
std::string PageTitle(std::string_view html);

} // namespace help
