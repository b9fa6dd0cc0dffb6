#include "designer/app/FontCombos.h"

#include "platform/ui/ComboBox.h"

void CFontCombos::FillNames(ui::CComboBox& combo, const std::vector<ScreenFont>& fonts)
{
    for (const ScreenFont& font : fonts) {
        int index = combo.AddString(font.face);
        combo.SetItemData(index, font.type);
    }
}

void CFontCombos::FillSizes(ui::CComboBox& combo)
{
    for (int size : { 6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 }) {
        int index = combo.AddString(std::to_string(size));
        combo.SetItemData(index, static_cast<UINT_PTR>(size));
    }
}

bool CFontCombos::SelectName(ui::CComboBox& combo, const std::string& name, bool add)
{
    int count = combo.GetCount();
    if (count == 0)
        return false;
    for (int i = 0; i < count; ++i)
        if (combo.GetLBText(i) == name)
            return combo.SetCurSel(i);
    if (!add)
        return false;
    return combo.SetCurSel(combo.AddString(name));
}

bool CFontCombos::SelectSize(ui::CComboBox& combo, int size, bool add)
{
    int count = combo.GetCount();
    if (count == 0)
        return false;
    for (int i = 0; i < count; ++i)
        if (combo.GetItemData(i) == static_cast<UINT_PTR>(size))
            return combo.SetCurSel(i);
    if (!add)
        return false;
    int index = combo.AddString(std::to_string(size));
    combo.SetItemData(index, static_cast<UINT_PTR>(size));
    return combo.SetCurSel(index);
}
