#include "outside/tessel/setup/BindingSetup.h"

#include "common/markup/AttributeValue.h"
#include "common/markup/XmlDocument.h"
#include "outside/tessel/base/AsciiText.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace tessel {

namespace {

const char* const Prolog = "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n";
const char* const Epilog = "</Orlan>\r\n";

struct Element {
    std::optional<BindingKind> kind; // none for an element of no kind, kept as it is
    std::string text; // the element as written, without the whitespace after it
};

// Moves to the root of a definitions text: <Orlan> or <Tessel>.
bool EnterRoot(CXmlDocument& document, const std::string& text, std::string& error)
{
    if (!document.Load(text.c_str())) {
        error = document.GetError();
        return false;
    }
    if (document.FindElement("Orlan"))
        return true;
    document.Load(text.c_str());
    if (document.FindElement("Tessel"))
        return true;
    error = "the root element is neither Orlan nor Tessel";
    return false;
}

// The elements of the text, in their order.
bool ReadElements(const std::string& text, std::vector<Element>& elements, std::string& error)
{
    CXmlDocument document;
    if (!EnterRoot(document, text, error))
        return false;
    const std::string whole = document.GetText();
    while (document.FindChildElement()) {
        BindingKind found {};
        std::optional<BindingKind> kind;
        if (BindingKindOf(document.GetChildTagName(), found))
            kind = found;
        document.EnterElement();
        const std::string type = AsciiUpper(document.GetAttribute("Type"));
        size_t begin = 0;
        size_t end = 0;
        if (type != "DELETE" && type != "DELETEALL" && document.GetElementRange(begin, end)) {
            std::string element = whole.substr(begin, end - begin);
            element.erase(element.find_last_not_of(" \t\r\n") + 1);
            elements.push_back({ kind, std::move(element) });
        }
        document.LeaveElement();
    }
    return true;
}

// Where the start tag of an element's text ends: the index of its '>' (a
// quoted value may hold one), npos when it has none.
size_t StartTagEnd(const std::string& element)
{
    char quote = 0;
    for (size_t i = 0; i < element.size(); ++i) {
        const char c = element[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

bool IsOptionName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (!(std::isalnum(byte) || c == '-' || c == '_' || c == '.'))
            return false;
    }
    return !std::isdigit(static_cast<unsigned char>(name[0])) && name[0] != '-' && name[0] != '.';
}

// The setup writes a dataset's display options packed into one attribute,
// Style="FixedRows:yes;Single-Select:no;Single-Select-Color:#C0C0C0;", but
// reads each option from an attribute of its own. The grid keeps them as
// their own attributes, so that the next setup finds them. An element whose
// style holds anything else than name:value pairs is kept as written.
std::string UnpackStyle(const std::string& element)
{
    CXmlDocument document;
    if (!document.Load(element.c_str()) || !document.FindElement())
        return element;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string style;
    bool hasStyle = false;
    for (int n = 0;; ++n) {
        const std::string name = document.GetAttributeName(n);
        if (name.empty())
            break;
        if (AsciiUpper(name) == "STYLE") {
            hasStyle = true;
            style = document.GetAttribute(name.c_str());
            continue;
        }
        attributes.emplace_back(name, document.GetAttribute(name.c_str()));
    }
    const size_t tagEnd = StartTagEnd(element);
    const size_t nameEnd = element.find_first_of(" \t\r\n/>", 1);
    if (!hasStyle || tagEnd == std::string::npos || nameEnd == std::string::npos)
        return element;
    size_t at = 0;
    while (at < style.size()) {
        size_t end = style.find(';', at);
        if (end == std::string::npos)
            end = style.size();
        const std::string pair = style.substr(at, end - at);
        at = end + 1;
        if (pair.empty())
            continue;
        const size_t colon = pair.find(':');
        const std::string name = pair.substr(0, colon);
        if (colon == std::string::npos || !IsOptionName(name))
            return element;
        const std::string value = pair.substr(colon + 1);
        auto same = std::find_if(attributes.begin(), attributes.end(),
            [&](const auto& attribute) { return AsciiUpper(attribute.first) == AsciiUpper(name); });
        if (same != attributes.end())
            same->second = value;
        else
            attributes.emplace_back(name, value);
    }
    std::string text = element.substr(0, nameEnd);
    for (const auto& [name, value] : attributes)
        text += " " + name + "='" + markup::EncodeValue(value) + "'";
    const bool empty = tagEnd > 0 && element[tagEnd - 1] == '/';
    return text + (empty ? " " : "") + element.substr(empty ? tagEnd - 1 : tagEnd);
}

std::string Write(const std::vector<Element>& elements)
{
    if (elements.empty())
        return {};
    std::string text = Prolog;
    for (const Element& element : elements)
        text += element.text + "\r\n";
    return text + Epilog;
}

} // namespace

std::string CBindingSetup::Definitions(const std::string& bindings, BindingKind kind)
{
    std::vector<Element> elements;
    std::string error;
    if (bindings.empty() || !ReadElements(bindings, elements, error))
        return {};
    std::erase_if(elements, [kind](const Element& element) { return element.kind != kind; });
    // Reports saved or imported with packed options hand them over unpacked too.
    if (kind == BindingKind::Datasets)
        for (Element& element : elements)
            element.text = UnpackStyle(element.text);
    return Write(elements);
}

bool CBindingSetup::Apply(
    const std::string& bindings, BindingKind kind, const std::string& answer, std::string& result, std::string& error)
{
    result = bindings;
    if (answer.find_first_not_of(" \t\r\n") == std::string::npos)
        return true;
    std::vector<Element> answered;
    if (!ReadElements(answer, answered, error)) {
        error = "The setup's answer is not a definitions text: " + error;
        return false;
    }
    // Definitions that cannot be read are not overwritten.
    std::vector<Element> elements;
    if (!bindings.empty() && !ReadElements(bindings, elements, error)) {
        error = "The report's definitions cannot be read (" + error + "); the setup's answer is not applied";
        return false;
    }
    std::erase_if(elements, [kind](const Element& element) { return element.kind == kind; });
    for (Element& element : answered) {
        if (element.kind != kind)
            continue;
        if (kind == BindingKind::Datasets)
            element.text = UnpackStyle(element.text);
        elements.push_back(std::move(element));
    }
    result = Write(elements);
    return true;
}

} // namespace tessel
