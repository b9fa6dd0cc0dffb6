#include "platform/help/ChmArchive.h"

#include <chm_lib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace help {

namespace {

// Far above any page, picture or table a help file carries; a damaged
// directory can claim any length, and this keeps it from becoming an allocation.
constexpr LONGUINT64 MaxEntryBytes = 64ull * 1024 * 1024;

// The tables that describe the compressed section. chmlib divides by values
// read from them without checking them, so a damaged file must not reach it.
constexpr const char* ControlDataPath = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr const char* ResetTablePath
    = "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";

std::uint32_t Dword(const std::string& bytes, size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<size_t>(i)]);
    return value;
}

// An entry of the uncompressed section, read whole; nothing when it is
// missing, in the compressed section or larger than `limit`.
std::optional<std::string> ReadStored(chmFile* file, const char* path, LONGUINT64 limit)
{
    chmUnitInfo unit {};
    if (chm_resolve_object(file, path, &unit) != CHM_RESOLVE_SUCCESS || unit.space != CHM_UNCOMPRESSED
        || unit.length > limit)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(unit.length), '\0');
    if (!bytes.empty()
        && chm_retrieve_object(
               file, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, static_cast<LONGINT64>(unit.length))
            != static_cast<LONGINT64>(unit.length))
        return std::nullopt;
    return bytes;
}

// Whether entries of the compressed section can be read safely: the control
// data and the reset table are there and give no block length, window or
// reset interval that would divide by zero.
bool CompressedSectionReadable(chmFile* file)
{
    const std::optional<std::string> control = ReadStored(file, ControlDataPath, 4096);
    const std::optional<std::string> reset = ReadStored(file, ResetTablePath, MaxEntryBytes);
    if (!control || control->size() < 24 || control->compare(4, 4, "LZXC") != 0 || !reset || reset->size() < 40)
        return false;
    std::uint32_t resetInterval = Dword(*control, 12);
    std::uint32_t windowSize = Dword(*control, 16);
    const std::uint32_t windowsPerReset = Dword(*control, 20);
    if (Dword(*control, 8) == 2) {
        resetInterval *= 0x8000;
        windowSize *= 0x8000;
    }
    const std::uint32_t halfWindow = windowSize / 2;
    if (halfWindow == 0 || resetInterval / halfWindow * windowsPerReset == 0)
        return false;
    const std::uint64_t blockLength = Dword(*reset, 0x20) | static_cast<std::uint64_t>(Dword(*reset, 0x24)) << 32;
    return blockLength != 0;
}

// How long the trial reading of a file may take before the file is refused,
// in the milliseconds between two looks at the child.
constexpr int TrialTimeLimitMs = 5000;

// Reads a unit whole, as CChmArchive::Read would; `context` says whether the
// compressed section may be read.
int ReadWhole(chmFile* file, chmUnitInfo* unit, void* context)
{
    const bool compressedReadable = *static_cast<bool*>(context);
    if (unit->length == 0 || unit->length > MaxEntryBytes || (unit->space != CHM_UNCOMPRESSED && !compressedReadable))
        return CHM_ENUMERATOR_CONTINUE;
    std::string bytes(static_cast<size_t>(unit->length), '\0');
    chm_retrieve_object(
        file, unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, static_cast<LONGINT64>(unit->length));
    return CHM_ENUMERATOR_CONTINUE;
}

// chmlib believes what a file says about itself: a damaged file can make it
// divide by zero (or worse) while opening or reading. So the file is first
// opened and every entry read in a child process; a file that brings the
// child down, or keeps it busy too long, is refused.
bool SurvivesTrialReading(const std::string& path)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // A fault ends the child quietly, whatever handlers the program has.
        for (int fault : { SIGFPE, SIGSEGV, SIGBUS, SIGILL })
            signal(fault, SIG_DFL);
        if (chmFile* file = chm_open(path.c_str())) {
            bool compressedReadable = CompressedSectionReadable(file);
            chm_enumerate(file, CHM_ENUMERATE_ALL, ReadWhole, &compressedReadable);
            chm_close(file);
        }
        _exit(0);
    }
    int status = 0;
    for (int waited = 0;; ++waited) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        if (waited >= TrialTimeLimitMs) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        const timespec millisecond { 0, 1000000 };
        nanosleep(&millisecond, nullptr);
    }
}

int CollectEntry(chmFile*, chmUnitInfo* unit, void* context)
{
    auto* entries = static_cast<std::vector<std::string>*>(context);
    const std::string path = unit->path;
    if (path.size() > 1 && path[0] == '/' && path[1] != '#' && path[1] != '$' && path.back() != '/')
        entries->push_back(path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

std::unique_ptr<CChmArchive> CChmArchive::Open(const std::string& path)
{
    if (path.empty() || !SurvivesTrialReading(path))
        return nullptr;
    chmFile* file = chm_open(path.c_str());
    if (!file)
        return nullptr;
    return std::unique_ptr<CChmArchive>(new CChmArchive(file, CompressedSectionReadable(file)));
}

CChmArchive::CChmArchive(chmFile* file, bool compressedReadable)
    : m_file(file)
    , m_compressedReadable(compressedReadable)
{
}

CChmArchive::~CChmArchive()
{
    chm_close(m_file);
}

std::optional<std::string> CChmArchive::Read(const std::string& entryPath) const
{
    if (entryPath.empty() || entryPath.size() > CHM_MAX_PATHLEN)
        return std::nullopt;
    chmUnitInfo unit {};
    if (chm_resolve_object(m_file, entryPath.c_str(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (unit.length > MaxEntryBytes || (unit.space != CHM_UNCOMPRESSED && !m_compressedReadable))
        return std::nullopt;
    std::string bytes(static_cast<size_t>(unit.length), '\0');
    if (bytes.empty())
        return bytes;
    const LONGINT64 read = chm_retrieve_object(
        m_file, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, static_cast<LONGINT64>(unit.length));
    if (read != static_cast<LONGINT64>(unit.length))
        return std::nullopt;
    return bytes;
}

std::vector<std::string> CChmArchive::Entries() const
{
    std::vector<std::string> entries;
    chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectEntry, &entries);
    return entries;
}

} // namespace help
