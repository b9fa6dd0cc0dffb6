/*
 * Parses the system table of a compiled help file into the fields the viewer uses. It walks the
 * records in order and checks the bounds of each before reading it.
 */
#include "platform/help/HelpSystemInfo.h"

namespace help {

namespace {

// Assembles `width` bytes, low byte first: 0x34 then 0x12 with width 2 give 0x1234. The caller
// makes sure the bytes exist.
DWORD ReadLittleEndian(std::string_view bytes, size_t offset, size_t width)
{
    DWORD value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<DWORD>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

// A record's text ends at its first zero byte, or with the record.
std::string RecordText(std::string_view data)
{
    return std::string(data.substr(0, data.find('\0')));
}

} // namespace

std::optional<HelpSystemInfo> HelpSystemInfo::Parse(std::string_view table)
{
    constexpr size_t VersionBytes = 4;
    constexpr size_t RecordHeaderBytes = 4;
    if (table.size() < VersionBytes)
        return std::nullopt;
    HelpSystemInfo info;
    size_t offset = VersionBytes;
    while (offset < table.size()) {
        // offset is less than the size here, so this subtraction cannot wrap.
        if (table.size() - offset < RecordHeaderBytes)
            return std::nullopt;
        const DWORD code = ReadLittleEndian(table, offset, 2);
        const size_t length = ReadLittleEndian(table, offset + 2, 2);
        // Example: the bytes 03 00 05 00, then "Help" and a zero byte, give the title "Help" and
        // move offset on by 9.
        offset += RecordHeaderBytes;
        if (table.size() - offset < length)
            return std::nullopt;
        const std::string_view data = table.substr(offset, length);
        offset += length;
        // A later record with the same code replaces an earlier one.
        switch (code) {
        case 0:
            info.contentsFile = RecordText(data);
            break;
        case 1:
            info.indexFile = RecordText(data);
            break;
        case 2:
            info.defaultTopic = RecordText(data);
            break;
        case 3:
            info.title = RecordText(data);
            break;
        case 4:
            if (data.size() >= 4)
                info.language = ReadLittleEndian(data, 0, 4);
            break;
        default:
            break;
        }
    }
    return info;
}

} // namespace help
