#include "tests/support/DevSigning.h"

#include "common/signature/Ed25519.h"

namespace test {

namespace {

bool LoadKey(signature::SecretKey& key)
{
    std::string error;
    return *PLINTH_DEV_SIGNING_KEY && signature::ReadSecretKeyFile(PLINTH_DEV_SIGNING_KEY, key, error);
}

} // namespace

bool HasDevelopmentKey()
{
    signature::SecretKey key {};
    return LoadKey(key);
}

std::string DevelopmentSignature(std::string_view bytes)
{
    signature::SecretKey key {};
    return LoadKey(key) ? signature::Sign(bytes, key) : std::string();
}

} // namespace test
