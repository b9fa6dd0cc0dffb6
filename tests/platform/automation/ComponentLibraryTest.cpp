/*
 * Tests the platform's component library against a probe component: the fixture registers the
 * probe and initialises the thread in SetUp, then uninitialises it in TearDown. The tests cover
 * per-thread initialisation counts, ProgID lookup through CurVer chains, creation failures that
 * depend on what InprocServer32 names, refusal of aggregation and of unknown interfaces, and when
 * the probe library reports it can be unloaded. SetClassesRootText writes the extra registry keys
 * that the lookup and failure cases need.
 */
#include "platform/automation/Automation.h"
#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"
#include "tests/support/TempSuiteRoot.h"
#include "tests/support/probe/ProbeIds.h"
#include "tests/support/probe/ProbeSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fstream>
#include <thread>

namespace {

// Writes the default value of the key below HKEY_CLASSES_ROOT; the length passed excludes the
// terminator, and a failed ASSERT only returns from this helper.
void SetClassesRootText(const std::string& key, const std::string& text)
{
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, text.c_str(), static_cast<DWORD>(text.size())),
        ERROR_SUCCESS);
}

class ComponentLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        const auto registered = test::RegisterProbe();
        ASSERT_EQ(registered.exitCode, 0) << registered.errors;
        // S_OK means this is the first initialisation on the thread; TearDown's CoUninitialize
        // balances it.
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
    }
    void TearDown() override { CoUninitialize(); }

    test::TempSuiteRoot m_root;
};

TEST_F(ComponentLibrary, InitialisationIsCountedPerThread)
{
    // A second CoInitialize counts up and returns S_FALSE; the CoUninitialize right after it keeps
    // the fixture's TearDown balanced.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "the fixture initialised this thread already";
    CoUninitialize();
    HRESULT other = S_OK;
    // The new thread was never initialised, so creation fails there even though the main thread is
    // initialised.
    std::thread([&] {
        IDispatch* object = nullptr;
        other = CoCreateInstance(probe::ClassId(probe::Variant::Plain), nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
            reinterpret_cast<void**>(&object));
    }).join();
    EXPECT_EQ(other, CO_E_NOTINITIALIZED);
}

TEST_F(ComponentLibrary, CreateFailsOnceTheThreadIsUninitialised)
{
    CoUninitialize();
    // The out pointer is preset to 1 so the test can show that a failure clears it to nullptr.
    IDispatch* object = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(CoCreateInstance(probe::ClassId(probe::Variant::Plain), nullptr, CLSCTX_ALL, IID_IDispatch,
                  reinterpret_cast<void**>(&object)),
        CO_E_NOTINITIALIZED);
    EXPECT_EQ(object, nullptr);
    // Initialises again so that TearDown's CoUninitialize has a call to balance.
    CoInitialize(nullptr);
}

struct ProgIdCase {
    const char* name;
    const char16_t* progId;
    HRESULT code;
};

class ProgIdLookup : public ComponentLibrary, public testing::WithParamInterface<ProgIdCase> { };

TEST_P(ProgIdLookup, FindsTheClassOrReportsAnInvalidClassString)
{
    // Alias.Probe points through CurVer to the probe; Loop.A and Loop.B point at each other;
    // Broken.Probe's CLSID is not a class id.
    SetClassesRootText("Alias.Probe\\CurVer", "PlinthTest.Probe.1");
    SetClassesRootText("Loop.A\\CurVer", "Loop.B");
    SetClassesRootText("Loop.B\\CurVer", "Loop.A");
    SetClassesRootText("Broken.Probe\\CLSID", "not a class id");
    CLSID clsid {};
    EXPECT_EQ(CLSIDFromProgID(GetParam().progId, &clsid), GetParam().code);
    // After a failure the out CLSID is expected to equal IID_NULL.
    EXPECT_EQ(clsid, GetParam().code == S_OK ? probe::ClassId(probe::Variant::Probe) : IID_NULL);
}

// Lookup ignores letter case, and a CurVer cycle ends in CO_E_CLASSSTRING instead of looping
// forever.
INSTANTIATE_TEST_SUITE_P(Cases, ProgIdLookup,
    testing::Values(ProgIdCase { "Versioned", u"PlinthTest.Probe.1", S_OK },
        ProgIdCase { "VersionIndependent", u"PlinthTest.Probe", S_OK },
        ProgIdCase { "AnyLetterCase", u"plinthtest.probe", S_OK }, ProgIdCase { "ThroughCurVer", u"Alias.Probe", S_OK },
        ProgIdCase { "CurVerLoop", u"Loop.A", CO_E_CLASSSTRING },
        ProgIdCase { "Unknown", u"Nobody.Here", CO_E_CLASSSTRING },
        ProgIdCase { "BadClassId", u"Broken.Probe", CO_E_CLASSSTRING }, ProgIdCase { "Empty", u"", CO_E_CLASSSTRING }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentLibrary, CreatesARegisteredClassWithTheInterfaceAskedFor)
{
    IDispatch* object = nullptr;
    ASSERT_EQ(CoCreateInstance(
                  probe::ClassId(probe::Variant::Probe), nullptr, 7, IID_IDispatch, reinterpret_cast<void**>(&object)),
        S_OK);
    ASSERT_NE(object, nullptr);
    IUnknown* probeInterface = nullptr;
    // The created object also answers for IProbe; both references are released.
    EXPECT_EQ(object->QueryInterface(probe::IID_IProbe, reinterpret_cast<void**>(&probeInterface)), S_OK);
    probeInterface->Release();
    object->Release();
}

// A class whose InprocServer32 names `server` (nothing when empty).
struct FailureCase {
    const char* name;
    // Holds a path, or one of the placeholders "<text>", "<not a component>" and "<probe>", which
    // the test replaces with a real file.
    std::string server;
    DWORD context;
    HRESULT code;
};

class CreateFailure : public ComponentLibrary, public testing::WithParamInterface<FailureCase> { };

TEST_P(CreateFailure, ReportsACodeAndHandsOutNothing)
{
    // The probe does not implement this fixed class id, so pointing it at the probe file gives
    // CLASS_E_CLASSNOTAVAILABLE.
    const CLSID clsid { 0x11111111, 0x2222, 0x3333, { 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55 } };
    std::string server = GetParam().server;
    if (server == "<text>") {
        server = (m_root.Path() / "Text.dll").string();
        std::ofstream(server) << "no component here\n";
    } else if (server == "<not a component>") {
        server = test::NotAComponentPath();
    } else if (server == "<probe>") {
        server = test::ProbeComponentPath();
    }
    // With an empty server no key is written, which gives REGDB_E_CLASSNOTREG.
    if (!server.empty())
        SetClassesRootText("CLSID\\" + automation::GuidToString(clsid) + "\\InprocServer32", server);
    IDispatch* object = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, GetParam().context, IID_IDispatch, reinterpret_cast<void**>(&object)),
        GetParam().code);
    EXPECT_EQ(object, nullptr);
}

// Only InprocServer32 is registered, so requests limited to local or remote servers count as not
// registered; the other cases fail while loading the file or looking for its entry point.
INSTANTIATE_TEST_SUITE_P(Cases, CreateFailure,
    testing::Values(FailureCase { "NotRegistered", "", CLSCTX_ALL, REGDB_E_CLASSNOTREG },
        FailureCase { "LocalServerOnly", "<probe>", CLSCTX_LOCAL_SERVER, REGDB_E_CLASSNOTREG },
        FailureCase { "RemoteServerOnly", "<probe>", CLSCTX_REMOTE_SERVER, REGDB_E_CLASSNOTREG },
        FailureCase { "MissingFile", "/nonexistent/Gone.dll", CLSCTX_ALL, HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) },
        FailureCase { "TextFile", "<text>", CLSCTX_ALL, HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT) },
        FailureCase { "NoEntryPoint", "<not a component>", CLSCTX_ALL, CO_E_ERRORINDLL },
        FailureCase { "ClassNotInTheFile", "<probe>", CLSCTX_ALL, CLASS_E_CLASSNOTAVAILABLE }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComponentLibrary, RefusesAggregationAndUnknownInterfaces)
{
    IUnknown* object = reinterpret_cast<IUnknown*>(1);
    const CLSID plain = probe::ClassId(probe::Variant::Plain);
    // Any non-null outer pointer asks for aggregation; the plain class refuses it, and it also
    // refuses ITypeInfo, clearing the out pointer in both cases.
    IUnknown* outer = reinterpret_cast<IUnknown*>(&object);
    EXPECT_EQ(CoCreateInstance(plain, outer, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
        CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(
        CoCreateInstance(plain, nullptr, CLSCTX_ALL, IID_ITypeInfo, reinterpret_cast<void**>(&object)), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ComponentLibrary, ComponentCanUnloadOnlyWithoutObjectsOrLocks)
{
    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(probe::ClassId(probe::Variant::Plain), CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                  reinterpret_cast<void**>(&factory)),
        S_OK);
    // RTLD_NOLOAD returns a handle only when the file is already loaded; the extra reference it
    // takes is given back by dlclose at the end.
    void* file = dlopen(test::ProbeComponentPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(file, nullptr) << "the component library keeps the file loaded";
    auto canUnload = reinterpret_cast<HRESULT (*)()>(dlsym(file, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    // Holding only the class factory does not block unloading; a live object or a LockServer(TRUE)
    // does, until it is released.
    EXPECT_EQ(canUnload(), S_OK);

    IDispatch* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&object)), S_OK);
    EXPECT_EQ(canUnload(), S_FALSE);
    object->Release();
    EXPECT_EQ(canUnload(), S_OK);

    factory->LockServer(TRUE);
    EXPECT_EQ(canUnload(), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(canUnload(), S_OK);
    factory->Release();
    dlclose(file);
}

} // namespace
