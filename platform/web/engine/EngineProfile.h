#pragma once

// What every page of the engine shares: the URL schemes it knows, its
// command-line switches, and the profile its pages live in.

class QUrl;
class QWebEngineProfile;

namespace web::engine {

// The scheme under which page texts handed to a control are served.
inline constexpr char PageTextScheme[] = "plinth-page";

// Sets the engine's switches and registers the schemes of its own. Runs once,
// before anything of the engine is made.
void PrepareEngine();

// Registers a scheme; only schemes registered before the first page count.
void RegisterScheme(const char* name, bool hostSyntax, bool secure);

// The profile of every control's page, with the scheme handlers installed.
QWebEngineProfile* Profile();

// "tessel:" and "orlan:" addresses, in any case.
bool IsCommandUrl(const QUrl& url);
bool IsPageTextUrl(const QUrl& url);

} // namespace web::engine
