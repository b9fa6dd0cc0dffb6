/*
 * Writes a download either in place, for existing files that are not regular, or to a hidden part
 * file beside the resolved target that Commit renames over it. Write and Commit open the file
 * lazily through Open. Every failure goes through Fail, which records its cause for Cause().
 * Unless Commit succeeded, the destructor closes the descriptor and removes the part file.
 */
#include "common/http/DownloadFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace http {

namespace {

// Leaves room for the prefix and suffix within the usual 255-byte name limit.
constexpr std::size_t PartNameStemLimit = 200;
constexpr int PartNameAttempts = 100;

std::string RandomSuffix()
{
    // One generator for each thread, seeded once from the system's random device.
    thread_local std::mt19937_64 generator { std::random_device {}() };
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    // Only the first 8 of the 16 hex digits are used.
    return std::string(text, 8);
}

} // namespace

CDownloadFile::CDownloadFile(std::string path)
    : m_path(std::move(path))
{
}

CDownloadFile::~CDownloadFile()
{
    if (!m_committed)
        Discard();
}

bool CDownloadFile::Write(std::string_view bytes)
{
    if (m_fd < 0 && !Open())
        return false;
    while (!bytes.empty()) {
        // write may take fewer bytes than asked for, so the loop goes on until every byte is
        // written; an interrupted call is retried.
        ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool CDownloadFile::Commit()
{
    // Opening here makes an empty body still produce a file.
    if (m_fd < 0 && !Open())
        return false;
    // The descriptor is cleared before the close, so Discard never closes it again, even when
    // close fails.
    if (::close(std::exchange(m_fd, -1)) != 0)
        return Fail(errno);
    // A file written in place has no part file to rename.
    if (!m_inPlace && ::rename(m_partPath.c_str(), m_target.c_str()) != 0)
        return Fail(errno);
    m_committed = true;
    return true;
}

bool CDownloadFile::Open()
{
    m_target = m_path;
    struct stat existing { };
    const bool exists = ::stat(m_path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return Fail(EISDIR);
    if (exists && !S_ISREG(existing.st_mode)) {
        m_inPlace = true;
        // Without O_CREAT; the existing device or pipe is truncated and written directly.
        m_fd = ::open(m_path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return m_fd >= 0 || Fail(errno);
    }
    if (exists) {
        // A read-only file is not silently replaced, and a link keeps pointing
        // at the file it names, which is the one that gets the new content.
        if (::faccessat(AT_FDCWD, m_path.c_str(), W_OK, AT_EACCESS) != 0)
            return Fail(errno);
        char resolved[PATH_MAX];
        // Links are resolved so the part file lies beside the real file and the rename replaces
        // it, leaving the link intact; if resolving fails, the given path is kept.
        if (::realpath(m_path.c_str(), resolved))
            m_target = resolved;
    }

    const std::filesystem::path target(m_target);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const std::string stem = target.filename().string().substr(0, PartNameStemLimit);
    for (int attempt = 0; attempt < PartNameAttempts; ++attempt) {
        // A target "tool.bin" gives a name such as ".tool.bin.<8 hex digits>.part"; O_EXCL never
        // reuses an existing file, and a taken name just draws another suffix.
        std::string partPath = (folder / ("." + stem + "." + RandomSuffix() + ".part")).string();
        m_fd = ::open(partPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_partPath = std::move(partPath);
            if (exists)
                ::fchmod(m_fd, existing.st_mode & 0777); // never set-user-id, set-group-id or sticky
            return true;
        }
        if (errno != EEXIST)
            return Fail(errno);
    }
    // All 100 names were taken.
    return Fail(EEXIST);
}

bool CDownloadFile::Fail(int error)
{
    m_cause = FileErrorCauseFromErrno(error);
    return false;
}

void CDownloadFile::Discard()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    // A file written in place has no part path, so it is left as it is.
    if (!m_partPath.empty())
        ::unlink(m_partPath.c_str());
}

} // namespace http
