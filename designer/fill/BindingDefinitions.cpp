/*
 * Parses the grid's binding XML into alias and dataset lists for filling a report. Read walks the
 * children of an "Orlan" or "Tessel" root, takes ALIASSET and KALDRA elements by tag in any case,
 * and skips all other elements. The helpers above Read fetch attributes in any case, turn row
 * texts into numbers and pick a key out of a style string.
 */
#include "designer/fill/BindingDefinitions.h"

#include "common/markup/XmlDocument.h"
#include "platform/base/AnsiText.h"

#include <charconv>

namespace fill {

namespace {

// Attribute names are read in any letter case, as the setup component reads them.
std::string Attribute(const CXmlDocument& document, const char* name)
{
    const std::string wanted = base::UpperAscii(name);
    // Scans attribute names by position until an empty name marks the end, so a missing attribute
    // reads as an empty text.
    for (int n = 0;; ++n) {
        const std::string written = document.GetAttributeName(n);
        if (written.empty())
            return {};
        if (base::UpperAscii(written) == wanted)
            return document.GetAttribute(written.c_str());
    }
}

// An empty text is 0; anything else must be a positive number.
bool ReadNumber(const std::string& text, int& number)
{
    number = 0;
    if (text.empty())
        return true;
    // For example, "12" gives 12 and true, while "0" and "-3" fail the positive test. "12a" fails
    // because parsing stops before the end, and a value too big for int fails as out of range.
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    return problem == std::errc() && end == text.data() + text.size() && number > 0;
}

bool IsYes(const std::string& text)
{
    const std::string upper = base::UpperAscii(text);
    // Only these three spellings, in any case, count as yes; "Y" or "on" read as no.
    return upper == "YES" || upper == "TRUE" || upper == "1";
}

// The stored style attribute: "FixedRows:yes;Single-Select:no;...".
std::string StyleValue(const std::string& style, const std::string& name)
{
    size_t at = 0;
    // For example, "FixedRows:yes;Single-Select:no" asked for "fixedrows" gives "yes". A part with
    // no colon is skipped, a trailing ';' simply ends the loop, and an absent key gives an empty
    // text.
    while (at < style.size()) {
        size_t end = style.find(';', at);
        if (end == std::string::npos)
            end = style.size();
        const std::string part = style.substr(at, end - at);
        const size_t colon = part.find(':');
        if (colon != std::string::npos && base::UpperAscii(part.substr(0, colon)) == base::UpperAscii(name))
            return part.substr(colon + 1);
        at = end + 1;
    }
    return {};
}

bool ReadField(const CXmlDocument& document, const std::string& owner, FieldBinding& field, std::string& error)
{
    field.name = Attribute(document, "Name");
    field.table = Attribute(document, "BindTable");
    field.field = Attribute(document, "BindField");
    if (!ReadNumber(Attribute(document, "Row"), field.row) || !ReadNumber(Attribute(document, "Col"), field.col)) {
        error = owner + ", " + field.name + ": the row or column is not a number";
        return false;
    }
    return true;
}

} // namespace

bool CBindingDefinitions::Read(const std::string& xml, std::string& error)
{
    // Both lists are emptied first; after a failure they keep whatever was read before the bad
    // item.
    m_aliases.clear();
    m_datasets.clear();
    if (xml.empty())
        return true;
    CXmlDocument document;
    if (!document.Load(xml.c_str())) {
        error = "the report's binding definitions cannot be read: " + document.GetError();
        return false;
    }
    // A document with neither root has no bindings, which is not an error.
    if (!document.FindElement("Orlan") && !document.FindElement("Tessel"))
        return true;
    while (document.FindChildElement()) {
        const std::string tag = base::UpperAscii(document.GetChildTagName());
        if (tag != "ALIASSET" && tag != "KALDRA")
            continue;
        document.EnterElement();
        const std::string name = Attribute(document, "Name");
        if (tag == "ALIASSET") {
            while (document.FindChildElement()) {
                if (base::UpperAscii(document.GetChildTagName()) != "ALIAS")
                    continue;
                document.EnterElement();
                AliasBinding alias { name, {} };
                const bool read = ReadField(document, "alias set " + name, alias.binding, error);
                document.LeaveElement();
                if (!read)
                    return false;
                // Items lacking a table or a field are still read and their numbers checked, but
                // they are not kept.
                if (!alias.binding.table.empty() && !alias.binding.field.empty())
                    m_aliases.push_back(std::move(alias));
            }
        } else {
            DatasetBinding dataset;
            dataset.name = name;
            const std::string kind = base::UpperAscii(Attribute(document, "RowDataType"));
            // Any RowDataType other than MULTIROW or GROUP, including none at all, gives Nomal.
            dataset.kind = kind == "MULTIROW" ? DatasetKind::MultiRow
                : kind == "GROUP"             ? DatasetKind::Group
                                              : DatasetKind::Nomal;
            std::string fixed = Attribute(document, "FixedRows");
            // A FixedRows attribute wins; the Style string is consulted only when that attribute
            // is absent or empty.
            if (fixed.empty())
                fixed = StyleValue(Attribute(document, "Style"), "FixedRows");
            // Fixed rows apply only to the Nomal kind, so for the other kinds the flag is always
            // false.
            dataset.fixedRows = dataset.kind == DatasetKind::Nomal && IsYes(fixed);
            if (!ReadNumber(Attribute(document, "StartRow"), dataset.startRow)
                || !ReadNumber(Attribute(document, "EndRow"), dataset.endRow)) {
                error = "dataset " + name + ": the start or end row is not a number";
                return false;
            }
            while (document.FindChildElement()) {
                if (base::UpperAscii(document.GetChildTagName()) != "FIELD")
                    continue;
                document.EnterElement();
                FieldBinding field;
                const bool read = ReadField(document, "dataset " + name, field, error);
                document.LeaveElement();
                if (!read)
                    return false;
                if (!field.table.empty() && !field.field.empty())
                    dataset.fields.push_back(std::move(field));
            }
            // A dataset with no complete field is dropped.
            if (!dataset.fields.empty())
                m_datasets.push_back(std::move(dataset));
        }
        document.LeaveElement();
    }
    return true;
}

} // namespace fill
