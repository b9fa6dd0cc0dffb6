/*
 * Free helpers call a grid's IDispatch members with arguments in the order a caller writes them,
 * and wrap text, numbers and booleans as variants. GridFixture::SetUp registers the component,
 * starts COM and creates one grid by ProgID; TearDown releases it and ends COM. The cell helpers
 * fetch a cell object through GetCell, read or write its CellText, and release the reference
 * CellAt added.
 */
#include "tests/outside/tessel/automation/GridFixture.h"

#include "outside/tessel/automation/DispatchIds.h"
#include "platform/base/CodePage.h"
#include "tests/support/InProcessRegistration.h"

#include <vector>

namespace tesseltest {

using automation::CVariant;

CVariant Call(IDispatch* object, DISPID id, std::initializer_list<CVariant> arguments, WORD kind, HRESULT* result)
{
    // Dispatch arguments travel last to first.
    std::vector<VARIANT> reversed(arguments.size());
    // IDispatch wants the last argument first. For {a, b, c}, index starts at 3, so a lands in
    // slot 2, b in slot 1 and c in slot 0.
    size_t index = arguments.size();
    for (const CVariant& argument : arguments)
        reversed[--index] = argument;
    // A property put must name its one argument DISPID_PROPERTYPUT. Every other kind passes no
    // named arguments.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params { reversed.data(), kind == DISPATCH_PROPERTYPUT ? &named : nullptr,
        static_cast<UINT>(reversed.size()), kind == DISPATCH_PROPERTYPUT ? 1u : 0u };
    CVariant value;
    const HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params, &value, nullptr, nullptr);
    // Given a result pointer, the caller judges the HRESULT itself, as Put does. Otherwise any
    // failure fails the test and names the member id.
    if (result)
        *result = hr;
    else
        EXPECT_EQ(hr, S_OK) << "member " << id;
    return value;
}

CVariant Get(IDispatch* object, DISPID id)
{
    return Call(object, id, {}, DISPATCH_PROPERTYGET);
}

HRESULT Put(IDispatch* object, DISPID id, const CVariant& value)
{
    HRESULT hr = S_OK;
    Call(object, id, { value }, DISPATCH_PROPERTYPUT, &hr);
    return hr;
}

CVariant Text(const std::string& ansi)
{
    return CVariant(std::u16string_view(base::AnsiToUtf16(ansi)));
}

std::string AnsiOf(const VARIANT& value)
{
    CVariant text;
    // Numbers and booleans convert too. A value that cannot become a BSTR gives a marker string,
    // so a comparison fails readably instead of matching empty text.
    if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
        return "<not text>";
    return automation::BstrToAnsi(text.bstrVal);
}

void GridFixture::SetUp()
{
    // Registration has to come first, because CLSIDFromProgID resolves the ProgID through it.
    ASSERT_TRUE(test::RegisterInProcess(PLINTH_TESSEL_COMPONENT));
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    CLSID clsid {};
    ASSERT_EQ(CLSIDFromProgID(u"Tessel.Tessel", &clsid), S_OK);
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&grid)), S_OK);
}

// The grid is released before CoUninitialize, so its last reference goes while COM is still
// initialised on this thread.
void GridFixture::TearDown()
{
    if (grid)
        grid->Release();
    grid = nullptr;
    CoUninitialize();
}

IDispatch* GridFixture::CellAt(int row, int col)
{
    CVariant cell = Call(grid, tessel::dispid::GetCell, { Long(row), Long(col) });
    if (cell.vt != VT_DISPATCH || !cell.pdispVal)
        return nullptr;
    IDispatch* object = cell.pdispVal;
    // The extra reference belongs to the caller, who releases it as SetText and TextAt do.
    object->AddRef();
    return object;
}

void GridFixture::SetText(int row, int col, const std::string& text)
{
    IDispatch* cell = CellAt(row, col);
    // A failed ASSERT returns from this method at once, so Release is never reached with a null
    // cell.
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Put(cell, tessel::dispid::CellText, Text(text)), S_OK);
    cell->Release();
}

std::string GridFixture::TextAt(int row, int col)
{
    IDispatch* cell = CellAt(row, col);
    if (!cell)
        return "<no cell>";
    const std::string text = AnsiOf(Get(cell, tessel::dispid::CellText));
    cell->Release();
    return text;
}

} // namespace tesseltest
