#pragma once

// Runs the grid's scripts. A script is JavaScript (the language name in any
// case); it sees the grid's automation object as the global `Tessel` and, for
// a cell's own script, the cell as `Cell`. Cells are objects with their
// members; an absent cell compares equal to null. Everything a script changes
// is one undo step. A script gets nothing but these objects: no files, no
// network, no processes, no components of its own.
//
// A failing script (syntax or run time) returns false with the message, line
// and column; a script still running after the time limit (10 seconds) is
// interrupted and fails the same way. Scripts may run scripts, up to a
// nesting depth of MaxDepth, so a cell script calling itself ends with an
// error instead of exhausting the stack.
//
// Cell scripts are stored as
//     <SCRIPT language="JavaScript" Engine="Tessel">...</SCRIPT>
// and a text without the SCRIPT element is taken as a JavaScript body.

#include "outside/tessel/history/ReportEditor.h"
#include "platform/automation/Automation.h"

#include <chrono>
#include <string>
#include <string_view>

namespace tessel {

class CGridScript {
public:
    static constexpr int MaxDepth = 16;

    // True for "JavaScript" in any letter case.
    static bool IsJavaScript(std::string_view language);

    // The JavaScript body of a stored cell script; false with the reason when
    // the text is malformed or names another language.
    static bool CellScriptBody(std::string_view text, std::string& body, std::string& error);

    // Runs the JavaScript source (8-bit text) against the grid, with the
    // cell as `Cell` when one is given. False with the reason on failure.
    static bool Run(
        std::string_view source, IDispatch* grid, IDispatch* cell, CReportEditor& editor, std::string& error);

    // How long a script may run before it is interrupted: what SetTimeLimit
    // set, else PLINTH_SCRIPT_TIME_LIMIT_MS from the environment (1 ms to an
    // hour), else 10 seconds.
    static std::chrono::milliseconds TimeLimit();
    static void SetTimeLimit(std::chrono::milliseconds limit);
};

} // namespace tessel
