/*
 * Trims the listed blanks from both ends of a text and tells whether a text is a plain http
 * address.
 */
#include "components/mendor/Text.h"

#include "platform/base/AnsiText.h"

namespace mendor {

namespace {

constexpr std::string_view Blanks = " \t\r\n\v\f";

} // namespace

std::string TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(Blanks);
    return std::string(text.substr(first, last - first + 1));
}

bool IsHttpAddress(std::string_view text, std::size_t minimumLength)
{
    const std::string address = base::UpperAscii(TrimBlanks(text));
    return address.size() > minimumLength && address.starts_with("HTTP://");
}

} // namespace mendor
