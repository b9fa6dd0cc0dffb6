/*
 * Signs test data with the development key the build names, reading the key file afresh on every
 * call. Each signing helper answers empty when the key cannot be read. FileStatement and
 * DescriptionStatement fill a statement with a purpose and a SHA-256 hex digest, then pass it to
 * SignedStatement.
 */
#include "tests/support/DevSigning.h"

#include "platform/system/VersionNumbers.h"
#include "tests/support/FileContent.h"

namespace test {

namespace {

bool LoadKey(signature::SecretKey& key)
{
    std::string error;
    // An empty key path fails at once without opening any file. The error text from a failed read
    // is dropped.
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

std::string SignedStatement(const signature::Statement& statement)
{
    signature::SecretKey key {};
    return LoadKey(key) ? signature::SignStatement(statement, key) : std::string();
}

std::string FileStatement(std::string_view bytes, const std::string& name, const std::string& version)
{
    signature::Statement statement;
    statement.purpose = signature::UpgradeFilePurpose;
    statement.name = name;
    statement.version = version;
    statement.sha256 = signature::Sha256Hex(bytes);
    return SignedStatement(statement);
}

std::string FileStatementOf(const std::string& file, const std::string& name)
{
    const std::optional<sys::VersionNumbers> version = sys::FileVersionNumbers(file);
    // A file without a version record gets an empty version string.
    return FileStatement(ReadFile(file), name, version ? sys::VersionText(*version) : std::string());
}

std::string DescriptionStatement(std::string_view text, std::uint64_t issue, const std::string& siteOrigin)
{
    signature::Statement statement;
    statement.purpose = signature::UpgradeDescriptionPurpose;
    statement.issue = issue;
    std::string published(text);
    if (!siteOrigin.empty()) {
        statement.siteMark = signature::SiteUrlMark;
        // Each pass replaces the first occurrence that remains, so a text holding the origin twice
        // is hashed with the mark in both places.
        for (std::size_t at; (at = published.find(siteOrigin)) != std::string::npos;)
            published.replace(at, siteOrigin.size(), statement.siteMark);
    }
    statement.sha256 = signature::Sha256Hex(published);
    return SignedStatement(statement);
}

} // namespace test
