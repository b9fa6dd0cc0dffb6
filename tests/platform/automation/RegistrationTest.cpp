/*
 * Tests of the keys that registering and unregistering the probe component write under
 * HKEY_CLASSES_ROOT. Each test first registers the probe, then reads keys through small helpers:
 * Default reads a key's default value, Named reads a named REG_SZ value, Subkeys lists child key
 * names and Exists checks that a key opens. The checks cover the class, ProgID, type library and
 * interface keys, replacing of stale keys on re-registration, and unregistration through the
 * regsvr program, which must remove only keys that still belong to the probe.
 */
#include "platform/automation/Guid.h"
#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"
#include "tests/support/TempSuiteRoot.h"
#include "tests/support/probe/ProbeIds.h"
#include "tests/support/probe/ProbeSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

const std::string ProbeClassKey = "CLSID\\" + automation::GuidToString(probe::ClassId(probe::Variant::Probe));
const std::string ProbeLibraryKey = "TypeLib\\" + automation::GuidToString(probe::LIBID_Probe);
// The ProxyStubClsid value expected under every interface key.
const std::string AutomationMarshaller = "{00020424-0000-0000-C000-000000000046}";

std::string InterfaceKey(REFIID iid)
{
    return "Interface\\" + automation::GuidToString(iid);
}

std::optional<std::string> Default(const std::string& key)
{
    // Returns nullopt when the key is missing or the call fails, for instance when the value needs
    // more than 1024 bytes.
    char text[1024];
    LONG size = sizeof text;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(text);
}

std::optional<std::string> Named(const std::string& key, const char* name)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return std::nullopt;
    // Zeroed so the text stays terminated even if the stored string has no terminator. Any type
    // but REG_SZ counts as absent.
    char text[1024] = {};
    DWORD size = sizeof text;
    DWORD type = 0;
    const LONG result = RegQueryValueExA(handle, name, nullptr, &type, reinterpret_cast<LPBYTE>(text), &size);
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return std::nullopt;
    return std::string(text);
}

std::set<std::string> Subkeys(const std::string& key)
{
    std::set<std::string> names;
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return names;
    char name[256];
    // Enumerates by index until the call fails, which happens after the last subkey or on a name
    // longer than the buffer. A missing key yields an empty set.
    for (DWORD i = 0;; ++i) {
        // Reset on each pass because the call overwrites it with the length of the name it
        // returned.
        DWORD length = sizeof name;
        if (RegEnumKeyExA(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.insert(name);
    }
    RegCloseKey(handle);
    return names;
}

bool Exists(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

class Registration : public testing::Test {
protected:
    void SetUp() override
    {
        const auto registered = test::RegisterProbe();
        ASSERT_EQ(registered.exitCode, 0) << registered.errors;
    }

    test::TempSuiteRoot m_root;
};

TEST_F(Registration, WritesTheClassKeys)
{
    EXPECT_EQ(Default(ProbeClassKey), "Probe Class");
    EXPECT_EQ(Subkeys(ProbeClassKey),
        (std::set<std::string> { "InprocServer32", "Programmable", "ProgID", "TypeLib", "VersionIndependentProgID" }));
    EXPECT_EQ(Default(ProbeClassKey + "\\ProgID"), "PlinthTest.Probe.1");
    EXPECT_EQ(Default(ProbeClassKey + "\\VersionIndependentProgID"), "PlinthTest.Probe");
    // Programmable carries no data, so its default value reads as an empty string.
    EXPECT_EQ(Default(ProbeClassKey + "\\Programmable"), "") << "present and empty";
    EXPECT_EQ(Default(ProbeClassKey + "\\InprocServer32"), test::ProbeComponentPath());
    EXPECT_EQ(Named(ProbeClassKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(Default(ProbeClassKey + "\\TypeLib"), automation::GuidToString(probe::LIBID_Probe));
}

TEST_F(Registration, WritesBothProgIds)
{
    const std::string clsid = automation::GuidToString(probe::ClassId(probe::Variant::Probe));
    EXPECT_EQ(Default("PlinthTest.Probe.1"), "Probe Class");
    EXPECT_EQ(Subkeys("PlinthTest.Probe.1"), (std::set<std::string> { "CLSID" }));
    EXPECT_EQ(Default("PlinthTest.Probe.1\\CLSID"), clsid);
    EXPECT_EQ(Default("PlinthTest.Probe"), "Probe Class");
    EXPECT_EQ(Subkeys("PlinthTest.Probe"), (std::set<std::string> { "CLSID", "CurVer" }));
    EXPECT_EQ(Default("PlinthTest.Probe\\CLSID"), clsid);
    EXPECT_EQ(Default("PlinthTest.Probe\\CurVer"), "PlinthTest.Probe.1");
}

TEST_F(Registration, WritesTheTypeLibraryKeys)
{
    const std::string version = ProbeLibraryKey + "\\1.0";
    EXPECT_EQ(Subkeys(ProbeLibraryKey), (std::set<std::string> { "1.0" }));
    EXPECT_EQ(Default(version), "Probe 1.0 Type Library");
    EXPECT_EQ(Subkeys(version), (std::set<std::string> { "0", "FLAGS", "HELPDIR" }));
    EXPECT_EQ(Subkeys(version + "\\0"), (std::set<std::string> { "win32" }));
    EXPECT_EQ(Default(version + "\\0\\win32"), test::ProbeComponentPath());
    EXPECT_EQ(Default(version + "\\FLAGS"), "0");
    const std::string path = test::ProbeComponentPath();
    // HELPDIR is the component's directory without the trailing slash: "/x/y/Probe.so" gives
    // "/x/y".
    EXPECT_EQ(Default(version + "\\HELPDIR"), path.substr(0, path.rfind('/')));
}

TEST_F(Registration, WritesAnInterfaceKeyForEachDescribedInterface)
{
    // Both interfaces in the type library get keys, not only the default one.
    const std::pair<IID, const char*> interfaces[] = {
        { probe::IID_IProbe, "IProbe" },
        { probe::IID_IProbeExtra, "IProbeExtra" },
    };
    for (const auto& [iid, name] : interfaces) {
        const std::string key = InterfaceKey(iid);
        EXPECT_EQ(Default(key), name);
        EXPECT_EQ(Subkeys(key), (std::set<std::string> { "ProxyStubClsid", "ProxyStubClsid32", "TypeLib" })) << name;
        EXPECT_EQ(Default(key + "\\ProxyStubClsid"), AutomationMarshaller) << name;
        EXPECT_EQ(Default(key + "\\ProxyStubClsid32"), AutomationMarshaller) << name;
        EXPECT_EQ(Default(key + "\\TypeLib"), automation::GuidToString(probe::LIBID_Probe)) << name;
        EXPECT_EQ(Named(key + "\\TypeLib", "Version"), "1.0") << name;
    }
}

TEST_F(Registration, RegisteringAgainReplacesWhatTheKeysHeld)
{
    // Plants a stray subkey under the class key. Registering again must drop it, so the class key
    // is rebuilt, not merged.
    ASSERT_EQ(
        RegSetValueA(HKEY_CLASSES_ROOT, (ProbeClassKey + "\\LocalServer32").c_str(), REG_SZ, "/old", 4), ERROR_SUCCESS);
    ASSERT_EQ(test::RegisterProbe().exitCode, 0);
    EXPECT_FALSE(Exists(ProbeClassKey + "\\LocalServer32"));
    EXPECT_EQ(Default(ProbeClassKey + "\\InprocServer32"), test::ProbeComponentPath());
}

TEST_F(Registration, UnregisteringRemovesEveryKey)
{
    // /u unregisters and /s suppresses any dialog. The regsvr exit code must be 0.
    const auto removed = test::RunProgram(test::RegsvrPath(), { "/u", "/s", test::ProbeComponentPath() });
    ASSERT_EQ(removed.exitCode, 0) << removed.errors;
    // Checks every probe class, covering its version-independent ProgID, its ".1" ProgID and its
    // CLSID key.
    for (const probe::ClassInfo& info : probe::Classes) {
        EXPECT_FALSE(Exists(info.progId)) << info.progId;
        EXPECT_FALSE(Exists(std::string(info.progId) + ".1")) << info.progId;
        EXPECT_FALSE(Exists("CLSID\\" + automation::GuidToString(probe::ClassId(info.variant)))) << info.progId;
    }
    EXPECT_FALSE(Exists(ProbeLibraryKey));
    EXPECT_FALSE(Exists(InterfaceKey(probe::IID_IProbe)));
    EXPECT_FALSE(Exists(InterfaceKey(probe::IID_IProbeExtra)));
    // The shared parent keys stay in place.
    EXPECT_TRUE(Exists("CLSID")) << "only the classes' own keys go";
    EXPECT_TRUE(Exists("Interface"));
    EXPECT_TRUE(Exists("TypeLib"));
}

TEST_F(Registration, UnregisteringKeepsWhatAnotherLibraryOrVersionHolds)
{
    const std::string other = "{11111111-2222-3333-4444-555555555555}";
    // Points IProbeExtra's TypeLib at another library. Unregistering must then leave that
    // interface key, while IProbe's key goes.
    const std::string taken = InterfaceKey(probe::IID_IProbeExtra) + "\\TypeLib";
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, taken.c_str(), REG_SZ, other.c_str(), static_cast<DWORD>(other.size())),
        ERROR_SUCCESS);
    // A second version under the same library key. Only version 1.0 belongs to the probe, so 1.1
    // must survive.
    const std::string laterVersion = ProbeLibraryKey + "\\1.1";
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, laterVersion.c_str(), REG_SZ, "later", 5), ERROR_SUCCESS);

    ASSERT_EQ(test::RunProgram(test::RegsvrPath(), { "/u", "/s", test::ProbeComponentPath() }).exitCode, 0);
    EXPECT_EQ(Default(taken), other);
    EXPECT_FALSE(Exists(InterfaceKey(probe::IID_IProbe)));
    EXPECT_EQ(Subkeys(ProbeLibraryKey), (std::set<std::string> { "1.1" }));
}

TEST_F(Registration, UnregisteringKeepsAProgIdAnotherClassHasTaken)
{
    const std::string other = "{11111111-2222-3333-4444-555555555555}";
    // Points the version-independent ProgID at another CLSID. Unregistering must then keep it, yet
    // still remove the versioned ProgID.
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "PlinthTest.Probe\\CLSID", REG_SZ, other.c_str(),
                  static_cast<DWORD>(other.size())),
        ERROR_SUCCESS);
    ASSERT_EQ(test::RunProgram(test::RegsvrPath(), { "/u", "/s", test::ProbeComponentPath() }).exitCode, 0);
    EXPECT_EQ(Default("PlinthTest.Probe\\CLSID"), other);
    EXPECT_FALSE(Exists("PlinthTest.Probe.1"));
}

} // namespace
