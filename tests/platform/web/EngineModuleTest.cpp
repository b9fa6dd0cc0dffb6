/*
 * Checks that a view whose browser engine module cannot be opened shows a notice instead of a page
 * and keeps working. Each case points the module path variable at a different bad file under its
 * own locale: a file that is not there, a plain text file, or a real shared object of another
 * kind. It then builds and shows a view and compares the notice label's text with the expected
 * sentence, the file, the reason and the engine's own failure text. All cases run in one process,
 * so each relies on a failed load leaving the engine unloaded for the next view.
 */
#include "platform/web/EngineModule.h"

#include "platform/ui/Text.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/HtmlView.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <QLabel>
#include <QWebEngineView>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

namespace {

// A shared object that is not the engine's module: the one holding Qt Core.
std::string SomeOtherLibrary()
{
    // dladdr fills info with the shared object that contains qVersion's address. When it finds
    // none, dli_fname stays null and the empty result trips the assertion in the loop.
    Dl_info info {};
    dladdr(reinterpret_cast<void*>(&qVersion), &info);
    return info.dli_fname ? info.dli_fname : "";
}

struct BrokenModuleCase {
    const char* name;
    const char* locale;
    // The module file, given the test's own folder.
    std::string (*file)(const std::string& folder);
    const char* reason;
};

// A window whose engine cannot be opened says so, names the file and why, and
// keeps working without pages; the next window tries again.
TEST(EngineModule, AMissingOrBrokenModuleIsReportedInTheWindowThatWantedIt)
{
    // An engine that is already loaded cannot be swapped for a broken one, so every case would see
    // a working engine.
    if (web::CEngineModule::IsLoaded())
        GTEST_SKIP() << "the engine is already loaded in this process (ctest runs each case alone)";
    test::TempSuiteRoot root;
    const std::string folder = root.Path().string();
    // Plain text under a shared-object name, so the dynamic loader itself refuses it.
    test::WriteFile(root.Path() / "text.so", "not a shared object");

    const BrokenModuleCase cases[] = {
        { "missing", "en_US.UTF-8", [](const std::string& f) { return f + "/plinth-web-engine.so"; }, "is missing" },
        { "not a shared object", "en_US.UTF-8", [](const std::string& f) { return f + "/text.so"; },
            "could not be loaded" },
        { "another library", "en_US.UTF-8", [](const std::string&) { return SomeOtherLibrary(); },
            "is not a browser engine module" },
        { "missing, in Chinese", "zh_CN.UTF-8", [](const std::string& f) { return f + "/plinth-web-engine.so"; },
            "is missing" },
    };
    for (const BrokenModuleCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::string file = entry.file(folder);
        ASSERT_FALSE(file.empty());
        // Declared inside the loop, so the path and locale it sets are restored at the end of each
        // case, before the next case sets its own.
        test::ScopedEnvironment environment;
        environment.Set(web::CEngineModule::PathVariable, file);
        environment.Set("LC_ALL", entry.locale);

        web::CHtmlView view;
        view.resize(400, 300);
        view.show();
        web::CBrowserControl& browser = view.GetBrowser();
        EXPECT_EQ(browser.findChild<QWebEngineView*>(), nullptr);
        auto* notice = browser.findChild<QLabel*>();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        const QString text = notice->text();
        const QString sentence = std::string(entry.locale).starts_with("zh")
            ? ui::ToQString("此窗口无法显示网页：浏览器引擎无法加载。")
            : QStringLiteral("This window cannot show web pages: the browser engine could not be loaded.");
        EXPECT_TRUE(text.startsWith(sentence)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString(file))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(entry.reason))) << text.toStdString();
        // section from index 1 to the end takes every line after the first, so the engine's
        // failure text must equal the notice minus its opening sentence.
        EXPECT_EQ(web::CEngineModule::Failure(), text.section(QLatin1Char('\n'), 1));

        // The view goes on without pages.
        view.Navigate2("http://127.0.0.1:9/");
        EXPECT_FALSE(view.LoadPageText(view.GetApplication(), "<p>text</p>"));
        EXPECT_EQ(view.GetLocationURL(), "");
        EXPECT_EQ(view.GetLocationName(), "");
        EXPECT_FALSE(web::CEngineModule::IsLoaded());
    }
}

} // namespace
