#include "outside/tessel/files/ZipWriter.h"

#include <zlib.h>

#include <limits>

namespace tessel {

namespace {

// Pieces being compressed or waiting to be collected at once.
constexpr size_t PendingPieces = 3;
// Members carry the earliest date a zip can hold, so that the same report
// always gives the same bytes.
constexpr uint16_t DosDate = (0 << 9) | (1 << 5) | 1;
constexpr uint32_t Limit = std::numeric_limits<uint32_t>::max();

void Put16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

void Patch32(std::string& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

CZipWriter::~CZipWriter()
{
    for (std::future<Piece>& pending : m_pending)
        pending.wait();
}

void CZipWriter::Add(const std::string& name, std::string_view content)
{
    Begin(name);
    Append(content);
    End();
}

void CZipWriter::Begin(const std::string& name)
{
    if (m_open)
        End();
    m_current = {};
    m_current.name = name;
    m_current.offset = m_archive.size();
    m_open = true;
    // The local header; its CRC and sizes are filled in by End.
    Put32(m_archive, 0x04034b50);
    Put16(m_archive, 20); // version needed: deflate
    Put16(m_archive, 0); // flags
    Put16(m_archive, 8); // deflated
    Put16(m_archive, 0); // time
    Put16(m_archive, DosDate);
    Put32(m_archive, 0); // CRC
    Put32(m_archive, 0); // packed size
    Put32(m_archive, 0); // size
    Put16(m_archive, static_cast<uint32_t>(name.size()));
    Put16(m_archive, 0); // extra
    m_archive += name;
}

void CZipWriter::Append(std::string_view text)
{
    while (!text.empty()) {
        const size_t room = PieceBytes > m_piece.size() ? PieceBytes - m_piece.size() : 0;
        const size_t taken = std::min(room, text.size());
        m_piece.append(text.substr(0, taken));
        text.remove_prefix(taken);
        Flush();
    }
}

void CZipWriter::End()
{
    if (!m_open)
        return;
    Compress(true);
    Wait(0);
    m_open = false;
    const size_t header = static_cast<size_t>(m_current.offset);
    Patch32(m_archive, header + 14, m_current.crc);
    Patch32(m_archive, header + 18, static_cast<uint32_t>(std::min<uint64_t>(m_current.packed, Limit)));
    Patch32(m_archive, header + 22, static_cast<uint32_t>(std::min<uint64_t>(m_current.size, Limit)));
    m_members.push_back(m_current);
}

bool CZipWriter::Finish(std::string& bytes)
{
    End();
    if (m_failed)
        return false;
    const uint64_t directory = m_archive.size();
    for (const Member& member : m_members) {
        if (member.packed >= Limit || member.size >= Limit || member.offset >= Limit)
            return false;
        Put32(m_archive, 0x02014b50);
        Put16(m_archive, 20); // made by
        Put16(m_archive, 20); // needed
        Put16(m_archive, 0); // flags
        Put16(m_archive, 8); // deflated
        Put16(m_archive, 0);
        Put16(m_archive, DosDate);
        Put32(m_archive, member.crc);
        Put32(m_archive, static_cast<uint32_t>(member.packed));
        Put32(m_archive, static_cast<uint32_t>(member.size));
        Put16(m_archive, static_cast<uint32_t>(member.name.size()));
        Put16(m_archive, 0); // extra
        Put16(m_archive, 0); // comment
        Put16(m_archive, 0); // disk
        Put16(m_archive, 0); // internal attributes
        Put32(m_archive, 0); // external attributes
        Put32(m_archive, static_cast<uint32_t>(member.offset));
        m_archive += member.name;
    }
    const uint64_t directorySize = m_archive.size() - directory;
    if (directory >= Limit || m_members.size() >= 0xFFFF)
        return false;
    Put32(m_archive, 0x06054b50);
    Put16(m_archive, 0);
    Put16(m_archive, 0);
    Put16(m_archive, static_cast<uint32_t>(m_members.size()));
    Put16(m_archive, static_cast<uint32_t>(m_members.size()));
    Put32(m_archive, static_cast<uint32_t>(directorySize));
    Put32(m_archive, static_cast<uint32_t>(directory));
    Put16(m_archive, 0); // comment
    bytes = std::move(m_archive);
    m_archive.clear();
    m_members.clear();
    return true;
}

CZipWriter::Piece CZipWriter::Deflate(std::string text, bool last)
{
    Piece piece;
    piece.size = text.size();
    piece.crc = static_cast<uint32_t>(crc32(0L, Z_NULL, 0));
    z_stream stream {};
    // Raw deflate (the zip carries no zlib header), fastest level: a large
    // sheet is mostly repeated markup, which even the fastest level packs
    // to a fraction.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return piece;
    piece.packed.resize(deflateBound(&stream, static_cast<uLong>(text.size())) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(text.data());
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(piece.packed.data());
    stream.avail_out = static_cast<uInt>(piece.packed.size());
    // All but the last piece end with a sync flush: on a byte boundary and
    // without the final block, so the next piece's blocks follow on.
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        const int result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            break;
        if (last ? result == Z_STREAM_END : stream.avail_out != 0) {
            piece.ok = true;
            break;
        }
        if (stream.avail_out != 0)
            break; // no progress with room left: cannot happen with a sound stream
        const size_t used = piece.packed.size();
        piece.packed.resize(used * 2);
        stream.next_out = reinterpret_cast<Bytef*>(piece.packed.data() + used);
        stream.avail_out = static_cast<uInt>(piece.packed.size() - used);
    }
    piece.packed.resize(stream.total_out);
    deflateEnd(&stream);
    piece.crc
        = static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    return piece;
}

void CZipWriter::Compress(bool last)
{
    if (!m_open)
        return;
    m_pending.push_back(std::async(std::launch::async, &CZipWriter::Deflate, std::move(m_piece), last));
    m_piece = std::string();
    m_piece.reserve(PieceBytes + PieceBytes / 4);
    Wait(PendingPieces);
}

void CZipWriter::Collect(Piece piece)
{
    m_failed = m_failed || !piece.ok;
    m_current.crc = static_cast<uint32_t>(crc32_combine(m_current.crc, piece.crc, static_cast<z_off_t>(piece.size)));
    m_current.size += piece.size;
    m_current.packed += piece.packed.size();
    m_archive += piece.packed;
}

void CZipWriter::Wait(size_t pending)
{
    while (m_pending.size() > pending) {
        Collect(m_pending.front().get());
        m_pending.pop_front();
    }
}

} // namespace tessel
