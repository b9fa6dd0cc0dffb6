/*
 * Tests the signing module: raw signatures over byte strings, the signed statement text and the
 * refusals of its reader, and the checks that tie a statement to a file name, its bytes, its
 * purpose or a serving site. Address helpers are also checked, and two tests run child programs:
 * the install step and the signing tool. Key pairs are generated fresh in each test that signs, so
 * no test relies on another's keys. Tests that need the built-in key skip when the build does not
 * carry the development key.
 */
#include "common/signature/Signature.h"

#include "tests/support/ChildProgram.h"
#include "tests/support/DevSigning.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempSuiteRoot.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Helper that makes a signature text inline under either key pair.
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
    // The explicit length keeps the embedded NUL and the bytes after it, where the literal alone
    // would end; the signature covers every byte given.
    const std::string bytes = std::string("<Verup>\0\x81\x5C</Verup>", 17);
    const std::string good = Signed(keys, bytes);
    // A signature text is 128 hex digits; the malformed cases below show that other lengths and
    // non-hex digits are refused.
    ASSERT_EQ(good.size(), 128u);

    EXPECT_TRUE(signature::VerifyWith(bytes, good, keys.publicKey));
    // White space around the hex digits is trimmed before they are read.
    EXPECT_TRUE(signature::VerifyWith(bytes, "  " + good + "\r\n", keys.publicKey)) << "a .sig file's line end";
    std::string flipped = bytes;
    // One flipped bit, or a single byte appended below, breaks verification.
    flipped[3] ^= 1;
    EXPECT_FALSE(signature::VerifyWith(flipped, good, keys.publicKey));
    EXPECT_FALSE(signature::VerifyWith(bytes + " ", good, keys.publicKey));
    EXPECT_FALSE(signature::VerifyWith(bytes, good, other.publicKey));
    // A signature made under another key fails under this key, even over the same bytes.
    EXPECT_FALSE(signature::VerifyWith(bytes, Signed(other, bytes), keys.publicKey));
}

TEST(Signature, MalformedSignatureTextsVerifyNothing)
{
    signature::KeyPair keys;
    ASSERT_TRUE(signature::GenerateKeyPair(keys));
    const std::string good = Signed(keys, "x");
    // Refused in turn: empty text, two digits short, two digits too many, a non-hex last digit,
    // all zeros at the right length, and an HTML page in place of a signature.
    for (const std::string& text : { std::string(), good.substr(0, 126), good + "00", good.substr(0, 127) + "g",
             std::string(128, '0'), std::string("<html>Not found</html>") })
        EXPECT_FALSE(signature::VerifyWith("x", text, keys.publicKey)) << text;
}

TEST(Signature, AddressOfASignatureFollowsTheSignedAddress)
{
    // The rule the cases show: ".sig" goes after the path and before any query, a fragment is
    // dropped, and a bare site root gets "/.sig".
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
    // Only a build with the development key can read statements that the test helpers make.
    if (!test::HasDevelopmentKey())
        GTEST_SKIP() << "this build carries a vendor key";
    EXPECT_TRUE(signature::IsDevelopmentKey());
    signature::Statement statement;
    std::string error;
    // A statement from the test helper reads back under the built-in key, with the name and
    // version it was made with.
    EXPECT_TRUE(signature::ReadVendorStatement(test::FileStatement("x", "Mendor.dll", "1.1.0.1"), statement, error))
        << error;
    EXPECT_EQ(statement.name, "Mendor.dll");
    EXPECT_EQ(statement.version, "1.1.0.1");
}

// Facts of an upgrade-file statement shared by the statement tests; the hash is of a fixed string,
// so the expected text can be built here.
signature::Statement FileFacts()
{
    signature::Statement statement;
    statement.purpose = signature::UpgradeFilePurpose;
    statement.name = "Kaldra.dll";
    statement.version = "1.0.0.3";
    statement.sha256 = signature::Sha256Hex("the component");
    return statement;
}

TEST(Statement, ReadsBackWhatWasSignedUnderTheSigningKeyOnly)
{
    signature::KeyPair keys;
    signature::KeyPair other;
    ASSERT_TRUE(signature::GenerateKeyPair(keys));
    ASSERT_TRUE(signature::GenerateKeyPair(other));
    const std::string text = signature::SignStatement(FileFacts(), keys.secretKey);
    // The text before the signature line is a fixed heading and then one "key: value" line per
    // field, in this order, each ending in a newline.
    EXPECT_EQ(text.substr(0, text.find("signature: ")),
        "Plinth signed statement 1\npurpose: upgrade-file\nname: Kaldra.dll\nversion: 1.0.0.3\nsha256: "
            + signature::Sha256Hex("the component") + "\n");

    signature::Statement read;
    std::string error;
    ASSERT_TRUE(signature::ReadStatement(text, keys.publicKey, read, error)) << error;
    EXPECT_EQ(read.name, "Kaldra.dll");
    EXPECT_EQ(read.version, "1.0.0.3");
    EXPECT_EQ(read.sha256, signature::Sha256Hex("the component"));
    // Under another key the read fails with this exact error.
    EXPECT_FALSE(signature::ReadStatement(text, other.publicKey, read, error));
    EXPECT_EQ(error, "the signature does not hold");
}

TEST(Statement, RefusesTextsThatAreNoSignedStatement)
{
    signature::KeyPair keys;
    ASSERT_TRUE(signature::GenerateKeyPair(keys));
    const std::string good = signature::SignStatement(FileFacts(), keys.secretKey);
    // body is the statement text up to, but not including, its signature line.
    const std::string body = good.substr(0, good.find("signature: "));
    // A body signed as it stands, so that only the reader's rules refuse it.
    const auto signedBody
        = [&](const std::string& text) { return text + "signature: " + signature::Sign(text, keys.secretKey) + "\n"; };
    const std::string hash = signature::Sha256Hex("x");
    // Fields come in a fixed order, each at most once, and purpose and sha256 are required. The
    // signedBody cases carry a valid signature, so their failure comes from these rules alone.
    // TooLong pads a good statement past MaxStatementSize, which the error gives as 4096 bytes.
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        { "Empty", "", "it is no signed statement" },
        { "BareSignature", signature::Sign("x", keys.secretKey), "it is no signed statement" },
        { "Unsigned", body, "the statement is not signed" },
        { "VersionChangedAfterSigning",
            good.substr(0, good.find("1.0.0.3")) + "1.0.0.9" + good.substr(good.find("1.0.0.3") + 7),
            "the signature does not hold" },
        { "OtherHeading", signedBody("Plinth signed statement 2\npurpose: upgrade-file\nsha256: " + hash + "\n"),
            "it is no signed statement" },
        { "FieldsOutOfOrder",
            signedBody("Plinth signed statement 1\nname: a\npurpose: upgrade-file\nsha256: " + hash + "\n"),
            "the line 'purpose: upgrade-file' is no field in its place" },
        { "FieldTwice",
            signedBody("Plinth signed statement 1\npurpose: upgrade-file\nname: a\nname: b\nsha256: " + hash + "\n"),
            "the line 'name: b' is no field in its place" },
        { "NoHash", signedBody("Plinth signed statement 1\npurpose: upgrade-file\nname: a\n"),
            "it names no purpose or no sha256" },
        { "UpperCaseHash",
            signedBody("Plinth signed statement 1\npurpose: upgrade-file\nsha256: " + std::string(64, 'A') + "\n"),
            "the sha256 is not 64 lower-case hex digits" },
        { "CarriageReturnInAName",
            signedBody("Plinth signed statement 1\npurpose: upgrade-file\nname: a\r\nsha256: " + hash + "\n"),
            "the field name is empty or holds control characters" },
        { "IssueNotANumber",
            signedBody("Plinth signed statement 1\npurpose: upgrade-description\nissue: 7a\nsha256: " + hash + "\n"),
            "the issue is not a number" },
        { "TooLong", good + std::string(signature::MaxStatementSize, ' '), "the statement is longer than 4096 bytes" },
    };
    for (const auto& c : cases) {
        signature::Statement read;
        std::string error;
        EXPECT_FALSE(signature::ReadStatement(c.text, keys.publicKey, read, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // A refused read leaves the output statement with no purpose.
        EXPECT_TRUE(read.purpose.empty()) << c.name;
    }
    signature::Statement withLineBreak = FileFacts();
    // The name holds a newline and then a whole field line; SignStatement returns an empty text
    // instead of signing it.
    withLineBreak.name = "a\nversion: 9.9.9.9";
    EXPECT_EQ(signature::SignStatement(withLineBreak, keys.secretKey), "") << "no field can smuggle in a line";
}

TEST(Statement, VouchesOnlyForTheNamedFileAndPurpose)
{
    if (!test::HasDevelopmentKey())
        GTEST_SKIP() << "this build carries a vendor key";
    const std::string bytes = "the component";
    // One statement for these bytes, name and version serves every case; each case changes one
    // thing the check compares.
    const std::string statement = test::FileStatement(bytes, "Kaldra.dll", "1.0.0.3");
    const struct {
        const char* name;
        std::string statement;
        std::string bytes;
        const char* fileName;
        const char* error; // empty: vouched for
    } cases[] = {
        { "TheNamedFile", statement, bytes, "Kaldra.dll", "" },
        { "AnotherName", statement, bytes, "Pressel.dll", "the statement names the file Kaldra.dll, not Pressel.dll" },
        { "OtherBytes", statement, bytes + "!", "Kaldra.dll", "the bytes are not the ones the statement names" },
        { "ADescription", test::DescriptionStatement(bytes, 1), bytes, "Kaldra.dll",
            "the statement's purpose is upgrade-description, not upgrade-file" },
    };
    for (const auto& c : cases) {
        signature::Statement read;
        std::string error;
        // An empty expected error means the check must pass; otherwise it must fail with exactly
        // that error.
        EXPECT_EQ(signature::CheckFileStatement(c.statement, c.bytes, c.fileName, read, error), !*c.error) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(Statement, DescriptionHoldsWithTheSiteAddressWhereItsMarkWas)
{
    if (!test::HasDevelopmentKey())
        GTEST_SKIP() << "this build carries a vendor key";
    const std::string site = "http://127.0.0.1:8080";
    // The served text holds the site address where the signed text held its mark.
    const std::string served = "<Verup DownloadURL='" + site + "/GetComSoft.asp?id=0'></Verup>";
    const std::string statement = test::DescriptionStatement(served, 42, site);
    signature::Statement read;
    std::string error;
    // With the right site, the served text matches the signed one and the recorded mark is read
    // back; with another site it does not match.
    EXPECT_TRUE(signature::CheckDescriptionStatement(statement, served, site, read, error)) << error;
    EXPECT_EQ(read.issue, 42u);
    EXPECT_EQ(read.siteMark, "$(SiteUrl)");
    EXPECT_FALSE(signature::CheckDescriptionStatement(statement, served, "http://127.0.0.1:9090", read, error))
        << "served by another site, the text is not the one signed";
    // A file statement is refused here for its purpose alone, even though its hash is of the
    // served bytes.
    EXPECT_FALSE(signature::CheckDescriptionStatement(
        test::FileStatement(served, "VerupPlinth.xml", "1.0.0.1"), served, site, read, error));
    EXPECT_EQ(error, "the statement's purpose is upgrade-file, not upgrade-description");
}

TEST(Statement, SiteOfAnAddressIsItsSchemeHostAndPort)
{
    // The site is the text up to the first slash or question mark after scheme and host, port and
    // letter case kept; an address with no scheme has no site.
    EXPECT_EQ(signature::SiteOf("http://site:8080/a/b?c=1"), "http://site:8080");
    EXPECT_EQ(signature::SiteOf("http://site?x"), "http://site");
    EXPECT_EQ(signature::SiteOf("HTTP://Site"), "HTTP://Site");
    EXPECT_EQ(signature::SiteOf("site/a"), "");
}

TEST(DevelopmentKey, ABuildThatTrustsItIsNotInstalledUnlessAskedFor)
{
    // Only a build that trusts the development key must refuse to install.
    if (!signature::IsDevelopmentKey())
        GTEST_SKIP() << "this build carries a vendor key";
    test::TempSuiteRoot folder;
    const std::filesystem::path prefix = folder.Path() / "prefix";
    // Standard error joins standard output for the reading.
    test::ChildProgram install("/bin/sh",
        { "-c", "exec \"$0\" \"$@\" 2>&1", PLINTH_CMAKE, "--install", PLINTH_BUILD_FOLDER, "--prefix",
            prefix.string() });
    // Every line is collected, so the expected messages can be searched for in the whole output.
    std::string output;
    for (std::string line; install.ReadLine(line);)
        output += line + "\n";
    // Install must fail, print a message naming the development key and the option that allows it,
    // and create nothing under the prefix.
    EXPECT_NE(install.Wait(), 0);
    EXPECT_NE(output.find("This build trusts its own development signing key"), std::string::npos) << output;
    EXPECT_NE(output.find("-DPLINTH_DEVELOPMENT_KEY=ON"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(prefix)) << "nothing is copied";
}

TEST(SignTool, SignsFilesThatTheMatchingKeyVerifies)
{
    test::TempSuiteRoot folder;
    const std::string secret = folder.String() + "/vendor.key";
    // --generate writes the secret key to the given file and prints the public key as one line of
    // text.
    test::ChildProgram generate(PLINTH_SIGN_TOOL, { "--generate", secret });
    std::string publicText;
    ASSERT_TRUE(generate.ReadLine(publicText));
    ASSERT_EQ(generate.Wait(), 0);
    signature::PublicKey publicKey {};
    ASSERT_TRUE(signature::ReadPublicKeyText(publicText, publicKey)) << publicText;

    test::ChildProgram again(PLINTH_SIGN_TOOL, { "--generate", secret });
    EXPECT_NE(again.Wait(), 0) << "an existing key is never replaced";

    // An upgrade file is stated at the version its record carries, by its
    // own name or the one given.
    const std::string file = folder.String() + "/ProbeNew.dll";
    // The copied file carries a version record, which the tool reads for the statement's version.
    std::filesystem::copy_file(PLINTH_VERSIONED_FILE, file);
    const std::string bytes = test::ReadFile(file);
    signature::Statement statement;
    std::string error;
    // Runs once with the file's own name and once with --name; each run writes the statement to
    // the file's path plus ".sig".
    for (const char* name : { "", "Probe.dll" }) {
        std::vector<std::string> arguments = { "--key", secret };
        // --name and its value go before the file path, which stays last.
        if (*name)
            arguments.insert(arguments.end(), { "--name", name });
        arguments.push_back(file);
        test::ChildProgram sign(PLINTH_SIGN_TOOL, arguments);
        ASSERT_EQ(sign.Wait(), 0);
        ASSERT_TRUE(signature::ReadStatement(test::ReadFile(file + ".sig"), publicKey, statement, error)) << error;
        EXPECT_EQ(statement.purpose, "upgrade-file");
        EXPECT_EQ(statement.name, *name ? name : "ProbeNew.dll");
        // The version comes from the file's record, not from its name.
        EXPECT_EQ(statement.version, "1.0.0.4");
        EXPECT_EQ(statement.sha256, signature::Sha256Hex(bytes));
    }

    const std::string description = folder.String() + "/VerupPlinth.xml";
    // The description keeps the $(SiteUrl) mark, which the statement records as its site mark.
    test::WriteFile(description, "<Verup DownloadURL='$(SiteUrl)/GetComSoft.asp?id=0'/>");
    test::ChildProgram stateDescription(
        PLINTH_SIGN_TOOL, { "--key", secret, "--description", "--issue", "7", description });
    ASSERT_EQ(stateDescription.Wait(), 0);
    ASSERT_TRUE(signature::ReadStatement(test::ReadFile(description + ".sig"), publicKey, statement, error)) << error;
    EXPECT_EQ(statement.purpose, "upgrade-description");
    EXPECT_EQ(statement.issue, 7u);
    EXPECT_EQ(statement.siteMark, "$(SiteUrl)");

    const std::string unversioned = folder.String() + "/page.html";
    test::WriteFile(unversioned, "<html></html>");
    test::ChildProgram refused(PLINTH_SIGN_TOOL, { "--key", secret, unversioned });
    EXPECT_NE(refused.Wait(), 0) << "a file without a version record is no upgrade file";
    // A refused file gets no .sig.
    EXPECT_FALSE(std::filesystem::exists(unversioned + ".sig"));

    test::ChildProgram missing(PLINTH_SIGN_TOOL, { "--key", secret, folder.String() + "/none" });
    // A path that does not exist also fails.
    EXPECT_NE(missing.Wait(), 0);
}

} // namespace
