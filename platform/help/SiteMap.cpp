/*
 * Reads the HTML list format of contents and index files into a tree of SiteMapEntry by scanning
 * from one '<' to the next; text outside tags is never read. ReadTag splits each tag into its
 * name, closing flag and attributes, all viewing the input. Parse keeps a stack of the lists that
 * open <UL> tags add to. It builds an entry from a sitemap <OBJECT> to its </OBJECT>, filling it
 * from the <param> tags in between.
 */
#include "platform/help/SiteMap.h"

#include "platform/help/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace help {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The name and attributes are string_views into the parsed text, so a Tag must not outlive that
// text.
struct Tag {
    std::string_view name;
    bool closing = false;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
};

// Reads the tag that starts at `text[position]` ('<') and moves past it.
Tag ReadTag(std::string_view text, size_t& position)
{
    Tag tag;
    size_t i = position + 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const size_t nameStart = i;
    // The name ends at white space, '>' or '/', so "<br/>" has the name "br".
    while (i < text.size() && !IsSpace(text[i]) && text[i] != '>' && text[i] != '/')
        ++i;
    tag.name = text.substr(nameStart, i - nameStart);
    while (i < text.size() && text[i] != '>') {
        // Stray white space and '/' between attributes are skipped, so self-closing tags read like
        // others.
        if (IsSpace(text[i]) || text[i] == '/') {
            ++i;
            continue;
        }
        const size_t attributeStart = i;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>')
            ++i;
        const std::string_view name = text.substr(attributeStart, i - attributeStart);
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        std::string_view value;
        // Values may be double-quoted, single-quoted or bare; a bare value runs to white space or
        // '>'. An attribute without '=' gets an empty value.
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && IsSpace(text[i]))
                ++i;
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                const size_t valueStart = i;
                while (i < text.size() && text[i] != quote)
                    ++i;
                value = text.substr(valueStart, i - valueStart);
                // An unterminated quote runs the value to the end of the text, which also ends the
                // loop.
                if (i < text.size())
                    ++i;
            } else {
                const size_t valueStart = i;
                while (i < text.size() && !IsSpace(text[i]) && text[i] != '>')
                    ++i;
                value = text.substr(valueStart, i - valueStart);
            }
        }
        // A '=' with no name before it gives an empty name; that pair is dropped.
        if (!name.empty())
            tag.attributes.emplace_back(name, value);
    }
    // If the tag never closes, position goes to the end of the text, which ends Parse's loop.
    position = i < text.size() ? i + 1 : text.size();
    return tag;
}

std::string_view Attribute(const Tag& tag, std::string_view name)
{
    // The first attribute matching in any case wins. A missing attribute gives an empty view, the
    // same as an empty value.
    for (const auto& [attributeName, value] : tag.attributes) {
        if (EqualsIgnoringCase(attributeName, name))
            return value;
    }
    return {};
}

} // namespace

std::vector<SiteMapEntry> CSiteMap::Parse(std::string_view text)
{
    std::vector<SiteMapEntry> top;
    // The list each open <UL> adds to; the outermost is `top`.
    std::vector<std::vector<SiteMapEntry>*> lists { &top };
    // How many <UL> were opened beyond the depth limit or before any entry.
    std::vector<bool> opened;
    std::optional<SiteMapEntry> current;

    size_t position = 0;
    while ((position = text.find('<', position)) != std::string_view::npos) {
        if (text.substr(position, 4) == "<!--") {
            const size_t end = text.find("-->", position + 4);
            position = end == std::string_view::npos ? text.size() : end + 3;
            continue;
        }
        const Tag tag = ReadTag(text, position);
        if (EqualsIgnoringCase(tag.name, "ul")) {
            if (!tag.closing) {
                std::vector<SiteMapEntry>* list = lists.back();
                // A <UL> nests under the last entry of the current list only when that list has an
                // entry and the stack holds fewer than MaxDepth lists. Otherwise its items join
                // the current list; a <UL> at the very start, for example, adds to top.
                const bool nests = !list->empty() && lists.size() < MaxDepth;
                if (nests)
                    lists.push_back(&list->back().children);
                // Each <UL> records whether it pushed, so its </UL> pops only what it pushed. A
                // </UL> with no open <UL> is ignored.
                opened.push_back(nests);
            } else if (!opened.empty()) {
                if (opened.back())
                    lists.pop_back();
                opened.pop_back();
            }
        } else if (EqualsIgnoringCase(tag.name, "object")) {
            if (!tag.closing) {
                // Only objects of type text/sitemap start an entry. Another sitemap object opening
                // before </OBJECT> replaces the unfinished entry.
                if (EqualsIgnoringCase(Attribute(tag, "type"), "text/sitemap"))
                    current.emplace();
            } else if (current) {
                // Entries are appended only to the innermost list. This keeps the stacked pointers
                // to outer entries' children valid, since no outer vector grows while a deeper
                // list is open.
                lists.back()->push_back(std::move(*current));
                current.reset();
            }
        } else if (current && !tag.closing && EqualsIgnoringCase(tag.name, "param")) {
            const std::string_view name = Attribute(tag, "name");
            const std::string_view value = Attribute(tag, "value");
            // An index keyword may name several topics; the first one opens.
            if (EqualsIgnoringCase(name, "Name") && current->name.empty())
                current->name = DecodeCharacterReferences(value);
            else if (EqualsIgnoringCase(name, "Local") && current->local.empty())
                current->local = DecodeCharacterReferences(value);
        }
    }
    // An object still open when the text ends is kept, so a cut-off file keeps its last entry.
    if (current)
        lists.back()->push_back(std::move(*current));
    return top;
}

} // namespace help
