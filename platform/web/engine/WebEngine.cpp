#include "platform/web/engine/WebEngine.h"

#include "platform/web/engine/BrowserPage.h"
#include "platform/web/engine/EngineProfile.h"
#include "platform/web/engine/SourceSchemeHandler.h"

#include <QWebEngineProfile>

// What the engine's own start-up would have done had it been loaded before
// the application object: make the OpenGL context that its pages share with
// the windows that show them. Without it the first page stops the process.
namespace QtWebEngineCore {
void initialize();
}

namespace web {

CWebEngine::CWebEngine()
{
    engine::PrepareEngine();
    QtWebEngineCore::initialize();
}

void CWebEngine::DeclareScheme(const char* name, bool hostSyntax, bool secure)
{
    engine::RegisterScheme(name, hostSyntax, secure);
}

void CWebEngine::ServeScheme(const char* name, SchemeSource source)
{
    QWebEngineProfile* profile = engine::Profile();
    profile->installUrlSchemeHandler(name, new CSourceSchemeHandler(std::move(source), profile));
}

IEnginePage* CWebEngine::CreatePage(
    QWidget* control, FrameIdentity topLevel, FrameIdentity subFrame, IPageEvents& events)
{
    return new CBrowserPage(control, topLevel, subFrame, events);
}

} // namespace web

web::IBrowserEngine* PlinthWebEngine(unsigned interfaceVersion)
{
    if (interfaceVersion != web::EngineInterfaceVersion)
        return nullptr;
    static web::CWebEngine engine;
    return &engine;
}
