/*
 * Turns the grid's setup XML into a CSetCollection and writes a collection back as alias, dataset
 * or post-form XML. Reading finds the root, enters each set element, and ReadSet merges its
 * attributes and its item children into the collection by name, so the same text read twice gives
 * the same sets. The writers walk the collection's sets and items in order, building CR LF lines
 * and encoding every value through Quoted or EncodeValue. The Default functions give an editor a
 * minimal document for a grid that has no definitions yet.
 */
#include "components/kaldra/SetupXml.h"

#include "common/markup/AttributeValue.h"
#include "common/markup/XmlDocument.h"
#include "platform/base/AnsiText.h"

#include <cctype>

namespace kaldra {

namespace {

constexpr const char* Declaration = "<?xml version='1.0' encoding='gb2312'?>\r\n";

enum class SetKind { Alias, Dataset, PostForm };

// Tags arrive upper-cased, so "Field", "FIELD" and "field" all count as dataset items.
bool IsItemTag(SetKind kind, const std::string& upperTag)
{
    switch (kind) {
    case SetKind::Alias:
        return upperTag == "ALIAS";
    case SetKind::Dataset:
        return upperTag == "FIELD";
    case SetKind::PostForm:
        return upperTag == "ALIAS" || upperTag == "ALIASSET" || upperTag == "KALDRA";
    }
    return false;
}

// Every attribute of the current element into the table.
void ReadAttributes(const CXmlDocument& document, AttributeTable& table)
{
    // The attribute index runs until the name comes back empty; a duplicate name is passed to Put
    // again.
    for (int n = 0;; ++n) {
        const std::string name = document.GetAttributeName(n);
        if (name.empty())
            break;
        table.Put(name, document.GetAttribute(name.c_str()));
    }
}

// The set element is current.
void ReadSet(CXmlDocument& document, SetKind kind, CSetCollection& collection)
{
    // A set without a Name attribute is still read, under the empty name; the set just read
    // becomes the collection's current set.
    const std::string name = document.GetAttribute("Name");
    CNamedSet& set = collection.FindOrAdd(name);
    collection.SetCurrentSet(&set);
    set.SetName(name);
    ReadAttributes(document, set.Attributes());
    while (document.FindChildElement()) {
        const std::string tag = document.GetChildTagName();
        if (!IsItemTag(kind, base::UpperAscii(tag)))
            continue;
        const std::string itemName = document.GetChildAttribute("Name");
        if (itemName.empty())
            continue;
        CSetItem& item = set.FindOrAdd(itemName);
        item.SetName(itemName);
        // The tag is kept as written, not upper-cased, so WriteXFormXml writes the element name
        // the input used.
        if (kind == SetKind::PostForm)
            item.Attributes().Put("ItemType", tag);
        // Entering the item copies all of its own attributes, Name included, into the item;
        // LeaveElement returns to the set so that the next FindChildElement moves on to the
        // following sibling.
        if (document.EnterElement()) {
            ReadAttributes(document, item.Attributes());
            document.LeaveElement();
        }
    }
}

// The trailing space lets callers chain pairs with no separator: Quoted("Row", "3") gives "Row='3'
// ".
std::string Quoted(std::string_view name, std::string_view value)
{
    std::string text(name);
    text += "='";
    text += markup::EncodeValue(value);
    text += "' ";
    return text;
}

// Row, Col, then Demo, BindTable and BindField when they hold something.
std::string CellItemAttributes(const AttributeTable& attributes)
{
    // Row and Col are written even when empty, as Row='' Col=''; the other three appear only when
    // they hold a value.
    std::string text = Quoted("Row", attributes.Get("Row")) + Quoted("Col", attributes.Get("Col"));
    for (const char* optional : { "Demo", "BindTable", "BindField" }) {
        const std::string value = attributes.Get(optional);
        if (!value.empty())
            text += Quoted(optional, value);
    }
    return text;
}

// Whether the text can stand as an element's name: a letter, "_" or a
// double-byte character first, then also digits, "-" and ".".
bool IsElementName(std::string_view name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // A byte of 0x80 or above passes at any position, so each byte of a double-byte character
        // passes on its own.
        const bool first = std::isalpha(byte) || byte == '_' || byte >= 0x80;
        // A digit, "-" or "." is refused only at index 0: "2x" and "-a" are refused, "a-2.b"
        // passes.
        if (!first && (i == 0 || !(std::isdigit(byte) || byte == '-' || byte == '.')))
            return false;
    }
    return true;
}

} // namespace

void ReadSetupXml(const std::string& text, CSetCollection& collection)
{
    CXmlDocument document;
    // A text that fails to load leaves the collection as it was.
    if (!document.Load(text.c_str()))
        return;
    if (!document.FindElement("Orlan") && !document.FindElement("Tessel") && !document.FindChildElement("Orlan"))
        return;
    while (document.FindChildElement()) {
        const std::string tag = base::UpperAscii(document.GetChildTagName());
        // Each child is entered before its tag is tested, so an unknown element is entered and
        // left again with nothing read from it.
        if (!document.EnterElement())
            break;
        if (tag == "ALIASSET")
            ReadSet(document, SetKind::Alias, collection);
        else if (tag == "KALDRA")
            ReadSet(document, SetKind::Dataset, collection);
        else if (tag == "XFORMS" || tag == "XFORM" || tag == "FORM")
            ReadSet(document, SetKind::PostForm, collection);
        document.LeaveElement();
    }
}

std::string WriteAliasXml(const CSetCollection& collection)
{
    std::string text = Declaration;
    text += "<Orlan>\r\n";
    // Alias output first deletes the set AliasSet1, then writes every set with Type='Set',
    // including sets with no items.
    text += "<AliasSet Name='AliasSet1' Type='Delete' />\r\n";
    for (const CNamedSet* set : collection.Sets()) {
        text += "<AliasSet Name='" + markup::EncodeValue(set->GetName()) + "' Type='Set'>\r\n";
        for (const CSetItem* item : set->Items())
            text += "<Alias " + Quoted("Name", item->GetName()) + CellItemAttributes(item->Attributes()) + "/>\r\n";
        text += "</AliasSet>\r\n";
    }
    text += "</Orlan>\r\n";
    return text;
}

std::string WriteKaldraXml(const CSetCollection& collection)
{
    std::string text = Declaration;
    text += "<Orlan>\r\n";
    // DeleteAll comes before the sets, and sets with no items are skipped, so a set emptied in the
    // editor disappears from the grid.
    text += "<Kaldra Type='DeleteAll' />\r\n";
    for (const CNamedSet* set : collection.Sets()) {
        if (set->ItemCount() == 0)
            continue;
        const AttributeTable& attributes = set->Attributes();
        text += "<Kaldra " + Quoted("Name", set->GetName()) + "Type='Add' "
            + Quoted("RowDataType", attributes.Get("RowDataType")) + Quoted("StartRow", attributes.Get("StartRow"))
            + Quoted("EndRow", attributes.Get("EndRow"));
        // The style is one double-quoted value built from three attributes; with FixedRows 1 and
        // nothing else it reads Style="FixedRows:1;Single-Select:;Single-Select-Color:;".
        text += "Style=\"FixedRows:" + markup::EncodeValue(attributes.Get("FixedRows"))
            + ";Single-Select:" + markup::EncodeValue(attributes.Get("Single-Select"))
            + ";Single-Select-Color:" + markup::EncodeValue(attributes.Get("Single-Select-Color")) + ";\">\r\n";
        for (const CSetItem* item : set->Items())
            text += "<Field " + Quoted("Name", item->GetName()) + CellItemAttributes(item->Attributes()) + "/>\r\n";
        text += "</Kaldra>\r\n";
    }
    text += "</Orlan>\r\n";
    return text;
}

std::string WriteXFormXml(const CSetCollection& collection)
{
    // The declaration and the comment are added only after the loop, once the list of fallback
    // items is complete.
    std::string text = "<Orlan>\r\n";
    std::string fallbacks;
    text += "<XForms Type='DeleteAll' />\r\n";
    for (const CNamedSet* set : collection.Sets()) {
        const AttributeTable& attributes = set->Attributes();
        text += "<XForms " + Quoted("Name", set->GetName()) + "Type='Add' " + Quoted("Action", attributes.Get("Action"))
            + Quoted("Method", attributes.Get("Method")) + "Content='" + markup::EncodeValue(attributes.Get("Content"))
            + "'>\r\n";
        for (const CSetItem* item : set->Items()) {
            std::string type = item->Attributes().Get("ItemType");
            // A type that cannot stand as an element's name would make the
            // text unreadable: such an item is written as an alias, and the
            // comment line at the top says so.
            if (!IsElementName(type)) {
                // An item named Date with type "my type" adds "Date (my type)" here and is written
                // as <Alias Name='Date' ... />.
                fallbacks += (fallbacks.empty() ? "" : ", ") + item->GetName() + " (" + type + ")";
                type = "Alias";
            }
            text += "<" + type + " " + Quoted("Name", item->GetName());
            // An alias always carries its receiving name; any other item
            // carries one when the user gave it one.
            const std::string serverName = item->Attributes().Get("ServerName");
            // The comparison ignores case, so an item typed ALIAS in the input is also always
            // given ServerName.
            if (base::LowerAscii(type) == "alias" || !serverName.empty())
                text += Quoted("ServerName", serverName);
            text += " />\r\n";
        }
        text += "</XForms>\r\n";
    }
    text += "</Orlan>\r\n";
    std::string head = Declaration;
    // "--" may not stand inside a comment.
    for (size_t at = fallbacks.find("--"); at != std::string::npos; at = fallbacks.find("--", at))
        fallbacks.replace(at, 2, "- -");
    if (!fallbacks.empty())
        head += "<!-- Written as Alias, their types being no element names: " + fallbacks + " -->\r\n";
    return head + text;
}

std::string DefaultAliasInput(int row, int column)
{
    // One set, AliasSet1, holding the single alias Alias0 at the given cell.
    return std::string(Declaration) + "<Orlan>\r\n<AliasSet Name='AliasSet1'>\r\n<Alias Name='Alias0' Row='"
        + std::to_string(row) + "' Col='" + std::to_string(column) + "' /></AliasSet>\r\n</Orlan>\r\n";
}

std::string DefaultKaldraInput(int top, int left, int bottom, int right)
{
    std::string text = std::string(Declaration) + "<Orlan>\r\n<Kaldra Name='Kaldra1'  RowDataType='Nomal' StartRow='"
        + std::to_string(top) + "' EndRow='" + std::to_string(bottom) + "'>\r\n";
    // One field for each column from left to right, numbered from 1: left 3 and right 5 give
    // Field1 at Col 3, Field2 at Col 4 and Field3 at Col 5; right below left gives none.
    for (int column = left; column <= right; ++column) {
        text += "<Field Name='Field" + std::to_string(column - left + 1) + "' Col='" + std::to_string(column)
            + "' />\r\n";
    }
    text += "</Kaldra>\r\n</Orlan>\r\n";
    return text;
}

std::string DefaultXFormInput()
{
    // One empty form set; the reader upper-cases the tag, so "xForms" is read as a post-form set.
    return std::string(Declaration)
        + "<Orlan>\r\n<xForms Name='xForm1' method='post' content='form/xml'>\r\n</xForms>\r\n</Orlan>\r\n";
}

} // namespace kaldra
