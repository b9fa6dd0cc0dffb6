/*
 * Pulls tags one at a time out of a text held as a view. Next finds each '<' and passes it on:
 * "<?" and "<!" constructs go to SkipOther, end tags to ReadEndTag and start tags to ReadStartTag,
 * which parse in place and leave m_pos just past what they read. A stack of open names (m_open)
 * checks that each end tag closes the innermost open element and sets the depth reported with each
 * token. An empty element is never pushed; the following Next delivers its End through
 * m_pendingEnd. The first failure is kept with its line number, and every later call returns
 * Error.
 */
#include "common/markup/XmlStream.h"

#include "common/markup/AttributeValue.h"
#include "common/markup/ScanToken.h"

namespace {

bool IsSpace(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

// Bytes that end a tag or attribute name.
bool EndsName(char byte)
{
    // A name runs until one of these bytes, so "<a/>" yields the name "a" and "x=1" the attribute
    // name "x".
    return IsSpace(byte) || byte == '=' || byte == '/' || byte == '>' || byte == '<' || byte == '\0';
}

} // namespace

CXmlStream::CXmlStream(std::string_view text)
    : m_text(text)
{
}

CXmlStream::Token CXmlStream::Fail(const std::string& why)
{
    // Only the first failure is recorded; later failures keep its message and position.
    if (!m_failed) {
        m_failed = true;
        m_error = why + Where();
    }
    return Error;
}

std::string CXmlStream::Where() const
{
    size_t line = 1;
    const size_t end = std::min(m_pos, m_text.size());
    for (size_t i = 0; i < end; ++i)
        line += m_text[i] == '\n' ? 1 : 0;
    return " (line " + std::to_string(line) + ")";
}

bool CXmlStream::SkipOther()
{
    // m_pos stands on '<', followed by '?' or '!'.
    auto skipPast = [this](std::string_view end) {
        // Searching from m_pos + 2 keeps the opener's own bytes out of the match; m_pos moves past
        // the closing marker only when one is found.
        const size_t found = m_text.find(end, m_pos + 2);
        if (found == std::string_view::npos)
            return false;
        m_pos = found + end.size();
        return true;
    };
    // m_text[m_pos + 1] exists because Next calls here only when tag + 1 lies inside the text.
    if (m_text[m_pos + 1] == '?')
        return skipPast("?>");
    if (m_text.substr(m_pos, 4) == "<!--")
        return skipPast("-->");
    if (m_text.substr(m_pos, 9) == "<![CDATA[")
        return skipPast("]]>");
    // A declaration, perhaps with an internal subset in brackets.
    int brackets = 0;
    char quote = 0;
    // Quoted text and bracketed internal subsets may hold '>' bytes, so only a '>' outside quotes
    // at bracket depth zero or below ends the declaration; in <!DOCTYPE a [<!ENTITY b "x">]> the
    // '>' inside the brackets is passed over.
    for (size_t i = m_pos + 2; i < m_text.size(); ++i) {
        const char byte = m_text[i];
        if (quote) {
            quote = byte == quote ? 0 : quote;
        } else if (byte == '"' || byte == '\'') {
            quote = byte;
        } else if (byte == '[') {
            ++brackets;
        } else if (byte == ']') {
            --brackets;
        } else if (byte == '>' && brackets <= 0) {
            m_pos = i + 1;
            return true;
        }
    }
    return false;
}

bool CXmlStream::ReadStartTag()
{
    // m_pos stands on '<'.
    size_t pos = m_pos + 1;
    const size_t nameStart = pos;
    while (pos < m_text.size() && !EndsName(m_text[pos]))
        ++pos;
    // An empty name, as in "< a>" or "<>", fails; Fail returns Error here, so the comparison makes
    // the method return false.
    if (pos == nameStart) {
        m_pos = pos;
        return Fail("a tag has no name") != Error;
    }
    m_name = m_text.substr(nameStart, pos - nameStart);
    // Attributes of the previous tag are dropped first, so on failure the list holds only those
    // read so far.
    m_attributes.clear();
    for (;;) {
        while (pos < m_text.size() && IsSpace(m_text[pos]))
            ++pos;
        if (pos >= m_text.size()) {
            m_pos = pos;
            return Fail("the text ends inside the tag <" + std::string(m_name) + ">") != Error;
        }
        const char byte = m_text[pos];
        if (byte == '>') {
            m_pos = pos + 1;
            m_pendingEnd = false;
            return true;
        }
        // A '/' is accepted only directly before '>', marking an empty element whose End Next
        // reports on its following call.
        if (byte == '/') {
            if (pos + 1 >= m_text.size() || m_text[pos + 1] != '>') {
                m_pos = pos;
                return Fail("a stray '/' in the tag <" + std::string(m_name) + ">") != Error;
            }
            m_pos = pos + 2;
            m_pendingEnd = true;
            return true;
        }
        const size_t attrStart = pos;
        while (pos < m_text.size() && !EndsName(m_text[pos]))
            ++pos;
        Attr attr;
        attr.name = m_text.substr(attrStart, pos - attrStart);
        while (pos < m_text.size() && IsSpace(m_text[pos]))
            ++pos;
        // Every attribute needs '=' and a quoted value; a bare name such as "checked" fails here.
        if (attr.name.empty() || pos >= m_text.size() || m_text[pos] != '=') {
            m_pos = pos;
            return Fail("the attribute '" + std::string(attr.name) + "' of <" + std::string(m_name) + "> has no value")
                != Error;
        }
        ++pos;
        while (pos < m_text.size() && IsSpace(m_text[pos]))
            ++pos;
        const char quote = pos < m_text.size() ? m_text[pos] : '\0';
        // The value ends at the next byte equal to its opening quote, so a double-quoted value may
        // hold single quotes and the reverse; entities stay undecoded in raw until a value is
        // asked for.
        const size_t close = quote == '"' || quote == '\'' ? m_text.find(quote, pos + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            m_pos = pos;
            return Fail("the value of '" + std::string(attr.name) + "' in <" + std::string(m_name)
                       + "> is not quoted or not closed")
                != Error;
        }
        attr.raw = m_text.substr(pos + 1, close - pos - 1);
        m_attributes.push_back(attr);
        pos = close + 1;
    }
}

bool CXmlStream::ReadEndTag()
{
    // m_pos stands on "</".
    size_t pos = m_pos + 2;
    const size_t nameStart = pos;
    while (pos < m_text.size() && !EndsName(m_text[pos]))
        ++pos;
    std::string_view name = m_text.substr(nameStart, pos - nameStart);
    while (pos < m_text.size() && IsSpace(m_text[pos]))
        ++pos;
    if (pos >= m_text.size() || m_text[pos] != '>') {
        m_pos = pos;
        return Fail("the end tag </" + std::string(name) + "> is not completed") != Error;
    }
    // Names compare through markup::NameMatches, and m_name then takes the spelling stored at the
    // start tag, so Name() on End reads as it did on Start.
    if (m_open.empty() || !markup::NameMatches(name, m_open.back())) {
        m_pos = pos;
        return Fail("the end tag </" + std::string(name) + "> does not close <"
                   + std::string(m_open.empty() ? std::string_view() : m_open.back()) + ">")
            != Error;
    }
    m_name = m_open.back();
    m_open.pop_back();
    m_pos = pos + 1;
    return true;
}

CXmlStream::Token CXmlStream::Next()
{
    if (m_failed)
        return Error;
    if (m_rootDone)
        return Done;
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_attributes.clear();
        // The empty element was never pushed, so its End reports the same depth as its Start.
        m_depth = static_cast<int>(m_open.size());
        if (m_open.empty())
            m_rootDone = true;
        return End;
    }
    for (;;) {
        const size_t tag = m_text.find('<', m_pos);
        // A '<' as the text's last byte counts as running out of text.
        if (tag == std::string_view::npos || tag + 1 >= m_text.size()) {
            m_pos = m_text.size();
            return Fail(m_open.empty() ? "the text holds no element"
                                       : "the text ends before </" + std::string(m_open.back()) + ">");
        }
        m_pos = tag;
        const char next = m_text[tag + 1];
        if (next == '?' || next == '!') {
            if (!SkipOther())
                return Fail("a comment or declaration is not closed");
            continue;
        }
        if (next == '/') {
            if (!ReadEndTag())
                return Error;
            m_attributes.clear();
            // Depth after the pop equals that of the matching Start: root Start 0, child Start 1,
            // child End 1, root End 0.
            m_depth = static_cast<int>(m_open.size());
            if (m_open.empty())
                m_rootDone = true;
            return End;
        }
        if (!ReadStartTag())
            return Error;
        // Depth is taken before the push, so the root's Start is at 0 and its children's at 1.
        m_depth = static_cast<int>(m_open.size());
        // An empty element is not opened: its End comes with the next call.
        if (!m_pendingEnd)
            m_open.push_back(m_name);
        return Start;
    }
}

bool CXmlStream::Skip()
{
    if (m_failed)
        return false;
    // m_depth still holds the Start's depth, and the matching End reports it again, ending the
    // loop; nested Ends report larger depths and pass by. After an empty element's Start the very
    // next End matches.
    const int depth = m_depth;
    for (;;) {
        Token token = Next();
        if (token == Error)
            return false;
        if (token == Done)
            return true;
        if (token == End && m_depth == depth)
            return true;
    }
}

std::string CXmlStream::AttributeValue(size_t index) const
{
    // Decoding happens on each call, building a new string from the raw view.
    return markup::DecodeValue(m_attributes[index].raw);
}

std::string CXmlStream::Attribute(std::string_view name) const
{
    // The first matching name wins; later attributes with the same name are never reached.
    for (const Attr& attr : m_attributes) {
        if (markup::NameMatches(attr.name, name))
            return markup::DecodeValue(attr.raw);
    }
    return {};
}
