#pragma once

// The folders the updater may write into and start programs from. They are
// known locally, never taken from a description: the suite root (with its
// system directory) and the folder of the program that started the upgrade,
// which Mendor names in the updater's environment (CallerVariable).

#include <string>
#include <vector>

namespace verup {

// Set by Mendor when it starts the updater: the full path of the program
// that asked for the upgrade.
inline constexpr const char* CallerVariable = "PLINTH_VERUP_CALLER";
// Set by Mendor beside it: the arguments that program was started with
// (sys::EncodeArguments), which it is started with again after the upgrade.
inline constexpr const char* CallerArgumentsVariable = "PLINTH_VERUP_CALLER_ARGUMENTS";

// A path written in a description as an absolute path with "/" separators
// and without empty or "." parts ("\" separates as "/" does, except as the
// second byte of a double-byte character). False when it is relative or has
// a ".." part.
bool NormalPath(const std::string& written, std::string& path);

class CTrustedFolders {
public:
    // This process's suite root and the program named by CallerVariable,
    // with the arguments of CallerArgumentsVariable.
    static CTrustedFolders FromEnvironment();

    // An empty or relative caller is no caller.
    CTrustedFolders(
        const std::string& suiteRoot, const std::string& callerProgram, std::vector<std::string> callerArguments = {});

    const std::string& SuiteRoot() const { return m_root; }
    std::string SystemDirectory() const { return m_root + "/system"; }
    // The program that started the upgrade; empty when none was named.
    const std::string& Caller() const { return m_caller; }
    // The arguments the caller was started with, its program name left out.
    const std::vector<std::string>& CallerArguments() const { return m_callerArguments; }

    // The folders, the suite root first.
    std::vector<std::string> Folders() const;

    // Whether `path` (normal, see NormalPath) is the caller program.
    bool IsCaller(const std::string& path) const;
    // Whether `path` lies below the suite root.
    bool InSuiteRoot(const std::string& path) const;
    // The trusted folder that holds `path` below it, and the rest of the path
    // after it; false when no trusted folder does.
    bool Locate(const std::string& path, std::string& folder, std::string& rest) const;

private:
    // Each folder as it is named and, when different, as the file system resolves it.
    struct Folder {
        std::string path;
        std::string resolved;
    };
    static bool Below(const Folder& folder, const std::string& path, std::string& rest);

    std::string m_root;
    std::string m_caller;
    std::string m_callerResolved;
    std::vector<std::string> m_callerArguments;
    std::vector<Folder> m_folders;
};

} // namespace verup
