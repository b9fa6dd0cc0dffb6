#pragma once

#include "platform/web/BrowserEngine.h"

namespace web {

// The engine the module hands to the program: one per process, made by the
// module's entry point.
class CWebEngine : public IBrowserEngine {
public:
    CWebEngine();

    void DeclareScheme(const char* name, bool hostSyntax, bool secure) override;
    void ServeScheme(const char* name, SchemeSource source) override;
    IEnginePage* CreatePage(
        QWidget* control, FrameIdentity topLevel, FrameIdentity subFrame, IPageEvents& events) override;
};

} // namespace web

extern "C" __attribute__((visibility("default"))) web::IBrowserEngine* PlinthWebEngine(unsigned interfaceVersion);
