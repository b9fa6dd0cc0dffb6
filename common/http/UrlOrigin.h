#pragma once

// The origin of an address: its scheme, host and port, the unit in which web
// content is trusted. Two addresses share an origin only when all three are
// the same.

#include <string>

class CUrlOrigin {
public:
    // "scheme://host:port" in lower case, the port filled in for http and
    // https; empty for an address without a host, with a user name before
    // the host, or with a port that is no number.
    static std::string Of(const std::string& url);
};
