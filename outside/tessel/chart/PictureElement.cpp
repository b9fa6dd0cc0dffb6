/*
 * Parses one picture item's element text for its src and data attributes, and rewrites them. Each
 * parse wraps the text in an Orlan root so a bare element can be loaded. After a change, the text
 * is serialised again with that root stripped, and the attributes are read afresh so that Source,
 * Data and IsValid follow Text.
 */
#include "outside/tessel/chart/PictureElement.h"

#include "common/markup/XmlDocument.h"
#include "outside/tessel/base/AsciiText.h"

namespace tessel {
namespace {

// Enters the element of `text`; false when it holds none.
bool EnterOnlyElement(CXmlDocument& doc, const std::string& text)
{
    const std::string wrapped = "<Orlan>" + text + "</Orlan>";
    return doc.Load(wrapped.c_str()) && doc.FindElement("Orlan") && doc.FindChildElement() && doc.EnterElement();
}

// The inside of the wrapping element of `text`.
std::string Unwrapped(const std::string& text)
{
    static constexpr std::string_view Open = "<Orlan>";
    static constexpr std::string_view Close = "</Orlan>";
    if (!text.starts_with(Open) || !text.ends_with(Close))
        return text;
    return text.substr(Open.size(), text.size() - Open.size() - Close.size());
}

} // namespace

CPictureElement::CPictureElement(std::string element)
    : m_text(std::move(element))
{
    Read();
}

void CPictureElement::Read()
{
    m_source.clear();
    m_data.clear();
    CXmlDocument doc;
    m_valid = EnterOnlyElement(doc, m_text);
    if (!m_valid)
        return;
    // Attribute names are compared upper-cased; when one repeats in another letter case, the later
    // value wins.
    for (int n = 0;; ++n) {
        const std::string name = doc.GetAttributeName(n);
        if (name.empty())
            break;
        const std::string upper = AsciiUpper(name);
        if (upper == "DATA")
            m_data = doc.GetAttribute(name.c_str());
        else if (upper == "SRC")
            m_source = doc.GetAttribute(name.c_str());
    }
}

void CPictureElement::Set(const char* name, const std::string& value)
{
    CXmlDocument doc;
    if (!EnterOnlyElement(doc, m_text))
        return;
    // The attribute keeps the spelling it has.
    std::string spelling = name;
    for (int n = 0;; ++n) {
        const std::string present = doc.GetAttributeName(n);
        if (present.empty())
            break;
        // Reusing the spelling already present makes "data" update an existing "Data" instead of
        // adding a second attribute.
        if (AsciiUpper(present) == AsciiUpper(spelling))
            spelling = present;
    }
    // When the element cannot be entered or the attribute cannot be set, the text stays as it was
    // and nothing is read again.
    if (!doc.SetAttribute(spelling.c_str(), value.c_str()))
        return;
    m_text = Unwrapped(doc.GetText());
    Read();
}

void CPictureElement::SetData(const std::string& base64)
{
    Set("data", base64);
}

void CPictureElement::ClearSource()
{
    if (!m_source.empty())
        Set("src", "");
}

} // namespace tessel
