#pragma once

// The checks every downloaded upgrade file passes before it takes an
// installed file's place, whoever downloads it (the updater, Mendor for the
// updater program, the designer for Mendor itself):
//
//   VouchedVersion  the vendor's statement, fetched from
//                   signature::SignatureUrl of the address, is about an
//                   upgrade file of this name holding these bytes, and the
//                   bytes' own version record says the version it states;
//   IsDowngrade     the bytes are older than the file installed at a path
//                   and downgrades are not allowed (the user's own setting,
//                   DowngradesAllowed, as the caller read it).

#include "platform/system/VersionNumbers.h"

#include <string>
#include <string_view>

namespace upgrade {

// The version the vendor vouches for, or nothing with the reason.
std::optional<sys::VersionNumbers> VouchedVersion(
    const std::string& url, std::string_view bytes, const std::string& fileName, std::string& reason);

// Whether installing `bytes` at `installedPath` would replace a newer file
// (a download without a version record counts as older than a file with
// one) while downgrades are not `allowed`; the reason when it would.
bool IsDowngrade(std::string_view bytes, const std::string& installedPath, bool allowed, std::string& reason);

} // namespace upgrade
