#pragma once

// The three tool-bar layouts (128 main, 131 table, 133 format) and the
// strings of their buttons: an English and a Chinese status-bar prompt and
// tool tip for each command.

#include "platform/base/Types.h"
#include "platform/ui/ToolBarLayout.h"

#include <vector>

namespace resources {

struct ButtonText {
    WORD id = 0;
    const char* englishPrompt = "";
    const char* englishTip = "";
    const char* chinesePrompt = "";
    const char* chineseTip = "";
};

// The buttons of the layout, left to right (0 for a separator).
const std::vector<WORD>& ToolBarButtons(UINT layoutId);
// The layout with its 19 x 19 pictures.
ui::ToolBarLayout ToolBarLayoutOf(UINT layoutId);
// Prompts and tips of every tool-bar command.
const std::vector<ButtonText>& ButtonTexts();

} // namespace resources
