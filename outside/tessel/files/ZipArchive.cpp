/*
 * Opens an archive over caller-owned bytes and reads members whole. It refuses any member, or
 * running total, that passes the class limits. m_unpacked carries that total across Read calls for
 * the archive's life.
 */
#include "outside/tessel/files/ZipArchive.h"

#include <zip.h>

namespace tessel {

CZipArchive::~CZipArchive()
{
    if (m_archive)
        zip_discard(m_archive);
}

bool CZipArchive::Open(std::string_view bytes, std::string& error)
{
    zip_error_t problem;
    zip_error_init(&problem);
    // Flag 0 means libzip will not free the bytes, which stay the caller's.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &problem);
    if (source)
        m_archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &problem);
    if (!m_archive) {
        error = std::string("it is not a readable zip archive (") + zip_error_strerror(&problem) + ")";
        // When opening fails the source is still ours to free; on success the archive owns it.
        if (source)
            zip_source_free(source);
    }
    zip_error_fini(&problem);
    return m_archive != nullptr;
}

bool CZipArchive::Has(const std::string& name) const
{
    return m_archive && zip_name_locate(m_archive, name.c_str(), 0) >= 0;
}

bool CZipArchive::Read(const std::string& name, std::string& content, std::string& error)
{
    content.clear();
    if (!m_archive) {
        error = "no archive is open";
        return false;
    }
    const zip_int64_t index = zip_name_locate(m_archive, name.c_str(), 0);
    if (index < 0) {
        error = "it has no part " + name;
        return false;
    }
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &info) != 0) {
        error = "its part " + name + " cannot be read";
        return false;
    }
    // For example, with 450 MiB already unpacked, a 70 MiB member is refused even though it is
    // under the per-member limit, since 520 MiB passes the 512 MiB total.
    const auto tooLarge
        = [&](unsigned long long size) { return size > MaxMemberBytes || m_unpacked + size > MaxTotalBytes; };
    // The declared size is checked only when the archive provides one; the loop below checks
    // either way.
    if ((info.valid & ZIP_STAT_SIZE) && tooLarge(info.size)) {
        error = "its part " + name + " unpacks to more than the grid reads";
        return false;
    }
    zip_file_t* file = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        error = "its part " + name + " cannot be unpacked (" + zip_strerror(m_archive) + ")";
        return false;
    }
    char buffer[65536];
    zip_int64_t got = 0;
    bool failed = false;
    // The declared size may lie; what comes out is counted as it comes.
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
        if (tooLarge(content.size() + static_cast<unsigned long long>(got))) {
            zip_fclose(file);
            content.clear();
            error = "its part " + name + " unpacks to more than the grid reads";
            return false;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    // A negative read means a damaged stream; zero is the normal end.
    failed = got < 0;
    if (failed)
        error = "its part " + name + " is damaged (" + zip_file_strerror(file) + ")";
    zip_fclose(file);
    if (failed) {
        content.clear();
        return false;
    }
    // Only members read in full count toward the total.
    m_unpacked += content.size();
    return true;
}

} // namespace tessel
