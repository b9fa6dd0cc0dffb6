#pragma once

// Fetches from the vendor site that must carry the vendor's signature: the
// upgrade description and the updater program. The signature is fetched from
// signature::SignatureUrl of the address and checked against the bytes. Only
// the local setting signature::UnsignedUpgradesAccepted lets unsigned bytes
// through.

#include <string>

namespace mendor {

enum class FetchOutcome {
    Signed, // the bytes arrived and carry the vendor's signature (or unsigned ones are accepted)
    FetchFailed, // the bytes did not arrive (or are longer than allowed)
    NotSigned, // the bytes arrived without a valid signature
};

// Whether the bytes fetched from `url` carry the vendor's signature, or
// unsigned upgrades are accepted.
bool SignatureHolds(const std::string& url, const std::string& bytes);

// The body of `url` whole, at most `maxSize` bytes, checked as above. `bytes`
// is set only when the outcome is Signed.
FetchOutcome FetchSigned(const std::string& url, std::size_t maxSize, std::string& bytes);

} // namespace mendor
