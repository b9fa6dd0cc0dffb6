/*
 * Recognises and takes apart command URLs. PrefixLength matches a prefix in any letter case,
 * ParseCommandUrl checks the NAME(ARGUMENTS) shape, and SplitArguments cuts the text inside the
 * parentheses and strips quotes from each piece.
 */
#include "designer/web/CommandUrl.h"

#include "platform/base/AnsiText.h"

namespace {

const char* const Prefixes[] = { "TESSEL:", "ORLAN:" };

bool IsQuote(char c)
{
    return c == '\'' || c == '"';
}

std::string WithoutQuotes(std::string piece)
{
    if (!piece.empty() && IsQuote(piece.front()))
        piece.erase(0, 1);
    if (!piece.empty() && IsQuote(piece.back()))
        piece.pop_back();
    return piece;
}

} // namespace

std::size_t CCommandUrl::PrefixLength(const std::string& url)
{
    const std::string upper = base::UpperAscii(url);
    for (const char* prefix : Prefixes) {
        const std::string text = prefix;
        // The strict size test demands at least one character after the prefix, so a bare prefix
        // gives 0.
        if (upper.size() > text.size() && upper.starts_with(text))
            return text.size();
    }
    return 0;
}

bool CCommandUrl::IsCommandUrl(const std::string& url)
{
    return PrefixLength(url) > 0;
}

std::string CCommandUrl::ParseCommandUrl(const std::string& url, std::vector<std::string>& arguments)
{
    arguments.clear();
    const std::size_t prefix = PrefixLength(url);
    if (prefix == 0)
        return {};
    const std::string body = url.substr(prefix);
    const std::size_t open = body.find('(');
    // The URL is malformed, with its arguments left empty, when the body is empty, lacks the final
    // ')', has no '(' or has an empty name.
    if (body.empty() || body.back() != ')' || open == std::string::npos || open == 0)
        return {};
    // For the body "run('a',b)" (10 characters), open is 3, so the 5 characters "'a',b" are split
    // and the name is "run".
    arguments = SplitArguments(body.substr(open + 1, body.size() - open - 2));
    return body.substr(0, open);
}

std::vector<std::string> CCommandUrl::SplitArguments(const std::string& text)
{
    std::vector<std::string> arguments;
    std::size_t start = 0;
    // Searching from position 1 keeps a comma at position 0 inside the first argument; "'a',b"
    // becomes a and b.
    std::size_t comma = text.find(',', 1);
    while (comma != std::string::npos) {
        arguments.push_back(WithoutQuotes(text.substr(start, comma - start)));
        start = comma + 1;
        comma = text.find(',', start);
    }
    arguments.push_back(WithoutQuotes(text.substr(start)));
    return arguments;
}

bool CCommandUrl::IsWebAddress(const std::string& text)
{
    return text.size() > 7 && base::UpperAscii(text.substr(0, 7)) == "HTTP://";
}
