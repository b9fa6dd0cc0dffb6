/*
 * Finds a named section in a little-endian ELF file and returns its bytes, reading only through a
 * supplied function that fetches an exact byte range. Find checks the identification bytes and
 * picks the 32- or 64-bit layout. FindIn then reads the section header table and the section name
 * table, and scans names for the first match. Every offset and size taken from the file goes
 * through ReadRange against the known file size, and the table caps keep reads bounded. FindInFile
 * supplies a pread-based reader for a regular file.
 */
#include "platform/system/ElfSectionReader.h"

#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Larger tables than these only come from damaged files.
constexpr std::uint64_t MaxSectionCount = 1 << 20;
constexpr std::uint64_t MaxNameTableSize = 64 << 20;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

namespace sys {

ElfSectionReader::ElfSectionReader(ReadFunction read, std::uint64_t fileSize)
    : m_read(std::move(read))
    , m_fileSize(fileSize)
{
}

std::optional<std::vector<BYTE>> ElfSectionReader::ReadRange(std::uint64_t offset, std::uint64_t size) const
{
    // Written as size > fileSize - offset so that a huge offset plus size cannot wrap around and
    // pass.
    if (offset > m_fileSize || size > m_fileSize - offset)
        return std::nullopt;
    std::vector<BYTE> bytes(static_cast<std::size_t>(size));
    if (size && !m_read(offset, bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

std::optional<std::vector<BYTE>> ElfSectionReader::Find(std::string_view name, std::size_t maxSize) const
{
    unsigned char ident[EI_NIDENT];
    if (m_fileSize < EI_NIDENT || !m_read(0, ident, sizeof ident))
        return std::nullopt;
    if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != ELFDATA2LSB)
        return std::nullopt;
    if (ident[EI_CLASS] == ELFCLASS64)
        return FindIn<Elf64_Ehdr, Elf64_Shdr>(name, maxSize);
    if (ident[EI_CLASS] == ELFCLASS32)
        return FindIn<Elf32_Ehdr, Elf32_Shdr>(name, maxSize);
    return std::nullopt;
}

template <typename Header, typename SectionHeader>
std::optional<std::vector<BYTE>> ElfSectionReader::FindIn(std::string_view name, std::size_t maxSize) const
{
    Header header;
    if (m_fileSize < sizeof header || !m_read(0, &header, sizeof header))
        return std::nullopt;
    // Any other entry size would make the memcpy of table entries misread them.
    if (header.e_shoff == 0 || header.e_shentsize != sizeof(SectionHeader))
        return std::nullopt;

    // Files with very many sections keep the real count and name-table index
    // in the first section header.
    SectionHeader first;
    auto firstBytes = ReadRange(header.e_shoff, sizeof first);
    if (!firstBytes)
        return std::nullopt;
    std::memcpy(&first, firstBytes->data(), sizeof first);
    // A zero e_shnum with a table present means the count is in the first header's sh_size;
    // SHN_XINDEX likewise moves the name-table index into its sh_link.
    std::uint64_t count = header.e_shnum ? header.e_shnum : first.sh_size;
    std::uint64_t namesIndex = header.e_shstrndx == SHN_XINDEX ? first.sh_link : header.e_shstrndx;
    if (count == 0 || count > MaxSectionCount || namesIndex >= count)
        return std::nullopt;

    // With count at most 1 << 20 and section headers of at most 64 bytes, this read is at most 64
    // MiB.
    auto table = ReadRange(header.e_shoff, count * sizeof(SectionHeader));
    if (!table)
        return std::nullopt;
    auto section = [&](std::uint64_t index) {
        SectionHeader entry;
        std::memcpy(&entry, table->data() + index * sizeof entry, sizeof entry);
        return entry;
    };

    SectionHeader namesHeader = section(namesIndex);
    if (namesHeader.sh_type == SHT_NOBITS || namesHeader.sh_size > MaxNameTableSize)
        return std::nullopt;
    auto names = ReadRange(namesHeader.sh_offset, namesHeader.sh_size);
    if (!names)
        return std::nullopt;

    // Index 0 is the null section and is skipped.
    for (std::uint64_t index = 1; index < count; ++index) {
        SectionHeader entry = section(index);
        if (entry.sh_name >= names->size())
            continue;
        const char* entryName = reinterpret_cast<const char*>(names->data()) + entry.sh_name;
        // strnlen stops at the end of the table, so a name with no terminating NUL is compared
        // only up to there.
        std::size_t length = strnlen(entryName, names->size() - entry.sh_name);
        if (std::string_view(entryName, length) != name)
            continue;
        // The first section with the name decides: if it has no bytes in the file or exceeds
        // maxSize, the result is empty and the search does not go on.
        if (entry.sh_type == SHT_NOBITS || entry.sh_size > maxSize)
            return std::nullopt;
        return ReadRange(entry.sh_offset, entry.sh_size);
    }
    return std::nullopt;
}

std::optional<std::vector<BYTE>> ElfSectionReader::FindInFile(
    const std::string& path, std::string_view name, std::size_t maxSize)
{
    // Opening a pipe for reading would wait for a writer: O_NONBLOCK lets the
    // check below refuse it at once.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status { };
    // Besides pipes, devices and directories are refused here, and st_size then bounds every read.
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Loops because pread may return fewer bytes than asked; end of file or an error fails the
    // read. The descriptor stays open until file goes out of scope, after Find has returned.
    auto read = [fd = file.Get()](std::uint64_t offset, void* out, std::size_t size) {
        auto* bytes = static_cast<char*>(out);
        while (size) {
            ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
            if (got <= 0)
                return false;
            bytes += got;
            size -= static_cast<std::size_t>(got);
            offset += static_cast<std::uint64_t>(got);
        }
        return true;
    };
    return ElfSectionReader(read, static_cast<std::uint64_t>(status.st_size)).Find(name, maxSize);
}

} // namespace sys
