/*
 * Writes and reads signed statements: a heading line, then name/value lines in a fixed order, then
 * a "signature: " line holding the hex Ed25519 signature of every byte above it. StatementBody and
 * SignStatement build that text. ReadStatement splits it at the signature line and parses the body
 * with ReadBody, which hands each line to ReadField; only then does it verify the signature over
 * the exact body bytes. Any failure leaves the statement cleared and an error message saying why.
 */
#include "common/signature/Statement.h"

#include <array>
#include <sodium.h>

namespace signature {

namespace {

constexpr std::string_view SignatureField = "signature: ";

// The fields in the order they are written.
enum class Field { Purpose, Name, Version, Issue, SiteMark, Sha256 };
// Positions match the Field enum, which lets ReadBody cast an index into this list to its Field.
constexpr std::array<std::string_view, 6> FieldNames = { "purpose", "name", "version", "issue", "site-mark", "sha256" };

bool HasControlCharacter(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

bool IsLowerHex(std::string_view text, std::size_t length)
{
    if (text.size() != length)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

bool ReadIssue(std::string_view text, std::uint64_t& issue)
{
    // Nineteen digits at most keep the value within 64 bits: the largest, 9999999999999999999, is
    // below 2^64, about 1.8e19.
    if (text.empty() || text.size() > 19)
        return false;
    issue = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        issue = issue * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

void AddLine(std::string& body, std::string_view name, std::string_view value)
{
    body.append(name).append(": ").append(value).append("\n");
}

bool ReadField(Field field, std::string_view value, Statement& statement, std::string& error)
{
    switch (field) {
    case Field::Purpose:
        statement.purpose = value;
        return true;
    case Field::Name:
        statement.name = value;
        return true;
    case Field::Version:
        statement.version = value;
        return true;
    case Field::SiteMark:
        statement.siteMark = value;
        return true;
    case Field::Issue:
        if (ReadIssue(value, statement.issue))
            return true;
        error = "the issue is not a number";
        return false;
    case Field::Sha256:
        if (IsLowerHex(value, 64)) {
            statement.sha256 = value;
            return true;
        }
        error = "the sha256 is not 64 lower-case hex digits";
        return false;
    }
    return false;
}

// Reads the lines of a body into `statement`.
bool ReadBody(std::string_view body, Statement& statement, std::string& error)
{
    // The first line must equal StatementHeading exactly.
    const std::size_t headingEnd = body.find('\n');
    if (body.substr(0, headingEnd) != StatementHeading) {
        error = "it is no signed statement";
        return false;
    }
    std::size_t next = 0; // the first field that may still come
    for (std::size_t start = headingEnd + 1; start < body.size();) {
        const std::size_t end = body.find('\n', start);
        const std::string_view line = body.substr(start, end - start);
        // ReadStatement passes a body ending in '\n', so every line here ends at a newline.
        start = end + 1;
        const std::size_t colon = line.find(": ");
        const std::string_view name = line.substr(0, colon);
        // The search starts at the field after the last one read, so fields must come in
        // FieldNames order, each at most once, optional ones left out: "name" after "version" is
        // refused.
        std::size_t field = next;
        while (field < FieldNames.size() && FieldNames[field] != name)
            ++field;
        if (colon == std::string_view::npos || field == FieldNames.size()) {
            error = "the line '" + std::string(line.substr(0, 40)) + "' is no field in its place";
            return false;
        }
        const std::string_view value = line.substr(colon + 2);
        // A line such as "name: " with nothing after the separator is refused.
        if (value.empty() || HasControlCharacter(value)) {
            error = "the field " + std::string(name) + " is empty or holds control characters";
            return false;
        }
        if (!ReadField(static_cast<Field>(field), value, statement, error))
            return false;
        next = field + 1;
    }
    // Only purpose and sha256 are required; name, version, issue and site-mark may be absent.
    if (statement.purpose.empty() || statement.sha256.empty()) {
        error = "it names no purpose or no sha256";
        return false;
    }
    return true;
}

} // namespace

std::string Sha256Hex(std::string_view bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES] = {};
    // An empty result never equals a read statement's sha256, which ReadField requires to be 64
    // digits.
    if (sodium_init() < 0)
        return {};
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return ToHex(digest, sizeof digest);
}

std::string StatementBody(const Statement& statement)
{
    // The issue is a number and cannot hold control characters, so its slot stays empty.
    const std::string_view values[]
        = { statement.purpose, statement.name, statement.version, {}, statement.siteMark, statement.sha256 };
    for (const std::string_view value : values)
        if (HasControlCharacter(value))
            return {};
    std::string body = std::string(StatementHeading) + "\n";
    AddLine(body, "purpose", statement.purpose);
    if (!statement.name.empty())
        AddLine(body, "name", statement.name);
    if (!statement.version.empty())
        AddLine(body, "version", statement.version);
    // A zero issue, like an empty text field, is not written, and a reader leaves such fields at
    // the defaults ReadStatement reset them to.
    if (statement.issue != 0)
        AddLine(body, "issue", std::to_string(statement.issue));
    if (!statement.siteMark.empty())
        AddLine(body, "site-mark", statement.siteMark);
    AddLine(body, "sha256", statement.sha256);
    return body;
}

std::string SignStatement(const Statement& statement, const SecretKey& secretKey)
{
    const std::string body = StatementBody(statement);
    if (body.empty())
        return {};
    // The signature covers the body including its final '\n', the same bytes ReadStatement cuts
    // out before verifying.
    return body + std::string(SignatureField) + Sign(body, secretKey) + "\n";
}

bool ReadStatement(std::string_view text, const PublicKey& publicKey, Statement& statement, std::string& error)
{
    statement = {};
    // The size limit is checked before any parsing.
    if (text.size() > MaxStatementSize) {
        error = "the statement is longer than " + std::to_string(MaxStatementSize) + " bytes";
        return false;
    }
    // The signature line is found as "\nsignature: ", so the body is everything up to and
    // including that newline.
    const std::size_t signatureAt = text.find("\n" + std::string(SignatureField));
    if (signatureAt == std::string_view::npos) {
        error = text.starts_with(StatementHeading) ? "the statement is not signed" : "it is no signed statement";
        return false;
    }
    const std::string_view body = text.substr(0, signatureAt + 1);
    if (!ReadBody(body, statement, error)) {
        statement = {};
        return false;
    }
    // The signature text runs to the end, so FromHex trims its trailing newline, while any further
    // bytes make it fail.
    if (!VerifyWith(body, text.substr(signatureAt + 1 + SignatureField.size()), publicKey)) {
        statement = {};
        error = "the signature does not hold";
        return false;
    }
    return true;
}

} // namespace signature
