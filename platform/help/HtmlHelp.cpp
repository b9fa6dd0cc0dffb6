#include "platform/help/HtmlHelp.h"

#include "platform/help/HelpFile.h"
#include "platform/help/HelpWindow.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QPointer>

#include <filesystem>
#include <map>
#include <string>

namespace {

struct HelpRequest {
    std::string path;
    std::string topic;
};

// "file.chm::/topic.html>window" into the file and the topic.
HelpRequest ParseRequest(const std::string& text)
{
    HelpRequest request;
    const size_t separator = text.find("::");
    request.path = text.substr(0, separator);
    if (separator != std::string::npos)
        request.topic = text.substr(separator + 2);
    for (std::string* part : { &request.path, &request.topic }) {
        const size_t window = part->find('>');
        if (window != std::string::npos)
            part->erase(window);
    }
    return request;
}

// The open help windows by the file they show.
std::map<std::string, QPointer<help::CHelpWindow>>& Windows()
{
    static std::map<std::string, QPointer<help::CHelpWindow>> windows;
    return windows;
}

std::string WindowKey(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

void CloseAll()
{
    for (auto& [path, window] : Windows()) {
        if (window)
            window->close();
    }
    Windows().clear();
}

// The window of the file at `path`; `opened` tells whether it was made now.
help::CHelpWindow* WindowFor(const std::string& path, bool& opened)
{
    // Help windows are top-level windows nobody else owns; they go before the
    // browser engine does, when the program's event loop ends.
    static const bool deletedAtQuit = [] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            for (auto& [key, window] : Windows())
                delete window.data();
            Windows().clear();
        });
        return true;
    }();
    (void)deletedAtQuit;
    const std::string key = WindowKey(path);
    QPointer<help::CHelpWindow>& window = Windows()[key];
    opened = !window;
    if (window)
        return window;
    std::shared_ptr<help::CHelpFile> file = help::CHelpFile::Open(path);
    if (!file) {
        Windows().erase(key);
        return nullptr;
    }
    window = new help::CHelpWindow(std::move(file));
    return window;
}

} // namespace

HWND HtmlHelp(HWND, LPCSTR file, UINT command, DWORD_PTR data)
{
    if (command == HH_CLOSE_ALL) {
        CloseAll();
        return 0;
    }
    // The viewer is a window; a program without a graphical application has none.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !file)
        return 0;
    const HelpRequest request = ParseRequest(file);
    if (request.path.empty())
        return 0;

    help::CHelpWindow::Pane pane = help::CHelpWindow::Pane::Contents;
    std::string topic = request.topic;
    std::string keyword;
    switch (command) {
    case HH_DISPLAY_TOPIC:
        if (topic.empty() && data)
            topic = reinterpret_cast<LPCSTR>(data);
        break;
    case HH_DISPLAY_TOC:
        break;
    case HH_DISPLAY_INDEX:
        pane = help::CHelpWindow::Pane::Index;
        if (data)
            keyword = reinterpret_cast<LPCSTR>(data);
        break;
    case HH_DISPLAY_SEARCH:
        pane = help::CHelpWindow::Pane::Search;
        break;
    case HH_HELP_CONTEXT:
        topic.clear();
        break;
    default:
        return 0;
    }

    bool opened = false;
    help::CHelpWindow* window = WindowFor(request.path, opened);
    if (!window)
        return 0;
    window->ShowPane(pane);
    if (!keyword.empty())
        window->LookUpKeyword(keyword);
    // Asking for a pane of a window already open leaves its page where it is.
    const bool showsTopic = command == HH_DISPLAY_TOPIC || command == HH_HELP_CONTEXT || !topic.empty();
    if (opened || showsTopic)
        window->ShowTopic(topic);
    window->show();
    window->raise();
    window->activateWindow();
    return ui::CWindowRegistry::Instance().HandleOf(window);
}
