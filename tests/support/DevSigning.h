#pragma once

// Signing as the vendor does, with the development key pair the build
// generated (build/signing/dev-signing.key). Tests that need it skip when the
// build carries a real vendor key, whose secret half is not here.

#include "common/signature/Statement.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace test {

// Whether this build signs with its development key.
bool HasDevelopmentKey();

// The raw signature text (128 hex digits) of the bytes under the development
// key; empty without one.
std::string DevelopmentSignature(std::string_view bytes);

// A statement signed with the development key; empty without one.
std::string SignedStatement(const signature::Statement& statement);

// The statement that `bytes` are the upgrade file `name` of `version`
// ("" leaves the version out).
std::string FileStatement(std::string_view bytes, const std::string& name, const std::string& version);

// The same for a file on disk, at the version its record carries.
std::string FileStatementOf(const std::string& file, const std::string& name);

// The statement that `text` is an upgrade description of this issue, served
// by a site whose address `siteOrigin` stands where the statement's site mark
// would be ("" for none).
std::string DescriptionStatement(std::string_view text, std::uint64_t issue, const std::string& siteOrigin = {});

} // namespace test
