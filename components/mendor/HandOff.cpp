#include "components/mendor/HandOff.h"

#include "components/mendor/Messages.h"
#include "platform/base/Errors.h"
#include "platform/system/CommandLine.h"
#include "platform/system/ModuleFileName.h"
#include "platform/system/SharedBlock.h"
#include "platform/system/SharedMemory.h"

#include <cstring>
#include <unistd.h>

extern char** environ;

namespace mendor {

namespace {

constexpr DWORD TakePollInterval = 20;

// Views are unmapped however the copy ends.
class CView {
public:
    CView(HANDLE mapping, DWORD access, SIZE_T bytes)
        : m_address(MapViewOfFile(mapping, access, 0, 0, bytes))
    {
    }
    ~CView()
    {
        if (m_address)
            UnmapViewOfFile(m_address);
    }
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    char* Bytes() const { return static_cast<char*>(m_address); }

private:
    LPVOID m_address;
};

// This process's environment with CallerVariable naming this program and
// CallerArgumentsVariable its arguments, as an environment block:
// "NAME=value" entries each ended by a NUL, and a NUL.
std::string UpdaterEnvironment()
{
    const std::string prefix = std::string(CHandOff::CallerVariable) + "=";
    const std::string argumentsPrefix = std::string(CHandOff::CallerArgumentsVariable) + "=";
    std::string block;
    for (char** entry = environ; entry && *entry; ++entry)
        if (!std::string_view(*entry).starts_with(prefix) && !std::string_view(*entry).starts_with(argumentsPrefix))
            block.append(*entry).push_back('\0');
    block += prefix + sys::ModuleFileName(nullptr);
    block.push_back('\0');
    block += argumentsPrefix + sys::EncodeArguments(sys::OwnArguments());
    block.push_back('\0');
    block.push_back('\0');
    return block;
}

// A descriptor of the block that the updater inherits, so that the block
// outlives this process until the updater lets go; -1 when there is none.
int InheritableBlock(HANDLE mapping)
{
    const auto handle = sys::HandleTable::Instance().Find<sys::MappingHandle>(mapping);
    return handle ? handle->Block()->InheritableDescriptor() : -1;
}

} // namespace

CHandOff& CHandOff::Instance()
{
    // Never destroyed: the updater's handles stay with the process to its
    // end, after the platform's own tables have gone.
    static CHandOff* const instance = new CHandOff;
    return *instance;
}

bool CHandOff::EarlierTaken() const
{
    DWORD exitCode = 0;
    if (!m_updater.hProcess || !GetExitCodeProcess(m_updater.hProcess, &exitCode) || exitCode != STILL_ACTIVE)
        return true;
    // The updater clears the bytes once it has its copy, and the block goes
    // when it lets go of it.
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, BlockName);
    if (!mapping)
        return true;
    bool taken = true;
    {
        CView view(mapping, FILE_MAP_READ, 1);
        taken = !view.Bytes() || view.Bytes()[0] == '\0';
    }
    CloseHandle(mapping);
    return taken;
}

bool CHandOff::WaitForEarlier()
{
    for (DWORD waited = 0; !EarlierTaken(); waited += TakePollInterval) {
        if (waited >= TakeWait)
            return false;
        Sleep(TakePollInterval);
    }
    CloseUpdater();
    return true;
}

void CHandOff::CloseUpdater()
{
    if (m_updater.hProcess)
        CloseHandle(m_updater.hProcess);
    if (m_updater.hThread)
        CloseHandle(m_updater.hThread);
    m_updater = {};
}

bool CHandOff::Start(const std::string& description, const std::string& updaterPath, std::string& lastError)
{
    std::lock_guard lock(m_mutex);
    if (!WaitForEarlier()) {
        lastError = message::HandOffBusy;
        return false;
    }
    const auto length = static_cast<DWORD>(description.size());
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, length, BlockName);
    if (!mapping) {
        lastError = message::HandOffFailed;
        return false;
    }
    if (GetLastError() == static_cast<DWORD>(ERROR_ALREADY_EXISTS)) {
        CloseHandle(mapping);
        lastError = message::HandOffBusy;
        return false;
    }
    {
        CView view(mapping, FILE_MAP_READ | FILE_MAP_WRITE, length);
        if (!view.Bytes()) {
            CloseHandle(mapping);
            lastError = message::HandOffFailed;
            return false;
        }
        std::memcpy(view.Bytes(), description.data(), length);
    }

    std::string commandLine = " " + std::to_string(length);
    std::string environment = UpdaterEnvironment();
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION updater {};
    const int inherited = InheritableBlock(mapping);
    const BOOL started = inherited >= 0
        && CreateProcessA(updaterPath.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, environment.data(),
            nullptr, &startup, &updater);
    if (inherited >= 0)
        close(inherited);
    if (!started) {
        CloseHandle(mapping);
        lastError = message::HandOffFailed;
        return false;
    }
    // The updater's inherited hold keeps the block from here on.
    CloseHandle(mapping);
    m_updater = updater;
    return true;
}

} // namespace mendor
