/*
 * Decides whether a page may run command URLs by comparing origins from CUrlOrigin with the site
 * base URL's origin. The four-argument form first applies the page test, then applies it again to
 * the document that started the navigation.
 */
#include "designer/web/CommandOrigin.h"

#include "common/http/UrlOrigin.h"

std::string CCommandOrigin::Origin(const std::string& url)
{
    return CUrlOrigin::Of(url);
}

bool CCommandOrigin::MayRunCommands(const std::string& pageUrl, bool givenAsText, const std::string& siteBaseUrl)
{
    if (givenAsText)
        return true;
    const std::string site = Origin(siteBaseUrl);
    return !site.empty() && Origin(pageUrl) == site;
}

bool CCommandOrigin::MayRunCommands(
    const std::string& pageUrl, bool givenAsText, const std::string& startedBy, const std::string& siteBaseUrl)
{
    if (!MayRunCommands(pageUrl, givenAsText, siteBaseUrl))
        return false;
    // The window's own text counts only while the window still shows text.
    if (startedBy == "about:blank")
        return givenAsText;
    const std::string site = Origin(siteBaseUrl);
    return !site.empty() && Origin(startedBy) == site;
}
