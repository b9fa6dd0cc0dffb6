/*
 * Tests of CLateBoundObject against the probe component, which each fixture registers before the
 * test body runs. Create resolves a ProgID, reads the class's default interface into a member
 * table and records LastResult. FindMember and Member look up entries in that table, and
 * InvokeMethod or InvokeMember then call an entry with C++ arguments converted by the entry's
 * recorded parameter types. The tests cover the table's layout, argument conversions, how failures
 * and exception records are kept, Create failures, release of the component when creating again,
 * and COM initialisation per thread.
 */
#include "platform/automation/LateBoundObject.h"
#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"
#include "tests/support/TempSuiteRoot.h"
#include "tests/support/probe/ProbeIds.h"
#include "tests/support/probe/ProbeSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>
#include <thread>

namespace {

using automation::CVariant;

// The probe's interface: 26 functions and 2 property variables.
constexpr LONG ProbeFunctions = 26;
constexpr LONG ProbeProperties = 2;

// Forwards its variadic tail to InvokeMember by table index and returns the raw HRESULT instead of
// a result pointer. The va_list carries no types, so the arguments must match the member's
// recorded parameter types.
HRESULT InvokeIndex(CLateBoundObject& object, int index, ...)
{
    va_list arguments;
    va_start(arguments, index);
    const HRESULT hr = object.InvokeMember(index, arguments);
    va_end(arguments);
    return hr;
}

class LateBound : public testing::Test {
protected:
    // Registers the probe afresh for every test, so each test starts with the same class, ProgID
    // and type library keys.
    void SetUp() override
    {
        const auto registered = test::RegisterProbe();
        ASSERT_EQ(registered.exitCode, 0) << registered.errors;
    }

    // Held as a member so it exists for the fixture's whole lifetime, covering both the
    // registration in SetUp and the test body.
    test::TempSuiteRoot m_root;
};

class LateBoundProbe : public LateBound {
protected:
    // Creates the probe after registration succeeds. A failed Create stops the test here and
    // prints LastResult in hex.
    void SetUp() override
    {
        LateBound::SetUp();
        ASSERT_TRUE(m_object.Create("PlinthTest.Probe", CLateBoundObject::CallerContext))
            << std::hex << m_object.LastResult();
    }

    CLateBoundObject m_object;
};

TEST_F(LateBoundProbe, ReadsTheDefaultInterfaceOfAClass)
{
    EXPECT_EQ(m_object.FunctionCount(), ProbeFunctions);
    EXPECT_EQ(m_object.PropertyCount(), ProbeProperties);
    // Functions come first, then the read twins, then the write twins.
    EXPECT_EQ(m_object.MemberCount(), ProbeFunctions + 2 * ProbeProperties);
    const int join = m_object.FindMember("Join3", 1);
    ASSERT_GE(join, 0);
    const LateBoundMember& member = m_object.Member(join);
    EXPECT_EQ(member.dispatchId, probe::dispid::Join3);
    EXPECT_EQ(member.parameterCount, 3);
    // parameterTypes holds one type per parameter and then a trailing 0, so three parameters give
    // four entries.
    EXPECT_EQ(member.parameterTypes, (std::vector<VARTYPE> { VT_BSTR, VT_BSTR, VT_BSTR, 0 }));
    EXPECT_EQ(m_object.FindMember("Extra", 1), -1) << "the non-default interface is not read";
}

TEST_F(LateBoundProbe, RecordsArraysAndPointersWithTheirFlags)
{
    // Array and by-reference flags are added to the element type. 0x6003 is VT_BYREF + VT_ARRAY +
    // VT_I4, that is 0x4000 + 0x2000 + 3.
    EXPECT_EQ(m_object.Member(m_object.FindMember("SumArray", 1)).parameterTypes,
        (std::vector<VARTYPE> { VT_ARRAY + VT_I4, 0 }));
    EXPECT_EQ(m_object.Member(m_object.FindMember("Increment", 1)).parameterTypes,
        (std::vector<VARTYPE> { VT_BYREF + VT_I4, 0 }));
    EXPECT_EQ(m_object.Member(m_object.FindMember("CountByRefArray", 1)).parameterTypes,
        (std::vector<VARTYPE> { 0x6003, 0 }));
}

TEST_F(LateBoundProbe, LookupIsCaseSensitive)
{
    EXPECT_GE(m_object.FindMember("Join3", 1), 0);
    EXPECT_EQ(m_object.FindMember("join3", 1), -1);
    // A name that is not found makes InvokeMethod return null rather than call anything.
    EXPECT_EQ(m_object.InvokeMethod("join3", "a", "b", "c"), nullptr);
    EXPECT_EQ(m_object.FindMember(std::string(122, 'a').c_str(), 1), -1) << "longer than a name buffer";
}

TEST_F(LateBoundProbe, PropertyVariableGivesReadAndWriteTwins)
{
    // The second argument picks the kind of member: 1 finds functions, 2 finds the read twin of a
    // property and 4 finds its write twin.
    const int read = m_object.FindMember("Name", 2);
    const int write = m_object.FindMember("Name", 4);
    // Name is the first property, so its read twin sits right after the 26 functions (index 26)
    // and its write twin after the 2 read twins (index 28).
    EXPECT_EQ(read, ProbeFunctions);
    EXPECT_EQ(write, ProbeFunctions + ProbeProperties);
    EXPECT_EQ(m_object.FindMember("Name", 1), -1);
    EXPECT_EQ(m_object.InvokeMethod("Name"), nullptr) << "InvokeMethod never calls a property";
    EXPECT_EQ(m_object.Member(write).parameterCount, 1);
    EXPECT_EQ(m_object.Member(write).parameterTypes, (std::vector<VARTYPE> { VT_BSTR, 0 }));
    EXPECT_EQ(m_object.Member(read).parameterCount, 0);

    // Writes non-ASCII text through the write twin and reads it back through the read twin. The
    // value read lands in the read twin's own result slot.
    ASSERT_EQ(InvokeIndex(m_object, write, "报表"), S_OK);
    ASSERT_EQ(InvokeIndex(m_object, read), S_OK);
    EXPECT_EQ(automation::BstrView(m_object.Member(read).result.bstrVal), u"报表");
}

TEST_F(LateBoundProbe, MethodWithoutParametersOrResultGivesAnEmptySlot)
{
    // Even a call with no declared result returns a non-null slot, whose type is VT_EMPTY.
    VARIANT* result = m_object.InvokeMethod("Nothing");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->vt, VT_EMPTY);
    EXPECT_EQ(m_object.LastResult(), S_OK);
}

TEST_F(LateBoundProbe, ArgumentsArriveInDeclarationOrder)
{
    VARIANT* result = m_object.InvokeMethod("Describe", 12, "abc", 2.5, TRUE);
    ASSERT_NE(result, nullptr);
    // TRUE goes to the VT_BOOL parameter as VARIANT_TRUE, which the probe prints as -1.
    EXPECT_EQ(automation::BstrView(result->bstrVal), u"12|abc|2.5|-1");
}

TEST_F(LateBoundProbe, GbkTextArrivesAsUtf16)
{
    // Narrow text passed for VT_BSTR parameters comes out as a UTF-16 BSTR. The empty third
    // argument adds nothing to the joined result.
    VARIANT* result = m_object.InvokeMethod("Join3", "输出", "代码", "");
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->vt, VT_BSTR);
    EXPECT_EQ(automation::BstrView(result->bstrVal), u"输出代码");
}

// One conversion case: the call to make, the VARTYPE the result must carry, and a check on its
// value.
struct ConversionCase {
    const char* name;
    std::function<VARIANT*(CLateBoundObject&)> call;
    VARTYPE type;
    std::function<bool(const VARIANT&)> check;
};

class LateBoundConversion : public LateBoundProbe, public testing::WithParamInterface<ConversionCase> { };

TEST_P(LateBoundConversion, ConvertsByTheDeclaredType)
{
    VARIANT* result = GetParam().call(m_object);
    ASSERT_NE(result, nullptr) << std::hex << m_object.LastResult();
    EXPECT_EQ(result->vt, GetParam().type);
    EXPECT_TRUE(GetParam().check(*result));
}

// Builds a CY from its raw int64. CY is scaled by 10,000, so 123456789012 stands for
// 12345678.9012.
CY Currency(LONGLONG scaled)
{
    CY value;
    value.int64 = scaled;
    return value;
}

// The BSTR lives in a function-local static, so it stays valid after the call returns. The
// returned VARIANT only borrows it and must not be cleared.
VARIANT TextVariant()
{
    static automation::CBstr text(u"inside");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = text.Get();
    return value;
}

INSTANTIATE_TEST_SUITE_P(Types, LateBoundConversion,
    testing::Values(ConversionCase { "ShortKeepsTheLow16Bits", [](auto& o) { return o.InvokeMethod("EchoI2", 70000); },
                        VT_I2, [](const VARIANT& v) { return v.iVal == 4464; } },
        ConversionCase { "Long", [](auto& o) { return o.InvokeMethod("EchoI4", -5); }, VT_I4,
            [](const VARIANT& v) { return v.lVal == -5; } },
        ConversionCase { "Float", [](auto& o) { return o.InvokeMethod("EchoR4", 1.5); }, VT_R4,
            [](const VARIANT& v) { return v.fltVal == 1.5f; } },
        ConversionCase { "Double", [](auto& o) { return o.InvokeMethod("EchoR8", 2.25); }, VT_R8,
            [](const VARIANT& v) { return v.dblVal == 2.25; } },
        ConversionCase { "Date", [](auto& o) { return o.InvokeMethod("EchoDate", 45000.5); }, VT_DATE,
            [](const VARIANT& v) { return v.date == 45000.5; } },
        ConversionCase { "Currency", [](auto& o) { return o.InvokeMethod("EchoCy", Currency(123456789012LL)); }, VT_CY,
            [](const VARIANT& v) { return v.cyVal.int64 == 123456789012LL; } },
        ConversionCase { "NonZeroIsTrue", [](auto& o) { return o.InvokeMethod("EchoBool", 5); }, VT_BOOL,
            [](const VARIANT& v) { return v.boolVal == VARIANT_TRUE; } },
        ConversionCase { "ZeroIsFalse", [](auto& o) { return o.InvokeMethod("EchoBool", 0); }, VT_BOOL,
            [](const VARIANT& v) { return v.boolVal == VARIANT_FALSE; } },
        ConversionCase { "ByteKeepsTheLow8Bits", [](auto& o) { return o.InvokeMethod("EchoUI1", 0x1FF); }, VT_UI1,
            [](const VARIANT& v) { return v.bVal == 0xFF; } },
        ConversionCase { "ErrorCode", [](auto& o) { return o.InvokeMethod("EchoError", static_cast<int>(E_FAIL)); },
            VT_ERROR, [](const VARIANT& v) { return v.scode == E_FAIL; } },
        ConversionCase { "NullString",
            [](auto& o) { return o.InvokeMethod("EchoBstr", static_cast<const char*>(nullptr)); }, VT_BSTR,
            [](const VARIANT& v) { return SysStringLen(v.bstrVal) == 0; } },
        ConversionCase { "VariantWithItsOwnTag", [](auto& o) { return o.InvokeMethod("EchoVariant", TextVariant()); },
            VT_BSTR, [](const VARIANT& v) { return automation::BstrView(v.bstrVal) == u"inside"; } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LateBoundProbe, ObjectsArraysAndReferencesPassAsPointers)
{
    IDispatch* self = m_object.Dispatch();
    VARIANT* echoed = m_object.InvokeMethod("EchoDispatch", self);
    ASSERT_NE(echoed, nullptr);
    EXPECT_EQ(echoed->vt, VT_DISPATCH);
    EXPECT_EQ(echoed->pdispVal, self);
    echoed = m_object.InvokeMethod("EchoUnknown", static_cast<IUnknown*>(self));
    ASSERT_NE(echoed, nullptr);
    EXPECT_EQ(echoed->punkVal, static_cast<IUnknown*>(self));

    // A zero-based vector of three VT_I4 elements holding 1, 2 and 3, so SumArray yields 6.
    SAFEARRAY* numbers = SafeArrayCreateVector(VT_I4, 0, 3);
    for (LONG i = 0; i < 3; ++i) {
        const LONG value = i + 1;
        SafeArrayPutElement(numbers, &i, &value);
    }
    VARIANT* sum = m_object.InvokeMethod("SumArray", numbers);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->lVal, 6);
    // The by-reference array parameter takes the address of the SAFEARRAY pointer. The array is
    // destroyed only after both calls.
    VARIANT* count = m_object.InvokeMethod("CountByRefArray", &numbers);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->lVal, 3);
    SafeArrayDestroy(numbers);

    LONG counter = 9;
    // A VT_BYREF + VT_I4 parameter takes a LONG pointer, and the probe's write shows up in the
    // caller's variable: 9 becomes 10.
    ASSERT_NE(m_object.InvokeMethod("Increment", &counter), nullptr);
    EXPECT_EQ(counter, 10);
}

TEST_F(LateBoundProbe, ExceptionKeepsItsRecord)
{
    // A DISP_E_EXCEPTION failure keeps the callee's exception record, which Exception exposes.
    EXPECT_EQ(m_object.InvokeMethod("Fail"), nullptr);
    EXPECT_EQ(m_object.LastResult(), DISP_E_EXCEPTION);
    ASSERT_NE(m_object.Exception(), nullptr);
    EXPECT_EQ(automation::BstrView(m_object.Exception()->bstrDescription), probe::FailureDescription);
    EXPECT_NE(m_object.InvokeMethod("Nothing"), nullptr);
    EXPECT_EQ(m_object.Exception(), nullptr) << "a successful call drops the record";
}

TEST_F(LateBoundProbe, DeferredExceptionIsFilledIn)
{
    // The deferred record is completed before it is exposed, so its scode and description are
    // already set when read.
    EXPECT_EQ(m_object.InvokeMethod("FailDeferred"), nullptr);
    ASSERT_NE(m_object.Exception(), nullptr);
    EXPECT_EQ(m_object.Exception()->scode, probe::DeferredCode);
    EXPECT_EQ(automation::BstrView(m_object.Exception()->bstrDescription), probe::DeferredDescription);
}

TEST_F(LateBoundProbe, OtherFailuresKeepNoRecord)
{
    // Only DISP_E_EXCEPTION keeps a record. Other failing HRESULTs are only stored in LastResult.
    EXPECT_EQ(m_object.InvokeMethod("FailWith", static_cast<int>(DISP_E_OVERFLOW)), nullptr);
    EXPECT_EQ(m_object.LastResult(), DISP_E_OVERFLOW);
    EXPECT_EQ(m_object.Exception(), nullptr);
}

TEST_F(LateBoundProbe, FailedCallLeavesTheResultSlotEmpty)
{
    const int index = m_object.FindMember("FailWith", 1);
    // FailWith(0) succeeds and leaves a VT_I4 result. The next, failing call resets that same slot
    // to VT_EMPTY, so a pointer kept from an earlier call sees the reset.
    VARIANT* result = m_object.InvokeMethod("FailWith", 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->vt, VT_I4);
    EXPECT_EQ(m_object.InvokeMethod("FailWith", static_cast<int>(E_FAIL)), nullptr);
    EXPECT_EQ(m_object.Member(index).result.vt, VT_EMPTY);
}

TEST_F(LateBoundProbe, IndexOutsideTheTableIsRefused)
{
    // MemberCount is one past the last valid index. It is refused, and so is -1.
    EXPECT_EQ(InvokeIndex(m_object, m_object.MemberCount()), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(InvokeIndex(m_object, -1), DISP_E_MEMBERNOTFOUND);
}

// One failing ProgID and the LastResult that Create must leave. Several cases fail with S_FALSE,
// so Create's boolean, not the HRESULT, shows the failure.
struct CreateFailureCase {
    const char* name;
    const char* progId;
    HRESULT lastResult;
};

class LateBoundCreateFailure : public LateBound, public testing::WithParamInterface<CreateFailureCase> { };

TEST_P(LateBoundCreateFailure, LeavesNoUsableMembers)
{
    // After any failed Create the table is empty and calls by name return null.
    CLateBoundObject object;
    EXPECT_FALSE(object.Create(GetParam().progId, CLateBoundObject::CallerContext));
    EXPECT_EQ(object.LastResult(), GetParam().lastResult);
    EXPECT_EQ(object.MemberCount(), 0);
    EXPECT_EQ(object.InvokeMethod("Nothing"), nullptr);
}

// 122 characters, too long for the ProgID to resolve.
const std::string LongName(122, 'P');

INSTANTIATE_TEST_SUITE_P(Cases, LateBoundCreateFailure,
    testing::Values(CreateFailureCase { "UnknownProgId", "Nobody.Here", CO_E_CLASSSTRING },
        CreateFailureCase { "NameTooLong", LongName.c_str(), CO_E_CLASSSTRING },
        CreateFailureCase { "NoTypeDescription", "PlinthTest.NoTypeInfo", E_NOTIMPL },
        CreateFailureCase { "EmptyTypeDescription", "PlinthTest.NullTypeInfo", S_FALSE },
        CreateFailureCase { "NoDefaultInterface", "PlinthTest.NoDefault", S_FALSE },
        CreateFailureCase { "DefaultInterfaceUnreachable", "PlinthTest.BrokenRef", E_ACCESSDENIED },
        CreateFailureCase { "FlagsUnreadable", "PlinthTest.UnreadableFlags", S_FALSE },
        CreateFailureCase { "NeitherInterfaceNorClass", "PlinthTest.WrongKind", S_FALSE },
        CreateFailureCase { "FunctionUnreadable", "PlinthTest.BadFunction", E_HANDLE },
        CreateFailureCase { "VariableUnreadable", "PlinthTest.BadVariable", E_ABORT }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LateBound, MissingServerFileFailsCreate)
{
    // Registers a class whose server path names no file. The lengths passed, 14 and 38, are the
    // character counts of the path and of the braced GUID.
    const std::string key = "CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32";
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, "/gone/Gone.dll", 14), ERROR_SUCCESS);
    const char* clsid = "{11111111-2222-3333-4444-555555555555}";
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "Gone.Component\\CLSID", REG_SZ, clsid, 38), ERROR_SUCCESS);
    CLateBoundObject object;
    EXPECT_FALSE(object.Create("Gone.Component", CLateBoundObject::CallerContext));
    EXPECT_EQ(object.LastResult(), HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND));
}

TEST_F(LateBound, DispatchInterfaceIsReadDirectly)
{
    CLateBoundObject object;
    ASSERT_TRUE(object.Create("PlinthTest.Plain", CLateBoundObject::CallerContext));
    EXPECT_EQ(object.FunctionCount(), ProbeFunctions);
    EXPECT_NE(object.InvokeMethod("Nothing"), nullptr);
}

TEST_F(LateBound, LaterDefaultInterfaceReplacesAnEarlierOne)
{
    CLateBoundObject object;
    // When the class marks more than one interface as default, the last one read is kept.
    ASSERT_TRUE(object.Create("PlinthTest.LaterDefault", CLateBoundObject::CallerContext));
    EXPECT_EQ(object.FindMember("Extra", 1), -1);
    EXPECT_GE(object.FindMember("Join3", 1), 0);
}

TEST_F(LateBound, InterfaceTakenBeforeAFailureStaysTaken)
{
    CLateBoundObject object;
    // Create still succeeds with the members of an interface read before a later failure.
    ASSERT_TRUE(object.Create("PlinthTest.TakenThenBroken", CLateBoundObject::CallerContext));
    EXPECT_GE(object.FindMember("Join3", 1), 0);
}

TEST_F(LateBound, CreatingAgainReleasesTheFirstComponent)
{
    CLateBoundObject object;
    ASSERT_TRUE(object.Create("PlinthTest.Probe", CLateBoundObject::CallerContext));
    // With RTLD_NOLOAD, dlopen returns a handle only because Create already loaded the component.
    // The handle lets the test ask the component whether it can unload.
    void* file = dlopen(test::ProbeComponentPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(file, nullptr);
    auto canUnload = reinterpret_cast<HRESULT (*)()>(dlsym(file, "DllCanUnloadNow"));
    EXPECT_EQ(canUnload(), S_FALSE);

    // A failing Create first releases the probe instance and empties the table. A successful
    // Create of Plain then replaces nothing, and Clear releases Plain.
    EXPECT_FALSE(object.Create("PlinthTest.NoDefault", CLateBoundObject::CallerContext));
    EXPECT_EQ(object.MemberCount(), 0) << "the first member table is gone";
    ASSERT_TRUE(object.Create("PlinthTest.Plain", CLateBoundObject::CallerContext));
    object.Clear();
    EXPECT_EQ(canUnload(), S_OK) << "no object of the component is alive";
    // Balances the reference dlopen added.
    dlclose(file);
}

TEST_F(LateBound, EachObjectBalancesItsThreadInitialisation)
{
    HRESULT inside = E_FAIL;
    HRESULT after = S_OK;
    // Runs on a fresh thread so that the object's COM initialisation is the only one there. After
    // the object is destroyed, CoCreateInstance on the same thread fails with CO_E_NOTINITIALIZED,
    // which shows the destructor undid the initialisation Create made.
    std::thread([&] {
        {
            CLateBoundObject object;
            inside = object.Create("PlinthTest.Plain", CLateBoundObject::CallerContext) ? S_OK : object.LastResult();
        }
        IDispatch* dispatch = nullptr;
        after = CoCreateInstance(probe::ClassId(probe::Variant::Plain), nullptr, CLSCTX_ALL, IID_IDispatch,
            reinterpret_cast<void**>(&dispatch));
    }).join();
    EXPECT_EQ(inside, S_OK);
    EXPECT_EQ(after, CO_E_NOTINITIALIZED);
}

} // namespace
