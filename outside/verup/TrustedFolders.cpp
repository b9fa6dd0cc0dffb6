/*
 * Turns written paths into one normal absolute form and decides which folders the updater may
 * write into and which program counts as its caller. The constructor keeps the suite root and the
 * caller's parent folder, each paired with the form realpath gives it. Locate and InSuiteRoot
 * match a path against either form, so a path written through a linked folder still matches. Every
 * query reads state fixed at construction.
 */
#include "outside/verup/TrustedFolders.h"

#include "platform/base/AnsiText.h"
#include "platform/system/CommandLine.h"
#include "platform/system/SuiteRoot.h"

#include <climits>
#include <cstdlib>

namespace verup {

namespace {

// realpath resolves links and relative parts; when it fails, for example because the path does not
// exist, the path comes back as given, so both forms of the folder are equal.
std::string Resolved(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// "/opt/plinth/Plinth" gives "/opt/plinth"; "/Plinth" (slash at 0) and a path with no slash both
// give "/".
std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

} // namespace

// "\" becomes "/" before splitting; empty and "." parts are dropped and ".." is refused rather
// than resolved. For example, "/opt//plinth/./x" gives "/opt/plinth/x", while "/opt/../x" is
// refused.
bool NormalPath(const std::string& written, std::string& path)
{
    const std::string slashed = base::WithSlashes(written);
    if (!slashed.starts_with('/'))
        return false;
    std::string normal;
    std::string_view rest = slashed;
    while (!rest.empty()) {
        // Each pass starts at a "/": the text starts with one, and removing a part leaves the rest
        // either empty or at the next "/".
        rest.remove_prefix(1); // the "/" before the part
        const std::string_view part = rest.substr(0, rest.find('/'));
        rest.remove_prefix(part.size());
        if (part == "..")
            return false;
        if (!part.empty() && part != ".") {
            normal.push_back('/');
            normal.append(part);
        }
    }
    // A path made only of empty or "." parts, such as "///" or "/.", normalizes to "/".
    path = normal.empty() ? std::string("/") : std::move(normal);
    return true;
}

CTrustedFolders CTrustedFolders::FromEnvironment()
{
    const char* caller = std::getenv(CallerVariable);
    const char* arguments = std::getenv(CallerArgumentsVariable);
    return CTrustedFolders(sys::SuiteRoot(), caller ? caller : "",
        arguments ? sys::DecodeArguments(arguments) : std::vector<std::string>());
}

CTrustedFolders::CTrustedFolders(
    const std::string& suiteRoot, const std::string& callerProgram, std::vector<std::string> callerArguments)
    : m_callerArguments(std::move(callerArguments))
{
    // A suite root that is empty, relative, holds "..", or is "/" leaves m_root empty and adds no
    // folder, so a suite root that is kept is always m_folders[0].
    if (!suiteRoot.empty() && NormalPath(suiteRoot, m_root) && m_root != "/")
        m_folders.push_back({ m_root, Resolved(m_root) });
    else
        m_root.clear();
    // The caller is held to the same rules; a refused caller is cleared, so IsCaller is false for
    // every path.
    if (!callerProgram.empty() && NormalPath(callerProgram, m_caller) && m_caller != "/") {
        m_callerResolved = Resolved(m_caller);
        const std::string folder = ParentOf(m_caller);
        // A caller directly under "/" stays the caller, but its folder is not trusted.
        if (folder != "/")
            m_folders.push_back({ folder, Resolved(folder) });
    } else {
        m_caller.clear();
    }
}

std::vector<std::string> CTrustedFolders::Folders() const
{
    std::vector<std::string> folders;
    for (const Folder& folder : m_folders)
        folders.push_back(folder.path);
    return folders;
}

bool CTrustedFolders::IsCaller(const std::string& path) const
{
    // The resolved form lets a path that names the caller through its real location match too.
    return !m_caller.empty() && (path == m_caller || path == m_callerResolved);
}

bool CTrustedFolders::InSuiteRoot(const std::string& path) const
{
    std::string rest;
    // front() is the suite root because a non-empty m_root was always pushed first.
    return !m_root.empty() && Below(m_folders.front(), path, rest);
}

bool CTrustedFolders::Locate(const std::string& path, std::string& folder, std::string& rest) const
{
    // The first match wins, so a path below both folders is located in the suite root.
    for (const Folder& candidate : m_folders) {
        if (Below(candidate, path, rest)) {
            folder = candidate.path;
            return true;
        }
    }
    return false;
}

bool CTrustedFolders::Below(const Folder& folder, const std::string& path, std::string& rest)
{
    for (const std::string& prefix : { folder.path, folder.resolved }) {
        // Requires a "/" right after the prefix and at least one byte after it. For "/opt/plinth",
        // "/opt/plinth/x" gives rest "x"; "/opt/plinthx" and "/opt/plinth/" do not match.
        if (path.size() > prefix.size() + 1 && path.starts_with(prefix) && path[prefix.size()] == '/') {
            rest = path.substr(prefix.size() + 1);
            return true;
        }
    }
    return false;
}

} // namespace verup
