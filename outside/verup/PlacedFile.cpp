/*
 * Writes a download beside its target under a temporary part name and renames it over the target
 * only on Commit. Open walks the folders one at a time from the trusted folder without following
 * links, then creates the part file. Write and ReadBack fill and check that file, and Commit or
 * Discard ends it; the destructor discards. Part names carry the process id, so RemoveStaleParts
 * can delete those left by updaters that are no longer running.
 */
#include "outside/verup/PlacedFile.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace verup {

namespace {

constexpr std::string_view PartSuffix = ".verup.part";
constexpr unsigned NewFileMode = 0644;
constexpr unsigned NewFolderMode = 0755;

std::string ErrorText(int error)
{
    return std::strerror(error);
}

std::string PartName(const std::string& name, pid_t pid)
{
    // Example: 'Kaldra.dll' in process 1234 gives '.Kaldra.dll.1234.verup.part'. The name is cut
    // to 200 characters to keep the part name short.
    return "." + name.substr(0, 200) + "." + std::to_string(pid) + std::string(PartSuffix);
}

// The pid in a part file name of this updater, or 0.
pid_t PartOwner(std::string_view name)
{
    if (!name.starts_with('.') || !name.ends_with(PartSuffix))
        return 0;
    name.remove_suffix(PartSuffix.size());
    // For '.Kaldra.dll.1234.verup.part' the suffix is removed, and the digits after the last dot,
    // 1234, are the pid. An empty or non-digit tail gives 0.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return 0;
    pid_t pid = 0;
    for (char c : name.substr(dot + 1)) {
        // This stops before the number can overflow pid_t.
        if (c < '0' || c > '9' || pid > 100000000)
            return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

} // namespace

CPlacedFile::~CPlacedFile()
{
    // The uncommitted part file is deleted before the folder descriptor it is named relative to is
    // closed.
    Discard();
    if (m_folder >= 0)
        ::close(m_folder);
}

bool CPlacedFile::Open(const InstallPlace& place, std::string& error)
{
    m_path = place.Path();
    m_folder = ::open(place.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        error = place.folder + " cannot be opened: " + ErrorText(errno);
        return false;
    }
    std::string_view rest = place.rest;
    // Each part of rest except the last is a folder, opened relative to the one before. m_folder
    // ends as the folder that holds the file.
    for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos; rest.remove_prefix(slash + 1)) {
        const std::string part(rest.substr(0, slash));
        int next = ::openat(m_folder, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // A missing folder is made with NewFolderMode and then opened again with the same flags.
        if (next < 0 && errno == ENOENT && ::mkdirat(m_folder, part.c_str(), NewFolderMode) == 0)
            next = ::openat(m_folder, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            error = "the folder " + part + " on the way to " + m_path + " cannot be used (" + ErrorText(errno)
                + "; a link is never followed)";
            return false;
        }
        ::close(std::exchange(m_folder, next));
    }
    m_name = std::string(rest);

    struct stat existing { };
    // AT_SYMLINK_NOFOLLOW examines a link itself, so a link at the target is refused as not
    // regular.
    if (::fstatat(m_folder, m_name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            error = m_path + " is not a regular file (a link, folder, pipe or device); it is not replaced";
            return false;
        }
        m_exists = true;
        // The replacement keeps the existing file's permission bits.
        m_mode = existing.st_mode & 0777;
    } else if (errno != ENOENT) {
        error = m_path + " cannot be examined: " + ErrorText(errno);
        return false;
    }

    m_partName = PartName(m_name, ::getpid());
    ::unlinkat(m_folder, m_partName.c_str(), 0);
    // The part is created with mode 0600 in the target's own folder, so the final renameat stays
    // within one folder. Its real mode is set only on Commit.
    m_part = ::openat(m_folder, m_partName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_part < 0) {
        error = "no new file can be made beside " + m_path + ": " + ErrorText(errno);
        m_partName.clear();
        return false;
    }
    return true;
}

bool CPlacedFile::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        // This loops over short writes and retries on EINTR. Any other error returns false with
        // the part partly written.
        const ssize_t written = ::write(m_part, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool CPlacedFile::ReadBack(std::string& bytes, std::size_t limit) const
{
    struct stat status { };
    // Files larger than limit are refused without being read.
    if (::fstat(m_part, &status) != 0 || static_cast<std::uint64_t>(status.st_size) > limit)
        return false;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // pread at explicit offsets leaves the write position alone. A result of 0 before the
        // expected size counts as failure.
        const ssize_t got = ::pread(m_part, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool CPlacedFile::Commit(bool runnable, std::string& error)
{
    unsigned mode = m_exists ? m_mode : NewFileMode;
    if (runnable) {
        const unsigned readers = mode & (S_IRUSR | S_IRGRP | S_IROTH);
        // Whoever may read may also run: each read bit shifted right by 2 is the matching execute
        // bit, so 0644 becomes 0755.
        mode |= S_IXUSR | (readers >> 2);
    }
    // fsync comes before the rename so that the new contents are on disk before they take the
    // target's name.
    if (::fchmod(m_part, mode & 0777) != 0 || ::fsync(m_part) != 0) {
        error = m_path + " cannot be prepared: " + ErrorText(errno);
        return false;
    }
    // renameat replaces the target in one step. On failure the part stays until Discard removes
    // it.
    if (::renameat(m_folder, m_partName.c_str(), m_folder, m_name.c_str()) != 0) {
        error = m_path + " cannot be replaced: " + ErrorText(errno);
        return false;
    }
    // Once marked committed, Discard no longer unlinks the part name.
    m_committed = true;
    ::close(std::exchange(m_part, -1));
    return true;
}

void CPlacedFile::Discard()
{
    if (m_part >= 0)
        ::close(std::exchange(m_part, -1));
    if (!m_committed && !m_partName.empty() && m_folder >= 0)
        ::unlinkat(m_folder, m_partName.c_str(), 0);
}

void CPlacedFile::RemoveStaleParts(const std::string& folder)
{
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return;
    const int descriptor = ::dirfd(directory);
    while (const dirent* entry = ::readdir(directory)) {
        const pid_t owner = PartOwner(entry->d_name);
        // Only parts of other processes are deleted, and only when kill with signal 0 reports
        // ESRCH, no such process. Any other failure, such as EPERM, keeps the part.
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlinkat(descriptor, entry->d_name, 0);
    }
    ::closedir(directory);
}

} // namespace verup
