/*
 * Prepares the resources and application object that ui fixtures run against. Each test starts
 * from a cleared resource table filled with English menus, accelerators and strings, plus a fresh
 * TestApp whose main window is an MDI frame loaded from FrameResource, and an empty scratch
 * directory for files. SetUp registers resources before StartApplication because loading the frame
 * reads its menu from the table, and TearDown destroys the app before clearing the table.
 */
#include "tests/platform/ui/UiFixture.h"

#include "platform/ui/StandardCommands.h"
#include "tests/support/EventLoop.h"

#include <fstream>

namespace uitest {

void RegisterTestResources()
{
    using ui::MenuItem;
    ui::CResourceTable& resources = ui::CResourceTable::Instance();
    // Cleared first so that menus an earlier test registered, such as a Chinese copy, do not carry
    // into this one.
    resources.Clear();
    resources.AddMenu(FrameResource, ui::LanguageEnglish,
        { { MenuItem::Popup("&File",
            { MenuItem::Command(ID_FILE_NEW, "&New\tCtrl+N"), MenuItem::Command(ID_FILE_OPEN, "&Open...\tCtrl+O"),
                MenuItem::Separator(), MenuItem::Command(ID_FILE_MRU_FILE1, "Recent Files...", MF_GRAYED),
                MenuItem::Separator(), MenuItem::Command(ID_APP_EXIT, "E&xit") }) } });
    // The document menu is separate from the frame's one; the template added in StartApplication
    // is made with DocumentResource, so its child frames use this menu.
    resources.AddMenu(DocumentResource, ui::LanguageEnglish,
        { { MenuItem::Popup("&File",
                { MenuItem::Command(ID_FILE_NEW, "&New\tCtrl+N"), MenuItem::Command(ID_FILE_CLOSE, "&Close"),
                    MenuItem::Command(ID_UNHANDLED, "New Report(Rows,Cols)"), MenuItem::Separator(),
                    MenuItem::Command(ID_FILE_MRU_FILE1, "Recent Files...", MF_GRAYED) }),
            MenuItem::Popup("&Table", { MenuItem::Command(ID_VIEW_ONLY, "Setup Ruler ", MF_CHECKED) }),
            MenuItem::Popup("&Windows",
                { MenuItem::Command(ID_WINDOW_CASCADE, "&Cascade"),
                    MenuItem::Command(ID_WINDOW_TILE_HORZ, "&Tile") }) } });
    resources.AddAccelerators(FrameResource, ui::LanguageEnglish, { { "Ctrl+N", ID_FILE_NEW } });
    resources.AddString(ID_FILE_NEW, ui::LanguageEnglish, "Create a new document\nNew");
    resources.AddString(ID_INDICATOR_CAPS, ui::LanguageEnglish, "CAP");
}

void UiFixture::SetUp()
{
    // CommandLog() persists from one test to the next, so it is emptied before anything can record
    // into it.
    CommandLog().clear();
    files = root.Path() / "files";
    std::filesystem::create_directories(files);
    RegisterTestResources();
    StartApplication();
}

void UiFixture::TearDown()
{
    app.reset();
    test::ProcessEvents();
    ui::CResourceTable::Instance().Clear();
}

void UiFixture::StartApplication()
{
    // Any previous application is destroyed and its deferred deletions are processed before the
    // new one is made, so two apps never exist at once and a test can call this again to restart.
    app.reset();
    test::ProcessEvents();
    app = std::make_unique<TestApp>();
    app->SetRegistryKey("Plinth Tests");
    app->LoadStdProfileSettings(4);
    auto frame = std::make_unique<ui::CMdiFrame>();
    frame->LoadFrame(FrameResource);
    frame->SetTitle("Test Frame");
    app->SetMainWnd(std::move(frame));
    app->AddDocTemplate(ui::CDocumentTemplate::Make<TestDocument, ui::CChildFrame, TestView>(DocumentResource));
}

std::string UiFixture::MakeFile(const std::string& name, const std::string& content)
{
    std::filesystem::path path = files / name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned.
    std::ofstream(path) << content;
    return path.string();
}

} // namespace uitest
