#include "components/mendor/SiteTexts.h"

#include <algorithm>
#include <string_view>

namespace mendor {

namespace {

std::string ReplaceAll(const std::string& text, std::string_view mark, const std::string& value)
{
    std::string result;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(mark, start)) != std::string::npos; start = at + mark.size())
        result.append(text, start, at - start).append(value);
    return result.append(text, start, std::string::npos);
}

} // namespace

void CSiteTexts::RememberUnsigned(std::string text)
{
    if (std::find(m_unsigned.begin(), m_unsigned.end(), text) == m_unsigned.end())
        m_unsigned.push_back(std::move(text));
}

bool CSiteTexts::IsUnsigned(const std::string& description, const std::string& programPath) const
{
    return std::any_of(m_unsigned.begin(), m_unsigned.end(), [&](const std::string& text) {
        return description == text || description == ReplaceAll(text, ProgramMark, programPath);
    });
}

} // namespace mendor
