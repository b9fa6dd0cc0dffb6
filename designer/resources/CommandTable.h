#pragma once

// Every command of the designer in one table: its number, its name (the name
// web pages run it by; null when it has none) and who carries it out. Menus,
// tool bars and the command-URL layer read this table; nothing else lists
// commands.

#include "platform/base/Types.h"

#include <string_view>
#include <vector>

// Who carries a command out.
enum class CommandAction {
    Framework, // the application framework (new, exit, window commands, ...)
    Application, // the application object
    Frame, // the main frame (bar toggles, news flash)
    Report, // the report view or document
    Upgrade, // the upgrade client
    Help, // help and links
    Welcome, // the welcome view
    NoOp, // a handler that does nothing: enabled, without effect
    None, // no handler anywhere: disabled in menus and bars
};

struct CommandRecord {
    WORD id = 0;
    const char* name = nullptr;
    CommandAction action = CommandAction::None;
};

class CCommandTable {
public:
    static const std::vector<CommandRecord>& Records();
    // The record of that number; null when the designer has no such command.
    static const CommandRecord* Find(WORD id);
    // The number of the command with that name (exact, case-sensitive); 0 when none.
    static WORD FindByName(std::string_view name);
    // The numbers of every command with that action.
    static std::vector<WORD> WithAction(CommandAction action);
};
