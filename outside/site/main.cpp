// plinth-site: the local vendor site.
//
//   plinth-site [--port N] [--folder DIR]
//   plinth-site [--port N] [--key SECRET_FILE]
//   plinth-site --make DIR [--key SECRET_FILE]
//
// Serves the site folder DIR on 127.0.0.1, port N or a free one; the first
// line of output names the address ("plinth-site: serving DIR at URL").
// Without --folder it serves a site made afresh from the deliverables of the
// build it lies in, in a temporary folder removed when it ends. --make fills
// DIR from the build and ends (news already in DIR is kept). A site made from
// the build is signed once, as it is made, with SECRET_FILE, else with the
// build's development key when the build has one (<build>/signing); the
// running server only serves the statements that lie in its folder and never
// signs. It ends on SIGINT, SIGTERM or SIGHUP.

#include "common/signature/Ed25519.h"
#include "outside/site/SiteBuilder.h"
#include "outside/site/SiteServer.h"
#include "platform/system/ModuleFileName.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int Usage = 1;
constexpr int Failed = 2;

int PrintUsage(const char* problem)
{
    std::fprintf(stderr, "plinth-site: %s\n", problem);
    std::fprintf(stderr,
        "usage: plinth-site [--port N] [--folder DIR]\n"
        "       plinth-site [--port N] [--key SECRET_FILE]\n"
        "       plinth-site --make DIR [--key SECRET_FILE]\n");
    return Usage;
}

struct Options {
    int port = 0;
    std::string folder;
    std::string make;
    std::string key;
};

bool ParsePort(const char* text, int& port)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 65535)
        return false;
    port = static_cast<int>(value);
    return true;
}

std::optional<Options> Parse(int argc, char** argv, int& status)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            status = PrintUsage("serves the suite's vendor site on 127.0.0.1");
            return std::nullopt;
        }
        if (i + 1 >= argc || (option != "--port" && option != "--folder" && option != "--make" && option != "--key")) {
            status = PrintUsage(("unknown or incomplete option " + option).c_str());
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (option == "--port" && !ParsePort(value, options.port)) {
            status = PrintUsage("the port must be a number from 0 to 65535");
            return std::nullopt;
        }
        if (option == "--folder")
            options.folder = value;
        else if (option == "--make")
            options.make = value;
        else if (option == "--key")
            options.key = value;
    }
    if (!options.make.empty() && !options.folder.empty()) {
        status = PrintUsage("--make and --folder exclude each other");
        return std::nullopt;
    }
    if (!options.folder.empty() && !options.key.empty()) {
        status = PrintUsage("a site folder is served as it is; sign it with --make or plinth-sign");
        return std::nullopt;
    }
    return options;
}

// The build this program lies in: <build>/outside/site/plinth-site.
fs::path BuildRoot()
{
    return fs::path(sys::ModuleFileName(nullptr)).parent_path().parent_path().parent_path();
}

// The key a site made from the build is signed with: the one named, else the
// development key the build generated, when it did.
std::optional<signature::SecretKey> SigningKey(const std::string& named, int& status)
{
    const std::string path = named.empty() ? (BuildRoot() / "signing" / "dev-signing.key").string() : named;
    std::error_code missing;
    if (named.empty() && !fs::exists(path, missing)) {
        std::fprintf(stderr, "plinth-site: no signing key; the site's upgrades are not signed\n");
        return std::nullopt;
    }
    signature::SecretKey key {};
    std::string error;
    if (signature::ReadSecretKeyFile(path, key, error))
        return key;
    std::fprintf(stderr, "plinth-site: %s\n", error.c_str());
    status = Failed;
    return std::nullopt;
}

// Removes the temporary site folder however the program ends normally.
struct TemporaryFolder {
    fs::path path;
    ~TemporaryFolder()
    {
        std::error_code error;
        if (!path.empty())
            fs::remove_all(path, error);
    }
};

} // namespace

int main(int argc, char** argv)
{
    int status = 0;
    std::optional<Options> options = Parse(argc, argv, status);
    if (!options)
        return status;

    std::optional<signature::SecretKey> key;
    if (options->folder.empty()) {
        key = SigningKey(options->key, status);
        if (status)
            return status;
    }

    if (!options->make.empty()) {
        std::string error;
        if (!CSiteBuilder::Build(BuildRoot(), options->make, key ? &*key : nullptr, error)) {
            std::fprintf(stderr, "plinth-site: %s\n", error.c_str());
            return Failed;
        }
        std::printf("plinth-site: made the site in %s\n", options->make.c_str());
        return 0;
    }

    TemporaryFolder temporary;
    fs::path folder = options->folder;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "plinth-site-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "plinth-site: no temporary folder: %s\n", std::strerror(errno));
            return Failed;
        }
        temporary.path = folder = pattern;
        std::string error;
        if (!CSiteBuilder::Build(BuildRoot(), folder, key ? &*key : nullptr, error)) {
            std::fprintf(stderr, "plinth-site: %s\n", error.c_str());
            return Failed;
        }
    } else {
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            std::fprintf(stderr, "plinth-site: %s is not a folder\n", folder.c_str());
            return Failed;
        }
    }

    // The signals are taken by a thread of their own, which stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    CSiteServer server(folder, stdout);
    std::string error;
    if (!server.Bind(options->port, error)) {
        std::fprintf(stderr, "plinth-site: %s\n", error.c_str());
        return Failed;
    }
    std::printf("plinth-site: serving %s at %s\n", folder.c_str(), server.BaseUrl().c_str());
    std::fflush(stdout);

    std::atomic<bool> signalled { false };
    std::thread stopper([&server, &signalled, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        signalled = true;
        server.Stop();
    });
    const bool served = server.Run();
    // The listener ended without a signal (it failed): wake the stopper so
    // that it can be joined.
    if (!signalled)
        kill(getpid(), SIGTERM);
    stopper.join();
    return served ? 0 : Failed;
}
