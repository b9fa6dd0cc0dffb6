#include "components/mendor/SignedFetch.h"

#include "common/http/VelInternet.h"
#include "common/signature/Signature.h"

namespace mendor {

bool SignatureHolds(const std::string& url, const std::string& bytes)
{
    if (signature::UnsignedUpgradesAccepted())
        return true;
    std::string signatureText;
    int code = 0;
    std::string errorText;
    return CVelInternet().FetchText(signature::SignatureUrl(url), signatureText, code, errorText)
        && signature::Verify(bytes, signatureText);
}

FetchOutcome FetchSigned(const std::string& url, std::size_t maxSize, std::string& bytes)
{
    std::string body;
    int code = 0;
    std::string errorText;
    const bool fetched = CVelInternet().FetchBody(
        url,
        [&](std::string_view piece) {
            if (piece.size() > maxSize - body.size())
                return false;
            body.append(piece);
            return true;
        },
        code, errorText);
    if (!fetched)
        return FetchOutcome::FetchFailed;
    if (!SignatureHolds(url, body))
        return FetchOutcome::NotSigned;
    bytes = std::move(body);
    return FetchOutcome::Signed;
}

} // namespace mendor
