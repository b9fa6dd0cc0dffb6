#pragma once

// A zip archive built in memory, its members deflated. A member is either
// added whole or streamed: its text is handed over in pieces as it is made,
// and the pieces are compressed on other threads while the next ones are
// made, each as a run of deflate blocks that ends on a byte boundary, so
// that together they are one deflate stream. At most a few pieces wait at a
// time: memory follows the compressed archive, not the member's text.
//
//   CZipWriter zip;
//   zip.Add("a.xml", text);
//   zip.Begin("big.xml");
//   zip.Append(piece); ...          // any sizes
//   zip.End();
//   zip.Finish(bytes);
//
// Archives stay below 4 GB (no zip64); Finish answers false past that, or
// when the compression failed.

#include <cstdint>
#include <deque>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

class CZipWriter {
public:
    // Text gathered before a piece is handed to a compressing thread.
    static constexpr size_t PieceBytes = 1 << 20;

    CZipWriter() = default;
    ~CZipWriter();
    CZipWriter(const CZipWriter&) = delete;
    CZipWriter& operator=(const CZipWriter&) = delete;

    void Add(const std::string& name, std::string_view content);
    void Begin(const std::string& name);
    void Append(std::string_view text);
    // The text waiting to be compressed, for a caller that writes into it
    // directly; Flush hands it over when it has grown large enough.
    std::string& Buffer() { return m_piece; }
    void Flush()
    {
        if (m_piece.size() >= PieceBytes)
            Compress(false);
    }
    void End();
    // The whole archive; false when it would pass 4 GB or compressing failed.
    bool Finish(std::string& bytes);

private:
    struct Member {
        std::string name;
        uint32_t crc = 0;
        uint64_t packed = 0;
        uint64_t size = 0;
        uint64_t offset = 0;
    };
    struct Piece {
        std::string packed;
        uint32_t crc = 0;
        uint64_t size = 0;
        bool ok = false;
    };

    static Piece Deflate(std::string text, bool last);
    void Compress(bool last);
    void Collect(Piece piece);
    void Wait(size_t pending);

    std::string m_archive;
    std::vector<Member> m_members;
    Member m_current;
    bool m_open = false;
    bool m_failed = false;
    std::string m_piece;
    std::deque<std::future<Piece>> m_pending;
};

} // namespace tessel
