/*
 * Stores cell texts. Add returns an inline reference for texts of up to seven bytes; longer texts
 * get a length-prefixed copy in the last chunk, with the offset and chunk index + 1 encoded in the
 * reference. View decodes either form. Release only adds to the waste count, and Clear drops every
 * chunk, after which no pooled reference can be viewed.
 */
#include "outside/tessel/model/TextPool.h"

#include <algorithm>
#include <cstring>

namespace tessel {

namespace {

constexpr size_t PrefixSize = sizeof(uint32_t);

} // namespace

void CTextPool::Locate(const TextRef& ref, uint32_t& chunk, uint32_t& offset)
{
    std::memcpy(&offset, ref.bytes, sizeof offset);
    // Bytes 4 to 6 hold the chunk number, low byte first, so it can reach at most 2^24 - 1.
    chunk = static_cast<uint32_t>(static_cast<unsigned char>(ref.bytes[4]))
        | static_cast<uint32_t>(static_cast<unsigned char>(ref.bytes[5])) << 8
        | static_cast<uint32_t>(static_cast<unsigned char>(ref.bytes[6])) << 16;
}

TextRef CTextPool::Add(std::string_view text)
{
    TextRef ref;
    if (text.empty())
        return ref;
    if (text.size() <= MaxInline) {
        std::memcpy(ref.bytes, text.data(), text.size());
        ref.tag = static_cast<unsigned char>(0x80 | text.size());
        return ref;
    }
    const size_t need = PrefixSize + text.size();
    // A new chunk starts when the last one's reserved room cannot hold the prefix and the text, so
    // a text never straddles two chunks.
    if (m_chunks.empty() || m_chunks.back().capacity() - m_chunks.back().size() < need) {
        // A text larger than a chunk gets a chunk of its own.
        m_chunks.emplace_back();
        m_chunks.back().reserve(std::max(ChunkSize, need));
    }
    std::string& chunk = m_chunks.back();
    const auto offset = static_cast<uint32_t>(chunk.size());
    // Storing index + 1 keeps bytes 4 to 6 nonzero, which is what tells a pooled reference from an
    // empty one.
    const auto index = static_cast<uint32_t>(m_chunks.size()); // index + 1
    std::memcpy(ref.bytes, &offset, sizeof offset);
    ref.bytes[4] = static_cast<char>(index & 0xFF);
    ref.bytes[5] = static_cast<char>((index >> 8) & 0xFF);
    ref.bytes[6] = static_cast<char>((index >> 16) & 0xFF);
    const auto length = static_cast<uint32_t>(text.size());
    chunk.append(reinterpret_cast<const char*>(&length), PrefixSize);
    chunk.append(text);
    m_used += need;
    return ref;
}

std::string_view CTextPool::View(const TextRef& ref) const
{
    if (ref.IsInline())
        return { ref.bytes, static_cast<size_t>(ref.tag & 0x7F) };
    if (ref.IsEmpty())
        return {};
    uint32_t chunk = 0;
    uint32_t offset = 0;
    Locate(ref, chunk, offset);
    const std::string& bytes = m_chunks[chunk - 1];
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + offset, PrefixSize);
    return { bytes.data() + offset + PrefixSize, length };
}

void CTextPool::Release(const TextRef& ref)
{
    if (ref.IsEmpty() || ref.IsInline())
        return;
    m_waste += PrefixSize + View(ref).size();
}

void CTextPool::Clear()
{
    m_chunks.clear();
    m_used = 0;
    m_waste = 0;
}

} // namespace tessel
