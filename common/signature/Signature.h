#pragma once

// Trust in what the vendor site publishes. The vendor signs a statement
// (Statement.h) for the upgrade description and for every file an upgrade
// downloads, with the vendor's Ed25519 key, and the site serves each
// statement beside the address it speaks of (SignatureUrl). The vendor's
// public key is built into the suite (CMake option PLINTH_VENDOR_PUBLIC_KEY;
// without it a development key pair is generated into the build folder and
// the build says so, see the README). Whatever is downloaded to be run or
// loaded is checked against its statement first, unless the user's own
// setting accepts unsigned upgrades (common/upgrade/UpgradeSettings.h).
//
//   std::string statementText;                // fetched from SignatureUrl(url)
//   signature::Statement statement;
//   if (!signature::CheckFileStatement(statementText, bytes, "Kaldra.dll", statement, error)) ... refuse
//   ... and compare statement.version with the version offered and the file's own record

#include "common/signature/Statement.h"

#include <string>
#include <string_view>

namespace signature {

// The vendor's public key this build carries.
const PublicKey& VendorKey();

// Whether that key is the development key the build generated for itself.
bool IsDevelopmentKey();

// Reads a statement and checks that the vendor signed it.
bool ReadVendorStatement(std::string_view text, Statement& statement, std::string& error);

// Whether the vendor states that `bytes` are the upgrade file `fileName`:
// an upgrade-file statement naming exactly this file name, with the bytes'
// hash. The statement's version is left to the caller to compare.
bool CheckFileStatement(std::string_view statementText, std::string_view bytes, std::string_view fileName,
    Statement& statement, std::string& error);

// Whether the vendor states that `text`, fetched from the site at
// `siteOrigin` (SiteOf the address), is an upgrade description: an
// upgrade-description statement whose hash is of the text with the site's
// address put back to the statement's site mark. The issue is left to the
// caller to compare.
bool CheckDescriptionStatement(std::string_view statementText, std::string_view text, std::string_view siteOrigin,
    Statement& statement, std::string& error);

// The scheme, host and port of an address: "http://site:8080/a/b?c" gives
// "http://site:8080"; empty when it has no "://".
std::string SiteOf(std::string_view url);

// Where the statement about `url` is published: ".sig" appended to the
// address's path, the query kept after it and a fragment dropped.
//   http://site/files/Kaldra.dll      -> http://site/files/Kaldra.dll.sig
//   http://site/GetComSoft.asp?id=0   -> http://site/GetComSoft.asp.sig?id=0
std::string SignatureUrl(const std::string& url);

// A statement is never longer than this; a fetch of one stops there.
inline constexpr std::size_t MaxStatementFetch = MaxStatementSize;

} // namespace signature
