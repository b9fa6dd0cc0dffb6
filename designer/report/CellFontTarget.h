#pragma once

// What a report view asks of the main window when the focused cell changes:
// its font face and size become the selections of the font combos.

#include <string>

class CCellFontTarget {
public:
    virtual ~CCellFontTarget() = default;

    // The face or size becomes the selection, added to the list when missing
    // and add is true; false when it could not be selected.
    virtual bool SelectFontName(const std::string& name, bool add) = 0;
    virtual bool SelectFontSize(int size, bool add) = 0;
};
