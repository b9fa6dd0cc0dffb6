#pragma once

// A signed statement: what the vendor vouches for, in a few lines of text,
// with an Ed25519 signature over those lines. A signature over bare bytes
// would let any file the vendor ever signed be served under any name and as
// any version; a statement binds the bytes (their SHA-256) to the purpose
// they were published for and to the facts the suite relies on.
//
//   Plinth signed statement 1
//   purpose: upgrade-file
//   name: Kaldra.dll
//   version: 1.0.0.3
//   sha256: 5f1c...(64 hex digits)
//   signature: 9a0b...(128 hex digits)
//
// An upgrade description is stated with "purpose: upgrade-description", an
// issue number that only grows from one published description to the next,
// and optionally "site-mark: TEXT": the site puts its own address where the
// published text says TEXT, and the hash is of the text as published, with
// the mark.
//
// The signature covers every byte before the "signature:" line. Lines end
// with LF; the fields come in the order above, each at most once; names and
// versions never hold control characters. A statement is at most
// MaxStatementSize bytes long.

#include "common/signature/Ed25519.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace signature {

inline constexpr const char* StatementHeading = "Plinth signed statement 1";
inline constexpr const char* UpgradeFilePurpose = "upgrade-file";
inline constexpr const char* UpgradeDescriptionPurpose = "upgrade-description";
inline constexpr std::size_t MaxStatementSize = 4096;
// The site mark of the suite's own site (plinth-site puts its address there).
inline constexpr const char* SiteUrlMark = "$(SiteUrl)";

struct Statement {
    std::string purpose;
    std::string name; // upgrade-file: the file name the bytes are installed as
    std::string version; // upgrade-file: the version the file's record carries
    std::uint64_t issue = 0; // upgrade-description: grows with every description published
    std::string siteMark; // upgrade-description: where the site puts its address; may be empty
    std::string sha256; // 64 lower-case hex digits
};

// The SHA-256 of the bytes as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

// The statement's lines without the signature line. Empty when a field
// holds a line break or another control character.
std::string StatementBody(const Statement& statement);

// The whole statement text, signed with `secretKey`; empty as above.
std::string SignStatement(const Statement& statement, const SecretKey& secretKey);

// Reads a statement and checks its signature with `publicKey`. False with a
// short reason when the text is no statement or the signature does not hold.
bool ReadStatement(std::string_view text, const PublicKey& publicKey, Statement& statement, std::string& error);

} // namespace signature
