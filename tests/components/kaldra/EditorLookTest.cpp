// Each editor in both languages: the captions and headers follow the
// language, and with PLINTH_GRAB_DIR set the open editors are saved as
// pictures for a person to look at.

#include "common/colour/ColorDropDown.h"
#include "common/colour/ColorPicker.h"
#include "components/kaldra/AliasSetDlg.h"
#include "components/kaldra/BindFieldDlg.h"
#include "components/kaldra/KaldraSetDlg.h"
#include "components/kaldra/PostFormDlg.h"
#include "platform/ui/ComboBox.h"
#include "tests/components/kaldra/EditorFixture.h"

#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace kaldratest;

// The one input every editor here opens: an alias set with one bound alias, a dataset with both
// row options and a selection colour set, and a post form that names the alias and the dataset.
const std::string Bindings
    = "<Orlan><AliasSet Name='Invoice'>"
      "<Alias Name='Customer' Row='2' Col='2' Demo='who pays' BindTable='Table1' BindField='Company' "
      "Bind='Table1-&gt;Company'/><Alias Name='Total' Row='9' Col='5'/></AliasSet>"
      "<Kaldra Name='Lines' RowDataType='Nomal' StartRow='4' EndRow='8' FixedRows='yes' Single-Select='yes' "
      "Single-Select-Color='#FFD700'><Field Name='Item' Col='2' Demo='goods'/><Field Name='Amount' Col='5'/></Kaldra>"
      "<xForms Name='Send' Action='save.asp' Method='post' Content='form/xml'>"
      "<Alias Name='Total' ServerName='TOTAL'/><Kaldra Name='Lines'/></xForms></Orlan>";

// Saves a picture only when PLINTH_GRAB_DIR is set, so ordinary runs write no files; the file is
// "<folder>/<name>.png", for example "alias-en.png".
void Grab(QWidget* window, const std::string& name)
{
    if (const char* folder = std::getenv("PLINTH_GRAB_DIR"))
        window->grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// One language's expectations: the locale to run under, the start of each editor's caption, and
// the post form list's third column header. The name also becomes the test suffix and the picture
// suffix.
struct LookCase {
    const char* name;
    const char* locale;
    const char* aliasCaption;
    const char* datasetCaption;
    const char* formCaption;
    const char* formHeader;
};

class EditorLookTest : public EditorFixture, public testing::WithParamInterface<LookCase> { };

TEST_P(EditorLookTest, EditorsSpeakTheUsersLanguage)
{
    const LookCase& c = GetParam();
    // Overrides the fixture's English default before any editor is made, so each editor in this
    // case reads this locale.
    m_environment.Set("LC_ALL", c.locale);
    const std::string suffix = std::string("-") + c.name;
    Run<kaldra::CAliasSetDlg>(Bindings, [&](kaldra::CAliasSetDlg& dialog) {
        EXPECT_TRUE(dialog.GetWindowText().starts_with(c.aliasCaption)) << dialog.GetWindowText();
        Grab(&dialog, "alias" + suffix);
        Press(dialog.GetDlgItem(IDCANCEL));
    });
    Run<kaldra::CKaldraSetDlg>(Bindings, [&](kaldra::CKaldraSetDlg& dialog) {
        EXPECT_TRUE(dialog.GetWindowText().starts_with(c.datasetCaption)) << dialog.GetWindowText();
        // The alias set comes first; the dataset is the second entry.
        ChooseEntry(dialog.SetsCombo(), 1);
        Grab(&dialog, "dataset" + suffix);
        // The dataset in Bindings has Single-Select='yes', so its colour button must be usable;
        // the click then opens the palette.
        EXPECT_TRUE(dialog.ColourButton()->isEnabled());
        EXPECT_TRUE(dialog.ColourButton()->isVisible());
        dialog.ColourButton()->click();
        // A null drop-down means the click opened no palette; the test records a failure instead
        // of crashing and still cancels the editor.
        if (colour::CColorDropDown* palette = dialog.ColourButton()->GetDropDown()) {
            Grab(palette, "dataset-palette" + suffix);
            // Escape closes the palette so the following cancel press reaches the editor itself.
            PressKey(palette, Qt::Key_Escape);
        } else {
            ADD_FAILURE() << "the palette did not open";
        }
        Press(dialog.GetDlgItem(IDCANCEL));
    });
    Run<kaldra::CPostFormDlg>(Bindings, [&](kaldra::CPostFormDlg& dialog) {
        EXPECT_TRUE(dialog.GetWindowText().starts_with(c.formCaption)) << dialog.GetWindowText();
        EXPECT_EQ(dialog.List().List()->GetColumnHeader(2), c.formHeader);
        Grab(&dialog, "form" + suffix);
        Press(dialog.GetDlgItem(IDCANCEL));
    });
    // The bind editor takes a single item rather than XML, so it is run directly. Its script step
    // is queued before DoModal so that it acts once the window shows.
    kaldra::CSetItem alias("Customer");
    alias.Attributes().Put("BindTable", "Table1");
    alias.Attributes().Put("BindField", "Name");
    script.Then([&](ui::CModalWindow& window) {
        Grab(window.Widget(), "bind" + suffix);
        window.Press(IDCANCEL);
    });
    kaldra::CBindFieldDlg bind(alias);
    EXPECT_EQ(bind.DoModal(), IDCANCEL);
}

// The name function makes each case's name the test suffix, giving EditorsSpeakTheUsersLanguage/en
// and /zh.
INSTANTIATE_TEST_SUITE_P(Languages, EditorLookTest,
    testing::Values(LookCase { "en", "en_US.UTF-8", "Setup AliasSet   V", "Setup Kaldra Recordset   V",
                        "Setup WEB Post xForms   V", "WEB Recive Name" },
        LookCase {
            "zh", "zh_CN.UTF-8", "别名管理组件   V", "Kaldra数据集管理组件   V", "设置提交表单组件   V", "接收名称" }),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

} // namespace
