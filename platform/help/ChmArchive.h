#pragma once

// A compiled help file opened for reading: its entries by path ("/a.html",
// "/#SYSTEM"), read whole. Closing happens when the object goes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct chmFile;

namespace help {

class CChmArchive {
public:
    // Null when the file is missing, unreadable, not a compiled help file, or
    // so damaged that reading it would bring the program down (it is read
    // once in a child process first).
    static std::unique_ptr<CChmArchive> Open(const std::string& path);
    ~CChmArchive();
    CChmArchive(const CChmArchive&) = delete;
    CChmArchive& operator=(const CChmArchive&) = delete;

    // The entry's bytes; nothing when there is no such entry, it cannot be
    // read whole, it is larger than any help page could be, or it lies in a
    // compressed section whose tables are damaged.
    std::optional<std::string> Read(const std::string& entryPath) const;
    // The paths of the file's ordinary entries (not its folders or its
    // internal "#" and "$" tables), in the file's order.
    std::vector<std::string> Entries() const;

private:
    CChmArchive(chmFile* file, bool compressedReadable);
    chmFile* m_file;
    // False when the tables of the compressed section are missing or damaged:
    // its entries then read as missing.
    bool m_compressedReadable;
};

} // namespace help
