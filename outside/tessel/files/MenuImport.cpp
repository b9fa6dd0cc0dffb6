/*
 * Parses an import text into a PopupMenu. Read enters the import root and walks each OrlanMenu
 * child. It checks the menu's type and hands its children to ReadEntries, which recurses one depth
 * deeper into each POPUP. Every OrlanMenu is validated, but only one marked for loading replaces
 * the result, so the last such menu wins. Tag names are compared upper-cased. The first problem
 * found stops the whole read with its message.
 */
#include "outside/tessel/files/MenuImport.h"

#include "common/markup/XmlDocument.h"
#include "outside/tessel/base/AsciiText.h"
#include "outside/tessel/files/ImportRoot.h"

#include <string>

namespace tessel {

namespace {

// The comparison is case-insensitive through AsciiUpper, so 'yes', 'True' and '1' all count. An
// empty or missing attribute counts as no.
bool IsYes(std::string_view value)
{
    const std::string upper = AsciiUpper(value);
    return upper == "YES" || upper == "TRUE" || upper == "1";
}

// Reads the children of the current element (an OrlanMenu or a POPUP) as entries.
bool ReadEntries(CXmlDocument& doc, int depth, PopupMenu& entries, std::string& error)
{
    // Each pass handles one child element. EnterElement and LeaveElement stay paired, also when an
    // item fails, so the loop resumes at the next sibling.
    while (doc.FindChildElement()) {
        const std::string tag = doc.GetChildTagName();
        const std::string upper = AsciiUpper(tag);
        if (upper != "MENUITEM" && upper != "POPUP") {
            error = "The imported menu holds a <" + tag + "> element; a menu holds POPUP and MENUITEM elements.";
            return false;
        }
        doc.EnterElement();
        PopupMenuItem item;
        item.name = ImportAttribute(doc, "name");
        item.caption = ImportAttribute(doc, "caption");
        bool read = true;
        if (upper == "POPUP") {
            item.submenu = true;
            // Read starts at depth 1, so a POPUP met at depth MaxDepth is refused instead of
            // recursed into. With MaxDepth 16 that allows at most 15 nested POPUP levels, and it
            // also bounds the recursion.
            if (depth >= CMenuImport::MaxDepth) {
                error = "The imported menu nests its submenus more than " + std::to_string(CMenuImport::MaxDepth)
                    + " deep.";
                read = false;
            } else {
                read = ReadEntries(doc, depth + 1, item.items, error);
            }
        } else if (IsYes(ImportAttribute(doc, "SEPARATOR"))) {
            // A separator keeps neither name nor caption: the item is reset before the flag is
            // set, and separators skip the caption check.
            item = PopupMenuItem {};
            item.separator = true;
        } else if (item.caption.empty()) {
            error = "The imported menu item '" + item.name + "' has no caption.";
            read = false;
        }
        doc.LeaveElement();
        if (!read)
            return false;
        // Entries keep the order of the elements in the text.
        entries.push_back(std::move(item));
    }
    return true;
}

} // namespace

FileResult CMenuImport::Read(std::string_view xml, std::optional<PopupMenu>& menu)
{
    const std::string text(xml);
    CXmlDocument doc;
    // Text that is not an import fails here, and that result is passed through unchanged.
    if (FileResult root = EnterImportRoot(doc, text); !root)
        return root;
    std::optional<PopupMenu> loaded;
    // Children other than OrlanMenu are skipped without complaint.
    while (doc.FindChildElement()) {
        if (AsciiUpper(doc.GetChildTagName()) != "ORLANMENU")
            continue;
        doc.EnterElement();
        const std::string name = ImportAttribute(doc, "Name");
        const std::string type = ImportAttribute(doc, "type");
        const bool load = IsYes(ImportAttribute(doc, "load"));
        std::string error;
        PopupMenu entries;
        bool read = true;
        // A missing type is taken as POPUP. Any other type refuses the whole text, not just this
        // menu.
        if (!type.empty() && AsciiUpper(type) != "POPUP") {
            error = "The imported menu '" + name + "' is of type '" + type + "'; the grid takes POPUP menus.";
            read = false;
        } else {
            read = ReadEntries(doc, 1, entries, error);
        }
        doc.LeaveElement();
        if (!read)
            return FileResult::Failure(error);
        // A menu without load is only validated: an error in it still refuses the text.
        if (!load)
            continue;
        // A lone POPUP is the menu itself, as a menu bar's first popup is.
        if (entries.size() == 1 && entries.front().submenu) {
            // The inner list is moved out first so entries is not assigned from storage it owns
            // itself.
            PopupMenu inner = std::move(entries.front().items);
            entries = std::move(inner);
        }
        loaded = std::move(entries);
    }
    // The caller's menu changes only when some OrlanMenu loaded; failures returned earlier never
    // reach this line.
    if (loaded)
        menu = std::move(loaded);
    return FileResult::Success();
}

} // namespace tessel
