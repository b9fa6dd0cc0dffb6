/*
 * Writes and removes the registry keys for a module's component classes and optional type library
 * under HKEY_CLASSES_ROOT, hands out a fresh class factory for each class object request, and
 * keeps the process-wide lock count that decides whether the module may unload. Registration and
 * unregistration walk the class list in order and then the library. Each key is deleted before it
 * is rewritten, so nothing from an earlier registration survives. Unregistration leaves a ProgID
 * or interface key alone when that key now names a different class or library.
 */
#include "platform/automation/ComponentModule.h"

#include "platform/automation/ClassFactory.h"
#include "platform/automation/ModuleLock.h"
#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"
#include "platform/system/ModuleFileName.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>

namespace automation {

namespace {

// Shared by every module instance in the process; LockModule and UnlockModule move it, and
// CanUnloadNow allows unloading only when it is zero.
std::atomic<long> g_moduleLocks { 0 };

bool SetDefault(const std::string& path, const std::string& text)
{
    // Sets the default value of the key at path, relative to the class root; the Win32 call
    // creates the key when it is absent.
    return RegSetValueA(HKEY_CLASSES_ROOT, path.c_str(), REG_SZ, text.c_str(), static_cast<DWORD>(text.size()))
        == ERROR_SUCCESS;
}

bool CreateKey(const std::string& path, HKEY* opened = nullptr)
{
    HKEY key = nullptr;
    // Opening a key that already exists also succeeds; a key handed back through opened must be
    // closed by the caller.
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return false;
    if (opened)
        *opened = key;
    else
        RegCloseKey(key);
    return true;
}

bool SetNamedValue(const std::string& path, const char* name, const std::string& text)
{
    HKEY key = nullptr;
    if (!CreateKey(path, &key))
        return false;
    const LONG result = RegSetValueExA(
        key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

LONG DeleteTree(const std::string& path)
{
    const LONG result = RegDeleteTreeA(HKEY_CLASSES_ROOT, path.c_str());
    // A key that is already gone counts as deleted, so first registrations and repeated
    // unregistrations do not fail.
    return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

std::optional<std::string> ReadDefault(const std::string& path)
{
    char text[256];
    LONG size = sizeof text;
    // Any failure, including an absent key or a default too long for the buffer, yields no value.
    if (RegQueryValueA(HKEY_CLASSES_ROOT, path.c_str(), text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(text);
}

bool RegisterProgId(
    const std::string& progId, const ComponentClass& entry, const std::string& clsid, const std::string& currentVersion)
{
    if (progId.empty())
        return true;
    if (DeleteTree(progId) != ERROR_SUCCESS)
        return false;
    // Each && stops at the first failed write and leaves the later keys unwritten.
    bool ok = SetDefault(progId, entry.description) && SetDefault(progId + "\\CLSID", clsid);
    if (!currentVersion.empty())
        ok = ok && SetDefault(progId + "\\CurVer", currentVersion);
    return ok;
}

bool RegisterClass(const ComponentClass& entry, const std::string& path)
{
    const std::string clsid = GuidToString(entry.clsid);
    const std::string key = "CLSID\\" + clsid;
    if (DeleteTree(key) != ERROR_SUCCESS)
        return false;
    bool ok = SetDefault(key, entry.description);
    if (!entry.progId.empty())
        ok = ok && SetDefault(key + "\\ProgID", entry.progId);
    if (!entry.independentProgId.empty())
        ok = ok && SetDefault(key + "\\VersionIndependentProgID", entry.independentProgId);
    ok = ok && CreateKey(key + "\\Programmable");
    ok = ok && SetDefault(key + "\\InprocServer32", path)
        && SetNamedValue(key + "\\InprocServer32", "ThreadingModel", entry.threadingModel);
    // IID_NULL in typeLibrary means the class names no library, so no TypeLib key is written.
    if (entry.typeLibrary != IID_NULL)
        ok = ok && SetDefault(key + "\\TypeLib", GuidToString(entry.typeLibrary));
    // The ProgID gets no CurVer. The version-independent ProgID gets a CurVer naming the ProgID,
    // or none when the class has no ProgID.
    ok = ok && RegisterProgId(entry.progId, entry, clsid, {});
    const std::string current = entry.progId.empty() ? std::string() : entry.progId;
    return ok && RegisterProgId(entry.independentProgId, entry, clsid, current);
}

// A ProgID that another class has taken over since is left to that class.
bool UnregisterProgId(const std::string& progId, REFCLSID clsid)
{
    if (progId.empty())
        return true;
    // The key is deleted unless its CLSID value parses to a different class; a missing or
    // unparsable value does not protect it.
    if (const auto registered = ReadDefault(progId + "\\CLSID")) {
        const auto guid = ParseGuid(*registered);
        if (guid && *guid != clsid)
            return true;
    }
    return DeleteTree(progId) == ERROR_SUCCESS;
}

// The automation marshaller, which dual interfaces described by a type library use.
constexpr const char* AutomationMarshaller = "{00020424-0000-0000-C000-000000000046}";

std::string VersionText(const TypeLibrary& library)
{
    char text[16];
    // Hexadecimal, so major 1 and minor 10 give "1.a"; two WORDs need at most nine characters plus
    // the terminator.
    std::snprintf(text, sizeof text, "%x.%x", library.majorVersion, library.minorVersion);
    return text;
}

bool HasSubkeys(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char name[256];
    DWORD length = sizeof name;
    // Only the first subkey is asked for, so any subkey at all makes this true, and a key that
    // cannot be opened counts as having none.
    const bool any = RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return any;
}

bool RegisterInterface(const LibraryInterface& entry, const std::string& libraryId, const std::string& version)
{
    const std::string key = "Interface\\" + GuidToString(entry.iid);
    if (DeleteTree(key) != ERROR_SUCCESS)
        return false;
    // Both proxy-stub values name the automation marshaller, and TypeLib ties the interface to
    // this library id and version.
    return SetDefault(key, entry.name) && SetDefault(key + "\\ProxyStubClsid", AutomationMarshaller)
        && SetDefault(key + "\\ProxyStubClsid32", AutomationMarshaller) && SetDefault(key + "\\TypeLib", libraryId)
        && SetNamedValue(key + "\\TypeLib", "Version", version);
}

bool RegisterLibrary(const TypeLibrary& library, const std::string& path)
{
    const std::string id = GuidToString(library.id);
    const std::string version = VersionText(library);
    const std::string key = "TypeLib\\" + id + "\\" + version;
    // Only this version's key is replaced; other versions of the same library stay.
    if (DeleteTree(key) != ERROR_SUCCESS)
        return false;
    bool ok = SetDefault(key, library.help) && SetDefault(key + "\\0\\win32", path) && SetDefault(key + "\\FLAGS", "0")
        && SetDefault(key + "\\HELPDIR", std::filesystem::path(path).parent_path().string());
    for (const LibraryInterface& entry : library.interfaces)
        ok = ok && RegisterInterface(entry, id, version);
    return ok;
}

// An interface key that another library has taken over since is left to it.
bool UnregisterInterface(const LibraryInterface& entry, REFGUID libraryId)
{
    const std::string key = "Interface\\" + GuidToString(entry.iid);
    // The key is deleted unless its TypeLib value parses to another library id.
    if (const auto registered = ReadDefault(key + "\\TypeLib")) {
        const auto guid = ParseGuid(*registered);
        if (guid && *guid != libraryId)
            return true;
    }
    return DeleteTree(key) == ERROR_SUCCESS;
}

bool UnregisterLibrary(const TypeLibrary& library)
{
    const std::string key = "TypeLib\\" + GuidToString(library.id);
    bool ok = DeleteTree(key + "\\" + VersionText(library)) == ERROR_SUCCESS;
    // The id key goes only when no other version key remains under it.
    if (ok && !HasSubkeys(key))
        ok = DeleteTree(key) == ERROR_SUCCESS;
    // The call is placed before && ok so that every interface is still removed after an earlier
    // failure.
    for (const LibraryInterface& entry : library.interfaces)
        ok = UnregisterInterface(entry, library.id) && ok;
    return ok;
}

} // namespace

void LockModule()
{
    ++g_moduleLocks;
}

void UnlockModule()
{
    --g_moduleLocks;
}

long ModuleLockCount()
{
    return g_moduleLocks.load();
}

CComponentModule::CComponentModule(std::vector<ComponentClass> classes, std::optional<TypeLibrary> library)
    : m_classes(std::move(classes))
    , m_library(std::move(library))
{
}

HRESULT CComponentModule::GetClassObject(REFCLSID clsid, REFIID iid, void** object) const
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const ComponentClass& entry : m_classes) {
        if (entry.clsid != clsid)
            continue;
        // Each request gets its own factory, for the first class whose id matches.
        auto* factory = new (std::nothrow) CClassFactory(entry);
        if (!factory)
            return E_OUTOFMEMORY;
        // The Release right after QueryInterface means this function keeps no reference of its
        // own; the caller holds only what QueryInterface handed out.
        factory->AddRef();
        const HRESULT hr = factory->QueryInterface(iid, object);
        factory->Release();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CComponentModule::CanUnloadNow() const
{
    return ModuleLockCount() == 0 ? S_OK : S_FALSE;
}

HRESULT CComponentModule::RegisterServer(const std::string& path) const
{
    // An empty path is reported as a class failure before any key is touched.
    if (path.empty())
        return SELFREG_E_CLASS;
    // The first class that fails stops registration and leaves the later classes and the library
    // unwritten.
    for (const ComponentClass& entry : m_classes)
        if (!RegisterClass(entry, path))
            return SELFREG_E_CLASS;
    if (m_library && !RegisterLibrary(*m_library, path))
        return SELFREG_E_TYPELIB;
    return S_OK;
}

HRESULT CComponentModule::UnregisterServer() const
{
    HRESULT hr = S_OK;
    for (const ComponentClass& entry : m_classes) {
        // The ProgIDs are looked at only once the class id key is gone. A failing class does not
        // stop the next class or the library.
        const bool ok = DeleteTree("CLSID\\" + GuidToString(entry.clsid)) == ERROR_SUCCESS
            && UnregisterProgId(entry.progId, entry.clsid) && UnregisterProgId(entry.independentProgId, entry.clsid);
        if (!ok)
            hr = SELFREG_E_CLASS;
    }
    // A library failure is reported only when every class succeeded.
    if (m_library && !UnregisterLibrary(*m_library) && hr == S_OK)
        hr = SELFREG_E_TYPELIB;
    return hr;
}

std::string ModulePathOf(const void* address)
{
    return sys::ModuleFileName(address);
}

} // namespace automation
