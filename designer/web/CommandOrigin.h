#pragma once

// Which pages may run command URLs. A page could otherwise come from any
// address (a command window can be sent anywhere, and pages link anywhere)
// and drive the designer: open reports, run commands, start upgrades. So a
// command URL is honoured only when the page that navigates was handed to the
// window as text (the welcome page, the news) or was loaded from the vendor
// site's own origin: the same scheme, host and port as the site base URL.
// From any other page the navigation is cancelled and nothing runs.

#include <string>

class CCommandOrigin {
public:
    // `pageUrl` is the address of the page that navigates; `givenAsText` is
    // true when the window shows text handed to it rather than a loaded page.
    static bool MayRunCommands(const std::string& pageUrl, bool givenAsText, const std::string& siteBaseUrl);
    // The same for a command URL that the document of origin `startedBy` asked
    // for ("about:blank" for the text given to the window): both that document
    // and the page that holds it must be allowed, so that a frame of another
    // origin inside a site page, or a page text, cannot run commands. An
    // unknown origin (empty) runs nothing.
    static bool MayRunCommands(
        const std::string& pageUrl, bool givenAsText, const std::string& startedBy, const std::string& siteBaseUrl);

    // The address's origin (CUrlOrigin).
    static std::string Origin(const std::string& url);
};
