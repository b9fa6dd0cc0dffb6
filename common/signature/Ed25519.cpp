/*
 * Wraps libsodium's detached Ed25519 signing and verification, starting the library once on first
 * use, and converts keys and signatures to and from hex text: ToHex writes lower-case digits,
 * while FromHex trims blanks and insists on an exact length. The key readers are thin layers over
 * FromHex.
 */
#include "common/signature/Ed25519.h"

#include <fstream>
#include <iterator>
#include <sodium.h>

namespace signature {

namespace {

constexpr std::string_view Blanks = " \t\r\n";

bool StartSodium()
{
    // A function-local static runs sodium_init once, on the first call, and every later call
    // reuses its outcome; sodium_init returns 0 or 1 on success and -1 on failure.
    static const bool started = sodium_init() >= 0;
    return started;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    // Blanks are cut from both ends only: " \tab cd\n" gives "ab cd".
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool GenerateKeyPair(KeyPair& keys)
{
    if (!StartSodium())
        return false;
    return crypto_sign_keypair(keys.publicKey.data(), keys.secretKey.data()) == 0;
}

std::string Sign(std::string_view bytes, const SecretKey& secretKey)
{
    unsigned char signature[crypto_sign_BYTES] = {};
    // When libsodium cannot start, the empty string is returned and nothing is signed.
    if (!StartSodium())
        return {};
    crypto_sign_detached(
        signature, nullptr, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), secretKey.data());
    return ToHex(signature, sizeof signature);
}

bool VerifyWith(std::string_view bytes, std::string_view signatureText, const PublicKey& publicKey)
{
    unsigned char signature[crypto_sign_BYTES] = {};
    // A signature text that is not exactly 128 hex digits after trimming fails before any
    // verification.
    if (!StartSodium() || !FromHex(signatureText, signature, sizeof signature))
        return false;
    return crypto_sign_verify_detached(
               signature, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), publicKey.data())
        == 0;
}

std::string ToHex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High nibble first: the byte 0xA5 becomes "a5".
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0F];
    }
    return text;
}

bool FromHex(std::string_view text, unsigned char* bytes, std::size_t size)
{
    text = Trimmed(text);
    // For a 32-byte public key this demands exactly 64 digits; either letter case is accepted.
    if (text.size() != size * 2)
        return false;
    for (std::size_t i = 0; i < size; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

bool ReadSecretKeyFile(const std::string& path, SecretKey& key, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "the signing key " + path + " cannot be read";
        return false;
    }
    // The whole file is read, so a trailing newline is trimmed away, but any other extra byte
    // makes the length check fail.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!FromHex(text, key.data(), key.size())) {
        error = path + " holds no signing key (128 hex digits)";
        return false;
    }
    return true;
}

bool ReadPublicKeyText(std::string_view text, PublicKey& key)
{
    return FromHex(text, key.data(), key.size());
}

} // namespace signature
