#include "platform/web/engine/EngineProfile.h"

#include "platform/web/engine/CommandSchemeHandler.h"
#include "platform/web/engine/PageTextStore.h"

#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace web::engine {

namespace {

constexpr const char* CommandSchemes[] = { "tessel", "orlan" };

void AddChromiumSwitch(std::string& flags, const char* flag)
{
    if (flags.find(flag) != std::string::npos)
        return;
    if (!flags.empty())
        flags += ' ';
    flags += flag;
}

// Chromium refuses to start its sandbox as root, and the suite never wants the
// engine to talk to anything but the pages it is shown.
void SetChromiumSwitches()
{
    const char* current = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    std::string flags = current ? current : "";
    if (geteuid() == 0)
        AddChromiumSwitch(flags, "--no-sandbox");
    AddChromiumSwitch(flags, "--disable-background-networking");
    AddChromiumSwitch(flags, "--disable-component-update");
    AddChromiumSwitch(flags, "--disable-domain-reliability");
    AddChromiumSwitch(flags, "--no-pings");
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
}

} // namespace

void RegisterScheme(const char* name, bool hostSyntax, bool secure)
{
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(hostSyntax ? QWebEngineUrlScheme::Syntax::Host : QWebEngineUrlScheme::Syntax::Path);
    if (secure)
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void PrepareEngine()
{
    for (const char* name : CommandSchemes)
        RegisterScheme(name, false, false);
    // One host for all page texts: the engine then keeps a page's renderer
    // process from one text to the next instead of starting a new one.
    RegisterScheme(PageTextScheme, true, false);
    SetChromiumSwitches();
}

QWebEngineProfile* Profile()
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    if (!CPageTextStore::Instance()) {
        for (const char* name : CommandSchemes)
            profile->installUrlSchemeHandler(name, new CCommandSchemeHandler(profile));
        profile->installUrlSchemeHandler(PageTextScheme, CPageTextStore::Create(profile));
    }
    return profile;
}

bool IsCommandUrl(const QUrl& url)
{
    const QString scheme = url.scheme();
    for (const char* name : CommandSchemes) {
        if (scheme.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsPageTextUrl(const QUrl& url)
{
    return url.scheme().compare(QLatin1String(PageTextScheme), Qt::CaseInsensitive) == 0;
}

} // namespace web::engine
