/*
 * Merges binding definition elements from an import into a report's stored set, applying each Type
 * in document order. Merge first checks that the import holds any definition at all. It then reads
 * the stored text leniently and the import strictly with CDefinitionReader into one Definition
 * list, where each kind and upper-cased name appears once. The list is written back as a fresh
 * Orlan document. Nothing reaches the caller's output until the import has been read without a
 * refusal.
 */
#include "outside/tessel/files/BindingImport.h"

#include "common/markup/AttributeValue.h"
#include "common/markup/XmlDocument.h"
#include "outside/tessel/base/AsciiText.h"
#include "outside/tessel/files/ImportRoot.h"
#include "outside/tessel/files/TextEscape.h"
#include "outside/tessel/model/BindingKind.h"
#include "outside/tessel/model/Report.h"

#include <algorithm>
#include <vector>

namespace tessel {

namespace {

struct Definition {
    BindingKind kind;
    std::string key; // the name upper-cased
    std::string element; // as stored, ending in CR LF
};

bool IsItemOf(BindingKind kind, std::string_view tag)
{
    const std::string upper = AsciiUpper(tag);
    switch (kind) {
    case BindingKind::AliasSets:
        return upper == "ALIAS";
    case BindingKind::Datasets:
        return upper == "FIELD";
    case BindingKind::PostForms:
        // A post form can hold aliases, alias sets and datasets.
        return upper == "ALIAS" || upper == "ALIASSET" || upper == "KALDRA";
    }
    return false;
}

const char* ItemTagsOf(BindingKind kind)
{
    switch (kind) {
    case BindingKind::AliasSets:
        return "Alias";
    case BindingKind::Datasets:
        return "Field";
    case BindingKind::PostForms:
        return "Alias, AliasSet or Kaldra";
    }
    return "";
}

// Row and column numbers: empty, or within the grid's limits.
bool IsPlaceValue(std::string_view upperName, const std::string& value)
{
    long long number = 0;
    // Empty passes for every name, like Row='' on a dataset Field; names other than these four are
    // not checked.
    if (value.empty())
        return true;
    if (upperName == "ROW" || upperName == "STARTROW" || upperName == "ENDROW")
        return ReadInteger(value, 1, CReport::MaxRows, number);
    if (upperName == "COL")
        return ReadInteger(value, 1, CReport::MaxCols, number);
    return true;
}

class CDefinitionReader {
public:
    CDefinitionReader(std::vector<Definition>& definitions, bool strict)
        : m_definitions(definitions)
        , m_strict(strict)
    {
    }

    // Acts on every definition element below the root; false with the reason
    // at the first bad one (strict reading only).
    bool ReadAll(CXmlDocument& doc)
    {
        // Tags that name no binding kind are passed over; a refusal stops the loop at once,
        // leaving the definitions put before it in the list.
        while (doc.FindChildElement()) {
            BindingKind kind;
            const std::string tag = doc.GetChildTagName();
            if (!BindingKindOf(tag, kind))
                continue;
            // Enter and Leave bracket the read so that FindChildElement continues among the root's
            // children afterwards, even when the definition is refused.
            doc.EnterElement();
            const bool read = ReadDefinition(doc, tag, kind);
            doc.LeaveElement();
            if (!read)
                return false;
        }
        return true;
    }

    const std::string& Error() const { return m_error; }

private:
    bool Refuse(std::string why)
    {
        m_error = std::move(why);
        return false;
    }

    bool ReadDefinition(CXmlDocument& doc, const std::string& tag, BindingKind kind)
    {
        const std::string name = ImportAttribute(doc, "Name");
        const std::string type = AsciiUpper(ImportAttribute(doc, "Type"));
        const std::string what = "The binding definition <" + tag + " Name='" + name + "'>";
        if (type == "DELETE" || type == "DELETEALL") {
            // Removes every definition of this kind collected so far, whatever the Name, and
            // stores nothing for the delete itself.
            std::erase_if(m_definitions, [kind](const Definition& d) { return d.kind == kind; });
            return true;
        }
        // In lenient reading an unknown Type falls through and puts the definition, as Set does.
        if (m_strict && !type.empty() && type != "SET" && type != "ADD")
            return Refuse(what + " has the Type '" + ImportAttribute(doc, "Type")
                + "'; the grid knows Set, Add, Delete and DeleteAll.");
        if (m_strict && name.empty())
            return Refuse("A binding definition <" + tag + "> has no Name.");
        std::string element = std::string("<") + BindingTagOf(kind);
        // The tag written is BindingTagOf(kind), not the tag as read, while the attributes keep
        // the spelling they were read with.
        if (!AppendAttributes(doc, element, true, what))
            return false;
        std::string items;
        while (doc.FindChildElement()) {
            const std::string itemTag = doc.GetChildTagName();
            if (!IsItemOf(kind, itemTag)) {
                if (m_strict)
                    return Refuse(what + " holds a <" + itemTag + ">; its items are " + ItemTagsOf(kind) + ".");
                continue;
            }
            doc.EnterElement();
            const std::string itemName = ImportAttribute(doc, "Name");
            std::string item = "<" + itemTag;
            bool read = false;
            // Refuse only records the reason here; read staying false makes the definition fail
            // once the item element is left.
            if (m_strict && itemName.empty())
                Refuse(what + " holds a <" + itemTag + "> without Name.");
            else
                read = AppendAttributes(doc, item, false, what + ", item '" + itemName + "',");
            doc.LeaveElement();
            if (!read)
                return false;
            items += item + " />\r\n";
        }
        // Example: a definition with no items becomes "<Tag Name='x' />" and a CR LF; one with
        // items becomes an open tag, the item lines and a closing tag.
        element += items.empty() ? " />\r\n" : ">\r\n" + items + "</" + BindingTagOf(kind) + ">\r\n";
        Put({ kind, AsciiUpper(name), std::move(element) });
        return true;
    }

    // Appends ` name='value'` for each attribute of the current element.
    bool AppendAttributes(const CXmlDocument& doc, std::string& out, bool skipType, const std::string& what)
    {
        for (int n = 0;; ++n) {
            const std::string name = doc.GetAttributeName(n);
            if (name.empty())
                return true;
            const std::string upper = AsciiUpper(name);
            if (skipType && upper == "TYPE")
                continue;
            const std::string value = doc.GetAttribute(name.c_str());
            // Place values are checked only in strict reading, so stored definitions with bad
            // numbers are kept as they are.
            if (m_strict && !IsPlaceValue(upper, value))
                return Refuse(what + " has " + name + "='" + value + "', which is no row or column number.");
            out += " " + name + "='" + markup::EncodeValue(value) + "'";
        }
    }

    void Put(Definition definition)
    {
        for (Definition& existing : m_definitions) {
            // A match on kind and upper-cased name is replaced in its position, so the order stays
            // stable; a new one goes at the end.
            if (existing.kind == definition.kind && existing.key == definition.key) {
                existing = std::move(definition);
                return;
            }
        }
        m_definitions.push_back(std::move(definition));
    }

    std::vector<Definition>& m_definitions;
    bool m_strict;
    std::string m_error;
};

} // namespace

FileResult CBindingImport::Merge(std::string_view current, std::string_view xml, std::string& merged)
{
    const std::string text(xml);
    CXmlDocument doc;
    if (FileResult root = EnterImportRoot(doc, text); !root)
        return root;
    bool holdsDefinitions = false;
    // This scan moves the document past every child, so the root is entered again before the
    // strict read.
    while (doc.FindChildElement()) {
        BindingKind kind;
        if (BindingKindOf(doc.GetChildTagName(), kind))
            holdsDefinitions = true;
    }
    if (!holdsDefinitions) {
        // An import with no definitions leaves the stored text unchanged, even when that text is
        // empty or unreadable.
        merged = std::string(current);
        return FileResult::Success();
    }

    std::vector<Definition> definitions;
    if (!current.empty()) {
        const std::string stored(current);
        CXmlDocument storedDoc;
        if (FileResult root = EnterImportRoot(storedDoc, stored); !root)
            return FileResult::Failure("The report's own binding definitions cannot be read, so none can be "
                                       "merged into them: "
                + root.error);
        // The lenient reader's result is ignored: without strict reading no step refuses, so it
        // returns true.
        CDefinitionReader(definitions, false).ReadAll(storedDoc);
    }
    EnterImportRoot(doc, text);
    CDefinitionReader reader(definitions, true);
    if (!reader.ReadAll(doc))
        return FileResult::Failure(reader.Error());

    merged.clear();
    // When every definition was deleted, the output is empty rather than an empty Orlan document.
    if (definitions.empty())
        return FileResult::Success();
    // Rebuilt from the list alone, so stored text outside the definition elements is not carried
    // over.
    merged = "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n";
    for (const Definition& definition : definitions)
        merged += definition.element;
    merged += "</Orlan>\r\n";
    return FileResult::Success();
}

FileResult CBindingImport::Apply(std::string_view xml, CReport& report)
{
    std::string merged;
    FileResult result = Merge(report.Bindings(), xml, merged);
    if (result && merged != report.Bindings())
        report.SetBindings(std::move(merged));
    return result;
}

} // namespace tessel
