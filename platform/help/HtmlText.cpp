/*
 * Turns the help file's HTML pages into plain text. PageText copies the text between tags into one
 * string, putting a space where each tag or comment stood and dropping the bodies of script and
 * style elements. It then decodes character references and folds white space. PageTitle finds the
 * title element and passes its inner HTML through PageText. DecodeCharacterReferences hands each
 * '&' to DecodeReference; anything that is not a reference it knows is copied unchanged.
 */
#include "platform/help/HtmlText.h"

#include "platform/base/CodePage.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace help {

namespace {

// One character reference ("&amp;", "&#26412;", "&#x672C;") at the start of
// `text`; its length goes to `used`. Nothing when it is not one.
std::optional<std::string> DecodeReference(std::string_view text, size_t& used)
{
    const size_t end = text.find(';');
    // The ';' must come within 10 characters of the '&'. For "&#x672C;" the ';' is at 7, so it
    // qualifies; a lone '&' in prose with no ';' close by stays as written.
    if (end == std::string_view::npos || end > 10)
        return std::nullopt;
    // The body leaves out the '&' and the ';'. For "&amp;", end is 4, the body is "amp" and used
    // is 5.
    const std::string_view body = text.substr(1, end - 1);
    used = end + 1;
    // Names match case-sensitively, so "&AMP;" stays as written. "&nbsp;" becomes a plain space,
    // which PageText then folds into the white space around it.
    static constexpr std::pair<std::string_view, std::string_view> Named[]
        = { { "amp", "&" }, { "lt", "<" }, { "gt", ">" }, { "quot", "\"" }, { "apos", "'" }, { "nbsp", " " } };
    for (const auto& [name, value] : Named) {
        if (body == name)
            return std::string(value);
    }
    if (body.size() < 2 || body[0] != '#')
        return std::nullopt;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty())
        return std::nullopt;
    unsigned long code = 0;
    for (char c : digits) {
        // For a decimal reference, a hex letter gives -1 and rejects the whole reference. For a
        // hex reference, 'C' gives 'c' - 'a' + 10 = 12.
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
            : hex && std::isxdigit(static_cast<unsigned char>(c))
            ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
            : -1;
        if (digit < 0)
            return std::nullopt;
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        // The check runs after every digit, so a long digit run cannot overflow. Anything past one
        // UTF-16 unit, such as "&#65536;", is rejected and left as written.
        if (code > 0xFFFF)
            return std::nullopt;
    }
    // "&#0;" and "&#x0;" are rejected rather than producing a NUL.
    if (code == 0)
        return std::nullopt;
    return base::Utf16ToAnsi(std::u16string(1, static_cast<char16_t>(code)));
}

} // namespace

std::string DecodeCharacterReferences(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        size_t used = 0;
        if (text[i] == '&') {
            if (auto reference = DecodeReference(text.substr(i), used)) {
                decoded += *reference;
                // Subtracting one lets the loop's ++i step past the ';'. For "&amp;", used is 5, i
                // moves 4, then ++i lands on the character after the ';'.
                i += used - 1;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

namespace {

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Where `needle` (lower-case ASCII) starts in `text` at or after `from`,
// ignoring ASCII case.
size_t FindIgnoringCase(std::string_view text, std::string_view needle, size_t from)
{
    if (needle.size() > text.size())
        return std::string_view::npos;
    for (size_t i = from; i + needle.size() <= text.size(); ++i) {
        size_t j = 0;
        while (j < needle.size() && Lower(text[i + j]) == needle[j])
            ++j;
        if (j == needle.size())
            return i;
    }
    return std::string_view::npos;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

} // namespace

std::string PageText(std::string_view html)
{
    std::string visible;
    size_t position = 0;
    while (position < html.size()) {
        const size_t open = html.find('<', position);
        visible.append(
            html.substr(position, open == std::string_view::npos ? std::string_view::npos : open - position));
        if (open == std::string_view::npos)
            break;
        // The space keeps words on either side of "<br>" or "</td><td>" apart; the white-space
        // pass below folds repeated spaces.
        visible += ' ';
        size_t end;
        // A comment ends only at "-->", so a '>' inside it does not end it. An unclosed comment or
        // tag swallows the rest of the page.
        if (html.substr(open, 4) == "<!--") {
            end = html.find("-->", open + 4);
            end = end == std::string_view::npos ? html.size() : end + 3;
        } else {
            end = html.find('>', open);
            end = end == std::string_view::npos ? html.size() : end + 1;
            // Scripts and style sheets are not text a reader sees.
            for (std::string_view element : { std::string_view("script"), std::string_view("style") }) {
                // For an opening script or style tag, skipping goes on to the next "</script" or
                // "</style", in any case. Position lands on that closing tag, which the next round
                // removes as an ordinary tag.
                if (FindIgnoringCase(html.substr(open + 1, element.size()), element, 0) == 0) {
                    const std::string closing = "</" + std::string(element);
                    const size_t close = FindIgnoringCase(html, closing, end);
                    end = close == std::string_view::npos ? html.size() : close;
                }
            }
        }
        position = end;
    }
    // References are decoded only after tags are gone, so "&lt;b&gt;" shows as the text "<b>" and
    // is never taken as a tag.
    const std::string decoded = DecodeCharacterReferences(visible);
    std::string text;
    text.reserve(decoded.size());
    // White space at the start is dropped because text is still empty, and each run becomes one
    // space: " a \n\t b " becomes "a b" once the final space is removed below.
    for (char c : decoded) {
        if (IsSpace(c)) {
            if (!text.empty() && text.back() != ' ')
                text += ' ';
        } else {
            text += c;
        }
    }
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string PageTitle(std::string_view html)
{
    const size_t open = FindIgnoringCase(html, "<title", 0);
    if (open == std::string_view::npos)
        return {};
    // The first '>' after "<title" ends the start tag, so attributes on the title are skipped.
    const size_t start = html.find('>', open);
    if (start == std::string_view::npos)
        return {};
    const size_t close = FindIgnoringCase(html, "</title", start);
    // With no closing tag, the rest of the page is the title. PageText removes nested tags and
    // decodes references here as it does for a page.
    return PageText(
        html.substr(start + 1, close == std::string_view::npos ? std::string_view::npos : close - start - 1));
}

} // namespace help
