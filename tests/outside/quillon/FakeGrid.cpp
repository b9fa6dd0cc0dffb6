/*
 * Serves a small dispatch interface whose table maps member names and dispatch ids to handlers.
 * RunScript and ImportXML append their string arguments to m_runs and m_imported and answer
 * m_answer as a VARIANT_BOOL. A test can therefore read back what the editor sent, or clear
 * m_answer to make the grid report failure.
 */
#include "FakeGrid.h"

namespace quillontest {

namespace {

// {0E8C4A7B-5D2F-4B19-9C3E-6A1F2B3C4D5E}
constexpr IID IID_IFakeGrid { 0x0E8C4A7B, 0x5D2F, 0x4B19, { 0x9C, 0x3E, 0x6A, 0x1F, 0x2B, 0x3C, 0x4D, 0x5E } };

} // namespace

const automation::CDispatchTable<CFakeGrid>& CFakeGrid::Table()
{
    using automation::MemberKind;
    using Row = automation::CDispatchTable<CFakeGrid>::Row;
    // A function-local static, so the table is built on first use and shared by every CFakeGrid.
    // GetSelectStartCell, GetFocusCell and Redraw all go to Nothing, which answers an empty
    // variant.
    static const automation::CDispatchTable<CFakeGrid> table(IID_IFakeGrid, "ITessel", "Fake grid",
        {
            Row { 0x46, "RunScript", MemberKind::Method,
                { { "script", VT_BSTR }, { "language", VT_BSTR }, { "engine", VT_BSTR } }, VT_BOOL,
                &CFakeGrid::RunScript },
            Row { 0x47, "GetSelectStartCell", MemberKind::Method, {}, VT_EMPTY, &CFakeGrid::Nothing },
            Row { 0x4F, "GetFocusCell", MemberKind::Method, {}, VT_EMPTY, &CFakeGrid::Nothing },
            Row { 0x60, "ImportXML", MemberKind::Method, { { "xml", VT_BSTR } }, VT_BOOL, &CFakeGrid::ImportXML },
            Row { 0x61, "Redraw", MemberKind::Method, {}, VT_EMPTY, &CFakeGrid::Nothing },
        });
    return table;
}

HRESULT CFakeGrid::ImportXML(automation::CDispatchCall& call)
{
    m_imported.push_back(call.Ansi(0));
    call.SetBool(m_answer ? VARIANT_TRUE : VARIANT_FALSE);
    return S_OK;
}

HRESULT CFakeGrid::RunScript(automation::CDispatchCall& call)
{
    m_runs.push_back({ call.Ansi(0), call.Ansi(1), call.Ansi(2) });
    call.SetBool(m_answer ? VARIANT_TRUE : VARIANT_FALSE);
    return S_OK;
}

HRESULT CFakeGrid::Nothing(automation::CDispatchCall& call)
{
    call.SetEmpty();
    return S_OK;
}

} // namespace quillontest
