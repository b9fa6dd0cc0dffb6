#pragma once

// What the recording grid and the tests that drive it share: its class id
// (the grid's own, so that it answers to "Tessel.Tessel") and the dispatch
// ids of its test members, far above the grid's own members.

#include "platform/automation/Guid.h"

#include <string>

namespace recording {

// {5A1E2B3C-7D4F-4E60-9A81-2C3D4E5F6071}
constexpr CLSID CLSID_RecordingGrid { 0x5A1E2B3C, 0x7D4F, 0x4E60, { 0x9A, 0x81, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71 } };

enum TestMember : long {
    MemberLog = 0x7F00, // () -> text: one line per recorded call
    MemberClearLog = 0x7F01, // ()
    MemberSetAnswer = 0x7F02, // (id, value): what the grid answers to id
    MemberSetCellAnswer = 0x7F03, // (row, col, id, value): what that cell answers to id
    MemberSetFocusCell = 0x7F04, // (row, col): 0, 0 for none
    MemberSetSelection = 0x7F05, // (row1, col1, row2, col2): 0s for none
    MemberFire = 0x7F06, // (event, row, col): fires the event with that cell
};

// Recorded calls travel as lines: target, dispatch id (hex), invoke kind and
// the arguments in declaration order, separated by tabs. The target is
// "grid", "cell R,C" or "message" (a window message: its number and two
// parameters). Arguments read "\"text\"" for strings (QuotedText), a decimal
// for integers, "true"/"false" for booleans, "<object>" and "<empty>".

// A string argument as it is recorded: in double quotes, with tab, line feed
// and carriage return written as \t, \n and \r, so that a line holds it.
inline std::string QuotedText(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out + "\"";
}

} // namespace recording
