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
    // Null when the file is missing, unreadable or not a compiled help file.
    static std::unique_ptr<CChmArchive> Open(const std::string& path);
    ~CChmArchive();
    CChmArchive(const CChmArchive&) = delete;
    CChmArchive& operator=(const CChmArchive&) = delete;

    // The entry's bytes; nothing when there is no such entry, it cannot be
    // read whole, or it is larger than any help page could be.
    std::optional<std::string> Read(const std::string& entryPath) const;
    // The paths of the file's ordinary entries (not its folders or its
    // internal "#" and "$" tables), in the file's order.
    std::vector<std::string> Entries() const;

private:
    explicit CChmArchive(chmFile* file);
    chmFile* m_file;
};

} // namespace help
