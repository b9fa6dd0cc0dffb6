// Pressel.Out through its real contract: Pressel.dll registered with regsvr in
// a fresh suite root, created by ProgID and called by member name, its dialog
// answered through the ui layer's test hook.

#include "components/pressel/Page.h"
#include "platform/automation/LateBoundObject.h"
#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ClassRootValue.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Control ids for the dialog's controls as the test hook reaches them through ControlCheck,
// ControlText, SetControlText and Press. IDC_OUTPUT is pressed like a button and leaves the dialog
// open, since the cases below press IDOK or IDCANCEL after it.
constexpr int IDC_ALIAS_CODE = 201;
constexpr int IDC_DATASET_CODE = 202;
constexpr int IDC_GENERATE_HTML = 203;
constexpr int IDC_WEB_CODE_TYPE = 204;
constexpr int IDC_BIND_DEFAULT = 206;
constexpr int IDC_BIND_OTHER = 207;
constexpr int IDC_OUTPUT = 209;
constexpr int IDC_HTML_PATH = 210;
constexpr int IDC_ASP_PATH = 211;
constexpr int IDC_SERVER_SCRIPT_PATH = 212;

// The class key and type library id that registration must write; the same GUID strings appear
// again in the registration test's table.
const std::string ClassKey = "CLSID\\{C18592A3-E4B6-45D7-91F8-93A4B5C6D7E8}";
const std::string LibraryId = "{D296A3B4-F5C7-46E8-A209-A4B5C6D7E8F9}";
// "输出代码组件" in code page 936.
const std::string CaptionStart = "\xCA\xE4\xB3\xF6\xB4\xFA\xC2\xEB\xD7\xE9\xBC\xFE";

// Registers a component file silently through regsvr in a child process and returns its exit code,
// which every caller asserts is 0.
int Register(const std::string& component)
{
    test::ChildProgram regsvr(PLINTH_REGSVR, { "/s", component });
    return regsvr.Wait();
}

class PresselTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The dialog's default folder comes from the home folder.
        m_home = m_root.Path() / "home";
        // Everything the component may read or write lives under the temporary suite root, so no
        // test touches the real home folder.
        fs::create_directories(m_home);
        m_environment.Set("HOME", m_home.string());
        m_environment.Set("XDG_CONFIG_HOME", (m_home / ".config").string());
        // Passing null leaves the site URL unset, as in PageTest, so the component's PageText and
        // the test's own call agree on the built-in base URL.
        m_environment.Set("PLINTH_SITE_URL", nullptr);
        m_out = m_root.Path() / "out";
        fs::create_directories(m_out);
        // Registration comes after the environment is set and runs for every test, so each test
        // creates its object from a fresh suite root.
        ASSERT_EQ(Register(PLINTH_PRESSEL_COMPONENT), 0);
    }

    void Create()
    {
        // Clearing first lets Create be called again on the same fixture; the ASSERT only leaves
        // this helper, so callers rely on gtest having recorded the failure.
        m_object.Clear();
        ASSERT_TRUE(m_object.Create("Pressel.Out", 7));
    }

    std::optional<std::string> Text(const char* name, const char* argument = nullptr)
    {
        // A null argument calls the member with no arguments; any other pointer, even an empty
        // string, passes one argument.
        VARIANT* result = argument ? m_object.InvokeMethod(name, argument) : m_object.InvokeMethod(name);
        EXPECT_EQ(m_object.LastResult(), S_OK) << name;
        // A missing or non-string result gives nullopt, which compares unequal to every expected
        // string, including "".
        if (!result || result->vt != VT_BSTR)
            return std::nullopt;
        return automation::BstrToAnsi(result->bstrVal);
    }

    // Runs Setup with the handler answering its dialog; what Setup returned.
    std::optional<std::string> RunSetup(const std::function<void(ui::CModalWindow&)>& handler, const char* setup = "")
    {
        // Both counters are reset here, so m_windows and m_boxes describe only this Setup call.
        m_windows = 0;
        m_boxes.clear();
        // The hook is alive only until this function returns, so it sees every modal window that
        // the Setup call opens. Message boxes are recorded and confirmed with IDOK; every other
        // window is handed to the handler.
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            ++m_windows;
            if (window.IsMessageBox()) {
                m_boxes.push_back(window.Text());
                window.Press(IDOK);
                return;
            }
            handler(window);
        });
        // The default setup of "" still passes one argument, so Setup is always called with its
        // strSetup parameter.
        return Text("Setup", setup);
    }

    std::vector<std::string> OutEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_out))
            names.push_back(entry.path().filename().string());
        // Sorting makes the comparison independent of directory order, so DialogCase::pages lists
        // names alphabetically, with page.asp before page.htm.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Out(const std::string& name) const { return (m_out / name).string(); }

    // m_object is declared after m_root and m_environment, so it is released before the
    // environment is restored and the root is removed.
    test::TempSuiteRoot m_root;
    test::ScopedEnvironment m_environment;
    fs::path m_home;
    fs::path m_out;
    CLateBoundObject m_object;
    // Counts every modal window the hook saw, message boxes included.
    int m_windows = 0;
    std::vector<std::string> m_boxes; // the message boxes' texts
};

TEST_F(PresselTest, RegistrationWritesTheClassProgIdsAndTypeLibrary)
{
    // The canonical path is compared because the InprocServer32 and win32 values are expected to
    // hold the fully resolved file path.
    const std::string path = fs::canonical(PLINTH_PRESSEL_COMPONENT).string();
    const std::pair<std::string, std::string> keys[] = {
        { "Pressel.Out.1", "Out Class" },
        { "Pressel.Out.1\\CLSID", "{C18592A3-E4B6-45D7-91F8-93A4B5C6D7E8}" },
        { "Pressel.Out", "Out Class" },
        { "Pressel.Out\\CLSID", "{C18592A3-E4B6-45D7-91F8-93A4B5C6D7E8}" },
        { "Pressel.Out\\CurVer", "Pressel.Out.1" },
        { ClassKey, "Out Class" },
        { ClassKey + "\\ProgID", "Pressel.Out.1" },
        { ClassKey + "\\VersionIndependentProgID", "Pressel.Out" },
        { ClassKey + "\\Programmable", "" },
        { ClassKey + "\\InprocServer32", path },
        { ClassKey + "\\TypeLib", LibraryId },
        { "TypeLib\\" + LibraryId + "\\1.0", "Pressel 1.0 Type Library" },
        { "TypeLib\\" + LibraryId + "\\1.0\\0\\win32", path },
        { "Interface\\{E3A7B4C5-06D8-47F9-B31A-B5C6D7E8F90A}", "IOut" },
        { "Interface\\{E3A7B4C5-06D8-47F9-B31A-B5C6D7E8F90A}\\TypeLib", LibraryId },
    };
    // Each entry compares the key's default value; Programmable is expected to exist with an empty
    // value.
    for (const auto& [key, value] : keys)
        EXPECT_EQ(test::ClassRootValue(key), value) << key;
}

TEST_F(PresselTest, MembersAnswerTheirIdsWithTheirArgumentNames)
{
    Create();
    IDispatch* dispatch = m_object.Dispatch();
    const struct {
        DISPID id;
        std::vector<std::u16string> names;
    } cases[] = {
        { 1, { u"Setup", u"strSetup" } },
        { 3, { u"GetDllPath" } },
        { 4, { u"GetVersion" } },
    };
    for (const auto& entry : cases) {
        // GetIDsOfNames takes non-const name pointers, so each case works on its own mutable
        // copies of the names.
        std::vector<std::u16string> copies = entry.names;
        std::vector<LPOLESTR> names;
        for (std::u16string& name : copies)
            names.push_back(reinterpret_cast<LPOLESTR>(name.data()));
        // Starting every slot at -1 makes a slot the call leaves unwritten fail the checks below.
        std::vector<DISPID> ids(names.size(), -1);
        EXPECT_EQ(
            dispatch->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()), 0, ids.data()), S_OK);
        EXPECT_EQ(ids[0], entry.id);
        // Argument names receive ids counting from 0 in order, so Setup's strSetup at index 1 is
        // expected to get id 0.
        for (std::size_t argument = 1; argument < ids.size(); ++argument)
            EXPECT_EQ(ids[argument], static_cast<DISPID>(argument - 1));
    }
}

TEST_F(PresselTest, GetDllPathAndGetVersionDescribeTheComponentFile)
{
    Create();
    EXPECT_EQ(Text("GetDllPath"), fs::canonical(PLINTH_PRESSEL_COMPONENT).string());
    // The same version string appears as the dialog caption's suffix, V1.0.0.3.
    EXPECT_EQ(Text("GetVersion"), "1.0.0.3");
}

TEST_F(PresselTest, TheDialogOpensWithItsCaptionAndDefaults)
{
    Create();
    const struct {
        const char* name;
        bool desktop;
    } cases[] = { { "with a desktop folder", true }, { "without one", false } };
    // Both cases run against one object: the first creates Desktop and the second removes it. The
    // expected folder ends in a slash, for example home/Desktop/test.htm in the first case and
    // home/test.htm in the second.
    for (const auto& entry : cases) {
        if (entry.desktop)
            fs::create_directories(m_home / "Desktop");
        else
            fs::remove_all(m_home / "Desktop");
        const std::string folder = (entry.desktop ? m_home / "Desktop" : m_home).string() + "/";
        const auto result = RunSetup([&](ui::CModalWindow& window) {
            EXPECT_EQ(window.Caption(), CaptionStart + "   V1.0.0.3");
            EXPECT_EQ(window.ControlCheck(IDC_GENERATE_HTML), 1);
            EXPECT_EQ(window.ControlCheck(IDC_ALIAS_CODE), 1);
            EXPECT_EQ(window.ControlCheck(IDC_DATASET_CODE), 1);
            EXPECT_EQ(window.ControlCheck(IDC_BIND_DEFAULT), 0);
            EXPECT_EQ(window.ControlCheck(IDC_BIND_OTHER), 0);
            EXPECT_EQ(window.ControlText(IDC_WEB_CODE_TYPE), "ASP\xB4\xFA\xC2\xEB"); // ASP代码
            EXPECT_EQ(window.ControlText(IDC_HTML_PATH), folder + "test.htm");
            EXPECT_EQ(window.ControlText(IDC_ASP_PATH), folder + "test.asp");
            EXPECT_EQ(window.ControlText(IDC_SERVER_SCRIPT_PATH), folder + "test.xml");
            // Setting PLINTH_PRESSEL_GRAB saves a picture of the dialog to that path, and only in
            // the desktop case.
            if (const char* grab = std::getenv("PLINTH_PRESSEL_GRAB"); grab && entry.desktop)
                window.Widget()->grab().save(QString::fromLocal8Bit(grab));
            window.Press(IDCANCEL);
        });
        // Cancelling the dialog still makes Setup return the empty string.
        EXPECT_EQ(result, "") << entry.name;
    }
}

// One way of using the dialog, and the files it must leave in the output folder.
struct DialogCase {
    // Used as the gtest parameter name, so it must be a valid test name.
    const char* name;
    std::function<void(ui::CModalWindow&, const std::function<std::string(const char*)>& out)> use;
    std::vector<std::string> pages; // the output folder's files afterwards, each holding the page
    // The files a message box names as not written (paths below the output folder).
    std::vector<std::string> notWritten = {};
};

// Each DialogCase runs as its own test with the full PresselTest setup.
class PresselDialogTest : public PresselTest, public testing::WithParamInterface<DialogCase> { };

TEST_P(PresselDialogTest, WritesThePageWhereTheCaseSays)
{
    Create();
    const DialogCase& entry = GetParam();
    // Setup receives a non-empty argument here, and the result is still expected to be empty.
    const auto result
        = RunSetup([&](ui::CModalWindow& window) { entry.use(window, [this](const char* name) { return Out(name); }); },
            "<Orlan/>");
    EXPECT_EQ(result, "");
    if (entry.notWritten.empty()) {
        EXPECT_EQ(m_windows, 1) << "no other window opens";
        // gtest evaluates the streamed message only when the check fails, so front() is reached
        // only when a box exists.
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    } else {
        // The expected text is a header line followed by each unwritten path in the case's order,
        // then CRLF, four spaces, the ENOENT message and CRLF. ENOENT is expected because each
        // such path names a folder that does not exist under the output folder.
        ASSERT_EQ(m_boxes.size(), 1u) << "one message after the output";
        std::string expected = "不能写入输出文件:\r\n";
        for (const std::string& name : entry.notWritten)
            expected += Out(name.c_str()) + "\r\n    " + std::strerror(ENOENT) + "\r\n";
        EXPECT_EQ(m_boxes[0], expected);
    }
    EXPECT_EQ(OutEntries(), entry.pages);
    // Every file the case lists must hold the page exactly as PageText produces it.
    for (const std::string& name : entry.pages)
        EXPECT_EQ(test::ReadFile(m_out / name), pressel::PageText()) << name;
    // Proves the typed paths were used, since an unchanged default would have written into the
    // home folder.
    EXPECT_FALSE(fs::exists(m_home / "test.htm")) << "the default paths were not used";
}

// Sets only the HTML and ASP paths; the server script path keeps its default.
void SetPaths(ui::CModalWindow& window, const std::string& html, const std::string& asp)
{
    window.SetControlText(IDC_HTML_PATH, html);
    window.SetControlText(IDC_ASP_PATH, asp);
}

// Only pressing IDC_OUTPUT writes anything: OK, Exit and the window's close box on their own leave
// the output folder empty.
const DialogCase DialogCases[] = {
    { "OkAlone", [](ui::CModalWindow& window, auto&) { window.Press(IDOK); }, {} },
    { "ExitAlone", [](ui::CModalWindow& window, auto&) { window.Press(IDCANCEL); }, {} },
    { "CloseBox", [](ui::CModalWindow& window, auto&) { window.Widget()->close(); }, {} },
    { "OutputThenOk",
        [](ui::CModalWindow& window, auto& out) {
            SetPaths(window, out("page.htm"), out("page.asp"));
            window.Press(IDC_OUTPUT);
            window.Press(IDOK);
        },
        { "page.asp", "page.htm" } },
    { "OutputThreeTimesThenExit",
        [](ui::CModalWindow& window, auto& out) {
            SetPaths(window, out("page.htm"), out("page.asp"));
            // Repeated output presses still leave exactly the two files, each replaced whole.
            for (int i = 0; i < 3; ++i)
                window.Press(IDC_OUTPUT);
            window.Press(IDCANCEL);
        },
        { "page.asp", "page.htm" } },
    { "SamePathTwice",
        [](ui::CModalWindow& window, auto& out) {
            // With both paths naming one file, a single file remains and no message box appears.
            SetPaths(window, out("one.htm"), out("one.htm"));
            window.Press(IDC_OUTPUT);
            window.Press(IDCANCEL);
        },
        { "one.htm" } },
    { "EmptyPaths",
        [](ui::CModalWindow& window, auto&) {
            // Empty paths write nothing, and because notWritten is empty, no message box is
            // expected either.
            SetPaths(window, "", "");
            window.Press(IDC_OUTPUT);
            window.Press(IDOK);
        },
        {} },
    { "UnwritableHtmlPathStillWritesAsp",
        [](ui::CModalWindow& window, auto& out) {
            // A failing HTML path does not stop the ASP page from being written; only the HTML
            // path appears in the message.
            SetPaths(window, out("missing/page.htm"), out("page.asp"));
            window.Press(IDC_OUTPUT);
            window.Press(IDCANCEL);
        },
        { "page.asp" }, { "missing/page.htm" } },
    { "BothPathsUnwritable",
        [](ui::CModalWindow& window, auto& out) {
            SetPaths(window, out("missing/page.htm"), out("gone/page.asp"));
            window.Press(IDC_OUTPUT);
            window.Press(IDOK);
        },
        {}, { "missing/page.htm", "gone/page.asp" } },
    { "SettingsChangeNothing",
        [](ui::CModalWindow& window, auto& out) {
            // Every setting is changed, yet the written pages must still equal PageText, and
            // server.xml must not appear in the output folder.
            for (int box : { IDC_GENERATE_HTML, IDC_ALIAS_CODE, IDC_DATASET_CODE })
                window.SetControlCheck(box, 0);
            window.SetControlText(IDC_WEB_CODE_TYPE, "C#\xB4\xFA\xC2\xEB"); // C#代码
            window.SetControlCheck(IDC_BIND_DEFAULT, 1);
            window.SetControlCheck(IDC_BIND_OTHER, 1);
            window.SetControlText(IDC_SERVER_SCRIPT_PATH, out("server.xml"));
            SetPaths(window, out("page.htm"), out("page.asp"));
            window.Press(IDC_OUTPUT);
            // The chosen code type is still shown after output, so pressing IDC_OUTPUT does not
            // reset the controls.
            EXPECT_EQ(window.ControlText(IDC_WEB_CODE_TYPE), "C#\xB4\xFA\xC2\xEB");
            window.Press(IDOK);
        },
        { "page.asp", "page.htm" } },
};

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, PresselDialogTest, testing::ValuesIn(DialogCases),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST_F(PresselTest, DefaultPathsWriteTheHtmlAndAspPagesOnly)
{
    // Desktop must exist before the dialog opens, because the default paths are chosen from it.
    fs::create_directories(m_home / "Desktop");
    Create();
    const auto result = RunSetup([](ui::CModalWindow& window) {
        window.Press(IDC_OUTPUT);
        window.Press(IDOK);
    });
    EXPECT_EQ(result, "");
    EXPECT_EQ(test::ReadFile(m_home / "Desktop" / "test.htm"), pressel::PageText());
    EXPECT_EQ(test::ReadFile(m_home / "Desktop" / "test.asp"), pressel::PageText());
    // The default output writes only the HTML and ASP pages, even though the server script path
    // has a default too.
    EXPECT_FALSE(fs::exists(m_home / "Desktop" / "test.xml"));
}

TEST_F(PresselTest, EachSetupStartsFromTheDefaults)
{
    Create();
    RunSetup([&](ui::CModalWindow& window) {
        window.SetControlText(IDC_HTML_PATH, Out("typed.htm"));
        window.SetControlCheck(IDC_ALIAS_CODE, 0);
        window.Press(IDOK);
    });
    RunSetup([&](ui::CModalWindow& window) {
        // No Desktop exists in this test, so the defaults fall back to the home folder; the typed
        // path and the cleared check box do not carry over.
        EXPECT_EQ(window.ControlText(IDC_HTML_PATH), m_home.string() + "/test.htm");
        EXPECT_EQ(window.ControlCheck(IDC_ALIAS_CODE), 1);
        window.Press(IDCANCEL);
    });
}

// A copy of the component whose version record is damaged: the caption falls
// back to V1.0.0.1 and GetVersion answers the empty string.
TEST_F(PresselTest, AnUnreadableVersionRecord)
{
    std::string bytes = test::ReadFile(PLINTH_PRESSEL_COMPONENT);
    // The record's signature and structure version: the code compares with the
    // signature alone, so the pair marks the record itself.
    const std::string signature("\xBD\x04\xEF\xFE\x00\x00\x01\x00", 8);
    // The signature must occur exactly once, so the change below can only hit this record.
    const auto at = bytes.find(signature);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(signature, at + 1), std::string::npos) << "one record only";
    // Changing the first byte breaks the signature comparison, so the component can no longer read
    // its version record.
    bytes[at] = 0;
    const fs::path copy = m_root.Path() / "copy" / "Pressel.dll";
    fs::create_directories(copy.parent_path());
    test::WriteFile(copy, bytes);
    // Registering the copy points the class at it, which GetDllPath then reports.
    ASSERT_EQ(Register(copy.string()), 0);

    Create();
    EXPECT_EQ(Text("GetDllPath"), copy.string());
    EXPECT_EQ(Text("GetVersion"), "");
    RunSetup([](ui::CModalWindow& window) {
        EXPECT_EQ(window.Caption(), CaptionStart + "   V1.0.0.1");
        window.Press(IDOK);
    });
}

} // namespace
