// Kaldra.Setup through its real contract: Kaldra.dll registered with regsvr
// in a fresh suite root, created by ProgID and called by member name, its
// editors answered through the ui layer's test hook.

#include "components/kaldra/GridMessages.h"
#include "platform/automation/Bstr.h"
#include "platform/automation/LateBoundObject.h"
#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"
#include "tests/components/kaldra/EditorDriver.h"
#include "tests/components/kaldra/FakeGrid.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace kaldratest;

// Reads the default value of a key under HKEY_CLASSES_ROOT, or the named value when one is given,
// and returns nullopt if either the key or the value cannot be read.
std::optional<std::string> Default(const std::string& key, const char* value = nullptr)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return std::nullopt;
    char text[1024];
    DWORD size = sizeof text;
    DWORD type = 0;
    const LONG status = RegQueryValueExA(opened, value, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(text);
}

// Opens the key only to learn whether it exists, then closes it at once.
bool KeyExists(const std::string& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

class SetupComponentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // English is set before the component is created, so captions read "Setup AliasSet".
        m_environment.Set("LC_ALL", "en_US.UTF-8");
        // regsvr with /s registers silently. A nonzero exit stops the test before the object is
        // created.
        test::ChildProgram regsvr(PLINTH_REGSVR, { "/s", PLINTH_KALDRA_COMPONENT });
        ASSERT_EQ(regsvr.Wait(), 0);
        ASSERT_TRUE(m_setup.Create("Kaldra.Setup", 7));
    }

    // Calls a member, with one string argument or none, and returns its result as ANSI text. A
    // null result or a failing HRESULT adds a failure; a null or non-string result returns "<not a
    // string>", so the caller's comparison fails as well.
    std::string Text(const char* name, const char* argument = nullptr)
    {
        VARIANT* result = argument ? m_setup.InvokeMethod(name, argument) : m_setup.InvokeMethod(name);
        EXPECT_NE(result, nullptr) << name;
        EXPECT_EQ(m_setup.LastResult(), S_OK) << name;
        if (!result || result->vt != VT_BSTR)
            return "<not a string>";
        return automation::BstrToAnsi(result->bstrVal);
    }

    test::TempSuiteRoot m_root;
    test::ScopedEnvironment m_environment;
    CLateBoundObject m_setup;
};

TEST_F(SetupComponentTest, RegistrationWritesClassProgIdsAndTypeLibrary)
{
    // Registration is checked by reading the keys back: the class name, both ProgIDs, the server
    // path and threading model, the type library, and the interface name.
    const std::string classKey = "CLSID\\{6B2F3C4D-8E50-4F71-AB92-3D4E5F607182}";
    EXPECT_EQ(Default(classKey), "Setup Class");
    EXPECT_EQ(Default(classKey + "\\ProgID"), "Kaldra.Setup.1");
    EXPECT_EQ(Default(classKey + "\\VersionIndependentProgID"), "Kaldra.Setup");
    // The server path is compared in canonical form, so a differently spelled path to the same
    // file still matches.
    EXPECT_EQ(Default(classKey + "\\InprocServer32"), fs::canonical(PLINTH_KALDRA_COMPONENT).string());
    EXPECT_EQ(Default(classKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_TRUE(KeyExists(classKey + "\\Programmable"));
    EXPECT_EQ(Default(classKey + "\\TypeLib"), "{7C304D5E-9F61-4082-BCA3-4E5F60718293}");
    EXPECT_EQ(Default("Kaldra.Setup\\CurVer"), "Kaldra.Setup.1");
    EXPECT_EQ(Default("TypeLib\\{7C304D5E-9F61-4082-BCA3-4E5F60718293}\\1.0"), "Kaldra 1.0 Type Library");
    EXPECT_EQ(Default("Interface\\{8D415E6F-A072-4193-8DB4-5F60718293A4}"), "ISetup");
}

TEST_F(SetupComponentTest, VersionAndPathOfTheComponentFile)
{
    EXPECT_EQ(Text("GetVersion"), "1.0.0.2");
    EXPECT_EQ(fs::canonical(Text("GetDllPath")), fs::canonical(PLINTH_KALDRA_COMPONENT));
}

TEST_F(SetupComponentTest, OkReturnsTheEditorsOutputAndCancelTheInput)
{
    FakeGrid grid;
    // The fake grid's handle is passed as an int, so the editors open over it and send their marks
    // to it.
    m_setup.InvokeMethod("SetParentHwnd", static_cast<int>(grid.GetSafeHwnd()));
    EXPECT_EQ(m_setup.LastResult(), S_OK);
    const std::string input = "<Orlan><AliasSet Name='A'><Alias Name='x' Row='1' Col='1'/></AliasSet></Orlan>";
    {
        // Each block has its own script, so its step acts only on the one call inside that block.
        ModalScript script;
        script.Then([](ui::CModalWindow& window) { window.Press(IDCANCEL); });
        // On Cancel the component returns the input string itself.
        EXPECT_EQ(Text("SetupAlias", input.c_str()), input);
    }
    {
        ModalScript script;
        script.Then([](ui::CModalWindow& window) {
            EXPECT_TRUE(window.Caption().starts_with("Setup AliasSet   V1.0.0.2")) << window.Caption();
            window.Press(IDOK);
        });
        // On OK the input is rewritten: AliasSet1 is written with Type='Delete' and A with
        // Type='Set'.
        EXPECT_EQ(Text("SetupAlias", input.c_str()),
            "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n<AliasSet Name='AliasSet1' Type='Delete' />\r\n"
            "<AliasSet Name='A' Type='Set'>\r\n<Alias Name='x' Row='1' Col='1' />\r\n</AliasSet>\r\n</Orlan>\r\n");
    }
}

TEST_F(SetupComponentTest, DatasetAndPostFormEditorsAnswerThroughTheirMembers)
{
    FakeGrid grid;
    // The selection covers rows 2 to 4 of column 3 only, so the one field made is Field1 at Col 3.
    grid.selection = kaldra::PackRange(2, 3, 4, 3);
    m_setup.InvokeMethod("SetParentHwnd", static_cast<int>(grid.GetSafeHwnd()));
    ModalScript script;
    // Steps are queued in order for both calls: OK and the yes answer for the dataset editor, then
    // OK for the post form editor.
    script.Then([](ui::CModalWindow& window) { window.Press(IDOK); });
    script.ThenAnswer(IDYES);
    const std::string dataset = Text("SetupKaldra", "");
    EXPECT_NE(dataset.find("<Field Name='Field1' Row='' Col='3' />"), std::string::npos) << dataset;
    script.Then([](ui::CModalWindow& window) { window.Press(IDOK); });
    const std::string form = Text("SetupXForm", "");
    EXPECT_NE(
        form.find("<XForms Name='xForm1' Type='Add' Action='' Method='post' Content='form/xml'>"), std::string::npos)
        << form;
    // The last mark is the clearing mark, so closing the dataset editor cleared its marks when
    // called through the component as well.
    EXPECT_EQ(grid.Of(kaldra::UM_GRID_MARK_RANGE).back(), (GridMessage { kaldra::UM_GRID_MARK_RANGE, 0, 3 }));
}

// Whatever the grid hands over, the editor opens and Cancel gives it back.
TEST_F(SetupComponentTest, BadInputOpensTheEditorAndLosesNothing)
{
    // Three thousand unclosed Orlan elements nest very deep.
    std::string deep;
    for (int i = 0; i < 3000; ++i)
        deep += "<Orlan>";
    // Twenty thousand aliases, each with a row too large for a byte and its own column.
    std::string huge = "<Orlan><AliasSet Name='Big'>";
    for (int i = 0; i < 20000; ++i)
        huge += "<Alias Name='a" + std::to_string(i) + "' Row='99999' Col='" + std::to_string(i) + "'/>";
    huge += "</AliasSet></Orlan>";
    const std::string inputs[] = {
        "<Orlan><AliasSet Name='A'>",
        deep,
        huge,
        // Bytes outside code page 936 already become replacement characters
        // in the caller's conversion; the reader's side is fuzzed.
        "<Orlan><AliasSet Name='合计'><Alias Name='金额' Row='-5' Col='x'/></AliasSet></Orlan>",
        "<Orlan><AliasSet><Alias/><Field Name='f'/></AliasSet><Kaldra Name='K' StartRow='99999'/></Orlan>",
        "not xml at all",
    };
    // Every input goes to each of the three editors; opened shows the editor really appeared
    // before Cancel returned the input.
    for (const std::string& input : inputs) {
        for (const char* member : { "SetupAlias", "SetupKaldra", "SetupXForm" }) {
            ModalScript script;
            bool opened = false;
            script.Then([&](ui::CModalWindow& window) {
                opened = true;
                window.Press(IDCANCEL);
            });
            EXPECT_EQ(Text(member, input.c_str()), input) << member;
            EXPECT_TRUE(opened) << member;
        }
    }
}

} // namespace
