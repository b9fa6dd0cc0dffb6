/*
 * Builds help-file paths from the program's own file name and opens them in the HTML Help viewer,
 * and starts the web browser program for links. HelpPath depends only on its arguments; ShowHelp
 * and ForwardHelpRequest feed it the running module's name. OpenLink builds its command line from
 * GetBrowserDir, which reads two local-machine registry keys through ReadMachineValue.
 */
#include "designer/help/HelpLinks.h"

#include "platform/base/Errors.h"
#include "platform/help/HtmlHelp.h"
#include "platform/registry/Registry.h"
#include "platform/system/HandleTable.h"
#include "platform/system/ModuleFileName.h"
#include "platform/system/Process.h"
#include "platform/system/ShellExecute.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace {

constexpr size_t PathBufferSize = 260;
constexpr DWORD ValueBufferSize = 100;

// A string value of a local-machine key into a 100-byte buffer; false when
// the key or the value cannot be read.
bool ReadMachineValue(const char* keyName, const char* valueName, std::string& text)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    std::array<char, ValueBufferSize> buffer {};
    DWORD size = ValueBufferSize;
    // A value longer than the buffer makes the query fail, so it counts as unreadable instead of
    // being cut.
    const LONG result
        = RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer.data()), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS)
        return false;
    text.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
    return true;
}

std::string ProgramFileName()
{
    std::array<char, PathBufferSize> buffer {};
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    return std::string(buffer.data(), std::min<size_t>(length, buffer.size()));
}

} // namespace

std::string CHelpLinks::HelpPath(std::string_view moduleFileName, std::string_view file, std::string_view topic)
{
    std::string path;
    if (file.find(":\\") == std::string_view::npos && file.find(":/") == std::string_view::npos) {
        // The program's folder ends at its last separator. Paths here use
        // "/", so that counts as well as "\".
        const size_t separator = moduleFileName.find_last_of("\\/");
        path = std::string(
            separator == std::string_view::npos ? moduleFileName : moduleFileName.substr(0, separator + 1));
        if (!file.empty() && (file.front() == '/' || file.front() == '\\'))
            file.remove_prefix(1);
        path += file;
    } else {
        path = file;
    }
    if (!topic.empty())
        path += "::" + std::string(topic);
    // Cut to 259 characters so the path fits a 260-character buffer with its terminator; the cut
    // may fall inside the topic.
    if (path.size() >= PathBufferSize)
        path.resize(PathBufferSize - 1);
    return path;
}

bool CHelpLinks::IsInProgramFolder(std::string_view file)
{
    if (file.find(":\\") != std::string_view::npos || file.find(":/") != std::string_view::npos)
        return false;
    size_t start = 0;
    // Splits at each / or \; the piece ending at the string's end is the last one checked, and an
    // empty name passes. E.g. a/../b fails at its second piece, while ..x passes.
    while (start <= file.size()) {
        const size_t end = std::min(file.find_first_of("\\/", start), file.size());
        if (file.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool CHelpLinks::ShowHelp(HWND mainWindow, const std::string& file, const std::string& topic)
{
    const std::string path = HelpPath(ProgramFileName(), file, topic);
    return HtmlHelp(mainWindow, path.c_str(), HH_DISPLAY_TOPIC, 0) != 0;
}

void CHelpLinks::ForwardHelpRequest(HWND mainWindow, const std::string& helpFile, UINT command, DWORD data)
{
    const std::string path = HelpPath(ProgramFileName(), helpFile, "");
    HtmlHelp(mainWindow, path.c_str(), command, data);
}

int CHelpLinks::OpenLink(const std::string& url)
{
    if (url.empty())
        return 0;
    std::string commandLine = BrowserCommandLine(url);
    STARTUPINFOA startup {};
    startup.cb = sizeof(STARTUPINFOA);
    PROCESS_INFORMATION process {};
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        // When the browser program cannot be started, the address goes to the shell's open verb; 1
        // is returned either way, even if that fails too.
        ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, 1);
    }
    return 1;
}

std::string CHelpLinks::BrowserCommandLine(const std::string& url)
{
    return GetBrowserDir() + "\\IEXPLORE.EXE" + " " + url;
}

std::string CHelpLinks::GetBrowserDir()
{
    std::string folder;
    const bool found = ReadMachineValue("Software\\Microsoft\\IE Setup\\Setup", "Path", folder);
    std::transform(folder.begin(), folder.end(), folder.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string programFiles;
    constexpr const char* VersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
    // A ProgramFilesPath that is missing or still holds an unexpanded % variable gives way to
    // ProgramFilesDir; if that read fails too, the earlier text stays.
    if (!ReadMachineValue(VersionKey, "ProgramFilesPath", programFiles) || programFiles.find('%') != std::string::npos)
        ReadMachineValue(VersionKey, "ProgramFilesDir", programFiles);
    constexpr std::string_view Placeholder = "%programfiles%";
    const size_t placeholder = folder.find(Placeholder);
    if (placeholder != std::string::npos)
        folder.replace(placeholder, Placeholder.size(), programFiles);
    // The fixed folder is used only when the browser key gave no path; a found path is returned
    // even when the program-files value was empty.
    if (!found)
        return "C:\\Program Files\\Internet Explorer";
    return folder;
}
