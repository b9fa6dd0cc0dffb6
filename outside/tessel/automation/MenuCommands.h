#pragma once

// The grid's own commands that an imported right-click menu names, each
// working on the current selection:
//
//   IID_FORMAT        the cell-format setup ("Facet")
//   IID_MERGE_CELL    merges the selection
//   IID_UNMERGE_CELL  dissolves every merge the selection touches
//   IID_INSERT_ROW    inserts as many rows as are selected, above it
//   IID_INSERT_COL    inserts as many columns as are selected, left of it
//   IID_DELETE_ROW    deletes the selected rows
//   IID_DELETE_COL    deletes the selected columns
//   IID_ALIASSET      the alias-set setup ("AliasSetup")
//   IID_KALDRA        the dataset setup ("KaldraSetup")
//   IID_XFORM         the post-form setup ("xForm")
//   IID_PRESSEL       the code output ("Pressel")
//   IID_PRINTPREVIEW  the print preview
//   IID_PRINT         printing, through the print dialog
//
// Names are matched in any letter case; other names are no command.

#include "outside/tessel/view/GridView.h"

#include <string_view>

namespace tessel {

struct MenuCommand {
    enum class Action { View, Setup, PrintPreview, Print };
    const char* name;
    Action action;
    CGridView::Command viewCommand; // for Action::View
    const char* setupKey; // for Action::Setup: the key RunSetup takes
};

class CMenuCommands {
public:
    // The command a menu item's name stands for; null for none.
    static const MenuCommand* Find(std::string_view name);
};

} // namespace tessel
