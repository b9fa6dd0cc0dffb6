// Quillon.Editor as the designer uses it: Quillon.dll registered with regsvr
// in a fresh suite root, created by ProgID and called by member name, its
// dialogs answered through the ui layer's test hook.

#include "FakeGrid.h"
#include "platform/automation/LateBoundObject.h"
#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/TestHook.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ClassRootValue.h"
#include "tests/support/FileContent.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Ids of the dialogs' controls, as passed to Control, ControlText, SetControlText and Press.
constexpr int IDC_SCRIPT = 1001;
constexpr int IDC_TRIAL_RUN = 1002;
constexpr int IDC_RUN_STATE = 1003;
constexpr int IDC_SIZE_LABEL = 1011;
constexpr int IDC_SIZE = 1012;

// Null when the script control is not a QPlainTextEdit.
QPlainTextEdit* ScriptEditor(ui::CModalWindow& window)
{
    return dynamic_cast<QPlainTextEdit*>(window.Control(IDC_SCRIPT));
}

// Press and release go through sendEvent, so the widget has handled both before the call returns.
void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// One key event per character, carrying the character as text, so the editor treats it as typed
// input.
void Type(QWidget* target, const QString& text)
{
    for (QChar c : text)
        SendKey(target, c.unicode(), Qt::NoModifier, QString(c));
}

class QuillonTest : public testing::Test {
protected:
    // LC_ALL and LC_MESSAGES are cleared so that LANG alone picks the dialogs' language; a test
    // that changes LANG does so before opening dialogs. The component is registered silently by a
    // child regsvr process, and a nonzero exit code fails the test. The fake grid starts with one
    // reference, held by the fixture.
    void SetUp() override
    {
        m_environment.Set("LC_ALL", nullptr);
        m_environment.Set("LC_MESSAGES", nullptr);
        m_environment.Set("LANG", "en_US.UTF-8");
        test::ChildProgram regsvr(PLINTH_REGSVR, { "/s", PLINTH_QUILLON_COMPONENT });
        ASSERT_EQ(regsvr.Wait(), 0);
        ASSERT_TRUE(m_editor.Create("Quillon.Editor", 7));
        m_grid = new quillontest::CFakeGrid();
        m_grid->AddRef();
    }

    // The editor object is cleared before the fixture releases its own reference to the fake grid.
    void TearDown() override
    {
        m_editor.Clear();
        m_grid->Release();
    }

    // The fake grid goes to the editor as a VT_UNKNOWN; the variant is never cleared here, so the
    // fixture's reference is not released by this call.
    void SetHost()
    {
        VARIANT host;
        VariantInit(&host);
        host.vt = VT_UNKNOWN;
        host.punkVal = m_grid;
        ASSERT_NE(m_editor.InvokeMethod("SetHost", host), nullptr);
    }

    // Runs the member with the handler answering what it opens.
    template <typename... Arguments>
    VARIANT Run(const std::function<void(ui::CModalWindow&)>& handler, const char* name, Arguments... arguments)
    {
        // The hook lives for this call only: it counts each modal window the member opens and
        // hands it to the handler. The returned VARIANT is a copy the caller owns, and stays
        // VT_EMPTY when InvokeMethod returns null.
        m_windows = 0;
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            ++m_windows;
            handler(window);
        });
        VARIANT* result = m_editor.InvokeMethod(name, arguments...);
        EXPECT_NE(result, nullptr) << name;
        EXPECT_EQ(m_editor.LastResult(), S_OK) << name;
        VARIANT copy;
        VariantInit(&copy);
        if (result)
            VariantCopy(&copy, result);
        return copy;
    }

    // Gives the returned string converted to ANSI, or an empty string when the result is not a
    // BSTR, and clears the result.
    std::string Edit(const std::function<void(ui::CModalWindow&)>& handler, const char* script)
    {
        VARIANT result = Run(handler, "Edit", script);
        EXPECT_EQ(result.vt, VT_BSTR);
        const std::string text = result.vt == VT_BSTR ? automation::BstrToAnsi(result.bstrVal) : "";
        VariantClear(&result);
        return text;
    }

    test::TempSuiteRoot m_root;
    test::ScopedEnvironment m_environment;
    CLateBoundObject m_editor;
    quillontest::CFakeGrid* m_grid = nullptr;
    int m_windows = 0;
};

// After the registration in SetUp, each class root key must hold the expected value; the server
// path is compared with the component's canonical path.
TEST_F(QuillonTest, RegistrationWritesTheClassAndItsTypeLibrary)
{
    const std::string path = fs::canonical(PLINTH_QUILLON_COMPONENT).string();
    const std::string clsid = "{D9B7EA3C-8892-4E31-BE0D-A55D1271A0C5}";
    const std::string library = "{53CF78A0-82D4-465C-A3D4-0B9D18F8B81E}";
    const std::pair<std::string, std::string> keys[] = {
        { "Quillon.Editor", "Editor Class" },
        { "Quillon.Editor\\CurVer", "Quillon.Editor.1" },
        { "Quillon.Editor.1\\CLSID", clsid },
        { "CLSID\\" + clsid + "\\InprocServer32", path },
        { "CLSID\\" + clsid + "\\TypeLib", library },
        { "TypeLib\\" + library + "\\1.0", "Quillon 1.0 Type Library" },
        { "Interface\\{9470DA4A-6457-41EA-9BDC-5BDAAB238C48}", "IEditor" },
    };
    for (const auto& [key, value] : keys)
        EXPECT_EQ(test::ClassRootValue(key), value) << key;
}

// An empty expected text means the script must come back unchanged.
struct EditCase {
    const char* name;
    std::function<void(ui::CModalWindow&)> use;
    std::string expected;
};

class QuillonEditTest : public QuillonTest, public testing::WithParamInterface<EditCase> { };

TEST_P(QuillonEditTest, ReturnsTheEditedOrTheUnchangedScript)
{
    // The script has CR LF line ends and non-ASCII bytes; the editor must show it with LF only,
    // while the result keeps CR LF.
    const std::string script = "obj = Tessel.GetFocusCell();\r\nif( obj!=null ) obj.Text = '\xD6\xD0';";
    std::string shown;
    const std::string result = Edit(
        [&](ui::CModalWindow& window) {
            shown = window.ControlText(IDC_SCRIPT);
            GetParam().use(window);
        },
        script.c_str());
    // Each Edit opens exactly one window.
    EXPECT_EQ(m_windows, 1);
    EXPECT_EQ(shown, "obj = Tessel.GetFocusCell();\nif( obj!=null ) obj.Text = '\xD6\xD0';");
    EXPECT_EQ(result, GetParam().expected.empty() ? script : GetParam().expected);
}

// OK without changes returns the script; OK after setting text returns that text; lines appended
// with LF come back with CR LF; Cancel and the close box return the original even after editing.
const EditCase EditCases[] = {
    // CR LF line ends come back as they were given, also on new lines.
    { "OkUnchanged", [](ui::CModalWindow& window) { window.Press(IDOK); }, "" },
    { "OkEdited",
        [](ui::CModalWindow& window) {
            window.SetControlText(IDC_SCRIPT, "Tessel.Redraw();");
            window.Press(IDOK);
        },
        "Tessel.Redraw();" },
    { "OkLinesAdded",
        [](ui::CModalWindow& window) {
            window.SetControlText(IDC_SCRIPT, window.ControlText(IDC_SCRIPT) + "\n\nTessel.Redraw();");
            window.Press(IDOK);
        },
        "obj = Tessel.GetFocusCell();\r\nif( obj!=null ) obj.Text = '\xD6\xD0';\r\n\r\nTessel.Redraw();" },
    { "CancelAfterEditing",
        [](ui::CModalWindow& window) {
            window.SetControlText(IDC_SCRIPT, "Tessel.Redraw();");
            window.Press(IDCANCEL);
        },
        "" },
    { "CloseBox", [](ui::CModalWindow& window) { window.Widget()->close(); }, "" },
};

INSTANTIATE_TEST_SUITE_P(Cases, QuillonEditTest, testing::ValuesIn(EditCases),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(QuillonTest, TheEditorIsMonospacedColouredAndNumbered)
{
    // Offsets 0, 9 and 18 of the first line fall on var, inside 'text' and inside the comment.
    Edit(
        [](ui::CModalWindow& window) {
            QPlainTextEdit* editor = ScriptEditor(window);
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(QFontInfo(editor->font()).fixedPitch());
            editor->setPlainText("var a = 'text'; // note\nreturn 42;");
            // Formats of the first line: the keyword, the string, the comment.
            const QList<QTextLayout::FormatRange> formats = editor->document()->firstBlock().layout()->formats();
            // Foreground colour of the first format range covering the position, or an invalid
            // QColor when none covers it.
            const auto colourAt = [&](int position) {
                for (const auto& range : formats)
                    if (position >= range.start && position < range.start + range.length)
                        return range.format.foreground().color();
                return QColor();
            };
            EXPECT_EQ(colourAt(0), QColor(0x00, 0x00, 0xC0)) << "var";
            EXPECT_EQ(colourAt(9), QColor(0xA0, 0x20, 0x20)) << "'text'";
            EXPECT_EQ(colourAt(18), QColor(0x20, 0x80, 0x20)) << "// note";
            // The editor starts right of the line number area, more than 20 pixels in.
            EXPECT_GT(editor->x(), 20) << "the line numbers take the editor's left side";
            // When PLINTH_QUILLON_GRAB is set, a screenshot is saved under that prefix; nothing is
            // checked on it.
            if (const char* grab = std::getenv("PLINTH_QUILLON_GRAB"))
                window.Widget()->grab().save(QString::fromLocal8Bit(grab) + "-script.png");
            window.Press(IDOK);
        },
        "");
}

TEST_F(QuillonTest, CompletionOffersTheHostsAndAddedMembers)
{
    // AddProgID answers true for the registered ProgID and false for one that is not registered.
    SetHost();
    const VARIANT* added = m_editor.InvokeMethod("AddProgID", "Quillon.Editor");
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added->boolVal, VARIANT_FALSE);
    const VARIANT* unknown = m_editor.InvokeMethod("AddProgID", "No.Such.Component");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->boolVal, VARIANT_FALSE);

    const std::string result = Edit(
        [](ui::CModalWindow& window) {
            QPlainTextEdit* editor = ScriptEditor(window);
            editor->setFocus();
            // Typing the prefix after the host's name opens the completer; Return in its popup
            // replaces the prefix with ImportXML.
            Type(editor, "Tessel.Imp");
            auto* completer = editor->findChild<QCompleter*>();
            ASSERT_NE(completer, nullptr);
            EXPECT_TRUE(completer->popup()->isVisible());
            EXPECT_EQ(completer->currentCompletion(), "ImportXML");
            SendKey(completer->popup(), Qt::Key_Return);
            EXPECT_EQ(editor->toPlainText(), "Tessel.ImportXML");

            // Ctrl+Space offers names wherever the cursor is: the host's and the added component's.
            editor->setPlainText("");
            Type(editor, "GetR");
            SendKey(editor, Qt::Key_Space, Qt::ControlModifier);
            QStringList offered;
            // setCurrentRow returns false past the last row, which ends the loop, so offered holds
            // every completion in the list.
            for (int row = 0; completer->setCurrentRow(row); ++row)
                offered << completer->currentCompletion();
            EXPECT_EQ(offered, QStringList({ "GetRowHeight" }));
            window.Press(IDOK);
        },
        "");
    // No completion was chosen for GetR, so the text confirmed with OK is the typed prefix.
    EXPECT_EQ(result, "GetR");
}

TEST_F(QuillonTest, TrialRunHandsTheScriptToTheHost)
{
    // The cases run in order and a host once set stays set, so the case without a host must come
    // first.
    const struct {
        const char* name;
        bool host;
        bool answer;
        const char* state;
    } cases[] = {
        { "no host", false, true, "No grid to run the script in." },
        { "ran", true, true, "The script ran without error." },
        { "failed", true, false, "The script failed; the grid's status bar says why." },
    };
    for (const auto& entry : cases) {
        if (entry.host)
            SetHost();
        // m_answer is what the fake grid answers for the run; the runs are cleared before each
        // case.
        m_grid->m_answer = entry.answer;
        m_grid->m_runs.clear();
        Edit(
            [&](ui::CModalWindow& window) {
                window.SetControlText(IDC_SCRIPT, "Tessel.Redraw();");
                window.Press(IDC_TRIAL_RUN);
                EXPECT_EQ(window.ControlText(IDC_RUN_STATE), entry.state) << entry.name;
                window.Press(IDCANCEL);
            },
            "");
        // With a host, Trial Run must hand the grid exactly one run with the script, JavaScript as
        // the language and Tessel as the engine; without one, none.
        if (entry.host) {
            ASSERT_EQ(m_grid->m_runs.size(), 1u) << entry.name;
            EXPECT_EQ(m_grid->m_runs[0].script, "Tessel.Redraw();");
            EXPECT_EQ(m_grid->m_runs[0].language, "JavaScript");
            EXPECT_EQ(m_grid->m_runs[0].engine, "Tessel");
        } else {
            EXPECT_TRUE(m_grid->m_runs.empty());
        }
    }
}

// member is GetRowHeight or GetColWidth; shown is the size the dialog starts with; expected is the
// value returned.
struct SizeCase {
    const char* name;
    const char* member;
    const char* caption;
    int shown;
    std::function<void(ui::CModalWindow&)> use;
    LONG expected;
};

class QuillonSizeTest : public QuillonTest, public testing::WithParamInterface<SizeCase> { };

TEST_P(QuillonSizeTest, AnswersTheNewSizeOrMinusOne)
{
    const SizeCase& entry = GetParam();
    // Called with 20 and 80: the row dialog starts at the first, the column dialog at the second.
    VARIANT result = Run(
        [&](ui::CModalWindow& window) {
            EXPECT_EQ(window.Caption(), entry.caption);
            EXPECT_EQ(window.ControlText(IDC_SIZE), std::to_string(entry.shown));
            entry.use(window);
        },
        entry.member, 20, 80);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, entry.expected);
}

// OK returns the size in the box, 0 included; Cancel and the close box return -1 even after a new
// size was typed.
const SizeCase SizeCases[] = {
    { "RowOk", "GetRowHeight", "Row Height", 20, [](ui::CModalWindow& window) { window.Press(IDOK); }, 20 },
    { "RowChanged", "GetRowHeight", "Row Height", 20,
        [](ui::CModalWindow& window) {
            window.SetControlText(IDC_SIZE, "35");
            window.Press(IDOK);
        },
        35 },
    { "RowZero", "GetRowHeight", "Row Height", 20,
        [](ui::CModalWindow& window) {
            window.SetControlText(IDC_SIZE, "0");
            window.Press(IDOK);
        },
        0 },
    { "RowCancel", "GetRowHeight", "Row Height", 20,
        [](ui::CModalWindow& window) {
            window.SetControlText(IDC_SIZE, "35");
            window.Press(IDCANCEL);
        },
        -1 },
    { "ColumnChanged", "GetColWidth", "Column Width", 80,
        [](ui::CModalWindow& window) {
            EXPECT_EQ(window.ControlText(IDC_SIZE_LABEL), "Column width:");
            window.SetControlText(IDC_SIZE, "120");
            window.Press(IDOK);
        },
        120 },
    { "ColumnCloseBox", "GetColWidth", "Column Width", 80, [](ui::CModalWindow& window) { window.Widget()->close(); },
        -1 },
};

INSTANTIATE_TEST_SUITE_P(Cases, QuillonSizeTest, testing::ValuesIn(SizeCases),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(QuillonTest, DialogsSpeakChineseOnAChineseSystem)
{
    // Set before any dialog opens, so both dialogs come up under the new LANG.
    m_environment.Set("LANG", "zh_CN.UTF-8");
    VARIANT result = Run(
        [](ui::CModalWindow& window) {
            EXPECT_EQ(window.Caption(), "\xD0\xD0\xB8\xDF"); // 行高
            EXPECT_EQ(window.ControlText(IDOK), "\xC8\xB7\xB6\xA8"); // 确定
            if (const char* grab = std::getenv("PLINTH_QUILLON_GRAB"))
                window.Widget()->grab().save(QString::fromLocal8Bit(grab) + "-size-zh.png");
            window.Press(IDCANCEL);
        },
        "GetRowHeight", 20, 80);
    // Cancel gives -1 here as well.
    EXPECT_EQ(result.lVal, -1);
    Edit(
        [](ui::CModalWindow& window) {
            EXPECT_EQ(window.Caption(), "\xB1\xE0\xBC\xAD\xBD\xC5\xB1\xBE"); // 编辑脚本
            if (const char* grab = std::getenv("PLINTH_QUILLON_GRAB"))
                window.Widget()->grab().save(QString::fromLocal8Bit(grab) + "-script-zh.png");
            window.Press(IDCANCEL);
        },
        "Tessel.Redraw();");
}

TEST_F(QuillonTest, ImportXmlHandsTextOrAChosenFileToTheHost)
{
    // Given text goes to the host without a window; empty text opens a file dialog, and the chosen
    // file's contents go to the host.
    SetHost();
    VARIANT direct
        = Run([](ui::CModalWindow&) { ADD_FAILURE() << "no window for a given text"; }, "ImportXML", "<Orlan></Orlan>");
    EXPECT_NE(direct.boolVal, VARIANT_FALSE);
    EXPECT_EQ(m_grid->m_imported, std::vector<std::string> { "<Orlan></Orlan>" });

    const fs::path file = m_root.Path() / "data.xml";
    test::WriteFile(file, "<Orlan><CellData/></Orlan>");
    VARIANT chosen = Run(
        [&](ui::CModalWindow& window) {
            window.SetControlText(FILE_DIALOG_NAME_EDIT, file.string());
            window.Press(IDOK);
        },
        "ImportXML", "");
    EXPECT_NE(chosen.boolVal, VARIANT_FALSE);
    ASSERT_EQ(m_grid->m_imported.size(), 2u);
    EXPECT_EQ(m_grid->m_imported[1], "<Orlan><CellData/></Orlan>");

    // The refused text still reaches the host, the third import, and the host's false comes back.
    m_grid->m_answer = false;
    VARIANT refused = Run([](ui::CModalWindow&) {}, "ImportXML", "<bad");
    EXPECT_EQ(refused.boolVal, VARIANT_FALSE) << "the host's answer comes back";

    // Cancelling the file dialog returns false and adds no import, so the count stays at three.
    VARIANT cancelled = Run([](ui::CModalWindow& window) { window.Press(IDCANCEL); }, "ImportXML", "");
    EXPECT_EQ(cancelled.boolVal, VARIANT_FALSE);
    EXPECT_EQ(m_grid->m_imported.size(), 3u) << "a cancelled choice imports nothing";
}

TEST_F(QuillonTest, WithoutAHostNothingIsImportedNorAskedFor)
{
    // Without a host, text and empty text alike return a VT_BOOL false, and no window opens, not
    // even the file dialog.
    for (const char* text : { "<Orlan/>", "" }) {
        VARIANT result = Run([](ui::CModalWindow& window) { window.Press(IDCANCEL); }, "ImportXML", text);
        EXPECT_EQ(result.vt, VT_BOOL);
        EXPECT_EQ(result.boolVal, VARIANT_FALSE);
        EXPECT_EQ(m_windows, 0) << text;
    }
}

} // namespace
