/*
 * Checks what comes from the vendor site against the vendor's signed statements, and keeps in
 * Mendor's profile, per site, the newest description issue accepted. CheckDescription fetches the
 * statement for a description and compares its issue with the stored one. FetchSignedFile fetches
 * a size-bounded body and asks for a vouched version of it. When unsigned upgrades are accepted
 * locally, both skip the signature check.
 */
#include "components/mendor/SignedFetch.h"

#include "common/http/BoundedFetch.h"
#include "common/http/VelInternet.h"
#include "common/signature/Signature.h"
#include "common/upgrade/UpgradeSettings.h"
#include "common/upgrade/VouchedFile.h"
#include "platform/registry/Profile.h"

#include <cstdlib>

namespace mendor {

namespace {

registry::Profile MendorProfile()
{
    return registry::Profile::ForComponent("Mendor");
}

std::uint64_t NewestIssue(const std::string& site)
{
    const std::string text = MendorProfile().GetString(DescriptionIssueSection, site, "0");
    // A missing or unreadable entry counts as issue 0, so the first signed description from a site
    // is always accepted.
    return std::strtoull(text.c_str(), nullptr, 10);
}

bool FetchStatement(const std::string& url, std::string& statementText)
{
    int code = 0;
    std::string errorText;
    return CVelInternet().FetchText(signature::SignatureUrl(url), statementText, code, errorText);
}

} // namespace

FetchOutcome CheckDescription(const std::string& url, const std::string& text)
{
    if (upgrade::UnsignedUpgradesAccepted())
        return FetchOutcome::Signed;
    const std::string site = signature::SiteOf(url);
    std::string statementText;
    signature::Statement statement;
    std::string error;
    if (!FetchStatement(url, statementText)
        || !signature::CheckDescriptionStatement(statementText, text, site, statement, error))
        return FetchOutcome::NotSigned;
    const std::uint64_t newest = NewestIssue(site);
    // An equal issue passes. Only a higher one is written back, so the profile holds the highest
    // issue accepted.
    if (statement.issue < newest)
        return FetchOutcome::Older;
    if (statement.issue > newest)
        MendorProfile().WriteString(DescriptionIssueSection, site, std::to_string(statement.issue));
    return FetchOutcome::Signed;
}

FetchOutcome FetchSignedFile(
    const std::string& url, std::size_t maxSize, const std::string& fileName, std::string& bytes)
{
    std::string body;
    int code = 0;
    std::string errorText;
    if (!http::FetchBounded(url, maxSize, body, code, errorText))
        return FetchOutcome::FetchFailed;
    std::string reason;
    if (!upgrade::UnsignedUpgradesAccepted() && !upgrade::VouchedVersion(url, body, fileName, reason))
        return FetchOutcome::NotSigned;
    bytes = std::move(body);
    return FetchOutcome::Signed;
}

} // namespace mendor
