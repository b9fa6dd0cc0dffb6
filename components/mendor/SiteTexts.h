#pragma once

// The texts that HttpGetText fetched without the vendor's signature. A caller
// hands an upgrade description it read from the site back to
// GetVerupXMLEx or UpdateSoft, having put its own program path where the
// text says "GetPlinthRunFileName()"; a description that is such a text is
// refused, so that whoever answers the site's address cannot drive an
// upgrade. Descriptions the caller wrote itself are its own business.

#include <string>
#include <vector>

namespace mendor {

class CSiteTexts {
public:
    // Where a site's description asks for the caller's program path.
    static constexpr const char* ProgramMark = "GetPlinthRunFileName()";

    void RememberUnsigned(std::string text);

    // Whether `description` is a remembered text, as it was fetched or with
    // every ProgramMark replaced by `programPath`.
    bool IsUnsigned(const std::string& description, const std::string& programPath) const;

private:
    std::vector<std::string> m_unsigned;
};

} // namespace mendor
