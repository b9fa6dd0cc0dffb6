#pragma once

// Where an entry's download goes. InstallDir names the file: a leading
// "GetSystemDirectory()\" stands for the system directory, "\" separates
// folders as "/" does. A program entry without InstallDir replaces its
// FileName, and a program entry must name the program that started the
// upgrade or a file inside the suite root. The file must lie below one of the
// trusted folders (see TrustedFolders.h); a path with a ".." part, a relative
// path and anything else are refused, so that a description cannot write over
// files elsewhere.

#include "outside/verup/TrustedFolders.h"
#include "outside/verup/UpdateEntry.h"

#include <string>

namespace verup {

// A resolved place: the trusted folder and the path below it, which the
// install opens one folder at a time without following links.
struct InstallPlace {
    std::string folder;
    std::string rest; // "sub/Kaldra.dll"
    std::string Path() const { return folder + "/" + rest; }
};

class CInstallTarget {
public:
    explicit CInstallTarget(CTrustedFolders folders);

    // The entry's place; false with the reason in error when it has none or
    // it lies outside the trusted folders.
    bool Resolve(const UpdateEntry& entry, InstallPlace& place, std::string& error) const;

    const CTrustedFolders& Folders() const { return m_folders; }

private:
    CTrustedFolders m_folders;
};

} // namespace verup
