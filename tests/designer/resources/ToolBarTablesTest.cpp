/*
 * Checks the designer's toolbar tables and the pictures drawn for their buttons. The tests read
 * each layout's button ids from ToolBarButtons and look up each id's English and Chinese texts in
 * ButtonTexts through TextOf. They also draw each id with CToolBarArt::Draw at scale 1 and 2, and
 * decode the packed image strip of one layout. In every per-button loop, zero entries and the font
 * name and size entries are skipped, so only command buttons must have a text and a picture.
 */
#include "designer/resources/ToolBarTables.h"

#include "designer/resources/CommandIds.h"
#include "designer/resources/ResourceIds.h"
#include "designer/resources/ToolBarArt.h"
#include "platform/ui/StandardCommands.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Searches ButtonTexts linearly for the first entry with this id. The pointer is into the vector
// that ButtonTexts returns by reference, and it is nullptr when no entry matches.
const resources::ButtonText* TextOf(WORD id)
{
    const std::vector<resources::ButtonText>& texts = resources::ButtonTexts();
    auto found = std::find_if(texts.begin(), texts.end(), [id](const auto& text) { return text.id == id; });
    return found == texts.end() ? nullptr : &*found;
}

TEST(ToolBarTables, LayoutsHoldTheButtonsInOrder)
{
    // The ids must match exactly, including the zero entries and where they sit, so adding,
    // removing or moving a button means changing the expected list here.
    EXPECT_EQ(resources::ToolBarButtons(IDR_MAINFRAME),
        (std::vector<WORD> { 57600, 57601, 32925, 57603, 32926, 0, 57607, 57609, 0, 57635, 57634, 57637, 0, 32907,
            32908, 0, 32809, 0, 32911, 32912, 0, 32811, 32827, 0, 32782, 32781, 32783, 0, 57664 }));
    EXPECT_EQ(resources::ToolBarButtons(IDR_TABLEBAR),
        (std::vector<WORD> { 32923, 32804, 32807, 32808, 32922, 32806, 32797, 32798, 32970, 32799, 32800, 0, 32842,
            32843, 32844, 0, 32835, 32832, 32833, 32834, 0, 32819, 32846, 32847, 32848, 32849, 0, 32979 }));
    // The format bar has 14 entries, one of them zero, which leaves 13 pictures; the strip test
    // further down depends on that count.
    EXPECT_EQ(resources::ToolBarButtons(IDR_FORMATBAR),
        (std::vector<WORD> {
            32867, 32868, 32869, 32870, 32871, 32872, 32873, 0, 32874, 32875, 32876, 32877, 32878, 32879 }));
}

TEST(ToolBarTables, EveryButtonHasItsTextsInBothLanguages)
{
    for (UINT layout : { IDR_MAINFRAME, IDR_TABLEBAR, IDR_FORMATBAR })
        for (WORD id : resources::ToolBarButtons(layout)) {
            if (id == ID_SEPARATOR || id == ID_FONT_NAME || id == ID_FONT_SIZE)
                continue;
            const resources::ButtonText* text = TextOf(id);
            // This is an ASSERT rather than an EXPECT because the next lines dereference text; a
            // missing entry ends this test at the first id that lacks one.
            ASSERT_NE(text, nullptr) << id;
            EXPECT_STRNE(text->englishTip, "") << id;
            // Undo and redo have no Chinese string.
            if (id != ID_EDIT_UNDO_BUTTON && id != ID_EDIT_REDO_BUTTON) {
                EXPECT_STRNE(text->chineseTip, "") << id;
            }
        }
}

TEST(ToolBarTables, EnglishPromptEqualsTheTipButForThree)
{
    for (const resources::ButtonText& text : resources::ButtonTexts()) {
        // These three ids are the only ones whose English prompt and tip differ, by whitespace
        // only. Their exact strings are pinned below instead.
        if (text.id == ID_TABLE_UNMERGECELLS || text.id == ID_FILE_OPEN_WEB || text.id == ID_SETUP_FACET)
            continue;
        EXPECT_STREQ(text.englishPrompt, text.englishTip) << text.id;
    }
    // TextOf is dereferenced without a check here, so if any of these ids loses its entry, the run
    // crashes instead of reporting a failure.
    EXPECT_STREQ(TextOf(ID_TABLE_UNMERGECELLS)->englishPrompt, "Unmerge Cells");
    EXPECT_STREQ(TextOf(ID_TABLE_UNMERGECELLS)->englishTip, "Unmerge  Cells");
    EXPECT_STREQ(TextOf(ID_FILE_OPEN_WEB)->englishPrompt, "Open Web Report File");
    EXPECT_STREQ(TextOf(ID_FILE_OPEN_WEB)->englishTip, "Open Web  Report File");
    EXPECT_STREQ(TextOf(ID_SETUP_FACET)->englishPrompt, "Setup Cells Facet ");
    EXPECT_STREQ(TextOf(ID_SETUP_FACET)->englishTip, "Setup Cells Facet");
    // Framework commands keep the framework's Chinese prompts; the designer's
    // own commands prompt with their tip.
    EXPECT_STREQ(TextOf(ID_FILE_NEW)->chinesePrompt, "建立新文档");
    EXPECT_STREQ(TextOf(ID_FILE_SAVE)->chinesePrompt, "保存活动文档");
    EXPECT_STREQ(TextOf(ID_TABLE_MERGECELLS)->chinesePrompt, "合并单元格");
}

// A picture with fewer opaque pixels than this would not be told apart at a glance.
constexpr int MinimumInk = 20;

// Counts the pixels whose alpha is above 128, which means more than half opaque. Reading one pixel
// at a time is enough for images of 19 or 38 pixels a side.
int OpaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

TEST(ToolBarArt, EveryButtonHasAPictureAtBothDensities)
{
    for (UINT layout : { IDR_MAINFRAME, IDR_TABLEBAR, IDR_FORMATBAR })
        for (WORD id : resources::ToolBarButtons(layout)) {
            if (id == ID_SEPARATOR || id == ID_FONT_NAME || id == ID_FONT_SIZE)
                continue;
            QImage normal = CToolBarArt::Draw(id, 1);
            QImage sharp = CToolBarArt::Draw(id, 2);
            // Scale 1 must give 19 by 19 pixels and scale 2 exactly twice that on each side.
            EXPECT_EQ(normal.size(), QSize(19, 19));
            EXPECT_EQ(sharp.size(), QSize(38, 38));
            EXPECT_GE(OpaquePixels(normal), MinimumInk) << "button " << id;
            // Doubling each side quadruples the area, so the ink threshold scales by 4: 20 opaque
            // pixels at 19x19 become 80 at 38x38.
            EXPECT_GE(OpaquePixels(sharp), 4 * MinimumInk) << "button " << id;
        }
}

TEST(ToolBarArt, StripHoldsOnePictureForEachButtonButSeparators)
{
    ui::ToolBarLayout layout = resources::ToolBarLayoutOf(IDR_FORMATBAR);
    // The layout carries encoded image bytes, and QImage detects the format from the data. A null
    // image means decoding failed, which would make the size checks meaningless.
    QImage strip = QImage::fromData(layout.imageStrip.data(), static_cast<int>(layout.imageStrip.size()));
    ASSERT_FALSE(strip.isNull());
    // The 13 pictures sit side by side in one row: 13 × 19 = 247 pixels wide, 19 high.
    EXPECT_EQ(strip.size(), QSize(13 * 19, 19));
    EXPECT_EQ(layout.buttonWidth, 19);
    EXPECT_EQ(layout.buttonHeight, 19);
}

} // namespace
