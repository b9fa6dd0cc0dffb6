/*
 * Tests how CPlinthDoc opens documents: web paths are split at "::" into a page URL and a data URL
 * without any network access, and local paths that fail to open report the failure. It also covers
 * the two static helpers that resolve a web path against a page and reduce a web path to its file
 * name.
 */
#include "designer/report/PlinthDoc.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct OpenCase {
    const char* path;
    const char* pagePath;
    const char* dataUrl;
};

class WebOpenTest : public testing::TestWithParam<OpenCase> { };

// Opening a web path succeeds at once, because only the path text is parsed.
TEST_P(WebOpenTest, SplitsPageAndDataWithoutReadingTheWeb)
{
    CPlinthDoc document;
    EXPECT_TRUE(document.OnOpenDocument(GetParam().path));
    EXPECT_EQ(document.GetPagePath(), GetParam().pagePath);
    EXPECT_EQ(document.GetDataUrl(), GetParam().dataUrl);
}

// The scheme is matched regardless of case. The data part is resolved against the page's folder, a
// leading "/" against the host root, and a full address is kept as given; "../" is not collapsed.
INSTANTIATE_TEST_SUITE_P(Paths, WebOpenTest,
    testing::Values(OpenCase { "HTTP://host/a/page.htm", "HTTP://host/a/page.htm", "" },
        OpenCase { "http://host/a/Page.htm::data.xml", "http://host/a/Page.htm", "http://host/a/data.xml" },
        OpenCase { "HTTP://host/a/page.htm::/x/data.xml", "HTTP://host/a/page.htm", "HTTP://host/x/data.xml" },
        OpenCase { "HTTP://host/a/page.htm::../x.xml", "HTTP://host/a/page.htm", "HTTP://host/a/../x.xml" },
        OpenCase { "HTTP://h/p.htm::HTTP://other/d.xml", "HTTP://h/p.htm", "HTTP://other/d.xml" },
        // "::" right after the scheme leaves both empty; at index 8 the page
        // URL has no folder to resolve against.
        OpenCase { "HTTP://::data.xml", "", "" }, OpenCase { "http://h::x", "http://h", "" },
        OpenCase { "HTTP://host/a/page.htm::", "HTTP://host/a/page.htm", "" }));

TEST(PlinthDocTest, LocalPathThatCannotBeOpenedFailsAndKeepsNoPath)
{
    int boxes = 0;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        // Counts only message boxes; every window is closed with OK.
        boxes += window.IsMessageBox();
        window.Press(IDOK);
    });
    CPlinthDoc document;
    EXPECT_FALSE(document.OnOpenDocument("/nonexistent/folder/report.orn"));
    EXPECT_EQ(document.GetPagePath(), "");
    // https is not a web path here: it goes to the file open, which fails.
    EXPECT_FALSE(document.OnOpenDocument("https://host/page.htm"));
    EXPECT_EQ(document.GetPagePath(), "");
    // The framework told the user each time.
    EXPECT_EQ(boxes, 2);
}

struct ResolveCase {
    const char* base;
    const char* relative;
    const char* expected;
};

class ResolveWebPathTest : public testing::TestWithParam<ResolveCase> { };

TEST_P(ResolveWebPathTest, Resolves)
{
    EXPECT_EQ(CPlinthDoc::ResolveWebPath(GetParam().base, GetParam().relative), GetParam().expected);
}

// An empty relative path gives an empty result. A base with no folder after the host resolves
// nothing, whether or not the relative path starts with "/".
INSTANTIATE_TEST_SUITE_P(Cases, ResolveWebPathTest,
    testing::Values(ResolveCase { "HTTP://host/dir/page.htm", "", "" },
        ResolveCase { "HTTP://host/dir/page.htm", "data.xml", "HTTP://host/dir/data.xml" },
        ResolveCase { "HTTP://host/dir/page.htm", "/x/data.xml", "HTTP://host/x/data.xml" },
        ResolveCase { "HTTP://host/dir/page.htm", "http://other/d.xml", "http://other/d.xml" },
        ResolveCase { "HTTP://host", "data.xml", "" }, ResolveCase { "HTTP://host", "/data.xml", "" },
        ResolveCase { "HTTP://host/", "/data.xml", "HTTP://host/data.xml" },
        // Too short to be an address of its own: resolved as relative.
        ResolveCase { "HTTP://host/dir/page.htm", "http://", "HTTP://host/dir/http://" }));

struct FileNameCase {
    const char* path;
    bool web;
    const char* expected;
};

class WebPathToFileNameTest : public testing::TestWithParam<FileNameCase> { };

TEST_P(WebPathToFileNameTest, KeepsTheLastSegmentOfWebPathsOnly)
{
    // The function rewrites its argument in place and returns whether it was a web path.
    std::string path = GetParam().path;
    EXPECT_EQ(CPlinthDoc::WebPathToFileName(path), GetParam().web);
    EXPECT_EQ(path, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WebPathToFileNameTest,
    testing::Values(FileNameCase { "", false, "" }, FileNameCase { "/home/u/Report.orn", false, "/home/u/Report.orn" },
        FileNameCase { "Http://host/dir/Page.HTM", true, "Page.HTM" },
        FileNameCase { "HTTP://host\\dir\\page.htm", true, "page.htm" }, FileNameCase { "HTTP://host/", true, "" },
        FileNameCase { "HTTP://", false, "HTTP://" },
        // 乗 ends in the byte "\": it is no separator.
        FileNameCase { "HTTP://host/\x81\x5C.htm", true, "\x81\x5C.htm" }));

} // namespace
