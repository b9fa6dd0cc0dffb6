#pragma once

// The rules of the format bar's two font combo boxes: how they are filled and
// how a face name or a point size becomes their selection.

#include "designer/app/ScreenFonts.h"

#include <string>
#include <vector>

namespace ui {
class CComboBox;
}

class CFontCombos {
public:
    // One entry per face in the given order, the font type as item data.
    static void FillNames(ui::CComboBox& combo, const std::vector<ScreenFont>& fonts);
    // 6 to 72 points, the number as item data.
    static void FillSizes(ui::CComboBox& combo);
    // Selects the first entry whose text equals name byte for byte. None
    // equal: with add, appends name and selects it. An empty combo stays
    // empty. True when something was selected.
    static bool SelectName(ui::CComboBox& combo, const std::string& name, bool add);
    // The same by item data; an added entry reads the size in decimal.
    static bool SelectSize(ui::CComboBox& combo, int size, bool add);
};
