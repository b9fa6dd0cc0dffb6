#pragma once

// Signing as the vendor site does, with the development key pair the build
// generated (build/signing/dev-signing.key). Tests that need it skip when the
// build carries a real vendor key, whose secret half is not here.

#include <string>
#include <string_view>

namespace test {

// Whether this build signs with its development key.
bool HasDevelopmentKey();

// The signature text (128 hex digits) of the bytes under the development key;
// empty without one.
std::string DevelopmentSignature(std::string_view bytes);

} // namespace test
