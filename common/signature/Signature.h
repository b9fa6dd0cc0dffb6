#pragma once

// Trust in what the vendor site publishes. The site signs the upgrade
// description and every file an upgrade downloads with the vendor's Ed25519
// key and serves each signature beside the signed address (SignatureUrl).
// The vendor's public key is built into the suite (CMake option
// PLINTH_VENDOR_PUBLIC_KEY; without it a development key pair is generated
// into the build folder, see the README). Whatever is downloaded to be run or
// loaded is checked with Verify first, unless the local profile accepts
// unsigned upgrades (UnsignedUpgradesAccepted).
//
//   std::string signatureText;                 // fetched from SignatureUrl(url)
//   if (!signature::Verify(bytes, signatureText)) ... refuse the bytes

#include "common/signature/Ed25519.h"

#include <string>
#include <string_view>

namespace signature {

// The vendor's public key this build carries.
const PublicKey& VendorKey();

// Whether `signatureText` (128 hex digits) is the vendor's signature of
// exactly these bytes.
bool Verify(std::string_view bytes, std::string_view signatureText);

// The same for the whole content of a file; false when it cannot be read.
bool VerifyFile(const std::string& path, std::string_view signatureText);

// Where the detached signature of `url` is published: ".sig" appended to the
// address's path, the query kept after it and a fragment dropped.
//   http://site/files/Kaldra.dll      -> http://site/files/Kaldra.dll.sig
//   http://site/GetComSoft.asp?id=0   -> http://site/GetComSoft.asp.sig?id=0
std::string SignatureUrl(const std::string& url);

// The local setting that lets an upgrade from a site that cannot sign go
// ahead unsigned: the DWORD AcceptUnsigned = 1 in Mendor's profile section
// "Upgrade" (HKEY_CURRENT_USER, Software, Mendor, Upgrade). Nothing the site
// sends ever writes it; the default (missing) requires signatures.
inline constexpr const char* SettingsSection = "Upgrade";
inline constexpr const char* AcceptUnsignedEntry = "AcceptUnsigned";
bool UnsignedUpgradesAccepted();

} // namespace signature
