/*
 * Maps the names that a right-click menu item may carry to the grid's commands through a fixed
 * table that is searched without regard to case.
 */
#include "outside/tessel/automation/MenuCommands.h"

#include "outside/tessel/base/AsciiText.h"

namespace tessel {

namespace {

using Action = MenuCommand::Action;
using ViewCommand = CGridView::Command;

// Names are stored in upper case for Find's comparison; setupKey is null and viewCommand is left
// default wherever the action does not use them.
const MenuCommand Commands[] = {
    { "IID_FORMAT", Action::Setup, {}, "Facet" },
    { "IID_MERGE_CELL", Action::View, ViewCommand::Merge, nullptr },
    { "IID_UNMERGE_CELL", Action::View, ViewCommand::Unmerge, nullptr },
    { "IID_INSERT_ROW", Action::View, ViewCommand::InsertRow, nullptr },
    { "IID_INSERT_COL", Action::View, ViewCommand::InsertCol, nullptr },
    { "IID_DELETE_ROW", Action::View, ViewCommand::DeleteRow, nullptr },
    { "IID_DELETE_COL", Action::View, ViewCommand::DeleteCol, nullptr },
    { "IID_ALIASSET", Action::Setup, {}, "AliasSetup" },
    { "IID_KALDRA", Action::Setup, {}, "KaldraSetup" },
    { "IID_XFORM", Action::Setup, {}, "xForm" },
    { "IID_PRESSEL", Action::Setup, {}, "Pressel" },
    { "IID_PRINTPREVIEW", Action::PrintPreview, {}, nullptr },
    { "IID_PRINT", Action::Print, {}, nullptr },
};

} // namespace

const MenuCommand* CMenuCommands::Find(std::string_view name)
{
    // The name is upper-cased once, so "iid_print" finds "IID_PRINT".
    const std::string upper = AsciiUpper(name);
    // The search is linear and the first match wins.
    for (const MenuCommand& command : Commands) {
        if (upper == command.name)
            return &command;
    }
    return nullptr;
}

} // namespace tessel
