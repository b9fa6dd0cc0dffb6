#pragma once

// What a report view asks of the main window's font combos: when the focused
// cell changes its font face and size become their selections; when the user
// picks an entry the font commands read it.

#include <string>

namespace ui {
class CComboBox;
}

class CCellFontTarget {
public:
    virtual ~CCellFontTarget() = default;

    // The face or size becomes the selection, added to the list when missing
    // and add is true; false when it could not be selected.
    virtual bool SelectFontName(const std::string& name, bool add) = 0;
    virtual bool SelectFontSize(int size, bool add) = 0;
    // The format bar's font-name and font-size combos; null when missing.
    virtual ui::CComboBox* GetFontNameCombo() const = 0;
    virtual ui::CComboBox* GetFontSizeCombo() const = 0;
};
