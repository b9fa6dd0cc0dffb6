/*
 * Checks statements against the vendor key compiled into the build: each check reads and verifies
 * a statement, requires the purpose it expects, then matches the file name or the hash of the
 * given bytes. Descriptions are hashed with each occurrence of the fetching site's origin replaced
 * by the statement's site mark. Two helpers derive an address's site origin and the address where
 * its statement is published.
 */
#include "common/signature/Signature.h"

namespace signature {

// Defined in the source the build generates with the vendor's key.
extern const PublicKey BuiltInVendorKey;
extern const bool BuiltInKeyIsDevelopment;

namespace {

std::string WithSiteMark(std::string_view text, std::string_view siteOrigin, std::string_view mark)
{
    std::string result;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(siteOrigin, start)) != std::string_view::npos; start = at + siteOrigin.size())
        result.append(text.substr(start, at - start)).append(mark);
    return result.append(text.substr(start));
}

} // namespace

const PublicKey& VendorKey()
{
    return BuiltInVendorKey;
}

bool IsDevelopmentKey()
{
    return BuiltInKeyIsDevelopment;
}

bool ReadVendorStatement(std::string_view text, Statement& statement, std::string& error)
{
    return ReadStatement(text, VendorKey(), statement, error);
}

namespace {

// A statement the vendor signed for this purpose.
bool ReadVendorStatementFor(
    std::string_view purpose, std::string_view statementText, Statement& statement, std::string& error)
{
    if (!ReadVendorStatement(statementText, statement, error))
        return false;
    // Purposes compare exactly, so a signed upgrade-file statement is refused where a description
    // statement is asked for, and the reverse.
    if (statement.purpose != purpose) {
        error = "the statement's purpose is " + statement.purpose + ", not " + std::string(purpose);
        return false;
    }
    return true;
}

} // namespace

bool CheckFileStatement(std::string_view statementText, std::string_view bytes, std::string_view fileName,
    Statement& statement, std::string& error)
{
    if (!ReadVendorStatementFor(UpgradeFilePurpose, statementText, statement, error))
        return false;
    // On a purpose, name or hash mismatch the statement stays filled in, so the caller can still
    // read what it says.
    if (statement.name != fileName) {
        error = "the statement names the file " + statement.name + ", not " + std::string(fileName);
        return false;
    }
    if (statement.sha256 != Sha256Hex(bytes)) {
        error = "the bytes are not the ones the statement names";
        return false;
    }
    return true;
}

bool CheckDescriptionStatement(std::string_view statementText, std::string_view text, std::string_view siteOrigin,
    Statement& statement, std::string& error)
{
    if (!ReadVendorStatementFor(UpgradeDescriptionPurpose, statementText, statement, error))
        return false;
    // Without a site mark in the statement or a known origin, the text is hashed as fetched.
    const bool marked = !statement.siteMark.empty() && !siteOrigin.empty();
    const std::string hash = Sha256Hex(marked ? WithSiteMark(text, siteOrigin, statement.siteMark) : text);
    if (statement.sha256 != hash) {
        error = "the description is not the one the statement names";
        return false;
    }
    return true;
}

std::string SiteOf(std::string_view url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return {};
    const std::size_t end = url.find_first_of("/?#", scheme + 3);
    return std::string(url.substr(0, end));
}

std::string SignatureUrl(const std::string& url)
{
    std::string address = url.substr(0, url.find('#'));
    const std::size_t query = address.find('?');
    address.insert(query == std::string::npos ? address.size() : query, ".sig");
    return address;
}

} // namespace signature
