#pragma once

// Texts of the report inside attribute values: line breaks and tabs are
// written as \n, \r and \t and a backslash as \\, so that values survive
// readers that fold white space; then the five markup characters become
// entities. Both steps work byte by byte, so every code page 936 text comes
// back exactly.

#include <string>
#include <string_view>

namespace tessel {

// Appends name='value' (with a leading blank) to `out`.
void AppendAttribute(std::string& out, std::string_view name, std::string_view value);
// Appends name='number'.
void AppendAttribute(std::string& out, std::string_view name, long long number);
// The text an attribute value (as the markup reader decodes it) stands for.
std::string UnescapeText(std::string_view value);

// "#RRGGBB" for a colour (red in the low byte); false when `text` is not one.
std::string ColourText(unsigned colour);
bool ReadColour(std::string_view text, unsigned& colour);
// A whole decimal integer in [low, high]; false otherwise.
bool ReadInteger(std::string_view text, long long low, long long high, long long& value);

} // namespace tessel
