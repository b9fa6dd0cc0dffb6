/*
 * Turns an entry's InstallDir, or a program entry's FileName, into a trusted folder and a path
 * below it, refusing anything that resolves elsewhere.
 */
#include "outside/verup/InstallTarget.h"

#include "platform/base/AnsiText.h"

#include <utility>

namespace verup {

namespace {

constexpr std::string_view SystemDirectoryMark = "GETSYSTEMDIRECTORY()";

bool StartsWithSystemMark(const std::string& text)
{
    // Only the leading characters are upper-cased and compared, so the mark matches in any case,
    // e.g. 'GetSystemDirectory()'.
    return base::UpperAscii(text.substr(0, SystemDirectoryMark.size())) == SystemDirectoryMark;
}

} // namespace

CInstallTarget::CInstallTarget(CTrustedFolders folders)
    : m_folders(std::move(folders))
{
}

bool CInstallTarget::Resolve(const UpdateEntry& entry, InstallPlace& place, std::string& error) const
{
    // Program entries must pass this check before InstallDir is looked at.
    if (entry.kind == UpdateEntry::Program) {
        std::string program;
        if (!NormalPath(entry.fileName, program) || !(m_folders.IsCaller(program) || m_folders.InSuiteRoot(program))) {
            error = "FileName '" + entry.fileName
                + "' is neither the program that started the upgrade nor a file inside the suite root";
            return false;
        }
    }
    std::string written = entry.installDir;
    if (written.empty() && entry.kind == UpdateEntry::Program)
        written = entry.fileName;
    if (written.empty()) {
        error = "no InstallDir says where the file goes";
        return false;
    }
    if (StartsWithSystemMark(written)) {
        // Example: 'GetSystemDirectory()\sub\Kaldra.dll' leaves '/sub/Kaldra.dll', which is
        // appended to the system directory. A rest without a leading separator is refused.
        const std::string rest = base::WithSlashes(written.substr(SystemDirectoryMark.size()));
        if (!rest.starts_with('/') || m_folders.SuiteRoot().empty()) {
            error = "InstallDir '" + written + "' names no file in the system directory";
            return false;
        }
        written = m_folders.SystemDirectory() + rest;
    }
    std::string path;
    // A trailing separator names a folder, not a file, so it is refused even when NormalPath
    // succeeds.
    if (!NormalPath(written, path) || base::WithSlashes(written).ends_with('/')) {
        error = "InstallDir '" + written + "' is not the full path of a file (or it climbs with \"..\")";
        return false;
    }
    // Locate fills the place's folder and rest only when path lies below a trusted folder.
    if (!m_folders.Locate(path, place.folder, place.rest)) {
        error = "'" + path + "' lies outside the suite root and the folder of the program that started the upgrade";
        return false;
    }
    return true;
}

} // namespace verup
