#pragma once

// Tessel.dll registered into a fresh suite root and one grid made by ProgID,
// called through IDispatch exactly as a container calls it. The program's
// QApplication comes from QtApplication.cpp.

#include "platform/automation/Automation.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace tesseltest {

// Calls one member; arguments in declaration order.
automation::CVariant Call(IDispatch* object, DISPID id, std::initializer_list<automation::CVariant> arguments = {},
    WORD kind = DISPATCH_METHOD, HRESULT* result = nullptr);
automation::CVariant Get(IDispatch* object, DISPID id);
HRESULT Put(IDispatch* object, DISPID id, const automation::CVariant& value);

automation::CVariant Text(const std::string& ansi);
inline automation::CVariant Long(LONG value)
{
    return automation::CVariant::FromLong(value);
}
inline automation::CVariant Bool(bool value)
{
    return automation::CVariant::FromBool(value);
}
// The 8-bit text a variant holds (after conversion to a string).
std::string AnsiOf(const VARIANT& value);

class GridFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // GetCell(row, col); null when the grid gave none (the caller releases).
    IDispatch* CellAt(int row, int col);
    void SetText(int row, int col, const std::string& text);
    std::string TextAt(int row, int col);

    test::TempSuiteRoot root;
    IDispatch* grid = nullptr;
};

} // namespace tesseltest
