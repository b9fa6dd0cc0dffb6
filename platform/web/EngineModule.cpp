#include "platform/web/EngineModule.h"

#include "platform/web/BrowserEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace web {

namespace {

struct DeclaredScheme {
    std::string name;
    bool hostSyntax;
    bool secure;
};

struct ServedScheme {
    std::string name;
    SchemeSource source;
};

struct ModuleState {
    IBrowserEngine* engine = nullptr;
    QString failure;
    std::vector<DeclaredScheme> schemes;
    std::vector<ServedScheme> sources;
};

ModuleState& State()
{
    static ModuleState state;
    return state;
}

// Opened after the application object, the engine says twice that it would
// rather have been loaded before it, so that it could set up the OpenGL
// context its pages share. The module sets that context up as it opens, and
// pages render alike in every display; the two notices would only alarm.
QtMessageHandler previousHandler = nullptr;

void DropLateLoadNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin"))
            || message.startsWith(QLatin1String("Attribute Qt::AA_ShareOpenGLContexts must be set before"))))
        return;
    previousHandler(type, context, message);
}

QString DlError()
{
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
}

IBrowserEngine* Open(const QString& path, QString& failure)
{
    if (!QFile::exists(path)) {
        failure = QStringLiteral("%1 is missing").arg(path);
        return nullptr;
    }
    previousHandler = qInstallMessageHandler(DropLateLoadNotices);
    IBrowserEngine* engine = nullptr;
    // The engine cannot be unloaded once it ran; the module stays for the process.
    if (void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
        auto entry = reinterpret_cast<EngineEntryFunction>(dlsym(module, EngineEntryPoint));
        if (!entry)
            failure = QStringLiteral("%1 is not a browser engine module (it has no %2)")
                          .arg(path, QLatin1String(EngineEntryPoint));
        else if (!(engine = entry(EngineInterfaceVersion)))
            failure = QStringLiteral("%1 was built for another version of this program").arg(path);
        else
            for (const DeclaredScheme& scheme : State().schemes)
                engine->DeclareScheme(scheme.name.c_str(), scheme.hostSyntax, scheme.secure);
    } else {
        failure = QStringLiteral("%1 could not be loaded: %2").arg(path, DlError());
    }
    qInstallMessageHandler(previousHandler);
    return engine;
}

} // namespace

IBrowserEngine* CEngineModule::Engine()
{
    ModuleState& state = State();
    if (state.engine)
        return state.engine;
    const QString path = ModulePath();
    state.engine = Open(path, state.failure);
    if (state.engine) {
        state.failure.clear();
        for (const ServedScheme& served : state.sources)
            state.engine->ServeScheme(served.name.c_str(), served.source);
    } else {
        std::fprintf(stderr, "The browser engine is not available: %s\n", qPrintable(state.failure));
    }
    return state.engine;
}

QString CEngineModule::Failure()
{
    return State().failure;
}

QString CEngineModule::ModulePath()
{
    if (const char* path = std::getenv(PathVariable); path && *path)
        return QFile::decodeName(path);
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(FileName));
}

bool CEngineModule::IsLoaded()
{
    return State().engine != nullptr;
}

bool CEngineModule::DeclareScheme(const char* name, bool hostSyntax, bool secure)
{
    ModuleState& state = State();
    state.schemes.push_back({ name, hostSyntax, secure });
    if (state.engine)
        state.engine->DeclareScheme(name, hostSyntax, secure);
    return true;
}

void CEngineModule::ServeScheme(const char* name, SchemeSource source)
{
    ModuleState& state = State();
    state.sources.push_back({ name, std::move(source) });
    if (state.engine)
        state.engine->ServeScheme(name, state.sources.back().source);
}

} // namespace web

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the engine's own code deletes some objects through a base
// without a virtual destructor, and the engine, fontconfig and udev keep
// allocations until the process ends. None of it is ours to fix; every program
// with a browser control would otherwise stop or fail at exit. The sanitizer
// reads these from the program as it starts, long before the engine's module.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\n"
           "leak:libfontconfig.so\n"
           "leak:libudev.so\n";
}
#endif
