// Renders the help window offscreen into a picture, to look at:
//   help_demo FILE.chm[::topic] --grab shot.png [--search WORD] [--index WORD]

#include "platform/base/CodePage.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWebEngineView>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4 || std::string(argv[2]) != "--grab") {
        std::fprintf(stderr, "usage: help_demo FILE.chm[::topic] --grab shot.png [--search WORD] [--index WORD]\n");
        return 2;
    }
    // The demo lies apart from the designer: it opens the build's engine
    // module unless told otherwise.
    setenv("PLINTH_WEB_ENGINE", PLINTH_WEB_ENGINE_MODULE, 0);
    QApplication application(argc, argv);
    std::string search;
    std::string keyword;
    for (int i = 4; i + 1 < argc; i += 2) {
        // Arguments arrive in UTF-8; the viewer takes the suite's code page.
        if (std::string(argv[i]) == "--search")
            search = base::Utf8ToAnsi(argv[i + 1]);
        else if (std::string(argv[i]) == "--index")
            keyword = base::Utf8ToAnsi(argv[i + 1]);
    }
    const UINT command = !search.empty() ? HH_DISPLAY_SEARCH : !keyword.empty() ? HH_DISPLAY_INDEX : HH_DISPLAY_TOC;
    const HWND handle = HtmlHelp(0, base::Utf8ToAnsi(argv[1]).c_str(), command,
        keyword.empty() ? 0 : reinterpret_cast<DWORD_PTR>(keyword.c_str()));
    auto* window = dynamic_cast<help::CHelpWindow*>(ui::CWindowRegistry::Instance().WidgetOf(handle));
    if (!window) {
        std::fprintf(stderr, "help_demo: %s is not a help file that can be shown\n", argv[1]);
        return 1;
    }
    if (!search.empty())
        window->Search(search);
    QElapsedTimer timer;
    timer.start();
    while (window->CurrentTopic().empty() && timer.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Give the page a moment to paint after loading.
    const qint64 loaded = timer.elapsed();
    while (timer.elapsed() < loaded + 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const bool saved = window->grab().save(QString::fromLocal8Bit(argv[3]));
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return saved ? 0 : 1;
}
