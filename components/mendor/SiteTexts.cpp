/*
 * Keeps each fetched site text with its signature outcome, and decides which text a caller's
 * description came from. MadeFrom splits the text at every ProgramMark and matches the description
 * piece by piece, requiring one value of a single length in every gap. StateOf runs MadeFrom over
 * all remembered texts.
 */
#include "components/mendor/SiteTexts.h"

#include <string_view>

namespace mendor {

void CSiteTexts::Remember(std::string text, FetchOutcome outcome)
{
    for (Fetched& fetched : m_fetched) {
        // The same text fetched again keeps one entry, whose outcome is that of the latest check.
        if (fetched.text == text) {
            fetched.outcome = outcome;
            return;
        }
    }
    m_fetched.push_back({ std::move(text), outcome });
}

std::optional<FetchOutcome> CSiteTexts::StateOf(const std::string& description) const
{
    std::optional<FetchOutcome> state;
    for (const Fetched& fetched : m_fetched)
        if (MadeFrom(description, fetched.text) && (!state || fetched.outcome == FetchOutcome::Signed))
            state = fetched.outcome;
    return state;
}

bool CSiteTexts::MadeFrom(const std::string& description, const std::string& text)
{
    // The text is pieces with a mark between each two: the description must
    // be the same pieces with one value between each two, and the length
    // tells how long that value is.
    const std::string_view mark = ProgramMark;
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(mark, start)) != std::string::npos; start = at + mark.size())
        pieces.push_back(std::string_view(text).substr(start, at - start));
    pieces.push_back(std::string_view(text).substr(start));
    const std::size_t marks = pieces.size() - 1;
    const std::size_t fixed = text.size() - marks * mark.size();
    if (marks == 0)
        return description == text;
    // Worked numbers, were the mark one letter M: text "aMbMc" has pieces a, b and c, two marks
    // and 3 fixed characters. Description "aXXbXXc" has length 7, which leaves 4, so each value is
    // 2 long and must be "XX" both times. The size test comes first so the unsigned subtraction
    // cannot wrap.
    if (description.size() < fixed || (description.size() - fixed) % marks != 0)
        return false;
    const std::size_t valueLength = (description.size() - fixed) / marks;
    const std::string_view value = std::string_view(description).substr(pieces[0].size(), valueLength);
    std::size_t at = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (std::string_view(description).substr(at, pieces[i].size()) != pieces[i])
            return false;
        at += pieces[i].size();
        if (i + 1 < pieces.size()) {
            if (std::string_view(description).substr(at, valueLength) != value)
                return false;
            at += valueLength;
        }
    }
    return at == description.size();
}

} // namespace mendor
