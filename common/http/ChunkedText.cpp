/*
 * Builds the text by counting every incoming byte toward the current ChunkSize-byte piece while
 * copying bytes only up to that piece's first NUL.
 */
#include "common/http/ChunkedText.h"

#include <algorithm>
#include <cstring>

void CChunkedText::Reserve(std::uint64_t announcedLength)
{
    // Reserves only before the string has any room.
    if (m_text.capacity() == 0)
        m_text.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(announcedLength, ReserveCap)));
}

void CChunkedText::Append(std::string_view bytes)
{
    while (!bytes.empty()) {
        // m_chunkCut remembers a NUL from an earlier call; a 1023-byte piece split 500 and 523
        // with a NUL at byte 600 keeps bytes 0 to 599.
        const std::size_t take = std::min(ChunkSize - m_chunkFill, bytes.size());
        if (!m_chunkCut) {
            const void* nul = std::memchr(bytes.data(), '\0', take);
            const std::size_t keep = nul ? static_cast<const char*>(nul) - bytes.data() : take;
            m_text.append(bytes.data(), keep);
            m_chunkCut = nul != nullptr;
        }
        m_chunkFill += take;
        if (m_chunkFill == ChunkSize) {
            m_chunkFill = 0;
            m_chunkCut = false;
        }
        bytes.remove_prefix(take);
    }
}
