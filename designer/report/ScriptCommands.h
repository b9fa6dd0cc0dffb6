#pragma once

// The cell script commands, edited in the outside script editor
// "Quillon.Editor" made afresh for each command: edit the focus cell's script
// (or try the editor on it without keeping the result), run it, and import
// XML data through the editor. A missing editor ends a command silently.

#include <string>

class CLateBoundObject;
class CPlinthView;
class CTessel;

class CScriptCommands {
public:
    static constexpr const char* EditorProgId = "Quillon.Editor";

    // Adds the script commands to the view's command table.
    static void Map(CPlinthView& view);

    // The script a cell without one is given to start from, in the user
    // interface's language.
    static std::string DefaultCellScript(bool chinese);

private:
    // keep: store an edited script; otherwise the editor's answer goes.
    static void EditCellScript(const CPlinthView& view, bool keep);
    static void RunCellScript(const CPlinthView& view);
    static void ImportXml(const CPlinthView& view);
    // Makes the editor and gives it the grid; false when it cannot be made.
    static bool OpenEditor(CLateBoundObject& editor, const CTessel& grid);
};
