#pragma once

// A zip archive read from bytes in memory (workbooks and spreadsheet
// documents are zip archives of XML parts). Members are read whole but
// bounded: each member and all of them together may unpack to at most a
// limit, checked against what the archive declares and against what
// actually comes out, so a small archive cannot unpack to gigabytes.

#include <string>
#include <string_view>

struct zip;
struct zip_source;

namespace tessel {

class CZipArchive {
public:
    static constexpr unsigned long long MaxMemberBytes = 128ULL * 1024 * 1024;
    static constexpr unsigned long long MaxTotalBytes = 512ULL * 1024 * 1024;

    CZipArchive() = default;
    ~CZipArchive();
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;

    // The bytes must outlive the archive. False with the reason in `error`.
    bool Open(std::string_view bytes, std::string& error);
    bool Has(const std::string& name) const;
    // A member's content; false with the reason when it is missing, damaged
    // or larger than allowed.
    bool Read(const std::string& name, std::string& content, std::string& error);

private:
    zip* m_archive = nullptr;
    unsigned long long m_unpacked = 0;
};

} // namespace tessel
