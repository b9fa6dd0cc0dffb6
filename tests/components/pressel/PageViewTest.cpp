// The written page as a browser shows it: it loads, its title comes through
// the declared character set, and it holds the grid's object element (which
// stays empty here: the browser has no such control).

#include "components/pressel/Page.h"
#include "platform/web/BrowserControl.h"
#include "tests/support/TempSuiteRoot.h"
#include "tests/support/WebTestSupport.h"

#include <QWebEngineView>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(PageViewTest, TheWrittenPageLoadsInTheBrowserControl)
{
    test::TempSuiteRoot root;
    const std::string path = (root.Path() / "test.htm").string();
    ASSERT_TRUE(pressel::WriteWholeFile(path, pressel::PageText()));

    web::CBrowserControl browser;
    browser.resize(600, 500);
    browser.show();
    std::optional<bool> loaded;
    QObject::connect(webtest::PageOf(&browser), &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
    browser.Navigate2(path);
    ASSERT_TRUE(webtest::WaitFor([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);

    EXPECT_EQ(webtest::Evaluate(&browser, "document.title").toString(),
        QString::fromUtf8("Tessel\xE8\x87\xAA\xE5\x8A\xA8\xE4\xBA\xA7\xE7\x94\x9FHTML\xE6\x96\x87\xE6\xA1\xA3"));
    EXPECT_EQ(webtest::Evaluate(&browser, "document.characterSet").toString().toLower(), "gbk");
    EXPECT_EQ(webtest::Evaluate(&browser, "document.getElementById('Tessel1').tagName").toString(), "OBJECT");
    EXPECT_EQ(webtest::Evaluate(&browser, "document.querySelectorAll('#Tessel1 > param').length").toInt(), 6);
    EXPECT_EQ(webtest::Evaluate(&browser, "document.getElementById('Tessel1').getAttribute('codebase')").toString(),
        "http://update.plinth.example/Tessel/Tessel.cab#version=1,0,2,5");
}

} // namespace
