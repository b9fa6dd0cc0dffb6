#include "tests/designer/app/AppFixture.h"

#include "designer/upgrade/UpgradeCheckThread.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/TestHook.h"
#include "tests/designer/support/RecordingGrid.h"
#include "tests/support/EventLoop.h"

#include <dlfcn.h>

namespace apptest {

bool RegisterComponentFile(const std::string& path)
{
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
    return registerServer && registerServer() == S_OK;
}

void AppFixture::SetUp()
{
    // Port 9 (discard) has no HTTP server on the loopback address.
    environment.Set("PLINTH_SITE_URL", "http://127.0.0.1:9");
    SetLanguage("en_US.UTF-8");
    ASSERT_TRUE(test::RecordingGrid::Register());
    ASSERT_TRUE(RegisterComponentFile(PLINTH_MENDOR));
}

void AppFixture::TearDown()
{
    Stop();
    // The background check ends quickly when nothing answers.
    EXPECT_TRUE(CUpgradeCheckThread::WaitForUpgradeChecks(60000));
    ui::CResourceTable::Instance().Clear();
}

bool AppFixture::Start()
{
    app = std::make_unique<CPlinthApp>();
    return app->InitInstance();
}

void AppFixture::Stop()
{
    if (!app)
        return;
    {
        // Reports a test left changed are dropped: nobody is there to answer.
        ui::CTestHook discard([](ui::CModalWindow& window) {
            if (!window.Press(IDNO))
                window.Press(IDCANCEL);
        });
        if (app->GetMainWnd())
            app->GetMainWnd()->close();
    }
    test::ProcessEvents();
    app->ExitInstance();
    app.reset();
    test::ProcessEvents();
}

} // namespace apptest
