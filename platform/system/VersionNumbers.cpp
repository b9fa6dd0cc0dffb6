/*
 * Turns version texts, a file's version record, or such a record found in an ELF image held in
 * memory into four 16-bit numbers, and formats them back as text. Parsing rejects anything that is
 * not plainly a version.
 */
#include "platform/system/VersionNumbers.h"

#include "platform/system/ElfSectionReader.h"
#include "platform/system/FileVersion.h"

#include <cstring>

namespace sys {

namespace {

VersionNumbers NumbersOf(const VS_FIXEDFILEINFO& record)
{
    // The high and low halves of each 32-bit field give two numbers: dwFileVersionMS 0x00010002
    // becomes 1 and 2.
    return { static_cast<WORD>(record.dwFileVersionMS >> 16), static_cast<WORD>(record.dwFileVersionMS & 0xFFFF),
        static_cast<WORD>(record.dwFileVersionLS >> 16), static_cast<WORD>(record.dwFileVersionLS & 0xFFFF) };
}

} // namespace

std::optional<VersionNumbers> ParseVersionNumbers(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    // Only spaces are trimmed; a tab anywhere makes the text invalid.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    VersionNumbers version {};
    std::size_t field = 0;
    unsigned value = 0;
    std::size_t digits = 0;
    // The loop runs one step past the end and treats that step as a separator, so the last number
    // is stored like the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '.';
        if (c >= '0' && c <= '9') {
            value = value * 10 + static_cast<unsigned>(c - '0');
            // At most five digits, so "000001" fails, and no value above 65535, so "65536" fails.
            if (++digits > 5 || value > 0xFFFF)
                return std::nullopt;
            continue;
        }
        // This rejects any other character, an empty number as in "1..2" or "1.", and a fifth
        // number; separators may be mixed, as in "1.0,2".
        if ((c != '.' && c != ',') || digits == 0 || field == version.size())
            return std::nullopt;
        // Fields that are never reached keep the 0 they were initialised with, so "2" reads as
        // 2.0.0.0.
        version[field++] = static_cast<WORD>(value);
        value = 0;
        digits = 0;
    }
    return version;
}

std::optional<VersionNumbers> FileVersionNumbers(const std::string& path)
{
    const std::optional<VS_FIXEDFILEINFO> record = ReadFileVersion(path);
    if (!record)
        return std::nullopt;
    return NumbersOf(*record);
}

std::optional<VersionNumbers> BytesVersionNumbers(std::string_view bytes)
{
    const ElfSectionReader reader(
        [bytes](std::uint64_t offset, void* out, std::size_t size) {
            // The offset is tested first, so bytes.size() - offset cannot wrap around below zero.
            if (offset > bytes.size() || size > bytes.size() - offset)
                return false;
            std::memcpy(out, bytes.data() + offset, size);
            return true;
        },
        bytes.size());
    const auto section = reader.Find(VersionSectionName, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO record {};
    // Only a section of exactly one record's size counts.
    if (!section || section->size() != sizeof record)
        return std::nullopt;
    std::memcpy(&record, section->data(), sizeof record);
    // A section of the right size without the record's signature is not taken as a version.
    if (record.dwSignature != VS_FFI_SIGNATURE)
        return std::nullopt;
    return NumbersOf(record);
}

std::string VersionText(const VersionNumbers& version)
{
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." + std::to_string(version[2]) + "."
        + std::to_string(version[3]);
}

} // namespace sys
