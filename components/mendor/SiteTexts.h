#pragma once

// The texts that HttpGetText fetched, each with whether the vendor signed it
// as an upgrade description. A caller hands a description it read from the
// site back to GetVerupXMLEx or UpdateSoft, having put its own program path
// where the text says "GetPlinthRunFileName()". Such a description inherits
// the state of the text it was made from: the updater is handed it only when
// that text was signed, however the caller spells its path (escaped, empty,
// with quotes or ampersands). A description made from no fetched text is the
// caller's own, written in this process, and its business.

#include "components/mendor/SignedFetch.h"

#include <optional>
#include <string>
#include <vector>

namespace mendor {

class CSiteTexts {
public:
    // Where a site's description asks for the caller's program path.
    static constexpr const char* ProgramMark = "GetPlinthRunFileName()";

    void Remember(std::string text, FetchOutcome outcome);

    // The state of the fetched text `description` was made from: that text
    // itself, or that text with every ProgramMark replaced by one and the
    // same path. Signed wins over the others when several fit. Nothing when
    // it was made from no fetched text.
    std::optional<FetchOutcome> StateOf(const std::string& description) const;

    // Whether `description` is `text` with every ProgramMark replaced by one
    // and the same value.
    static bool MadeFrom(const std::string& description, const std::string& text);

private:
    struct Fetched {
        std::string text;
        FetchOutcome outcome;
    };
    std::vector<Fetched> m_fetched;
};

} // namespace mendor
