#pragma once

// Ed25519 detached signatures over byte strings (libsodium), with keys and
// signatures as lower-case hexadecimal text so that they travel safely as
// text files and command-line arguments.
//
//   public key  64 hex digits (32 bytes)
//   secret key  128 hex digits (64 bytes: the seed followed by the public key)
//   signature   128 hex digits (64 bytes)
//
// Blanks (space, tab, CR, LF) around a hex text are ignored when it is read.

#include <array>
#include <string>
#include <string_view>

namespace signature {

using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;

struct KeyPair {
    PublicKey publicKey {};
    SecretKey secretKey {};
};

// False only when the crypto library cannot start.
bool GenerateKeyPair(KeyPair& keys);

// The detached signature of `bytes` as 128 hex digits.
std::string Sign(std::string_view bytes, const SecretKey& secretKey);

// Whether `signatureText` (hex, blanks around it allowed) is a valid signature
// of exactly these bytes by the holder of `publicKey`.
bool VerifyWith(std::string_view bytes, std::string_view signatureText, const PublicKey& publicKey);

std::string ToHex(const unsigned char* bytes, std::size_t size);
// False when the text, without its surrounding blanks, is not exactly
// 2 * size hex digits.
bool FromHex(std::string_view text, unsigned char* bytes, std::size_t size);

// A key file holds the key's hex text on one line.
bool ReadSecretKeyFile(const std::string& path, SecretKey& key, std::string& error);
bool ReadPublicKeyText(std::string_view text, PublicKey& key);

} // namespace signature
