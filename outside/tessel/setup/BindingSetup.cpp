#include "outside/tessel/setup/BindingSetup.h"

#include "common/markup/XmlDocument.h"
#include "outside/tessel/base/AsciiText.h"

#include <optional>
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
        if (CBindingSetup::KindOf(document.GetChildTagName(), found))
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

bool CBindingSetup::KindOf(const std::string& tag, BindingKind& kind)
{
    const std::string upper = AsciiUpper(tag);
    if (upper == "ALIASSET")
        kind = BindingKind::AliasSets;
    else if (upper == "KALDRA")
        kind = BindingKind::Datasets;
    else if (upper == "XFORMS" || upper == "XFORM" || upper == "FORM")
        kind = BindingKind::PostForms;
    else
        return false;
    return true;
}

std::string CBindingSetup::Definitions(const std::string& bindings, BindingKind kind)
{
    std::vector<Element> elements;
    std::string error;
    if (bindings.empty() || !ReadElements(bindings, elements, error))
        return {};
    std::erase_if(elements, [kind](const Element& element) { return element.kind != kind; });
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
        if (element.kind == kind)
            elements.push_back(std::move(element));
    }
    result = Write(elements);
    return true;
}

} // namespace tessel
