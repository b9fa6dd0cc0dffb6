#pragma once

// The test side of the recording grid: registers it in the current suite root
// as "Tessel.Tessel", reads back what the designer asked of it and sets what
// it answers. Wraps the grid object a report view hosts (or any other).

#include "platform/automation/Automation.h"
#include "platform/automation/Variant.h"

#include <string>
#include <vector>

namespace test {

struct RecordedCall {
    std::string target; // "grid", "cell R,C" or "message"
    long id = 0; // dispatch id, or the message number
    int kind = 0; // invoke kind (0 for a message)
    std::vector<std::string> arguments; // rendered as recording/RecordingGridIds.h says

    bool operator==(const RecordedCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RecordedCall& call);

// A string argument as the recording renders it: in double quotes, with tab,
// line feed and carriage return written as \t, \n and \r.
std::string Quoted(const std::string& text);

class RecordingGrid {
public:
    // The component's file.
    static std::string File();
    // Registers the recording grid in the current suite root; false when it
    // cannot be loaded or registered.
    static bool Register();

    // Takes a new reference to the grid object.
    explicit RecordingGrid(IDispatch* grid);
    ~RecordingGrid();
    RecordingGrid(const RecordingGrid&) = delete;
    RecordingGrid& operator=(const RecordingGrid&) = delete;

    std::vector<RecordedCall> Calls() const;
    // The calls with that target, and with that id when id is not -1.
    std::vector<RecordedCall> CallsTo(const std::string& target, long id = -1) const;
    void ClearLog();

    void Answer(long id, const VARIANT& value);
    void AnswerCell(long row, long col, long id, const VARIANT& value);
    void SetFocusCell(long row, long col);
    void SetSelection(long row1, long col1, long row2, long col2);
    // Fires the event at the grid's container with the cell at row, col.
    HRESULT Fire(long event, long row, long col);

    static automation::CVariant Text(const std::string& ansi);

private:
    HRESULT Call(long id, std::vector<automation::CVariant> arguments, VARIANT* result = nullptr) const;

    IDispatch* m_grid;
};

} // namespace test
