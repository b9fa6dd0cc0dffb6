/*
 * Keeps each distinct cell format once. The constructor interns the default format so it takes
 * index 0, and Intern returns the stored index of an equal format or appends a new one at the next
 * index. Hash folds the font, flags, colours, alignments and four borders into one seed through
 * Mix.
 */
#include "outside/tessel/model/StyleTable.h"

#include <functional>
#include <string_view>

namespace tessel {

namespace {

void Mix(size_t& seed, size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void MixBorder(size_t& seed, const Border& border)
{
    Mix(seed, static_cast<size_t>(border.style));
    Mix(seed, border.colour);
}

} // namespace

size_t CStyleTable::Hash::operator()(const CellFormat& f) const
{
    size_t seed = std::hash<std::string_view> {}(f.fontName);
    Mix(seed, static_cast<size_t>(f.fontSize));
    // The three flags are packed into bits 0 to 2.
    Mix(seed, (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u));
    Mix(seed, f.fontColour);
    Mix(seed, f.backColour);
    Mix(seed, static_cast<size_t>(f.hAlign) * 3 + static_cast<size_t>(f.vAlign));
    for (const Border* border : { &f.left, &f.top, &f.right, &f.bottom })
        MixBorder(seed, *border);
    return seed;
}

CStyleTable::CStyleTable()
{
    Intern(CellFormat {});
}

uint32_t CStyleTable::Intern(const CellFormat& format)
{
    // The default format is by far the most common: skip the hashing.
    if (!m_formats.empty() && format == m_formats.front())
        return 0;
    // try_emplace inserts only when the format is new, with the current count as its index.
    auto [found, added] = m_indexes.try_emplace(format, static_cast<uint32_t>(m_formats.size()));
    if (added)
        m_formats.push_back(format);
    return found->second;
}

} // namespace tessel
