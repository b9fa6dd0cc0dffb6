#include "common/signature/Signature.h"

#include "platform/registry/Profile.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/DevSigning.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

namespace {

std::string Signed(const signature::KeyPair& keys, std::string_view bytes)
{
    return signature::Sign(bytes, keys.secretKey);
}

TEST(Signature, VerifiesOnlyTheSignedBytesUnderTheSigningKey)
{
    signature::KeyPair keys;
    signature::KeyPair other;
    ASSERT_TRUE(signature::GenerateKeyPair(keys));
    ASSERT_TRUE(signature::GenerateKeyPair(other));
    const std::string bytes = std::string("<Verup>\0\x81\x5C</Verup>", 17);
    const std::string good = Signed(keys, bytes);
    ASSERT_EQ(good.size(), 128u);

    EXPECT_TRUE(signature::VerifyWith(bytes, good, keys.publicKey));
    EXPECT_TRUE(signature::VerifyWith(bytes, "  " + good + "\r\n", keys.publicKey)) << "a .sig file's line end";
    std::string flipped = bytes;
    flipped[3] ^= 1;
    EXPECT_FALSE(signature::VerifyWith(flipped, good, keys.publicKey));
    EXPECT_FALSE(signature::VerifyWith(bytes + " ", good, keys.publicKey));
    EXPECT_FALSE(signature::VerifyWith(bytes, good, other.publicKey));
    EXPECT_FALSE(signature::VerifyWith(bytes, Signed(other, bytes), keys.publicKey));
}

TEST(Signature, MalformedSignatureTextsVerifyNothing)
{
    signature::KeyPair keys;
    ASSERT_TRUE(signature::GenerateKeyPair(keys));
    const std::string good = Signed(keys, "x");
    for (const std::string& text : { std::string(), good.substr(0, 126), good + "00", good.substr(0, 127) + "g",
             std::string(128, '0'), std::string("<html>Not found</html>") })
        EXPECT_FALSE(signature::VerifyWith("x", text, keys.publicKey)) << text;
}

TEST(Signature, AddressOfASignatureFollowsTheSignedAddress)
{
    const struct {
        const char* url;
        const char* expected;
    } cases[] = {
        { "http://site/files/Kaldra.dll", "http://site/files/Kaldra.dll.sig" },
        { "http://site/GetComSoft.asp?id=0", "http://site/GetComSoft.asp.sig?id=0" },
        { "http://site/a.xml?x=1#top", "http://site/a.xml.sig?x=1" },
        { "http://site/", "http://site/.sig" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(signature::SignatureUrl(c.url), c.expected) << c.url;
}

TEST(Signature, BuiltInKeyIsTheDevelopmentKeysPublicHalf)
{
    if (!test::HasDevelopmentKey())
        GTEST_SKIP() << "this build carries a vendor key";
    const std::string bytes = "Mendor.dll";
    EXPECT_TRUE(signature::Verify(bytes, test::DevelopmentSignature(bytes)));
    EXPECT_FALSE(signature::Verify(bytes + "!", test::DevelopmentSignature(bytes)));
}

TEST(Signature, UnsignedUpgradesNeedTheLocalSetting)
{
    test::TempSuiteRoot root;
    EXPECT_FALSE(signature::UnsignedUpgradesAccepted());
    registry::Profile profile = registry::Profile::ForComponent("Mendor");
    ASSERT_TRUE(profile.WriteInt(signature::SettingsSection, signature::AcceptUnsignedEntry, 2));
    EXPECT_FALSE(signature::UnsignedUpgradesAccepted()) << "only 1 accepts";
    ASSERT_TRUE(profile.WriteInt(signature::SettingsSection, signature::AcceptUnsignedEntry, 1));
    EXPECT_TRUE(signature::UnsignedUpgradesAccepted());
}

TEST(SignTool, SignsFilesThatTheMatchingKeyVerifies)
{
    test::TempSuiteRoot folder;
    const std::string secret = folder.String() + "/vendor.key";
    test::ChildProgram generate(PLINTH_SIGN_TOOL, { "--generate", secret });
    std::string publicText;
    ASSERT_TRUE(generate.ReadLine(publicText));
    ASSERT_EQ(generate.Wait(), 0);
    signature::PublicKey publicKey {};
    ASSERT_TRUE(signature::ReadPublicKeyText(publicText, publicKey)) << publicText;

    test::ChildProgram again(PLINTH_SIGN_TOOL, { "--generate", secret });
    EXPECT_NE(again.Wait(), 0) << "an existing key is never replaced";

    const std::string file = folder.String() + "/Kaldra.dll";
    test::WriteFile(file,
        std::string("\x7F"
                    "ELF\0\1",
            6));
    test::ChildProgram sign(PLINTH_SIGN_TOOL, { "--key", secret, file });
    ASSERT_EQ(sign.Wait(), 0);
    EXPECT_TRUE(signature::VerifyWith(test::ReadFile(file), test::ReadFile(file + ".sig"), publicKey));

    test::ChildProgram missing(PLINTH_SIGN_TOOL, { "--key", secret, folder.String() + "/none" });
    EXPECT_NE(missing.Wait(), 0);
}

} // namespace
