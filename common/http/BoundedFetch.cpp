/*
 * Collects a fetched body in a string, and refuses any piece that would make it longer than
 * maxSize.
 */
#include "common/http/BoundedFetch.h"

#include "common/http/VelInternet.h"

namespace http {

bool FetchBounded(const std::string& url, std::size_t maxSize, std::string& body, int& code, std::string& errorText)
{
    body.clear();
    return CVelInternet().FetchBody(
        url,
        [&](std::string_view piece) {
            // body never exceeds maxSize, so this subtraction cannot wrap; with maxSize 100 and 90
            // bytes held, an 11-byte piece is refused.
            if (piece.size() > maxSize - body.size())
                return false;
            body.append(piece);
            return true;
        },
        code, errorText);
}

} // namespace http
