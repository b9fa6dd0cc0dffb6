#pragma once

// The texts of a report's cells, kept in a few large chunks instead of one
// heap block per text. A cell holds a TextRef of eight bytes: texts of up to
// seven bytes (most numbers, short codes) sit inside the reference itself and
// take no room in the pool; longer ones are copied into the current chunk,
// preceded by their length. Texts are never changed in place: a cell that
// gets a new text gets a new reference, and Release counts the old bytes as
// waste; the cell store copies the live texts into a fresh pool when the
// waste grows larger than they are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

struct TextRef {
    // Inline: `tag` is 0x80 | length and the text fills `bytes` from the
    // start. Pooled: `tag` is 0, the first four bytes are the offset in the
    // chunk and the next three the chunk's index + 1. Empty: all zero.
    char bytes[7] {};
    unsigned char tag = 0;

    bool IsEmpty() const { return tag == 0 && bytes[4] == 0 && bytes[5] == 0 && bytes[6] == 0; }
    bool IsInline() const { return (tag & 0x80) != 0; }
    friend bool operator==(const TextRef&, const TextRef&) = default;
};

class CTextPool {
public:
    static constexpr size_t MaxInline = 7;
    static constexpr size_t ChunkSize = size_t { 1 } << 20;

    TextRef Add(std::string_view text);
    // Inline texts are viewed inside `ref` itself: the view lasts as long as
    // that reference stays where it is.
    std::string_view View(const TextRef& ref) const;
    // The bytes of a text that is no longer referenced; they stay until the
    // pool is compacted.
    void Release(const TextRef& ref);

    size_t LiveBytes() const { return m_used - m_waste; }
    size_t WasteBytes() const { return m_waste; }
    void Clear();

private:
    static void Locate(const TextRef& ref, uint32_t& chunk, uint32_t& offset);

    std::vector<std::string> m_chunks;
    size_t m_used = 0; // bytes taken in chunks, length prefixes included
    size_t m_waste = 0; // of which released
};

} // namespace tessel
