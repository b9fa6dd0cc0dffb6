#pragma once

// A text body as the system reads it: the body goes in pieces of ChunkSize
// bytes, and each piece counts only up to its first NUL. The body may arrive
// split anywhere; the text is the same however it was split.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CChunkedText {
public:
    static constexpr std::size_t ChunkSize = 1023;

    // Room for the announced body, so that a large text is not copied as it
    // grows; a length that is a lie costs no more than the cap.
    void Reserve(std::uint64_t announcedLength);
    void Append(std::string_view bytes);
    std::string Take() { return std::move(m_text); }

private:
    static constexpr std::uint64_t ReserveCap = 64 * 1024 * 1024;

    std::string m_text;
    std::size_t m_chunkFill = 0;
    bool m_chunkCut = false;
};
