// Signed statements arrive from whoever answers the vendor site's address.
// The input is read twice: as a whole statement (whose signature almost never
// holds, so the reader's refusals are exercised), and as the lines of a body
// that a fixed key signs, so that the field reader sees what a signer could
// write. A statement read back must sign and read again to the same facts.

#include "common/signature/Statement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sodium.h>
#include <string>

namespace {

struct FixedKey {
    signature::KeyPair keys;
    FixedKey()
    {
        unsigned char seed[crypto_sign_SEEDBYTES] = { 7 };
        if (sodium_init() < 0 || crypto_sign_seed_keypair(keys.publicKey.data(), keys.secretKey.data(), seed) != 0)
            std::abort();
    }
};

bool SameFacts(const signature::Statement& a, const signature::Statement& b)
{
    return a.purpose == b.purpose && a.name == b.name && a.version == b.version && a.issue == b.issue
        && a.siteMark == b.siteMark && a.sha256 == b.sha256;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FixedKey key;
    const std::string input(reinterpret_cast<const char*>(data), size);

    signature::Statement statement;
    std::string error;
    if (!signature::ReadStatement(input, key.keys.publicKey, statement, error) && error.empty())
        std::abort(); // every refusal says why

    const std::string body = std::string(signature::StatementHeading) + "\n" + input;
    const std::string signedText = body + "signature: " + signature::Sign(body, key.keys.secretKey) + "\n";
    if (!signature::ReadStatement(signedText, key.keys.publicKey, statement, error))
        return 0;
    signature::Statement again;
    const std::string rewritten = signature::SignStatement(statement, key.keys.secretKey);
    if (rewritten.empty() || !signature::ReadStatement(rewritten, key.keys.publicKey, again, error)
        || !SameFacts(statement, again))
        std::abort();
    return 0;
}
