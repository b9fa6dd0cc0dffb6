#pragma once

// What Mendor takes from the vendor site must carry the vendor's signed
// statement (common/signature/Statement.h), fetched from
// signature::SignatureUrl of the address: an upgrade description a statement
// of purpose "upgrade-description" whose issue is not older than the newest
// description already accepted from that site (remembered per site in the
// profile, DescriptionIssueSection), the updater program a statement of
// purpose "upgrade-file" naming it. Only the local setting
// upgrade::UnsignedUpgradesAccepted lets unsigned bytes through.

#include <cstddef>
#include <string>

namespace mendor {

enum class FetchOutcome {
    Signed, // the bytes arrived and carry the vendor's statement (or unsigned ones are accepted)
    FetchFailed, // the bytes did not arrive (or are longer than allowed)
    NotSigned, // the bytes arrived without a statement that vouches for them
    Older, // a signed description older than one accepted before
};

// Where the newest accepted issue of each site's description is kept:
// Mendor's profile section of this name, one entry per site address.
inline constexpr const char* DescriptionIssueSection = "DescriptionIssue";

// Whether `text`, fetched from `url`, is a description the vendor signed and
// not older than the newest accepted from that site; a signed one that is
// newer becomes the newest. Signed, NotSigned or Older.
FetchOutcome CheckDescription(const std::string& url, const std::string& text);

// The body of `url` whole, at most `maxSize` bytes, with the vendor's
// statement that it is the file `fileName` at the version its own record
// carries (upgrade/VouchedFile.h). `bytes` is set only when the outcome is
// Signed.
FetchOutcome FetchSignedFile(
    const std::string& url, std::size_t maxSize, const std::string& fileName, std::string& bytes);

} // namespace mendor
