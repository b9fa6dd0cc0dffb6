#include "designer/app/FontCombos.h"

#include "platform/ui/ComboBox.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* name;
    std::vector<std::string> faces;
    std::string wanted;
    bool add;
    bool selected;
    int selection;
    int count;
};

class SelectFontNameTest : public testing::TestWithParam<NameCase> { };

TEST_P(SelectFontNameTest, SelectsTheFirstEqualFaceOrAddsIt)
{
    const NameCase& c = GetParam();
    ui::CComboBox combo;
    std::vector<ScreenFont> fonts;
    for (const std::string& face : c.faces)
        fonts.push_back(ScreenFont { face, CScreenFonts::ScalableFont });
    CFontCombos::FillNames(combo, fonts);
    int before = combo.GetCurSel();
    EXPECT_EQ(CFontCombos::SelectName(combo, c.wanted, c.add), c.selected);
    // Nothing selected leaves the selection as it was.
    EXPECT_EQ(combo.GetCurSel(), c.selected ? c.selection : before);
    EXPECT_EQ(combo.GetCount(), c.count);
    if (c.selection >= 0) {
        EXPECT_EQ(combo.GetLBText(c.selection), c.wanted);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectFontNameTest,
    testing::Values(NameCase { "Found", { "Noto Sans", "宋体", "Arial" }, "宋体", false, true, 1, 3 },
        NameCase { "FirstOfDuplicates", { "Arial", "宋体", "宋体" }, "宋体", false, true, 1, 3 },
        NameCase { "CaseMatters", { "arial" }, "Arial", false, false, -1, 1 },
        NameCase { "MissingNotAdded", { "Arial" }, "宋体", false, false, -1, 1 },
        NameCase { "MissingAdded", { "Arial" }, "宋体", true, true, 1, 2 },
        NameCase { "EmptyComboStaysEmpty", {}, "宋体", true, false, -1, 0 }),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct SizeCase {
    const char* name;
    int size;
    bool add;
    bool selected;
    int selection;
    int count;
};

class SelectFontSizeTest : public testing::TestWithParam<SizeCase> { };

TEST_P(SelectFontSizeTest, SelectsByPointSizeOrAddsIt)
{
    const SizeCase& c = GetParam();
    ui::CComboBox combo;
    CFontCombos::FillSizes(combo);
    int before = combo.GetCurSel();
    EXPECT_EQ(CFontCombos::SelectSize(combo, c.size, c.add), c.selected);
    EXPECT_EQ(combo.GetCurSel(), c.selected ? c.selection : before);
    EXPECT_EQ(combo.GetCount(), c.count);
    if (c.selection >= 0) {
        EXPECT_EQ(combo.GetLBText(c.selection), std::to_string(c.size));
        EXPECT_EQ(combo.GetItemData(c.selection), static_cast<UINT_PTR>(c.size));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectFontSizeTest,
    testing::Values(SizeCase { "Twelve", 12, false, true, 5, 17 }, SizeCase { "Six", 6, false, true, 0, 17 },
        SizeCase { "SeventyTwo", 72, true, true, 16, 17 }, SizeCase { "ThirteenNotAdded", 13, false, false, -1, 17 },
        SizeCase { "ThirteenAddedAfterSeventyTwo", 13, true, true, 17, 18 }),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(FontCombos, SizesInTheirOrderWithTheirNumbers)
{
    ui::CComboBox combo;
    CFontCombos::FillSizes(combo);
    std::vector<std::string> texts;
    for (int i = 0; i < combo.GetCount(); ++i) {
        texts.push_back(combo.GetLBText(i));
        EXPECT_EQ(std::to_string(combo.GetItemData(i)), combo.GetLBText(i));
    }
    EXPECT_EQ(texts,
        (std::vector<std::string> {
            "6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72" }));
}

TEST(FontCombos, EmptySizeComboStaysEmpty)
{
    ui::CComboBox combo;
    EXPECT_FALSE(CFontCombos::SelectSize(combo, 12, true));
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST(ScreenFonts, FacesAppearOnceAndTheFirstShowsChinese)
{
    std::vector<ScreenFont> fonts = CScreenFonts::Enumerate();
    ASSERT_FALSE(fonts.empty());
    std::set<std::string> faces;
    for (const ScreenFont& font : fonts) {
        EXPECT_TRUE(faces.insert(font.face).second) << font.face;
        EXPECT_TRUE(font.type == CScreenFonts::ScalableFont || font.type == CScreenFonts::BitmapFont);
    }
    // The suite installs a Chinese face; the desktop's order puts such a face first.
    EXPECT_NE(fonts.front().face.find("WenQuanYi"), std::string::npos) << fonts.front().face;
}

} // namespace
