#include "platform/system/SharedBlock.h"

#include "platform/base/Errors.h"
#include "platform/system/ErrnoError.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// How long a block that is being made elsewhere may show no holder or no size.
constexpr int SettleAttempts = 100;
constexpr auto SettlePause = std::chrono::milliseconds(2);

std::mutex g_mutex;
std::map<std::string, std::weak_ptr<sys::SharedBlock>> g_blocks; // guarded by g_mutex

int OpenBlockFile(const std::string& path, int flags, mode_t mode)
{
    return open(path.c_str(), flags | O_NOFOLLOW, mode);
}

void RemoveBlockFile(const std::string& path)
{
    unlink(path.c_str());
}

// A folder that only this user may use: owned by the user, no access for
// group or others, and no link. Made when missing.
bool IsOwnFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status { };
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid()
        && (status.st_mode & 077) == 0;
}

std::string HomeFolder()
{
    if (const passwd* user = getpwuid(geteuid()); user && user->pw_dir && *user->pw_dir)
        return user->pw_dir;
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

std::uint64_t DescriptorSize(int descriptor)
{
    struct stat status { };
    return fstat(descriptor, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

LONG NameError(const std::string& name)
{
    if (name.size() > 250 || name.find('/') != std::string::npos || name == "." || name == "..")
        return ERROR_INVALID_NAME;
    return ERROR_SUCCESS;
}

std::shared_ptr<sys::SharedBlock> Known(const std::string& path)
{
    auto found = g_blocks.find(path);
    return found == g_blocks.end() ? nullptr : found->second.lock();
}

enum class Join { Joined, Missing, Retry };

// Takes a shared lock on an existing block when some process still holds it;
// removes the name of a block nobody holds.
Join JoinExisting(const std::string& path, int descriptor, int attempt)
{
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it. A block without size may still be being made.
        if (DescriptorSize(descriptor) == 0 && attempt < SettleAttempts) {
            flock(descriptor, LOCK_UN);
            return Join::Retry;
        }
        RemoveBlockFile(path.c_str());
        return Join::Missing;
    }
    if (flock(descriptor, LOCK_SH | LOCK_NB) != 0)
        return Join::Retry; // someone is deciding about it right now
    for (int wait = 0; DescriptorSize(descriptor) == 0 && wait < SettleAttempts; ++wait)
        std::this_thread::sleep_for(SettlePause);
    return Join::Joined;
}

// Opens and joins the existing block of the name; -1 when there is none.
// Closes the holds on the same block that this process inherited from the
// one that started it (see SharedBlock::InheritableDescriptor): once this
// process holds the block itself, the block lives as long as this process
// wants it and no longer.
void DropInheritedHolds(int own)
{
    struct stat block { };
    if (fstat(own, &block) != 0)
        return;
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return;
    std::vector<int> inherited;
    while (const dirent* entry = readdir(folder)) {
        const int descriptor = std::atoi(entry->d_name);
        struct stat status { };
        if (descriptor > 2 && descriptor != own && descriptor != dirfd(folder) && fstat(descriptor, &status) == 0
            && status.st_dev == block.st_dev && status.st_ino == block.st_ino
            && (fcntl(descriptor, F_GETFD) & FD_CLOEXEC) == 0)
            inherited.push_back(descriptor);
    }
    closedir(folder);
    for (int descriptor : inherited)
        close(descriptor);
}

int OpenExisting(const std::string& path, LONG& error)
{
    for (int attempt = 0; attempt <= SettleAttempts; ++attempt) {
        int descriptor = OpenBlockFile(path.c_str(), O_RDWR | O_CLOEXEC, 0);
        if (descriptor < 0) {
            error = errno == ENOENT ? ERROR_FILE_NOT_FOUND : sys::ErrorFromErrno(errno);
            return -1;
        }
        Join joined = JoinExisting(path, descriptor, attempt);
        if (joined == Join::Joined) {
            DropInheritedHolds(descriptor);
            return descriptor;
        }
        close(descriptor);
        if (joined == Join::Missing) {
            error = ERROR_FILE_NOT_FOUND;
            return -1;
        }
        std::this_thread::sleep_for(SettlePause);
    }
    error = ERROR_SHARING_VIOLATION;
    return -1;
}

} // namespace

namespace sys {

std::string BlockFolder()
{
    struct stat status { };
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/' && lstat(runtime, &status) == 0
        && S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 077) == 0) {
        if (std::string folder = std::string(runtime) + "/plinth-blocks"; IsOwnFolder(folder))
            return folder;
    }
    if (std::string folder = "/dev/shm/plinth-" + std::to_string(geteuid()); IsOwnFolder(folder))
        return folder;
    if (std::string home = HomeFolder(); !home.empty()) {
        mkdir((home + "/.cache").c_str(), 0700);
        if (std::string folder = home + "/.cache/plinth-blocks"; IsOwnFolder(folder))
            return folder;
    }
    return {};
}

int SharedBlock::InheritableDescriptor() const
{
    if (m_name.empty())
        return -1;
    // A descriptor of its own, not a copy of this one: the hold must not end
    // when this process lets go of the block.
    const int descriptor = OpenBlockFile(m_name, O_RDWR, 0);
    if (descriptor >= 0 && flock(descriptor, LOCK_SH) != 0) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

SharedBlock::SharedBlock(std::string name, int descriptor, std::uint64_t size)
    : m_name(std::move(name))
    , m_descriptor(descriptor)
    , m_size(size)
{
}

SharedBlock::~SharedBlock()
{
    std::lock_guard lock(g_mutex);
    if (!m_name.empty()) {
        if (Known(m_name) == nullptr)
            g_blocks.erase(m_name);
        if (flock(m_descriptor, LOCK_EX | LOCK_NB) == 0)
            RemoveBlockFile(m_name.c_str());
    }
    close(m_descriptor);
}

std::shared_ptr<SharedBlock> SharedBlock::Create(
    const std::string& name, std::uint64_t size, bool& existed, LONG& error)
{
    existed = false;
    if (size == 0 || size > static_cast<std::uint64_t>(INT64_MAX)) {
        error = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    if (name.empty()) {
        int descriptor = memfd_create("plinth-shared-block", MFD_CLOEXEC);
        if (descriptor < 0 || ftruncate(descriptor, static_cast<off_t>(size)) != 0) {
            error = ErrorFromErrno(errno);
            if (descriptor >= 0)
                close(descriptor);
            return nullptr;
        }
        return std::shared_ptr<SharedBlock>(new SharedBlock({}, descriptor, size));
    }
    if ((error = NameError(name)) != ERROR_SUCCESS)
        return nullptr;

    const std::string folder = BlockFolder();
    if (folder.empty()) {
        error = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    std::string path = folder + "/" + name;
    std::lock_guard lock(g_mutex);
    if (auto known = Known(path)) {
        existed = true;
        return known;
    }
    for (int attempt = 0; attempt <= SettleAttempts; ++attempt) {
        int descriptor = OpenBlockFile(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            flock(descriptor, LOCK_SH);
            if (ftruncate(descriptor, static_cast<off_t>(size)) != 0) {
                error = ErrorFromErrno(errno);
                RemoveBlockFile(path.c_str());
                close(descriptor);
                return nullptr;
            }
            std::shared_ptr<SharedBlock> block(new SharedBlock(path, descriptor, size));
            g_blocks[path] = block;
            return block;
        }
        if (errno != EEXIST) {
            error = ErrorFromErrno(errno);
            return nullptr;
        }
        descriptor = OpenExisting(path, error);
        if (descriptor >= 0) {
            existed = true;
            std::shared_ptr<SharedBlock> block(new SharedBlock(path, descriptor, DescriptorSize(descriptor)));
            g_blocks[path] = block;
            return block;
        }
        if (error != ERROR_FILE_NOT_FOUND)
            return nullptr;
        // The old block was dead and is gone now: make a new one.
    }
    error = ERROR_SHARING_VIOLATION;
    return nullptr;
}

std::shared_ptr<SharedBlock> SharedBlock::Open(const std::string& name, LONG& error)
{
    if (name.empty()) {
        error = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    if ((error = NameError(name)) != ERROR_SUCCESS)
        return nullptr;
    const std::string folder = BlockFolder();
    if (folder.empty()) {
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    std::string path = folder + "/" + name;
    std::lock_guard lock(g_mutex);
    if (auto known = Known(path))
        return known;
    int descriptor = OpenExisting(path, error);
    if (descriptor < 0)
        return nullptr;
    std::shared_ptr<SharedBlock> block(new SharedBlock(path, descriptor, DescriptorSize(descriptor)));
    g_blocks[path] = block;
    return block;
}

} // namespace sys
