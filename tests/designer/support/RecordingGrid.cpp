/*
 * Drives the recording grid from a test through its IDispatch. Each helper packs its arguments as
 * variants and invokes one of the grid's test-only members by dispatch id through Call. Calls
 * fetches the grid's text log and parses each line into a RecordedCall, which CallsTo then
 * filters. Register loads the library at the compiled-in path and runs its registration export. A
 * wrapper holds one reference to the grid object for as long as it lives.
 */
#include "tests/designer/support/RecordingGrid.h"

#include "platform/automation/Bstr.h"
#include "tests/designer/support/recording/RecordingGridIds.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include <dlfcn.h>

namespace test {

// Prints the target, the id in hex, the kind and the comma-separated arguments so that gtest can
// show readable calls. std::dec restores decimal so later output on the stream is unaffected.
std::ostream& operator<<(std::ostream& out, const RecordedCall& call)
{
    out << call.target << " 0x" << std::hex << call.id << std::dec << " kind " << call.kind << " (";
    for (size_t i = 0; i < call.arguments.size(); ++i)
        out << (i ? ", " : "") << call.arguments[i];
    return out << ")";
}

std::string RecordingGrid::File()
{
    return PLINTH_RECORDING_GRID;
}

bool RecordingGrid::Register()
{
    // RTLD_NOW resolves every symbol at load time, so a library that cannot be linked fails here.
    // RTLD_LOCAL keeps its symbols out of the global namespace.
    void* library = dlopen(PLINTH_RECORDING_GRID, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
    // Returns true only when the export exists and returns S_OK.
    return registerServer && registerServer() == S_OK;
}

// The AddRef here balances the Release in the destructor. A null grid is accepted, and every Call
// on it then returns E_POINTER.
RecordingGrid::RecordingGrid(IDispatch* grid)
    : m_grid(grid)
{
    if (m_grid)
        m_grid->AddRef();
}

RecordingGrid::~RecordingGrid()
{
    if (m_grid)
        m_grid->Release();
}

HRESULT RecordingGrid::Call(long id, std::vector<automation::CVariant> arguments, VARIANT* result) const
{
    if (!m_grid)
        return E_POINTER;
    // IDispatch takes arguments last to first, while the callers here list them first to last. For
    // example, SetFocusCell(3, 5) sends rgvarg {5, 3} with cArgs 2. The vector is a by-value copy,
    // so reversing it leaves the caller's list alone.
    std::reverse(arguments.begin(), arguments.end());
    DISPPARAMS params {};
    params.rgvarg = arguments.empty() ? nullptr : arguments.data();
    params.cArgs = static_cast<UINT>(arguments.size());
    return m_grid->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

std::string Quoted(const std::string& text)
{
    return recording::QuotedText(text);
}

std::vector<RecordedCall> RecordingGrid::Calls() const
{
    automation::CVariant log;
    std::vector<RecordedCall> calls;
    // Gives an empty list when the call fails or the answer is not a string, so a broken grid
    // looks like one that recorded nothing.
    if (FAILED(Call(recording::MemberLog, {}, &log)) || log.vt != VT_BSTR)
        return calls;
    // Each line is tab-separated: the target, the id in hex, then the kind and the arguments.
    // Message lines have no kind field, so "message\t0x0100\t65\t0" becomes id 0x100 with
    // arguments {"65", "0"} and kind 0.
    std::istringstream lines(automation::BstrToAnsi(log.bstrVal));
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream parts(line);
        while (std::getline(parts, field, '\t'))
            fields.push_back(field);
        // Skips lines with fewer than three fields, such as the empty text after the final line
        // feed.
        if (fields.size() < 3)
            continue;
        RecordedCall call;
        call.target = fields[0];
        // Base 16 accepts the "0x" prefix the grid writes, so "0x35" reads as 53.
        call.id = std::stol(fields[1], nullptr, 16);
        if (call.target == "message") {
            call.arguments.assign(fields.begin() + 2, fields.end());
        } else {
            call.kind = std::stoi(fields[2]);
            call.arguments.assign(fields.begin() + 3, fields.end());
        }
        calls.push_back(call);
    }
    return calls;
}

std::vector<RecordedCall> RecordingGrid::CallsTo(const std::string& target, long id) const
{
    std::vector<RecordedCall> calls = Calls();
    // Drops every call with another target, and also every call with another id unless id is -1.
    std::erase_if(
        calls, [&](const RecordedCall& call) { return call.target != target || (id != -1 && call.id != id); });
    return calls;
}

void RecordingGrid::ClearLog()
{
    // The HRESULT is ignored here and in the setters below, so a null grid makes them do nothing.
    Call(recording::MemberClearLog, {});
}

void RecordingGrid::Answer(long id, const VARIANT& value)
{
    Call(recording::MemberSetAnswer, { automation::CVariant::FromLong(id), automation::CVariant(value) });
}

void RecordingGrid::AnswerCell(long row, long col, long id, const VARIANT& value)
{
    Call(recording::MemberSetCellAnswer,
        { automation::CVariant::FromLong(row), automation::CVariant::FromLong(col), automation::CVariant::FromLong(id),
            automation::CVariant(value) });
}

void RecordingGrid::SetFocusCell(long row, long col)
{
    Call(recording::MemberSetFocusCell, { automation::CVariant::FromLong(row), automation::CVariant::FromLong(col) });
}

void RecordingGrid::SetSelection(long row1, long col1, long row2, long col2)
{
    Call(recording::MemberSetSelection,
        { automation::CVariant::FromLong(row1), automation::CVariant::FromLong(col1),
            automation::CVariant::FromLong(row2), automation::CVariant::FromLong(col2) });
}

HRESULT RecordingGrid::Fire(long event, long row, long col)
{
    return Call(recording::MemberFire,
        { automation::CVariant::FromLong(event), automation::CVariant::FromLong(row),
            automation::CVariant::FromLong(col) });
}

// Builds a string variant from ANSI text, for use as an answer value or call argument.
automation::CVariant RecordingGrid::Text(const std::string& ansi)
{
    automation::CVariant value;
    value.vt = VT_BSTR;
    value.bstrVal = automation::AllocBstrFromAnsi(ansi);
    return value;
}

} // namespace test
