// Renders the designer's workspace, and optionally the welcome view on it,
// offscreen into a picture, to look at:
//   designer_help_demo --grab shot.png [--mode 0|1|2] [--picture FILE] [--welcome]
// The settings go to the suite root ($PLINTH_ROOT) as the designer's would.

#include "designer/report/MyHtmlView.h"
#include "designer/workspace/WorkspaceWnd.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // The demo lies apart from the designer: it opens the build's engine
    // module unless told otherwise.
    setenv("PLINTH_WEB_ENGINE", PLINTH_WEB_ENGINE_MODULE, 0);
    QApplication application(argc, argv);
    std::string grab;
    std::string picture;
    int mode = -1;
    bool welcome = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--grab" && i + 1 < argc)
            grab = argv[++i];
        else if (argument == "--mode" && i + 1 < argc)
            mode = std::stoi(argv[++i]);
        else if (argument == "--picture" && i + 1 < argc)
            picture = base::Utf8ToAnsi(argv[++i]);
        else if (argument == "--welcome")
            welcome = true;
    }
    if (grab.empty()) {
        std::fprintf(stderr, "usage: designer_help_demo --grab shot.png [--mode 0|1|2] [--picture FILE] [--welcome]\n");
        return 2;
    }
    ui::CApplication app("Plinth");
    app.SetMainWnd(std::make_unique<ui::CMdiFrame>());
    ui::CMdiFrame* frame = app.GetMainWnd();
    frame->resize(900, 520);
    CWorkspaceWnd workspace;
    workspace.Attach(frame);
    if (!picture.empty() && !workspace.LoadPictureFile(picture, 0))
        std::fprintf(stderr, "designer_help_demo: cannot read %s\n", picture.c_str());
    if (mode >= 0)
        workspace.SetDisplayMode(mode);
    frame->show();
    QElapsedTimer timer;
    timer.start();
    if (welcome) {
        CMyHtmlView* view = CMyHtmlView::OpenWelcomeView(frame);
        while (view && view->GetTitle().empty() && timer.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Let the windows paint once more before taking the picture.
    const qint64 shown = timer.elapsed();
    while (timer.elapsed() < shown + 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return frame->grab().save(QString::fromLocal8Bit(grab.c_str())) ? 0 : 1;
}
