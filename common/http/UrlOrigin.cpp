/*
 * Cuts an address at its first "://", checks the scheme's characters, and takes the authority up
 * to the first '/', '?' or '#'. It refuses any '@', lowers the case, splits off a numeric port and
 * fills in 80 or 443 when none is given.
 */
#include "common/http/UrlOrigin.h"

#include "platform/base/AnsiText.h"

std::string CUrlOrigin::Of(const std::string& url)
{
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0)
        return {};
    const std::string scheme = base::LowerAscii(url.substr(0, colon));
    for (char c : scheme)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))
            return {};
    const std::size_t hostStart = colon + 3;
    // When none of "/?#" follows, find_first_of gives npos and substr takes the rest of the
    // address.
    std::string authority = url.substr(hostStart, url.find_first_of("/?#", hostStart) - hostStart);
    // Whoever is named before "@" is no part of the origin; an address naming
    // a user there must not pass for the host after it.
    if (authority.find('@') != std::string::npos)
        return {};
    authority = base::LowerAscii(authority);
    std::string host = authority;
    std::string port;
    const std::size_t portColon = authority.rfind(':');
    // A colon followed by ']' lies inside a bracketed IPv6 host: "[::1]" has no port, while
    // "[::1]:8080" splits into "[::1]" and "8080".
    if (portColon != std::string::npos && authority.find(']', portColon) == std::string::npos) {
        host = authority.substr(0, portColon);
        port = authority.substr(portColon + 1);
        if (port.find_first_not_of("0123456789") != std::string::npos)
            return {};
        // Leading zeros go, so "0080" becomes "80" and "000" becomes "0".
        while (port.size() > 1 && port.front() == '0')
            port.erase(0, 1);
    }
    if (host.empty())
        return {};
    if (port.empty())
        port = scheme == "http" ? "80" : scheme == "https" ? "443" : "";
    if (port.empty())
        return {};
    return scheme + "://" + host + ":" + port;
}
