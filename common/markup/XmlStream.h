#pragma once

// A forward-only reader of a markup text: it stops at each start and end tag
// and keeps nothing of what it passed, so a text of millions of elements is
// read in the memory of one tag. Bytes are code page 936 as everywhere in
// the suite; names and values are views into the text, values decoded on
// request (the five standard entities, as CXmlDocument does).
//
//     CXmlStream stream(text);
//     while (stream.Next() == CXmlStream::Start) {
//         stream.Name(); stream.Attribute("row"); ...
//         stream.Skip(); // or go on into its children
//     }
//
// Prologs, comments, declarations, character data sections and text between
// tags are passed over. Only the first element (the root) is read; what
// follows its end is not looked at. A malformed text ends in Error, with
// Why() telling what went wrong and where.

#include <string>
#include <string_view>
#include <vector>

class CXmlStream {
public:
    enum Token { Start, End, Done, Error };

    explicit CXmlStream(std::string_view text);

    // The next start or end tag. An empty element ("<a/>") gives Start and
    // then End. After the root's End, Done.
    Token Next();
    // Passes over the content of the element whose Start was just read, up to
    // and including its End. False (and Error from then on) when it is
    // malformed.
    bool Skip();

    // The tag's name (Start and End).
    std::string_view Name() const { return m_name; }
    // Elements open around the current tag (the root's Start is at 0).
    int Depth() const { return m_depth; }

    // The attributes of the current start tag, in order.
    size_t AttributeCount() const { return m_attributes.size(); }
    std::string_view AttributeName(size_t index) const { return m_attributes[index].name; }
    std::string AttributeValue(size_t index) const;
    // The first attribute whose name matches `name` (letter case aside, as
    // CXmlDocument matches names), decoded; "" when there is none.
    std::string Attribute(std::string_view name) const;

    std::string Why() const { return m_error; }

private:
    struct Attr {
        std::string_view name;
        std::string_view raw;
    };

    Token Fail(const std::string& why);
    bool SkipOther(); // at "<?" or "<!"
    bool ReadStartTag();
    bool ReadEndTag();
    std::string Where() const;

    std::string_view m_text;
    size_t m_pos = 0;
    std::string_view m_name;
    std::vector<Attr> m_attributes;
    std::vector<std::string_view> m_open; // names of the open elements
    int m_depth = 0;
    bool m_pendingEnd = false; // an empty element's End comes next
    bool m_rootDone = false;
    bool m_failed = false;
    std::string m_error;
};
