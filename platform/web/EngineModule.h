#pragma once

// Opens the browser engine's module the first time a window asks for it.
// The module is the file PLINTH_WEB_ENGINE names when that is set, else
// plinth-web-engine.so beside the program (the build puts it beside the
// designer, and installing puts both into the same folder). A module that
// cannot be opened is tried again by the next window that asks, and each
// asking window says why it shows no pages.

#include "platform/web/BrowserEngine.h"

#include <QString>

namespace web {

class CEngineModule {
public:
    static constexpr char FileName[] = "plinth-web-engine.so";
    static constexpr char PathVariable[] = "PLINTH_WEB_ENGINE";

    // The process's engine, opening its module on the first call; null when
    // the module is missing or is not a browser engine of this program.
    static IBrowserEngine* Engine();
    // Why the last attempt failed, naming the file; empty once loaded.
    static QString Failure();
    // The file the next attempt opens.
    static QString ModulePath();
    // True once the module is loaded in this process.
    static bool IsLoaded();

    // Declares a scheme of the program's own (see IBrowserEngine::DeclareScheme)
    // to every engine opened later. Called while the program loads.
    static bool DeclareScheme(const char* name, bool hostSyntax, bool secure);
    // Serves a declared scheme from `source` in the engine, now or once it is opened.
    static void ServeScheme(const char* name, SchemeSource source);
};

} // namespace web
